/*
 * Shows the solo and team formations and lets the player place pets, upgrade the formation or
 * brush its effects. Choosing a formation on the left refills the right tabs and opens the pets
 * tab, whose handler redraws the stages, the bottom strip and the list of effects. Locks, levels,
 * costs and placements are read from the formation manager at each drawing, so the window itself
 * keeps little more than the open tabs and the selected stage. Upgrade and brush requests are sent
 * to the manager, and its events come back through onRspBattleAreaData, which redraws the parts
 * concerned.
 */
#include "dialogs/formation/DialogBattleArea.h"

#include "ControlExt/CCHelpLayer.h"
#include "ControlExt/CCMenuExt.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "ControlExt/ui/Sheets.h"
#include "dialogs/guide/GuideMarks.h"
#include "engine/ScrollView.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/pets/VXGameAreaMgr.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "skeleton/Skeleton.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr TextId kSucceeded{112};
constexpr TextId kGold{287};
constexpr TextId kUpgradeCaption{626};
constexpr TextId kPetsCaption{1163};
constexpr TextId kBrushCaption{1164};
constexpr TextId kTooManyLocks{1168};
constexpr TextId kLockCosts{1170};
constexpr TextId kSoloPetsTip{1171};
constexpr TextId kUpgradeTip{1172};
constexpr TextId kSoloBrushTip{1173};
constexpr TextId kTeamPetsTip{1174};
constexpr TextId kTeamBrushTip{1175};
constexpr TextId kAtHighestLevel{1180};
// One for each of the formation's tabs.
constexpr TextId kSoloHelp{32, TextTable::Help};
// The team formation has two help texts in a row: this one while isRightTBArea() holds, and the
// next, 36, otherwise.
constexpr TextId kTeamHelp{35, TextTable::Help};

constexpr int kRenewalEffectTag = 50951;
constexpr int kLeftBadgeTag = 55550;
constexpr int kRightBadgeTag = 55556;
constexpr int kMostTeamPets = 2;
constexpr int kDragGuideTrigger = 6;
constexpr int kDragGuideCondition = 100;

VXGameAreaMgr& formations()
{
    return *VXGameAreaMgr::getInstance();
}

int lockSurcharge()
{
    return VXGameConf::getInstance()->getParam("zflockarticlescount");
}

bool isAtHighestLevel()
{
    return formations().getZfLevel() >= VXGameAreaMgr::kMaxLevel;
}

// Needs both a free place and a pet that is not yet placed. With a limit of 2 and one pet placed,
// owning one pet gives false and owning two gives true.
bool hasRoomForAnotherPet(int kind, int most)
{
    const int placed = formations().getMyUsingPetCnt(kind);
    return placed < most && roleData<VXGamePlayerPet>().getPetCnt() > placed;
}

// As the manager checks them.
std::array<articleItem, 3> costsOf(int kind, bool brush)
{
    // There is no further upgrade to pay for, so the three items are left at their defaults.
    // addCosts draws an item without a positive id as a bare cell.
    if (!brush && isAtHighestLevel())
        return {};
    return formations().getZfCosts(kind, brush).value_or(std::array<articleItem, 3>{});
}

// The tag identifies the badge, so a later call with the same tag can take it away again.
void setBadge(Node* tab, int tag, int placement, bool shown)
{
    if (shown)
        GameComm::addEquipNoticeRed(tab, tag, placement, {15, 15});
    else
        GameComm::removeNoticeRed(tab, tag);
}

} // namespace

DialogBattleArea::DialogBattleArea(int level) : FormationBoard(level)
{
    // The outcome of a request arrives here as an event, not as a return value where it was sent.
    registrations() += formations().regObserver(MakeDelegate(this, &DialogBattleArea::onRspBattleAreaData));
}

DialogBattleArea* DialogBattleArea::create(int level, int startTab)
{
    auto* dialog = engine::make<DialogBattleArea>(level);
    return dialog->initItem(startTab) ? dialog : nullptr;
}

DialogBattleArea* DialogBattleArea::open(int level, int startTab)
{
    return ui::openDialog(create(level, startTab));
}

