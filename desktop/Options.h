#pragma once

// The command line of the desktop host.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct Options {
    std::filesystem::path package;
    std::filesystem::path data;
    std::vector<std::string> settings; // KEY=VALUE, in the order given
    int width = 1280;
    int height = 720;
    bool headless = false;
    bool fixedStep = false;
    std::string script;         // a file, "-" for standard input, or empty
    std::filesystem::path seen; // where to list the classes of the nodes shown, or empty
    bool help = false;
};

// Gives nothing, and the reason in `error`, when an argument is wrong.
std::optional<Options> parseOptions(std::span<const std::string_view> arguments, std::string& error);

std::string_view usage();

std::filesystem::path executableFolder();

} // namespace desktop
