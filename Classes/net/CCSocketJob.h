#pragma once

// Work that the network thread leaves for the main thread.

#include <memory>

class CCSocketClient;

class CCSocketJob {
public:
    virtual ~CCSocketJob() = default;
    virtual void run() = 0;
};

// Tells a client's handler of one event, unless the client has been closed since.
class CCSocketEventJob : public CCSocketJob {
public:
    enum class Event { Connected = 0, Received = 1, Failed = 2 };
    // The parameter of Event::Failed.
    enum Failure { kConnectFailed = 1, kReadFailed = 2, kWriteFailed = 3 };

    CCSocketEventJob(std::shared_ptr<CCSocketClient> client, Event event, int parameter = 0);

    void run() override;

private:
    std::shared_ptr<CCSocketClient> client_;
    Event event_;
    int parameter_;
};
