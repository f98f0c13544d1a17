#pragma once

// A queue of bytes on their way from or to a socket: added at the end, taken from the front. Taking moves nothing,
// so cutting a long burst into packets stays linear.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class CCSocketBuffer {
public:
    static constexpr std::size_t kDefaultCapacity = 32768;

    explicit CCSocketBuffer(std::size_t capacity = kDefaultCapacity) : block_(capacity) {}

    std::span<const std::uint8_t> bytes() const { return {block_.data() + front_, length_}; }
    std::size_t length() const { return length_; }
    std::size_t capacity() const { return block_.size(); }

    void append(std::span<const std::uint8_t> data);
    void appendZero(std::size_t count);
    // Makes room for `count` more bytes.
    void expand(std::size_t count);
    // Drops the first `count` bytes, or all when there are fewer.
    void erase(std::size_t count);

    // Reads what the socket has now. 0 when it has nothing, -1 on failure.
    int read(int descriptor);
    // Writes once, and drops what was written. -1 on failure.
    int write(int descriptor);

private:
    std::span<std::uint8_t> room(std::size_t count);

    std::vector<std::uint8_t> block_;
    std::size_t front_ = 0;
    std::size_t length_ = 0;
};
