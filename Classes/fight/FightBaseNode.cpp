/*
 * Plays one fighter on the battle stage: it strikes, takes hits, carries statuses, dies or flees.
 * The driver starts a step, and the fighter answers through callback_ or a report passed in, so
 * each step must end in a report even when there is nothing to show. Hits arrive as a kind and a
 * list position, which currentHit resolves against the fight manager's sequences; applyHit then
 * changes the struck fighter and the striker, found through the team. Current HP and SP live in
 * the tags of the two bars, and statuses live as children of the status layer.
 */
#include "fight/FightBaseNode.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Environment.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"
#include "fight/FightBaseHud.h"
#include "fight/FightCommEffect.h"
#include "fight/FightJumpWord.h"
#include "fight/FightLinks.h"
#include "fight/FightPreLoadMgr.h"
#include "fight/FightTeam.h"
#include "gamebase/Saturated.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameAudioManager.h"
#include "logic/battle/VXGameFightMgr.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/battle/VXGameSkillMgr.h"

#include <algorithm>

namespace act = engine::act;
using engine::Vec2;

namespace {

// Floating words lie above the status marks, and both lie above the figure, which is added at 0.
constexpr int kWordLayerZ = 2;
constexpr int kHudLayerZ = 1;
// Used for moving, for standing still instead of moving, and for the pause after the way back, so
// these steps take equally long.
constexpr float kStepSeconds = 0.16f;
// Attack pictures are named attack<list>_<frame>.png, with lists 0 to 3 and frames 0 to 19.
constexpr int kAttackLists = 4;
constexpr int kAttackFrames = 20;
constexpr int kWordSpread = 40;
constexpr float kIconScale = 1.3f;
constexpr float kIconSpacing = 40;
constexpr int kIconsPerRow = 4;
constexpr std::array kRoleHitSounds{60, 40, 41, 50, 51};
constexpr int kOtherRoleHitSound = 59;
constexpr char kThirdDashSound[] = "sound/rz_ty_slz_3";

// Slots 9 to 17 stand on the right; any other number, even a negative one, counts as left.
bool isRightSide(int slot)
{
    return slot >= 9 && slot <= 17;
}

Vec2 slotPoint(int slot)
{
    return FightPreLoadMgr::getInstance()->getNodePoint(slot);
}

// Gives null both when there is no skill manager and when the id is unknown, so callers need only
// one test.
const VXGameSkillItem* findSkill(int skillId)
{
    const VXGameSkillMgr* skills = VXGameSkillMgr::existing();
    return skills ? skills->findSkillItem(skillId) : nullptr;
}

// Names shorter than two characters count as no sound.
bool hasSound(const VXGameSkillSound& sound)
{
    return sound.sound.size() >= 2;
}

// The first target of the behaviour that the driver plays.
const VXGameFightObjTarget* currentFirstTarget()
{
    VXGameFightObjBehavior* behaviour = fightlinks::behaviourOf(fightlinks::behaviourIndex());
    return behaviour ? behaviour->getObjTargetByIndex(0) : nullptr;
}

// The member records of the oldest queued sequence.
const FightMembers* queuedMembers()
{
    VXGameFightMgr* fights = VXGameFightMgr::existing();
    if (!fights)
        return nullptr;
    // Only these two sequence types carry member records; for others the caller gets null. Index 0
    // is the front of the queue.
    switch (fights->getSeqType(0)) {
    case VXGameFightMgr::kFightSeq:
        return &fights->getFight(0)->getFightMembers();
    case VXGameFightMgr::kRoundInitSeq:
        return &fights->getRoundInitSeq(0)->getFightMembers();
    default:
        return nullptr;
    }
}

// Without a battle this is -1, which matches no slot.
int ownIndex()
{
    VXGameFightMgr* fights = VXGameFightMgr::existing();
    const VXGameFightScene* battle = fights ? fights->getFightScene() : nullptr;
    return battle ? battle->getPlayerIndex() : -1;
}

} // namespace

// Multiplies before dividing and cuts off the fraction: 89998 of 100000 gives 89. The wide type
// keeps an int HP times 100 from overflowing. A maximum of 0 or less gives 0, and the result stays
// within -100 and 100.
int fightPercent(long long value, long long maximum)
{
    if (maximum <= 0)
        return 0;
    return static_cast<int>(std::clamp(value * 100 / maximum, -100LL, 100LL));
}

// Looks the frames up by name and stops at the first gap: with frames 0 to 5 and 7 present, the
// result is 0 to 5.
std::vector<engine::SpriteFrame*> fightFrames(const std::function<std::string(int)>& nameOf, int first, int last)
{
    std::vector<engine::SpriteFrame*> frames;
    for (int i = first; i <= last; ++i) {
        engine::SpriteFrame* frame = engine::frameCache().find(nameOf(i));
        if (!frame)
            break;
        frames.push_back(frame);
    }
    return frames;
}

FightBaseNode* FightBaseNode::create(const VXGameFightObjMember& member)
{
    auto* node = engine::make<FightBaseNode>();
    return node->initItem(member) ? node : nullptr;
}

FightBaseNode::~FightBaseNode() = default;

// Stores the member first and then makes the layers that words, status marks and icons go into.
bool FightBaseNode::initItem(const VXGameFightObjMember& member)
{
    setMember(member);
    makeLayers();
    createIconLayer({0, figureHeight_});
    return true;
}

void FightBaseNode::setMember(const VXGameFightObjMember& member)
{
    member_ = member;
    // Points at the copy held in member_ and not at the caller's record, so it stays valid as long
    // as this node keeps a member.
    setUserData(&*member_);
}

