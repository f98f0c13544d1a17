/*
 * Runs the side panel of the farm map: it builds the frame once, swaps pages in and out of one
 * content node, and slides the panel out of view and back. Server state comes in through
 * onEventHandle, goes to VXGameFarmMgr, and returns to the pages through the observers registered
 * in the constructor. Whether the player is visiting decides the tabs, the first page and the exit
 * button. A walk to a plot begins on the depository page and ends here, where update watches for
 * the arrival and opens the keeper.
 */
#include "deputy/farm/VXDeputyFarm.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneMain.h"
#include "Scene/farm/CCFarm.h"
#include "Scene/farm/CCFarmItem.h"
#include "Scene/farm/CCFarmKeeper.h"
#include "Scene/hud/HeadItem.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCNpcControl.h"
#include "Scene/map/CCPngMap.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "engine/Actions.h"
#include "engine/TableView.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/SceneTags.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/farm/VXGameFarmConfMgr.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "proto/msg_family.pb.h"

namespace act = engine::act;
using engine::Vec2;

namespace {

constexpr TextId kHouseTab{1220};
constexpr TextId kDepositoryTab{1221};
constexpr TextId kVisitTab{1222};
constexpr TextId kGuardsTab{1253};
constexpr TextId kLeaveQuestion{1254};

constexpr int kHideMenuTag = 559;
constexpr int kGirlTipTag = 563;
constexpr int kHideToggleTag = 584;
constexpr int kTabTextTag = 1212;
constexpr int kLeaveTag = 51350;
constexpr int kGoHomeTag = 51351;

constexpr ui::Skin kTab{"commBtn/tab_2_s.png", "commBtn/tab_2_n.png"};
constexpr float kTabsWidth = 47;
constexpr float kSlideSpeed = 1000;

constexpr int kFarmGuideCondition = 100;
constexpr int kFarmGuideId = 41;

constexpr float kArrivalDistance = 15;

bool isVisiting()
{
    return VXGameFarmMgr::getInstance()->getisOther();
}

engine::MenuItem* makeArrow(bool pointsLeft)
{
    // The item is sized apart from its picture, which sits in the bottom left corner; the extra
    // width gives taps more room.
    auto* item = engine::MenuItem::create();
    auto* tab = ui::sprite(item, kTab.normal, {.anchor = ui::kBottomLeft, .scale = 0.8f});
    ui::sprite(tab, "farm/arr.png", {.flipX = pointsLeft, .at = ui::kCentered});
    item->setSize({tab->width() * 1.3f, tab->height()});
    return item;
}

void addFarmLayer()
{
    auto& map = *CCMyMap::shareMyMap();
    // The check for an existing layer keeps repeated server messages from stacking farm layers. On
    // another kind of map, or before the picture map exists, nothing is added.
    if (GameComm::isSameMapMode(map.getCurMapId(), farm::kMapId) && map.getPngMap() && !map.getFarmLayer())
        map.getPngMap()->addChild(CCFarm::create(), std::nullopt, CCMyMap::kFarmLayerTag);
}

} // namespace

VXDeputyFarm::VXDeputyFarm(e_Deputy_Type type) : VXDeputyBase(type), depositoryClass_(farm::kSeedClass)
{
    // The handlers can be called whichever page is open, which is why reinitDopository,
    // refreshGuardList and refreshGuardTime look at page_ before they touch any node.
    const auto observe = [this](auto method, auto key) {
        farmSubscriptions_ += VXGameFarmMgr::getInstance()->regObserver(MakeDelegate(this, method), key);
    };
    observe(&VXDeputyFarm::reinitHouse, VXGameFarmMgr::kFarmChanged);
    observe(&VXDeputyFarm::initEventTable, VXGameFarmMgr::kMessagesArrived);
    observe(&VXDeputyFarm::refreshVisit, VXGameFarmMgr::kVisitList);
    observe(&VXDeputyFarm::refreshGuardList, VXGameFarmMgr::kGuardList);
    observe(&VXDeputyFarm::refreshGuardTime, VXGameFarmMgr::kGuardTimeChanged);
    farmSubscriptions_ += VXGameFarmConfMgr::getInstance()->regObserver(
        MakeDelegate(this, &VXDeputyFarm::reinitDopository), VXGameFarmConfMgr::kBagChanged);
}

