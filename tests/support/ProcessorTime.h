#pragma once

// The processor time of the calling thread. Unlike the clock on the wall it does not grow with the load of the
// machine, so a bound on it holds on a busy one.
//
//     const double start = threadSeconds();
//     push(longList);
//     EXPECT_LT(threadSeconds() - start, 2.0);

#include <ctime>

inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
