/*
 * Plays one scripted battle effect by turning the blocks of its script into pictures, frame
 * animations, skeletons and particles with timed actions. Control runs as a chain: after the start
 * delay the first block is read, and the actions of a block include a continuation that reads the
 * next one, so the script's own delays set the pace. The report to the driver runs on a separate
 * timer when a block names a call time. The effect can go once it is initialised, over and no
 * longer showing anything it must wait for. The position index decides the side, left up to 8 and
 * right above it, and with it flips and enemy centre.
 */
#include "fight/FightCommEffect.h"

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "fight/FightBaseNode.h"
#include "fight/FightLinks.h"
#include "fight/FightPreLoadMgr.h"
#include "fight/FightTeam.h"
#include "gamebase/Saturated.h"
#include "gamebase/Text.h"
#include "gamebase/loading/VXGameParticleManager.h"
#include "logic/battle/VXGameFightSeq.h"
#include "particles/ParticleEffect.h"
#include "skeleton/Skeleton.h"

#include <cmath>
#include <numbers>

namespace act = engine::act;
using engine::Vec2;
using Element = FightEffectElement;

namespace {

constexpr float kPictureScale = 1.5f;
constexpr float kHangingScale = 1.3f;
constexpr float kFadeSeconds = 0.2f;
constexpr int kPlistFrames = 40;
constexpr int kLoopedWhileMoving = 10;
constexpr int kTargetDistanceEffect = 4;
constexpr int kDashSlash = 300;
constexpr float kPi = 3.1415926f;

// The values are compared directly with the type number of a script block, so their order is
// fixed: kCorner has to stay 5 and kHanging 6.
enum Mode { kPlain, kEnemyCentre, kStageCentre, kEachTarget, kEnemyCentreOffset, kCorner, kHanging };

float seconds(int milliseconds)
{
    return fightScriptSeconds(static_cast<float>(milliseconds));
}

float degrees(float radians)
{
    return radians * 180 / kPi;
}

// Scripts give the scale in thousandths: 1500 means 1.5.
float scaleOf(const Element& element)
{
    return element.scale / 1000.f;
}

// The targets of the first behaviour of the sequence being played.
std::vector<int> firstBehaviourTargets()
{
    // Stays empty without a behaviour, and callers must allow for that: adjustSpr() then still
    // makes one place, and adjustMovePt() gives no move.
    std::vector<int> targets;
    if (VXGameFightObjBehavior* behaviour = fightlinks::behaviourOf(0))
        for (const auto& target : behaviour->getObjTargets())
            targets.push_back(target.getTargetIndex());
    return targets;
}

bool isSkill330101(int skillId)
{
    return skillId == FightBaseNode::kSkill330101;
}

} // namespace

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

std::string FightCommEffect::folder() const
{
    return formatText("fight/effect/eff_%d", entry_.effectId);
}

bool FightCommEffect::initItem(FightReport report, const FightEffectEntry& entry, int ownerSlot)
{
    // Has to come before the path is built, because folder() reads the effect id from entry_.
    setEntry(entry, ownerSlot);
    setReport(std::move(report));

    const std::string path = folder() + "/conf.txt";
    std::optional<std::vector<Element>> blocks;
    if (engine::files::exists(path))
        if (const auto text = engine::files::read(path))
            blocks = parseFightEffectScript(*text);
    if (!blocks) {
        // Nothing to play; the entry that paces the driver still reports.
        engine::log("[er] effect {} has no script", entry_.effectId);
        // updata() lets the effect go only when it is both initialised and over. Without a call
        // both are set here at once; with one, the second waits for the action.
        setInitialised();
        // Over only once it has reported: the frame pass removes an effect that is over, and with it the report.
        if (entry_.call)
            runAction(act::call([this] {
                reportOnce();
                setOver();
            }));
        else
            setOver();
        return true;
    }

    // From here on parseFile() works from blocks_ alone and does not touch the file again.
    blocks_ = std::move(*blocks);
    running_ = true;
    runAction(act::sequence({act::delay(fightScriptSeconds(entry_.startDelayMs)), continuation()}));
    return true;
}

