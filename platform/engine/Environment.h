#pragma once

// The wall clock, the time zone and random numbers. Nothing else asks the system for them, so that a
// test can fix all three. Main thread only.

#include <cstdint>
#include <ctime>

namespace engine {

// Since 1970, UTC.
std::int64_t nowSeconds();
std::int64_t nowMilliseconds();

std::tm toLocalTime(std::int64_t seconds);
// Fields outside their range carry over.
std::int64_t fromLocalTime(std::tm time);

// 0 to 2^31 - 1.
int randomInt();
// 0 to limit - 1; 0 when there is no such number.
int randomBelow(int limit);
// From 0 up to, but not including, 1.
float randomUnit();

namespace environment {

// From now on the wall clock starts at `seconds` and moves only with the frames.
void fixClock(std::int64_t seconds);
void advanceFixedClock(double seconds);
void fixTimeZone(int secondsEastOfUtc);
void seedRandom(std::uint32_t seed);
// Back to the system's clock and zone.
void reset();

} // namespace environment
} // namespace engine
