#pragma once

// Calls things as frames pass. An object that wants to be called holds a `Timers` member, and its
// registrations end when that member does. Main thread only, but for `post`.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
struct Timer;

// Receives the seconds since its last call.
using TimerCallback = std::function<void(float)>;

// A registration made during a frame is first served in the next. Any callback may cancel any timer,
// its own included, or destroy the owner.
class Timers {
public:
    // A counted `owner` is kept alive for the length of each call, and no longer.
    explicit Timers(Object* owner = nullptr) : owner_(owner) {}
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // The one per-frame update of this owner. Lower priorities run first, and all run before the named timers.
    void everyFrame(int priority, TimerCallback callback);
    void cancelEveryFrame();
    bool hasEveryFrame() const;

    // Repeats; an interval of 0 means every frame. Naming a running timer again keeps its elapsed time.
    void every(std::string_view name, float interval, TimerCallback callback);
    // Fires once. Naming a waiting timer again starts its delay afresh.
    void after(std::string_view name, float delay, std::function<void()> callback);
    void cancel(std::string_view name);
    bool has(std::string_view name) const;

    void cancelAll();

    // No time passes for paused timers.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

private:
    friend class Scheduler;
    friend class Node;

    Timer* find(std::string_view name) const;
    std::vector<std::string> names() const;
    Timer& add(std::string_view name, int priority);
    void setPerFrame(std::string_view name, int priority, TimerCallback callback);

    Object* owner_;
    bool paused_ = false;
    std::vector<std::shared_ptr<Timer>> timers_;
};

class Scheduler {
public:
    // Runs the posted jobs, the actions, the per-frame updates and the named timers, in that order.
    void tick(float seconds);
    // The number of the tick that is running, or else of the last one.
    std::uint64_t currentTick() const { return currentTick_; }

    // From any thread: runs `job` on the main thread at the start of the next frame.
    void post(std::function<void()> job);
    void dropPosted();

private:
    friend class Timers;

    void runPosted();
    void admitNewTimers();
    static void serve(Timer& timer, float seconds);

    std::uint64_t currentTick_ = 0;
    std::vector<std::shared_ptr<Timer>> active_;
    std::vector<std::shared_ptr<Timer>> added_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
};

Scheduler& scheduler();

} // namespace engine
