#include "fight/FightLinks.h"

#include "gamebase/NotBuilt.h"
#include "logic/battle/VXGameFightMgr.h"

namespace fightlinks {

int behaviourIndex()
{
    NOT_BUILT("FightBaseHandler"); // the driver's behaviour index
    return 0;
}

VXGameFightSeq* currentFightSeq()
{
    VXGameFightMgr* fights = VXGameFightMgr::existing();
    if (!fights || fights->getSeqType(0) != VXGameFightMgr::kFightSeq)
        return nullptr;
    return fights->getFight(0);
}

VXGameFightObjBehavior* behaviourOf(int index)
{
    VXGameFightSeq* seq = currentFightSeq();
    VXGameFightObjInfo* info = seq ? seq->getFightInfo() : nullptr;
    return info ? info->getFightBehaviorByIndex(index) : nullptr;
}

std::vector<FightEffectEntry> effectList(int /*listId*/, int /*skillId*/, int /*ownerIndex*/)
{
    NOT_BUILT("SceneFight"); // SceneFight::parseConf(listId, count, skillId, ownerIndex)
    return {};
}

void createSound(const std::string& /*name*/, int /*delayMs*/)
{
    NOT_BUILT("SceneFight"); // the fight scene's createSound(name, delayMs)
}

void shakeScene(float /*delaySeconds*/)
{
    NOT_BUILT("FightBaseHandler"); // driver->shakeScene(delaySeconds)
}

void enableUserSkill(bool /*enabled*/)
{
    NOT_BUILT("FightBaseHandler"); // driver->EnableUserSkill(enabled)
}

void updataRealTimeHp(int /*fighterIndex*/, int /*hp*/)
{
    NOT_BUILT("FightBaseHandler"); // driver->updataRealTimeHp(fighterIndex, hp)
}

} // namespace fightlinks
