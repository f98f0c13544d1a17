/*
 * Wraps the system's socket calls so that callers see plain integers, spans and errno. Connecting
 * takes two steps: socket_connect starts it, and once the descriptor is writable socket_connected
 * tells how it ended. Nothing is kept here between calls, and the caller owns the descriptors.
 */
#include "net/Socket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace {

std::optional<sockaddr_in> resolve(const std::string& host)
{
    const addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    // Service is null, so the port in the answer means nothing; socket_connect fills it in
    // afterwards.
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return std::nullopt;

    sockaddr_in address;
    // The address is copied out because freeaddrinfo releases the whole list.
    std::memcpy(&address, found->ai_addr, sizeof address);
    freeaddrinfo(found);
    return address;
}

} // namespace

int socket_pair(int type, int protocol, std::span<int, 2> descriptors)
{
    return socketpair(AF_UNIX, type | SOCK_CLOEXEC, protocol, descriptors.data());
}

int socket_create()
{
    return socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

int socket_close(int descriptor)
{
    return close(descriptor);
}

int socket_set_nonblock(int descriptor)
{
    return fcntl(descriptor, F_SETFL, O_NONBLOCK);
}

int socket_connect(int descriptor, const std::string& host, int port)
{
    // A port that does not fit sixteen bits would wrap to another one.
    if (port < 1 || port > std::numeric_limits<std::uint16_t>::max()) {
        errno = EINVAL;
        return -1;
    }
    auto address = resolve(host);
    if (!address) {
        errno = EHOSTUNREACH;
        return -1;
    }

    address->sin_port = htons(static_cast<std::uint16_t>(port));
    const int result = connect(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    // A non-blocking connect normally answers EINPROGRESS, which counts as started and not as
    // failed.
    return result == 0 || errno == EINPROGRESS || errno == EAGAIN ? 0 : -1;
}

bool socket_connected(int descriptor)
{
    int error = 0;
    socklen_t size = sizeof error;
    // Reading SO_ERROR also clears it, so a second call would no longer see the failure.
    return getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

int socket_shutdown(int descriptor)
{
    return shutdown(descriptor, SHUT_RDWR);
}

int socket_fionread(int descriptor)
{
    int readable = 0;
    return ioctl(descriptor, FIONREAD, &readable) == 0 ? readable : -1;
}

int socket_read(int descriptor, std::span<std::uint8_t> bytes)
{
    // 0 means that the peer has closed, unless `bytes` is empty.
    return static_cast<int>(recv(descriptor, bytes.data(), bytes.size(), 0));
}

int socket_write(int descriptor, std::span<const std::uint8_t> bytes)
{
    // May send fewer bytes than given; the caller goes on from the returned count.
    return static_cast<int>(send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL));
}
