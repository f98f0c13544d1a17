#include "fight/FightTeam.h"

#include "fight/FightBaseNode.h"
#include "fight/FightEffectLayer.h"

FightTeam* FightTeam::create(engine::Size size)
{
    auto* team = engine::make<FightTeam>();
    return team->initItem(size) ? team : nullptr;
}

bool FightTeam::initItem(engine::Size size)
{
    setSize(size);
    return true;
}

FightBaseNode* FightTeam::addTeammate(const VXGameFightObjMember&, FightReport)
{
    return nullptr;
}

FightBaseNode* FightTeam::getTeammate(int slot) const
{
    for (const auto& fighter : fighters_)
        if (fighter->tag() == slot)
            return fighter;
    return nullptr;
}

void FightTeam::removeTeamMembers(FightBaseNode* fighter)
{
    std::erase(fighters_, fighter);
}

void FightTeam::addEffect(int, int, engine::Node*, int) {}
void FightTeam::addEffectParticle(int, int, engine::Vec2, const std::string&, bool, float) {}
void FightTeam::clearLayerByIndex(int) {}
void FightTeam::stopAllChildrenAction() {}
void FightTeam::addHud(int, int) {}
void FightTeam::removeHud(int, int) {}
void FightTeam::updata(float) {}

FightEffectLayer* FightTeam::getEffectLayer(int index) const
{
    return index >= 0 && index < kEffectLayers ? effectLayers_[index] : nullptr;
}

int FightTeam::rowLayerOf(int)
{
    return 5;
}

int FightTeam::effectLayerFor(int rowLayer, int layerType)
{
    if (layerType == 0)
        return rowLayer - 1;
    if (layerType == 1)
        return rowLayer + 1;
    return layerType == 2 || layerType == 20 ? 6 : 0;
}

engine::Layer* FightTeam::getHudLayerOfRow(int) const
{
    return nullptr;
}
