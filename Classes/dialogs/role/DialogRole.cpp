/*
 * Runs the role window: a column of heads for the player and the pets, a column of tabs for the
 * chosen head, a figure on the left and a panel on the right. Choosing a head empties the areas,
 * builds its figure and its tabs and activates one tab, which then fills the right panel. Heads
 * are tagged with the pet's petseqid and tabs with their tab number, and most lookups go through
 * these tags. currentTab_ and previousPet_ hold what was shown last, and both the tab switch and
 * the server answers decide by them what to redraw. Answers about pets and the bag also refresh
 * the red marks.
 */
#include "dialogs/role/DialogRole.h"

#include "ControlExt/CCHeadControl.h"
#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "dialogs/role/CCFigureLayer.h"
#include "dialogs/role/CCPropertyControl.h"
#include "dialogs/role/CCRideFigureLayer.h"
#include "dialogs/role/CCSkillItem.h"
#include "dialogs/role/CCSuccessEffect.h"
#include "engine/ScrollView.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameManager.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "gamebase/gm_articles/msg_articlesbag.pb.h"
#include "logic/achieve/VXGamePlayerAchieve.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/pets/VXGameAreaMgr.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "proto/msg_pet.pb.h"

#include <cstdint>
#include <fmt/format.h>
#include <unordered_set>

using engine::MenuItem;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// The tabs are built from top to bottom in the order of the arrays below.
struct TabButton {
    int tab;
    TextId caption;
    int functionTab; // 0: always there
};

constexpr std::array kPlayerTabs{TabButton{DialogRole::kAttrTab, {873}, 0}, TabButton{DialogRole::kBagTab, {874}, 0},
                                 TabButton{DialogRole::kSkillTab, {875}, 2001},
                                 TabButton{DialogRole::kRideTab, {1232}, 0}};
constexpr std::array kPetTabs{
    TabButton{DialogRole::kPetAttrTab, {873}, 0}, TabButton{DialogRole::kPetFeedTab, {1143}, 0},
    TabButton{DialogRole::kPetSkillTab, {875}, 2006}, TabButton{DialogRole::kPetUpStarTab, {877}, 2005},
    TabButton{DialogRole::kPetNurtureTab, {469}, 2007}};

constexpr int kPlayerHead = 0;
constexpr float kHeadStep = 105;
constexpr float kHeadRoom = 107;
constexpr float kTabStep = 105;
constexpr Size kHeadView{67, 530};
constexpr Size kPanelSize{329 * 1.3f, 426 * 1.3f};
constexpr engine::Color kTabColor{57, 34, 14};
constexpr int kPetSkillFunction = 2006;
constexpr int kUpStarFunction = 2005;
constexpr int kNurtureFunction = 2007;
constexpr int kPetExpItems = 1800;
constexpr int kStarStones = 3500;
constexpr int kCultivationItems = 1015;
constexpr int kPetSkillBooks = 1933;
constexpr int kRoomAboveLevel = 4;
constexpr int kHighestSkillLevel = 10;
// A cell that holds one of these skills does not count as raisable, whatever its level.
constexpr std::array kUnraisableSkills{333887, 333888, 333889};
enum FigureKind { kPetFigure = 0, kRoleFigure = 1, kRideFigure = 2 };

bool isOpen(int functionTab)
{
    return functionTab == 0 || VXGameGuideMgr::getInstance()->isOpenTabId(functionTab);
}

VXGamePlayerPet* pets()
{
    return findRoleData<VXGamePlayerPet>();
}

bool bagHolds(int category)
{
    // A role without bag data counts as holding nothing.
    const auto* bag = findRoleData<GamePlayerBag>();
    return bag && bag->isExistArticlesLike(category);
}

// The highest pet level that the player may feed; in 64 bits, since the level is the server's.
std::int64_t feedableLevel()
{
    return std::int64_t{ownRole().getAttr(attr::kLevel)} + kRoomAboveLevel;
}

bool canFeed(const VXGamePetData& pet)
{
    // With the player at level 30, pets up to and including level 34 can be fed.
    return feedableLevel() >= pet.level && bagHolds(kPetExpItems);
}

} // namespace

DialogRole::DialogRole(int level) : DialogSceneComm(level) {}

