// The screen half of the playback: the stage, the skill bar, automatic fighting, escape, the boss bars, the status
// popups and the chat bubbles.

#include "fight/FightBaseHandler.h"

#include "ControlExt/CCObjectNum.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "ControlExt/ui/Sheets.h"
#include "Scene/AppServices.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCPngMap.h"
#include "dialogs/DialogTip.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/NineSlice.h"
#include "engine/ProgressBar.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "fight/FightBaseNode.h"
#include "fight/FightBtnSkill.h"
#include "fight/FightChatMsg.h"
#include "fight/FightPreLoadMgr.h"
#include "fight/FightProgressSp.h"
#include "fight/FightSlotTable.h"
#include "fight/FightTeam.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_chatroom/GameRoomChatMsg.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/battle/VXGameFightMgr.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "proto/msg_fight.pb.h"

#include <algorithm>
#include <fmt/format.h>

namespace act = engine::act;
using engine::Node;
using engine::Vec2;

namespace {

// These ids name entries in the text table; the strings themselves are fetched through text() or
// handed to ui::tip by id.
constexpr TextId kStatus{1190};
constexpr TextId kNoStatus{301};
constexpr TextId kOnlyCaptainFlees{1081};
constexpr TextId kDeadCannotFlee{1006};
constexpr TextId kNoEscape{1007};
constexpr TextId kSureToFlee{986};

// Applies to the bar picture and to places measured on it, so a place given in picture units must
// be multiplied by this before use. The status popup enlarges its icons by the same factor.
constexpr float kScale = 1.3f;
// The value of fightType_ at which addTeam gives boss members a bar at the top of the screen.
constexpr int kBossBattle = 5;
constexpr int kMaxSp = 100;
constexpr int kBackgroundZ = -1;
constexpr int kBehindZ = -1;

// Button centres in the units of the unscaled bar picture. The first, {71, 45}, lands at {92.3,
// 58.5} once addSkillBar has multiplied it by kScale.
constexpr std::array<Vec2, FightBaseHandler::kSkillButtons> kButtonPlaces{{{71, 45}, {151, 45}, {231, 45}, {322, 58}}};
constexpr Vec2 kEscapePlace{397, 32};
// Shared by the automatic and the cancel button, which lie on top of each other, so exactly one of
// the two should be visible at a time.
constexpr Vec2 kAutoPlace{397, 97};
// Horizontal places of the three dots, measured inside the automatic-fight picture and not on the
// screen.
constexpr std::array<float, 3> kDotXs{375, 395, 415};
constexpr float kDotSlot = 0.5f;

// The size of one status entry in the popup, which lays them out in two columns.
constexpr float kRowWidth = 220;
constexpr float kRowHeight = 41.6f;
constexpr float kPopupSeconds = 2;
constexpr int kPopupOpacity = 200;
// How far above the fighter's slot point the top edge of a chat bubble is placed.
constexpr float kBubbleRise = 170;

constexpr float kBossScale = 1.5f;

VXGameFightMgr& battles()
{
    return *VXGameFightMgr::getInstance();
}

// Clamps the slot first, so an index of -1 reads the point of slot 0 and one past the end reads
// the last slot's.
Vec2 slotPoint(int slot)
{
    return FightPreLoadMgr::getInstance()->getNodePoint(std::clamp(slot, 0, FightSlotTable::kSlots - 1));
}

} // namespace

// Building the screen

void FightBaseHandler::initFightScene()
{
    // The steps build on each other. addControls copies the size and position of the menu that
    // addSkillBar makes, addAutoFight switches the two buttons that addControls makes, and the
    // guide is told of button positions, so it comes last.
    addBackground();
    addTeam();
    addBufAreas();
    bubbleLayer_ = ui::layer(this, {.size = size()});
    addRound();
    addSkillBar();
    addControls();
    addAutoFight();
    // The buttons must exist by now; this greys the skills that the starting SP cannot pay for.
    if (const VXGameFightScene* battle = battles().getFightScene())
        refreshSkillBtn(battle->getSp());
    reportGuideTargets();
}

