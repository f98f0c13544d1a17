#pragma once

// The column of actions on another player that opens from a chat message's sender, a head in the chat window's player
// list or a member of the gang window. Which actions it offers is fixed when it opens: it depends on friendship,
// enmity, gang and team, on where the player stands and on the running scene.

#include "engine/Node.h"
#include "gamebase/GameDelegate.h"

#include <string>
#include <string_view>

// What the callback of the popup receives, valid during the call. For a mention both ids are -1.
struct TalkPopTarget {
    int userId = 0;
    int playerId = 0;
    const char* name = "";
};

class CCTalkPop : public engine::Node {
public:
    // The opener places and adds it. Null when building fails.
    static CCTalkPop* create(int level, int userId, int playerId, std::string_view name, DelegatePtr callback,
                             bool online, bool gangMode);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    struct Action;

    bool init();
    void onAction(int tag);
    void onView();
    // Each is false when the popup stays open.
    bool onAddFriend();
    bool onInviteToGang();
    void onMail();
    bool onInviteToTeam();
    bool onAskToJoinTeam();
    void onGift();
    bool onDeleteFriend();
    void onGoTo();
    void onVisitFarm();
    void onPassChairmanship();
    void report(int userId, int playerId);
    void closeSelf();

    int level_ = 0;
    int userId_ = 0;
    int playerId_ = 0;
    std::string name_;
    DelegatePtr callback_;
    bool online_ = false;
    bool gangMode_ = false;
};
