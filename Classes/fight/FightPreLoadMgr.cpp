#include "fight/FightPreLoadMgr.h"

#include "engine/Director.h"

FightPreLoadMgr::FightPreLoadMgr() : slots_(engine::winSize()) {}

FightPreLoadMgr::~FightPreLoadMgr() = default;

float FightPreLoadMgr::getNodePosition(int slot, int axis) const
{
    const engine::Vec2 point = slots_.at(slot);
    return axis == 0 ? point.x : point.y;
}

void FightPreLoadMgr::preloadImage() {}
void FightPreLoadMgr::clearAlreadyOverTexture() {}
void FightPreLoadMgr::parseFolder(std::vector<std::string>&, int) {}
void FightPreLoadMgr::preloadSequence(std::vector<std::string>&, int) {}
void FightPreLoadMgr::requestAll(const std::vector<std::string>&) {}