// Draws the map's picture layer into a texture of the given size and wraps it in a sprite. Gives
// null when there is no map or no picture layer, and the caller then goes without a background.
engine::Sprite* FightBaseHandler::RenderTextureFromMap(engine::Size size)
{
    CCMyMap* map = CCMyMap::shareMyMap(false);
    Node* picture = map ? map->getPngMap() : nullptr;
    if (!picture)
        return nullptr;
    // The picture layer stands where the camera has put it, so it is drawn as the player last saw it, without the
    // figures.
    map->hideOtherLayer(true);
    auto* sprite = engine::Sprite::create(engine::Texture::renderedFrom(*picture, size));
    // The layers were hidden only for the drawing. Without this call the map would stay without
    // its figures.
    map->hideOtherLayer(false);
    return sprite;
}

// Stacks the copied map, a shadow over the full screen and the ground picture, in that order at
// the same depth. Without a map picture none of the three is added.
void FightBaseHandler::addBackground()
{
    const auto [width, height] = size();
    if (engine::Sprite* picture = RenderTextureFromMap(size())) {
        background_ = ui::add(this, picture, {.at = ui::kCentered, .z = kBackgroundZ});
        auto& frames = engine::frameCache();
        // The sheet is needed only while the two pictures below are made, and is unloaded right
        // after them.
        frames.loadSheet("fight/bg.plist");
        if (auto* shadow = engine::NineSlice::createFromSheet("fightbg_shadow.png", size(), {1, 1, 126, 87}))
            ui::add(this, shadow, {.at = ui::kCentered, .z = kBackgroundZ});
        ui::sheetSprite(
            this, "fightbg.png",
            {.at = {width / 2, height / 2 - 40 * AppServices::get()->getDesignScaleY()}, .z = kBackgroundZ});
        frames.unloadSheet("fight/bg.plist");
    }
}

// Puts one fighter on the stage for each member of the battle. A fighter gets a report that calls
// runFightStep, which is how the playback learns that a step on the stage has ended.
void FightBaseHandler::addTeam()
{
    team_ = FightTeam::create(size());
    ui::add(this, team_.get(), {.at = ui::kCentered, .anchor = engine::kAnchorCenter});
    const VXGameFightScene* battle = battles().getFightScene();
    // Both branches yield a temporary list that lives as long as the loop; without a battle it is
    // empty and the stage stays bare.
    for (const VXGameFightObjMember& member : battle ? battle->getFightObjMember() : FightMembers{}) {
        team_->addTeammate(member, FightReport(this, &FightBaseHandler::runFightStep));
        // Needs both conditions: a boss member in another type of battle gets no bar.
        if (fightType_ == kBossBattle && static_cast<int>(member.getMemberType()) == FightBaseNode::kBoss)
            addBoss(member);
    }
}

// Makes the two tap areas in the upper corners. They share one handler, which tells the sides
// apart by the tag alone.
void FightBaseHandler::addBufAreas()
{
    auto* menu = ui::menu(this, {.size = size()});
    const auto [width, height] = size();
    for (const auto& [tag, corner, anchor] : {std::tuple{kLeftBufAreaTag, Vec2{0, height}, ui::kTopLeft},
                                              {kRightBufAreaTag, Vec2{width, height}, ui::kTopRight}}) {
        auto* area = ui::button(menu, {.size = {115, 60},
                                       .tag = tag,
                                       .at = corner,
                                       .anchor = anchor,
                                       .sound = ui::Sound::Click,
                                       .onTap = [this](engine::MenuItem& item) { clickShowBufDesc(item); }});
        auto* plate = ui::panel(area, "task/zbg.png",
                                {.size = {115, 45},
                                 .source = {0, 0, 175, 54},
                                 .insets = {13, 13, 149, 28},
                                 .at = {57.5f, 60},
                                 .anchor = ui::kTop});
        ui::label(plate, text(kStatus), {.size = 22, .at = ui::kCentered, .anchor = engine::kAnchorCenter});
    }
}

// Places the caption, the plate and the round number in a row near the top of the screen.
void FightBaseHandler::addRound()
{
    const auto [width, height] = size();
    const ui::Size round = ui::pictureSize("fight/round.png");
    const ui::Size plate = ui::pictureSize("fight/rbg.png");
    const Vec2 roundAt{width / 2 - 60, height - round.height / 2 - 15};
    // The plate touches the caption's right edge. With a caption 80 wide and a plate 60 wide, the
    // plate's centre lies 70 to the right of the caption's.
    const Vec2 plateAt{roundAt.x + round.width / 2 + plate.width / 2, roundAt.y};
    ui::sprite(this, "fight/round.png", {.at = roundAt, .z = kBehindZ});
    ui::sprite(this, "fight/rbg.png", {.at = plateAt, .z = kBehindZ});
    const VXGameFightScene* battle = battles().getFightScene();
    auto* number = CCObjectNum::create("fight/rnum.png", battle ? battle->getFightRound() : 0, 1.0f);
    ui::add(this, number, {.tag = kRoundTag, .z = kBehindZ});
    // Offsets the number by half its own size from the plate's centre. This uses the size at
    // creation; setRound changes the digits but does not set the position again.
    number->setPosition({plateAt.x - number->width() / 2, plateAt.y + number->height() / 2});
}

