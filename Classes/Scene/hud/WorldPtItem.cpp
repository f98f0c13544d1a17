/*
 * Keeps three labels up to date from elapsed time that its owner passes in. initItem fills them
 * once and lays a button over the whole plate. After that updataPt and updataTime each add up
 * their own seconds and refresh when enough have passed, and the shown map and point are
 * remembered so that unchanged labels are left alone.
 */
#include "Scene/hud/WorldPtItem.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/hud/HudCommon.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/DialogWorldMap.h"
#include "Scene/map/MapPaths.h"
#include "engine/Environment.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/map/VXGameMapMgr.h"

#include <fmt/format.h>

namespace {

constexpr float kPointSeconds = 0.3f;
constexpr float kLastMillisecondOfMinute = 59999;

// An unknown map gives an empty name.
std::string nameOfMap(int mapId)
{
    const auto* map = VXGameMapMgr::getInstance()->findMap(mapId);
    return map ? map->name : std::string();
}

} // namespace

WorldPtItem* WorldPtItem::create(std::string_view picture)
{
    auto* item = engine::make<WorldPtItem>();
    item->setPicture(picture);
    return item->initItem() ? item : nullptr;
}

bool WorldPtItem::initItem()
{
    const auto& role = ownRole();
    shownMapId_ = role.getAttr(attr::kMapId);
    mapName_ = ui::label(this, nameOfMap(shownMapId_), {.size = 18, .color = {255, 203, 0}, .at = {35, 54}});
    point_ = ui::label(this, fmt::format("{}.{}", role.getAttr(attr::kMapX), role.getAttr(attr::kMapY)),
                       {.size = 18, .at = {35, 34}});
    clock_ = ui::label(this, {}, {.size = 18, .at = {53, 15}});
    showTime(engine::nowSeconds());
    ui::button(this, {.size = size(), .anchor = ui::kBottomLeft, .sound = ui::Sound::Click, .onTap = [this] {
                          onClickCallBack();
                      }});
    return true;
}

void WorldPtItem::updataPt(float seconds)
{
    pointSeconds_ += seconds;
    // Calls of 0.125 seconds return at 0.125 and 0.25 and refresh at 0.375. A call with 0 passes
    // whatever the sum is.
    if (seconds != 0 && pointSeconds_ < kPointSeconds)
        return;
    pointSeconds_ = 0;

    // std::exchange stores the new id and returns the old one, so one expression both compares and
    // remembers. The point below works the same way.
    if (const int mapId = hud::currentMapId(); std::exchange(shownMapId_, mapId) != mapId)
        mapName_->setText(CCMyMap::shareMyMap()->GetCurMapName());
    const engine::Vec2 position = CCMyPlayer::getMyPlayer()->position();
    const std::pair point{wholePart(position.x), wholePart(position.y)};
    if (std::exchange(shownPoint_, point) != point)
        point_->setText(fmt::format("{},{}", point.first, point.second));
}

void WorldPtItem::updataTime(float seconds)
{
    clockMilliseconds_ += seconds * 1000;
    // Refreshes about once a minute. The text is read anew from the server's time, so the
    // remainder dropped by the reset does not add up in the shown time.
    if (clockMilliseconds_ <= kLastMillisecondOfMinute)
        return;
    clockMilliseconds_ = 0;
    showTime(GameComm::getCurServerTime());
}

void WorldPtItem::showTime(std::int64_t time)
{
    const std::tm local = engine::toLocalTime(time);
    clock_->setText(fmt::format("{:02}:{:02}", local.tm_hour, local.tm_min));
}

void WorldPtItem::onClickCallBack()
{
    DialogWorldMap::open(1);
}