bool DialogBattleArea::initItem(int startTab)
{
    if (!initPanels())
        return false;
    initLayout(startTab);
    return true;
}

void DialogBattleArea::initLayout(int startTab)
{
    // Must exist before a left tab is opened, because onClickLeftTab fills this menu and
    // refreshNotice looks up its children.
    rightTabs_ = addTabMenu(content().width() - 1);
    initLeftTab(startTab, true);

    const engine::Size size = ui::pictureSize(ui::kHelpBtn.normal);
    auto* menu = ui::menu(
        content(), {.size = size, .at = {240, content().height() - size.height - 18}, .priority = contentPriority()});
    ui::button(menu, {.skin = ui::kHelpBtn, .at = ui::kCentered, .sound = ui::Sound::Click, .onTap = [this, menu] {
                          onClickHelpBtn(*menu);
                      }});
    // Comes last because it measures the first pet's cell and the middle stage, which exist only
    // once the tabs have filled the panels.
    addGuide();
}

// From the first pet of the list to the middle stage.
void DialogBattleArea::addGuide()
{
    // Despite its name, the call yields the group from which the guide is made; when it is null no
    // guide appears. The guide is also left out once the solo formation has its full number of
    // pets.
    const auto* group = VXGameGuideMgr::getInstence()->isFinishGuideGroup(kDragGuideTrigger, kDragGuideCondition);
    const auto* list = bottom_->childByTag<engine::ScrollView>(kPetListTag);
    // Whole division picks the middle: of 5 stages, counted from 0, it is stage 2.
    const Node* middleStage = stageButton(stageCount() / 2);
    if (!group || !list || !middleStage || formations().getMyUsingPetCnt(VXGameAreaMgr::kSolo) >= kMostSoloPets)
        return;
    engine::Rect target = middleStage->worldBox();
    target.height += 40;
    guide_ = add(CCBattleAreaGuide::create(group, list->container()->childByTag(kFirstCellTag)->worldBox(), target));
}

void DialogBattleArea::removeGuide()
{
    removeChild(guide_);
}

bool DialogBattleArea::ccTouchBegan(const engine::Touch& touch)
{
    // The first touch ends the guide wherever it lands, and the base class then handles that touch
    // as usual.
    removeGuide();
    return FormationBoard::ccTouchBegan(touch);
}

const VXGameAreaData* DialogBattleArea::findSlot(int slot) const
{
    return formations().getZfDataByIndex(getCurZfType(), slot);
}

CCPetSprControl* DialogBattleArea::createFigure(int stage, int petId)
{
    return CCPetSprControl::create(level(), petId, stage, slotOf(stage) == kRoleSlot, this);
}

bool DialogBattleArea::isLocked(int stage) const
{
    // Stages are counted as they stand on screen and slots as the manager stores them, so the
    // index goes through slotOf first. A slot without a record counts as unlocked.
    const VXGameAreaData* record = findSlot(slotOf(stage));
    return record && record->lock == VXGameAreaData::kLocked;
}

void DialogBattleArea::onClickLeftTab(int tag)
{
    leftTab_ = tag;
    // Set before initRightTab, because that opens the pets tab, whose handler uses up the flag.
    // Set afterwards, it would leave the other formation's stages on screen until the next tab
    // change.
    rebuildStages_ = true;
    initRightTab();
    refreshNotice();
}

void DialogBattleArea::initRightTab()
{
    std::vector<SideTab> tabs{{kPetsTab, kPetsCaption}, {kBrushTab, kBrushCaption}};
    // Only the solo formation can be upgraded here, so its extra tab goes between pets and brush.
    if (getCurZfType() == VXGameAreaMgr::kSolo)
        tabs.insert(tabs.begin() + 1, {kUpgradeTab, kUpgradeCaption});
    fillTabMenu(*rightTabs_, false, tabs, true, [this](int tag) { onClickRightTab(tag); });
    // Opening the tab runs onClickRightTab, which draws everything that depends on the chosen
    // formation.
    ui::activateTab(*rightTabs_, kPetsTab);
}