// Finds the number by its tag and does nothing when addRound has not run yet.
void FightBaseHandler::setRound(int round)
{
    if (auto* number = childByTag<CCObjectNum>(kRoundTag))
        number->ChangNum(round);
}

// Builds the bar in the lower right corner from two nodes of equal size and position: skillBar_
// carries the pictures and skillMenu_ the tappable buttons. A place therefore means the same point
// in both, which keeps a button inside its ring.
void FightBaseHandler::addSkillBar()
{
    const ui::Size bar = ui::pictureSize("fight/sbg0.png") * kScale;
    const Vec2 corner{width() - bar.width, 0};
    skillBar_ = ui::node(this, {.size = bar, .at = corner});
    ui::sprite(skillBar_, "fight/sbg0.png", {.at = ui::kCentered, .scale = kScale});
    skillMenu_ = ui::menu(this, {.size = bar, .at = corner});

    const VXGameFightScene* battle = battles().getFightScene();
    // Stands in for the skill list when there is no battle, so that the loop can treat both cases
    // alike.
    const std::vector<VXGameFightObjSkill> none;
    const auto& skills = battle ? battle->getFightObjSkill() : none;
    for (int index = 0; index < kSkillButtons; ++index) {
        // Buttons past the end of the list are still created, with a null skill. With two skills,
        // the buttons from index 2 on have none.
        const VXGameFightObjSkill* skill = index < std::ssize(skills) ? &skills[index] : nullptr;
        const Vec2 place = kButtonPlaces[index] * kScale;
        Node* ring = ui::node(skillBar_, {.at = place});
        auto* button = FightBtnSkill::create([this](engine::MenuItem& item) { clickSkillBtn(item); }, skill,
                                             index == kSkillButtons - 1, ring);
        // The tag is the button's index. skillButtons() and reportGuideTargets() find the button
        // by it, so it must stay in step with the loop.
        ui::add(skillMenu_, button, {.tag = index, .at = place, .anchor = engine::kAnchorCenter});
    }

    auto* sp = FightProgressSp::create(battle ? battle->getSp() : 0, kMaxSp);
    // The SP bar hangs on this node and not on skillBar_; setSpBar and the other users look it up
    // here by tag.
    ui::add(this, sp, {.tag = kSpBarTag, .at = {corner.x + 32.5f, 2}});
}

// Adds escape, automatic and cancel in a menu of their own that covers the same area as the skill
// menu, so their places are scaled from the same corner.
void FightBaseHandler::addControls()
{
    controlMenu_ = ui::menu(this, {.size = skillMenu_->size(), .at = skillMenu_->position()});
    const auto imageButton = [this](std::string_view picture, Vec2 place, std::function<void()> onTap) {
        // The tap handler is captured by value because it is called long after this lambda's
        // parameters are gone.
        auto* item = engine::MenuItemImage::create(picture, picture,
                                                   ui::withSound(ui::Sound::Click, [onTap](auto&) { onTap(); }));
        return ui::add(controlMenu_, item, {.at = place * kScale, .anchor = engine::kAnchorCenter, .scale = kScale});
    };
    imageButton("fight/away.png", kEscapePlace, [this] { clickRunAwayBtn(); });
    // Both start out visible; addAutoFight hides the one that does not apply.
    autoButton_ = imageButton("fight/auto.png", kAutoPlace, [this] { clickAutoBtn(); });
    cancelButton_ = imageButton("fight/cancel.png", kAutoPlace, [this] { clickCancelBtn(); });
}