// The figure stands on its bottom centre, so scaling leaves the feet in place. getFigure finds it
// again by the tag given here.
engine::Sprite* FightBaseNode::addFigure(float scale, bool flipped)
{
    auto* figure = engine::Sprite::create();
    figure->setAnchor({0.5f, 0});
    figure->setPosition({0, -12});
    figure->setScale(scale);
    figure->setFlippedX(flipped);
    addChild(figure, 0, kFigureTag);
    return figure;
}

// Adds the shadow, the HP and SP bars and the name. It reads member_, so setMember must have run
// before.
void FightBaseNode::addFigureParts(int hpTag, engine::Color nameColor)
{
    createIconLayer({0, figureHeight_ + 12});
    ui::sprite(this, "main/shadow.png", {.at = {0, 0}, .z = -1});

    // If the picture cannot be loaded, an empty bar takes its place, so the result is never null
    // and its tag can still hold the value.
    const auto barIn = [](engine::Node& frame, std::string_view picture, int percent, int tag) {
        engine::ProgressBar* bar = engine::ProgressBar::create(picture, static_cast<float>(percent));
        if (!bar)
            bar = engine::make<engine::ProgressBar>();
        bar->setPosition(frame.center());
        bar->setTag(tag);
        frame.addChild(bar);
        return bar;
    };
    const int maxHp = member_->getMemberMaxHp();
    engine::Sprite* hpFrame = ui::sprite(this, "fight/bbg.png", {.at = {0, figureHeight_}});
    engine::ProgressBar* hp = barIn(*hpFrame, "fight/blood.png", fightPercent(member_->getMemberHp(), maxHp), hpTag);
    const float spHeight = ui::pictureSize("fight/spbg.png").height;
    // The SP frame sits directly under the HP frame: half of each height is taken off so that
    // their edges meet.
    engine::Sprite* spFrame =
        ui::sprite(this, "fight/spbg.png", {.at = {0, hpFrame->y() - hpFrame->height() / 2 - spHeight / 2}});
    // SP runs to 100. The last argument is the tag, from which getSp reads the value back.
    engine::ProgressBar* sp = barIn(*spFrame, "fight/sp.png", fightPercent(member_->getSp(), 100), member_->getSp());
    // From here on getHp, getSp, showHp and showSp have bars to work on.
    setBars(hp, sp);

    auto* name = CCLableWithStroke::create(member_->getMemberName(), 22, nameColor);
    name->setPosition({0, -name->height() / 2});
    addChild(name);
}

void FightBaseNode::makeLayers()
{
    wordLayer_ = add(engine::Node::create(), kWordLayerZ);
    hudLayer_ = add(engine::Node::create(), kHudLayerZ);
}

void FightBaseNode::createIconLayer(Vec2 at)
{
    iconLayer_ = add(engine::Node::create(), 0);
    iconLayer_->setPosition(at);
}

void FightBaseNode::setBars(engine::ProgressBar* hp, engine::ProgressBar* sp)
{
    hpBar_ = hp;
    spBar_ = sp;
}

engine::Sprite* FightBaseNode::getFigure() const
{
    return childByTag<engine::Sprite>(kFigureTag);
}

// The team is the fighter's grandparent, with a layer between them. Off the stage this is null,
// and the callers have to allow for that.
FightTeam* FightBaseNode::team() const
{
    return parent() ? dynamic_cast<FightTeam*>(parent()->parent()) : nullptr;
}

const VXGameSkillEffect* FightBaseNode::effectSetOf(const VXGameSkillItem& skill) const
{
    return female_ ? skill.getFemale() : skill.getMale();
}

void FightBaseNode::setStandAnimation(engine::Animation* animation)
{
    stand_ = animation;
}

engine::Animation* FightBaseNode::getStandAnimation() const
{
    return stand_;
}

// Names the sheet with the attack pictures. Roles and pets use their own id; other members go
// through the monster row to the type's file, so a monster 500 whose type has file 12 uses
// monster_12. If a lookup fails, the member id stands.
std::string FightBaseNode::fightSheet() const
{
    if (!member_)
        return {};
    if (member_->getMemberType() == kRole)
        return formatText("role/role_%d/fight.plist", member_->getMemberId());
    int figure = member_->getMemberId();
    if (member_->getMemberType() != kPet)
        if (const VXGameMonsterMgr* monsters = VXGameMonsterMgr::existing())
            if (const VXGameMonsterItem* monster = monsters->findMonsterItemById(figure))
                if (const VXGameMonsterTypeItem* type = monsters->findMonsterType(monster->monsterType))
                    figure = type->file;
    return formatText("monster/monster_%d/fight.plist", figure);
}

// Bars.

int FightBaseNode::getHp() const
{
    // The tag holds the exact HP, which the percentage, a whole number, could not give back.
    // Without a bar the fighter counts as having 0.
    return hpBar_ ? hpBar_->tag() : 0;
}

int FightBaseNode::getMaxHp() const
{
    return member_ ? member_->getMemberMaxHp() : 0;
}

int FightBaseNode::getSp() const
{
    return spBar_ ? spBar_->tag() : 0;
}

void FightBaseNode::showHp(int hp)
{
    if (!hpBar_)
        return;
    // HP stays between 0 and the maximum: 250 with a maximum of 200 becomes 200. The inner max
    // keeps the upper bound from falling below 0, as std::clamp requires.
    hp = std::clamp(hp, 0, std::max(0, getMaxHp()));
    hpBar_->setPercentage(static_cast<float>(fightPercent(hp, getMaxHp())));
    hpBar_->setTag(hp);
}

// Only the percentage is limited; the tag keeps the SP as given, so 130 fills the bar and getSp
// still returns 130.
void FightBaseNode::showSp(int sp)
{
    if (!spBar_)
        return;
    constexpr int kMaxSp = 100;
    spBar_->setPercentage(static_cast<float>(fightPercent(sp, kMaxSp)));
    spBar_->setTag(sp);
}

