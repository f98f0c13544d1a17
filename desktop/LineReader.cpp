/*
 * Collects bytes from a descriptor in a pending buffer and cuts whole lines off its front. A poll
 * with a timeout of zero comes before each read, so a call returns at once when nothing has
 * arrived.
 */
#include "desktop/LineReader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace desktop {
namespace {

int openInput(const std::string& path)
{
    if (path == "-")
        return STDIN_FILENO;
    std::error_code error;
    return std::filesystem::is_directory(path, error) ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

} // namespace

LineReader::LineReader(const std::string& path) : descriptor_(openInput(path)) {}

LineReader::~LineReader()
{
    if (isOpen() && !isInteractive())
        close(descriptor_);
}

bool LineReader::isInteractive() const
{
    return descriptor_ == STDIN_FILENO;
}

std::optional<std::string> LineReader::next()
{
    while (pending_.find('\n') == pending_.npos && readMore()) {
    }
    const size_t end = pending_.find('\n');
    if (end == pending_.npos)
        return std::nullopt;

    std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    return line;
}

bool LineReader::readMore()
{
    pollfd input{.fd = descriptor_, .events = POLLIN};
    if (ended_ || poll(&input, 1, 0) <= 0)
        return false;

    char buffer[4096];
    const ssize_t count = read(descriptor_, buffer, sizeof buffer);
    if (count > 0) {
        pending_.append(buffer, count);
        return true;
    }
    // An interrupted read may succeed later; end of file and other errors are final.
    ended_ = count == 0 || (errno != EINTR && errno != EAGAIN);
    // A last line without a newline gets one here, or next() would never give it out and atEnd()
    // would stay false.
    if (ended_ && !pending_.empty())
        pending_ += '\n';
    return false;
}

} // namespace desktop