// Decides whether the battle opens in automatic mode and brings the picture, the buttons and the
// server into line with that.
void FightBaseHandler::addAutoFight()
{
    const CCMyPlayer* figure = CCMyPlayer::getMyPlayer(false);
    // Either source is enough: the stored setting, or a player figure that was already fighting
    // automatically on the map. The stored setting is only read here; the two click handlers write
    // it.
    const bool automatic =
        GameSetConf::getInstance()->getSetConf(setting::kAutoFight) == 1 || (figure && figure->isAutoFighting());
    const ui::Size indicator = ui::pictureSize("fight/autofight.png");
    // Must exist before showAutoPoints, which finds it by tag and returns at once if it is absent.
    ui::sprite(
        this, "fight/autofight.png",
        {.visible = automatic, .tag = kAutoFightTag, .at = {width() / 2, 0.18f * height() + indicator.height / 2}});
    showAutoPoints(automatic);
    autoButton_->setVisible(!automatic);
    cancelButton_->setVisible(automatic);
    // Sent in both cases, so the server hears of manual mode as well.
    battles().sendMsgReqFightAutoFight(automatic ? vx::req_autofight::AUTO_TRUE : vx::req_autofight::AUTO_FALSE);
}

// Shows or hides the automatic-fight picture together with its three running dots.
void FightBaseHandler::showAutoPoints(bool shown)
{
    Node* indicator = childByTag(kAutoFightTag);
    if (!indicator)
        return;
    // Removes the dots of an earlier call; otherwise turning automatic fighting on twice would
    // leave two sets running out of step.
    indicator->removeAllChildren();
    indicator->setVisible(shown);
    if (!shown)
        return;
    for (int k = 0; k < std::ssize(kDotXs); ++k) {
        // Starts hidden, because the cycle below begins with a wait.
        auto* dot = ui::sprite(indicator, "fight/autopoint.png",
                               {.visible = false, .at = {kDotXs[k], indicator->height() / 2 + 8}});
        // Dot k comes up at the start of slot k + 1, and all go at the end of slot 3.
        dot->runAction(act::repeatForever(
            act::sequence({act::delay(kDotSlot * (k + 1)), act::show(), act::delay(kDotSlot * (3 - k)), act::hide()})));
    }
}

// Tells the guide layer where the button is that the current guide step points to.
void FightBaseHandler::reportGuideTargets()
{
    // The layer is a child of this node's parent, a sibling of the battle screen, and may be
    // absent.
    auto* guide = parent() ? parent()->childByTag<DialogGuideLayer>(tags::kGuideLayer) : nullptr;
    if (!guide)
        return;
    const int id = guide->getCurGuideId();
    // Guide steps 3, 5 and 7 point at the first skill button and step 11 at the second. For other
    // steps -1 means that nothing is reported.
    const int button = id == 3 || id == 5 || id == 7 ? 0 : id == 11 ? 1 : -1;
    if (Node* target = button >= 0 ? skillMenu_->childByTag(button) : nullptr) {
        // The guide layer is not part of this node's tree below, so the box is handed over in
        // world coordinates.
        const engine::Rect box = target->worldBox();
        guide->onReceiveClickPosition({box.x, box.y}, {box.width, box.height}, true);
    }
}

// The SP bar and the skill buttons

void FightBaseHandler::setSpBar(int sp)
{
    if (auto* bar = childByTag<FightProgressSp>(kSpBarTag))
        bar->setProgress(sp);
}

// The bar itself is the store for the current SP on this screen. Without a bar the answer is 0,
// which greys skills that cost anything.
int FightBaseHandler::spBarValue() const
{
    const auto* bar = childByTag<FightProgressSp>(kSpBarTag);
    return bar ? bar->getCurSp() : 0;
}

// Collects the buttons in index order. It may be called before addSkillBar, when the list is
// empty.
std::vector<FightBtnSkill*> FightBaseHandler::skillButtons() const
{
    std::vector<FightBtnSkill*> buttons;
    for (int index = 0; skillMenu_ && index < kSkillButtons; ++index) {
        if (auto* button = skillMenu_->childByTag<FightBtnSkill>(index))
            buttons.push_back(button);
    }
    return buttons;
}

bool FightBaseHandler::isSkillSelected() const
{
    return selectedSkill() != 0;
}

// Returns 0 when no button is selected, and isSkillSelected relies on that value.
int FightBaseHandler::selectedSkill() const
{
    for (const FightBtnSkill* button : skillButtons()) {
        if (button->getStatus() == FightBtnSkill::kSelected)
            return button->getSkillId();
    }
    return 0;
}