// The block is chosen when the action fires, not when it is made. A block with three elements
// therefore starts three continuations, which read the next three blocks, each at its own time.
engine::Action* FightCommEffect::continuation()
{
    return act::call([this] { parseFile(); });
}

void FightCommEffect::scheduleCall(int call)
{
    // Set when the timer starts, not when it fires: finishReading() may run in between and must
    // then leave both the report and the end of the effect to the timer.
    callScheduled_ = true;
    // Timed on the effect itself, which stays until the call has come.
    runAction(act::sequence({act::delay(seconds(call)), act::call([this] {
                                 reportOnce();
                                 setOver();
                             })}));
}

void FightCommEffect::finishReading()
{
    setInitialised();
    if (callScheduled_)
        return;
    // A reporting entry whose script names no call time reports once it has been read.
    if (entry_.call)
        reportOnce();
    // Over means that no further block will be started. Sprites and particles may still be
    // showing, and updata() waits for those.
    setOver();
}

void FightCommEffect::parseFile()
{
    // A block with several elements can send more continuations than there are blocks left; the
    // surplus ends here.
    if (nextBlock_ >= blocks_.size())
        return;
    // The counter moves on before anything is created, so with three blocks it reads 3 while the
    // third is handled, which marks that block as the last.
    const Element element = blocks_[nextBlock_++];
    for (const auto& sound : element.sounds)
        fightlinks::createSound(sound.name, sound.delayMs);
    const bool last = nextBlock_ == blocks_.size();
    if (last)
        blocks_.resize(nextBlock_); // the text is no longer needed
    createSprAndAction(element);
    // Must follow createSprAndAction(): a call time in the last block is scheduled there, and
    // without that flag finishReading() would report too early.
    if (last)
        finishReading();
}

Vec2 FightCommEffect::slot(int index) const
{
    return FightPreLoadMgr::getInstance()->getNodePoint(index);
}

// A stage point: x lies halfway between two enemy slots and y comes from one of them. With slot 10
// at x 600 and slot 16 at x 800, a left effect gets 700. The flag changes only the y for effects
// on the left.
Vec2 FightCommEffect::enemyCentre(bool useBottomRight) const
{
    if (entry_.posIndex > 8)
        return {(slot(1).x + slot(8).x) / 2, slot(1).y};
    return {(slot(10).x + slot(16).x) / 2, useBottomRight ? slot(16).y : slot(10).y};
}

// Gives one place for each element to be created. Places are relative to the effect, so points
// taken from the slots or the window have its own position subtracted.
std::vector<Vec2> FightCommEffect::adjustSpr(const Element& element) const
{
    const Vec2 plain{dir() * element.x, static_cast<float>(element.y)};
    const engine::Size window = engine::winSize();
    const Vec2 corner{entry_.posIndex <= 8 ? 0.f : window.width, window.height};
    switch (element.type) {
    case kPlain: {
        // In the second behaviour of this skill a non-zero x1 takes the place of x, while y stays
        // as written.
        const bool secondDash = isSkill330101(entry_.skillId) && fightlinks::behaviourIndex() == 1;
        if (secondDash && element.x1 != 0)
            return {{dir() * element.x1, static_cast<float>(element.y)}};
        return {plain};
    }
    case kEnemyCentre:
        return {enemyCentre(false) - own()};
    case kStageCentre:
        // The offset is not mirrored, so effects of both sides end up at the same point of the
        // stage.
        return {Vec2{(slot(1).x + slot(16).x) / 2 + element.x, slot(1).y + element.y} - own()};
    case kEachTarget: {
        // At least one element, so that the block goes on and calls without targets too.
        const std::size_t count = std::max<std::size_t>(1, firstBehaviourTargets().size());
        // The elements all start at the same place; what sets them apart is the move that
        // adjustMovePt() works out from their index.
        return std::vector<Vec2>(count, plain);
    }
    case kEnemyCentreOffset: {
        // Mirrors the offset so that a positive x pulls the place back towards the effect's own
        // side: 30 becomes -30 for a left slot and stays 30 for a right one.
        const float k = entry_.posIndex > 8 ? 1.f : -1.f;
        return {enemyCentre(true) - own() + Vec2{element.x * k, static_cast<float>(element.y)}};
    }
    case kCorner:
    case kHanging:
        return {corner - own() + Vec2{static_cast<float>(element.x), static_cast<float>(element.y)}};
    default:
        return {{static_cast<float>(element.x), static_cast<float>(element.y)}};
    }
}

