#pragma once

// The broadcast bar near the top right of the main and fight screens, through which the public channels' messages
// scroll from right to left one after the other, and the queue of messages that wait for it.

#include "engine/Node.h"
#include "gamebase/Singleton.h"

#include <deque>
#include <string>

struct GameRoomChatMsg;

// One waiting message. Its fields are kept apart, so that nothing in a nickname can cut the others.
struct PublicMsg {
    int type = 0;
    std::string name;
    std::string content;
};

class CCPublicMsgNodeMgr : public Singleton<CCPublicMsgNodeMgr> {
public:
    static constexpr int kBarTag = 24000;

    void appendMsg(const GameRoomChatMsg* message);
    // Adds a bar to the layer unless it has one; a null layer is the running scene's main layer.
    void addMsgNodeToLayer(engine::Node* layer);
    // Hands the next message to the bar of the running scene. False when nothing is queued or no scene runs; a message
    // taken while there is no bar is dropped.
    bool onPlayNextMsg();

    int queuedCount() const { return static_cast<int>(queue_.size()); }

private:
    friend class Singleton<CCPublicMsgNodeMgr>;
    CCPublicMsgNodeMgr() = default;

    std::deque<PublicMsg> queue_;
};

class MsgNode : public engine::Node {
public:
    static MsgNode* create();

    // Shows the bar and starts one message scrolling.
    void addText(const PublicMsg& message);
    void update(float seconds) override;

    // The row that a message makes: its pieces side by side, 40 high.
    static engine::Node* parseMsg(const PublicMsg& message);

private:
    bool init();

    engine::Ref<engine::Node> scrollArea_;
    float idle_ = 0;
};
