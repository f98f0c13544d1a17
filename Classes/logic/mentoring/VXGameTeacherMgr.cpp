/*
 * Carries the role's side of a master and apprentice bond: it sends the requests, keeps what the
 * server answers and passes answers on to observers. The level decides whom a mentoring request
 * addresses: from level 50 on it is the second member of a team the role leads, below that the
 * captain. An incoming offer opens a question box, and the player's choice goes back through
 * reqMentoring. An answer to reqMyStu rebuilds the apprentice list that the lookups search, so
 * they find nobody before the first one.
 */
#include "logic/mentoring/VXGameTeacherMgr.h"

#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "proto/msg_mentoring.pb.h"
#include "proto/obj_team.pb.h"

#include <fmt/format.h>

namespace {

constexpr int kGraduationLevel = 50;

constexpr TextId kOffersToTeach{1106};
constexpr int kQuestionTag = 555;
constexpr engine::Size kQuestionSize{390, 233.99998F};

struct Teammate {
    int userId;
    int playerId;
};

std::optional<Teammate> teammate(int seat)
{
    // The user ids and player ids are two separate lists, so a seat counts only when both reach
    // it. With two user ids but one player id, seat 1 gives nothing.
    const auto& team = ownRole().getTeamData();
    if (seat >= team.userid_size() || seat >= team.playerid_size())
        return std::nullopt;
    return Teammate{team.userid(seat), team.playerid(seat)};
}

std::optional<Teammate> captain()
{
    return teammate(0);
}

// The second member of a team that the role leads.
std::optional<Teammate> candidate()
{
    const auto leader = captain();
    const auto second = teammate(1);
    // The leader can be dereferenced without a check of its own: a filled seat 1 means both lists
    // hold at least two entries, so seat 0 is filled too, and the test for second comes first. A
    // second member who shares either id with the leader is turned down.
    if (!second || !GameComm::isMineAccount(leader->userId, leader->playerId) || second->userId == leader->userId ||
        second->playerId == leader->playerId)
        return std::nullopt;
    return second;
}

} // namespace

VXGameStuInfo::VXGameStuInfo(const vx::obj_apprentice& record)
    : userId_(record.userid()), playerId_(record.playerid()), sex_(record.sexy()), phyle_(record.phyle()),
      level_(record.level()), fightValue_(record.fightvalue()), profit_(record.profit()), status_(record.status()),
      nickname_(record.nickname())
{
}

VXGameTeacherMgr::VXGameTeacherMgr() : level_(ownRole().getAttr(attr::kLevel))
{
    handlers_.on([this](const vx::rsp_mentoring&) { onRspMentoring(); });
    handlers_.on(this, &VXGameTeacherMgr::onRspMyStu);
    handlers_.on(this, &VXGameTeacherMgr::onRspRelease);
}

void VXGameTeacherMgr::reqMyStu()
{
    send(ownRequest<vx::req_myapprentice>());
}

void VXGameTeacherMgr::reqMentoring(vx::OPT step)
{
    // The side follows the stored level_, not the current attribute. A role that reaches level 50
    // while playing is still treated as an apprentice here until isGraduated has been called.
    const auto other = takesMasterSide() ? candidate() : captain();
    if (!other) {
        screens::tip("userid and playerid are wrong!!!");
        return;
    }
    auto request = ownRequest<vx::req_mentoring>();
    request.set_assistuserid(other->userId);
    request.set_assistplayerid(other->playerId);
    request.set_opttype(step);
    send(request);
}

void VXGameTeacherMgr::reqRelease(Release kind, int userId, int playerId)
{
    auto request = ownRequest<vx::req_remove_mentoring>();
    request.set_type(kind);
    // An id of 0 stays unset in the message rather than being sent as 0, so a call with the
    // default arguments carries only the kind.
    if (userId != 0)
        request.set_apprenticeuserid(userId);
    if (playerId != 0)
        request.set_apprenticeplayerid(playerId);
    send(request);
}

