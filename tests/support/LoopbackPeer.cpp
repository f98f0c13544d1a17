/*
 * Plays the remote side of a TCP connection with blocking socket calls on the test's own thread,
 * while the client under test is driven by scheduler ticks. The constructor binds and listens,
 * accept() takes one connection, and the byte calls then work on that connection until it is
 * closed. Blocking calls give up after the same patience that bounds runFramesUntil(), so a silent
 * client fails a test instead of hanging it.
 */
#include "support/LoopbackPeer.h"

#include "engine/Scheduler.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>

using namespace std::chrono_literals;

namespace {

constexpr auto kPatience = 20s;

template <class Value>
void setOption(int descriptor, int level, int option, Value value)
{
    setsockopt(descriptor, level, option, &value, sizeof value);
}

bool runFrames(std::chrono::milliseconds limit, const std::function<bool()>& done)
{
    // The condition is tested before the deadline, so one that already holds returns true without
    // a tick. The sleep gives other threads real time, while tick(0) advances no game time.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(200us);
        engine::scheduler().tick(0);
    }
    return true;
}

} // namespace

LoopbackPeer::LoopbackPeer(int backlog)
{
    bindListener();
    listen(listener_, backlog);
}

LoopbackPeer::~LoopbackPeer()
{
    close();
    ::close(listener_);
}

void LoopbackPeer::bindListener()
{
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    // The timeout also bounds accept(), and on Linux accepted sockets inherit it, which read() and
    // seesEnd() rely on.
    setOption(listener_, SOL_SOCKET, SO_RCVTIMEO, timeval{.tv_sec = kPatience.count()});

    // The port is left at zero, so the system picks a free one; getsockname() then tells which.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {inet_addr(kHost)}};
    socklen_t size = sizeof address;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
}

void LoopbackPeer::refuseConnections()
{
    ::close(listener_);
    // Bound but not listening, the new socket makes connects fail at once. It has a new port, so
    // port() must be asked again.
    bindListener();
}

bool LoopbackPeer::accept()
{
    close();
    connection_ = ::accept(listener_, nullptr, nullptr);
    setOption(connection_, IPPROTO_TCP, TCP_NODELAY, 1);
    return connection_ >= 0;
}

void LoopbackPeer::write(ByteView bytes)
{
    // Without MSG_NOSIGNAL, writing to a connection that the client has closed would end the test
    // program with SIGPIPE.
    send(connection_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

Bytes LoopbackPeer::read(std::size_t count)
{
    Bytes bytes(count);
    // A timeout or an error gives -1, which becomes an empty result.
    bytes.resize(std::max<ssize_t>(0, recv(connection_, bytes.data(), count, MSG_WAITALL)));
    return bytes;
}

bool LoopbackPeer::seesEnd()
{
    char byte;
    // Only an orderly end gives 0; a byte, a timeout or a reset gives false.
    return recv(connection_, &byte, 1, 0) == 0;
}

void LoopbackPeer::close()
{
    if (connection_ >= 0)
        ::close(std::exchange(connection_, -1));
}

void LoopbackPeer::reset()
{
    // With a linger time of zero, close() sends a reset instead of the normal end, so this must
    // come first.
    setOption(connection_, SOL_SOCKET, SO_LINGER, linger{.l_onoff = 1, .l_linger = 0});
    close();
}

bool runFramesUntil(const std::function<bool()>& done)
{
    return runFrames(kPatience, done);
}

void runFramesBriefly()
{
    runFrames(50ms, [] { return false; });
}