void FightBaseHandler::destroySkillSelectedEffect()
{
    if (FightBaseNode* own = ownFighter())
        own->destroySkillSelectedEffect();
}

// Sets each usable button from the SP alone: with 40 SP a skill that needs 40 becomes clickable
// and one that needs 50 grey. The selected state is overwritten too, so this is also what ends a
// selection.
void FightBaseHandler::refreshSkillBtn(int sp)
{
    // While skills are switched off the buttons must stay grey, whatever the SP.
    if (!canUseSkill_)
        return;
    for (FightBtnSkill* button : skillButtons()) {
        // getSkill() is dereferenced without a test, so isUsable() has to be false for a button
        // that was created with a null skill.
        if (button->isUsable())
            button->setStatus(sp < button->getSkill()->needSp ? FightBtnSkill::kGrey : FightBtnSkill::kClickable);
    }
}

// Handles a tap on a skill: leaves automatic mode if need be, marks the choice, sends it to the
// server and lights up the own fighter.
void FightBaseHandler::clickSkillBtn(Node& tapped)
{
    auto* chosen = dynamic_cast<FightBtnSkill*>(&tapped);
    if (!canUseSkill_ || !chosen || !chosen->isUsable())
        return;
    const auto buttons = skillButtons();
    // Only one skill can be chosen at a time. Further taps are ignored until refreshSkillBtn has
    // cleared the selection.
    if (std::ranges::any_of(buttons, [](auto* each) { return each->getStatus() == FightBtnSkill::kSelected; }))
        return;
    if (chosen->getStatus() != FightBtnSkill::kClickable)
        return;
    // A hidden automatic button means that automatic fighting is on, and choosing by hand ends it.
    // This must come before the marking below, since clickCancelBtn refreshes the buttons and
    // would wipe out the new selection.
    if (!autoButton_->isVisible())
        clickCancelBtn();
    for (FightBtnSkill* button : buttons) {
        // The other buttons go grey even if the SP would pay for them, until the next refresh.
        if (button->isUsable())
            button->setStatus(button == chosen ? FightBtnSkill::kSelected : FightBtnSkill::kGrey);
    }
    if (const VXGameFightScene* battle = battles().getFightScene())
        battles().sendMSgReqFightUserSkill(battle->getBattleId(), chosen->getSkillId());
    if (FightBaseNode* own = ownFighter())
        own->showSkillSelectedEffect();
}

// Switches the use of skills on or off; repeating the current state changes nothing.
void FightBaseHandler::EnableUserSkill(bool enabled)
{
    if (enabled == canUseSkill_)
        return;
    canUseSkill_ = enabled;
    // Switching off greys the buttons at once and drops the selection effect. Switching on leaves
    // them grey until refreshSkillBtn next runs, which needs canUseSkill_ to be set.
    if (!enabled) {
        for (FightBtnSkill* button : skillButtons()) {
            if (button->isUsable())
                button->setStatus(FightBtnSkill::kGrey);
        }
        destroySkillSelectedEffect();
    }
    if (auto* bar = childByTag<FightProgressSp>(kSpBarTag))
        bar->enableUse(enabled);
}

// Automatic fighting

void FightBaseHandler::clickAutoBtn()
{
    battles().sendMsgReqFightAutoFight(vx::req_autofight::AUTO_TRUE);
    autoButton_->setVisible(false);
    cancelButton_->setVisible(true);
    showAutoPoints(true);
    // Stored so that addAutoFight opens the next battle in automatic mode.
    GameSetConf::getInstance()->addSetConf(setting::kAutoFight, 1);
    // Drops a skill that was selected by hand, and the line after it removes the matching effect
    // from the fighter.
    refreshSkillBtn(spBarValue());
    destroySkillSelectedEffect();
}

// The counterpart of clickAutoBtn. It also runs when the player taps a skill during automatic
// fighting.
void FightBaseHandler::clickCancelBtn()
{
    battles().sendMsgReqFightAutoFight(vx::req_autofight::AUTO_FALSE);
    autoButton_->setVisible(true);
    cancelButton_->setVisible(false);
    showAutoPoints(false);
    GameSetConf::getInstance()->addSetConf(setting::kAutoFight, 0);
    refreshSkillBtn(spBarValue());
    destroySkillSelectedEffect();
}

// Escaping

