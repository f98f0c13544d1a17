/*
 * Keeps the role's gang with its members, events, tasks, awards and enemy gangs, and sends the
 * requests that concern them. onRspMyGang is the central path: it updates or drops the gang, then
 * merges or clears the lists, and tells the observers last, so they see the finished state.
 * Several other answers are not stored but forwarded as they are, under a key that observers
 * subscribe to. Requests that need the role's own gang go through sendForMyGang.
 */
#include "logic/gang/VXGamePlayerGang.h"

#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "proto/msg_gang.pb.h"

#include <algorithm>

namespace {

using Member = VXGamePlayerObjGangMember;
using Award = VXGamePlayerObjMyGangDayActInf;
using EnemyGang = VXGamePlayerObjMyEnemyGang;

const RegisterDataModule<VXGamePlayerGang> registration;

// Unsigned, because the id that is added comes from outside.
constexpr unsigned kInvitationTags = 900'000;
constexpr engine::Size kInvitationSize{375, 170};

bool sortGangMemberFight(const Member& first, const Member& second)
{
    return first.fightValue > second.fightValue;
}

// A lower class number comes first. Equal classes other than ordinary compare as equal, so a
// stable sort keeps their order. Ordinary members go by last login, which puts 0, on line, before
// the positive times; sortGangMembers relies on that to cut the list into groups.
bool sortGangMember(const Member& first, const Member& second)
{
    if (first.gangClass != second.gangClass)
        return first.gangClass < second.gangClass;
    if (first.gangClass != Member::kOrdinary)
        return false;
    return first.lastLoginTime < second.lastLoginTime;
}

// Declining sends nothing. On acceptance the inviter's ids go along with the request to join.
void JoinGangDialogCallBack(bool accepted, const vx::rsp_push_invite_joingang& invitation)
{
    if (accepted)
        roleData<VXGamePlayerGang>().sendMsgJoinGang(invitation.gangid(), invitation.sendinvite_userid(),
                                                     invitation.sendinvite_playerid());
}

void rspInviteJoinGang(const vx::rsp_invite_joingang& answer)
{
    screens::tip(answer.tip());
}

void rspPushInviteJoinGang(const vx::rsp_push_invite_joingang& invitation)
{
    using screens::SceneKind;
    const SceneKind running = screens::scenes().running();
    // These two scenes do not last, so the question is then hosted by the main scene instead of
    // the running one.
    const bool passing = running == SceneKind::MapChange || running == SceneKind::Fight;
    const auto host = passing ? screens::Host::MainScene : screens::Host::RunningScene;
    // One question per gang and host: gang 12 gets the tag 900012, and another invitation from it
    // is dropped while the first is open.
    const int tag = static_cast<int>(kInvitationTags + invitation.gangid());
    if (screens::guide().isShown() || screens::questions().isOpen(host, tag))
        return;

    // The callback holds a copy of the whole invitation, since the reference need not outlive this
    // handler.
    screens::questions().ask({
        .text = invitation.tip(),
        .size = kInvitationSize,
        .host = host,
        .tag = tag,
        .onAnswer = [invitation](bool ok) { JoinGangDialogCallBack(ok, invitation); },
    });
}

} // namespace

// The key fixes the message type, so one argument picks both the answer to handle and the
// observers to tell.
template <class Message>
void VXGamePlayerGang::forwardAnswer(RecordKey<Message> kind)
{
    handlers_.on([this, kind](const Message& answer) { answerObservers_.notifyWith(kind, answer); });
}

// Takes the request by value in order to fill in the gang's id. Without a gang nothing is sent and
// the result is false.
template <class Request>
bool VXGamePlayerGang::sendForMyGang(Request request) const
{
    if (!gang_)
        return false;
    request.set_gangid(gang_->gangId);
    return send(request);
}

bool VXGamePlayerGang::initDefaultValue()
{
    sendMsgMyGang();
    // sendInviteJoinGang registers no handler of its own and relies on this one. The pushed
    // invitation below answers no request made here, so it too has to be handled from the start.
    handlers_.on([](const vx::rsp_invite_joingang& answer) { rspInviteJoinGang(answer); });
    handlers_.on([](const vx::rsp_push_invite_joingang& invitation) { rspPushInviteJoinGang(invitation); });
    return true;
}