Vec2 FightCommEffect::adjustMovePt(const Element& element, int index, float& angle) const
{
    angle = 0;
    // A marker counts only when both coordinates carry it. A mixed pair is taken as plain numbers
    // and returned with angle 0.
    const bool towardTarget = element.moveX == Element::kTowardTarget && element.moveY == Element::kTowardTarget;
    const bool towardCentre =
        element.moveX == Element::kTowardEnemyCentre && element.moveY == Element::kTowardEnemyCentre;
    if (!towardTarget && !towardCentre)
        return {static_cast<float>(element.moveX), static_cast<float>(element.moveY)};

    // From the fighter in the position-index slot, or from the slot itself when it stands empty.
    FightTeam* stage = parent() ? dynamic_cast<FightTeam*>(parent()->parent()) : nullptr;
    const FightBaseNode* from = stage ? stage->getTeammate(entry_.posIndex) : nullptr;
    const Vec2 start = from ? from->position() : own();
    Vec2 end = enemyCentre(false);
    if (towardTarget) {
        const std::vector<int> targets = firstBehaviourTargets();
        // An index without a target gets neither move nor angle. This covers the single element
        // that is made when the target list is empty.
        if (index >= static_cast<int>(targets.size()))
            return {};
        const FightBaseNode* target = stage ? stage->getTeammate(targets[index]) : nullptr;
        end = target ? target->position() : slot(targets[index]);
    }
    Vec2 move = end - start;
    if (move.x != 0 || move.y != 0) {
        // The angle comes from lengths alone, between 0 and 90, with a vertical move handled apart
        // to avoid dividing by zero. The side then gives the sign: a move of (-200, 200) yields
        // 45, which a right slot keeps and a left slot would turn into -45.
        angle = std::abs(move.x) > 0 ? degrees(std::atan(std::abs(move.y) / std::abs(move.x))) : 90.f;
        if ((move.y > 0 && entry_.posIndex <= 8) || (move.y < 0 && entry_.posIndex > 8))
            angle = -angle;
    }
    // From here x is a plain distance. The methods that create the elements multiply it by the
    // direction of the effect, so a sign left in would be applied twice.
    move.x = std::abs(move.x);
    return move;
}

float FightCommEffect::faceEnemyAngle(Vec2 reference) const
{
    const Vec2 delta = reference - own();
    const float k = entry_.posIndex > 8 ? 1.f : -1.f;
    // A reference straight above or below has no slope to divide by and leaves the picture
    // unturned.
    if (delta.x == 0)
        return 0;
    return degrees(std::atan(k * dir() * delta.y / delta.x));
}

int FightCommEffect::specialTargetX(const Element& element) const
{
    const bool picture = element.kind == Element::kPng;
    const bool sheet = element.kind == Element::kPlist || element.kind == Element::kSpine;
    if (entry_.effectId != kTargetDistanceEffect || !(picture || sheet))
        return element.x;
    // Certain x values ask for the distance to the target: 0 for a picture, 1 or -1 for a frame
    // sheet or skeleton. Other values are used as written.
    if (picture ? element.x != 0 : std::abs(element.x) != 1)
        return element.x;
    VXGameFightObjBehavior* behaviour = fightlinks::behaviourOf(fightlinks::behaviourIndex());
    if (!behaviour || behaviour->getObjTargets().empty())
        return element.x;
    const auto& targets = behaviour->getObjTargets();
    const int first = targets.front().getTargetIndex();
    const float centre = (slot(16).x + slot(1).x) / 2;
    // With the centre at 480 and the first target in slot 3 at x 200 the distance is 280. More
    // targets make it 340, since slot 3 does not count as near the edge; in slot 1 it would be
    // 220. Sheets and skeletons then negate it for slots 0 to 8, while pictures keep it positive.
    int distance = static_cast<int>(std::abs(centre - slot(first).x));
    if (targets.size() > 1) {
        const bool nearEdge = (first >= -2 && first <= 2) || (first >= 15 && first <= 17);
        distance += nearEdge ? -60 : 60;
    }
    if (!picture && first >= 0 && first <= 8)
        distance = -distance;
    return distance;
}

