#pragma once

// Reads mount skeletons on a worker thread, and hands them to VXRideSpineMgr at the start of a later frame.

#include "engine/Scheduler.h"
#include "gamebase/Singleton.h"
#include "logic/rides/RideFigures.h"
#include "net/Threads.h"

#include <vector>

class VXRideThread : public Singleton<VXRideThread>, private ThreadBase {
public:
    VXRideThread();
    ~VXRideThread() override;

    // Waits for the worker. Queued skeletons stay unread.
    static void destroy() { removeSelf(); }

    void addRideSpineData(VXRideSpineData skeleton);

private:
    int runThread() override;
    void _threadProc();
    std::vector<VXRideSpineData> waitForWork();
    void appendSpineToOutList(VXRideSpineData skeleton);
    std::vector<VXRideSpineData> takeFinished();
    void update();

    Condition inputSignal_;
    bool running_ = true;
    std::vector<VXRideSpineData> input_;
    MutualExclusion outputLock_;
    std::vector<VXRideSpineData> output_;
    engine::Timers timers_;
};