DialogRole::~DialogRole()
{
    // The caches drop only what is no longer in use, so the cells are let go before they are
    // purged.
    bagCells_.clear();
    engine::frameCache().removeUnused();
    engine::textureCache().removeUnused();
}

DialogRole* DialogRole::create(int level, int sceneType, int startTab, int petSeqId)
{
    auto* dialog = engine::make<DialogRole>(level);
    return dialog->initSelf(sceneType, startTab, petSeqId) ? dialog : nullptr;
}

DialogRole* DialogRole::open(int level, int sceneType, int startTab, int petSeqId)
{
    return ui::openDialog(create(level, sceneType, startTab, petSeqId));
}

DialogRole* DialogRole::find()
{
    return dynamic_cast<DialogRole*>(GameComm::getSceneLayer(kTag));
}

bool DialogRole::initSelf(int sceneType, int startTab, int petSeqId)
{
    if (!DialogSceneComm::initSelf("roleinfo/title.png", true, {890, 615}))
        return false;
    sceneType_ = sceneType;
    startTab_ = startTab;
    initObserver();

    auto& layer = content();
    // The areas and the tab column have to exist before buildHeadColumn, which already activates a
    // head and so fills them.
    rightPanel_ = ui::node(layer, {.anchor = ui::kBottomRight, .z = 2});
    figureArea_ = ui::node(layer, {.anchor = ui::kBottomLeft, .z = 2});
    middleArea_ = ui::node(layer, {.anchor = ui::kBottom, .z = 2});
    tabColumn_ = ui::menu<CCMenuSimple>(layer, {.priority = menuPriority() - 1});
    buildHeadColumn(sceneType, petSeqId);
    setBackKeyEnabled(false);
    setTag(kTag);
    return true;
}

void DialogRole::initObserver()
{
    // The handlers are bound to this window, so every subscription is collected in registrations()
    // instead of being dropped here.
    auto& registered = registrations();
    registered += roleData<GamePlayerBag>().appendObserver(MakeDelegate(this, &DialogRole::onBagDataCallBack));
    registered +=
        VXGameSkillMgr::getInstance()->setSkillObserver(MakeDelegate(this, &DialogRole::onSkillUpGradeCallBack));
    auto& petModule = roleData<VXGamePlayerPet>();
    registered += petModule.appendObserver(MakeDelegate(this, &DialogRole::onPetDataOperate));
    registered += petModule.appendAddPetDelegate(MakeDelegate(this, &DialogRole::onPetAddCallBack));
    registered.handlers().on(this, &DialogRole::onInHeirtCostBack);
}

// The head column

MenuItem* DialogRole::makeHead(int tag, const std::string& picture)
{
    // Both states show the same picture on different plates. The tag is the head's identity: a
    // pet's petseqid, or kPlayerHead (0) for the player.
    auto* normal = CCHeadControl::create("commBtn/Rtab_s.png", picture, 0, true);
    auto* selected = CCHeadControl::create("commBtn/Rtab_n.png", picture, 0, false);
    auto* head = engine::MenuItemSprite::create(normal, selected, [this](MenuItem& item) { onClickChangeHead(item); });
    head->setTag(tag);
    head->setAnchor(ui::kTopLeft);
    return head;
}

MenuItem* DialogRole::addPetHead(const VXGamePetData& pet, const Holdings& held)
{
    auto* head = makeHead(pet.petseqid, fmt::format("monster/monster_{}/s.png", pet.petid));
    headColumn_->addChild(head);
    if (VXGameAreaMgr::getInstance()->isPetInMyArea(pet.petseqid, 0)) {
        const Size mark = ui::pictureSize("area/z.png");
        ui::sprite(head, "area/z.png", {.at = {mark.width / 2 - 2, mark.height / 2}});
    }
    if (petNeedsAttention(pet, held))
        GameComm::addEquipNoticeRed(head, kHeadNotice, 3, {15, 15});
    return head;
}

