#pragma once

// Reads skeleton files on a worker thread. Each request's delegate is invoked with the request, in the order of
// asking and before the ordinary updates of a later frame; it takes the result over by moving it out.

#include "engine/Scheduler.h"
#include "gamebase/Singleton.h"
#include "gamebase/loading/VXGameDelegateExt.h"
#include "gamebase/loading/VXSpine_data.h"
#include "net/Threads.h"

#include <vector>

struct CCCommonDecodeData {
    // Of the skeleton's JSON file.
    std::string fileName;
    engine::Ref<VXGameDelegateExt> holder;
    std::unique_ptr<VXSpine_data> result;
    // Whom the requester wants the skeleton for; null by the time of delivery if that is gone.
    engine::WeakRef<engine::Object> userData;
    // Loaded by the requester.
    std::shared_ptr<const engine::SkeletonAtlas> atlas;
};

class CCCommonDecode : public Singleton<CCCommonDecode>, private ThreadBase {
public:
    CCCommonDecode();
    ~CCCommonDecode() override;

    static CCCommonDecode* shareCommonDecode() { return getInstance(); }
    // Waits for the worker. Queued requests are dropped unanswered.
    static void destroyCCSpineDecode() { removeSelf(); }

    void appendSpineData(CCCommonDecodeData request);

private:
    // The worker only passes requests on: counted objects may not be copied or released off the main thread.
    using Request = std::unique_ptr<CCCommonDecodeData>;

    int runThread() override;
    std::vector<Request> waitForRequests();
    void appendSpineToOutList(Request request);
    std::vector<Request> takeFinished();
    void update();

    Condition inputSignal_;
    bool running_ = true;
    std::vector<Request> input_;
    MutualExclusion outputLock_;
    std::vector<Request> output_;
    engine::Timers timers_;
};
