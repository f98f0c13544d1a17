// What the buttons of the main menu, and the entries of its two pop-ups, open.

#include "Scene/hud/MenuActions.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/hud/CCSystoleMenu.h"
#include "Scene/hud/HudCommon.h"
#include "Scene/map/CCMyPlayer.h"
#include "SceneDialog/arena/DialogSceneArena.h"
#include "SceneDialog/gang/DialogSceneGang.h"
#include "SceneDialog/mail/DialogMail.h"
#include "SceneDialog/rank/DialogRank.h"
#include "SceneDialog/team/DialogSceneTeam.h"
#include "SceneDialog/welfare/DialogAchieve.h"
#include "dialogs/daily/DialogDailyActive.h"
#include "dialogs/forge/DialogSceneWeapon.h"
#include "dialogs/formation/DialogBattleArea.h"
#include "dialogs/invite/DialogInviteFriends.h"
#include "dialogs/role/DialogRole.h"
#include "dialogs/script/DialogByLua.h"
#include "dialogs/settings/DialogSetting.h"
#include "dialogs/shop/DialogShop.h"
#include "dialogs/trade/DialogSceneTrade.h"
#include "dialogs/vip/DialogVip.h"
#include "dialogs/welfare/DialogActivityNew.h"
#include "dialogs/welfare/DialogCDKey.h"
#include "dialogs/welfare/DialogCheckIn.h"
#include "dialogs/welfare/DialogCycleCharge.h"
#include "dialogs/welfare/DialogFestivalAct.h"
#include "dialogs/welfare/DialogFund.h"
#include "dialogs/welfare/DialogMixCharge.h"
#include "dialogs/welfare/DialogMonthCharge.h"
#include "dialogs/welfare/DialogOnLine.h"
#include "engine/Director.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/activity/VXGameFestivalActMgr.h"
#include "logic/activity/VXGameOpreationActivityMgr.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "logic/map/VXGameMapMgr.h"

#include <fmt/format.h>

using engine::Node;