// Brings the fighter into line with a full member record: HP, SP and the complete set of statuses.
void FightBaseNode::ResetNode(const VXGameFightObjMember& member)
{
    // The maximum must be updated first, because showHp limits the HP by it.
    if (member_) {
        member_->setMemberMaxHp(member.getMemberMaxHp());
        member_->setMemberHp(member.getMemberHp());
        member_->setSp(member.getSp());
    }
    showHp(member.getMemberHp());
    showSp(member.getSp());

    // createHud marks each listed status as present, whether it is new or already there. Statuses
    // left unmarked are then removed.
    for (int kind : {FightBaseHud::kBuff, FightBaseHud::kHot, FightBaseHud::kShield})
        for (const auto& record : member.getMemberFightObjEffects(kind))
            createHud(record, kind);
    removeMissingHuds();
    // Clears the marks, so a status must be listed again, by a hit or by the next reset, to
    // outlast that reset.
    for (FightBaseHud* hud : getHuds())
        hud->setPresent(false);
    updataBufLayer();
}

// Status effects.

std::vector<FightBaseHud*> FightBaseNode::getHuds() const
{
    // Returns a separate list of pointers, so a caller may remove marks from the layer without
    // disturbing its loop over the list.
    std::vector<FightBaseHud*> huds;
    if (hudLayer_)
        for (const auto& child : hudLayer_->children())
            if (auto* hud = dynamic_cast<FightBaseHud*>(child.get()))
                huds.push_back(hud);
    return huds;
}

// Applies one status record: a fade-out removes the matching mark, and any other operation adds
// one unless it is already there. Records of unknown skills are ignored.
void FightBaseNode::createHud(const VXGameFightObjHud& record, int kind)
{
    const VXGameSkillItem* skill = findSkill(record.skillId);
    if (!skill || !hudLayer_)
        return;
    // The same skill can have a different effect for each kind of status.
    const int effectId = kind == FightBaseHud::kBuff  ? skill->getBufEffectId()
                         : kind == FightBaseHud::kHot ? skill->getHotEffectId()
                                                      : skill->getShieldEffectId();
    FightBaseHud* match = nullptr;
    // Skill and kind together identify a status, so one skill may hold a buff and a shield on the
    // same fighter.
    for (FightBaseHud* hud : getHuds())
        if (hud->getSkillId() == record.skillId && hud->getKind() == kind) {
            match = hud;
            hud->setPresent(true);
            break;
        }

    if (record.operation != VXGameFightObjHud::kFadeOut) {
        // A repeated status is only marked as present, not added again, so the team's effect is
        // not started twice.
        if (match)
            return;
        FightBaseHud* hud = FightBaseHud::create(effectId);
        hud->setPosition({0, 0});
        hud->setPresent(true);
        hud->setSkillId(record.skillId);
        // The kind becomes the tag, and getKind reads it from there.
        hudLayer_->addChild(hud, {}, kind);
        // The visible effect belongs to the team, filed under this fighter's slot. Skills without
        // an effect id keep just the mark and the icon.
        if (effectId > 0 && team())
            team()->addHud(getSlot(), effectId);
        return;
    }
    if (!match)
        return;
    match->removeFromParent(true);
    if (effectId > 0 && team())
        team()->removeHud(getSlot(), effectId);
}

void FightBaseNode::removeMissingHuds()
{
    // Starts over with a fresh list after each removal and ends when a full pass finds nothing to
    // remove.
    for (bool again = true; again;) {
        again = false;
        for (FightBaseHud* hud : getHuds())
            if (!hud->isPresent()) {
                // Read before the removal, which may destroy the mark.
                const int effectId = hud->getHudEffectId();
                hud->removeFromParent(true);
                if (team())
                    team()->removeHud(getSlot(), effectId);
                again = true;
                break;
            }
    }
}

// Makes the icons match the statuses: hides them all, shows or creates those still in force, drops
// the ones left hidden and lays out the rest.
void FightBaseNode::updataBufLayer()
{
    if (!iconLayer_)
        return;
    for (const auto& icon : iconLayer_->children())
        icon->setVisible(false);
    for (FightBaseHud* hud : getHuds()) {
        // Icons are tagged with the skill id, so two kinds of status from one skill share one
        // icon. The battle screen's status popup reads the same tags.
        if (engine::Node* icon = iconLayer_->childByTag(hud->getSkillId())) {
            icon->setVisible(true);
            continue;
        }
        const VXGameSkillItem* skill = findSkill(hud->getSkillId());
        // Icon names of five characters or fewer count as no icon, and the status then stays
        // without one.
        if (!skill || skill->getHudIcon().size() <= 5)
            continue;
        if (auto* icon = engine::Sprite::create(formatText("skill/%s.png", skill->getHudIcon()))) {
            icon->setScale(kIconScale);
            iconLayer_->addChild(icon, {}, hud->getSkillId());
        }
    }
    for (const auto& icon : iconLayer_->children())
        if (!icon->isVisible())
            iconLayer_->removeChild(icon, true);

    const auto icons = iconLayer_->children();
    const int count = static_cast<int>(icons.size());
    // Up to four icons are centred by their number: three take a width of 120. With more, both
    // lines use the full width of 160.
    const float rowWidth = count <= kIconsPerRow ? count * kIconSpacing : kIconsPerRow * kIconSpacing;
    const float rowY = count <= kIconsPerRow ? 39 : 80;
    for (int i = 0; i < count; ++i) {
        const engine::Size size = icons[i]->size();
        // The column is the remainder by four. Icon 5, if 30 wide, gets 40 + 15 - 80 = -25.
        const float x = (i % kIconsPerRow) * kIconSpacing + size.width / 2 - rowWidth / 2;
        // The first four hang from rowY, which is raised to 80 when a second line is needed; later
        // ones stand on the layer's base line. An icon 30 high is centred at 60.5 in the upper
        // line and 19.5 in the lower.
        const float y = i < kIconsPerRow ? rowY - size.height * kIconScale / 2 : size.height * kIconScale / 2;
        icons[i]->setPosition({x, y});
    }
}

