#pragma once

// Collects the log lines written while it lives. Captures may overlap.

#include <string>
#include <string_view>
#include <vector>

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    int count(std::string_view substring) const;
    void clear();

private:
    std::vector<std::string> lines_;
};