void FightCommEffect::createSprAndAction(const Element& block)
{
    Element element = block;
    // Replaced before the places are worked out, since adjustSpr() builds on x.
    element.x = specialTargetX(block);
    std::vector<Vec2> places = adjustSpr(element);
    for (std::size_t i = 0; i < places.size(); ++i) {
        Placement place;
        place.at = places[i];
        place.move = adjustMovePt(element, static_cast<int>(i), place.angle);
        // Every element brings on the next block, as its times say; only the first one calls.
        place.first = i == 0;
        // 0 means that this element schedules no call: the entry does not report, the block names
        // no time, or another element has already taken it on.
        place.call = place.first && entry_.call && element.call > 0 ? element.call : 0;
        switch (element.kind) {
        case Element::kPng:
            createPngSpr(element, place);
            break;
        case Element::kPlist:
            createPlistSpr(element, place);
            break;
        case Element::kSpine:
            createSpineSpr(element, place);
            break;
        case Element::kParticle:
            createParticleSpr(element, place);
            break;
        case Element::kNone:
            // A block without a picture only keeps its times.
            if (place.call > 0)
                scheduleCall(place.call);
            // Negative delays count as zero here, so a block without a picture passes straight on
            // to the next.
            runAction(act::sequence({act::delay(seconds(std::max(0, element.delay))), continuation()}));
            break;
        }
        // Inside the loop, so a block with three targets asks for the shake three times.
        if (element.shake != Element::kNoShake)
            fightlinks::shakeScene(seconds(element.shake));
    }
}

void FightCommEffect::adjustPng(engine::Sprite& sprite, const Element& element, const Placement& place) const
{
    // The script's rotation acts as a switch, not as an angle: a positive value turns the picture
    // towards the enemy centre, otherwise it follows the angle of its move.
    if (element.rotation > 0) {
        const Vec2 reference = entry_.posIndex <= 8 ? enemyCentre(false) : Vec2{(slot(1).x + slot(8).x) / 2, slot(1).y};
        sprite.setRotation(faceEnemyAngle(reference));
    } else {
        sprite.setRotation(place.angle);
    }
    if (element.type == kHanging) {
        sprite.setScale(kHangingScale * scaleOf(element));
        // The scale has to be set before this, because the shift is half the drawn size. A picture
        // drawn 200 by 100 moves 100 sideways and 50 down from the corner, which places its edges
        // there instead of its centre.
        const engine::Size size = sprite.size() * sprite.scale();
        sprite.setPosition(place.at + Vec2{dir() * size.width / 2, -size.height / 2});
        return;
    }
    sprite.setFlippedX(flipped_);
    sprite.setScale(kPictureScale * scaleOf(element));
}

void FightCommEffect::createPngSpr(const Element& element, const Placement& place)
{
    const Placement& at = place;
    const std::string path = formatText("%s/%s.png", folder(), element.name);
    // A missing picture still gets an empty sprite, because the actions that carry the script
    // forward may run on it.
    engine::Sprite* sprite = engine::files::exists(path) ? engine::Sprite::create(path) : nullptr;
    if (!sprite)
        sprite = engine::Sprite::create();
    sprite->setPosition(at.at);
    addChild(sprite, 0, kPngTag);
    // Has to follow setPosition(), since a hanging picture gets its final position here.
    adjustPng(*sprite, element, at);

    const auto next = [this] { return continuation(); };
    // Move x is the number of full turns, move time the length of one turn and move y the time
    // until the fade. Values of 3, 500 and 2000 give three turns of 500 and a fade that begins at
    // 2000.
    if (element.type == kCorner) {
        // The move stands for turns and a lifetime.
        const float turn = seconds(element.moveTime);
        const int turns = saturatedWhole(place.move.x);
        if (turns > 0)
            sprite->runAction(act::repeat(act::rotateBy(turn, 360), turns));
        sprite->runAction(
            act::sequence({act::delay(seconds(saturatedWhole(place.move.y))), act::fadeOut(kFadeSeconds)}));
        runAction(act::sequence({act::delay(seconds(std::max(0, element.delay))), next()}));
        return;
    }

    if (at.call > 0)
        scheduleCall(at.call);
    const Vec2 move{dir() * at.move.x, at.move.y};
    if (element.moveTime > 0) {
        const float moving = seconds(element.moveTime);
        // Without a delay the next block waits for the end of the move. With one it is timed on
        // the effect, independent of the sprite: a move of 400 with a delay of 100 brings the next
        // block while the picture still has 300 to go.
        if (element.delay == Element::kNoDelay) {
            sprite->runAction(act::sequence({act::moveBy(moving, move), next(), act::fadeOut(kFadeSeconds)}));
        } else {
            sprite->runAction(act::sequence({act::moveBy(moving, move), act::fadeOut(kFadeSeconds)}));
            runAction(act::sequence({act::delay(seconds(element.delay)), next()}));
        }
        return;
    }
    // With no move either, the picture starts to fade and the next block is read without waiting.
    if (element.delay == Element::kNoDelay) {
        sprite->runAction(act::fadeOut(kFadeSeconds));
        runAction(continuation());
    } else {
        // Here the delay is how long the picture stands still; the next block begins together with
        // its fade.
        sprite->runAction(act::sequence({act::delay(seconds(element.delay)), next(), act::fadeOut(kFadeSeconds)}));
    }
}

