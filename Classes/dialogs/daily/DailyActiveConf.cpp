#include "dialogs/daily/DailyActiveConf.h"

#include "engine/Numbers.h"
#include "logic/activity/VXGameActivityMgr.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

namespace daily_conf {
namespace {

using Plan = VXGameObjActivityPlan;

// Reads the value when the key is there; otherwise the field keeps what it holds.
class Reader {
public:
    Reader(std::string_view text, std::string_view prefix, int index) : text_(text), prefix_(prefix), index_(index) {}

    void read(std::string_view field, std::string& value) const
    {
        if (auto found = parseString(text_, key(field)))
            value = std::move(*found);
    }
    void read(std::string_view field, int& value) const
    {
        if (auto found = parseString(text_, key(field)))
            value = toInt(*found);
    }

private:
    std::string key(std::string_view field) const { return fmt::format("{}_{}_{}", prefix_, index_, field); }

    std::string_view text_;
    std::string_view prefix_;
    int index_;
};

// A count larger than the entries that the text holds is cut to those: the list ends before the first index that
// no key names, so that a wrong count cannot exhaust memory or time.
int count(std::string_view text, std::string_view key, std::string_view prefix)
{
    const auto value = parseString(text, key);
    const int announced = value ? std::max(toInt(*value), 0) : 0;
    int held = 0;
    while (held < announced && text.find(fmt::format("{}_{}_", prefix, held)) != std::string_view::npos)
        ++held;
    return held;
}

ActItem readEntry(std::string_view text, std::string_view prefix, int index)
{
    const Reader reader(text, prefix, index);
    ActItem entry;
    reader.read("id", entry.id);
    reader.read("name", entry.name);
    reader.read("image", entry.image);
    reader.read("titledesc", entry.titledesc);
    reader.read("describe", entry.describe);
    reader.read("explain", entry.explain);
    reader.read("award", entry.award);
    if (const auto rank = parseString(text, fmt::format("{}_{}_hasRank", prefix, index)))
        entry.hasRank = toInt(*rank) == 1;
    reader.read("moveMapId", entry.moveMapId);
    reader.read("npcId", entry.npcId);
    reader.read("openTime", entry.openTime);
    reader.read("openLv", entry.openLv);
    reader.read("tip", entry.tip);
    reader.read("type", entry.type);
    reader.read("condition", entry.condition);
    return entry;
}

AwardItem readTier(std::string_view text, int index)
{
    const Reader reader(text, "award", index);
    AwardItem tier;
    reader.read("index", tier.index);
    reader.read("image", tier.image);
    reader.read("boxid", tier.boxid);
    reader.read("value", tier.value);
    return tier;
}

bool standsFor(const ActItem& entry, const Plan& plan)
{
    return entry.id == plan.activityId && (entry.id != ActItem::kWorldBoss || entry.bossBegintick == plan.beginTick);
}

// For the world boss, the window that the entry stands for; for others, the earliest, the later of equal ones.
const Plan* windowOf(const ActItem& entry, const std::vector<Plan>& plans)
{
    const Plan* found = nullptr;
    for (const auto& plan : plans) {
        if (plan.activityId != entry.id)
            continue;
        if (entry.id == ActItem::kWorldBoss) {
            if (plan.beginTick == entry.bossBegintick)
                return &plan;
        } else if (!found || plan.beginTick <= found->beginTick) {
            found = &plan;
        }
    }
    return found;
}

bool isOverForToday(int activityId, const std::vector<Plan>& plans, int now)
{
    bool any = false;
    for (const auto& plan : plans) {
        if (plan.activityId != activityId)
            continue;
        if (plan.endTick >= now)
            return false;
        any = true;
    }
    return any;
}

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
    auto begin = text.find('=', at + key.size());
    if (begin == std::string_view::npos)
        return std::nullopt;
    begin = text.find_first_not_of(' ', begin + 1);
    if (begin == std::string_view::npos)
        return std::string();
    const auto end = text.find(';', begin);
    return std::string(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
}

int toInt(std::string_view value)
{
    return engine::leadingInt(value);
}

DailyActiveConf parseConf(std::string_view text)
{
    DailyActiveConf conf;
    for (int i = 0, n = count(text, "dailycount", "daily"); i < n; ++i) {
        auto& entry = conf.daily.emplace_back(readEntry(text, "daily", i));
        entry.isLimit = false;
    }
    for (int i = 0, n = count(text, "limitcount", "limit"); i < n; ++i) {
        auto& entry = conf.limited.emplace_back(readEntry(text, "limit", i));
        if (entry.id == ActItem::kWorldBoss)
            if (const auto begin = parseString(text, fmt::format("limit_{}_bossBegintick", i)))
                entry.bossBegintick = toInt(*begin);
        entry.isLimit = true;
    }
    for (int i = 0, n = count(text, "awardcount", "award"); i < n; ++i)
        conf.awards.push_back(readTier(text, i));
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
    for (auto& entry : entries) {
        entry.sortKey = -1;
        entry.windowBegintick = 0;
        entry.windowEndtick = 0;
        if (!windowOf(entry, plans))
            entry.sortKey = ActItem::kNoWindow;
    }
    for (const auto& plan : plans) {
        if (plan.beginTick > now || now > plan.endTick)
            continue;
        for (auto& entry : entries)
            if (standsFor(entry, plan))
                entry.sortKey = plan.beginTick;
    }
    for (const auto& plan : plans) {
        if (!isOverForToday(plan.activityId, plans, now))
            continue;
        for (auto& entry : entries)
            if (entry.sortKey == -1 && standsFor(entry, plan))
                entry.sortKey = ActItem::kOver;
    }
    for (auto& entry : entries) {
        if (entry.sortKey != -1)
            continue;
        if (const auto* window = windowOf(entry, plans)) {
            // A server's window may begin at any second; a late one stays last among the upcoming.
            entry.sortKey = window->beginTick > std::numeric_limits<int>::max() - ActItem::kUpcoming
                                ? std::numeric_limits<int>::max()
                                : window->beginTick + ActItem::kUpcoming;
            entry.windowBegintick = window->beginTick;
            entry.windowEndtick = window->endTick;
        } else {
            entry.sortKey = ActItem::kNoWindow;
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
