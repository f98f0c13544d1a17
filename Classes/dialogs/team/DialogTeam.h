#pragma once

// The question shown when another player asks to join the player's team or invites the player to one.

#include "ControlExt/ui/Modal.h"

namespace vx {
enum TEAM_ENTER_TYPE : int;
}

class DialogTeam : public ui::Modal {
public:
    static constexpr int kPriority = -10000;

    DialogTeam(vx::TEAM_ENTER_TYPE type, int userId, int playerId, int teamId);
    // Null when the sender is not a player on the current map.
    static DialogTeam* create(vx::TEAM_ENTER_TYPE type, int userId, int playerId, int teamId);
    // Asks on `host` under `tag`; null, and nothing asked, when there is no host or no such sender.
    static DialogTeam* open(engine::Node* host, int tag, vx::TEAM_ENTER_TYPE type, int userId, int playerId,
                            int teamId);

    void onEnter() override;

private:
    void onInitDialog(const std::string& senderName);
    void answer(bool agree);

    vx::TEAM_ENTER_TYPE type_;
    int userId_ = 0;
    int playerId_ = 0;
    int teamId_ = 0;
};
