#include "gamebase/CCCommStr.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "gamebase/Text.h"

#include <algorithm>

namespace {

struct TableFile {
    TextTable table;
    const char* name;
};

// The name tables are loaded by the role-creation screen.
constexpr TableFile kLoadedAtFirstUse[] = {
    {TextTable::Common, "str/comm_str.txt"}, {TextTable::Game, "str/game_str.txt"},
    {TextTable::NpcSay, "str/npc_say.txt"},  {TextTable::Help, "str/help_str.txt"},
    {TextTable::Section, "str/section.txt"}, {TextTable::Award, "str/award_str.txt"},
    {TextTable::Tip, "str/tip_str.txt"},     {TextTable::TeamClass, "str/teamclass_str.txt"},
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isTable(int table)
{
    return table >= 0 && table < CCCommStr::kTableCount;
}

// The length of the tabs and line breaks that `rest` begins with.
std::size_t fillerLength(std::string_view rest)
{
    constexpr std::string_view kFillers[] = {"\t", "\r\n", "\\r\\n"};
    for (std::size_t length = 0;;) {
        const auto* filler = std::ranges::find_if(kFillers, [&](auto f) { return rest.substr(length).starts_with(f); });
        if (filler == std::end(kFillers))
            return length;
        length += filler->size();
    }
}

// Takes the token up to `terminator`, or up to the end, off `rest`. Leading filler stays part of the token, and the
// first byte after it never ends the token: that is why a text cannot be empty.
std::optional<std::string_view> takeToken(std::string_view& rest, char terminator)
{
    const auto first = fillerLength(rest);
    if (first == rest.size())
        return std::nullopt;
    const auto token = rest.substr(0, rest.find(terminator, first + 1));
    rest.remove_prefix(std::min(token.size() + 1, rest.size()));
    return token;
}

} // namespace

void CCCommStr::init()
{
    for (const auto& [table, name] : kLoadedAtFirstUse)
        InitByType(static_cast<int>(table), name);
}

const std::string& CCCommStr::getStr(int id, int table) const
{
    static const std::string none;
    const int number = id == 0 ? 1 : id;
    if (number < 1 || number > getStrCount(table)) {
        engine::log("[er]no text {} in table {}", id, table);
        return none;
    }
    return (*tables_[table])[number - 1].text;
}

const CCCommStr::List* CCCommStr::getArray(int table) const
{
    return isTable(table) && tables_[table] ? &*tables_[table] : nullptr;
}

int CCCommStr::getStrCount(int table) const
{
    const auto* list = getArray(table);
    return list ? static_cast<int>(list->size()) : 0;
}

void CCCommStr::InitByType(int table, const std::string& fileName, List* list)
{
    auto entries = parse(engine::files::read(fileName).value_or(""));
    if (list)
        std::ranges::move(entries, std::back_inserter(*list));
    else if (isTable(table))
        tables_[table] = std::move(entries);
}

CCCommStr::List CCCommStr::parse(std::string_view content)
{
    auto rest = content.substr(0, content.find('\0'));
    if (rest.starts_with(kByteOrderMark))
        rest.remove_prefix(kByteOrderMark.size());

    List entries;
    while (const auto id = takeToken(rest, ':')) {
        const auto value = takeToken(rest, ';');
        if (!value)
            break;
        entries.push_back({leadingInt(*id), std::string(*value)});
    }
    return entries;
}
