#include "dialogs/daily/DailyActiveConf.h"

#include "engine/Numbers.h"
#include "gamebase/Rows.h"
#include "logic/activity/VXGameActivityMgr.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

namespace daily_conf {
namespace {

using Plan = VXGameObjActivityPlan;

constexpr std::string_view kEntryFields[] = {"id",    "name",    "image",     "titledesc",    "describe", "explain",
                                             "award", "hasRank", "moveMapId", "npcId",        "openTime", "openLv",
                                             "tip",   "type",    "condition", "bossBegintick"};
constexpr std::string_view kTierFields[] = {"index", "image", "boxid", "value"};

// The value of a key that stands at `at`: after the next "=" and its blanks, up to the next ";".
std::optional<std::string> valueAt(std::string_view text, std::size_t at, std::size_t keySize)
{
    auto begin = text.find('=', at + keySize);
    if (begin == std::string_view::npos)
        return std::nullopt;
    begin = text.find_first_not_of(' ', begin + 1);
    if (begin == std::string_view::npos)
        return std::string();
    const auto end = text.find(';', begin);
    return std::string(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

// The first occurrence, anywhere in the text, of every key "<list>_<index>_<field>" of the three lists, found in one
// pass: a key stands where its list's "<list>_" does, followed by the digits of its index, "_" and its field. So a long
// file is read in time of its length, and each key is still the first occurrence of its text.
class KeyIndex {
public:
    explicit KeyIndex(std::string_view text) : text_(text)
    {
        for (const std::string_view list : {"daily_", "limit_"})
            add(list, kEntryFields);
        add("award_", kTierFields);
    }

    std::optional<std::string> value(std::string_view list, int index, std::string_view field) const
    {
        const auto key = fmt::format("{}_{}_{}", list, index, field);
        const auto found = firstAt_.find(key);
        return found == firstAt_.end() ? std::nullopt : valueAt(text_, found->second, key.size());
    }

    // Whether any key of that index of the list stands in the text.
    bool names(std::string_view list, int index) const
    {
        return prefixes_.contains(fmt::format("{}_{}_", list, index));
    }

private:
    template <std::size_t kFields>
    void add(std::string_view list, const std::string_view (&fields)[kFields])
    {
        for (auto at = text_.find(list); at != std::string_view::npos; at = text_.find(list, at + 1)) {
            auto end = at + list.size();
            const auto digits = end;
            while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9')
                ++end;
            if (end == digits || end >= text_.size() || text_[end] != '_')
                continue;
            const std::string_view prefix = text_.substr(at, end + 1 - at);
            prefixes_.emplace(prefix);
            const std::string_view rest = text_.substr(end + 1);
            for (const std::string_view field : fields)
                if (rest.starts_with(field))
                    firstAt_.try_emplace(std::string(prefix) + std::string(field), at);
        }
    }

    std::string_view text_;
    std::unordered_map<std::string, std::size_t> firstAt_;
    std::unordered_set<std::string> prefixes_;
};

// Reads the value when the key is there; otherwise the field keeps what it holds.
class Reader {
public:
    Reader(const KeyIndex& keys, std::string_view list, int index) : keys_(keys), list_(list), index_(index) {}

    void read(std::string_view field, std::string& value) const
    {
        if (auto found = keys_.value(list_, index_, field))
            value = std::move(*found);
    }
    void read(std::string_view field, int& value) const
    {
        if (auto found = keys_.value(list_, index_, field))
            value = toInt(*found);
    }
    void read(std::string_view field, bool& isOne) const
    {
        if (auto found = keys_.value(list_, index_, field))
            isOne = toInt(*found) == 1;
    }

private:
    const KeyIndex& keys_;
    std::string_view list_;
    int index_;
};

// A count larger than the entries that the text holds is cut to those: the list ends before the first index that
// no key names, so that a wrong count cannot exhaust memory or time.
int count(std::string_view text, const KeyIndex& keys, std::string_view key, std::string_view list)
{
    const auto value = parseString(text, key);
    const int announced = value ? std::max(toInt(*value), 0) : 0;
    int held = 0;
    while (held < announced && keys.names(list, held))
        ++held;
    return held;
}

ActItem readEntry(const KeyIndex& keys, std::string_view list, int index)
{
    const Reader reader(keys, list, index);
    ActItem entry;
    reader.read("id", entry.id);
    reader.read("name", entry.name);
    reader.read("image", entry.image);
    reader.read("titledesc", entry.titledesc);
    reader.read("describe", entry.describe);
    reader.read("explain", entry.explain);
    reader.read("award", entry.award);
    reader.read("hasRank", entry.hasRank);
    reader.read("moveMapId", entry.moveMapId);
    reader.read("npcId", entry.npcId);
    reader.read("openTime", entry.openTime);
    reader.read("openLv", entry.openLv);
    reader.read("tip", entry.tip);
    reader.read("type", entry.type);
    reader.read("condition", entry.condition);
    return entry;
}

AwardItem readTier(const KeyIndex& keys, int index)
{
    const Reader reader(keys, "award", index);
    AwardItem tier;
    reader.read("index", tier.index);
    reader.read("image", tier.image);
    reader.read("boxid", tier.boxid);
    reader.read("value", tier.value);
    return tier;
}

// What the order needs of the windows of one activity, gathered in one pass over them.
struct Windows {
    const Plan* earliest = nullptr; // the smallest begin, the later of equal ones
    int latestEnd = std::numeric_limits<int>::min();
    std::optional<int> openBegin; // of the last window that is open now
};

// The world boss lists one entry for each of its windows, by the window's begin.
struct BossWindow {
    const Plan* first = nullptr;
    bool open = false;
};

bool sortActivityItem(const ActItem& left, const ActItem& right)
{
    return left.sortKey < right.sortKey;
}

// Equal keys keep the order they had, which the list does not rely on.
void sortByKey(std::vector<ActItem>& entries)
{
    std::ranges::stable_sort(entries, sortActivityItem);
}

} // namespace

std::optional<std::string> parseString(std::string_view text, std::string_view key)
{
    const auto at = text.find(key);
    if (key.empty() || at == std::string_view::npos)
        return std::nullopt;
    return valueAt(text, at, key.size());
}

int toInt(std::string_view value)
{
    return engine::leadingInt(value);
}

DailyActiveConf parseConf(std::string_view text)
{
    const KeyIndex keys(text);
    DailyActiveConf conf;
    for (int i = 0, n = count(text, keys, "dailycount", "daily"); i < n; ++i) {
        auto& entry = conf.daily.emplace_back(readEntry(keys, "daily", i));
        entry.isLimit = false;
    }
    for (int i = 0, n = count(text, keys, "limitcount", "limit"); i < n; ++i) {
        auto& entry = conf.limited.emplace_back(readEntry(keys, "limit", i));
        if (entry.id == ActItem::kWorldBoss)
            Reader(keys, "limit", i).read("bossBegintick", entry.bossBegintick);
        entry.isLimit = true;
    }
    for (int i = 0, n = count(text, keys, "awardcount", "award"); i < n; ++i)
        conf.awards.push_back(readTier(keys, i));
    return conf;
}

std::optional<int> dailyKey(const std::optional<DailyState>& state)
{
    if (!state)
        return std::nullopt;
    if (state->hasRecord && state->allcount > 0 && state->docount >= state->allcount)
        return state->buycount < state->canbuycount ? ActItem::kCanBuy : ActItem::kExhausted;
    if (state->hasRecord && state->taskid > 0 && state->dailyClass == 0)
        return ActItem::kInProgress;
    return ActItem::kAvailable;
}

void sortDaily(std::vector<ActItem>& entries, const DailyLookup& lookup)
{
    for (auto& entry : entries)
        if (const auto key = dailyKey(lookup(entry.id)))
            entry.sortKey = *key;
    sortByKey(entries);
}

void sortLimited(std::vector<ActItem>& entries, const std::vector<Plan>& plans, int now)
{
    std::unordered_map<int, Windows> byActivity;
    std::unordered_map<int, BossWindow> bossByBegin;
    for (const auto& plan : plans) {
        const bool open = plan.beginTick <= now && now <= plan.endTick;
        auto& windows = byActivity[plan.activityId];
        if (!windows.earliest || plan.beginTick <= windows.earliest->beginTick)
            windows.earliest = &plan;
        windows.latestEnd = std::max(windows.latestEnd, plan.endTick);
        if (open)
            windows.openBegin = plan.beginTick;
        if (plan.activityId == ActItem::kWorldBoss) {
            auto& boss = bossByBegin[plan.beginTick];
            if (!boss.first)
                boss.first = &plan;
            boss.open = boss.open || open;
        }
    }

    for (auto& entry : entries) {
        entry.windowBegintick = 0;
        entry.windowEndtick = 0;
        const auto* windows = findValue(byActivity, entry.id);
        const bool isBoss = entry.id == ActItem::kWorldBoss;
        const auto* boss = isBoss ? findValue(bossByBegin, entry.bossBegintick) : nullptr;
        const Plan* window = isBoss ? (boss ? boss->first : nullptr) : (windows ? windows->earliest : nullptr);
        if (!window) {
            entry.sortKey = ActItem::kNoWindow;
        } else if (isBoss ? boss->open : windows->openBegin.has_value()) {
            entry.sortKey = isBoss ? entry.bossBegintick : *windows->openBegin;
        } else if (windows->latestEnd < now) {
            // Over for today: every window of the activity has ended.
            entry.sortKey = ActItem::kOver;
        } else {
            // A server's window may begin at any second; a late one stays last among the upcoming.
            entry.sortKey = window->beginTick > std::numeric_limits<int>::max() - ActItem::kUpcoming
                                ? std::numeric_limits<int>::max()
                                : window->beginTick + ActItem::kUpcoming;
            entry.windowBegintick = window->beginTick;
            entry.windowEndtick = window->endTick;
        }
    }
    sortByKey(entries);
}

} // namespace daily_conf

std::vector<int> ActItem::awardIds() const
{
    std::vector<int> ids;
    std::string_view rest = award;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const auto piece = rest.substr(0, comma);
        if (const int id = daily_conf::toInt(piece); id > 0)
            ids.push_back(id);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return ids;
}
