#pragma once

// The far end of a real TCP connection, worked by hand, for tests of the bytes on the wire.
// It listens on a free loopback port and holds one accepted connection at a time.

#include "net/Packet.h"

#include <functional>

class LoopbackPeer {
public:
    static constexpr const char* kHost = "127.0.0.1";

    explicit LoopbackPeer(int backlog = 8);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    int port() const { return port_; }
    // The port stays reserved, and refuses every connect.
    void refuseConnections();

    bool accept();
    void write(ByteView bytes);
    // Fewer bytes only when the connection ends or stays silent for seconds.
    Bytes read(std::size_t count);
    // Whether the other end closes without sending anything more.
    bool seesEnd();
    void close();
    // Closes the hard way, so that the other end's reads and writes fail.
    void reset();

private:
    void bindListener();

    int listener_ = -1;
    int connection_ = -1;
    int port_ = 0;
};

// Runs frames in which no game time passes, until `done`. False after some seconds of real time.
bool runFramesUntil(const std::function<bool()>& done);
// Gives the network thread the time to report something that it should not.
void runFramesBriefly();