void FightCommEffect::createPlistSpr(const Element& element, const Placement& place)
{
    const Placement& at = place;
    const std::string sheet = formatText("%s/%s.plist", folder(), element.name);
    std::vector<engine::SpriteFrame*> frames;
    // Looks for pictures e0.png to e39.png. If the sheet is missing the list stays empty, and the
    // sprite goes on without a frame so that the script does not stop.
    if (engine::files::exists(sheet) && engine::frameCache().loadSheet(sheet))
        frames = fightFrames([](int i) { return formatText("e%d.png", i); }, 0, kPlistFrames - 1);
    auto* sprite = engine::Sprite::create();
    if (!frames.empty())
        sprite->setFrame(frames.front());
    sprite->setPosition(at.at);
    addChild(sprite, 0, kPlistTag);
    sprite->setFlippedX(flipped_);
    sprite->setScale(kPictureScale * scaleOf(element));
    if (element.rotation > 0) {
        const Vec2 reference =
            entry_.posIndex <= 8 ? enemyCentre(false) : Vec2{(slot(1).x + slot(10).x) / 2, slot(1).y};
        sprite->setRotation(faceEnemyAngle(reference));
    } else {
        sprite->setRotation(at.angle);
    }
    if (at.call > 0)
        scheduleCall(at.call);

    auto* animation = engine::Animation::create(frames, seconds(element.speed));
    const auto played = [&](int times) -> engine::Action* {
        return times <= 1 ? act::animate(animation) : act::repeat(act::animate(animation), times);
    };
    // A repeat of 0 loops and kPlayOnce means one round; other values are the number of rounds.
    // The count is used only where the animation does not loop.
    const int times = element.repeat == Element::kPlayOnce ? 1 : element.repeat;
    const bool loops = element.repeat == 0;
    const bool moves = element.moveTime > 0;
    const Vec2 move{dir() * at.move.x, at.move.y};
    // Each path below runs this action exactly once; running it twice would skip ahead in the
    // script.
    engine::Action* next = continuation();

    // Without a delay the sprite itself sets the pace: the next block follows the last round of a
    // counted animation, or the end of the move when the animation loops.
    if (element.delay == Element::kNoDelay) {
        if (moves && !loops) {
            sprite->runAction(act::moveBy(seconds(element.moveTime), move));
            sprite->runAction(act::sequence({played(times), next, act::fadeOut(kFadeSeconds)}));
        } else if (moves) {
            // Ten rounds stand in for the endless loop, so a move that outlasts them goes on
            // without animation.
            sprite->runAction(played(kLoopedWhileMoving));
            sprite->runAction(
                act::sequence({act::moveBy(seconds(element.moveTime), move), next, act::fadeOut(kFadeSeconds)}));
        } else if (!loops) {
            sprite->runAction(act::sequence({played(times), next, act::fadeOut(kFadeSeconds)}));
        } else {
            sprite->runAction(act::repeatForever(act::animate(animation)));
            // A standing loop without a delay has no end to wait for, so the next block comes at
            // once. The fade in zero time brings the opacity to 0, without which updata() would
            // keep the effect for good.
            sprite->runAction(act::sequence({next, act::fadeOut(0)}));
        }
        return;
    }

    // Timed on the effect, so the next block comes after the delay however long the sprite plays
    // or moves.
    if (next)
        runAction(act::sequence({act::delay(seconds(element.delay)), next}));
    if (moves) {
        sprite->runAction(act::moveBy(seconds(element.moveTime), move));
        if (loops) {
            sprite->runAction(act::repeatForever(act::animate(animation)));
            // The loop never ends by itself; the fade when the move is over is what lets the
            // effect finish.
            sprite->runAction(act::sequence({act::delay(seconds(element.moveTime)), act::fadeOut(kFadeSeconds)}));
        } else {
            sprite->runAction(act::sequence({played(times), act::fadeOut(kFadeSeconds)}));
        }
        return;
    }
    if (loops) {
        sprite->runAction(act::repeatForever(act::animate(animation)));
        sprite->runAction(act::sequence({act::delay(seconds(element.delay)), act::fadeOut(kFadeSeconds)}));
        return;
    }
    sprite->runAction(act::sequence({played(times), act::fadeOut(kFadeSeconds)}));
    // The earlier of the two ends hides the sprite: with three rounds of 500 and a delay of 600
    // the fade begins at 600, not at 1500.
    if (element.repeat >= 1)
        sprite->runAction(act::sequence({act::delay(seconds(element.delay)), act::fadeOut(kFadeSeconds)}));
}