void DialogRole::buildHeadColumn(int sceneType, int petSeqId)
{
    auto* petModule = pets();
    const int petCount = petModule ? petModule->getPetCnt() : 0;
    // Positions count from the bottom, so the column's height is fixed first and the heads are
    // hung downwards from its top: with three pets it is 423 high, with the player at 423 and the
    // pets at 318, 213 and 108.
    headColumn_ = ui::menu<CCMenuSimple>(nullptr, {.size = Size{67, kHeadRoom * petCount + 102}});
    const float top = headColumn_->height();
    const auto& role = ownRole();
    auto* player = makeHead(
        kPlayerHead, fmt::format("role/role_{}/tx.png",
                                 GameComm::getHeadBySexAndPhyle(role.getAttr(attr::kSex), role.getAttr(attr::kPhyle))));
    headColumn_->addChild(player);
    player->setPosition({15, top});
    // Bag and open functions are looked up once and shared by all heads.
    const Holdings held = holdings();
    for (int index = 0; index < petCount; ++index) {
        if (const auto* pet = petModule->getPetData(index))
            addPetHead(*pet, held)->setPosition({15, top - kHeadStep * (index + 1)});
    }

    // For kOnPet with a petSeqId of 0 no head is activated, because tag 0 would find the player's
    // head. An unknown pet id activates none either.
    const int wanted = sceneType == kOnPet ? petSeqId : kPlayerHead;
    if (auto* start = headColumn_->childByTag<MenuItem>(wanted); start && (sceneType != kOnPet || wanted != 0))
        activateHead(*start);

    auto& layer = content();
    // The scroll view is made after the start head was activated, so headView_ cannot be used by
    // code that the first head or tab runs.
    headView_ = ui::scroll(layer, headColumn_,
                           {.size = kHeadView, .at = {-70, layer.height() - 555}, .priority = menuPriority() - 2});
    headView_->scrollToTop();
    // Four pets make the column 107 * 4 + 102 = 530 high, which just fits the view; scrolling
    // starts with the fifth.
    headView_->setTouchEnabled(headColumn_->height() > kHeadView.height);
}

void DialogRole::activateHead(MenuItem& head)
{
    // The handler is called directly between the two selection calls; removePetHead keeps the same
    // sequence for the head it falls back to.
    headColumn_->select(&head);
    onClickChangeHead(head);
    headColumn_->SetSelectItem(&head);
}

DialogRole::Holdings DialogRole::holdings()
{
    return {.skillBooks = bagHolds(kPetSkillBooks),
            .starStones = bagHolds(kStarStones),
            .cultivationItems = bagHolds(kCultivationItems),
            .petExpItems = bagHolds(kPetExpItems),
            .petSkillsOpen = isOpen(kPetSkillFunction),
            .upStarOpen = isOpen(kUpStarFunction),
            .nurtureOpen = isOpen(kNurtureFunction)};
}

bool DialogRole::petNeedsAttention(const VXGamePetData& pet, const Holdings& held) const
{
    // One reason is enough, and each joins what the pet still allows with an item in the bag.
    // Skills, stars and nurture also need their function to be open; feeding does not.
    return canUpSkill(pet, held) || (pet.quality <= 8 && held.starStones && held.upStarOpen) ||
           (pet.isPetCanNurture() && held.cultivationItems && held.nurtureOpen) ||
           (feedableLevel() >= pet.level && held.petExpItems);
}

bool DialogRole::isPetCanUpSkill(int petSeqId) const
{
    const auto* petModule = pets();
    const auto* pet = petModule ? petModule->findPetDataBySeqId(petSeqId) : nullptr;
    return pet && canUpSkill(*pet, holdings());
}

bool DialogRole::canUpSkill(const VXGamePetData& pet, const Holdings& held) const
{
    if (!held.petSkillsOpen || !held.skillBooks)
        return false;
    // Quality limits the cells that are looked at: quality 4 covers cells 0 to 2, quality 1 none.
    for (int index = 0; index + 2 <= pet.quality && index < VXGamePetData::kSkillCellCount; ++index) {
        const auto& cell = pet.cells[index];
        if (!cell.open)
            continue;
        // An open, empty cell counts because a skill can be learnt there; a filled one counts
        // below level 10 unless its skill is listed as unraisable.
        const bool raisable = std::ranges::find(kUnraisableSkills, cell.skillId) == kUnraisableSkills.end();
        if (cell.skillId == 0 || (raisable && cell.skillLevel < kHighestSkillLevel))
            return true;
    }
    return false;
}

