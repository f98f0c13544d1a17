#pragma once

// Reads the lines of a file or of standard input without ever waiting for one, so that frames keep running.

#include <optional>
#include <string>

namespace desktop {

class LineReader {
public:
    // "-" is standard input.
    explicit LineReader(const std::string& path);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    bool isInteractive() const;

    // The next whole line, when one has arrived.
    std::optional<std::string> next();
    bool atEnd() const { return ended_ && pending_.empty(); }

private:
    bool readMore();

    int descriptor_;
    std::string pending_;
    bool ended_ = false;
};

} // namespace desktop
