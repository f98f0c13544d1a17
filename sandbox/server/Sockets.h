#pragma once

// The stand-in's ends of TCP. Nothing here blocks.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sandbox {

// One accepted connection and its buffers.
class Link {
public:
    Link(int descriptor, int peerPort) : descriptor_(descriptor), peerPort_(peerPort) {}
    ~Link() { close(); }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    int descriptor() const { return descriptor_; }
    int peerPort() const { return peerPort_; }
    bool isOpen() const { return descriptor_ >= 0; }
    void close();

    // Appends what has arrived to input(); false once the peer has gone.
    bool read();
    std::string& input() { return input_; }

    void write(std::string_view bytes);
    void flush();
    bool hasOutput() const { return !output_.empty(); }

    std::uint64_t bytesReceived() const { return bytesReceived_; }
    std::uint64_t bytesQueued() const { return bytesQueued_; }

private:
    int descriptor_;
    int peerPort_;
    std::string input_;
    std::string output_;
    std::uint64_t bytesReceived_ = 0;
    std::uint64_t bytesQueued_ = 0;
};

class Listener {
public:
    Listener(const std::string& address, int port);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    bool isListening() const { return listening_; }
    int descriptor() const { return descriptor_; }
    // Null when nobody is waiting.
    std::unique_ptr<Link> accept();

private:
    int descriptor_;
    bool listening_ = false;
};

} // namespace sandbox
