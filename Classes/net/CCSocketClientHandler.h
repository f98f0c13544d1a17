#pragma once

// What a connection reports to, always on the main thread. A handler may close and destroy the client that it is told
// of.

class CCSocketClient;

class CCSocketClientHandler {
public:
    // The connect was refused or timed out.
    virtual void onError(CCSocketClient& client, int code) = 0;
    virtual void onConnect(CCSocketClient& client) = 0;
    // Units are waiting in the client's decoder.
    virtual void onHandler(CCSocketClient& client) = 0;
    // The peer closed the connection, or it broke.
    virtual void onClose(CCSocketClient& client) = 0;

protected:
    ~CCSocketClientHandler() = default;
};
