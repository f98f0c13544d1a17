#pragma once

// The system's socket calls, as the network layer uses them. Each returns -1 and sets errno on failure.

#include <cstdint>
#include <span>
#include <string>

inline constexpr int kNoSocket = -1;

// A connected pair of local sockets.
int socket_pair(int type, int protocol, std::span<int, 2> descriptors);
// An IPv4 TCP socket.
int socket_create();
int socket_close(int descriptor);
int socket_set_nonblock(int descriptor);

// Starts connecting a non-blocking socket to the first IPv4 address of `host`. Resolving a name may block.
int socket_connect(int descriptor, const std::string& host, int port);
// Whether the connect of a socket that has become writable went through.
bool socket_connected(int descriptor);
// Ends the connection for the peer too; the descriptor stays open.
int socket_shutdown(int descriptor);

// The number of bytes that can be read now.
int socket_fionread(int descriptor);
int socket_read(int descriptor, std::span<std::uint8_t> bytes);
// A broken connection is an error, never a signal.
int socket_write(int descriptor, std::span<const std::uint8_t> bytes);