void DialogBattleArea::onClickRightTab(int tag)
{
    rightTab_ = tag;
    // The stages are rebuilt once after a change of formation. Moving between the right tabs keeps
    // them and the selected stage.
    if (std::exchange(rebuildStages_, false)) {
        initArea();
        // The selection belonged to the stages just replaced.
        selectedStage_ = kNoStage;
    }
    initBottom();
    initRight();
}

// The upgrade tab previews the next level.
void DialogBattleArea::initRight()
{
    const int level = formations().getZfLevel();
    // On the upgrade tab a formation at level 4 shows the effects of level 5; at the highest level
    // it shows that level under its own heading.
    const auto entries = rightTab_ != kUpgradeTab ? showEffects("area_lv.png", level)
                         : isAtHighestLevel()     ? showEffects("area_maxlv.png", VXGameAreaMgr::kMaxLevel)
                                                  : showEffects("area_perview.png", level + 1);
    for (int stage = 0; Node * entry : entries) {
        // Locks are shown on the brush tab only. switchLock still runs for each entry, so that
        // leaving that tab or unlocking a stage brings the plain pictures back.
        const bool showsLock = rightTab_ == kBrushTab && isLocked(stage);
        if (showsLock)
            ui::sprite(entry, "trade/lock.png", {.at = {entry->width(), entry->height()}, .anchor = ui::kTopRight});
        switchLock(stage++, showsLock);
    }
}

void DialogBattleArea::switchLock(int stage, bool locked)
{
    auto* button = dynamic_cast<engine::MenuItemSprite*>(stageButton(stage));
    if (!button)
        return;
    constexpr engine::Rect kPicture{0, 0, 109, 52};
    button->setNormalImage(
        ui::sprite(nullptr, locked ? "area/area_bottom3.png" : "area/area_bottom1.png", {.rect = kPicture}));
    button->setSelectedImage(
        ui::sprite(nullptr, locked ? "area/area_bottom4.png" : "area/area_bottom2.png", {.rect = kPicture}));
    // The pictures were just replaced, so the selected stage is put back into its selected look.
    if (stage == selectedStage_)
        button->selected();
}

TextId DialogBattleArea::bottomTip() const
{
    if (getCurZfType() == VXGameAreaMgr::kTeam)
        return rightTab_ == kPetsTab ? kTeamPetsTip : kTeamBrushTip;
    return rightTab_ == kUpgradeTab ? kUpgradeTip : rightTab_ == kBrushTab ? kSoloBrushTip : kSoloPetsTip;
}

void DialogBattleArea::initBottom()
{
    bottom_->removeAllChildren();
    const auto [width, height] = bottom_->size();
    Node* bar = ui::sheetPanel(bottom_, "area_tipBg.png", {width - 10, 26},
                               {.at = {width / 2, height - 5}, .anchor = ui::kTop});
    ui::label(bar, text(bottomTip()),
              {.size = 20, .color = {84, 52, 0}, .at = {8, bar->height() / 2}, .anchor = ui::kLeft});

    // Halfway up the space below the tip bar. In a strip 120 high the bar's lower edge is at 120 -
    // 5 - 26 = 89, which gives 44.5.
    const float y = bar->box().y / 2;
    if (isRightTBArea())
        addPetList(y);
    else
        addCosts(y);
}

void DialogBattleArea::addPetList(float y)
{
    const auto& pets = roleData<VXGamePlayerPet>();
    showPets(y, pets.getPetCnt(), [&](int position, engine::Size cell) {
        const int petId = pets.getPetData(position)->petseqid;
        // The flag concerns the formation on show, so a pet placed only in the other one is not
        // marked here.
        return PetCell{CCPetHeadControl::create(level(), petId, position, cell, this),
                       formations().isPetInMyArea(petId, getCurZfType())};
    });
}

