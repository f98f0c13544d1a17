/*
 * Gives an NPC a player's figure, name and data from a record. Creation fails if the figure cannot
 * be shown, whereas an update that names no player keeps the old figure.
 */
#include "Scene/map/CCNpcRoleControl.h"

#include "engine/Log.h"
#include "proto/msg_npc.pb.h"

CCNpcRoleControl* CCNpcRoleControl::create(const vx::obj_role_npc& record)
{
    auto* npc = engine::make<CCNpcRoleControl>();
    return npc->initItem(record) ? npc : nullptr;
}

bool CCNpcRoleControl::initItem(const vx::obj_role_npc& record)
{
    if (!showPlayer(record))
        return false;
    // Comes after showPlayer, which sets npcId_ and the figure.
    showData(record);
    return addShadowAndSayTexts();
}

void CCNpcRoleControl::updateData(const vx::obj_role_npc& record)
{
    if (namesPlayer(record))
        showPlayer(record);
    else
        engine::log("[er]CCNpcRoleControl::updateData(1193)::pid=0 && uid=0");
    // Runs in either case, so data and name follow the record even when the figure stays.
    showData(record);
}

bool CCNpcRoleControl::showPlayer(const vx::obj_role_npc& record)
{
    npcId_ = record.npcid();
    direction_ = record.direction();
    return updataFigureByRole(record.userid(), record.phyle(), record.sexy(), direction_);
}

void CCNpcRoleControl::showData(const vx::obj_role_npc& record)
{
    takePrivateData(record);
    updataName(namesPlayer(record));
}
