#pragma once

// The texts that the player reads, by number, and the one formatter that may take them as patterns.
//
//     constexpr TextId kTitle{412};
//     constexpr TextId kHelp{3, TextTable::Help};
//     text(kTitle);
//     text(kLevelNeeded, level);   // the text holds "%d"

#include "engine/Numbers.h"

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

enum class TextTable {
    Common,
    Game,
    FamilyMale,
    NpcSay,
    FamilyFemale,
    Male,
    Female,
    Help,
    Section,
    Award,
    Tip,
    TeamClass,
};

struct TextId {
    int number = 0;
    TextTable table = TextTable::Common;

    // The text `offset` places further on. The offset may come from a server, so the sum wraps.
    constexpr TextId operator+(int offset) const
    {
        return {static_cast<int>(static_cast<unsigned>(number) + static_cast<unsigned>(offset)), table};
    }
    constexpr bool operator==(const TextId&) const = default;
};

// One argument of formatText.
struct FormatArg {
    template <class T>
    requires std::integral<T> || std::is_enum_v<T> FormatArg(T number) : value(static_cast<long long>(number)) {}
    FormatArg(double number) : value(number) {}
    FormatArg(std::string_view text) : value(text) {}
    FormatArg(const std::string& text) : value(std::string_view(text)) {}
    FormatArg(const char* text) : value(std::string_view(text ? text : "")) {}

    std::variant<long long, double, std::string_view> value;
};

std::string formatTextWith(std::string_view pattern, std::span<const FormatArg> args);

// Fills in a printf-style pattern (d i u x X f s, with flags, width and precision, and "%%"). A pattern that does not
// fit its arguments does no harm: a value of another kind is shown as what it is, a missing one as nothing, and any
// other "%" stands for itself. For patterns written in the code use fmt.
template <class... Args>
std::string formatText(std::string_view pattern, const Args&... args)
{
    return formatTextWith(pattern, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}

// The text as the table holds it; empty when there is none.
std::string text(TextId id);

template <class First, class... Rest>
std::string text(TextId id, const First& first, const Rest&... rest)
{
    return formatText(text(id), first, rest...);
}

using engine::leadingInt;