void DialogBattleArea::addCosts(float y)
{
    const bool brush = rightTab_ == kBrushTab;
    ui::sheetSprite(bottom_, "area_material.png", {.at = {2, y}, .anchor = ui::kLeft, .z = 3});
    auto* menu = ui::menu(bottom_, {.size = bottom_->size(), .priority = contentPriority()});

    // Each cell starts 40 past the end of the one before: icons 70 wide stand at 92, 202 and 312.
    for (float x = 92; const articleItem& cost : costsOf(getCurZfType(), brush)) {
        Node* icon = cost.id > 0 ? static_cast<Node*>(CCArticleWithCount::create(cost.id, cost.count))
                                 : ui::sprite(nullptr, kArticleCell);
        // The article id doubles as the tag, from which onClickArticle learns what to describe. A
        // bare cell has no positive id, and a tap on it is ignored there.
        auto* slot = ui::button(menu, {.size = icon->size(),
                                       .tag = cost.id,
                                       .at = {x, y},
                                       .anchor = ui::kLeft,
                                       .sound = ui::Sound::None,
                                       .onTap = [this](engine::MenuItem& item) { onClickArticle(item); }});
        ui::add(slot, icon, {.at = ui::kCentered});
        x += icon->width() + 40;
    }

    // Brushing stays available at every level, while the upgrade button is disabled at the
    // highest. The tag tells onClickBtn which of the two was tapped.
    auto* button = ui::button(menu, {.skin = ui::kBtn4.withDisabled("commBtn/btn4_u.png"),
                                     .enabled = brush || !isAtHighestLevel(),
                                     .tag = brush ? kBrushButton : kUpgradeButton,
                                     .at = {menu->width() - 15, y},
                                     .anchor = ui::kRight,
                                     .sound = ui::Sound::None,
                                     .onTap = [this](engine::MenuItem& item) { onClickBtn(item.tag()); }});
    ui::sheetSprite(button, brush ? "area_xl.png" : "area_up.png", {.at = ui::kCentered});
}

// Serves the two action buttons and the stages alike. A tag that is neither button is taken as a
// stage, so kFirstStageTag + 2 means stage 2; another kind of button needs its own branch before
// that one.
void DialogBattleArea::onClickBtn(int tag)
{
    ui::play(ui::Sound::Click);
    const int kind = getCurZfType();
    if (tag == kBrushButton) {
        // The request goes out only when the materials suffice, and nothing is redrawn until the
        // manager reports back.
        if (formations().checkMaterialsCnt(kind, true, true))
            formations().onReqBrushZf(kind);
    } else if (tag != kUpgradeButton) {
        onClickStage(tag - kFirstStageTag);
    } else if (isAtHighestLevel()) {
        ui::tip(kAtHighestLevel);
    } else if (formations().checkMaterialsCnt(kind, false, true)) {
        formations().onReqUpgradeZf(kind);
    }
}

void DialogBattleArea::onClickStage(int stage)
{
    // The selection is recorded on each tab, but only on the brush tab does a tap also switch the
    // lock.
    selectedStage_ = stage;
    if (rightTab_ != kBrushTab)
        return;

    const int kind = getCurZfType();
    // The limit applies to locking alone. With 2 locks allowed and both in use, tapping a third
    // stage is refused, while tapping a locked one still frees it.
    if (!isLocked(stage) && formations().getLockedCount(kind) >= VXGameAreaMgr::getLockedMax(kind)) {
        ui::tip(kTooManyLocks);
        return;
    }
    formations().switchLockedByIndex(kind, slotOf(stage));
    // The lock is read again after the switch, so the tip about the surcharge appears on locking
    // and not on unlocking. Stages are counted from 0 but shown from 1.
    if (isLocked(stage))
        ui::tip(formatText("%d%s%d%s", stage + 1, text(kLockCosts), lockSurcharge(), text(kGold)));
    // A lock changes both the stage pictures and what a brush costs, so both parts are drawn
    // again.
    initRight();
    initBottom();
}