void DialogRole::refreshHeadBadges()
{
    if (!headColumn_)
        return;
    const auto* petModule = pets();
    const Holdings held = holdings();
    const auto heads = headColumn_->children();
    // Index 0 is the player's head, which carries no such mark; putAfterPlayer keeps it first
    // among the children.
    for (std::size_t index = 1; index < heads.size(); ++index) {
        Node& head = *heads[index];
        // A head whose pet is no longer in the data loses its mark.
        const auto* pet = petModule ? petModule->findPetDataBySeqId(head.tag()) : nullptr;
        if (!pet || !petNeedsAttention(*pet, held))
            GameComm::removeNoticeRed(&head, kHeadNotice);
        else
            GameComm::addEquipNoticeRed(&head, kHeadNotice, 3, {15, 15});
    }
}

void DialogRole::emptyAreas()
{
    figureArea_->removeAllChildren();
    rightPanel_->removeAllChildren();
    middleArea_->removeAllChildren();
    tabColumn_->removeAllChildren();
}

void DialogRole::onClickChangeHead(MenuItem& head)
{
    // The first change is silent, since on opening it is made by activateHead and not by a tap.
    if (!std::exchange(firstHead_, false))
        ui::play(ui::Sound::Tab);
    // Set before the areas are built, because the pet figure and the tabs look up their pet by it.
    selectedHead_ = head.tag();
    emptyAreas();
    const float width = content().width();
    if (selectedHead_ == kPlayerHead) {
        mode_ = kPlayerMode;
        initRoleImage(kRoleFigure);
        tabColumn_->setSize({52, 405});
        tabColumn_->setPosition({width - 6, 135});
    } else {
        mode_ = kPetMode;
        initRoleImage(kPetFigure);
        tabColumn_->setSize({52, 512});
        tabColumn_->setPosition({width - 6, 30});
    }
    // startTab_ applies to the first head only; later ones open on their attribute tab. firstTab_
    // is cleared after the call so that onClickChangeTab, run from inside it, stays silent as
    // well.
    buildTabButtons(mode_ == kPetMode, firstTab_ ? startTab_ : (mode_ == kPetMode ? kPetAttrTab : kAttrTab), true);
    firstTab_ = false;
}

// The tab column

void DialogRole::buildTabButtons(bool pet, int selectTab, bool takeGuide)
{
    const std::span<const TabButton> tabs = pet ? std::span<const TabButton>(kPetTabs) : kPlayerTabs;
    const auto* petModule = pets();
    const auto* petData = pet && petModule ? petModule->findPetDataBySeqId(selectedHead_) : nullptr;
    // Tabs that are not open leave no gap: in the pet column, 512 high, the tabs stand at 512,
    // 407, 302 and so on, and with the skill tab closed the star tab moves up to 302.
    float top = tabColumn_->height();
    MenuItem* toActivate = nullptr;
    for (const auto& tab : tabs) {
        if (!isOpen(tab.functionTab))
            continue;
        auto* button = engine::MenuItemImage::create("commBtn/tab_s.png", "commBtn/tab_n.png",
                                                     [this](MenuItem& item) { onClickChangeTab(item); });
        ui::add(tabColumn_, button, {.tag = tab.tab, .at = {0, top}, .anchor = ui::kTopLeft});
        top -= kTabStep;
        ui::sideCaption(*button, text(tab.caption),
                        {.size = 26, .color = kTabColor, .box = {25, 53}, .offset = {0, -6}, .z = 5});
        // If the wanted tab is not open, nothing is activated and the right panel stays as it was.
        if (tab.tab == selectTab)
            toActivate = button;
        refreshTabNotice(*button, tab.tab, petData);
    }
    // Activation waits until the loop is done, so the tab's own code finds the whole column in
    // place.
    if (toActivate) {
        tabColumn_->select(toActivate);
        onClickChangeTab(*toActivate);
        tabColumn_->SetSelectItem(toActivate);
    }
    if (pet && takeGuide)
        guideOnPetTabs();
}

void DialogRole::refreshTabNotice(Node& button, int tab, const VXGamePetData* pet)
{
    // Marks are removed as well as added, so the method can be called again on a button that
    // already shows one.
    const auto mark = [&](int notice, bool on) {
        if (on)
            GameComm::addEquipNoticeRed(&button, notice, 0, {7, 7});
        else
            GameComm::removeNoticeRed(&button, notice);
    };
    switch (tab) {
    case kSkillTab:
        mark(kSkillNotice, VXGameSkillMgr::getInstance()->canUpSkill() > 0);
        break;
    case kPetFeedTab:
        // A null pet turns the mark of each pet tab off.
        mark(kFeedNotice, pet && canFeed(*pet));
        break;
    case kPetSkillTab:
        mark(kPetSkillNotice, pet && isPetCanUpSkill(pet->petseqid));
        break;
    case kPetUpStarTab:
        mark(kUpStarNotice, pet && pet->quality < VXGamePetData::kMaxQuality && bagHolds(kStarStones));
        break;
    case kPetNurtureTab:
        mark(kNurtureNotice, pet && pet->isPetCanNurture() && bagHolds(kCultivationItems));
        break;
    default:
        break;
    }
}

