/*
 * Extends the shared friend roster with the game's own entry data, a black list and on-screen
 * reactions to roster changes. Entries are made by createFriendItem, filled by parseData and
 * handed out through lookups that cast to the game's type. operateExt turns a roster change into a
 * question or a tip, and the answer to the question goes back to the roster as an agreement or a
 * refusal. The black list is filled from the server's answer alone, so a request to change it
 * leaves the local copy as it was.
 */
#include "logic/friends/VXGamePlayerFriend.h"

#include "gamebase/GameSetConf.h"
#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/gm_friend/msg_friend.pb.h"
#include "proto/msg_blacklist.pb.h"
#include "proto/msg_pushmsg.pb.h"
#include "proto/obj_friend_buddydata.pb.h"

namespace {

const RegisterDataModule<VXGamePlayerFriend> registration;

constexpr TextId kAsksForFriendship{251};
constexpr TextId kRefused{254};
constexpr TextId kAccepted{255};
constexpr TextId kNotReachable{273};
constexpr TextId kYour{798};
// The relation is added to this number: relation 1 reads text 480 and relation 2 reads text 481.
constexpr TextId kSpouseTitles{479};
constexpr TextId kCameOnline{799};
constexpr TextId kWentOffline{800};

// Unsigned, because the id that is added comes from outside.
constexpr unsigned kQuestionTags = 1'200'000;
constexpr engine::Size kQuestionSize{375, 170};

// The cast is unchecked and keeps constness. A null pointer stays null, so the lookups can pass a
// miss straight through.
template <class Entry>
auto* asGameEntry(Entry* entry)
{
    using GameEntry = std::conditional_t<std::is_const_v<Entry>, const VXGamePlayerFriendItem, VXGamePlayerFriendItem>;
    return static_cast<GameEntry*>(entry);
}

// Runs whenever the player gets round to answering, so it fetches the roster anew through
// roleData.
void onDialogCallBack(bool agreed, int userId, int playerId)
{
    auto& roster = roleData<VXGamePlayerFriend>();
    if (agreed)
        roster.agreeAddFriend(userId, playerId);
    else
        roster.refuseAddFriend(userId, playerId);
}

void askAboutRequest(const GamePlayerFriendItem& asker)
{
    // One question can be open per user: user 5 gets the tag 1200005. The player id is not part of
    // it, so a second request from the same user opens nothing while the first still waits.
    const int tag = static_cast<int>(kQuestionTags + asker.getUserId());
    // A request stopped here is neither agreed nor refused; it is just not asked about.
    if (setting::isOn(setting::kShieldFriend) || screens::guide().isShown() || !screens::mainScene().exists() ||
        screens::questions().isOpen(screens::Host::MainScene, tag))
        return;
    // The callback copies both ids, because `asker` is a reference and its entry may be gone by
    // the time of the answer.
    screens::questions().ask({
        .text = asker.getNickname() + text(kAsksForFriendship),
        .size = kQuestionSize,
        .tag = tag,
        .onAnswer = [userId = asker.getUserId(),
                     playerId = asker.getPlayerId()](bool ok) { onDialogCallBack(ok, userId, playerId); },
    });
}

// Call it for a spouse only, since the relation picks the title's text.
void announceSpouse(const VXGamePlayerFriendItem& spouse, bool online)
{
    screens::tip(text(kYour) + text(kSpouseTitles + spouse.getRelation()) + spouse.getNickname() +
                 text(online ? kCameOnline : kWentOffline));
}

} // namespace

bool VXGamePlayerFriendItem::isSpouse() const
{
    return relation_ == vx::FRIEND_RELATION_SPOUSE_FIRST || relation_ == vx::FRIEND_RELATION_SPOUSE_SECOND;
}

// Bytes that are empty or do not parse leave the entry unchanged. Relation and like count are
// taken from each parsed record, present or not, while the marriage time and the family flag keep
// their old values when the record lacks them.
void VXGamePlayerFriendItem::parseData(const std::string& bytes)
{
    vx::obj_friend_buddydata record;
    if (bytes.empty() || !record.ParseFromString(bytes))
        return;
    setProfile(record);
    relation_ = record.relation();
    likeNum_ = record.likenum();
    if (record.has_marrytime())
        marryTime_ = record.marrytime();
    if (record.has_openfamily())
        familyOpen_ = record.openfamily();
}

bool VXGamePlayerFriend::initDefaultValue()
{
    // Without this registration reqBlackList would still send, but blackList_ would stay empty.
    handlers_.on(this, &VXGamePlayerFriend::rspBlackList);
    return GamePlayerFriend::initDefaultValue();
}

VXGamePlayerFriendItem* VXGamePlayerFriend::getFriend(int index) const
{
    return asGameEntry(entries_.at(index));
}

// Null when no entry matches, so check the result before building a string from it.
const char* VXGamePlayerFriend::getFriendNickName(int userId, int playerId) const
{
    const auto* entry = findBuddy(userId, playerId);
    return entry ? entry->getNickname().c_str() : nullptr;
}

VXGamePlayerFriendItem* VXGamePlayerFriend::getFriendByUserId(int userId, int playerId) const
{
    return asGameEntry(entries_.find(userId, playerId, [](auto& entry) { return entry.isFriend(); }));
}

