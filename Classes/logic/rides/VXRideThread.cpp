/*
 * Passes skeletons through two queues, each under its own lock. Callers fill input_, the worker
 * takes it as a batch, reads the data and fills output_, and update() empties that on each frame
 * into VXRideSpineMgr.
 */
#include "logic/rides/VXRideThread.h"

#include "engine/Log.h"
#include "logic/rides/VXRideSpineMgr.h"
#include "skeleton/SkeletonData.h"

#include <utility>

namespace {
constexpr int kHandOverPriority = -128;
}

VXRideThread::VXRideThread()
{
    timers_.everyFrame(kHandOverPriority, [this](float) { update(); });
    LaunchThread();
}

VXRideThread::~VXRideThread()
{
    {
        // The flag changes under the lock, so the worker cannot miss the signal between testing it
        // and waiting. The lock must be released before WaitThread, because the worker needs it to
        // wake up.
        const ScopedLock lock(inputSignal_.mutex());
        running_ = false;
        inputSignal_.Signal();
    }
    WaitThread();
}

void VXRideThread::addRideSpineData(VXRideSpineData skeleton)
{
    const ScopedLock lock(inputSignal_.mutex());
    input_.push_back(std::move(skeleton));
    // Only the step from empty to one needs a signal; with more queued, the worker has been
    // signalled and has yet to take the batch.
    if (input_.size() == 1)
        inputSignal_.Signal();
}

int VXRideThread::runThread()
{
    _threadProc();
    return 0;
}

void VXRideThread::_threadProc()
{
    for (auto batch = waitForWork(); !batch.empty(); batch = waitForWork()) {
        for (auto& skeleton : batch) {
            if (!skeleton.atlas) {
                engine::log("thread spine error");
                continue;
            }
            skeleton.skeletonData = engine::SkeletonData::load(skeleton.name + ".json", skeleton.atlas);
            // Also when it could not be read: the atlas must be let go of on the main thread.
            appendSpineToOutList(std::move(skeleton));
        }
    }
}

// None means that the thread is to end.
std::vector<VXRideSpineData> VXRideThread::waitForWork()
{
    const ScopedLock lock(inputSignal_.mutex());
    while (input_.empty() && running_)
        inputSignal_.Wait();
    // Takes the whole queue at once, so the slow reading happens without the lock.
    return running_ ? std::exchange(input_, {}) : std::vector<VXRideSpineData>();
}

void VXRideThread::appendSpineToOutList(VXRideSpineData skeleton)
{
    const ScopedLock lock(outputLock_);
    output_.push_back(std::move(skeleton));
}

std::vector<VXRideSpineData> VXRideThread::takeFinished()
{
    const ScopedLock lock(outputLock_);
    return std::exchange(output_, {});
}

void VXRideThread::update()
{
    // The batch is destroyed here, after the manager has its copies, so references nobody kept are
    // released on this thread.
    for (const auto& skeleton : takeFinished()) {
        if (auto* manager = VXRideSpineMgr::existing())
            manager->onReceiveSpineData(skeleton);
    }
}