void DialogRole::guideOnPetTabs()
{
    auto* guide = GameComm::isExistGuideLayer() ? GameComm::getGuideLayer() : nullptr;
    if (!guide)
        return;
    // Three guide steps lead to a pet tab. If that tab is not open there is no button, and the
    // guide is left where it is.
    const int id = guide->getCurGuideId();
    const int target = id == 21 ? kPetUpStarTab : id == 23 ? kPetSkillTab : id == 27 ? kPetNurtureTab : -1;
    auto* button = target >= 0 ? tabColumn_->childByTag(target) : nullptr;
    if (!button)
        return;
    GameComm::toDoNextGuide(true);
    // The layer is fetched again because moving to the next step may have changed it. It is given
    // the button's place in world coordinates as the spot to click.
    if (auto* next = GameComm::getGuideLayer())
        next->onReceiveClickPosition(button->toWorld({0, 0}), button->size(), true);
}

void DialogRole::onClickChangeTab(MenuItem& button)
{
    if (!firstTab_)
        ui::play(ui::Sound::Tab);
    const int tab = button.tag();
    switch (tab) {
    case kAttrTab:
    case kBagTab:
    case kSkillTab:
        // The ride tab puts the mounts in the figure area, so leaving it brings the role's figure
        // back; between the other player tabs the figure stays. currentTab_ still holds the tab
        // being left here.
        if (currentTab_ == kRideTab)
            initRoleImage(kRoleFigure);
        if (tab == kAttrTab)
            initAttrInterface(true);
        else if (tab == kBagTab)
            initPlayerBagInterface();
        else
            initPlayerSkillInterface();
        break;
    case kRideTab:
        initRideInterface();
        break;
    case kPetAttrTab:
    case kPetFeedTab:
    case kPetSkillTab:
    case kPetUpStarTab:
    case kPetNurtureTab:
        // Inheritance changes the figure area too. The pet's figure is rebuilt only if the same
        // pet is still chosen, since for another one onClickChangeHead has already built it.
        if (currentTab_ == kInheritState && previousPet_ == selectedHead_)
            initRoleImage(kPetFigure);
        if (tab == kPetAttrTab)
            initAttrInterface(false);
        else if (tab == kPetFeedTab)
            initPetFeedInterface();
        else if (tab == kPetSkillTab)
            initPetSkillInterface();
        else if (tab == kPetUpStarTab)
            initPetUpStarInterface();
        else
            initPetNurtureInterface();
        break;
    default:
        break;
    }
    // Stored last, because the cases above compare with the tab and pet shown before.
    currentTab_ = tab;
    previousPet_ = selectedHead_;
}

void DialogRole::onClickInheirtBtn_In_PetFigureLayer()
{
    // Inheritance has no tab button; it is kept as a state of its own in currentTab_, so that the
    // next tab switch knows it has to restore the figure.
    initPetInHeirt();
    previousPet_ = selectedHead_;
    currentTab_ = kInheritState;
}

// The figure area and the panels that only place others

void DialogRole::initRoleImage(int kind)
{
    middleArea_->removeAllChildren();
    figureArea_->removeAllChildren();
    Node* figure = nullptr;
    if (kind == kRoleFigure) {
        // Only the first role figure of this window is told that none was built before it.
        figure = CCFigureLayer::create(level(), false, figureBuiltBefore_);
        figureBuiltBefore_ = true;
    } else if (kind == kPetFigure) {
        figure = makePetFigure();
    } else {
        figure = CCRideFigureLayer::create(level() + 1,
                                           [this](const VXGameRideItemInfo* ride) { onClickRideCallBack(ride); });
    }
    // Without a figure the area stays empty and keeps its former size and place.
    if (!figure)
        return;
    figureArea_->addChild(figure);
    figureArea_->setSize(figure->size());
    figureArea_->setPosition({8, 7});
}

