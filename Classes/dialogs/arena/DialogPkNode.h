#pragma once

// The menu over the map for another player on it: his name and level, and what the role may do to him there (look at
// him, talk, team, friend, gang, plunder, attack, duel, raid his farm). On a guild-war map a player outside the own
// gang is masked: his name and level are hidden and only the fights are offered. At most one exists at a time.

#include "ControlExt/ui/Modal.h"

#include <string>
#include <vector>

class DialogPkNode : public ui::Modal {
public:
    static constexpr int kTag = 1000004;
    static constexpr int kMaxNameBytes = 63;
    enum Action {
        kQuery = 78901,
        kTalk,
        kInviteToTeam,
        kJoinTeam,
        kAddFriend,
        kInviteToGang,
        kPlunder,
        kPk,
        kFriendlyPk,
        kFarm,
    };
    static constexpr float kButtonHeight = 52;
    static constexpr float kHeadHeight = 71.5f;

    DialogPkNode(int level, int userId, int playerId, std::string_view name);
    ~DialogPkNode() override;
    // Null when the map has no row or the player is not on it.
    static DialogPkNode* create(int level, int userId, int playerId, std::string_view name, int otherLevel,
                                engine::Vec2 position);
    static DialogPkNode* open(int level, int userId, int playerId, std::string_view name, int otherLevel,
                              engine::Vec2 position);
    static DialogPkNode* sharePkNode();

    void onPlayerOperateCallBack(int tag);

    bool masked() const { return masked_; }
    const std::vector<int>& actions() const { return actions_; }
    const std::string& name() const { return name_; }
    engine::Node& panel() const { return *panel_; }
    // The centre of a panel of that size at `position`, kept inside the window.
    static engine::Vec2 keptInside(engine::Vec2 position, engine::Size size);

private:
    bool initSelf(int otherLevel, engine::Vec2 position);
    void collectActions(int otherLevel);
    // Whether the action leaves the popup open.
    bool act(int tag);
    bool sendFight(int tag);

    int userId_;
    int playerId_;
    std::string name_;
    bool masked_ = false;
    std::vector<int> actions_;
    engine::Node* panel_ = nullptr;
};