VXDeputyFarm::~VXDeputyFarm() = default;

bool VXDeputyFarm::initSelf()
{
    const bool initialised = VXDeputyBase::initSelf();
    scheduleUpdate();
    return initialised;
}

void VXDeputyFarm::addDeputyTouch()
{
    listenForTouches(kPriority, true);
}

void VXDeputyFarm::onEventHandle(const std::string& bytes)
{
    // Set before the parsing, so the question is there even if the bytes can't be read.
    ensureData().setExitTip(text(kLeaveQuestion));
    vx::rsp_family state;
    if (!state.ParseFromString(bytes))
        return;

    // Comes before the manager takes the state, so that code reacting to the new state finds the
    // layer if the map was ready for one.
    addFarmLayer();
    VXGameFarmMgr::getInstance()->onRsp_family(state);
    VXGameFarmMgr::getInstance()->onReq_self_family_info();
}

void VXDeputyFarm::initDeputy()
{
    // The main scene asks again when the team changes, of which this panel shows nothing.
    if (panel_)
        return;

    panel_ = ui::layer(this, {.size = kPanelSize, .at = {0, 19}});
    // Pages put their nodes in here alone, so showPage can empty it without losing the background
    // or the tabs.
    content_ = ui::node(panel_, {.size = kPanelSize, .z = 1});
    auto* background = ui::cover(*panel_, "NewTask/ntask_kuang1.png");
    ui::panel(background, "commFrame/kuang3.png", {.size = kPanelSize + ui::Size{5, 5}, .at = ui::kCentered});
    addHideButton();
    addTabs();

    const Page first = isVisiting() ? kVisit : kHouse;
    ui::selectTab(*tabs_, first);
    showPage(first);

    // These need the main scene whole and running. The farm arrives while that is being built, or is covered.
    timers().after("onStage", 0, [this] {
        addExitButton();
        startGuide();
    });
}

void VXDeputyFarm::addHideButton()
{
    // The arrow to the left comes first, to match hidden_ being false at the start. Each tap turns
    // the arrow and calls onClickHide, which keeps arrow and flag in step.
    auto* toggle = engine::MenuItemToggle::create({makeArrow(true), makeArrow(false)},
                                                  ui::withSound(ui::Sound::Click, [this] { onClickHide(); }));
    toggle->setSize(toggle->size() * 1.2f);
    // A child of this object and not of the panel: it has to stay in reach when the panel has slid
    // away, and so moves by an action of its own.
    hideMenu_ = ui::menu(this, {.size = toggle->size(),
                                .tag = kHideMenuTag,
                                .at = {kPanelSize.width - 10, 526},
                                .z = -1,
                                .priority = kMenuPriority});
    ui::add(hideMenu_, toggle, {.tag = kHideToggleTag, .anchor = ui::kBottomLeft});
}

void VXDeputyFarm::addTabs()
{
    tabs_ = ui::menu<CCMenuSelectEffect>(panel_, {.z = -1, .priority = kMenuPriority});
    // Indexed by Page, so the order must follow the enum.
    const TextId captions[] = {kHouseTab, kDepositoryTab, kVisitTab, kGuardsTab};
    // Tabs run downwards in steps of 104: pages 0 to 3 stand at 387, 283, 179 and 75. On another
    // player's farm the loop ends at kVisit, so there is no tab for guards.
    for (int page = kHouse; page <= (isVisiting() ? kVisit : kGuards); ++page) {
        auto* tab = ui::button(tabs_, {.skin = kTab,
                                       .tag = page,
                                       .at = {kPanelSize.width - 10, 387 - 104 * page},
                                       .anchor = ui::kBottomLeft,
                                       .sound = ui::Sound::Click,
                                       .onTap = [this, page] { clickRightTab(page); }});
        ui::sideCaption(*tab, text(captions[page]),
                        {.size = 26, .color = {57, 34, 14}, .box = {25, 35}, .spacing = 10, .offset = {0, -2}})
            ->setTag(kTabTextTag);
    }
}

