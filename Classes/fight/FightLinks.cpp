/*
 * Looks up the running scene, its driver and the fight manager anew on each call and passes the
 * request on. No pointer is kept between calls, so a scene that has ended is not reached through
 * an old one. Lookups that find nothing return 0 or null, and commands are dropped.
 */
#include "fight/FightLinks.h"

#include "fight/FightBaseHandler.h"
#include "fight/SceneFight.h"
#include "logic/battle/VXGameFightMgr.h"

namespace fightlinks {

namespace {

// Null both without a running scene and while that scene has no driver, so callers need just one
// test.
FightBaseHandler* driver()
{
    SceneFight* scene = SceneFight::running();
    return scene ? scene->getFightHandler() : nullptr;
}

} // namespace

int behaviourIndex()
{
    const FightBaseHandler* handler = driver();
    return handler ? handler->getBehaviorIndex() : 0;
}

VXGameFightSeq* currentFightSeq()
{
    VXGameFightMgr* fights = VXGameFightMgr::existing();
    // The type is checked before the fight is fetched, so a sequence of another sort at place 0
    // gives null.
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

std::vector<FightEffectEntry> effectList(int listId, int skillId, int ownerIndex)
{
    // parseConf needs somewhere to put its count, but the length of the returned list is what is
    // used here.
    int count = 0;
    std::vector<FightEffectEntry> entries;
    for (const confData& entry : SceneFight::parseConf(listId, count, skillId, ownerIndex))
        entries.push_back({.layerType = entry.layerType,
                           .effectId = entry.effectId,
                           .call = entry.call,
                           .startDelayMs = entry.delayMs,
                           .skillId = entry.skillId,
                           .posIndex = entry.ownerIndex});
    return entries;
}

void createSound(const std::string& name, int delayMs)
{
    if (SceneFight* scene = SceneFight::running())
        scene->createSound(name.c_str(), static_cast<float>(delayMs));
}

void shakeScene(float delaySeconds)
{
    if (FightBaseHandler* handler = driver())
        handler->shakeScene(delaySeconds);
}

void enableUserSkill(bool enabled)
{
    if (FightBaseHandler* handler = driver())
        handler->EnableUserSkill(enabled);
}

void updataRealTimeHp(int fighterIndex, int hp)
{
    if (FightBaseHandler* handler = driver())
        handler->updataRealTimeHp(fighterIndex, hp);
}

} // namespace fightlinks