void FightBaseHandler::clickRunAwayBtn()
{
    // The refusals are checked in turn, and the first that applies is the one the player reads:
    // not the captain, dead, then a battle that allows no escape. Only after that is the question
    // asked.
    VXGamePlayer& role = ownRole();
    if (role.isHasTeam() && !role.isCaptain()) {
        ui::tip(kOnlyCaptainFlees);
        return;
    }
    // A missing own fighter counts as dead.
    if (const FightBaseNode* own = ownFighter(); !own || own->getHp() <= 0) {
        ui::tip(kDeadCannotFlee);
        return;
    }
    const VXGameFightScene* battle = battles().getFightScene();
    // The scene attribute is a set of bits, so it is tested with a mask and not compared.
    if (battle && (battle->getSceneAttr() & vx::rsp_fight_scene::NOT_ESCAPE)) {
        ui::tip(kNoEscape);
        return;
    }
    // Takes away a question that is still open, so a second tap does not stack another on it.
    removeChildByTag(kRunAwayQuestionTag);
    ui::ask({.text = text(kSureToFlee),
             .size = {400, 200},
             .level = 0,
             .parent = this,
             .tag = kRunAwayQuestionTag,
             .owner = this,
             .onOk = [this] { onSureRunAway(true); }});
}

// Sends the escape request if the player agreed. It returns true for both answers.
bool FightBaseHandler::onSureRunAway(bool ok)
{
    if (!ok)
        return true;
    // The team is read again here, since it may have changed while the question was open. The
    // request goes out for a role without a team or one whose place in the team is 0.
    int teamId = 0;
    int place = 0;
    ownRole().getTeamId_SeqId(teamId, place);
    if (!ownRole().isHasTeam() || place == 0)
        battles().sendMsgReqFightEscape();
    return true;
}

// After a failed escape the skill buttons are set from the SP again. Team members other than the
// captain are left as they are, as they could not have asked to flee.
void FightBaseHandler::onEscapeFail()
{
    if (ownRole().isHasTeam() && !ownRole().isCaptain())
        return;
    refreshSkillBtn(spBarValue());
    destroySkillSelectedEffect();
}

// Boss bars

void FightBaseHandler::addBoss(const VXGameFightObjMember& member)
{
    // Created with the first boss, so a battle without one has no such layer.
    if (!bossLayer_)
        bossLayer_ = ui::layer(this, {.size = size(), .z = kBehindZ});
    // Every bar stays on the boss layer for the whole battle.
    const auto shown = static_cast<int>(bossBars_.size());

    auto& frames = engine::frameCache();
    frames.loadSheet("fight/boss.plist");
    // These bars share a tag, so a single one is reached through bossBars_ and not by looking up
    // the tag.
    auto* bar = ui::sheetSprite(bossLayer_, "bossbg.png", {.tag = kBossBarTag, .scale = kBossScale});
    const ui::Size plate = bar->size();
    // Bars stack downwards from the upper left corner. With a plate 60 high, scaled to 90, the
    // first centre lies 45 below the top edge and the second 135.
    bar->setPosition(
        {kBossScale * plate.width / 2, height() - kBossScale * plate.height / 2 - shown * kBossScale * plate.height});
    // Stores the position that the next line fills, so it must run before the push. Positions stay
    // valid when the vector grows, which pointers to its elements would not.
    bossBarsOf_[member.getIndex()].push_back(bossBars_.size());
    // The maximum HP is fixed here, and updataRealTimeHp later measures against it.
    bossBars_.push_back({bar, member.getIndex(), member.getMemberMaxHp()});

    // Measured from the plate's lower left corner and set one level behind the plate.
    auto* frame = ui::sheetSprite(
        bossLayer_, "bbg1.png",
        {.at = {bar->x() - kBossScale * plate.width / 2 + 72, bar->y() - kBossScale * plate.height / 2 + 79.5f},
         .z = kBehindZ,
         .scale = kBossScale});
    // The member's own id is the fallback. The type's picture set replaces it only when both the
    // monster row and its type row are found.
    int pictureSet = member.getMemberId();
    if (const auto* row = VXGameMonsterMgr::getInstance()->findMonsterItemById(member.getMemberId())) {
        if (const auto* type = VXGameMonsterMgr::getInstance()->findMonsterType(row->monsterType))
            pictureSet = type->file;
    }
    auto* head = ui::sprite(frame, fmt::format("monster/monster_{}/head.png", pictureSet), {.at = ui::kCentered});
    // Brings the head to a width of 70: one 140 wide is scaled by 0.5. The test avoids dividing by
    // zero for an empty picture.
    if (head->width() > 0)
        head->setScale(70 / head->width());

    ui::label(bar, member.getMemberName(), {.size = 14, .at = {100, 80}, .anchor = ui::kLeft});
    const Vec2 timerAt{plate.width / 2 + 30, plate.height / 2 + 3};
    // Taken from the sheet, so it has to be made before the sheet is unloaded below.
    if (auto* timer = engine::ProgressBar::createFromSheet("bossblood.png"))
        ui::add(bar, timer, {.tag = kBossHpTimerTag, .at = timerAt, .anchor = engine::kAnchorCenter});
    ui::label(bar, "", {.size = 14, .tag = kBossHpTextTag, .at = timerAt, .anchor = engine::kAnchorCenter});
    ui::label(bar, "", {.size = 12, .tag = kBossPercentTag, .at = {92, 25}, .anchor = engine::kAnchorCenter});
    frames.unloadSheet("fight/boss.plist");
    // Fills in the bar and the two labels, which were created empty.
    showBossHp(*bar, member.getMemberHp(), member.getMemberMaxHp());
}