// Floating words.

void FightBaseNode::addJumpWord(int kind, std::string_view text, int a, int b)
{
    FightJumpWord* word = FightJumpWord::create(kind, text, a, b);
    if (!word || !wordLayer_)
        return;
    // Each axis gets a random distance below 40 in a random direction, so words that appear
    // together do not cover each other exactly.
    const auto spread = [] { return static_cast<float>(engine::randomBelow(kWordSpread)); };
    const auto sign = [] { return engine::randomBelow(2) == 0 ? -1.f : 1.f; };
    const float x = spread() * sign();
    const float y = spread() * sign() + figureHeight_;
    word->setPosition({x, y});
    wordLayer_->addChild(word);
    // Also lifts the words already there, which makes room for the new one.
    doLayoutOfJumpWord();
}

void FightBaseNode::doLayoutOfJumpWord()
{
    for (const auto& word : wordLayer_->children()) {
        // Stops the unfinished rise where it is and begins a new one of 20, so a word climbs on as
        // long as others follow it. The tag leaves the word's other actions running.
        word->stopActionByTag(kRiseTag);
        word->runAction(act::moveBy(0.5f, {0, 20}), kRiseTag);
    }
}

// Clears the floating words only; the status marks are in another layer and stay.
void FightBaseNode::ResetHud()
{
    if (wordLayer_)
        wordLayer_->removeAllChildren(true);
}

// Figures.

void FightBaseNode::initFightActoin()
{
    // Emptied first, so a sheet that is missing or fails to load leaves no frames from before.
    for (auto& list : attacks_)
        list.clear();
    const std::string sheet = fightSheet();
    if (sheet.empty() || !engine::files::exists(sheet) || !engine::frameCache().loadSheet(sheet))
        return;
    for (int i = 0; i < kAttackLists; ++i) {
        const auto frames =
            fightFrames([i](int j) { return formatText("attack%d_%d.png", i, j); }, 0, kAttackFrames - 1);
        // The frames are stored before the sheet is unloaded below, since they can be looked up by
        // name only until then.
        attacks_[i].assign(frames.begin(), frames.end());
    }
    engine::frameCache().unloadSheet(sheet);
}

// Picks the attack pictures for a skill. Action 0 or an unknown skill uses list 0, action 1 list 1
// and any other action list 2.
std::vector<engine::SpriteFrame*> FightBaseNode::createSkillActionArray(int skillId) const
{
    const VXGameSkillItem* skill = findSkill(skillId);
    const int action = skill ? skill->getActionId() : 0;
    int chosen = action == 0 ? 0 : action == 1 ? 1 : 2;
    // Index 2 is the third behaviour, for which this skill has a list of its own.
    if (skillId == kSkill330101 && fightlinks::behaviourIndex() == 2)
        chosen = 3;
    // If the wanted list is empty, the first one with frames is used. The result is empty only
    // when no list has frames.
    if (attacks_[chosen].empty()) {
        const auto filled =
            std::find_if(attacks_.begin(), attacks_.end(), [](const auto& list) { return !list.empty(); });
        if (filled == attacks_.end())
            return {};
        chosen = static_cast<int>(filled - attacks_.begin());
    }
    std::vector<engine::SpriteFrame*> frames;
    for (const auto& frame : attacks_[chosen])
        frames.push_back(frame);
    return frames;
}

void FightBaseNode::runStandAction()
{
    // The animation is built on first use and kept for later calls.
    if (!stand_)
        initStandAction();
    engine::Sprite* figure = getFigure();
    if (!figure)
        return;
    // Ends an attack that is still running, which would otherwise compete with the stand animation
    // for the figure.
    figure->stopAllActions();
    if (stand_ && !stand_->frames().empty())
        figure->runAction(act::repeatForever(act::animate(stand_)));
}

// Effects.

void FightBaseNode::addReportOnly(int z)
{
    // This effect has no entry to show and exists only to report. Through the stage it follows the
    // path of other effects; off the stage the report goes out through an action.
    FightBaseEffect* effect = FightBaseEffect::create(callback_);
    if (FightTeam* stage = team())
        stage->addEffect(getSlot(), 0, effect, z);
    else
        reportLater(callback_);
}

// Passes the report on from an action and not by a direct call, so the method that asked for it is
// not re-entered from inside itself. The report is copied into the action.
void FightBaseNode::reportLater(const FightReport& report)
{
    // A fighter off the stage runs no actions, so the running scene passes the report on.
    engine::Node* runner = isRunning() ? static_cast<engine::Node*>(this) : engine::director().runningScene();
    if (runner)
        runner->runAction(act::call([report] { report(); }));
}

// Plays the effects of one list for this fighter and makes sure that the driver gets a report.
// ownerIndex only affects how the list is laid out; the effects are still added under this
// fighter's slot.
void FightBaseNode::playEffectList(int listId, int ownerIndex, int z, int skillId)
{
    const std::vector<FightEffectEntry> entries = fightlinks::effectList(listId, skillId, ownerIndex);
    FightTeam* stage = team();
    // A list without an entry that reports would leave the driver waiting.
    const bool reports = std::any_of(entries.begin(), entries.end(), [](const auto& entry) { return entry.call; });
    // When no entry reports, or there is no stage, an empty reporting effect is added. Off the
    // stage nothing else can be played, so it ends there.
    if (!stage || !reports) {
        addReportOnly(z);
        if (!stage)
            return;
    }
    // layerType selects the stage layer, so one list can put effects on several layers.
    for (const auto& entry : entries)
        if (FightCommEffect* effect = FightCommEffect::create(callback_, entry, getSlot()))
            stage->addEffect(getSlot(), entry.layerType, effect, z);
}

