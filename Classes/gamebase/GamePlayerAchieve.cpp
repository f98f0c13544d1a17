#include "gamebase/GamePlayerAchieve.h"

#include "gamebase/Rows.h"

const GamePlayerMyAchieve* GamePlayerAchieve::getMyAchieveItem(int achieveId) const
{
    return progressIndex_.find(achieveId);
}
