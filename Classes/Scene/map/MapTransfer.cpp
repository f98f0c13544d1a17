/*
 * Builds an exit as an endlessly repeated animation with the target map's name below it, and tests
 * points of the map against areas that move with the exit.
 */
#include "Scene/map/MapTransfer.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/ui/Place.h"
#include "Scene/map/SheetFrames.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "logic/map/VXGameMapMgr.h"

namespace act = engine::act;

namespace {

// From the exit's position.
constexpr engine::Rect kEntryArea{-90, -60, 180, 120};
constexpr engine::Rect kGroundLight{-65, -30, 130, 80};
// Starts at 30, below the ground light's top at 50, so the two leave no gap between them.
constexpr engine::Rect kColumnOfLight{-60, 30, 120, 200};

} // namespace

MapTransfer::MapTransfer(int toMapId, engine::Vec2 toPoint) : toMapId_(toMapId), toPoint_(toPoint)
{
    setSize({380, 400});

    const SheetFrames sheet("main/transfer.plist");
    ui::add(this, Sprite::create(), {.at = {190, 200}, .scale = 1.3f})
        ->runAction(act::repeatForever(act::animate(sheet.numbered("transfer{}.png", 0, 10), 0.1f)));

    // An unknown map leaves the label empty; the exit itself still works.
    const auto* target = VXGameMapMgr::getInstance()->findMap(toMapId);
    ui::add(this, CCLableWithStroke::create(target ? target->name : "", 20), {.at = {190, 130}});
}

bool MapTransfer::isEnteredAt(engine::Vec2 point) const
{
    // The areas are relative, so the exit's position is subtracted first.
    return kEntryArea.contains(point - position());
}

bool MapTransfer::veils(engine::Vec2 point) const
{
    return kGroundLight.contains(point - position()) || kColumnOfLight.contains(point - position());
}