namespace {

constexpr TextId kNoTeamsHere{925};
constexpr TextId kAlreadyHome{1236};

constexpr int kPopMenuPriority = -129;
constexpr int kInvitationEvent = 1016;

// A script's dialog; null when it cannot be built.
DialogByLua* openScript(const std::string& file, int type, DialogByLua::Placing placing = DialogByLua::Placing::AsBuilt)
{
    return DialogByLua::open(1, file, type, placing);
}

void goHome()
{
    // Without a family the tap only asks for one to be created; the player has to tap again to go
    // home.
    if (ownRole().getFamilyFlag() == 0)
        return VXGameFarmMgr::getInstance()->onReq_create_family();
    // Id 0 is treated as being on no map, so there is nothing to leave.
    if (hud::currentMapId() == 0)
        return;
    // The figure is halted before either outcome, the tip or the change of map. The player's own
    // ids then go along as those of the owner, which selects the player's own copy of the home
    // map.
    CCMyPlayer::getMyPlayer()->playerStopMove(true, true);
    if (hud::currentMapId() == hud::kHomeMap)
        ui::tip(kAlreadyHome);
    else
        hud::enterMap(hud::kHomeMap, ownUserId(), ownPlayerId());
}

void openTeam()
{
    // A map missing from the table is handled like one without the flag: the tip appears and no
    // dialog opens.
    if (const auto* map = hud::currentMap(); map && map->has(VXGameMapData::kTeamEnter))
        DialogSceneTeam::open(DialogSceneTeam::kOwnTeam);
    else
        ui::tip(kNoTeamsHere);
}

// An event that was not found counts as off, so the result of a lookup can be passed in unchecked.
bool isOn(const VXGameObjMyOptAct* event)
{
    return event && event->isOn();
}

void dropUnder(Node& button, CCPopMenuLayer& popUp)
{
    // The layout has to come first, since it sets the size that the next line reads. For a button
    // 80 wide and a pop-up of 310 by 99 the place is 40 - 155 = -115 and -99: centred, directly
    // below the button.
    popUp.doLayerOut();
    ui::add(button, &popUp, {.at = {button.width() / 2 - popUp.width() / 2, -popUp.height()}});
}

void dropWelfareMenu(Node& button)
{
    // Looked up once and kept, because it decides on the fourth entry further down. The other
    // three are there in any case.
    const bool invites = isOn(VXGameOpreationActivityMgr::getInstance()->findObjMyOptAct(kInvitationEvent));
    auto& popUp = *CCPopMenuLayer::create(invites ? 2 : 1);
    popUp.addItem("jlzx_n.png", "jlzx_s.png", CCPopMenuLayer::kOnlineAward);
    popUp.addItem("jlqd_n.png", "jlqd_s.png", CCPopMenuLayer::kCheckIn);
    popUp.addItem("dh_n.png", "dh_s.png", CCPopMenuLayer::kGiftCode);
    if (invites)
        popUp.addItem("jlzm_n.png", "jlzm_s.png", CCPopMenuLayer::kInviteFriends);
    dropUnder(button, popUp);
}

void dropSupportMenu(Node& button)
{
    const auto* events = VXGameOpreationActivityMgr::getInstance();
    auto& popUp = *CCPopMenuLayer::create(1);
    // The fund and the cycle charge appear only while their events are on, the month card and VIP
    // regardless, so the menu has two to four entries. They stand from left to right in the order
    // in which they are added.
    if (isOn(events->findObjMyOptByButtonId(menuButton::kFund)))
        popUp.addItem("jj_n.png", "jj_s.png", CCPopMenuLayer::kFund);
    if (isOn(events->findObjMyOptByButtonId(menuButton::kCycleCharge)))
        popUp.addItem("dc_n.png", "dc_s.png", CCPopMenuLayer::kCycleCharge);
    popUp.addItem("yk_n.png", "yk_s.png", CCPopMenuLayer::kMonthCard);
    popUp.addItem("vip_n.png", "vip_s.png", CCPopMenuLayer::kVip);
    dropUnder(button, popUp);
}

void openCheckIn()
{
    // The dialog may be null, and then there is nothing to tag. Otherwise it gets the same number
    // as the entry that opened it.
    if (Node* dialog = DialogCheckIn::open(1))
        dialog->setTag(CCPopMenuLayer::kCheckIn);
}

// The number is the tag that the entry was given in addItem(). One without a case opens nothing,
// and the pop-up still closes.
void openEntry(int entry)
{
    switch (entry) {
    case CCPopMenuLayer::kOnlineAward:
        DialogOnLine::open(1);
        return;
    case CCPopMenuLayer::kCheckIn:
        return openCheckIn();
    case CCPopMenuLayer::kGiftCode:
        DialogCDKey::open(1);
        return;
    case CCPopMenuLayer::kCycleCharge:
        DialogCycleCharge::open(1);
        return;
    case CCPopMenuLayer::kMonthCard:
        DialogMonthCharge::open(1);
        return;
    case CCPopMenuLayer::kInviteFriends:
        DialogInviteFriends::open(1);
        return;
    case CCPopMenuLayer::kVip:
        DialogVip::open(1);
        return;
    case CCPopMenuLayer::kFund:
        DialogFund::open(1, "conf/61025.lua");
        return;
    }
}

} // namespace

