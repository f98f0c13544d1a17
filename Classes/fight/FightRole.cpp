/*
 * Builds a fighter's figure from its member data and plays its stand loop, its selection mark and
 * one skill of its own. initItem sets things up in a fixed order, because later steps use what
 * earlier ones stored. Slots 9 to 17 stand mirrored. runSkillAction hands skills to FightBaseNode
 * except kSkill330101, which it turns into a dash when the behaviour index and the skill's data
 * allow it.
 */
#include "fight/FightRole.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Environment.h"
#include "engine/Files.h"
#include "engine/Sprite.h"
#include "fight/FightLinks.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "logic/battle/VXGameSkillMgr.h"

namespace act = engine::act;

namespace {

constexpr float kFigureScale = 1.2f;
// This figure is drawn at its own size.
constexpr int kUnscaledFigure = 2;
constexpr int kStandFrames = 5;
constexpr int kSelectionFrames = 20;

bool isRightSide(int slot)
{
    return slot >= 9 && slot <= 17;
}

std::vector<engine::SpriteFrame*> sheetFrames(const char* sheet)
{
    if (!engine::files::exists(sheet) || !engine::frameCache().loadSheet(sheet))
        return {};
    auto frames = fightFrames([](int i) { return formatText("e%d.png", i); }, 0, kSelectionFrames - 1);
    return frames;
}

} // namespace

FightRole* FightRole::create(const VXGameFightObjMember& member)
{
    auto* role = engine::make<FightRole>();
    return role->initItem(member) ? role : nullptr;
}

bool FightRole::initItem(const VXGameFightObjMember& member)
{
    setMember(member);
    makeLayers();
    const float scale = member.getMemberId() == kUnscaledFigure ? 1.f : kFigureScale;
    addFigure(scale, isRightSide(member.getIndex()));
    // Needs the member and figure set above and provides the stand animation, so it comes before
    // runStandAction.
    initStandAction();
    initFightActoin();
    runStandAction();
    addFigureParts(member.getMemberHp(), engine::kWhite);

    int sex = 1;
    int phyle = 0;
    GameComm::getSexAndPhyle(member.getMemberId(), sex, phyle);
    setFemale(sex == 0);
    return true;
}

void FightRole::initStandAction()
{
    const VXGameFightObjMember* member = getMember();
    const std::string sheet = fightSheet();
    if (!member || !engine::files::exists(sheet) || !engine::frameCache().loadSheet(sheet))
        return;
    std::vector<engine::SpriteFrame*> frames;
    // A random first frame lets fighters created together move out of step: start 3 gives 3, 4, 0,
    // 1, 2.
    const int start = engine::randomBelow(kStandFrames);
    for (int k = 0; k < kStandFrames; ++k) {
        const int index = (start + k) % kStandFrames;
        engine::SpriteFrame* frame = engine::frameCache().find(formatText("stand_%d.png", index));
        if (!frame)
            continue;
        frames.push_back(frame);
        // The height comes from frame 0 wherever the loop starts, so it does not vary with the
        // random start.
        if (index == 0)
            setFigureHeight(frame->size().height * (member->getMemberId() == kUnscaledFigure ? 1.f : kFigureScale));
    }
    setStandAnimation(engine::Animation::create(frames, 0.2f));
    if (engine::Sprite* figure = getFigure(); figure && !frames.empty())
        figure->setFrame(frames.front());
    // The frame names carry no fighter id, so a sheet left loaded could answer for the next
    // fighter's frames.
    engine::frameCache().unloadSheet(sheet);
}

void FightRole::initDirection()
{
    if (engine::Sprite* figure = getFigure())
        figure->setFlippedX(isRightSide(getSlot()));
}

void FightRole::showSkillSelectedEffect()
{
    // Only one child may carry the tag, as SkillSelectedEnd finds the mark by it.
    destroySkillSelectedEffect();
    auto* mark = engine::Sprite::create();
    mark->setPosition({0, 0});
    addChild(mark, 1, kSelectionTag);
    const auto frames = sheetFrames("fight/sel1.plist");
    mark->runAction(act::sequence({act::animate(frames, 0.1f), act::call([this] { SkillSelectedEnd(); })}));
}

void FightRole::SkillSelectedEnd()
{
    auto* mark = childByTag<engine::Sprite>(kSelectionTag);
    if (!mark)
        return;
    const auto frames = sheetFrames("fight/sel0.plist");
    mark->stopAllActions();
    if (!frames.empty())
        mark->runAction(act::repeatForever(act::animate(frames, 0.1f)));
}

void FightRole::destroySkillSelectedEffect()
{
    removeChildByTag(kSelectionTag);
}

void FightRole::runSkillAction(int kind, int skillId, FightReport report)
{
    const int behaviour = fightlinks::behaviourIndex();
    const VXGameSkillMgr* skills = VXGameSkillMgr::existing();
    const VXGameSkillItem* skill = skills ? skills->findSkillItem(skillId) : nullptr;
    const VXGameSkillEffect* effects = skill ? (isFemale() ? skill->getFemale() : skill->getMale()) : nullptr;
    if (skillId != kSkill330101 || behaviour == 0 || !effects || !getFigure()) {
        FightBaseNode::runSkillAction(kind, skillId, std::move(report));
        return;
    }
    // Reported before the dash, so the driver goes on without waiting for the movement.
    report();
    rememberSkill(skillId);
    runDash(behaviour, *effects);
}

void FightRole::runDash(int behaviour, const VXGameSkillEffect& effects)
{
    const bool right = isRightSide(getSlot());
    const float dash = 2.f * effects.distance;
    const bool odd = behaviour % 2 == 1;
    // With distance 100, slot 12 gets dx -200 for behaviour 1 and 200 for behaviour 2; slot 3 gets
    // the opposite. Odd behaviours also turn the figure against its usual direction.
    const float dx = odd ? (right ? -dash : dash) : (right ? dash : -dash);
    engine::Sprite* figure = getFigure();
    figure->setFlippedX(odd ? !right : right);

    const float pause = behaviour == 2 ? 0.32f : 0.192f;
    // The move runs on this node and the frames on the figure, so stopping the figure's actions
    // leaves the move alone. The frames wait 0.16 seconds, just as long as the move takes.
    runAction(act::sequence({act::moveBy(0.16f, {dx, 0}), act::delay(pause), act::call([this] { skillEffect(); })}));
    figure->stopAllActions();
    figure->runAction(act::sequence({act::delay(0.16f), act::animate(createSkillActionArray(kSkill330101), 0.064f),
                                     act::call([this] { runStandAction(); })}));
}
