/*
 * Lets an NPC appear at once or out of an effect. With an effect, the node exists first without a
 * body; a timed sequence calls onInitControl, which builds the body and allows touches. The fight
 * status may be set before or after that, so both paths end in placeFightMark.
 */
#include "Scene/map/CCNpcRefreshControl.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "particles/ParticleEmitter.h"
#include "skeleton/Skeleton.h"

namespace act = engine::act;

namespace {

enum Status { kIdle, kFighting };

constexpr TextId kBusyFighting{1000};
constexpr engine::Size kFightMarkSize{95, 91};

engine::Node* createFightMark()
{
    std::vector<engine::SpriteFrame*> frames;
    for (const char* picture : {"comm/fight1.png", "comm/fight2.png", "comm/fight2.png"})
        frames.push_back(engine::SpriteFrame::create(picture, engine::Rect{{}, kFightMarkSize}));

    auto* mark = engine::Sprite::create();
    mark->setSize(kFightMarkSize);
    mark->runAction(act::repeatForever(act::animate(frames, 0.2f)));
    return mark;
}

} // namespace

CCNpcRefreshControl* CCNpcRefreshControl::create(int npcId, int effect)
{
    auto* npc = engine::make<CCNpcRefreshControl>();
    return npc->initItembyEffect(npcId, effect) ? npc : nullptr;
}

bool CCNpcRefreshControl::initItembyEffect(int npcId, int effect)
{
    npcId_ = npcId;
    if (effect == kSmoke) {
        auto* smoke = engine::Skeleton::create("spine/gas.json", "spine/gas.atlas");
        // The body appears halfway through the smoke: an animation of 2 seconds gives 1 before and
        // 1 after. If it cannot be played, both waits are 0.
        const float half = smoke && smoke->play("animation", true) ? smoke->durationOf("animation") / 2 : 0;
        appearFrom(smoke, half, half);
    } else if (effect == kPetals) {
        auto* petals = engine::ParticleEmitter::create("Particles/huaban.plist");
        if (petals)
            petals->setRemovesWhenFinished(true);
        appearFrom(petals, 1.3333334f, 0.6666667f);
    } else {
        return initItem(npcId);
    }
    return true;
}

void CCNpcRefreshControl::appearFrom(Node* effect, float secondsBefore, float secondsAfter)
{
    // Until the body is built there is nothing to tap.
    touchEnabled_ = false;
    auto* holder = ui::node(this, {.tag = kAppearEffectTag, .z = 1});
    holder->addChild(effect);
    // The sequence runs on a child of this NPC, which is why it can capture this. Removing the
    // holder at the end takes the effect with it.
    holder->runAction(act::sequence({act::delay(secondsBefore), act::call([this] { onInitControl(); }),
                                     act::delay(secondsAfter), act::removeSelf()}));
}

void CCNpcRefreshControl::onInitControl()
{
    // If no body can be built, touches stay off.
    touchEnabled_ = initItem(npcId_);
    if (auto* effect = childByTag(kAppearEffectTag))
        effect->setX(width() / 2);
    placeFightMark();
}

void CCNpcRefreshControl::setNpcStatus(int status)
{
    // A repeated status changes nothing, so a running fight animation is not restarted.
    if (std::exchange(status_, status) == status)
        return;
    if (status == kIdle || status == kFighting)
        removeChildByTag(kFightMarkTag);
    if (status == kFighting)
        addChild(createFightMark(), std::nullopt, kFightMarkTag);
    placeFightMark();
}

void CCNpcRefreshControl::placeFightMark()
{
    // Without an anchor, 30 stands in for the foot: a head height of 120 gives 120 - 30 + 15 +
    // 45.5 = 150.5.
    if (auto* mark = childByTag(kFightMarkTag))
        mark->setPosition({width() / 2, headTop(30) + 15 + kFightMarkSize.height / 2});
}

bool CCNpcRefreshControl::ccTouchBegan(const engine::Touch& touch)
{
    return touchEnabled_ && CCNpcControl::ccTouchBegan(touch);
}

void CCNpcRefreshControl::onTap()
{
    auto& map = *CCMyMap::shareMyMap();
    if (status_ == kFighting)
        ui::tip(kBusyFighting);
    else if (!isPlayerBeside())
        walkHere();
    else if (map.getSelectNpc() != npcId_)
        map.showNpcDialog(npcId_, script_);
}
