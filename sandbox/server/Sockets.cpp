/*
 * Handles the server's side of TCP without blocking: a Listener bound to a loopback address hands
 * out accepted connections as Links, which own their descriptors. Received bytes gather in a
 * Link's input buffer, and written bytes wait in its output buffer until flush passes them to the
 * kernel. A negative descriptor means closed, and flush then sends nothing.
 */
#include "server/Sockets.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace sandbox {
namespace {

constexpr int kSocketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

void switchOn(int descriptor, int level, int option)
{
    const int on = 1;
    setsockopt(descriptor, level, option, &on, sizeof on);
}

bool isLoopback(in_addr address)
{
    return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
}

} // namespace

void Link::close()
{
    if (!isOpen())
        return;
    // Must come before the descriptor is closed, since flush sends through it.
    flush();
    ::close(descriptor_);
    descriptor_ = -1;
}

bool Link::read()
{
    std::array<char, 16384> block;
    ssize_t count = 0;
    while ((count = recv(descriptor_, block.data(), block.size(), 0)) > 0) {
        input_.append(block.data(), count);
        bytesReceived_ += count;
    }
    // Taken before switchOn, whose setsockopt may overwrite errno. A count of 0 means that the
    // peer has closed its side.
    const bool alive = count < 0 && (errno == EAGAIN || errno == EINTR);
    // The client holds a small write back until the one before it is acknowledged.
    switchOn(descriptor_, IPPROTO_TCP, TCP_QUICKACK);
    return alive;
}

void Link::write(std::string_view bytes)
{
    output_ += bytes;
    bytesQueued_ += bytes.size();
}

void Link::flush()
{
    if (!isOpen() || output_.empty())
        return;
    // MSG_NOSIGNAL turns the SIGPIPE of a vanished peer into an error return. After a partial send
    // the rest stays queued for the next flush.
    const ssize_t count = send(descriptor_, output_.data(), output_.size(), MSG_NOSIGNAL);
    if (count > 0)
        output_.erase(0, count);
}

Listener::Listener(const std::string& address, int port) : descriptor_(socket(AF_INET, SOCK_STREAM | kSocketFlags, 0))
{
    sockaddr_in endpoint{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    if (inet_pton(AF_INET, address.c_str(), &endpoint.sin_addr) != 1 || !isLoopback(endpoint.sin_addr))
        return;
    switchOn(descriptor_, SOL_SOCKET, SO_REUSEADDR);
    listening_ = bind(descriptor_, reinterpret_cast<sockaddr*>(&endpoint), sizeof endpoint) == 0 &&
                 listen(descriptor_, SOMAXCONN) == 0;
}

Listener::~Listener()
{
    ::close(descriptor_);
}

std::unique_ptr<Link> Listener::accept()
{
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    // Linux does not pass O_NONBLOCK on from the listening socket, so the flags are given again.
    const int descriptor = accept4(descriptor_, reinterpret_cast<sockaddr*>(&peer), &size, kSocketFlags);
    if (descriptor < 0)
        return nullptr;
    switchOn(descriptor, IPPROTO_TCP, TCP_NODELAY);
    return std::make_unique<Link>(descriptor, ntohs(peer.sin_port));
}

} // namespace sandbox