void FightCommEffect::createSpineSpr(const Element& element, const Placement& place)
{
    const Placement& at = place;
    // The holder carries place and rotation, which leaves the skeleton's own x scale free for the
    // flip.
    auto* holder = engine::Node::create();
    holder->setPosition(at.at);
    addChild(holder);
    const std::string base = formatText("%s/%s", folder(), element.name);
    const std::string json = base + ".json";
    const std::string atlas = base + ".atlas";
    engine::Skeleton* skeleton = nullptr;
    // Both files are needed. Without them the holder stays empty and the duration 0, but call and
    // continuation are still set up.
    if (engine::files::exists(json) && engine::files::exists(atlas))
        skeleton = engine::Skeleton::create(json, atlas, scaleOf(element));
    float duration = 0;
    if (skeleton) {
        const std::string animation = element.animation.empty() ? formatText("animation%d", 0) : element.animation;
        // A speed of 800 is the normal pace. At 1600 the time scale is 2, so an animation of 2
        // seconds gets a duration of 1.
        if (element.speed > 0)
            skeleton->setTimeScale(element.speed / 800.f);
        skeleton->play(animation, false);
        duration = skeleton->durationOf(animation) / skeleton->timeScale();
        if (flipped_)
            skeleton->setScaleX(-1);
        holder->addChild(skeleton);
    }
    if (element.rotation > 0) {
        const Vec2 reference = entry_.posIndex <= 8 ? enemyCentre(false) : Vec2{(slot(1).x + slot(8).x) / 2, slot(1).y};
        holder->setRotation(faceEnemyAngle(reference));
    } else {
        holder->setRotation(at.angle);
    }
    if (at.call > 0)
        scheduleCall(at.call);

    engine::Action* next = continuation();
    // Unlike in createPlistSpr(), no delay means that the next block is read at once and not after
    // the animation.
    if (element.delay == Element::kNoDelay)
        holder->runAction(act::sequence({next, act::delay(duration)}));
    else
        holder->runAction(
            act::spawn({act::sequence({act::delay(seconds(element.delay)), next}), act::delay(duration)}));
}

