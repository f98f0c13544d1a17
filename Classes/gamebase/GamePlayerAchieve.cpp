#include "gamebase/GamePlayerAchieve.h"

#include "gamebase/Rows.h"

const GamePlayerMyAchieve* GamePlayerAchieve::getMyAchieveItem(int achieveId) const
{
    return findRow(progress_, &GamePlayerMyAchieve::achieveId, achieveId);
}
