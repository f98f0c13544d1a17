#pragma once

// A small HTTP server on loopback, on a thread of its own. It serves files from memory, honours ranges, and can be
// told to misbehave.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class HttpServer {
public:
    struct Request {
        std::string path;
        std::optional<std::size_t> rangeStart;
        // The request line and the headers, as they came.
        std::string head;
    };

    // Listens on a free port.
    HttpServer();
    ~HttpServer();

    // Paths begin with a slash. One that was never given is answered with a 404 page.
    std::string url(const std::string& path) const;
    void serve(const std::string& path, std::string content);
    void redirect(const std::string& path, std::string location);

    // Drops the connection after so many bytes of the next file.
    void cutOffNextAfter(std::size_t bytes);
    // Sends the whole file whatever range is asked for.
    void ignoreRanges();

    std::vector<Request> requests() const;

private:
    void run();
    std::string answer(const Request& request);
    std::string answerWithFile(const Request& request, const std::string& content);

    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, std::string> redirects_;
    std::optional<std::size_t> cutOff_;
    bool honourRanges_ = true;
    std::vector<Request> requests_;
    std::thread thread_;
};
