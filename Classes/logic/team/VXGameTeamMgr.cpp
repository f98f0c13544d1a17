/*
 * Sends the role's team requests and applies the server's answers. Sending changes nothing here:
 * the own team record in ownRole() is written when an answer for the own account arrives, then the
 * team screen is refreshed if the main layer exists, and last reportChange tells the observers and
 * the own figure. The table of teams on the map is separate, derived from the scene room's members
 * and rebuilt lazily once refreshTeam has marked it stale. A notice about entering a team is
 * either put to the player or, with the automatic setting on, agreed to at once.
 */
#include "logic/team/VXGameTeamMgr.h"

#include "gamebase/GameSetConf.h"
#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "proto/msg_team.pb.h"

namespace {

// The answer's result code is added to this id: a code of 3 shows text 125.
constexpr TextId kResults{122};
constexpr TextId kKickedOut{131};
constexpr TextId kLeft{132};
// A base as well: showUpdate adds the update's code, so the texts from here on must stand in the
// order of those codes.
constexpr TextId kMemberChanges{134};
constexpr TextId kYouLeadNow{148};
constexpr TextId kNoPurpose{301};
constexpr TextId kYouAreCaptain{793};
constexpr TextId kDismissed{794};

// Unsigned, because the id that is added comes from outside.
constexpr unsigned kQuestionTags = 1'400'000;

int ownMapId()
{
    return ownRole().getAttr(attr::kMapId);
}

int ownTeamId()
{
    return ownRole().getTeamData().teamid();
}

template <class Message>
bool isForOwnAccount(const Message& message)
{
    return message.userid() == ownRole().getUserId();
}

TextId leaveText(vx::rsp_teamleave::RESULT reason)
{
    // A reason other than leaving or being kicked out reads as the team being dismissed.
    if (reason == vx::rsp_teamleave::LEAVE)
        return kLeft;
    return reason == vx::rsp_teamleave::KICKOUT ? kKickedOut : kDismissed;
}

// False when the update is about somebody who is not on the map.
bool showUpdate(const vx::rsp_teamupdate& notice)
{
    // A status change needs neither tip nor screen refresh, but true still lets the caller report
    // it.
    if (notice.ret() == vx::rsp_teamupdate::TYPE_STATUS)
        return true;
    if (notice.ret() == vx::rsp_teamupdate::TYPE_TEAM_CLASSIFY) {
        screens::dialogs().onEnterTeamSuccess(VXGameTeamMgr::kTeamChanged);
        return true;
    }
    // Another member's promotion does not match here and gets the general text with that member's
    // name below.
    if (notice.ret() == vx::rsp_teamupdate::TYPE_NEW_LEADER && notice.fromuserid() == ownRole().getUserId()) {
        screens::dialogs().onEnterTeamSuccess(VXGameTeamMgr::kBecameCaptain);
        screens::tip(text(kYouLeadNow));
        return true;
    }

    const auto name = screens::map().findMemberName(notice.fromuserid(), notice.fromplayerid());
    if (!name)
        return false;
    screens::dialogs().onEnterTeamSuccess(VXGameTeamMgr::kTeamChanged);
    screens::tip(*name + text(kMemberChanges + notice.ret()));
    return true;
}

} // namespace

void VXGameTeamInfo::setTeamInfo(const vx::obj_team& team)
{
    // A record without an id or status keeps the former one, while members and purpose are written
    // anew each time.
    if (team.has_teamid())
        teamId_ = team.teamid();
    if (team.has_teamstatus())
        status_ = team.teamstatus();
    // Emptied first, so that a team shrinking from three members to one leaves no old ids in the
    // other two places.
    members_ = {};
    // A seat needs both ids: four user ids with two player ids give two members.
    memberCount_ = std::min({team.userid_size(), team.playerid_size(), kMaxMembers});
    for (int seat = 0; seat < memberCount_; ++seat)
        members_[seat] = {team.userid(seat), team.playerid(seat)};
    classify_ = team.has_teamclassify() ? team.teamclassify() : text(kNoPurpose);
}

void VXGameTeamInfo::getCaptain(int& userId, int& playerId) const
{
    // The array has a fixed size, so the first seat exists even in an empty team and then gives
    // zeros.
    userId = members_.front().userId;
    playerId = members_.front().playerId;
}

VXGameTeamMgr::VXGameTeamMgr()
{
    handlers_.on(this, &VXGameTeamMgr::rsp_teamresult_back);
    handlers_.on(this, &VXGameTeamMgr::rsp_notify_enterteam_back);
    handlers_.on(this, &VXGameTeamMgr::rsp_teamleave_back);
    handlers_.on(this, &VXGameTeamMgr::rsp_teamupdate_back);
}

void VXGameTeamMgr::send_req_createteam(int status, const char* classify)
{
    auto request = ownRequest<vx::req_createteam>();
    request.set_mapid(ownMapId());
    request.set_teamstatus(status);
    // The protobuf setter builds a string from the pointer, so null must not reach it.
    if (classify)
        request.set_teamclassify(classify);
    send(request);
}

void VXGameTeamMgr::send_req_enterteam(int teamId)
{
    auto request = ownRequest<vx::req_enterteam>();
    request.set_teamid(teamId);
    request.set_mapid(ownMapId());
    send(request);
}

void VXGameTeamMgr::send_req_invite_enterteam(int userId, int playerId)
{
    auto request = ownRequest<vx::req_invite_enterteam>();
    request.set_mapid(ownMapId());
    request.set_teamid(ownTeamId());
    request.set_touserid(userId);
    request.set_toplayerid(playerId);
    send(request);
}

