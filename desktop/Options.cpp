/*
 * Looks each argument up in a table whose entries carry a function that checks the value and
 * stores it. Such a function answers with an empty string when content, with a marker when the
 * value has the wrong form, or with a message of its own; parseOptions turns the marker into "NAME
 * needs VALUE". The first complaint ends the parsing. The package and data folders get their
 * defaults beforehand, so that an option can replace them.
 */
#include "desktop/Options.h"
#include "desktop/Usage.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace desktop {
namespace {

constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 8192;

bool parseNumber(std::string_view text, int& number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops quietly at the first foreign character, so the end is checked too: "12a"
    // yields 12 but is refused.
    return error == std::errc{} && end == text.data() + text.size();
}

// Each of these answers the rule that the value breaks, or nothing. kNeedsValue stands for the option's own "needs".
constexpr std::string_view kNeedsValue = "needs";

std::string parseSize(Options& options, std::string_view text)
{
    const size_t cross = text.find('x');
    int width = 0;
    int height = 0;
    if (cross == text.npos || !parseNumber(text.substr(0, cross), width) ||
        !parseNumber(text.substr(cross + 1), height))
        return std::string(kNeedsValue);
    const auto fits = [](int side) { return side >= kSmallestSide && side <= kLargestSide; };
    if (!fits(width) || !fits(height))
        return fmt::format("--size {}: each side must be {} to {}", text, kSmallestSide, kLargestSide);
    options.width = width;
    options.height = height;
    return {};
}

std::string addSetting(Options& options, std::string_view text)
{
    options.settings.emplace_back(text);
    return std::string(text.find('=') != text.npos ? "" : kNeedsValue);
}

template <auto member>
std::string store(Options& options, std::string_view text)
{
    options.*member = text;
    return std::string(text.empty() ? kNeedsValue : "");
}

template <bool Options::*member>
std::string switchOn(Options& options, std::string_view)
{
    options.*member = true;
    return {};
}

struct Option {
    std::string_view name;
    std::string_view value; // empty for a switch
    std::string (*apply)(Options&, std::string_view);
};

constexpr Option kOptions[] = {
    {"--package", "DIR", store<&Options::package>},
    {"--data", "DIR", store<&Options::data>},
    {"--set", "KEY=VALUE", addSetting},
    {"--size", "WxH", parseSize},
    {"--headless", "", switchOn<&Options::headless>},
    {"--fixed-step", "", switchOn<&Options::fixedStep>},
    {"--script", "FILE or -", store<&Options::script>},
    {"--seen", "FILE", store<&Options::seen>},
    {"--help", "", switchOn<&Options::help>},
};

std::filesystem::path defaultDataFolder()
{
    // A relative or empty XDG_DATA_HOME is passed over for HOME; without HOME the folder lies
    // under the current one.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && dataHome[0] == '/')
        return std::filesystem::path(dataHome) / "vxgame";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/vxgame";
}

} // namespace

std::optional<Options> parseOptions(std::span<const std::string_view> arguments, std::string& error)
{
    Options options{.package = executableFolder() / "pack", .data = defaultDataFolder()};
    for (size_t i = 0; i < arguments.size(); ++i) {
        const Option* option = std::ranges::find(kOptions, arguments[i], &Option::name);
        if (option == std::end(kOptions)) {
            error = fmt::format("unknown option '{}' (see --help)", arguments[i]);
            return std::nullopt;
        }
        // An option that comes last without its value gets an empty one, which its function then
        // refuses: a final "--size" gives "--size needs WxH".
        const bool takesValue = !option->value.empty() && i + 1 < arguments.size();
        if (const std::string broken = option->apply(options, takesValue ? arguments[++i] : ""); !broken.empty()) {
            error = broken == kNeedsValue ? fmt::format("{} needs {}", option->name, option->value) : broken;
            return std::nullopt;
        }
    }
    return options;
}

std::string_view usage()
{
    return kUsage;
}

std::filesystem::path executableFolder()
{
    std::error_code error;
    // Linux keeps a link to the running program here. When it cannot be read the path is empty,
    // and so is its parent.
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

} // namespace desktop