void DialogBattleArea::onClickArticle(const Node& slot)
{
    if (slot.tag() < 1)
        return;
    auto* popup =
        CCArticlesInfoLayer::createArticleInfo(level() + 1, slot.tag(), CCArticlesInfoLayer::kCatalogue, false, false);
    ui::add(this, popup, {.at = {slot.worldBox().center().x, slot.worldBox().top()}, .anchor = ui::kBottom});
}

void DialogBattleArea::onClickHelpBtn(const Node& menu)
{
    // The solo texts follow the order of the tab tags: a tag 2 past kPetsTab gives text 34.
    // Renumbering the tabs would therefore show the wrong help.
    const TextId help =
        getCurZfType() == VXGameAreaMgr::kSolo ? kSoloHelp + (rightTab_ - kPetsTab) : kTeamHelp + !isRightTBArea();
    auto* popup = CCHelpLayer::create(level() + 1, help);
    ui::add(content(), popup, {.at = menu.position() - Vec2{0, popup->height()}, .z = 2});
}

void DialogBattleArea::refreshNotice()
{
    constexpr int kTopRightCorner = 0;
    constexpr int kTopLeftCorner = 3;
    const bool soloPets = hasRoomForAnotherPet(VXGameAreaMgr::kSolo, kMostSoloPets);
    const bool upgrade = formations().checkMaterialsCnt(VXGameAreaMgr::kSolo, false, false);
    const bool teamPets = hasRoomForAnotherPet(VXGameAreaMgr::kTeam, kMostTeamPets);

    // The pets tab is shared by both formations, so its badge follows the one that is open.
    setBadge(rightTabs_->childByTag(kPetsTab), kRightBadgeTag, kTopRightCorner,
             leftTab_ == kTeamTab ? teamPets : soloPets);
    setBadge(rightTabs_->childByTag(kUpgradeTab), kRightBadgeTag, kTopRightCorner, upgrade);
    // The left tabs sum up their whole formation, so a hint about the formation not on show can
    // still be seen. The solo tab lights up for a pet to place or an upgrade within reach.
    setBadge(leftTabs_->childByTag(kSoloTab), kLeftBadgeTag, kTopLeftCorner, soloPets || upgrade);
    setBadge(leftTabs_->childByTag(kTeamTab), kLeftBadgeTag, kTopLeftCorner, teamPets);
}

void DialogBattleArea::onRspBattleAreaData(VXGameAreaMgr::Event event)
{
    switch (event) {
    // A new level changes the effects, the next costs and whether another upgrade is within reach,
    // so all three are refreshed.
    case VXGameAreaMgr::kUpgraded:
        ui::tip(formatText("%s%s!", text(kUpgradeCaption), text(kSucceeded)));
        addEffToStage();
        initRight();
        initBottom();
        refreshNotice();
        break;
    case VXGameAreaMgr::kBrushed:
        ui::tip(formatText("%s%s!", text(kBrushCaption), text(kSucceeded)));
        addEffToStage();
        initRight();
        break;
    // The stages are left as they are; the bottom strip and the badges are brought up to date.
    case VXGameAreaMgr::kChanged:
        initBottom();
        refreshNotice();
        break;
    case VXGameAreaMgr::kRefused:
        // This undoes what a drop showed ahead of the answer.
        if (isRightTBArea())
            initArea();
        initRight();
        initBottom();
        break;
    }
}

void DialogBattleArea::addEffToStage()
{
    for (int stage = 0; stage < stageCount(); ++stage) {
        Node* button = stageButton(stage);
        // After a brush the locked stages are passed over; after an upgrade every stage that has a
        // button plays the effect.
        if (!button || (rightTab_ == kBrushTab && isLocked(stage)))
            continue;
        // The effect stays on its button and is found by its tag, so later successes replay it
        // instead of stacking new ones.
        auto* effect = button->childByTag<engine::Skeleton>(kRenewalEffectTag);
        if (!effect) {
            effect = ui::add(button, engine::Skeleton::create("area/eff_upbrush.json", "area/eff_upbrush.atlas"),
                             {.tag = kRenewalEffectTag, .at = button->center() + Vec2{0, 15}, .z = 1});
        }
        if (effect)
            effect->play("animation", false);
    }
}
