/*
 * Does the arithmetic behind the gang screens, without state. The day's activity becomes a level
 * index and then a per cent of a bar whose markers are unevenly spaced, while the other functions
 * convert seconds and check a name's length. Both activity functions first cut the levels to
 * kMarkerCount, which keeps kMarkerPercents from being read past its end.
 */
#include "logic/gang/GangRules.h"

#include <algorithm>

namespace gang {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 3600;
constexpr int kDay = 86400;

std::span<const int> shown(std::span<const int> needs)
{
    return needs.first(std::min<std::size_t>(needs.size(), kMarkerCount));
}

} // namespace

// With needs of 100, 200, 300 and 400, a value of 250 gives index 1.
int reachedLevel(std::span<const int> needs, int value)
{
    int reached = -1;
    const auto levels = shown(needs);
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        if (levels[i] <= value)
            reached = i;
    }
    return reached;
}

float activityFillPercent(std::span<const int> needs, int value)
{
    const auto levels = shown(needs);
    if (levels.empty())
        return 0;
    const int last = static_cast<int>(levels.size()) - 1;
    const int reached = reachedLevel(levels, value);
    float percent = 0;
    if (reached < 0) {
        // With the same needs, 50 fills 50 * 100 / 400 = 12.5 per cent. The test avoids a division
        // by zero.
        percent = levels[last] > 0 ? static_cast<float>(value) * 100 / static_cast<float>(levels[last]) : 0;
    } else if (reached == last) {
        // The bar is full here although the last marker stands at 95.6, and index `reached + 1` is
        // never read for the last level.
        percent = 100;
    } else {
        const float from = kMarkerPercents[reached];
        const float to = kMarkerPercents[reached + 1];
        // Widened first, so that the differences cannot overflow an int. For 250 the result is
        // 40.5 + 27.6 * 50 / 100 = 54.3.
        const long long span = static_cast<long long>(levels[reached + 1]) - levels[reached];
        const long long gone = static_cast<long long>(value) - levels[reached];
        percent = span > 0 ? from + (to - from) * static_cast<float>(gone) / static_cast<float>(span) : from;
    }
    return std::clamp(percent, 0.0f, 100.0f);
}

// Takes the largest unit that fits and rounds down: 7300 seconds give 2 hours.
SeenAgo seenAgo(long long elapsedSeconds)
{
    if (elapsedSeconds <= 0)
        return {0, kOnlineText};
    const auto count = [&](int unit) {
        return static_cast<int>(std::min<long long>(elapsedSeconds / unit, INT32_MAX));
    };
    if (elapsedSeconds >= kDay)
        return {count(kDay), 393};
    if (elapsedSeconds >= kHour)
        return {count(kHour), 392};
    if (elapsedSeconds >= kMinute)
        return {count(kMinute), 962};
    return {count(1), 963};
}

int warHoursLeft(int secondsLeft)
{
    if (secondsLeft <= 0)
        return 0;
    // Adding the remainder's hour separately avoids the overflow that adding 3599 first could
    // cause; 3601 seconds give 2.
    return secondsLeft / kHour + (secondsLeft % kHour != 0 ? 1 : 0);
}

bool isGangNameLongEnough(std::string_view name)
{
    return name.size() > 2;
}

} // namespace gang
