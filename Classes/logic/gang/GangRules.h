#pragma once

// The rules that the gang screens show: how far the bar of the day's activity is filled, how long ago a member was
// seen, how many hours of a war are left, and whether a gang's name is long enough. Plain values in and out.

#include <span>
#include <string_view>

namespace gang {

// The per cent of the bar at each of the four markers of the day's activity.
inline constexpr float kMarkerPercents[] = {16.2f, 40.5f, 68.1f, 95.6f};
inline constexpr int kMarkerCount = 4;

// `needs` are the values that the day's levels need, rising; only the first four count. Below the first level the
// bar is filled in proportion to the last one; a level that needs nothing more than the one before fills no further.
float activityFillPercent(std::span<const int> needs, int value);

// The last level whose need `value` has reached; -1 for none.
int reachedLevel(std::span<const int> needs, int value);

// How long ago a member was last seen, as a count and the unit's text (its number in the common table). Zero
// seconds or fewer is `kOnline`.
struct SeenAgo {
    int count = 0;
    int unitText = 0;
};
inline constexpr int kOnlineText = 391;
SeenAgo seenAgo(long long elapsedSeconds);

// A started hour counts as a whole one.
int warHoursLeft(int secondsLeft);

// A name must be longer than two bytes of UTF-8.
bool isGangNameLongEnough(std::string_view name);

} // namespace gang
