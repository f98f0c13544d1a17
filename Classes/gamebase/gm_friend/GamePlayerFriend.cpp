/*
 * Keeps the friend roster in step with the server and sends the role's requests about it. The
 * first answer fills the list; after that each push goes to addEntry, deleteEntry or updateEntry.
 * These call the hook operateExt, which lets a subclass react, and then notify the observers. The
 * point at which the hook runs matters, because it gets the entry itself.
 */
#include "gamebase/gm_friend/GamePlayerFriend.h"

#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "gamebase/gm_friend/msg_friend.pb.h"

namespace {

using Operation = gm::req_operatefriend;
using Notice = gm::rsp_sync_roster;

SubcribeStatus statusOf(const gm::ObjBuddy& buddy)
{
    return static_cast<SubcribeStatus>(buddy.status());
}

bool operate(Operation::Action action, int userId, int playerId)
{
    auto request = ownRequest<Operation>();
    request.set_buddy_userid(userId);
    request.set_buddy_playerid(playerId);
    request.set_action(action);
    return send(request);
}

} // namespace

void GamePlayerFriendItem::fill(const gm::ObjBuddy& record)
{
    GameBuddy::fill(record);
    status_ = statusOf(record);
}

// The status is kept when the record lacks it. Reading it regardless would put the protobuf
// default in its place.
void GamePlayerFriendItem::update(const gm::ObjBuddy& record)
{
    GameBuddy::update(record);
    if (record.has_status())
        status_ = statusOf(record);
}

bool GamePlayerFriend::initDefaultValue()
{
    handlers_.on(this, &GamePlayerFriend::onRespRoster);
    handlers_.on(this, &GamePlayerFriend::onRespSyncRoster);
    handlers_.on(this, &GamePlayerFriend::onRespAddFriend);
    handlers_.on(this, &GamePlayerFriend::onRespSendGift);
    return send(ownRequest<gm::req_roster>());
}

// Only a confirmed friend is refused. An entry that is still a request, sent or received, does not
// stop a new one.
bool GamePlayerFriend::addFriend(int userId, int playerId)
{
    const auto* entry = findBuddy(userId, playerId);
    return !(entry && entry->isFriend()) && operate(Operation::ACT_ADD, userId, playerId);
}

// Any entry will do, whatever its status, so this can also be sent for a request that is still
// waiting.
bool GamePlayerFriend::delFriend(int userId, int playerId)
{
    return findBuddy(userId, playerId) && operate(Operation::ACT_DEL, userId, playerId);
}

bool GamePlayerFriend::agreeAddFriend(int userId, int playerId)
{
    return findBuddy(userId, playerId) && operate(Operation::ACT_AGREE, userId, playerId);
}

bool GamePlayerFriend::refuseAddFriend(int userId, int playerId)
{
    return findBuddy(userId, playerId) && operate(Operation::ACT_REFUSE, userId, playerId);
}

bool GamePlayerFriend::addFriendByName(const std::string& nickname)
{
    if (nickname.empty())
        return false;
    auto request = ownRequest<gm::req_add_friend_by_name>();
    request.set_nickname(nickname);
    return send(request);
}

bool GamePlayerFriend::giveGiftToFriend(int userId, int playerId, int articleId, int count)
{
    auto request = ownRequest<gm::req_friend_sendgift>();
    request.set_buddy_userid(userId);
    request.set_buddy_playerid(playerId);
    request.set_articlesid(articleId);
    request.set_articlescount(count);
    return send(request);
}

std::unique_ptr<GamePlayerFriendItem> GamePlayerFriend::createFriendItem() const
{
    return std::make_unique<GamePlayerFriendItem>();
}

// giveGiftToFriend opens no wait dialog of its own; this closes one that is open when the answer
// comes.
void GamePlayerFriend::onRespSendGift(const gm::rsp_friend_sendgift&)
{
    screens::closeWait();
}

// Appends without looking for existing entries and sends no FriendEvent.
void GamePlayerFriend::onRespRoster(const gm::rsp_roster& answer)
{
    for (const auto& buddy : answer.buddys())
        entries_.append(createFriendItem()).fill(buddy);
    setComplete();
}

void GamePlayerFriend::onRespSyncRoster(const Notice& notice)
{
    // The entry is optional on the wire; without it there is nothing to change.
    if (!notice.has_buddy())
        return;
    switch (notice.method()) {
    case Notice::SYNC_ADD:
        return addEntry(notice.buddy());
    case Notice::SYNC_DELETE:
        return deleteEntry(notice.buddy());
    case Notice::SYNC_UPDATE:
        return updateEntry(notice.buddy());
    }
}

void GamePlayerFriend::addEntry(const gm::ObjBuddy& buddy)
{
    // An added player may be listed already, for example when a request turns into a friendship;
    // the entry is then refilled in place instead of being stored twice.
    auto* entry = findBuddy(buddy.userid(), buddy.playerid());
    if (!entry)
        entry = &entries_.append(createFriendItem());
    entry->fill(buddy);
    // Runs after the fill, so the hook sees the complete entry. Additions with another status skip
    // it.
    if (entry->getStatus() == SubcribeStatus::RequestReceived)
        operateExt(entry->getStatus(), *entry, Notice::SYNC_ADD, OnlineChange::None);
    observers_.notify({FriendEvent::kAdded, buddy.userid(), buddy.playerid()});
}

void GamePlayerFriend::deleteEntry(const gm::ObjBuddy& buddy)
{
    if (const auto* entry = findBuddy(buddy.userid(), buddy.playerid())) {
        // Must come before the removal, while the entry still exists. The hook gets the status
        // from the notice, which may differ from the one in the entry.
        operateExt(statusOf(buddy), *entry, Notice::SYNC_DELETE, OnlineChange::None);
        entries_.remove(entry);
    }
    // Sent after the removal and also when no entry was found, so an observer should use the ids
    // and not expect findBuddy to succeed.
    observers_.notify({FriendEvent::kDeleted, buddy.userid(), buddy.playerid()});
}

void GamePlayerFriend::updateEntry(const gm::ObjBuddy& buddy)
{
    auto* entry = findBuddy(buddy.userid(), buddy.playerid());
    if (!entry)
        return;

    // Compared before the update overwrites the old state. An offline entry whose record says
    // online gives CameOnline, and the observers then get kOnlineChanged.
    auto online = OnlineChange::None;
    if (buddy.online() != entry->getOnline())
        online = buddy.online() ? OnlineChange::CameOnline : OnlineChange::WentOffline;
    // The hook comes before the update so that it can compare the old entry with the new status.
    operateExt(statusOf(buddy), *entry, Notice::SYNC_UPDATE, online);
    entry->update(buddy);

    // One event is sent for each push: if other fields changed along with the online state, only
    // kOnlineChanged is reported.
    const auto kind = online == OnlineChange::None ? FriendEvent::kUpdated : FriendEvent::kOnlineChanged;
    observers_.notify({kind, buddy.userid(), buddy.playerid()});
}