void DialogRole::prepareRightPanel()
{
    // Each tab starts from an empty panel. Its size and place are set again here, so a tab that
    // changed them does not affect the next.
    rightPanel_->removeAllChildren();
    rightPanel_->setSize(kPanelSize);
    rightPanel_->setPosition({content().width() - 6, 7});
}

void DialogRole::initAttrInterface(bool player)
{
    prepareRightPanel();
    if (player) {
        const auto& role = ownRole();
        const auto* achieve = findRoleData<VXGamePlayerAchieve>();
        // A missing achievement module and a title id of 0 both come out as kNoTitle.
        const int title =
            achieve && achieve->getCurTitleId() != 0 ? achieve->getCurTitleId() : CCPropertyControl::kNoTitle;
        rightPanel_->addChild(CCPropertyControl::create(GameComm::getAttactTypeByPhyle(role.getAttr(attr::kPhyle)),
                                                        role.getFightSpan(), kPanelSize, title, level() + 1, true));
        return;
    }
    const auto* petModule = pets();
    const auto* pet = petModule ? petModule->findPetDataBySeqId(selectedHead_) : nullptr;
    // The old content is already gone, so for an unknown pet the panel stays empty.
    if (!pet)
        return;
    const auto* type = VXGameMonsterMgr::getInstance()->findMonsterType(pet->petid);
    // The value shown is the pet's own span plus the cultivated one; a pet without a monster type
    // falls back to attack type 0.
    rightPanel_->addChild(CCPropertyControl::create(type ? type->attackType : 0, pet->span + pet->cultivatespan,
                                                    kPanelSize, 0, 0, false));
}

void DialogRole::initRideInterface()
{
    prepareRightPanel();
    // The property control has to stand before the figure is made: the mount strip also reports a
    // mount that it chooses by itself, and onClickRideCallBack would find no control to show it.
    ui::add(rightPanel_, CCRidePropertyControl::create(kPanelSize), {.tag = kRidePropertyTag});
    initRoleImage(kRideFigure);
}

void DialogRole::onClickRideCallBack(const VXGameRideItemInfo* ride)
{
    auto* control = rightPanel_->childByTag<CCRidePropertyControl>(kRidePropertyTag);
    // The strip may report when the panel holds no ride properties; the report is then ignored.
    if (!control)
        return;
    if (ride)
        control->changeAttr(*ride);
    else
        control->clearAttr();
}

// Jumping to a pet tab from outside

void DialogRole::JumpTabToPetInterface(int tab)
{
    auto* petModule = pets();
    if (!petModule || petModule->getPetCnt() == 0)
        return;
    const VXGamePetData* chosen = nullptr;
    for (int index = 0; index < petModule->getPetCnt(); ++index) {
        const auto* pet = petModule->getPetData(index);
        if (!pet)
            continue;
        // Each of the three tabs has its own condition, so for another tab no pet qualifies.
        const bool qualifies = (tab == kPetFeedTab && pet->level <= feedableLevel()) ||
                               (tab == kPetUpStarTab && pet->quality <= 8) ||
                               (tab == kPetNurtureTab && pet->isPetCanNurture());
        // The first pet found is the fallback. A later one replaces it only if it qualifies and
        // its fightvalue is at least as high, so the last of equals wins.
        if (!chosen || (pet->fightvalue >= chosen->fightvalue && qualifies))
            chosen = pet;
    }
    // For the remaining tabs the choice from the loop is dropped in favour of the fighting pet,
    // and without one the jump is given up.
    if (!chosen || (tab != kPetFeedTab && tab != kPetUpStarTab && tab != kPetNurtureTab))
        chosen = petModule->getFightPet();
    if (!chosen)
        return;

    // The head is switched by hand, because onClickChangeHead would open the attribute tab or
    // startTab_ and not the one asked for.
    selectedHead_ = chosen->petseqid;
    emptyAreas();
    mode_ = kPetMode;
    // Set before the tabs are built, so that onClickChangeTab does not take the old state for
    // inheritance and build the figure a second time.
    currentTab_ = tab;
    if (auto* previous = headColumn_->getSelectItem())
        previous->unselected();
    auto* head = headColumn_->childByTag<MenuItem>(selectedHead_);
    // A pet without a head in the column cannot be shown, and the areas are empty by now, so the
    // window closes.
    if (!head)
        return close();
    headColumn_->select(head);
    headColumn_->SetSelectItem(head);

    initRoleImage(kPetFigure);
    tabColumn_->setSize({52, 512});
    tabColumn_->setPosition({content().width() - 6, 30});
    // The last argument keeps this jump from moving the guide on.
    buildTabButtons(true, tab, false);
}