// The button's tag selects what is opened, so a new button needs either a case here or a script
// named after its tag. Most cases open a dialog; kWelfare and kSupport hang a pop-up on the button
// instead, and its entries continue in openEntry().
void CCSystoleMenu::onMenuItemClickCallBack(engine::MenuItem& button)
{
    using namespace menuButton;

    ui::play(ui::Sound::Click);
    switch (const int id = button.tag()) {
    case kRole:
        // The cast discards the dialog that open() returns, which lets the call stand in the
        // return of a void function.
        return void(DialogRole::open(1, DialogRole::kOnPlayer, DialogRole::kAttrTab));
    case kFormation:
        DialogBattleArea::open(1, 0);
        return;
    case kHome:
        return goHome();
    case kBag:
        return void(DialogRole::open(1, DialogRole::kOnPlayer, DialogRole::kBagTab));
    case kForge:
        return void(DialogSceneWeapon::open(1, 0, 0));
    case kAchieve:
        DialogAchieve::open(1);
        return;
    case kTeam:
        return openTeam();
    case kGang:
        DialogSceneGang::open(1);
        return;
    case kTrade:
        DialogSceneTrade::open(1, DialogSceneTrade::kNoFilter, DialogSceneTrade::kBuyTab);
        return;
    case kShop:
        DialogShop::open(1, DialogShop::kRotatingTab);
        return;
    case kSettings:
        DialogSetting::open(1);
        return;
    case kMail:
        DialogMail::open(1);
        return;
    case kRanks:
        DialogRank::open(1);
        return;
    case kMarriage:
        openScript("conf/DialogMarry.lua", 0, DialogByLua::Placing::Centred);
        return;
    case kArena:
        DialogSceneArena::open(1);
        return;
    case kWelfare:
        // The button is handed on because it becomes the parent of the pop-up and determines its
        // place.
        return dropWelfareMenu(button);
    case kSupport:
        return dropSupportMenu(button);
    case kDaily:
        DialogDailyActive::open(1, DialogDailyActive::kDailyTab, -1);
        return;
    case kNewServer:
        DialogActivityNew::open(1);
        return;
    case kAccruedCharge:
        DialogMixCharge::open(1);
        return;
    case kFestival:
        DialogFestivalAct::open(1, VXGameFestivalActMgr::kRecipeActivity);
        return;
    default:
        // The tag supplies both the file and the type: 61025 opens conf/61025.lua with type 61025
        // / 10000 = 6.
        openScript(fmt::format("conf/{}.lua", id), id / 10000);
        return;
    }
}

CCPopMenuLayer::CCPopMenuLayer() : Modal(ui::Priority{kPopMenuPriority})
{
    closeOnTouchOutside(*this);
    // The menu is made here so that addItem() can fill it straight after create(). Its z lifts the
    // entries above the background, which is added later by doLayerOut().
    menu_ = ui::menu(this, {.z = 5});
}

CCPopMenuLayer* CCPopMenuLayer::create(int /*kind*/)
{
    return engine::make<CCPopMenuLayer>();
}

void CCPopMenuLayer::addItem(std::string_view normal, std::string_view selected, int tag)
{
    auto* entry = hud::sheetButton(normal, selected, [this](const Node& sender) { onClickMenuItem(sender); });
    // The position stays empty for now, as doLayerOut() places the entries once all of them are
    // known. The tag is what onClickMenuItem() passes on.
    menu_->addChild(entry, {}, tag);
    addPopMenuBadge(*entry);
}

void CCPopMenuLayer::doLayerOut()
{
    // To be called once, after the last addItem(): the width depends on the number of entries, 235
    // for up to three and 310 for four, and each call adds another background panel.
    setSize({menu_->childCount() < 4 ? 235 : 310, 99});
    ui::panel(this, "main/menubg.png",
              {.size = size(), .source = {0, 0, 199, 209}, .insets = {25, 30, 155, 165}, .at = ui::kCentered});
    menu_->setSize({width(), 85});
    int index = 0;
    // Leaves 8 before the first entry and 8 between neighbours: entries 60 wide have their centres
    // at 38, 106 and 174. The height 42.5 is the middle of the menu's 85.
    for (const auto& entry : menu_->children())
        entry->setPosition({entry->width() / 2 + 8 + index++ * (entry->width() + 8), 42.5f});
}

void CCPopMenuLayer::onClickMenuItem(const Node& entry)
{
    // The tag is read before close(), because the entry belongs to the pop-up that is being
    // closed.
    openEntry(entry.tag());
    close();
}