void FightBaseNode::runPreEffect(int skillId)
{
    // Remembered because skillEffect and runMoveBackAction read it later.
    skillId_ = skillId;
    const VXGameSkillItem* skill = findSkill(skillId);
    const VXGameSkillEffect* effects = skill ? effectSetOf(*skill) : nullptr;
    if (effects)
        fightlinks::createSound(effects->skillSound.sound, effects->skillSound.delayTime);
    // Both branches lead to a report, so a skill without a pre-effect does not hold up the fight.
    if (skill && skill->getPreEffectId() > 0)
        playEffectList(skill->getPreEffectId(), getSlot(), 1, skillId);
    else
        addReportOnly(1);
}

// Moves the fighter to where the skill is struck from, chosen by the skill's attack position, and
// then reports.
void FightBaseNode::runMoveToAction(int skillId)
{
    const VXGameSkillItem* skill = findSkill(skillId);
    const VXGameSkillEffect* effects = skill ? effectSetOf(*skill) : nullptr;
    const int position = skill ? skill->getAttackPos() : 0;
    const VXGameFightObjTarget* target = currentFirstTarget();
    // The default is to wait for as long as a move takes. It stands for positions without a case,
    // for an unknown skill and for a missing target, so the report comes at the same time either
    // way.
    engine::Action* step = act::delay(kStepSeconds);
    switch (position) {
    case 2:
        if (target) {
            const int index = target->getTargetIndex();
            // The skill table's distance may be any int.
            const auto distance = effects ? static_cast<std::int64_t>(effects->distance * 1.2) : 0;
            const Vec2 place = slotPoint(index);
            // Stops beside the target on the side facing the middle. A table distance of 50
            // becomes 60: the fighter stands 60 to the left of a target on the right and 60 to the
            // right of one on the left.
            step = act::moveTo(kStepSeconds,
                               {place.x + static_cast<float>((isRightSide(index) ? -1 : 1) * distance), place.y});
        }
        break;
    case 3:
    case 5: {
        // The middle between the two sides, taken from one slot of each; the fighter stops 80
        // short of it on its own side.
        const float centre = (slotPoint(16).x + slotPoint(1).x) / 2;
        step = act::moveTo(kStepSeconds, {centre + (isRightSide(getSlot()) ? 80.f : -80.f), slotPoint(16).y});
        break;
    }
    case 4:
        if (target) {
            const int index = target->getTargetIndex();
            // Halfway between the target and the slot mirrored from it, at the target's height.
            const float x = (slotPoint(index).x + slotPoint(FightSlotTable::mirrorOf(index)).x) / 2;
            step = act::moveTo(kStepSeconds, {x, slotPoint(index).y});
        }
        break;
    default:
        break;
    }
    // The callback is copied, so setting a new one during the move does not redirect this report.
    runAction(act::sequence({step, act::call([report = callback_] { report(); })}));
}

// Plays the attack on the figure and runs two timers beside it: one starts the skill's effect at
// the hit frame, the other reports when the frames have run out.
void FightBaseNode::runSkillAction(int kind, int skillId, FightReport report)
{
    engine::Sprite* figure = getFigure();
    if (!figure || !member_) {
        // Nothing to show, but the driver still hears of its end.
        reportLater(report);
        return;
    }
    figure->stopAllActions();
    skillId_ = skillId;
    const VXGameSkillItem* skill = findSkill(skillId);
    // The skill's name appears only with the first behaviour, so a skill with several strikes does
    // not repeat it. Icon names of five characters or fewer count as none.
    if (skill && fightlinks::behaviourIndex() == 0 && skill->getNameIcon().size() > 5) {
        // For a reaction the name floats above this fighter; for a normal strike it stands in the
        // middle of the screen, on the team's parent.
        if (kind == kReactHit) {
            if (auto* word = FightJumpWord::create(FightJumpWord::kSkillName, skill->getNameIcon(), 0, 0)) {
                word->setPosition({0, figureHeight_ + 40});
                wordLayer_->addChild(word);
            }
        } else if (kind == kBehaviourHit && team() && team()->parent()) {
            if (auto* word = FightJumpWord::create(FightJumpWord::kSkillName, skill->getNameIcon(), 0, 0)) {
                word->setPosition(engine::winSize().center());
                team()->parent()->addChild(word);
            }
        }
    }

    // This skill runs at twice the usual speed.
    const float frameTime = skillId == kSkill330101 ? 0.04f : 0.08f;
    const std::vector<engine::SpriteFrame*> frames = createSkillActionArray(skillId);
    // The stand animation was stopped above and has to be started again once the attack is over.
    figure->runAction(act::sequence({act::animate(frames, frameTime), act::call([this] { runStandAction(); })}));

    const VXGameSkillEffect* effects = skill ? effectSetOf(*skill) : nullptr;
    // Turns the hit frame into seconds: a count of 5 at 0.08 s gives 0.4 s. With 0 the effect
    // starts at once.
    const float hitFrame = skillId == kSkill330101 || !effects ? 0.f : effects->effectFrameCount * frameTime;
    runAction(act::sequence({act::delay(hitFrame), act::call([this] { skillEffect(); })}));
    // Ten frames at 0.08 s report after 0.8 s; with no frames the delay is 0. The effect started
    // by skillEffect reports separately, through callback_.
    runAction(act::sequence({act::delay(frames.size() * frameTime), act::call([report] { report(); })}));
}