// Observers

bool DialogRole::onBagDataCallBack(const gm::rsp_bag& /*answer*/)
{
    if (currentTab_ == kBagTab) {
        // The bag is redrawn in the view that was open.
        initBagArticles(bagViewType_);
    } else if (currentTab_ >= kPetFeedTab && currentTab_ <= kPetNurtureTab) {
        refreshPetStrip();
        const auto* petModule = pets();
        const auto* pet = petModule ? petModule->findPetDataBySeqId(previousPet_) : nullptr;
        // The mark on the open tab depends on the bag: the last star stone used up takes it away.
        if (auto* button = tabColumn_->getSelectItem())
            refreshTabNotice(*button, currentTab_, pet);
    }
    // Runs for any tab, since the heads' marks also depend on what the bag holds.
    refreshHeadBadges();
    return true;
}

bool DialogRole::onPetDataOperate(const vx::rsp_operate_pet& answer)
{
    switch (answer.type()) {
    case vx::PETOPERATE_TYPE_RELEASE:
    // Both answers can take a pet out of the column. They return before the marks are refreshed,
    // as the other pets and the bag items are not touched here.
    case vx::PETOPERATE_TYPE_CALL_BACK:
        removePetHead();
        return true;
    case vx::PETOPERATE_TYPE_USE_ITEM:
        onPetFed();
        break;
    case vx::PETOPERATE_TYPE_UP_STAR:
        onPetStarRaised();
        break;
    case vx::PETOPERATE_TYPE_LEARN_SKILL:
    case vx::PETOPERATE_TYPE_UP_SKILL:
    case vx::PETOPERATE_TYPE_DROP_SKILL:
        // The argument is true for learning and raising and false for dropping. If the change is
        // not accepted, the answer is reported as not handled and the marks stay.
        if (!onPetSkillChanged(answer.type() != vx::PETOPERATE_TYPE_DROP_SKILL))
            return false;
        break;
    case vx::PETOPERATE_TYPE_BREED:
        onPetNurtured();
        break;
    case vx::PETOPERATE_TYPE_INHERIT:
        onPetInherited();
        break;
    case vx::PETOPERATE_TYPE_CONVERT_WUXING:
        return true;
    default:
        break;
    }
    refreshHeadBadges();
    return true;
}

void DialogRole::removePetHead()
{
    const auto* petModule = pets();
    // The answer is not asked which pet it was: the head without a pet in the data is the one to
    // go. The player's head is exempt, as its tag belongs to no pet.
    const auto isGone = [&](const Node& head) {
        return head.tag() != kPlayerHead && (!petModule || !petModule->findPetDataBySeqId(head.tag()));
    };
    // Nothing moves unless a head goes: a second answer for the same pet, or one without a pet, finds none.
    const auto heads = headColumn_->children();
    const auto gone = std::ranges::find_if(heads, [&](const auto& head) { return isGone(*head); });
    if (gone == heads.end())
        return;
    // The column loses height at the top, so the heads down to the gone one sink by 107 and those
    // below stay. With pets at 318, 213 and 108, removing the second turns 423 into 316, puts the
    // player at 316 and the first pet at 211, and leaves the third at 108.
    headColumn_->setSize({headColumn_->width(), headColumn_->height() - kHeadRoom});
    MenuItem* before = nullptr;
    for (auto head = heads.begin(); head <= gone; ++head) {
        (*head)->setPosition({(*head)->x(), (*head)->y() - kHeadRoom});
        // Ends up as the head directly above the gone one, which may be the player's.
        if (head != gone)
            before = dynamic_cast<MenuItem*>(head->get());
    }
    headColumn_->removeChild(gone->get());

    const float viewHeight = headView_->height();
    if (headColumn_->height() >= viewHeight) {
        // Raising the offset by the lost height keeps the column's top where it was in the view:
        // -150 becomes -43. From -60 it stops at 0, so that no empty space opens below.
        const float y = headView_->contentOffset().y;
        headView_->setContentOffset({0, y <= -kHeadRoom ? y + kHeadRoom : 0});
    } else {
        // A column shorter than the view is pushed up to its top edge: 423 in a view of 530 gives
        // an offset of 107.
        headView_->setContentOffset({0, viewHeight - headColumn_->height()});
    }
    // The window always moves to the neighbour above, even if another pet was chosen.
    if (before) {
        headColumn_->select(before);
        onClickChangeHead(*before);
        headColumn_->SetSelectItem(before);
    }
}