// Writes one HP value to the bar, the "hp/max" label and the percent label. Parts that are not
// there are skipped.
void FightBaseHandler::showBossHp(Node& bar, int hp, int maxHp)
{
    // A whole number, cut off and not rounded, which is enough for the bar; it is 0 when maxHp is
    // not positive.
    const int percent = fightPercent(hp, maxHp);
    if (auto* timer = bar.childByTag<engine::ProgressBar>(kBossHpTimerTag))
        timer->setPercentage(static_cast<float>(percent));
    if (auto* words = bar.childByTag<engine::Label>(kBossHpTextTag))
        words->setText(fmt::format("{}/{}", hp, maxHp));
    // The label's tenth is the HP's own: a whole percent would show 89998 of 100000 as 89.0%.
    if (auto* words = bar.childByTag<engine::Label>(kBossPercentTag))
        words->setText(fmt::format("{:.1f}%", maxHp > 0 ? std::clamp(hp * 100.0 / maxHp, -100.0, 100.0) : 0.0));
}

// Updates each bar that belongs to the fighter. An index without a boss bar is ignored, so callers
// need not check first.
void FightBaseHandler::updataRealTimeHp(int fighterIndex, int hp)
{
    const auto bars = bossBarsOf_.find(fighterIndex);
    if (bars == bossBarsOf_.end())
        return;
    for (const std::size_t place : bars->second) {
        const BossBar& bar = bossBars_[place];
        if (bar.bar)
            showBossHp(*bar.bar, hp, bar.maxHp);
    }
}

// Status popups

void FightBaseHandler::clickShowBufDesc(Node& area)
{
    showBufDesc(area.tag() == kRightBufAreaTag);
}

