/*
 * Builds a small popup saying that an activity has begun, with one button that leads there. While
 * building, it compares the current map with the activity's map and keeps the result, which later
 * decides between walking and a transfer. Both ways look the activity up again by its id, aim at
 * its NPC when the map data has one and at the activity's own coordinates otherwise, and then
 * close the popup.
 */
#include "dialogs/daily/DialogActivityTip.h"

#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "engine/Director.h"
#include "gamebase/Saturated.h"
#include "gamebase/Text.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/map/VXGameMapMgr.h"

#include <fmt/format.h>

using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kGo{703};
constexpr TextId kOpening{1013};
constexpr TextId kHasBegun{1014};

} // namespace

DialogActivityTip* DialogActivityTip::create(int level, int activityId)
{
    auto* dialog = engine::make<DialogActivityTip>(level);
    const Size window = engine::winSize();
    // The size follows the window: 960 by 640 gives a panel of 240 by 102.4. An activity that
    // cannot be found makes the second step fail, and the caller gets null.
    if (!dialog->initSelf({window.width / 4, window.height * 0.16f}, false) || !dialog->initItem(activityId))
        return nullptr;
    return dialog;
}

DialogActivityTip* DialogActivityTip::open(int level, int activityId)
{
    return ui::openDialog(create(level, activityId));
}

bool DialogActivityTip::initItem(int activityId)
{
    const auto* info = VXGameActivityMgr::getInstance()->getInfoById(activityId);
    if (!info)
        return false;
    activityId_ = activityId;
    auto& panel = frame();
    // The height is taken from the panel itself, so the offset scales with the window: a height of
    // 102.4 puts y at 153.6.
    panel.setY(1.5f * panel.height());
    const auto [width, height] = panel.size();
    auto* bottom = ui::panel(panel, "commFrame/bg_bottom.png",
                             {.size = {width, 45}, .insets = {{10, 10}, {10, 10}}, .anchor = ui::kBottomLeft});
    ui::sprite(bottom, "commFrame/light2.png", {.stretch = {width, 0}, .at = {width / 2, bottom->height()}});
    // The activity's name passes through literal() so that braces in it show as text instead of
    // being read as rich-text markup.
    ui::richText(panel,
                 fmt::format("{}\"{}\"{}!", text(kOpening), CCRichText::literal(info->getName()), text(kHasBegun)),
                 {.size = 22,
                  .color = engine::kBlack,
                  .box = {width - 40, 50},
                  .at = {20, height - 20},
                  .anchor = ui::kTopLeft});

    const auto* map = CCMyMap::shareMyMap(false);
    // Decided once, here; the tap below reads the stored flag and does not compare the maps again.
    // With no map present it is false, and the button transfers.
    walks_ = map && map->getCurMapId() == info->getMapId();
    auto* go = ui::button(bottom, {.skin = ui::kBtn3,
                                   .caption = text(kGo),
                                   .fontSize = 24,
                                   .color = engine::kBlack,
                                   .tag = kGoTag,
                                   .at = {width / 2, 22.5f},
                                   .priority = menuPriority() - 1,
                                   .sound = ui::Sound::Click,
                                   .onTap = [this] { walks_ ? clickGoto() : clickFly(); }});
    (void)go;
    return true;
}

bool DialogActivityTip::ccTouchBegan(const engine::Touch& /*touch*/)
{
    // The touch is not claimed, so the popup does not block what lies beneath it; the button
    // receives taps through its own menu priority.
    return false;
}

void DialogActivityTip::clickGoto()
{
    // The activity is looked up anew because the manager's data may have changed since the popup
    // was built. If it is gone, the popup closes and nobody moves.
    if (const auto* info = VXGameActivityMgr::getInstance()->getInfoById(activityId_)) {
        const int mapId = info->getMapId();
        auto* player = CCMyPlayer::getMyPlayer(false);
        // A known NPC gives the target point and its id. Without one, the walk goes to the
        // activity's own coordinates under kNoNpc. Without a player there is no walk at all.
        if (const auto* row = VXGameMapMgr::getInstance()->findMapNpc(mapId, info->getNpcId()); row && player)
            player->MoveToAddr(mapId, info->getNpcId(), row->point, -1);
        else if (player)
            player->MoveToAddr(mapId, CCMyMap::kNoNpc,
                               {static_cast<float>(info->getDoX()), static_cast<float>(info->getDoY())}, -1);
    }
    close();
}

void DialogActivityTip::clickFly()
{
    if (const auto* info = VXGameActivityMgr::getInstance()->getInfoById(activityId_)) {
        const int mapId = info->getMapId();
        auto* maps = VXGameMapMgr::getInstance();
        // The same choice of target as in clickGoto, but the request takes whole coordinates, so
        // the NPC's floating-point position is converted first. No player object is needed, since
        // the map manager sends the request.
        if (const auto* row = maps->findMapNpc(mapId, info->getNpcId()))
            maps->onReqConveryToMap(mapId, saturatedWhole(row->point.x), saturatedWhole(row->point.y), true);
        else
            maps->onReqConveryToMap(mapId, info->getDoX(), info->getDoY(), true);
    }
    close();
}
