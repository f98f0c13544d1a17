#pragma once

// The strip at the top of the chat window that keeps the latest system messages and the latest pinned message, and
// shows one of them at a time, turning to the next every five seconds.

#include "engine/Node.h"

struct GameRoomChatMsg;

class CCFixMsgNode : public engine::Node {
public:
    static constexpr int kMostSystemEntries = 4;

    static CCFixMsgNode* create();

    // Leaves out a null message and a red envelope.
    void appendMsgItem(int level, const GameRoomChatMsg* message);
    void onPlayNextMsg(float seconds);

    // The entries, oldest first; each is tagged with its message's chat kind.
    engine::Node& entries() const { return *entries_; }
    int shownIndex() const { return index_; }

private:
    bool init();
    engine::Node* makeEntry(int level, const GameRoomChatMsg& message);
    void show(int index);

    engine::Ref<engine::Node> entries_;
    int index_ = -1;
};
