#pragma once

// One TCP connection, used once. The main thread connects, sends and closes; the network thread moves the bytes.
// It is shared by its creator, the network's list and the jobs queued for it, so it outlives each of its events.

#include "net/CCSocketBuffer.h"
#include "net/CCSocketMsgDecoder.h"
#include "net/Socket.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

class CCSocketClientHandler;
class CCSocketNetwork;

class CCSocketClient {
public:
    enum class State { Idle = 0, Connecting = 2, Connected = 3, Failed = 4 };

    // Made by CCSocketNetwork::createSocket.
    CCSocketClient(CCSocketNetwork& network, std::unique_ptr<CCSocketMsgDecoder> decoder,
                   CCSocketClientHandler& handler);
    ~CCSocketClient();

    // The descriptor; or -1, and then no event follows. A time-out of 0 never expires.
    int connect(const std::string& host, int port, int timeoutSeconds);
    // The length; or -1 when not connected, and then nothing is queued.
    int send(std::span<const std::uint8_t> data);
    // Unsent bytes are lost, and the handler hears nothing more.
    int close();

    State getState() const { return state_; }
    CCSocketMsgDecoder& getDecoder() { return *decoder_; }
    // Null once closed.
    CCSocketClientHandler* getHandler() const { return handler_; }

private:
    friend class CCSocketNetwork;
    using Clock = std::chrono::steady_clock;

    // For the network thread, under the client-list lock.
    bool isConnectOverdue() const;
    bool wantsToWrite();
    bool writePending();
    CCSocketBuffer& getReadBuffer();

    CCSocketNetwork& network_;
    std::unique_ptr<CCSocketMsgDecoder> decoder_;
    CCSocketClientHandler* handler_;

    // Written under the client-list lock.
    std::atomic<State> state_ = State::Idle;
    int descriptor_ = kNoSocket;
    std::optional<Clock::time_point> connectDeadline_;
    // Whether the descriptor is in the sets of the current pass. Its number alone does not tell: a client that
    // connects during the wait may get the number of one that closed.
    bool watched_ = false;
    std::optional<CCSocketBuffer> readBuffer_;
    std::uint64_t bytesRead_ = 0;

    MutualExclusion sendLock_;
    std::optional<CCSocketBuffer> sendBuffer_;
    std::uint64_t bytesQueued_ = 0;
};
