/*
 * Turns the server's fight records into the hits that the playback walks through. A
 * VXGameFightObjInfo builds its behaviours, reacts and revives in its constructor, and each of
 * these reads its own nested records through the shared FightHit readers, so an object is complete
 * once constructed. Afterwards the playback marks entries through playedPass, and the checks at
 * the end of each container read those marks to decide whether an entry may still start.
 */
#include "logic/battle/FightEffects.h"

#include "gamebase/Rows.h"
#include "proto/msg_fight.pb.h"

namespace {

VXGameFightObjHud toHud(const vx::objfighthud& record)
{
    // The number is cast as it comes, so kAdd = 1 and kFadeOut = 2 have to agree with the values
    // the server sends.
    return {record.skillid(), static_cast<VXGameFightObjHud::Operation>(record.opt())};
}

template <class Hits>
bool hadRun(const Hits& hits, int pass, int index)
{
    // An index with no row counts as run, so a caller has nothing to start there.
    const FightHit* hit = rowAt(hits, index);
    if (!hit || hit->playedPass >= 0)
        return true;
    // Keeps two hits on one fighter out of the same pass. With targets 9, 9, 10 and entry 0 played
    // in pass 0, entry 1 is refused in pass 0 but free in pass 1, while entry 2 is free at once.
    return std::ranges::any_of(hits, [&](const FightHit& other) {
        return &other != hit && other.getTargetIndex() == hit->getTargetIndex() && other.playedPass == pass;
    });
}

} // namespace

void FightHit::addTargetBufs(const vx::objfighthud& record)
{
    target_.buffs.push_back(toHud(record));
}

void FightHit::addTargetHots(const vx::objfighthud& record)
{
    target_.hots.push_back(toHud(record));
}

void FightHit::addTargetShields(const vx::objfighthud& record)
{
    target_.shields.push_back(toHud(record));
}

void FightHit::addAttackBufs(const vx::objfighthud& record)
{
    attacker_.buffs.push_back(toHud(record));
}

void FightHit::addAttackHots(const vx::objfighthud& record)
{
    attacker_.hots.push_back(toHud(record));
}

void FightHit::addAttackShields(const vx::objfighthud& record)
{
    attacker_.shields.push_back(toHud(record));
}

// Works for any record with these field names. The body can stay out of the header because the
// constructors that use it are all in this file.
template <class Record>
void FightHit::readTarget(const Record& record)
{
    targetIndex_ = record.targetindex();
    target_.changeHp = record.targetchanghehp();
    target_.effect = record.targeteffect();
    for (const auto& hud : record.targetbuff())
        addTargetBufs(hud);
    for (const auto& hud : record.targethot())
        addTargetHots(hud);
    for (const auto& hud : record.targetshield())
        addTargetShields(hud);
}

template <class Record>
void FightHit::readAttacker(const Record& record)
{
    attacker_.changeHp = record.attackchangehp();
    attacker_.effect = record.attackeffect();
    for (const auto& hud : record.attackbuff())
        addAttackBufs(hud);
    for (const auto& hud : record.attackhot())
        addAttackHots(hud);
    for (const auto& hud : record.attackshield())
        addAttackShields(hud);
}

VXGameFightObjTarget::VXGameFightObjTarget(const vx::objfighttarget& record)
{
    readTarget(record);
    readAttacker(record);
}

VXGameFightObjReact::VXGameFightObjReact(const vx::objfightreact& record) : FightHit(record.skillid())
{
    readTarget(record);
    readAttacker(record);
}

VXGameFightObjRevive::VXGameFightObjRevive(const vx::objfightrevive& record) : FightHit(record.skillid())
{
    // Only the target's half is read, so the attacker's outcome keeps its zeros and empty lists.
    readTarget(record);
}

VXGameFightObjBehavior::VXGameFightObjBehavior(const vx::objfightbehavior& record)
{
    for (const auto& target : record.target())
        addFightObjTarget(target);
}

VXGameFightObjTarget* VXGameFightObjBehavior::getObjTargetByIndex(int index)
{
    return rowAt(targets_, index);
}

bool VXGameFightObjBehavior::checkTargetHadRunned(int /*fighterIndex*/, int pass, int index) const
{
    return hadRun(targets_, pass, index);
}

VXGameFightObjInfo::VXGameFightObjInfo(const vx::objfightinfo& record)
{
    for (const auto& behavior : record.behavior())
        addFightBehaviors(behavior);
    for (const auto& react : record.react())
        addFightReacts(react);
    for (const auto& revive : record.revive())
        addFightRevives(revive);
}

VXGameFightObjBehavior* VXGameFightObjInfo::getFightBehaviorByIndex(int index)
{
    return rowAt(behaviors_, index);
}

bool VXGameFightObjInfo::checkReactHadRunned(int /*fighterIndex*/, int pass, int index) const
{
    return hadRun(reacts_, pass, index);
}

bool VXGameFightObjInfo::checkReviveHadRunned(int /*fighterIndex*/, int pass, int index) const
{
    return hadRun(revives_, pass, index);
}
