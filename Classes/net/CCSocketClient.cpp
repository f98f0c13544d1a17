/*
 * Opens a non-blocking connection, queues outgoing bytes and closes it, notifying the network
 * thread of each. The private helpers tell that thread whether to wait for writing, and write what
 * is queued.
 */
#include "net/CCSocketClient.h"

#include "net/CCSocketNetwork.h"

#include <sys/select.h>

#include <cerrno>
#include <utility>

CCSocketClient::CCSocketClient(CCSocketNetwork& network, std::unique_ptr<CCSocketMsgDecoder> decoder,
                               CCSocketClientHandler& handler)
    : network_(network), decoder_(std::move(decoder)), handler_(&handler)
{
}

CCSocketClient::~CCSocketClient()
{
    if (descriptor_ != kNoSocket)
        socket_close(descriptor_);
}

int CCSocketClient::connect(const std::string& host, int port, int timeoutSeconds)
{
    if (state_ != State::Idle)
        return -1;

    const int descriptor = socket_create();
    if (descriptor == kNoSocket)
        return -1;
    // An fd_set holds only descriptors below FD_SETSIZE; adding a higher one would write outside
    // it.
    const bool canBeWatched = descriptor < FD_SETSIZE;
    if (!canBeWatched || socket_set_nonblock(descriptor) != 0 || socket_connect(descriptor, host, port) != 0) {
        socket_close(descriptor);
        return -1;
    }

    ScopedLock lock(network_.clientsLock_);
    descriptor_ = descriptor;
    connectDeadline_.reset();
    if (timeoutSeconds > 0)
        connectDeadline_ = Clock::now() + std::chrono::seconds(timeoutSeconds);
    state_ = State::Connecting;
    network_.notifyNetworkThread();
    return descriptor;
}

int CCSocketClient::send(std::span<const std::uint8_t> data)
{
    if (state_ != State::Connected)
        return -1;

    ScopedLock lock(sendLock_);
    if (!sendBuffer_)
        sendBuffer_.emplace();
    sendBuffer_->append(data);
    bytesQueued_ += data.size();
    network_.notifyNetworkThread();
    return static_cast<int>(data.size());
}

int CCSocketClient::close()
{
    if (descriptor_ == kNoSocket)
        return 0;

    ScopedLock lock(network_.clientsLock_);
    network_.notifyNetworkThread();
    // Event jobs already queued look the handler up when they run, so clearing it silences them.
    handler_ = nullptr;
    state_ = State::Idle;
    watched_ = false;
    sendBuffer_.reset();
    return socket_close(std::exchange(descriptor_, kNoSocket));
}

bool CCSocketClient::isConnectOverdue() const
{
    return state_ == State::Connecting && connectDeadline_ && *connectDeadline_ < Clock::now();
}

bool CCSocketClient::wantsToWrite()
{
    ScopedLock lock(sendLock_);
    // A non-blocking connect shows its end by the socket becoming writable, so a connecting client
    // waits for that even with nothing queued.
    return state_ == State::Connecting || (sendBuffer_ && sendBuffer_->length() > 0);
}

bool CCSocketClient::writePending()
{
    ScopedLock lock(sendLock_);
    const int written = sendBuffer_->write(descriptor_);
    // EAGAIN means that the socket takes no more for now; the bytes stay queued for a later try.
    // The send buffer must already exist here.
    return written > 0 || (written < 0 && errno == EAGAIN);
}

CCSocketBuffer& CCSocketClient::getReadBuffer()
{
    if (!readBuffer_)
        readBuffer_.emplace();
    return *readBuffer_;
}