void VXGameTeamMgr::send_req_confirm_enterteam(vx::TEAM_ENTER_TYPE type, int userId, int playerId, int teamId,
                                               bool agree)
{
    // The from fields name the other party as the notice gave it, not the own role.
    auto request = ownRequest<vx::req_confirm_enterteam>();
    request.set_type(type);
    request.set_fromteamid(teamId);
    request.set_fromuserid(userId);
    request.set_fromplayerid(playerId);
    request.set_agree(agree);
    send(request);
}

void VXGameTeamMgr::send_req_teamopt(vx::TEAM_OPT operation, int userId, int playerId, int status, const char* classify)
{
    // Here the own role is the from side, so its ids are set by hand, and the to fields are kept
    // for the member the operation is about.
    vx::req_teamopt request;
    request.set_opt(operation);
    request.set_fromuserid(ownUserId());
    request.set_fromplayerid(ownPlayerId());
    request.set_teamid(ownTeamId());
    if (operation == vx::TEAM_OPT_HAND_LEAD || operation == vx::TEAM_OPT_KICK) {
        request.set_touserid(userId);
        request.set_toplayerid(playerId);
    } else if (operation == vx::TEAM_OPT_SET_STATUS) {
        request.set_teamstatus(status);
    } else if (operation == vx::TEAM_OPT_SET_LABEL && classify) {
        request.set_teamclassify(classify);
    }
    send(request);
}

const std::map<int, VXGameTeamInfo>& VXGameTeamMgr::getTeams() const
{
    if (teamsStale_)
        rebuildTeams();
    return teams_;
}

void VXGameTeamMgr::rebuildTeams() const
{
    // Cleared before the room is looked up: without a room the table stays empty until the next
    // refresh instead of being rebuilt at each read.
    teamsStale_ = false;
    teams_.clear();
    const auto* room = sceneRoom();
    if (!room)
        return;
    for (int index = 0; const auto* member = room->getMember(index); ++index) {
        const vx::obj_team& team = member->getTeamData();
        // Id 0 means no team. Members of one team share an entry, so three members of team 7 write
        // it three times and the last record stands.
        if (member->getTeamId() != 0 && team.teamid() != 0)
            teams_[team.teamid()].setTeamInfo(team);
    }
}

void VXGameTeamMgr::addTeam(const vx::obj_team& team)
{
    // A pending rebuild has to run first, since it clears the table and would drop the team added
    // here.
    if (teamsStale_)
        rebuildTeams();
    if (team.teamid() != 0)
        teams_[team.teamid()].setTeamInfo(team);
}

void VXGameTeamMgr::rsp_teamresult_back(const vx::rsp_teamresult& answer)
{
    if (!isForOwnAccount(answer))
        return;

    const auto& team = answer.teamdata();
    // The first user id is the captain's. An answer without team data reads as an empty team, so
    // leads is false and the result text is shown below.
    const bool leads = team.userid_size() > 0 && team.userid(0) == answer.userid();
    if (answer.has_teamdata()) {
        ownRole().setTeamData(team);
        if (leads)
            screens::tip(text(kYouAreCaptain));
        else if (screens::mainScene().exists())
            screens::mainScene().setCancelAutoFight();
    }
    if (screens::scenes().hasMainLayer()) {
        if (!leads)
            screens::tip(text(kResults + answer.ret()));
        screens::dialogs().onEnterTeamSuccess(kTeamChanged);
    }
    reportChange();
}

void VXGameTeamMgr::rsp_teamleave_back(const vx::rsp_teamleave& notice)
{
    if (!isForOwnAccount(notice))
        return;

    // Id 0 is set explicitly so that the field counts as present; setTeamInfo would otherwise keep
    // an older id when reading this record.
    vx::obj_team none;
    none.set_teamid(0);
    ownRole().setTeamData(none);
    if (screens::scenes().hasMainLayer()) {
        screens::tip(text(leaveText(notice.ret())));
        screens::dialogs().onEnterTeamSuccess(kLeftTeam);
    }
    reportChange();
}

void VXGameTeamMgr::rsp_teamupdate_back(const vx::rsp_teamupdate& notice)
{
    if (!isForOwnAccount(notice))
        return;
    // Stored before showUpdate runs, so that the refreshed screens and the observers find the new
    // team.
    if (notice.has_teamdata())
        ownRole().setTeamData(notice.teamdata());
    // Without the main layer showUpdate is not called, and the change is reported directly.
    if (!screens::scenes().hasMainLayer() || showUpdate(notice))
        reportChange();
}

void VXGameTeamMgr::rsp_notify_enterteam_back(const vx::rsp_notify_enterteam& notice)
{
    if (setting::isOn(setting::kShieldTeam) || !isForOwnAccount(notice) || notice.frommapid() != ownMapId() ||
        screens::guide().isShown())
        return;
    // One tag per team: team 25 gives 1400025, and a second notice from it is dropped while that
    // question is open.
    const int tag = static_cast<int>(kQuestionTags + notice.teamid());
    if (!screens::mainScene().exists() || screens::questions().isOpen(screens::Host::MainScene, tag))
        return;

    if (setting::isOn(setting::kAutoTeam))
        send_req_confirm_enterteam(notice.type(), notice.fromuserid(), notice.fromplayerid(), notice.teamid(), true);
    else
        screens::questions().askTeamEntry(tag, notice.type(), notice.fromuserid(), notice.fromplayerid(),
                                          notice.teamid());
}

void VXGameTeamMgr::reportChange()
{
    observers_.notify(*this);
    screens::ownFigure().onUpdateTeam();
}