// Plays the sounds and the effect of the skill in skillId_, which runSkillAction set before
// starting the timer.
void FightBaseNode::skillEffect()
{
    const VXGameSkillItem* skill = findSkill(skillId_);
    const VXGameSkillEffect* effects = skill ? effectSetOf(*skill) : nullptr;
    if (!effects) {
        addReportOnly(1);
        return;
    }
    fightlinks::createSound(effects->effectSound.sound, effects->effectSound.delayTime);
    // The tracer's delay counts from the effect sound: 300 and 200 give 500. The saturated sum
    // keeps large table values from overflowing.
    const int tracerDelay = saturatedSum(effects->effectSound.delayTime, effects->tracerSound.delayTime);
    // From the third behaviour on, this skill has a tracer sound of its own.
    if (skillId_ == kSkill330101 && fightlinks::behaviourIndex() > 1)
        fightlinks::createSound(kThirdDashSound, tracerDelay);
    else
        fightlinks::createSound(effects->tracerSound.sound, tracerDelay);

    // Fighters other than roles fall back to the sound of their monster type, but only if the
    // skill has neither of the two sounds.
    const bool silent = !hasSound(effects->effectSound) && !hasSound(effects->tracerSound);
    if (silent && member_ && member_->getMemberType() != kRole)
        playTypeSound();

    if (effects->effectId == 0)
        addReportOnly(1);
    else
        playEffectList(effects->effectId, getSlot(), 1, skillId_);
}

// Reads member_ without a test, so the caller must have made sure that there is one.
void FightBaseNode::playTypeSound() const
{
    const VXGameMonsterMgr* monsters = VXGameMonsterMgr::existing();
    const VXGameMonsterItem* monster = monsters ? monsters->findMonsterItemById(member_->getMemberId()) : nullptr;
    const VXGameMonsterTypeItem* type = monster ? monsters->findMonsterType(monster->monsterType) : nullptr;
    if (type && !type->sound.empty())
        fightlinks::createSound(type->sound, 0);
}

void FightBaseNode::runSkillTracer(int skillId)
{
    const VXGameSkillItem* skill = findSkill(skillId);
    const VXGameSkillEffect* effects = skill ? effectSetOf(*skill) : nullptr;
    // A skill without a tracer still reports, so the driver can go on to the hit.
    if (!effects || effects->tracerEffectId == 0) {
        addReportOnly(0);
        return;
    }
    // Laid out from the striker's side.
    playEffectList(effects->tracerEffectId, FightSlotTable::mirrorOf(getSlot()), 0, skillId);
}

// Hits.

void FightBaseNode::runHittedAction(int strikerIndex, int kind, int listPosition, int delayMs)
{
    // Plays this fighter's part as the target: a sound, then the change of HP and statuses, then
    // the report.
    hitKind_ = kind;
    hitPosition_ = listPosition;
    // Half the delay in seconds. With 400 ms the sound comes after 0.2 s and the hit is applied
    // after another 0.2 s.
    const float d = delayMs * 0.5f / 1000;
    const auto report = act::call([report = callback_] { report(); });
    // A fighter may take several hits in one frame: each plays and applies the entry that it was given.
    const auto sound = act::call([this, kind, listPosition] {
        hitKind_ = kind;
        hitPosition_ = listPosition;
        shouldplayHittedSound();
    });
    // Sets the kind again, because another hit may have changed hitKind_ while this one was
    // waiting.
    const auto behave = act::call([this, kind, listPosition](engine::Node& node) {
        hitKind_ = kind;
        hittedBehave(node, listPosition);
    });
    // A hit from the fighter's own side causes no red flash and no push. Its closing wait of 0.4 s
    // matches the two moves of the other case, so both take equally long.
    if (FightSlotTable::sideOf(strikerIndex) == FightSlotTable::sideOf(getSlot())) {
        runAction(
            act::sequence({act::delay(d), sound, act::delay(d), behave, act::delay(0.1f), report, act::delay(0.4f)}),
            listPosition);
        return;
    }
    // The push goes away from the middle: a fighter on the right moves 15 to the right and then
    // back. The report goes out before the push, so the driver does not wait for it.
    const float dir = isRightSide(getSlot()) ? 1.f : -1.f;
    runAction(act::sequence({act::delay(d), sound, act::delay(d), act::call([this] { showRedSprite(); }), behave,
                             act::delay(0.1f), report, act::moveBy(0.2f, {15 * dir, 0}),
                             act::call([this] { hideRedSprite(); }), act::moveBy(0.2f, {-15 * dir, 0})}),
              listPosition);
}

// Finds the record that hitKind_ and hitPosition_ point to, or null if there is none. attackIndex
// receives the striker's slot, or -1 when the hit has no striker's part to apply.
const FightHit* FightBaseNode::currentHit(int& attackIndex) const
{
    attackIndex = -1;
    VXGameFightMgr* fights = VXGameFightMgr::existing();
    if (!fights)
        return nullptr;
    if (hitKind_ == kRoundStartHit) {
        // The queue may have moved on since the hit was started, so its type is checked before it
        // is read as a round start.
        if (fights->getSeqType(0) != VXGameFightMgr::kRoundInitSeq)
            return nullptr;
        VXGameFightObjRoundInit* start = fights->getRoundInitSeq(0)->getRoundInit();
        VXGameFightObjBehavior* behaviour = start ? start->getFightBehavior() : nullptr;
        return behaviour ? behaviour->getObjTargetByIndex(hitPosition_) : nullptr;
    }
    VXGameFightSeq* seq = fightlinks::currentFightSeq();
    VXGameFightObjInfo* info = seq ? seq->getFightInfo() : nullptr;
    if (!info)
        return nullptr;
    attackIndex = seq->getAttackIndex();
    // Tests the position against the list, as it may be negative or past the end.
    const auto at = [this](auto& list) -> const FightHit* {
        return hitPosition_ >= 0 && hitPosition_ < static_cast<int>(list.size()) ? &list[hitPosition_] : nullptr;
    };
    switch (hitKind_) {
    case kBehaviourHit: {
        VXGameFightObjBehavior* behaviour = info->getFightBehaviorByIndex(fightlinks::behaviourIndex());
        return behaviour ? behaviour->getObjTargetByIndex(hitPosition_) : nullptr;
    }
    case kReactHit:
        return at(info->getFightReacts());
    case kReviveHit:
        // A revival has no striker's part, so the index set above is withdrawn.
        attackIndex = -1;
        return at(info->getFightRevives());
    default:
        return nullptr;
    }
}

