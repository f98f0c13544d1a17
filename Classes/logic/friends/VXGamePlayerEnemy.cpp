/*
 * Has the base enemy list create entries that carry a profile, and returns them as that type.
 */
#include "logic/friends/VXGamePlayerEnemy.h"

#include "proto/obj_friend_buddydata.pb.h"

namespace {
const RegisterDataModule<VXGamePlayerEnemy> registration;
}

void VXGamePlayerEnemyItem::parseData(const std::string& bytes)
{
    vx::obj_enemy_buddydata record;
    // Empty or unreadable bytes leave the earlier profile in place.
    if (!bytes.empty() && record.ParseFromString(bytes))
        setProfile(record);
}

VXGamePlayerEnemyItem* VXGamePlayerEnemy::getEnemy(int index) const
{
    // The cast is valid only while entries come from createEnemyItem; null stays null.
    return static_cast<VXGamePlayerEnemyItem*>(GamePlayerEnemy::getEnemy(index));
}

VXGamePlayerEnemyItem* VXGamePlayerEnemy::getEnemyById(int userId, int playerId) const
{
    return static_cast<VXGamePlayerEnemyItem*>(GamePlayerEnemy::getEnemyById(userId, playerId));
}

std::unique_ptr<GamePlayerEnemyItem> VXGamePlayerEnemy::createEnemyItem() const
{
    return std::make_unique<VXGamePlayerEnemyItem>();
}
