#pragma once

// The last chat messages in the lower left corner of the screen: a list, under a marquee of world broadcasts.

#include "engine/NineSlice.h"
#include "engine/ScrollView.h"

#include "gamebase/gm_chatroom/GameRoomChatMsg.h"

#include <deque>
#include <functional>

class CCWorldMsgNode;

// A background that opens the chat window when it is tapped.
class CCMsgBg : public engine::NineSlice {
public:
    static CCMsgBg* create(std::string_view picture);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

private:
    bool moved_ = false;
};

class ChatStrip : public CCMsgBg {
public:
    using ResizeCallback = std::function<void(bool expanded)>;

    // Placed where it belongs. The callback follows each tap on the arrow.
    static ChatStrip* create(ResizeCallback onResize);

    // Lays the message out at once.
    void append(const GameRoomChatMsg& message);
    // Keeps the message for layOutHeld, which lays out only those of the held messages that the strip keeps: of a
    // room's history, the last lines of the list and the last broadcasts of the marquee.
    void hold(const GameRoomChatMsg& message);
    void layOutHeld();

private:
    void build();
    void addArrow();
    void appendToList(engine::Node& line);
    void scrollToNewest();
    void toggleSize();

    ResizeCallback onResize_;
    engine::Ref<engine::Node> clip_;
    engine::Ref<engine::Node> separator_;
    engine::Ref<CCWorldMsgNode> marquee_;
    engine::Ref<engine::ScrollView> list_;
    engine::Ref<engine::Node> arrowMenu_;
    bool expanded_ = false;
    // Oldest first.
    std::deque<GameRoomChatMsg> heldLines_;
    std::deque<GameRoomChatMsg> heldBroadcasts_;
};