void FightBaseNode::shouldplayHittedSound()
{
    int attackIndex = -1;
    const FightHit* hit = currentHit(attackIndex);
    if (!hit)
        return;
    playHittedSound(hit->getTargetIndex(), hit->getTargetChangeHp());
    // The striker may lose HP in the same hit and then gets a sound too.
    if (attackIndex >= 0 && (hitKind_ == kBehaviourHit || hitKind_ == kReactHit))
        playHittedSound(attackIndex, hit->getAttackChangeHp());
}

// Makes a sound only for a role that loses HP; gains and other kinds of fighter stay silent here.
void FightBaseNode::playHittedSound(int fighterIndex, int changeHp)
{
    const FightBaseNode* fighter = team() ? team()->getTeammate(fighterIndex) : nullptr;
    if (changeHp >= 0 || !fighter || !fighter->member_ || fighter->member_->getMemberType() != kRole)
        return;
    const int id = fighter->member_->getMemberId();
    // Role 2 uses the second entry, 40. An id outside the table, such as 9, uses 59.
    const int sound =
        id >= 1 && id <= static_cast<int>(kRoleHitSounds.size()) ? kRoleHitSounds[id - 1] : kOtherRoleHitSound;
    VXGameAudioManager::getInstance()->playEffect(sound);
}

void FightBaseNode::hittedBehave(engine::Node& /*node*/, int listPosition)
{
    // nodeHpAndHudhange has no parameters and takes the hit from the fields, so they must be set
    // just before the call.
    hitPosition_ = listPosition;
    nodeHpAndHudhange();
}

// Works out which HP change to show for a skill whose later strikes may carry none of their own.
// It returns whether this strike may kill, which holds from the third behaviour on, or as soon as
// index 2 is reached.
bool FightBaseNode::specialSkillChange(int change, int& shownChange) const
{
    const int behaviour = fightlinks::behaviourIndex();
    shownChange = change;
    if (change != 0)
        return behaviour >= 2;
    // With a change of 0 the number is derived from another behaviour, searching from the last one
    // backwards for a first target whose change is not 0.
    VXGameFightSeq* seq = fightlinks::currentFightSeq();
    VXGameFightObjInfo* info = seq ? seq->getFightInfo() : nullptr;
    if (!info)
        return behaviour >= 2;
    auto& behaviours = info->getFightBehaviors();
    for (auto earlier = behaviours.rbegin(); earlier != behaviours.rend(); ++earlier) {
        const VXGameFightObjTarget* first = earlier->getObjTargetByIndex(0);
        if (!first || first->getTargetChangeHp() == 0)
            continue;
        const int f = first->getTargetChangeHp();
        // If that change is -200, the second strike shows -210 and the third -220. saturated keeps
        // a very large value within int.
        if (behaviour == 1) {
            shownChange = saturated(static_cast<std::int64_t>(f * 1.05));
            return false;
        }
        if (behaviour == 2) {
            shownChange = saturated(static_cast<std::int64_t>(f * 1.1));
            return true;
        }
        shownChange = f;
        return behaviour >= 2;
    }
    return behaviour >= 2;
}

// Applies the current hit to the target and then, for a strike or a reaction, to the striker as
// well.
void FightBaseNode::nodeHpAndHudhange()
{
    int attackIndex = -1;
    const FightHit* hit = currentHit(attackIndex);
    if (!hit)
        return;
    // Stays null for other kinds of hit, so the special rule below covers direct strikes only.
    const VXGameFightSeq* seq = hitKind_ == kBehaviourHit ? fightlinks::currentFightSeq() : nullptr;
    int shown = hit->getTargetChangeHp();
    bool deathAllowed = true;
    if (seq && seq->getSkillId() == kSkill330101)
        deathAllowed = specialSkillChange(hit->getTargetChangeHp(), shown);
    applyHit({hit->getTargetIndex(), shown, hit->getTargetEffect(), hit, false}, deathAllowed);
    // The striker's change is applied as recorded, and it may always die of it.
    if (attackIndex >= 0 && (hitKind_ == kBehaviourHit || hitKind_ == kReactHit))
        applyHit({attackIndex, hit->getAttackChangeHp(), hit->getAttackEffect(), hit, true}, true);
}

