/*
 * Fills a PlayerNpc from a record, both at creation and on later updates, choosing a player's
 * figure or the NPC's own each time.
 */
#include "Scene/map/CCNpcMasterControl.h"

#include "proto/msg_npc.pb.h"

CCNpcMasterControl* CCNpcMasterControl::create(const vx::obj_master_npc& record)
{
    auto* npc = engine::make<CCNpcMasterControl>();
    return npc->initItem(record) ? npc : nullptr;
}

bool CCNpcMasterControl::initItem(const vx::obj_master_npc& record)
{
    updateData(record);
    return addShadowAndSayTexts();
}

void CCNpcMasterControl::updateData(const vx::obj_master_npc& record)
{
    npcId_ = record.npcid();
    if (namesPlayer(record))
        updataFigureByRole(record.userid(), record.phyle(), record.sexy(), record.direction());
    else
        updataFigureByNpc(record.npcid());

    takePrivateData(record);
    // A record without a level leaves the last one standing; until one arrives it is -1.
    if (record.has_masterlevel())
        masterLevel_ = record.masterlevel();
    status_ = record.status();
    updataName(namesPlayer(record));
}
