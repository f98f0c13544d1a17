#pragma once

// The last chat messages in the lower left corner of the screen: a list, under a marquee of world broadcasts.

#include "engine/NineSlice.h"
#include "engine/ScrollView.h"

#include <functional>

class CCWorldMsgNode;
struct GameRoomChatMsg;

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

    void append(const GameRoomChatMsg& message);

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
};
