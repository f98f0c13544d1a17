/*
 * Reads and fills the two ladders, which get their full length in the constructor and never grow
 * here.
 */
#include "logic/meridians/VXGameAcupoint.h"

#include "gamebase/Rows.h"
#include "proto/msg_nadismgr.pb.h"

const VXGameAcupoint::Level* VXGameAcupoint::getAcupointLevelData(int level) const
{
    return rowAt(levels_, level);
}

const VXGameAcupoint::GenGuLevel* VXGameAcupoint::getGenGuLevelData(int level) const
{
    return rowAt(genGuLevels_, level);
}

void VXGameAcupoint::setAcupointLevelData(const vx::obj_acupoint_level& record)
{
    // The record's own level picks the rung, so records may come in any order. A repeated level
    // overwrites the earlier one, and a level outside the ladder is dropped.
    if (auto* level = rowAt(levels_, record.level())) {
        *level = {VXGameFightAttrSpan(record.fightspan()), record.needjingyuan(), record.needplayerlv(), record.coin(),
                  record.successrate()};
    }
}

void VXGameAcupoint::setGenGuLevelData(const vx::obj_gengu_level& record)
{
    if (auto* level = rowAt(genGuLevels_, record.level()))
        *level = {VXGameFightAttrSpan(record.fightspan()), toArticleItems(record.articlesitems())};
}