bool DialogRole::onPetAddCallBack(const vx::rsp_mypet& answer)
{
    const auto* petModule = pets();
    auto* player = headColumn_->childByTag(kPlayerHead);
    std::unordered_set<int> shown;
    // The tags already in the column, the player's 0 among them, keep a pet that is announced
    // again, or twice in one answer, from getting a second head.
    for (const auto& head : headColumn_->children())
        shown.insert(head->tag());
    // Each new head goes right after the player's, so the last of the answer stands first.
    std::vector<Node*> added;
    const Holdings held = holdings();
    for (const auto& record : answer.pets()) {
        const auto* pet = petModule ? petModule->findPetDataBySeqId(record.petseqid()) : nullptr;
        if (!pet || !player || !shown.insert(pet->petseqid).second)
            continue;
        // The new head takes the player's place and the player moves up with the column's top, so
        // the other heads need not move: with the player at 423, one new pet puts it at 530 and
        // the pet at 423.
        const Vec2 place = player->position();
        auto* head = addPetHead(*pet, held);
        headColumn_->setSize({headColumn_->width(), headColumn_->height() + kHeadRoom});
        player->setPosition({place.x, place.y + kHeadRoom});
        head->setPosition(place);
        added.push_back(head);
    }
    // addPetHead appends at the end of the children, but their order has to follow the order on
    // screen: refreshHeadBadges skips the first, removePetHead walks from the top down and
    // setGuideClickPosition takes the second.
    if (!added.empty())
        putAfterPlayer(added);
    headView_->scrollToTop();
    headView_->setTouchEnabled(headColumn_->height() > headView_->height());
    return true;
}

// Reorders the column's children: the player, the new heads from the last to the first, then the others as they were.
void DialogRole::putAfterPlayer(const std::vector<Node*>& added)
{
    // The list is read after the new heads were added, so it contains them too and they have to be
    // left out in the last loop. Children P, A, B, D, E with D and E new end up as P, E, D, A, B.
    const std::unordered_set<const Node*> isNew(added.begin(), added.end());
    const auto others = headColumn_->children();
    // A node whose z is set again comes last among its siblings.
    others.front()->setZ(others.front()->z());
    for (auto head = added.rbegin(); head != added.rend(); ++head)
        (*head)->setZ((*head)->z());
    for (std::size_t index = 1; index < others.size(); ++index) {
        if (!isNew.contains(others[index].get()))
            others[index]->setZ(others[index]->z());
    }
}

// The guide and the back key

void DialogRole::setGuideClickPosition()
{
    auto* guide = GameComm::getGuideLayer();
    // The id is read before the guide is moved on, because the branches below ask for the step
    // that was current on entry.
    const int id = guide ? guide->getCurGuideId() : 0;
    Node* target = nullptr;
    if (id == 9) {
        GameComm::toDoNextGuide(true);
        target = tabColumn_->childByTag(kSkillTab);
    } else if (id == 21 || id == 23 || id == 27) {
        // These steps aim at a pet tab, and the player's column has none, so the first pet's head
        // is pointed out first; guideOnPetTabs tests the same ids once that pet's tabs are built.
        GameComm::toDoNextGuide(false);
        const auto heads = headColumn_->children();
        target = heads.size() > 1 ? heads[1].get() : nullptr;
    } else {
        GameComm::toDoNextGuide(true);
        return;
    }
    // Without a target, for example when there is no pet or the skill tab is not open, the guide
    // gets no place to click.
    if (auto* next = GameComm::getGuideLayer(); next && target)
        next->onReceiveClickPosition(target->toWorld({0, 0}), target->size(), true);
}

void DialogRole::keyBackClicked()
{
    // While the wait dialog is up the key does nothing, so the window does not close during a
    // pending request.
    if (GameComm::isExistWaitDialog())
        return;
    ui::play(ui::Sound::Close);
    close();
}
