/*
 * Works on one block in which the bytes held start at front_ and run for length_. The free space
 * behind them comes from room(), and length_ is raised only after that space has been filled.
 */
#include "net/CCSocketBuffer.h"

#include "net/Socket.h"

#include <algorithm>
#include <cstring>

void CCSocketBuffer::append(std::span<const std::uint8_t> data)
{
    std::copy_n(data.data(), data.size(), room(data.size()).data());
    length_ += data.size();
}

void CCSocketBuffer::appendZero(std::size_t count)
{
    std::ranges::fill(room(count), 0);
    length_ += count;
}

void CCSocketBuffer::expand(std::size_t count)
{
    if (front_ + length_ + count <= capacity())
        return;

    // Space freed at the front is reused before the block grows. With capacity 100, front_ 60 and
    // length_ 30, 20 more bytes fit after the move; 80 more need 110, so the block becomes 220.
    if (front_ > 0) {
        std::memmove(block_.data(), block_.data() + front_, length_);
        front_ = 0;
    }
    if (length_ + count > capacity())
        block_.resize(2 * (length_ + count));
}

void CCSocketBuffer::erase(std::size_t count)
{
    length_ -= std::min(count, length_);
    front_ = length_ == 0 ? 0 : front_ + count;
}

int CCSocketBuffer::read(int descriptor)
{
    const int readable = socket_fionread(descriptor);
    if (readable <= 0)
        return readable;

    const int received = socket_read(descriptor, room(readable));
    if (received > 0)
        length_ += received;
    return received;
}

int CCSocketBuffer::write(int descriptor)
{
    const int written = socket_write(descriptor, bytes());
    if (written > 0)
        erase(written);
    return written;
}

std::span<std::uint8_t> CCSocketBuffer::room(std::size_t count)
{
    expand(count);
    return std::span(block_).subspan(front_ + length_, count);
}
