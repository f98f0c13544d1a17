/*
 * Fills a printf-style pattern from typed arguments. formatTextWith walks the pattern once and
 * copies plain characters; at a "%" readConversion decides whether a conversion starts there, and
 * convert prints the next argument by the type it really has. text() fetches its string from
 * CCCommStr by number and table.
 */
#include "gamebase/Text.h"

#include "engine/Log.h"
#include "gamebase/CCCommStr.h"

#include <fmt/printf.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::size_t kMaxSizeDigits = 2;

// One "%..." of a pattern.
struct Conversion {
    std::string_view options; // flags, width and precision
    char kind;
    std::size_t length;
};

// Reads the conversion that `pattern` begins with.
std::optional<Conversion> readConversion(std::string_view pattern)
{
    std::size_t at = 1;
    const auto skip = [&](std::string_view bytes, std::size_t most) {
        for (; most > 0 && at < pattern.size() && bytes.find(pattern[at]) != bytes.npos; --most)
            ++at;
    };
    skip("-+0#", pattern.size());
    // Two digits cap the width at 99. In "%123d" the 3 is then no known kind, so the whole is
    // copied as plain text.
    skip(kDigits, kMaxSizeDigits);
    if (pattern.substr(at).starts_with('.')) {
        ++at;
        skip(kDigits, kMaxSizeDigits);
    }
    const auto options = pattern.substr(1, at - 1);
    // Length letters are skipped but not kept, since integers are held as long long: "%-5lld"
    // gives options "-5", kind d and length 6.
    skip("lh", 2);

    if (at == pattern.size() || std::string_view("diuxXfs").find(pattern[at]) == pattern.npos)
        return std::nullopt;
    return Conversion{options, pattern[at], at + 1};
}

std::string convert(const Conversion& conversion, const FormatArg& arg)
{
    const auto print = [&](const auto& value) {
        return fmt::sprintf(fmt::format("%{}{}", conversion.options, conversion.kind), value);
    };
    const auto plain = [&] { return std::visit([](const auto& value) { return fmt::to_string(value); }, arg.value); };
    const auto* integer = std::get_if<long long>(&arg.value);
    const auto* real = std::get_if<double>(&arg.value);

    try {
        // Any value is turned into text first, so "%5s" also pads a number.
        if (conversion.kind == 's')
            return print(plain());
        if (conversion.kind == 'f' && (real || integer))
            return print(real ? *real : static_cast<double>(*integer));
        if (integer)
            return print(*integer);
    } catch (const fmt::format_error&) {
        // A flag that makes no sense for the kind; the value is still shown.
    }
    return plain();
}

} // namespace

std::string formatTextWith(std::string_view pattern, std::span<const FormatArg> args)
{
    std::string result;
    std::size_t used = 0;
    for (auto rest = pattern; !rest.empty();) {
        const auto conversion = rest.front() == '%' ? readConversion(rest) : std::nullopt;
        if (!conversion) {
            result += rest.front();
            // One "%" was just added, so for "%%" both are dropped here.
            rest.remove_prefix(rest.starts_with("%%") ? 2 : 1);
            continue;
        }
        if (used < args.size())
            result += convert(*conversion, args[used]);
        // Counts on past the last argument, so that the log can tell how many were asked for:
        // "%d/%d" with only 7 gives "7/" and a count of 2.
        ++used;
        rest.remove_prefix(conversion->length);
    }
    if (used > args.size())
        engine::log("[er] the text \"{}\" asks for {} values but was given {}", pattern, used, args.size());
    return result;
}

std::string text(TextId id)
{
    return CCCommStr::getCommStr()->getStr(id.number, static_cast<int>(id.table));
}
