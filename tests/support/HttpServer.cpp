/*
 * Answers one connection at a time on a thread of its own: run accepts, readRequest takes in the
 * head, answer chooses the response and sendAll writes it before the connection is closed. What a
 * test sets and the list of requests are shared with that thread under mutex_. A request is listed
 * before its answer goes out, so a client that has its response finds the request in requests().
 */
#include "support/HttpServer.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <system_error>
#include <utility>

namespace {

std::optional<HttpServer::Request> readRequest(int connection)
{
    HttpServer::Request request;
    // The head may arrive in pieces, so it is gathered until the blank line that ends it.
    while (!request.head.ends_with("\r\n\r\n")) {
        std::array<char, 1024> block;
        const ssize_t size = recv(connection, block.data(), block.size(), 0);
        if (size <= 0)
            return std::nullopt;
        request.head.append(block.data(), size);
    }

    // In "GET /a HTTP/1.1" the path starts at 4 and the next blank is at 6, which gives "/a".
    const std::size_t pathStart = request.head.find(' ') + 1;
    request.path = request.head.substr(pathStart, request.head.find(' ', pathStart) - pathStart);

    constexpr std::string_view kRange = "Range: bytes=";
    // stoul stops at the dash, so "bytes=100-199" gives 100 and the end of the range is ignored.
    if (const std::size_t at = request.head.find(kRange); at != std::string::npos)
        request.rangeStart = std::stoul(request.head.substr(at + kRange.size()));
    return request;
}

void sendAll(int connection, std::string_view bytes)
{
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, a client that hangs up early would raise SIGPIPE, which by default
        // ends the whole process.
        const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        bytes.remove_prefix(sent);
    }
}

// Content-Length tells the size of the whole body even when sentBytes cuts it: 10 bytes cut at 4
// are announced as 10, so the client can tell that the rest is missing. Each of the headers must
// bring its own line end.
std::string response(std::string_view status, std::string_view headers, std::string_view body,
                     std::size_t sentBytes = std::string::npos)
{
    return fmt::format("HTTP/1.1 {}\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}", status, body.size(),
                       headers, body.substr(0, sentBytes));
}

} // namespace

HttpServer::HttpServer() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    // The port stays zero, so the system picks a free one, which getsockname then writes into
    // address.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener_, generic, size) != 0 || listen(listener_, SOMAXCONN) != 0 ||
        getsockname(listener_, generic, &size) != 0)
        throw std::system_error(errno, std::generic_category(), "HttpServer");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread(&HttpServer::run, this);
}

HttpServer::~HttpServer()
{
    // Wakes the thread from accept4 with an error, which ends run. The descriptor is closed only
    // after the join, while nothing uses it any more.
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
}

std::string HttpServer::url(const std::string& path) const
{
    return fmt::format("http://127.0.0.1:{}{}", port_, path);
}

void HttpServer::serve(const std::string& path, std::string content)
{
    const std::lock_guard lock(mutex_);
    files_[path] = std::move(content);
}

void HttpServer::redirect(const std::string& path, std::string location)
{
    const std::lock_guard lock(mutex_);
    redirects_[path] = std::move(location);
}

void HttpServer::cutOffNextAfter(std::size_t bytes)
{
    const std::lock_guard lock(mutex_);
    cutOff_ = bytes;
}

void HttpServer::ignoreRanges()
{
    const std::lock_guard lock(mutex_);
    honourRanges_ = false;
}

std::vector<HttpServer::Request> HttpServer::requests() const
{
    const std::lock_guard lock(mutex_);
    return requests_;
}

void HttpServer::run()
{
    for (int connection; (connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; close(connection)) {
        if (const auto request = readRequest(connection))
            sendAll(connection, answer(*request));
    }
}

std::string HttpServer::answer(const Request& request)
{
    // Held through answerWithFile too, which takes no lock itself.
    const std::lock_guard lock(mutex_);
    requests_.push_back(request);

    if (const auto moved = redirects_.find(request.path); moved != redirects_.end())
        return response("302 Found", fmt::format("Location: {}\r\n", moved->second), "<h1>Moved</h1>");
    if (const auto file = files_.find(request.path); file != files_.end())
        return answerWithFile(request, file->second);
    return response("404 Not Found", "", "<h1>Not found</h1>");
}

std::string HttpServer::answerWithFile(const Request& request, const std::string& content)
{
    // Taken once and reset, so the file after it is whole again; redirects and 404 pages leave it
    // in place.
    const std::size_t sentBytes = std::exchange(cutOff_, std::nullopt).value_or(std::string::npos);
    if (!request.rangeStart || !honourRanges_)
        return response("200 OK", "", content, sentBytes);

    const std::size_t start = *request.rangeStart;
    if (start >= content.size())
        return response("416 Range Not Satisfiable", "", "<h1>No such range</h1>");
    // From byte 4 of 10 this says "bytes 4-9/10" with a length of 6; a cut-off counts from byte 4.
    return response("206 Partial Content",
                    fmt::format("Content-Range: bytes {}-{}/{}\r\n", start, content.size() - 1, content.size()),
                    std::string_view(content).substr(start), sentBytes);
}
