#pragma once

// The schedule of the notifications that the device shows while the game is not running. It is only stored, in
// "offpush.db"; GameComm::saveOffPushDataToNotifyDB hands it on at exit. Lives across logins.

#include "gamebase/Handlers.h"
#include "gamebase/Singleton.h"

namespace vx {
class rsp_offpush;
}

class VXGameOffPushMgr : public Singleton<VXGameOffPushMgr> {
public:
    VXGameOffPushMgr();

    void onReqOffPush();
    bool isComplete() const { return received_; }

    // Empties the schedule, and the push service's copy of it.
    void clearOffPushDB();
    static void dropQueuedNotifications();

private:
    void onRspOffPush(const vx::rsp_offpush& answer);

    bool received_ = false;
    Handlers handlers_;
};
