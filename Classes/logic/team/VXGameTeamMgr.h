#pragma once

// The role's team requests and their answers, and the table of the teams seen on the current map. The role's own team
// record is in VXGamePlayer.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

#include <array>

namespace vx {
class obj_team;
class rsp_notify_enterteam;
class rsp_teamleave;
class rsp_teamresult;
class rsp_teamupdate;
enum TEAM_ENTER_TYPE : int;
enum TEAM_OPT : int;
} // namespace vx

class VXGameTeamInfo {
public:
    static constexpr int kMaxMembers = 3;

    struct Member {
        int userId = 0;
        int playerId = 0;
    };

    void setTeamInfo(const vx::obj_team& team);

    int getTeamId() const { return teamId_; }
    int getTeamStatus() const { return status_; }
    void getCaptain(int& userId, int& playerId) const;
    int getMemberCount() const { return memberCount_; }
    // The captain first; zeros in the empty places.
    const std::array<Member, kMaxMembers>& getMembers() const { return members_; }
    const std::string& getTeamClassify() const { return classify_; }

private:
    int teamId_ = 0;
    int status_ = 0;
    std::array<Member, kMaxMembers> members_{};
    int memberCount_ = 0;
    std::string classify_;
};

class VXGameTeamMgr : public Singleton<VXGameTeamMgr> {
public:
    // What the team screen is told after an answer.
    enum Refresh { kTeamChanged, kBecameCaptain, kLeftTeam };

    VXGameTeamMgr();

    // A null text is left out.
    void send_req_createteam(int status, const char* classify);
    void send_req_enterteam(int teamId);
    void send_req_invite_enterteam(int userId, int playerId);
    void send_req_confirm_enterteam(vx::TEAM_ENTER_TYPE type, int userId, int playerId, int teamId, bool agree);
    // Only what the operation needs is sent.
    void send_req_teamopt(vx::TEAM_OPT operation, int userId = 0, int playerId = 0, int status = 0,
                          const char* classify = nullptr);

    // The teams on the map by id, as the scene room's members have them since the last refreshTeam.
    const std::map<int, VXGameTeamInfo>& getTeams() const;
    // The table is rebuilt when it is next read, so that a presence answer of many members with teams, each of which
    // asks for it, rebuilds it once and not once a member.
    void refreshTeam() { teamsStale_ = true; }
    // Builds the table now if a refresh asked for it: the scene room calls it before members leave, so that the table
    // still holds what the room held at the refresh.
    void settleTeams() const
    {
        if (teamsStale_)
            rebuildTeams();
    }
    void addTeam(const vx::obj_team& team);

    // The observers get the manager after each change of the role's team.
    Subscription appendObserver(Observer<VXGameTeamMgr> delegate) { return observers_.add(std::move(delegate)); }
    bool removeObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

private:
    void rsp_teamresult_back(const vx::rsp_teamresult& answer);
    void rsp_teamleave_back(const vx::rsp_teamleave& notice);
    void rsp_teamupdate_back(const vx::rsp_teamupdate& notice);
    void rsp_notify_enterteam_back(const vx::rsp_notify_enterteam& notice);
    void reportChange();

    void rebuildTeams() const;

    mutable std::map<int, VXGameTeamInfo> teams_;
    mutable bool teamsStale_ = false;
    ObserverList<VXGameTeamMgr> observers_;
    Handlers handlers_;
};
