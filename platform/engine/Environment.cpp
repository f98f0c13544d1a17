/*
 * Answers from the system unless a clock or zone has been fixed, which each call checks anew. The
 * random functions share one generator, seeded by the system on first use; reset leaves its state
 * alone.
 */
#include "engine/Environment.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <random>

namespace engine {
namespace {

std::optional<double> fixedSeconds;
std::optional<int> fixedZone;

std::mt19937& generator()
{
    static std::mt19937 instance{std::random_device{}()};
    return instance;
}

} // namespace

std::int64_t nowMilliseconds()
{
    using namespace std::chrono;
    if (fixedSeconds)
        return std::llround(*fixedSeconds * 1000);
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t nowSeconds()
{
    return nowMilliseconds() / 1000;
}

std::tm toLocalTime(std::int64_t seconds)
{
    std::tm fields{};
    // A fixed offset is added first and the sum read as UTC: second 0 with an offset of 3600 gives
    // 01:00.
    const std::time_t time = seconds + fixedZone.value_or(0);
    if (fixedZone)
        gmtime_r(&time, &fields);
    else
        localtime_r(&time, &fields);
    return fields;
}

std::int64_t fromLocalTime(std::tm time)
{
    // Lets mktime work out whether summer time applies.
    time.tm_isdst = -1;
    return fixedZone ? timegm(&time) - *fixedZone : std::mktime(&time);
}

int randomInt()
{
    return static_cast<int>(generator()() >> 1);
}

int randomBelow(int limit)
{
    return limit > 0 ? randomInt() % limit : 0;
}

float randomUnit()
{
    // A float holds 24 bits exactly, so the largest result is just under 1 and cannot round up to
    // it.
    return static_cast<float>(generator()() >> 8) / (1 << 24);
}

namespace environment {

void fixClock(std::int64_t seconds)
{
    fixedSeconds = static_cast<double>(seconds);
}

void advanceFixedClock(double seconds)
{
    if (fixedSeconds)
        *fixedSeconds += seconds;
}

void fixTimeZone(int secondsEastOfUtc)
{
    fixedZone = secondsEastOfUtc;
}

void seedRandom(std::uint32_t seed)
{
    generator().seed(seed);
}

void reset()
{
    fixedSeconds.reset();
    fixedZone.reset();
}

} // namespace environment
} // namespace engine
