/*
 * Messages enter queue_ through the handler that onActive() registers. update() runs every frame,
 * takes out at most one message per 25 frames and passes it to the role's room list.
 * clearMessagePool() takes back what onActive() did and empties the queue.
 */
#include "logic/chat/VXGameChatMessagePool.h"

#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/chat/VXGamePlayerRoomList.h"

namespace {
constexpr int kUpdatePriority = -128;
constexpr int kFramesPerMessage = 25;
} // namespace

VXGameChatMessagePool::VXGameChatMessagePool()
{
    timers_.everyFrame(kUpdatePriority, [this](float) { update(); });
}

// Deleting the queued messages needs their full type, which the header only declares.
VXGameChatMessagePool::~VXGameChatMessagePool() = default;

void VXGameChatMessagePool::onActive()
{
    handlers_.on(this, &VXGameChatMessagePool::onReceiveNewMessage);
    active_ = true;
}

void VXGameChatMessagePool::onReceiveNewMessage(const gm::rsp_room_chatmsg& message)
{
    queue_.push_back(std::make_unique<gm::rsp_room_chatmsg>(message));
}

void VXGameChatMessagePool::clearMessagePool()
{
    active_ = false;
    frames_ = 0;
    handlers_.clear();
    queue_.clear();
}

void VXGameChatMessagePool::update()
{
    // Counting stops at 25, so after a long idle time one message goes out without delay and the
    // next waits its 25 frames.
    frames_ = std::min(frames_ + 1, kFramesPerMessage);
    if (queue_.empty() || frames_ < kFramesPerMessage)
        return;
    frames_ = 0;
    if (!active_)
        return;

    // Taken out first, because an observer may clear the pool.
    const auto message = std::move(queue_.front());
    queue_.pop_front();
    roleData<VXGamePlayerRoomList>().onReceiveNewMessageFromPool(*message);
}