const VXGameStuInfo* VXGameTeacherMgr::getStuBySeq(int index) const
{
    return rowAt(apprentices_, index);
}

const VXGameStuInfo* VXGameTeacherMgr::findExistItem(int userId, int playerId) const
{
    // Both ids have to match the same entry, so they are compared as one pair.
    const auto ids = [](const VXGameStuInfo& entry) { return std::pair(entry.getuserid(), entry.getplayerid()); };
    return findRow(apprentices_, ids, std::pair(userId, playerId));
}

VXGameTeacherMgr::Relation VXGameTeacherMgr::getTeachAndStu(int userId, int playerId) const
{
    if (userId == masterUserId_ && playerId == masterPlayerId_)
        return kMaster;
    return findExistItem(userId, playerId) ? kApprentice : kUnrelated;
}

bool VXGameTeacherMgr::isGraduated()
{
    // The level is read afresh and kept, because reqMentoring and onRspMentoring look only at
    // level_.
    level_ = ownRole().getAttr(attr::kLevel);
    return takesMasterSide();
}

bool VXGameTeacherMgr::takesMasterSide() const
{
    return level_ >= kGraduationLevel;
}

void VXGameTeacherMgr::delObserver(const GameDelegateBase* delegate)
{
    if (!listObservers_.remove(delegate))
        releaseObservers_.remove(delegate);
}

void VXGameTeacherMgr::onRspMentoring()
{
    const auto leader = captain();
    // An offer is dropped while an earlier question is still open, when the role is itself at
    // level 50 or above, and when there is no captain to answer.
    if (screens::questions().isOpen(screens::Host::MainScene, kQuestionTag) || takesMasterSide() || !leader)
        return;

    // The captain may not be among the scene's members. The question is still asked then, with an
    // empty name.
    const auto* master = findSceneMember(leader->userId, leader->playerId);
    screens::questions().ask({
        .text = fmt::format("{} {}", master ? master->getNickname() : "", text(kOffersToTeach)),
        .size = kQuestionSize,
        .tag = kQuestionTag,
        .onAnswer = onCommonMentor,
    });
}

void VXGameTeacherMgr::onCommonMentor(bool accepted)
{
    VXGameAudioManager::getInstance()->playEffect(VXGameAudioManager::kEffectClick);
    // The click passes on no ids. reqMentoring looks up the captain again, so the reply goes to
    // whoever leads the team at that moment.
    getInstance()->reqMentoring(accepted ? vx::OPT_ACCEPT : vx::OPT_REFUSE);
    screens::questions().close(screens::Host::MainScene, kQuestionTag);
}

void VXGameTeacherMgr::onRspMyStu(const vx::rsp_myapprentice& answer)
{
    // An answer without a name leaves the optional empty, which tells "no master name" apart from
    // an empty string.
    masterName_.reset();
    if (answer.has_mastername()) {
        engine::log("rsp->mastername().c_str() :{}", answer.mastername());
        masterName_ = answer.mastername();
    }
    apprentices_.clear();
    for (const auto& record : answer.players())
        apprentices_.emplace_back(record);
    // Observers run once the new name and apprentices are in place, so they can use the getters
    // for these. The master's ids and the complete flag are set only after they return.
    listObservers_.notify(answer);

    if (answer.has_masteruserid())
        masterUserId_ = answer.masteruserid();
    if (answer.has_masterplayerid())
        masterPlayerId_ = answer.masterplayerid();
    complete_ = true;
}

void VXGameTeacherMgr::onRspRelease(const vx::rsp_remove_mentoring& answer)
{
    // Only the answer to a dismissal is passed on. The apprentice list is not changed here; it
    // stays as it was until the next answer to reqMyStu.
    if (answer.type() == kDismissApprentice)
        releaseObservers_.notify(answer);
}