void VXDeputyFarm::addExitButton()
{
    constexpr ui::Skin kGoHome{"farm/gohome_n.png", "farm/gohome_s.png"};
    constexpr ui::Skin kLeave{"farm/leave_n.png", "farm/leave_s.png"};

    const auto* scene = GameComm::getMainLayer();
    if (!scene)
        return;
    const auto& head = *scene->getHeadItem();
    // Also added outside the panel, so that it stays put when the panel is hidden.
    ui::button(this, {.skin = isVisiting() ? kGoHome : kLeave,
                      .tag = exitButtonTag(),
                      .at = {head.x() + head.width() / 2 + 5, scene->getOtherLayer()->height()},
                      .anchor = ui::kTopLeft,
                      .sound = ui::Sound::None,
                      .onTap = [this] { clickExitBtn(); }});
}

void VXDeputyFarm::startGuide()
{
    auto* guide = DialogGuideLayer::open(
        VXGameGuideMgr::getInstence()->isFinishGuideGroup(VXGameGuideMgr::kScreen, kFarmGuideCondition));
    // The guide begins at the depository tab; clickRightTab moves it on from there.
    if (guide)
        guide->showTarget(tabs_->childByTag(kDepository));
}

void VXDeputyFarm::onClickHide()
{
    constexpr float kLead = 48; // how much further the panel goes, to take its tabs along
    const float direction = hidden_ ? 1 : -1;
    const auto slide = [&](float distance) { return act::moveBy(distance / kSlideSpeed, {direction * distance, 0}); };

    // The panel goes 398 + 48 = 446 in 0.446 s, the arrow 398 in 0.398 s. On hiding they start
    // together and the arrow stops first. On showing, the arrow waits 0.048 s until the panel has
    // made up its lead, so that both arrive at the same time.
    panel_->runAction(slide(kPanelSize.width + kLead));
    hideMenu_->runAction(act::sequence({hidden_ ? act::delay(kLead / kSlideSpeed) : nullptr, slide(kPanelSize.width)}));
    hidden_ = !hidden_;
}

void VXDeputyFarm::clickRightTab(int tab)
{
    showPage(static_cast<Page>(tab));

    auto* guide = GameComm::getGuideLayer();
    // While this guide step is current, a tap moves the guide to the following tab: from the
    // depository (1) to the visits (2), and from there to the guards (3). Adding 1 works because
    // the tabs are tagged with their page.
    if ((tab == kDepository || tab == kVisit) && guide && guide->getCurGuideId() == kFarmGuideId) {
        guide->onNextGuide(tab == kVisit);
        guide->showTarget(tabs_->childByTag(tab + 1));
    }
}

void VXDeputyFarm::showPage(Page page)
{
    // Members such as table_ and hireButton_ are not reset here, so a late answer from the server
    // must be checked against page_ before it uses them.
    content_->removeAllChildren();
    page_ = page;
    switch (page) {
    case kHouse:
        return initHouse();
    case kDepository:
        return initDepository();
    case kVisit:
        return initVisit();
    case kGuards:
        return initGuard();
    }
}

int VXDeputyFarm::exitButtonTag()
{
    return isVisiting() ? kGoHomeTag : kLeaveTag;
}

void VXDeputyFarm::clickExitBtn()
{
    // Played here because the button is made without a sound.
    ui::play(ui::Sound::Click);
    // At home the base class handles the leaving. On a visit the same button takes the player back
    // to their own farm instead.
    if (!isVisiting())
        return ClickExitBtn();
    goToFarm(ownUserId(), ownPlayerId());
}

void VXDeputyFarm::goToFarm(int userId, int playerId)
{
    // A team's member is refused without an answer that would end the wait.
    if (!ownRole().isHasTeam() || ownRole().isCaptain())
        ui::showWait();
    VXGameFarmMgr::enterFarm(userId, playerId);
}

bool VXDeputyFarm::ccTouchBegan(const engine::Touch& touch)
{
    // Before initDeputy has run there is no panel and no arrow to measure.
    if (!panel_)
        return false;

    // While shown, the area is 398 + 47 = 445 wide, to take in the tabs that stick out at the
    // right. While hidden, only the arrow counts.
    const engine::Rect area =
        hidden_ ? hideMenu_->box() : engine::Rect{panel_->position(), kPanelSize + ui::Size{kTabsWidth, 0}};
    if (area.contains(toLocal(touch.location)))
        return true;

    // A touch elsewhere gives up the walk to a plot. If the target were kept, update could still
    // open the keeper after the player had chosen to go somewhere else.
    if (targetLand_) {
        CCMyPlayer::getMyPlayer()->playerStopMove(true, true);
        targetLand_ = nullptr;
    }
    return false;
}

