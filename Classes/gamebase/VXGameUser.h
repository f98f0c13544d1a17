#pragma once

// The account as the game uses it: enters and leaves a game server, and creates roles there.

#include "gamebase/GameUser.h"

namespace vx {
class rsp_createplayer;
class rsp_presence;
} // namespace vx

class VXGameUser : public GameUser {
public:
    // With player id 0, entering asks for the account's roles. The delegate gets each vx::rsp_presence;
    // a null one keeps the delegate of the last entry, but leaving drops that.
    void presenceZone(bool leave, int playerId, DelegatePtr delegate);
    // The delegate gets the vx::rsp_createplayer.
    void createPlayer(std::string_view nickname, int sex, int phyle, DelegatePtr delegate);

    // The two clocks, in seconds, as they stood when the last presence answer arrived.
    int getServerTimeAtEntry() const { return serverTimeAtEntry_; }
    int getLocalTimeAtEntry() const { return localTimeAtEntry_; }

    // Has the next successful entry report its role to the channel SDK as a new one.
    void setNewRole(bool newRole) { newRole_ = newRole; }

private:
    void onRespPresence(const vx::rsp_presence& response);
    void onRespCreatePlayer(const vx::rsp_createplayer& response);

    DelegatePtr presenceDelegate_;
    DelegatePtr createPlayerDelegate_;
    int serverTimeAtEntry_ = 0;
    int localTimeAtEntry_ = 0;
    bool newRole_ = false;
};

// The account that the hub holds.
VXGameUser& ownAccount();
