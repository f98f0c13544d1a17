/*
 * Adds up the bonuses of the role's acupoints, each worked out from its current level on both
 * ladders.
 */
#include "logic/meridians/VXGamePlayerNadis.h"

#include "gamebase/Rows.h"

namespace {
const RegisterDataModule<VXGamePlayerNadis> kPrototype;
}

VXGameFightAttrSpan VXGamePlayerAcupoint::getFightSpan() const
{
    const auto* level = getAcupointLevelData(level_);
    // A level outside its ladder adds nothing, while a missing root bone level only leaves the
    // acupoint's own bonus unraised.
    if (!level)
        return {};
    const auto* genGu = getGenGuLevelData(genGuLevel_);
    return genGu ? level->span * genGu->span : level->span;
}

VXGameFightAttrSpan VXGamePlayerNadis::getFightSpan() const
{
    VXGameFightAttrSpan sum;
    for (const auto& acupoint : acupoints_)
        sum = sum + acupoint.getFightSpan();
    return sum;
}

VXGamePlayerAcupoint* VXGamePlayerNadis::getAcupoint(int index)
{
    return rowAt(acupoints_, index);
}
