#pragma once

// Queues the chat messages that arrive and hands them to the rooms one at a time, so that a burst is spread out.

#include "engine/Scheduler.h"
#include "gamebase/Handlers.h"
#include "gamebase/Singleton.h"

#include <deque>

namespace gm {
class rsp_room_chatmsg;
}

class VXGameChatMessagePool : public Singleton<VXGameChatMessagePool> {
public:
    VXGameChatMessagePool();
    ~VXGameChatMessagePool();

    // Starts taking messages for the current role.
    void onActive();
    void onReceiveNewMessage(const gm::rsp_room_chatmsg& message);
    // Stops, and drops what is queued.
    void clearMessagePool();

private:
    void update();

    bool active_ = false;
    int frames_ = 0;
    std::deque<std::unique_ptr<gm::rsp_room_chatmsg>> queue_;
    Handlers handlers_;
    engine::Timers timers_;
};