const Member* VXGamePlayerGang::getGangMember(int userId, int playerId) const
{
    const auto ids = [](const Member& member) { return std::pair(member.userId, member.playerId); };
    return findRow(members_, ids, std::pair(userId, playerId));
}

// members_ holds applicants as well, so its size may be larger than this count.
int VXGamePlayerGang::getIsMemberCount() const
{
    return static_cast<int>(std::ranges::count_if(members_, &Member::isMember));
}

// Without an own entry, as before the first answer, the role counts as ordinary, so it is not
// shown a rank it may not have.
int VXGamePlayerGang::getMyGangClass() const
{
    const auto* own = getGangMember(ownUserId(), ownPlayerId());
    return own ? own->gangClass : Member::kOrdinary;
}

const VXGamePlayerObjGangTask* VXGamePlayerGang::getGangTaskByTaskId(int taskId) const
{
    return findRow(tasks_, &VXGamePlayerObjGangTask::taskId, taskId);
}

const Award* VXGamePlayerGang::getActAwardByActId(int dayActId) const
{
    return findRow(awards_, &Award::dayActId, dayActId);
}

// The map from gang id to place is rebuilt on the first lookup after a change, so code that alters
// enemies_ must reset enemyPlacesKept_. try_emplace keeps the first place if an id occurs twice.
// The pointer leads into enemies_ and holds only until that list changes.
const EnemyGang* VXGamePlayerGang::getEnemyGang(int gangId) const
{
    if (!enemyPlacesKept_) {
        enemyPlaces_.clear();
        for (std::size_t place = 0; place < enemies_.size(); ++place)
            enemyPlaces_.try_emplace(enemies_[place].gangId, place);
        enemyPlacesKept_ = true;
    }
    const auto found = enemyPlaces_.find(gangId);
    return found == enemyPlaces_.end() ? nullptr : &enemies_[found->second];
}

bool VXGamePlayerGang::sendMsgMyGang()
{
    handlers_.on(this, &VXGamePlayerGang::onRspMyGang);
    return send(ownRequest<vx::req_my_gang>());
}

bool VXGamePlayerGang::sendMsgGangList()
{
    forwardAnswer(kGangList);
    return send(ownRequest<vx::req_gang_list>());
}

bool VXGamePlayerGang::sendMSgCreateGang(const std::string& name)
{
    forwardAnswer(kCreateGang);
    auto request = ownRequest<vx::req_create_gang>();
    request.set_name(name);
    return send(request);
}

bool VXGamePlayerGang::sendMsgJoinGang(int gangId, int inviterUserId, int inviterPlayerId)
{
    handlers_.on(this, &VXGamePlayerGang::onRspJoinGang);
    auto request = ownRequest<vx::req_join_gang>();
    request.set_gangid(gangId);
    // The inviter is sent only when both ids are known; a zero in either one leaves out both.
    if (inviterUserId != 0 && inviterPlayerId != 0) {
        request.set_sendinvite_userid(inviterUserId);
        request.set_sendinvite_playerid(inviterPlayerId);
    }
    return send(request);
}

bool VXGamePlayerGang::sendMsgEnemyGang()
{
    forwardAnswer(kEnemyGang);
    return send(ownRequest<vx::req_enemy_gang>());
}

bool VXGamePlayerGang::sendMsgOptEnemyGang(int enemyGangId, vx::req_opt_enemygang_OPT_TYPE operation)
{
    forwardAnswer(kOptEnemy);
    auto request = ownRequest<vx::req_opt_enemygang>();
    request.set_enemygangid(enemyGangId);
    request.set_type(operation);
    return send(request);
}

// A null announcement, or `changeAutoAgree` being false, leaves that field out, so either setting
// can be edited alone. An empty announcement is still sent, unlike a null one.
bool VXGamePlayerGang::sendMsgEditAnnouncement(const char* announcement, bool autoAgree, bool changeAutoAgree)
{
    forwardAnswer(kEditGang);
    auto request = ownRequest<vx::req_edit_gang>();
    if (announcement)
        request.set_content(announcement);
    if (changeAutoAgree)
        request.set_autoagree(autoAgree);
    return sendForMyGang(request);
}

