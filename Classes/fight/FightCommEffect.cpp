#include "fight/FightCommEffect.h"

FightCommEffect* FightCommEffect::create(FightReport report, const FightEffectEntry& entry, int ownerSlot)
{
    auto* effect = engine::make<FightCommEffect>();
    return effect->initItem(std::move(report), entry, ownerSlot) ? effect : nullptr;
}

void FightCommEffect::setEntry(const FightEffectEntry& entry, int ownerSlot)
{
    entry_ = entry;
    ownerSlot_ = ownerSlot;
    flipped_ = entry.posIndex > 8;
}

bool FightCommEffect::initItem(FightReport report, const FightEffectEntry& entry, int ownerSlot)
{
    setEntry(entry, ownerSlot);
    setReport(std::move(report));
    if (entry_.call)
        this->report();
    setOver();
    setInitialised();
    return true;
}

bool FightCommEffect::updata()
{
    return FightBaseEffect::updata();
}

void FightCommEffect::parseFile() {}
void FightCommEffect::createSprAndAction(const FightEffectElement&) {}
void FightCommEffect::createPngSpr(const FightEffectElement&, engine::Vec2, engine::Vec2, float, int) {}
void FightCommEffect::createPlistSpr(const FightEffectElement&, engine::Vec2, engine::Vec2, float, int) {}
void FightCommEffect::createSpineSpr(const FightEffectElement&, engine::Vec2, engine::Vec2, float, int) {}
void FightCommEffect::createParticleSpr(const FightEffectElement&, engine::Vec2, engine::Vec2, float, int) {}
void FightCommEffect::removeEffectSpr(engine::Node&) {}
