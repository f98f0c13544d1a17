/*
 * Builds a skill button out of sprites and switches it between three looks. Creation copies the
 * fighter's skill into the button, lays out icon, frame, hidden grey picture and cost, and then
 * sets the first look through the same call that later changes use. The looks differ in two
 * things: whether the grey picture is visible and whether the container holds a ring. The
 * container is held weakly, and a change of look empties it first.
 */
#include "fight/FightBtnSkill.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Files.h"
#include "fight/FightBaseNode.h"
#include "gamebase/Text.h"
#include "logic/battle/VXGameSkillMgr.h"

namespace act = engine::act;

namespace {

constexpr float kScale = 1.3f;
constexpr char kFrame[] = "fight/not.png";
constexpr char kRingSheet[] = "fight/seff1.plist";
constexpr int kLastRingFrame = 19;

// Gives an empty name when there is no manager or it does not know the skill.
std::string skillImage(int skillId)
{
    const VXGameSkillMgr* skills = VXGameSkillMgr::existing();
    const VXGameSkillItem* skill = skills ? skills->findSkillItem(skillId) : nullptr;
    return skill ? skill->getImage() : std::string();
}

} // namespace

FightBtnSkill* FightBtnSkill::create(engine::MenuCallback action, const VXGameFightObjSkill* skill, bool large,
                                     engine::Node* container)
{
    auto* button = engine::make<FightBtnSkill>();
    button->setCallback(std::move(action));
    return button->initItem(skill, large, container) ? button : nullptr;
}

bool FightBtnSkill::initItem(const VXGameFightObjSkill* skill, bool large, engine::Node* container)
{
    large_ = large;
    container_ = container;
    // Small buttons shrink the frame more than the icon: 0.77 * 1.3 = 1.001 against 1.3 for a
    // large one.
    const float frameScale = baseScale() * kScale;
    // A locked button keeps skill_ empty and the id at 0. Its state stays at the default
    // kClickable, so isUsable() and not getStatus() tells it apart.
    if (!skill || skill->skillLevel < 1) {
        const engine::Size frame = ui::pictureSize(kFrame) * frameScale;
        ui::sprite(this, kFrame, {.at = {frame.width / 2 + 2, frame.height / 2 + 2}, .scale = frameScale});
        setSize(frame);
        return true;
    }

    skill_ = *skill;
    skillId_ = skill->skillId;
    // Points into the button's own copy, so it does not depend on how long the caller's skill
    // lives.
    setUserData(&*skill_);
    const std::string image = skillImage(skillId_);
    const float iconScale = (large_ ? 1.35f : 1.f) * kScale;
    engine::Sprite* icon =
        ui::sprite(this, formatText("skill/%s.png", image), {.anchor = ui::kBottomLeft, .scale = iconScale});
    const engine::Size size = icon->size() * iconScale;
    setSize(size);
    ui::sprite(this, kFrame, {.at = size.center(), .z = -1, .scale = frameScale});
    // Same anchor and scale as the icon, so that it covers the icon exactly when shown.
    ui::sprite(this, formatText("skill/%s_gray.png", image),
               {.visible = false, .tag = kGreyTag, .anchor = ui::kBottomLeft, .scale = iconScale});
    ui::sprite(this, formatText("fight/%d.png", skill->needSp), {.at = {size.width / 2, 25}, .z = 1, .scale = kScale});
    // Comes last because the status looks up the grey picture by its tag.
    setStatus(skill->selected ? kSelected : kClickable);
    return true;
}

void FightBtnSkill::setStatus(int state)
{
    state_ = state;
    switch (state) {
    case kClickable:
        runCanClickAction();
        break;
    case kGrey:
        runUnClickAction();
        break;
    case kSelected:
        runSelectedAction();
        break;
    default:
        break;
    }
}

void FightBtnSkill::runCanClickAction()
{
    if (engine::Node* grey = childByTag(kGreyTag))
        grey->setVisible(false);
    // With one container for several buttons this also removes a ring that another button put
    // there, so the newly chosen button has to be updated last.
    if (engine::Node* container = container_.get())
        container->removeAllChildren(true);
}

void FightBtnSkill::runUnClickAction()
{
    if (engine::Node* grey = childByTag(kGreyTag))
        grey->setVisible(true);
    if (engine::Node* container = container_.get())
        container->removeAllChildren(true);
}

void FightBtnSkill::runSelectedAction()
{
    if (engine::Node* grey = childByTag(kGreyTag))
        grey->setVisible(false);
    engine::Node* container = container_.get();
    if (!container)
        return;
    container->removeAllChildren(true);
    std::vector<engine::SpriteFrame*> frames;
    if (engine::files::exists(kRingSheet) && engine::frameCache().loadSheet(kRingSheet))
        frames = fightFrames([](int i) { return formatText("seff%d.png", i); }, 1, kLastRingFrame);
    // Without the sheet the ring is an empty sprite that is never animated.
    auto* ring = engine::Sprite::create();
    if (!frames.empty())
        ring->setFrame(frames.front());
    ring->setPosition({-5, 25});
    ring->setScale((large_ ? 1.53f : 1.2f) * kScale);
    container->addChild(ring);
    if (!frames.empty())
        ring->runAction(act::repeatForever(act::animate(frames, 0.1f)));
}