// A user may have several players in the roster; this gives just one of them.
VXGamePlayerFriendItem* VXGamePlayerFriend::getFriendByUserId(int userId) const
{
    return asGameEntry(entries_.findIf([&](auto& entry) { return entry.isFriend() && entry.getUserId() == userId; }));
}

VXGamePlayerFriendItem* VXGamePlayerFriend::getFriendByNickName(std::string_view nickname) const
{
    return asGameEntry(
        entries_.findIf([&](auto& entry) { return entry.isFriend() && entry.getNickname() == nickname; }));
}

int VXGamePlayerFriend::getReallyFriendCount() const
{
    return entries_.countIf([](auto& entry) { return entry.isFriend(); });
}

int VXGamePlayerFriend::getOnLineCount() const
{
    return entries_.countIf([](auto& entry) { return entry.isFriend() && entry.getOnline(); });
}

bool VXGamePlayerFriend::checkMarried(int& userId, int& playerId) const
{
    const auto* spouse = entries_.findIf([](auto& entry) {
        return asGameEntry(&entry)->isSpouse() && entry.getUserId() != ownUserId() &&
               entry.getPlayerId() != ownPlayerId();
    });
    if (!spouse)
        return false;
    userId = spouse->getUserId();
    playerId = spouse->getPlayerId();
    return true;
}

bool VXGamePlayerFriend::reqBlackList()
{
    return send(ownRequest<vx::req_myblacklist>());
}

bool VXGamePlayerFriend::reqOptBlackList(int userId, int playerId, BlackListChange change)
{
    auto request = ownRequest<vx::req_opt_blacklist>();
    // The cast goes by number, so Add (1) and Remove (2) must keep the values of the protocol's
    // enum.
    request.set_opt(static_cast<vx::req_opt_blacklist::BLACKLIST_OPT>(change));
    request.mutable_player()->set_userid(userId);
    request.mutable_player()->set_playerid(playerId);
    return send(request);
}

// Both ids must match: with {7, 1} on the list, {7, 2} is not found.
bool VXGamePlayerFriend::isInBlackList(int userId, int playerId) const
{
    return std::ranges::find(blackList_, GameBlackListPlayer{userId, playerId}) != blackList_.end();
}

void VXGamePlayerFriend::rspBlackList(const vx::rsp_myblacklist& answer)
{
    // The answer is taken as the whole list. Without the clearing, players no longer on it would
    // stay, and repeated answers would pile up duplicates.
    blackList_.clear();
    for (const auto& player : answer.list())
        blackList_.push_back({player.userid(), player.playerid()});
}

// A null message leaves the field unset, while an empty one sets it. `gangId` is ignored unless
// the call is of kind Gang.
bool VXGamePlayerFriend::onReqCallFriend(Call kind, int userId, int playerId, int gangId, const char* message)
{
    auto request = ownRequest<vx::req_call>();
    request.set_calltype(static_cast<int>(kind));
    request.set_calluserid(userId);
    request.set_callplayerid(playerId);
    if (message)
        request.set_msg(message);
    if (kind == Call::Gang)
        request.set_gangid(gangId);
    return send(request);
}

// The casts in asGameEntry rest on this type; entries made as the plain base would break them.
std::unique_ptr<GamePlayerFriendItem> VXGamePlayerFriend::createFriendItem() const
{
    return std::make_unique<VXGamePlayerFriendItem>();
}

// The server answers only when the name cannot be used.
void VXGamePlayerFriend::onRespAddFriend(const gm::rsp_add_friend_by_name&)
{
    screens::tip(text(kNotReachable));
}

void VXGamePlayerFriend::onRespSendGift(const gm::rsp_friend_sendgift& answer)
{
    // The override replaces the base's handling, so the base has to be called for its part before
    // the tip is shown.
    GamePlayerFriend::onRespSendGift(answer);
    screens::tip(answer.tip());
}

// The entry still has its old status here and `newStatus` is the arriving one. Comparing the two
// tells a fresh acceptance from a later update of someone who is a friend already.
void VXGamePlayerFriend::operateExt(SubcribeStatus newStatus, const GamePlayerFriendItem& entry,
                                    gm::rsp_sync_roster_SYNC_METHOD method, OnlineChange online)
{
    switch (method) {
    case gm::rsp_sync_roster::SYNC_ADD:
        askAboutRequest(entry);
        break;
    case gm::rsp_sync_roster::SYNC_DELETE:
        // Only the loss of an entry whose request was still pending reads as a refusal; other
        // removals show nothing.
        if (entry.getStatus() == SubcribeStatus::RequestSent)
            screens::tip(entry.getNickname() + text(kRefused));
        break;
    case gm::rsp_sync_roster::SYNC_UPDATE:
        if (!entry.isFriend() && newStatus == SubcribeStatus::Friend)
            screens::tip(entry.getNickname() + text(kAccepted));
        // Independent of the test above, so one update can bring both tips.
        if (asGameEntry(&entry)->isSpouse() && online != OnlineChange::None)
            announceSpouse(*asGameEntry(&entry), online == OnlineChange::CameOnline);
        break;
    }
}