// Gathers the statuses of the living fighters on one side and shows them as a short-lived list in
// that side's upper corner.
void FightBaseHandler::showBufDesc(bool rightSide)
{
    const int popupTag = rightSide ? kRightBufPopupTag : kLeftBufPopupTag;
    // A tap while the popup is open neither renews it nor extends its time.
    if (childByTag(popupTag))
        return;

    // Slots are numbered side by side: the left side starts at 0 and the right side at kSideSlots.
    const int first = rightSide ? FightSlotTable::kSideSlots : 0;
    std::vector<int> skills;
    for (FightBaseNode* each : fighters()) {
        if (each->getSlot() < first || each->getSlot() >= first + FightSlotTable::kSideSlots || each->getHp() <= 0)
            continue;
        Node* icons = each->getBufIconLayer();
        // The icons carry the skill id as their tag, set by the fighter's updataBufLayer, so the
        // ids can be read straight from the layer.
        for (const auto& icon : icons ? icons->children() : std::vector<engine::Ref<Node>>{}) {
            // Two fighters under the same status give one entry. Entries keep the order in which
            // they were first met.
            if (std::ranges::find(skills, icon->tag()) == skills.end())
                skills.push_back(icon->tag());
        }
    }

    // Built without a parent, because the popup's size is known only after the rows have been
    // counted.
    auto* list = ui::node(nullptr);
    int rows = 0;
    for (int skillId : skills) {
        const VXGameSkillItem* skill = VXGameSkillMgr::getInstance()->findSkillItem(skillId);
        // Skills missing from the table are skipped before rows is raised, so they leave no gap in
        // the grid.
        if (!skill)
            continue;
        // Fills two columns from left to right. The fourth entry, with rows at 3, goes to x 220
        // and y -83.2; y is negative because the list hangs down from its origin.
        Node* row = ui::node(list, {.size = ui::Size{kRowWidth, kRowHeight},
                                    .at = {(rows % 2) * kRowWidth, -(rows / 2 + 1) * kRowHeight}});
        const ui::Size icon = ui::pictureSize(fmt::format("skill/{}.png", skill->getHudIcon())) * kScale;
        Node* holder = ui::node(row, {.size = icon, .at = {0, kRowHeight / 2}, .anchor = ui::kLeft});
        ui::sprite(holder, fmt::format("skill/{}.png", skill->getHudIcon()), {.at = ui::kCentered, .scale = kScale});
        ui::richText(row, skill->getHudDesc(),
                     {.size = 22,
                      .box = {kRowWidth - icon.width, 30},
                      .at = {icon.width + 5, kRowHeight / 2},
                      .anchor = ui::kLeft});
        ++rows;
    }
    if (rows == 0) {
        ui::tip(kNoStatus);
        return;
    }

    // One entry needs a single column. Three entries need two columns and (3 + 1) / 2 = 2 lines,
    // giving 440 by 83.2.
    const ui::Size listSize{rows >= 2 ? 2 * kRowWidth : kRowWidth, static_cast<float>((rows + 1) / 2) * kRowHeight};
    auto* popup = ui::colorLayer(this, engine::kBlack.withAlpha(kPopupOpacity),
                                 {.size = listSize + ui::Size{10, 10},
                                  .tag = popupTag,
                                  .at = rightSide ? Vec2{width(), height()} : Vec2{0, height()},
                                  .anchor = rightSide ? ui::kTopRight : ui::kTopLeft,
                                  .z = 1});
    // The popup is 10 larger than the list each way, so this leaves a margin of 5 around it.
    ui::add(popup, list, {.at = {popup->width() / 2 - listSize.width / 2, popup->height() - 5}});
    // The timer runs on the popup itself and so goes away with it if the popup is removed earlier.
    popup->runAction(act::sequence({act::delay(kPopupSeconds), act::call([this, rightSide] {
                                        rightSide ? destroyRightBufDescLayer() : destroyLeftBufDescLayer();
                                    })}));
}

void FightBaseHandler::destroyLeftBufDescLayer()
{
    removeChildByTag(kLeftBufPopupTag);
}

void FightBaseHandler::destroyRightBufDescLayer()
{
    removeChildByTag(kRightBufPopupTag);
}

// Chat bubbles

void FightBaseHandler::checkMsg(const GameRoomChatMsg& message)
{
    // Only scene and team chat appear over the battle.
    if (message.type != gm::CHAT_TYPE_SCENE && message.type != gm::CHAT_TYPE_TEAM)
        return;
    const VXGameFightScene* battle = battles().getFightScene();
    const VXGameFightObjMember* sender =
        battle ? battle->getFightObjMemberByUserId(message.fromUserId, message.fromPlayerId) : nullptr;
    // The index serves as slot and as bubble tag below, so it must be a valid slot. Senders who
    // are not in this battle are dropped here.
    if (!sender || sender->getIndex() < 0 || sender->getIndex() >= FightSlotTable::kSlots || !bubbleLayer_)
        return;
    const int index = sender->getIndex();
    // Team messages show only over fighters on the right side; scene messages show on both.
    if (message.type == gm::CHAT_TYPE_TEAM && index < FightSlotTable::kSideSlots)
        return;

    // One bubble per fighter: a new message replaces the old one, which is found by the slot index
    // as its tag.
    if (Node* older = bubbleLayer_->childByTag(index)) {
        older->stopAllActions();
        older->removeFromParent();
    }
    auto* bubble = FightChatMsg::create(message, index);
    if (!bubble)
        return;
    const Vec2 slot = slotPoint(index);
    const bool left = index < FightSlotTable::kSideSlots;
    // Left bubbles hang from their left edge and right ones from their right edge, so both spread
    // towards the middle of the screen.
    ui::add(bubbleLayer_, bubble,
            {.tag = index, .at = {slot.x, slot.y + kBubbleRise}, .anchor = left ? ui::kTopLeft : ui::kTopRight});
}
