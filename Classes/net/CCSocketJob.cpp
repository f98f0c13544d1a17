/*
 * Delivers one event of a connection to its handler, holding the client by shared pointer so that
 * it lives through the call even if the handler lets go of it.
 */
#include "net/CCSocketJob.h"

#include "net/CCSocketClient.h"
#include "net/CCSocketClientHandler.h"

CCSocketEventJob::CCSocketEventJob(std::shared_ptr<CCSocketClient> client, Event event, int parameter)
    : client_(std::move(client)), event_(event), parameter_(parameter)
{
}

void CCSocketEventJob::run()
{
    CCSocketClientHandler* handler = client_->getHandler();
    if (!handler)
        return;

    switch (event_) {
    case Event::Connected:
        handler->onConnect(*client_);
        break;
    case Event::Received:
        handler->onHandler(*client_);
        break;
    case Event::Failed:
        // A failed read or write is reported as a close, any other code as an error.
        if (parameter_ == kReadFailed || parameter_ == kWriteFailed)
            handler->onClose(*client_);
        else
            handler->onError(*client_, parameter_);
        break;
    }
}