// Applies one side of a hit to the fighter at part.index: the floating word, the HP, then either
// the statuses or death. A fighter no longer on the team is skipped.
void FightBaseNode::applyHit(const HitPart& part, bool deathAllowed)
{
    FightBaseNode* fighter = team() ? team()->getTeammate(part.index) : nullptr;
    if (!fighter)
        return;
    // An effect word already carries the HP change, so the plain number appears only when there is
    // no effect.
    if (part.effect != 0) {
        fighter->addJumpWord(FightJumpWord::kEffects, "", part.effect, part.changeHp);
        if (part.effect & FightJumpWord::kBurst)
            if (auto* burst = FightJumpWord::create(FightJumpWord::kParticle, "", 0, 0)) {
                burst->setPosition({fighter->width() / 2, figureHeight_ / 2});
                fighter->wordLayer_->addChild(burst);
            }
    } else if (part.changeHp != 0) {
        // HP gained at the start of a round is shown as a marker and not as an ordinary number.
        if (hitKind_ == kRoundStartHit && part.changeHp > 0)
            fighter->addJumpWord(FightJumpWord::kMarker, "", 10, part.changeHp);
        else
            fighter->addJumpWord(FightJumpWord::kNumber, "", part.changeHp, 0);
    }

    // The sum is formed in a wider type so that it cannot overflow, and is then limited: 30 HP
    // with a change of -50 gives 0.
    if (part.effect != FightJumpWord::kKeepHp)
        fighter->showHp(static_cast<int>(std::clamp<long long>(static_cast<long long>(fighter->getHp()) + part.changeHp,
                                                               0, std::max(0, fighter->getMaxHp()))));

    // Statuses go only to fighters that survive. One at 0 HP dies unless this strike may not kill
    // or the queued records still list it as alive.
    if (fighter->getHp() > 0) {
        fighter->applyStatusLists(*part.hit, part.attacker);
        fighter->updataBufLayer();
    } else if (deathAllowed && !fighter->isListedAlive()) {
        fighter->runDeadAction();
    }
    // Keeps the boss bar at the top of the screen in step with the small bar above the figure.
    if (fighter->member_ && fighter->member_->getMemberType() == kBoss)
        fightlinks::updataRealTimeHp(fighter->getSlot(), fighter->getHp());
}

// Checks the member records at the front of the queue. If there are none the answer is no, and the
// death goes ahead.
bool FightBaseNode::isListedAlive() const
{
    const FightMembers* members = queuedMembers();
    if (!members)
        return false;
    return std::any_of(members->begin(), members->end(), [this](const VXGameFightObjMember& member) {
        return member.getIndex() == getSlot() && member.getMemberHp() > 0;
    });
}

// The same record holds the statuses of both parties; attacker selects the set that is applied to
// this fighter.
void FightBaseNode::applyStatusLists(const FightHit& hit, bool attacker)
{
    const FightHuds& buffs = attacker ? hit.getAttackBufs() : hit.getTargetBufs();
    const FightHuds& hots = attacker ? hit.getAttackHots() : hit.getTargetHots();
    const FightHuds& shields = attacker ? hit.getAttackShields() : hit.getTargetShields();
    for (const auto& record : buffs)
        createHud(record, FightBaseHud::kBuff);
    for (const auto& record : hots)
        createHud(record, FightBaseHud::kHot);
    for (const auto& record : shields)
        createHud(record, FightBaseHud::kShield);
}

void FightBaseNode::showRedSprite()
{
    if (engine::Sprite* figure = getFigure())
        figure->setColor({255, 0, 0});
}

void FightBaseNode::hideRedSprite()
{
    // White is the neutral tint, so the figure gets its own colours back.
    if (engine::Sprite* figure = getFigure())
        figure->setColor({255, 255, 255});
}

// Leaving the stage.

void FightBaseNode::runDeadAction()
{
    // Several hits can bring the HP to 0 in turn, but the death may play only once.
    if (dead_)
        return;
    dead_ = true;
    // When the player's own fighter falls, the skill buttons are switched off.
    if (getSlot() == ownIndex())
        fightlinks::enableUserSkill(false);
    if (FightTeam* stage = team())
        stage->clearLayerByIndex(getSlot());
    // Gives the direction of the flight below: a fighter on the right first swings 100 towards the
    // middle and then leaves to the right, and the left side mirrors that.
    const float s = isRightSide(getSlot()) ? -1.f : 1.f;
    runAction(act::sequence({act::delay(0.5f), act::call([this] {
                                 if (engine::Sprite* figure = getFigure())
                                     figure->setOpacity(125);
                             }),
                             act::splineBy(1, {{0, 0}, {100 * s, 30}, {-600 * s, -10}}, 0),
                             act::call([this] { destroyFromeTeam(); })}));
}

// The node is not removed, only put far out of view and marked as gone.
void FightBaseNode::destroyFromeTeam()
{
    setPosition({0, 100000});
    leftTeam_ = true;
}

void FightBaseNode::runMoveBackAction()
{
    initDirection();
    const VXGameFightSeq* seq = fightlinks::currentFightSeq();
    // Prefers the skill of the running sequence; without one it uses the skill last remembered in
    // skillId_.
    const VXGameSkillItem* skill = findSkill(seq ? seq->getSkillId() : skillId_);
    // With position 1 the fighter struck from its own place, so it waits for as long as the way
    // back would take.
    engine::Action* back = skill && skill->getAttackPos() == 1 ? act::delay(kStepSeconds)
                                                               : act::moveTo(kStepSeconds, slotPoint(getSlot()));
    // The report comes on arrival, and the wait after it keeps the action running a little longer.
    runAction(act::sequence({back, act::call([report = callback_] { report(); }), act::delay(kStepSeconds)}));
}

void FightBaseNode::runEscapeAction(FightReport report)
{
    // Words, status marks and icons would otherwise travel along with the fleeing figure.
    for (engine::Node* layer : {wordLayer_, hudLayer_, iconLayer_})
        if (layer)
            layer->removeAllChildren(true);
    // Cancels moves and hits that are still pending on this node. The figure's own animation is
    // separate, and the next line restarts it.
    stopAllActions();
    runStandAction();
    const float s = isRightSide(getSlot()) ? 1.f : -1.f;
    // Returns to its slot first and then runs outwards by half the screen and 50 more: on a screen
    // 960 wide that is 530. The report follows when the fighter has left.
    runAction(act::sequence({act::moveTo(0.3f, slotPoint(getSlot())),
                             act::moveBy(1, {s * (engine::winSize().width / 2 + 50), 0}),
                             act::call([report] { report(); })}));
    escaping_ = true;
}
