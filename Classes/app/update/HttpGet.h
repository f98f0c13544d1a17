#pragma once

// One blocking HTTP or HTTPS request, with the headers and time-outs that the update servers expect.

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

struct HttpGet {
    static constexpr long kWholeFile = 200;
    static constexpr long kPartOfFile = 206;
    static constexpr long kRangeOutsideFile = 416;

    struct Result {
        bool succeeded = false;
        long status = 0;
    };

    std::string url;
    // Asks for the rest of the file from here; a server may send all of it all the same.
    std::uintmax_t resumeFrom = 0;
    std::stop_token stop;
    // Gets the file's bytes, never those of an error page. False ends the transfer as failed.
    std::function<bool(std::string_view block, long status)> onBlock;
    // Both counts are those of this request; the total is 0 while it is unknown.
    std::function<void(std::int64_t total, std::int64_t received)> onProgress;

    Result perform() const;
};