bool VXGamePlayerGang::sendMsgOptGane(vx::req_opt_gang_opt_type operation, int userId, int playerId, int gangClass)
{
    handlers_.on([this](const vx::rsp_opt_gang& answer) { operationObservers_.notify(answer); });
    auto request = ownRequest<vx::req_opt_gang>();
    request.set_type(operation);
    if (userId != 0)
        request.set_objuserid(userId);
    if (playerId != 0)
        request.set_objplayerid(playerId);
    // The class arrives as a plain int, so it is checked before the cast, and an unknown number
    // leaves the field unset. Zero ids are left out in the same way.
    if (vx::GANG_CLASS_IsValid(gangClass))
        request.set_class_(static_cast<vx::GANG_CLASS>(gangClass));
    return sendForMyGang(request);
}

bool VXGamePlayerGang::sendMsgReceiveGangAward(int dayActId)
{
    forwardAnswer(kTakeAward);
    auto request = ownRequest<vx::req_receive_gangactaward>();
    request.set_dayactid(dayActId);
    return sendForMyGang(request);
}

bool VXGamePlayerGang::sendMsgReceiveGangTask(int taskId)
{
    forwardAnswer(kAcceptTask);
    auto request = ownRequest<vx::req_accept_gangtask>();
    request.set_taskid(taskId);
    return sendForMyGang(request);
}

bool VXGamePlayerGang::sendInviteJoinGang(int userId, int playerId)
{
    auto request = ownRequest<vx::req_invite_joingang>();
    request.set_invite_userid(userId);
    request.set_invite_playerid(playerId);
    return sendForMyGang(request);
}

bool VXGamePlayerGang::sendMsgEnemyGangMemberTrace(int enemyGangId, int userId, int playerId)
{
    auto request = ownRequest<vx::req_enemygangmember_trace>();
    request.set_enemygangid(enemyGangId);
    request.set_memberuserid(userId);
    request.set_memberplayerid(playerId);
    return sendForMyGang(request);
}

// Indexing creates the kind's list on first use, so kinds need no set-up.
Subscription VXGamePlayerGang::appendObserver_type(Observer<VXGamePlayerGang> delegate, int kind)
{
    return typedObservers_[kind].add(std::move(delegate));
}

// Stops at the first kind that held the delegate; one added under two kinds needs two calls.
void VXGamePlayerGang::removeObserver_type(const GameDelegateBase* delegate)
{
    for (auto& [kind, observers] : typedObservers_) {
        if (observers.remove(delegate))
            return;
    }
}

void VXGamePlayerGang::onRspMyGang(const vx::rsp_my_gang& answer)
{
    setComplete();
    if (answer.has_mygang())
        setMyGang(answer.mygang());
    // Tested after setMyGang, which may have just created or dropped the gang. An answer without a
    // gang record keeps the held gang and still updates its lists.
    if (gang_)
        applyLists(answer);
    else
        clearLists();
    if (answer.has_createpricetype())
        createPriceType_ = static_cast<PriceType>(answer.createpricetype());
    if (answer.has_createprice())
        createPrice_ = answer.createprice();

    myGangObservers_.notify(answer);
    typedObservers_[kTitleObserver].notify(*this);
}

void VXGamePlayerGang::setMyGang(const vx::obj_gang& record)
{
    // Resetting gang_ here makes onRspMyGang clear the lists next. The gang's chat is emptied too,
    // if its room exists, so that old messages do not show up in a later gang.
    if (record.action() == vx::obj_gang::ACTION_DEL_GANG) {
        gang_.reset();
        if (auto* chatRoom = roleData<VXGamePlayerRoomList>().findRoom(room::kGang))
            chatRoom->removeChatMsg();
        screens::dialogs().playerLeaveGang();
        return;
    }
    // An added gang starts from a blank struct; otherwise fields that its record lacks would keep
    // the former gang's values. Other records are applied over what is held.
    if (!gang_ || record.action() == vx::obj_gang::ACTION_ADD_GANG)
        gang_.emplace();
    gang_->apply(record);
}

