/*
 * Mirrors the server's enemy list: the first answer fills it, and later pushes add, delete or
 * update single entries and then tell the observers. A deletion asked for here leaves the list
 * alone until the server pushes it. Entries are found by user id and player id together.
 */
#include "gamebase/gm_friend/GamePlayerEnemy.h"

#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/gm_friend/msg_friend.pb.h"

namespace {
constexpr TextId kDeleted{835};
constexpr TextId kNotDeleted{765};
} // namespace

bool GamePlayerEnemy::initDefaultValue()
{
    handlers_.on(this, &GamePlayerEnemy::onRespRoster);
    handlers_.on(this, &GamePlayerEnemy::onRespSyncRoster);
    handlers_.on(this, &GamePlayerEnemy::rspDelEnemy);
    return send(ownRequest<gm::req_enemy>());
}

bool GamePlayerEnemy::reqDelEnemy(int userId, int playerId)
{
    auto request = ownRequest<gm::req_delenemy>();
    request.set_buddy_userid(userId);
    request.set_buddy_playerid(playerId);
    return send(request);
}

// An override chooses the class of the entries; each new one is filled right after it is appended.
std::unique_ptr<GamePlayerEnemyItem> GamePlayerEnemy::createEnemyItem() const
{
    return std::make_unique<GamePlayerEnemyItem>();
}

void GamePlayerEnemy::onRespRoster(const gm::rsp_enemy& answer)
{
    for (const auto& buddy : answer.buddys())
        onAddEnemyItem(buddy);
    setComplete();
}

void GamePlayerEnemy::onRespSyncRoster(const gm::rsp_sync_enemy& notice)
{
    // The entry is optional on the wire; without it there is nothing to change.
    if (!notice.has_buddy())
        return;
    switch (notice.method()) {
    case gm::rsp_sync_enemy::SYNC_ADD:
        onAddEnemyItem(notice.buddy());
        break;
    case gm::rsp_sync_enemy::SYNC_DELETE:
        onDeleteEnemy(notice.buddy());
        break;
    case gm::rsp_sync_enemy::SYNC_UPDATE:
        onUpdateEnemy(notice.buddy());
        break;
    }
    // The wire method is cast straight to Change, so both enums must keep the same numbers.
    // Observers hear of a deletion or update even when the player was not listed.
    observers_.notify(static_cast<Change>(notice.method()));
}

// Only shows the outcome; the entry goes when the push with SYNC_DELETE arrives.
void GamePlayerEnemy::rspDelEnemy(const gm::rsp_delenemy& answer)
{
    screens::tip(text(answer.result() == gm::rsp_delenemy::RET_SUCCESS ? kDeleted : kNotDeleted));
}

void GamePlayerEnemy::onAddEnemyItem(const gm::ObjBuddy& buddy)
{
    entries_.append(createEnemyItem()).fill(buddy);
}

void GamePlayerEnemy::onDeleteEnemy(const gm::ObjBuddy& buddy)
{
    entries_.remove(getEnemyById(buddy.userid(), buddy.playerid()));
}

void GamePlayerEnemy::onUpdateEnemy(const gm::ObjBuddy& buddy)
{
    // A player who is not listed is passed over, not added.
    if (auto* entry = getEnemyById(buddy.userid(), buddy.playerid()))
        entry->update(buddy);
}