void FightCommEffect::createParticleSpr(const Element& element, const Placement& place)
{
    // A copy, because the skill below overrides both the place and the call time.
    Placement at = place;
    std::string name = element.name;
    bool flip = flipped_;
    float direction = dir();
    // The dash skill's slashes come from the side that its behaviour dashes to.
    const bool slash = name == "human_slz";
    if (isSkill330101(entry_.skillId) && (slash || name == "human_slz_12dg")) {
        const int behaviour = fightlinks::behaviourIndex();
        // The second behaviour turns the side round: for a direction of 1 the slash moves from x
        // 100 to x -100 and is flipped as well.
        if (behaviour == 1) {
            direction = -direction;
            flip = !flip;
        }
        if (slash) {
            // Each behaviour has its own particle: index 0 plays human_slz_1 and index 1 plays
            // human_slz_2.
            name = formatText("%s_%d", "human_slz", behaviour + 1);
            at.at.x = 100 * direction;
            // This time replaces the one in the script, even if the block names none, but still
            // only for the first element of a reporting entry.
            at.call = at.first && entry_.call ? kDashSlash : 0;
        } else {
            at.at.x = (behaviour < 2 ? 100 : 10000) * direction;
        }
    }

    auto* holder = engine::Node::create();
    holder->setPosition(at.at);
    addChild(holder, 0, kParticleHolderTag);
    if (at.call > 0)
        scheduleCall(at.call);
    const float rotation =
        element.rotation > 0
            ? faceEnemyAngle(entry_.posIndex <= 8 ? enemyCentre(true) : Vec2{(slot(1).x + slot(10).x) / 2, slot(1).y})
            : at.angle;
    engine::Action* next = continuation();
    const float wait = element.delay == Element::kNoDelay ? 0 : seconds(element.delay);

    // A moving particle belongs to the holder and is removed after its move. One that stays in
    // place is handed to the stage further down.
    if (element.moveTime > 0) {
        const engine::ParticleEffect* pattern = VXGameParticleManager::getInstance()->getParticle(name);
        // The manager's pattern is left as it is and only the copy is changed. Without a pattern
        // the empty holder makes the move instead, which keeps the timing.
        engine::ParticleEffect* particle = pattern ? pattern->copy() : nullptr;
        if (particle) {
            particle->setAnchor({0.5f, 0});
            particle->setSpace(engine::ParticleSpace::Attached);
            particle->setFlippedX(flip);
            particle->setRotation(rotation);
            holder->addChild(particle, 0, kParticleTag);
            particle->start();
        }
        const Vec2 move{direction * at.move.x, at.move.y};
        auto* moved = particle ? static_cast<engine::Node*>(particle) : holder;
        // Weak, because the holder may be gone by the time the move has ended.
        engine::WeakRef<engine::Node> keeper(holder);
        moved->runAction(
            act::sequence({act::delay(wait), act::moveBy(seconds(element.moveTime), move), act::call([this, keeper] {
                               if (engine::Node* alive = keeper.get())
                                   removeEffectSpr(*alive);
                           })}));
        // With a delay the next block waits for the move as well: a delay of 200 and a move of 300
        // bring it at 500. Without one it is read at once.
        if (next)
            runAction(element.delay == Element::kNoDelay
                          ? next
                          : act::sequence({act::delay(wait + seconds(element.moveTime)), next}));
        return;
    }

    // Finds the stage two levels up. If the effect hangs elsewhere no particle appears, yet the
    // script goes on.
    FightTeam* stage = parent() ? dynamic_cast<FightTeam*>(parent()->parent()) : nullptr;
    if (stage)
        stage->addEffectParticle(ownerSlot_, entry_.layerType, at.at, name, flip, rotation);
    if (next)
        runAction(act::sequence({act::delay(wait), next}));
}

void FightCommEffect::removeEffectSpr(engine::Node& holder)
{
    // Only the particle goes; the empty holder stays and no longer holds up updata().
    holder.removeChildByTag(kParticleTag);
}

// Returns true as long as the effect has to stay. Pictures and frame animations count until their
// opacity is 0, so any new path that creates one must end in a fade-out or the effect is never
// released.
bool FightCommEffect::updata()
{
    if (!isInitialised() || !isOver())
        return true;
    for (const auto& child : children()) {
        if ((child->tag() == kPlistTag || child->tag() == kPngTag) && child->opacity() > 0)
            return true;
        // A holder whose particle was handed to the stage has no tagged child, so the effect does
        // not wait for that particle.
        if (child->tag() == kParticleHolderTag) {
            const auto* particle = child->childByTag<engine::ParticleEffect>(kParticleTag);
            if (particle && !particle->isFinished())
                return true;
        }
    }
    return false;
}
