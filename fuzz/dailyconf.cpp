// Whatever the daily activity calendar's configuration may hold, through its reader and the order of its entries.

#include "dialogs/daily/DailyActiveConf.h"
#include "logic/activity/VXGameActivityMgr.h"

#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DailyActiveConf conf = daily_conf::parseConf(text);
    require(conf.daily.size() <= size && conf.limited.size() <= size && conf.awards.size() <= size);

    // The states and windows come from the entries' own numbers, so that each order meets odd ones.
    daily_conf::sortDaily(conf.daily, [](int kind) -> std::optional<daily_conf::DailyState> {
        if (kind % 5 == 0)
            return std::nullopt;
        return daily_conf::DailyState{kind % 2 == 0, kind % 3, kind % 7, kind % 4, kind % 3, kind % 2, kind % 11};
    });
    std::vector<VXGameObjActivityPlan> plans;
    for (const ActItem& entry : conf.limited) {
        VXGameObjActivityPlan plan;
        plan.activityId = entry.id;
        plan.beginTick = entry.bossBegintick;
        plan.endTick = entry.openLv;
        plans.push_back(plan);
    }
    daily_conf::sortLimited(conf.limited, plans, 43200);
    for (const ActItem& entry : conf.daily)
        require(entry.awardIds().size() <= entry.award.size());
    return 0;
}