void VXDeputyFarm::update(float)
{
    openKeeperOnArrival();
    // Marks concern planting, and seeds can't be used on another player's farm, as canUseHere in
    // the depository page has it.
    if (!isVisiting())
        markKeepers();
}

Vec2 VXDeputyFarm::placeBeside(const CCFarmItem& plot)
{
    // A plot at x 500 gives 400. The walk and the arrival check both have to use this spot, or the
    // player would stop without being seen to arrive.
    return plot.position() - Vec2{100, 0};
}

void VXDeputyFarm::openKeeperOnArrival()
{
    // The reference is weak, so a plot that has gone in the meantime reads as null and the walk
    // has no further effect.
    const CCFarmItem* plot = targetLand_.get();
    if (!plot)
        return;
    auto& player = *CCMyPlayer::getMyPlayer();
    if (player.position().distanceTo(placeBeside(*plot)) >= kArrivalDistance)
        return;

    // Cleared before the keeper opens, so that one walk opens it once and not again in each
    // following frame.
    targetLand_ = nullptr;
    // The spot is to the left of the plot, so facing right means facing the plot.
    player.turnTo(facing::standing(facing::kRight));
    player.playerStopMove(true, true);
    if (auto* layer = runningMainLayer())
        CCFarmKeeper::open(*layer, CCFarmKeeper::kNoNpc, plot);
}

// A keeper is marked while something could be planted with it.
void VXDeputyFarm::markKeepers()
{
    for (const auto& [npcId, landType] :
         {std::pair{farm::kFishKeeperNpc, farm::kPond}, {farm::kAnimalKeeperNpc, farm::kPen}}) {
        if (auto* keeper = CCMyMap::shareMyMap()->FindNpc(npcId)) {
            // Both are needed: free land of the type, and a seed for it in the bag. As this runs
            // in every frame of a stay at home, the mark goes out as soon as either is used up.
            keeper->setFarmMark(VXGameFarmMgr::getInstance()->getLandInfoFreeCntByType(landType) > 0 &&
                                VXGameFarmConfMgr::getInstance()->hasBagSeedForLandType(landType));
        }
    }
}

void VXDeputyFarm::addTitle(std::string_view picture)
{
    auto* band = ui::sprite(content_, "commFrame/titlebg.png");
    band->setPosition({kPanelSize.width / 2, kPanelSize.height - band->height() - 15});
    ui::sprite(band, picture, {.at = ui::kCentered});
}

engine::Menu* VXDeputyFarm::addRowMenu(Node& row)
{
    auto* menu = ui::menu<CCMenuSimpleWithClip>(row, {.size = row.size(), .priority = kMenuPriority});
    menu->setInScrollView(true);
    // table_ must already be the table of the page being built, as its rows take it for their clip
    // node.
    menu->setClipNode(table_);
    menu->setKeepSelection(false);
    return menu;
}

void VXDeputyFarm::requestMessagesOnce()
{
    // The exchange sets the flag and tests its old value in one step, so the first call sends the
    // request and later ones find the flag set.
    if (!std::exchange(messagesRequested_, true))
        VXGameFarmMgr::getInstance()->onReq_msg(-1);
}

void VXDeputyFarm::girlTip(std::optional<TextId> words)
{
    // The old tip goes first, so repeated calls don't pile up, and a call without words just
    // clears it.
    content_->removeChildByTag(kGirlTipTag);
    if (!words)
        return;

    auto* tip = ui::node(content_, {.tag = kGirlTipTag});
    ui::sprite(tip, "set/girl.png", {.at = {0, 200}, .anchor = ui::kBottomLeft, .z = 1000, .scale = 0.58f});
    auto* bubble = ui::sprite(tip, "commFrame/tip_frame.png", {.at = {135, 356}, .anchor = ui::kBottomLeft});
    ui::richText(bubble, text(*words),
                 {.color = kSoftInk, .box = {200, 65}, .at = {30, bubble->height() / 2}, .anchor = ui::kLeft});
}
