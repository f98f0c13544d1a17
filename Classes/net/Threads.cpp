/*
 * Turns the error codes of pthread and POSIX semaphores into ThreadException, and builds a
 * joinable thread on top. LaunchThread starts ThreadMain, which runs the subclass's steps and
 * reports through SignalThreadDead; WaitThread sleeps on the condition until that report and then
 * joins. The condition's mutex guards thread_, running_ and result_.
 */
#include "net/Threads.h"

#include <cerrno>
#include <iterator>
#include <utility>

namespace {

// Indexed by ThreadException::Code, so both lists must keep the same order: kNotOwner is 2 and
// gives the third text.
constexpr const char* kExceptionTexts[] = {
    "Unknown Mutual Exclusion Error\n",
    "Error Checking MutEx - Calling Thread has already locked this MutEx\n",
    "Error Checking MutEx - Calling Thread does not own this MutEx to Unlock it\n",
    "Unknown Semaphore Error\n",
    "Operation would increase the Semaphore Count above the maximum value\n",
    "Unable to create a process to support the new thread\n",
    "An unknown error occured\n",
};

int posixTypeOf(MutExType type)
{
    switch (type) {
    case MutExType::Normal:
        return PTHREAD_MUTEX_NORMAL;
    case MutExType::Recursive:
        return PTHREAD_MUTEX_RECURSIVE;
    case MutExType::ErrorChecking:
        return PTHREAD_MUTEX_ERRORCHECK;
    }
    return PTHREAD_MUTEX_DEFAULT;
}

} // namespace

const char* ThreadException::what() const noexcept
{
    return code_ >= 0 && code_ < std::ssize(kExceptionTexts) ? kExceptionTexts[code_] : "";
}

MutualExclusion::MutualExclusion(MutExType type)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, posixTypeOf(type));
    pthread_mutex_init(&mutex_, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

MutualExclusion::~MutualExclusion()
{
    while (pthread_mutex_destroy(&mutex_) == EBUSY) {
        pthread_mutex_lock(&mutex_);
        pthread_mutex_unlock(&mutex_);
    }
}

void MutualExclusion::Lock()
{
    // EDEADLK comes from an ErrorChecking mutex. A Normal one that its own holder locks again
    // blocks instead of throwing.
    if (const int error = pthread_mutex_lock(&mutex_))
        throw ThreadException(error == EDEADLK ? ThreadException::kAlreadyLocked : ThreadException::kUnknownMutexError);
}

void MutualExclusion::Unlock()
{
    if (const int error = pthread_mutex_unlock(&mutex_))
        throw ThreadException(error == EPERM ? ThreadException::kNotOwner : ThreadException::kUnknownMutexError);
}

bool MutualExclusion::TryLock()
{
    const int error = pthread_mutex_trylock(&mutex_);
    // EBUSY is the ordinary answer for a lock that is held, so it gives false and no exception.
    if (error != 0 && error != EBUSY)
        throw ThreadException(ThreadException::kUnknownMutexError);
    return error == 0;
}

Condition::Condition()
{
    pthread_cond_init(&condition_, nullptr);
}

Condition::~Condition()
{
    do {
        Broadcast();
    } while (pthread_cond_destroy(&condition_) == EBUSY);
}

void Condition::Wait()
{
    // Gives the mutex up while asleep and holds it again on return. Wakeups can be spurious, so
    // callers test their state in a loop, as WaitThread does.
    pthread_cond_wait(&condition_, &mutex_.mutex_);
}

void Condition::Signal()
{
    pthread_cond_signal(&condition_);
}

void Condition::Broadcast()
{
    pthread_cond_broadcast(&condition_);
}

Semaphore::Semaphore(unsigned initialCount)
{
    if (sem_init(&semaphore_, 0, initialCount) != 0)
        throw ThreadException(errno == EINVAL ? ThreadException::kSemaphoreOverflow
                                              : ThreadException::kUnknownSemaphoreError);
}

Semaphore::~Semaphore()
{
    while (sem_destroy(&semaphore_) != 0 && errno == EBUSY)
        sem_post(&semaphore_);
}

void Semaphore::Wait()
{
    // A signal handler can interrupt the wait with EINTR; the count was not taken then, so it
    // waits again.
    while (sem_wait(&semaphore_) != 0) {
        if (errno != EINTR)
            throw ThreadException(ThreadException::kUnknownSemaphoreError);
    }
}

void Semaphore::Post()
{
    if (sem_post(&semaphore_) != 0)
        throw ThreadException(errno == EOVERFLOW ? ThreadException::kSemaphoreOverflow
                                                 : ThreadException::kUnknownSemaphoreError);
}

bool Semaphore::TryWait()
{
    if (sem_trywait(&semaphore_) == 0)
        return true;
    // EAGAIN says that the count is zero.
    if (errno != EAGAIN)
        throw ThreadException(ThreadException::kUnknownSemaphoreError);
    return false;
}

int Semaphore::GetValue()
{
    int count = 0;
    sem_getvalue(&semaphore_, &count);
    return count;
}

ThreadBase::~ThreadBase()
{
    WaitThread();
}

void ThreadBase::LaunchThread()
{
    // Joins an earlier run first, so that its handle is not overwritten unjoined.
    WaitThread();

    const auto entry = [](void* self) -> void* {
        static_cast<ThreadBase*>(self)->ThreadMain();
        return nullptr;
    };

    // Marked here and not by the thread, or a wait straight after the launch could find nothing running.
    ScopedLock lock(condition_.mutex());
    pthread_t thread;
    // The lock is held across the creation. A thread that ends at once blocks in SignalThreadDead
    // until running_ is true; otherwise its false would be overwritten and WaitThread would sleep
    // forever.
    if (pthread_create(&thread, nullptr, entry, this) != 0)
        throw ThreadException(ThreadException::kCannotCreateThread);
    thread_ = thread;
    running_ = true;
}

int ThreadBase::WaitThread()
{
    ScopedLock lock(condition_.mutex());
    while (running_)
        condition_.Wait();
    // Emptying thread_ keeps a second call from joining twice; it just returns the stored result.
    if (const auto thread = std::exchange(thread_, std::nullopt))
        pthread_join(*thread, nullptr);
    return result_;
}

int ThreadBase::ThreadMain()
{
    int result = prepareThread();
    if (result == 0)
        result = runThread();
    // Runs before the report, so a caller back from WaitThread finds the clean-up done.
    finishThread();
    SignalThreadDead(result);
    return result;
}

void ThreadBase::SignalThreadDead(int result)
{
    ScopedLock lock(condition_.mutex());
    result_ = result;
    running_ = false;
    condition_.Broadcast();
}
