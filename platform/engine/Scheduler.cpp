/*
 * Runs timers and posted jobs once per tick. Each Timers list shares its Timer records with the
 * scheduler, which walks them by priority; cancelling clears a record's owner, and the scheduler
 * sweeps it out at a later tick. New timers wait in added_, so the list being walked does not
 * change under a callback. Jobs from post wait behind a mutex and run before the timers.
 */
#include "engine/Scheduler.h"

#include "engine/Object.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Timer {
    Timers* owner = nullptr; // Null once cancelled.
    std::string name;
    int priority = 0;
    float interval = 0;
    bool once = false;
    double elapsed = 0;
    double sinceLastCall = 0;
    // Shared, so that a callback outlives being replaced or cancelled from inside its own call.
    std::shared_ptr<TimerCallback> callback;

    void end()
    {
        owner = nullptr;
        callback.reset();
    }
};

namespace {

constexpr std::string_view kEveryFrame = "(every frame)";
// The largest value, so named timers run after per-frame ones with a lower number.
constexpr int kNamedTimerPriority = std::numeric_limits<int>::max();
// Sixty frames of a sixtieth make a second, whatever their rounding.
constexpr double kTolerance = 1e-5;

} // namespace

Timers::~Timers()
{
    cancelAll();
}

Timer* Timers::find(std::string_view name) const
{
    const auto found = std::ranges::find(timers_, name, &Timer::name);
    return found == timers_.end() ? nullptr : found->get();
}

std::vector<std::string> Timers::names() const
{
    std::vector<std::string> names;
    for (const auto& timer : timers_)
        names.push_back(timer->name);
    return names;
}

Timer& Timers::add(std::string_view name, int priority)
{
    // A name stands for one timer at most, and find relies on that.
    cancel(name);
    timers_.push_back(std::make_shared<Timer>(Timer{.owner = this, .name = std::string(name), .priority = priority}));
    scheduler().added_.push_back(timers_.back());
    return *timers_.back();
}

void Timers::setPerFrame(std::string_view name, int priority, TimerCallback callback)
{
    Timer* timer = find(name);
    // A matching timer is kept and only gets the new callback, so its place in the order and the
    // time it has counted survive. Its priority cannot change in place, because active_ is sorted
    // by it.
    if (!timer || timer->priority != priority || timer->once)
        timer = &add(name, priority);
    timer->callback = std::make_shared<TimerCallback>(std::move(callback));
}

void Timers::everyFrame(int priority, TimerCallback callback)
{
    setPerFrame(kEveryFrame, priority, std::move(callback));
}

void Timers::cancelEveryFrame()
{
    cancel(kEveryFrame);
}

bool Timers::hasEveryFrame() const
{
    return has(kEveryFrame);
}

void Timers::every(std::string_view name, float interval, TimerCallback callback)
{
    setPerFrame(name, kNamedTimerPriority, std::move(callback));
    // Calling every again changes the interval without restarting the countdown, whereas after
    // begins anew through add.
    find(name)->interval = interval;
}

void Timers::after(std::string_view name, float delay, std::function<void()> callback)
{
    Timer& timer = add(name, kNamedTimerPriority);
    timer.interval = delay;
    timer.once = true;
    timer.callback = std::make_shared<TimerCallback>([callback = std::move(callback)](float) { callback(); });
}

void Timers::cancel(std::string_view name)
{
    const auto found = std::ranges::find(timers_, name, &Timer::name);
    if (found == timers_.end())
        return;
    const auto timer = *found;
    // Taken off the list before end(), since destroying the callback can run destructors that come
    // back to this object. The local copy keeps the record alive until then.
    timers_.erase(found);
    timer->end();
}

bool Timers::has(std::string_view name) const
{
    return find(name) != nullptr;
}

void Timers::cancelAll()
{
    for (const auto& timer : std::exchange(timers_, {}))
        timer->end();
}

void Scheduler::tick(float seconds)
{
    ++currentTick_;
    // Timers added by the jobs or callbacks below are therefore first served in the next tick.
    admitNewTimers();
    runPosted();
    for (const auto& timer : active_) {
        // A timer cancelled earlier in this tick is skipped here; a paused one gathers no time.
        if (timer->owner && !timer->owner->paused_)
            serve(*timer, seconds);
    }
}

void Scheduler::admitNewTimers()
{
    const auto byPriority = [](const auto& a, const auto& b) { return a->priority < b->priority; };
    std::ranges::stable_sort(added_, byPriority);
    const auto firstNew = active_.insert(active_.end(), added_.begin(), added_.end());
    // Merging keeps timers of equal priority in the order they were added, older ones first.
    std::inplace_merge(active_.begin(), firstNew, active_.end(), byPriority);
    added_.clear();
    std::erase_if(active_, [](const auto& timer) { return !timer->owner; });
}

void Scheduler::serve(Timer& timer, float seconds)
{
    timer.elapsed += seconds;
    timer.sinceLastCall += seconds;
    if (timer.elapsed + kTolerance < timer.interval)
        return;

    // The remainder is carried over so that a countdown does not drift; missed beats are dropped.
    timer.elapsed = timer.interval > 0 ? std::fmod(timer.elapsed - timer.interval, timer.interval) : 0;
    // Keeps the owner alive should the callback drop the last other reference to it.
    const Ref<Object> owner = timer.owner->owner_;
    const auto callback = timer.callback;
    // Cancelled before the call, so that the callback may set a timer of the same name without
    // losing it. The copy of the callback is taken first because cancel drops the timer's own.
    if (timer.once)
        timer.owner->cancel(timer.name);
    (*callback)(static_cast<float>(std::exchange(timer.sinceLastCall, 0)));
}

void Scheduler::post(std::function<void()> job)
{
    const std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(job));
}

void Scheduler::runPosted()
{
    std::unique_lock lock(postedMutex_);
    const auto jobs = std::exchange(posted_, {});
    // A job may call post, which takes the same mutex. What it posts runs in the next tick.
    lock.unlock();
    for (const auto& job : jobs)
        job();
}

void Scheduler::dropPosted()
{
    std::unique_lock lock(postedMutex_);
    const auto jobs = std::exchange(posted_, {});
    // Unlocked before `jobs` is destroyed, as destructors of what the jobs hold might post as
    // well.
    lock.unlock();
}

Scheduler& scheduler()
{
    // Never destroyed: static owners of timers may outlive any other static.
    static auto* instance = new Scheduler;
    return *instance;
}

} // namespace engine