void VXGamePlayerGang::applyLists(const vx::rsp_my_gang& answer)
{
    {
        // The keyed view lives in this block alone, so it is gone before sorting moves the members
        // it was built over.
        Members members(members_, &memberKey);
        for (const auto& member : answer.member())
            setGangMember(members, member);
    }
    if (!answer.member().empty())
        sortGangMembers();

    for (const auto& event : answer.events())
        events_.push_back({event.gangid(), event.time(), event.record()});

    // Tasks in an answer replace the held ones as a whole, while an answer without tasks keeps
    // them. The clearing has to come before the keyed view is built over the list.
    if (!answer.gangtask().empty())
        tasks_.clear();
    Tasks tasks(tasks_, &VXGamePlayerObjGangTask::taskId);
    for (const auto& task : answer.gangtask())
        setGangTask(tasks, task);

    // The test for a day value of 0 follows this merge, so in that case the awards from this very
    // answer are dropped as well.
    mergeRows(awards_, &Award::dayActId, answer.actaward(), [](const auto& award) {
        return Award{award.dayactid(), static_cast<Award::Status>(award.status())};
    });
    // A new day has begun.
    if (gang_->dayActValue == 0)
        awards_.clear();

    // The changes below move entries, and getEnemyGang would otherwise use old places that lead to
    // another gang or past the end.
    enemyPlacesKept_ = false;
    EnemyGangs enemies(enemies_, &VXGamePlayerObjMyEnemyGang::gangId);
    for (const auto& enemy : answer.myenemygang())
        setEnemyGang(enemies, enemy);
}

void VXGamePlayerGang::clearLists()
{
    members_.clear();
    events_.clear();
    tasks_.clear();
    awards_.clear();
    enemies_.clear();
    enemyPlacesKept_ = false;
}

// The order must match the key built in setGangMember. All three parts are ints, so a swap would
// still compile but miss the held members.
std::tuple<int, int, int> VXGamePlayerGang::memberKey(const Member& member)
{
    return {member.userId, member.playerId, member.gangId};
}

void VXGamePlayerGang::setGangMember(Members& members, const vx::obj_gang_member& record)
{
    const std::tuple key{record.userid(), record.playerid(), record.gangid()};
    if (record.action() == vx::obj_gang_member::ACTION_DEL_MEMBER) {
        members.eraseFirst(key);
        return;
    }
    // A held member takes the record on top of its known fields; a new one starts from the
    // struct's defaults.
    if (auto* held = members.find(key)) {
        held->apply(record);
        return;
    }
    Member added;
    added.apply(record);
    members.append(std::move(added));
}

// Records carry no deletion here: a task goes only when applyLists or clearLists empties the list.
void VXGamePlayerGang::setGangTask(Tasks& tasks, const vx::obj_gang_task& record)
{
    if (auto* held = tasks.find(record.task_id())) {
        held->apply(record);
        return;
    }
    VXGamePlayerObjGangTask added;
    added.apply(record);
    tasks.append(std::move(added));
}

void VXGamePlayerGang::setEnemyGang(EnemyGangs& enemies, const vx::obj_myenemy_gang& record)
{
    if (record.action() == vx::obj_myenemy_gang::ACTION_DEL_ENEMYGANG)
        enemies.eraseAll(record.enemygangid());
    else
        enemies.merge({record.enemygangid(), record.warendtime()});
}

// Then the ordinary members on line, and after them those seen later, each strongest first. A time before 0 is
// in neither group and keeps its place in front of them.
void VXGamePlayerGang::sortGangMembers()
{
    // Take ordinary members as time/strength: 0/50, 900/80, 0/70, 400/60. This pass gives 0/50,
    // 0/70, 400/60, 900/80, and the two sorts by strength below turn that into 0/70, 0/50, 900/80,
    // 400/60.
    std::stable_sort(members_.begin(), members_.end(), sortGangMember);
    const auto ordinary = [](const Member& member) { return member.gangClass == Member::kOrdinary; };
    const auto first = std::ranges::find_if(members_, ordinary);
    // A class number above the ordinary one sorts behind this block, so its end is searched for
    // and not taken to be the list's end.
    const auto end = std::find_if_not(first, members_.end(), ordinary);
    // Both cuts work because the first pass left the times rising within the block.
    const auto online = std::find_if(first, end, [](const Member& member) { return member.lastLoginTime >= 0; });
    const auto later = std::find_if(online, end, [](const Member& member) { return member.lastLoginTime > 0; });
    std::stable_sort(online, later, sortGangMemberFight);
    std::stable_sort(later, end, sortGangMemberFight);
}

void VXGamePlayerGang::onRspJoinGang(const vx::rsp_join_gang& answer)
{
    // An observer of the answer takes over showing the result. With none, as when an invitation is
    // accepted away from a screen that listens, the tip is shown here so that the player still
    // learns the outcome.
    if (answerObservers_.has(kJoinGang))
        answerObservers_.notifyWith(kJoinGang, answer);
    else if (answer.has_tip())
        screens::tip(answer.tip());
}
