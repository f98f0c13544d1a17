/*
 * Checks the thread wrappers: what a mutex and a semaphore refuse, and which steps a ThreadBase
 * launch goes through. Refusals are compared as one string made of the exception's code and text.
 */
#include "net/Threads.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>

namespace {

template <class Action>
std::string refusalOf(Action action)
{
    try {
        action();
    } catch (const ThreadException& exception) {
        return std::to_string(exception.code()) + " " + exception.what();
    }
    return "none";
}

TEST(Threads, AnErrorCheckingMutexReportsMisuse)
{
    MutualExclusion mutex(MutExType::ErrorChecking);
    const ScopedLock lock(mutex);
    EXPECT_EQ(refusalOf([&] { mutex.Lock(); }),
              "1 Error Checking MutEx - Calling Thread has already locked this MutEx\n");
    // The temporary jthread joins at the end of this statement, so the second thread does its work
    // while lock is still held.
    std::jthread([&] {
        EXPECT_FALSE(mutex.TryLock());
        EXPECT_EQ(refusalOf([&] { mutex.Unlock(); }),
                  "2 Error Checking MutEx - Calling Thread does not own this MutEx to Unlock it\n");
    });
}

TEST(Threads, ASemaphoreCountsWithinItsLimits)
{
    Semaphore semaphore;
    EXPECT_FALSE(semaphore.TryWait());
    semaphore.Post();
    EXPECT_EQ(semaphore.GetValue(), 1);
    EXPECT_TRUE(semaphore.TryWait());
    EXPECT_FALSE(semaphore.TryWait());

    const std::string overflow = "4 Operation would increase the Semaphore Count above the maximum value\n";
    // A count at the limit is accepted and the Post fails; a starting count above the limit
    // already fails in the constructor.
    EXPECT_EQ(refusalOf([] { Semaphore(SEM_VALUE_MAX).Post(); }), overflow);
    EXPECT_EQ(refusalOf([] { Semaphore{UINT_MAX}; }), overflow);
    EXPECT_STREQ(ThreadException(7).what(), "");
}

// steps needs no lock, because the launched thread writes it and the test reads it after
// WaitThread.
struct Worker : ThreadBase {
    int prepareThread() override { return step("prepare ", prepareResult); }
    int runThread() override { return step("run ", 9); }
    void finishThread() override { step("finish", 0); }

    int step(const char* name, int result)
    {
        steps += name;
        return result;
    }

    int prepareResult = 0;
    std::string steps;
};

TEST(Threads, AWaitStraightAfterTheLaunchSeesEveryStepDone)
{
    Worker worker;
    // Launching the same object repeatedly gives a wait that returns before finishThread many
    // chances to show.
    for (int launch = 0; launch < 50; ++launch) {
        worker.steps.clear();
        worker.LaunchThread();
        ASSERT_EQ(worker.WaitThread(), 9);
        ASSERT_EQ(worker.steps, "prepare run finish");
    }
}

TEST(Threads, AFailedPreparationSkipsOnlyTheMainStep)
{
    Worker worker;
    // A result other than 0 from prepareThread becomes the result of the thread, so 5 comes back
    // in place of 9.
    worker.prepareResult = 5;
    worker.LaunchThread();
    EXPECT_EQ(worker.WaitThread(), 5);
    EXPECT_EQ(worker.steps, "prepare finish");
}

} // namespace
