#include "fight/FightBaseNode.h"

#include "engine/Animation.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "fight/FightBaseHud.h"

int fightPercent(long long value, long long maximum)
{
    if (maximum <= 0)
        return 0;
    return static_cast<int>(value * 100 / maximum);
}

FightBaseNode* FightBaseNode::create(const VXGameFightObjMember& member)
{
    auto* node = engine::make<FightBaseNode>();
    return node->initItem(member) ? node : nullptr;
}

FightBaseNode::~FightBaseNode() = default;

bool FightBaseNode::initItem(const VXGameFightObjMember& member)
{
    member_ = member;
    return true;
}

void FightBaseNode::initFightActoin() {}
void FightBaseNode::runStandAction() {}
void FightBaseNode::runPreEffect(int)
{
    callback_();
}
void FightBaseNode::runMoveToAction(int)
{
    callback_();
}
void FightBaseNode::runSkillAction(int, int, FightReport report)
{
    report();
}
void FightBaseNode::skillEffect() {}
void FightBaseNode::runSkillTracer(int)
{
    callback_();
}
void FightBaseNode::runHittedAction(int, int, int, int)
{
    callback_();
}
void FightBaseNode::hittedBehave(engine::Node&, int) {}
void FightBaseNode::runDeadAction() {}
void FightBaseNode::runMoveBackAction()
{
    callback_();
}
void FightBaseNode::addJumpWord(int, std::string_view, int, int) {}
void FightBaseNode::doLayoutOfJumpWord() {}
void FightBaseNode::ResetHud() {}
void FightBaseNode::ResetNode(const VXGameFightObjMember&) {}
void FightBaseNode::createHud(const VXGameFightObjHud&, int) {}
void FightBaseNode::updataBufLayer() {}
void FightBaseNode::nodeHpAndHudhange() {}
void FightBaseNode::playHittedSound(int, int) {}
void FightBaseNode::shouldplayHittedSound() {}
std::vector<engine::SpriteFrame*> FightBaseNode::createSkillActionArray(int) const
{
    return {};
}
void FightBaseNode::runEscapeAction(FightReport report)
{
    report();
}
void FightBaseNode::destroyFromeTeam() {}
void FightBaseNode::showRedSprite() {}
void FightBaseNode::hideRedSprite() {}
int FightBaseNode::getHp() const
{
    return 0;
}
int FightBaseNode::getMaxHp() const
{
    return member_ ? member_->getMemberMaxHp() : 0;
}
int FightBaseNode::getSp() const
{
    return 0;
}
void FightBaseNode::showHp(int) {}
void FightBaseNode::showSp(int) {}
engine::Sprite* FightBaseNode::getFigure() const
{
    return childByTag<engine::Sprite>(kFigureTag);
}
std::vector<FightBaseHud*> FightBaseNode::getHuds() const
{
    return {};
}
