#pragma once

// Thin wrappers over the system's thread primitives. A refusal of the system becomes a ThreadException; normal use
// never throws.

#include <pthread.h>
#include <semaphore.h>

#include <exception>
#include <optional>

class ThreadException : public std::exception {
public:
    enum Code {
        kUnknownMutexError,
        kAlreadyLocked,
        kNotOwner,
        kUnknownSemaphoreError,
        kSemaphoreOverflow,
        kCannotCreateThread,
        kUnknownError,
    };

    explicit ThreadException(int code) : code_(code) {}

    int code() const { return code_; }
    // Empty for a code outside the list.
    const char* what() const noexcept override;

private:
    int code_;
};

enum class MutExType { Normal = 0, Recursive = 1, ErrorChecking = 2 };

class MutualExclusion {
public:
    explicit MutualExclusion(MutExType type = MutExType::Normal);
    // Waits for a thread that still holds the lock.
    ~MutualExclusion();
    MutualExclusion(const MutualExclusion&) = delete;
    MutualExclusion& operator=(const MutualExclusion&) = delete;

    void Lock();
    void Unlock();
    bool TryLock();

private:
    friend class Condition;

    pthread_mutex_t mutex_;
};

// Holds a lock until the end of the scope.
class ScopedLock {
public:
    explicit ScopedLock(MutualExclusion& mutex) : mutex_(mutex) { mutex_.Lock(); }
    ~ScopedLock() { mutex_.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    MutualExclusion& mutex_;
};

// A condition variable with its own mutex, which the caller of Wait holds.
class Condition {
public:
    Condition();
    ~Condition();
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    MutualExclusion& mutex() { return mutex_; }
    void Wait();
    void Signal();
    void Broadcast();

private:
    pthread_cond_t condition_;
    MutualExclusion mutex_;
};

class Semaphore {
public:
    explicit Semaphore(unsigned initialCount = 0);
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Wait();
    void Post();
    bool TryWait();
    int GetValue();

private:
    sem_t semaphore_;
};

// A thread in three steps. A subclass makes its steps end and calls WaitThread in its own destructor, since they use
// its members.
class ThreadBase {
public:
    virtual ~ThreadBase();

    void LaunchThread();
    // Returns when the thread has ended, with its result; at once when none is running.
    int WaitThread();

protected:
    // runThread runs only when prepareThread returns 0, and then gives the result. finishThread always runs.
    virtual int prepareThread() { return 0; }
    virtual int runThread() = 0;
    virtual void finishThread() {}

private:
    int ThreadMain();
    void SignalThreadDead(int result);

    Condition condition_;
    std::optional<pthread_t> thread_;
    bool running_ = false;
    int result_ = 0;
};
