#pragma once

// Cuts a connection's bytes into units on the network thread, and queues them for the main thread.

#include "net/Threads.h"

#include <cstddef>
#include <deque>
#include <memory>

class CCSocketBuffer;

class CCSocketMsg {
public:
    virtual ~CCSocketMsg() = default;
};

class CCSocketMsgDecoder {
public:
    enum class Result {
        Decoded = 0,  // one unit was cut off the front of the buffer and queued
        NeedMore = 1, // the buffer holds no whole unit
        Broken = 2,   // the stream cannot be followed any further
    };

    virtual ~CCSocketMsgDecoder() = default;

    virtual Result decode(CCSocketBuffer& buffer) = 0;

    void pushMsg(std::unique_ptr<CCSocketMsg> unit);
    // Null when the queue is empty.
    std::unique_ptr<CCSocketMsg> popMsg();
    std::size_t size() const;

private:
    mutable MutualExclusion lock_;
    std::deque<std::unique_ptr<CCSocketMsg>> units_;
};
