/*
 * Adds up the frame times and, once they exceed the interval, sends the own figure's map and
 * position, with a flag when the figure is merely walking through. The timed path and
 * reportImmediately end in the same report, which sends nothing outside the main and fight scenes.
 */
#include "logic/map/CCVXGameMoveSync.h"

#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Saturated.h"
#include "gamebase/Screens.h"
#include "proto/msg_scene.pb.h"

namespace {

constexpr float kIntervalSeconds = 1.5F;

// A patrol is out for fights, but only once it has reached the map that it is meant for.
bool isOnlyPassingThrough()
{
    const screens::OwnFigure& figure = screens::ownFigure();
    if (!figure.isWalkingPath())
        return false;
    const std::optional<int> target = figure.autoFightMapId();
    // A walk without patrol counts as passing through, a patrol only while its target map is
    // another one. A patrol meant for map 5 gives true on map 3, but false on map 5 or without a
    // target.
    return !figure.isPatrolling() || (target && *target != screens::map().currentMapId());
}

} // namespace

CCVXGameMoveSync::CCVXGameMoveSync() : userId_(ownPlayer().getUserId()), playerId_(ownPlayer().getPlayerId()) {}

void CCVXGameMoveSync::onActive()
{
    timers_.everyFrame(0, [this](float seconds) { update(seconds); });
}

void CCVXGameMoveSync::update(float seconds)
{
    elapsed_ += seconds;
    if (elapsed_ <= kIntervalSeconds)
        return;
    // Counting restarts at zero, so the excess is dropped: after 1.52 seconds the next interval
    // starts at 0, not at 0.02.
    elapsed_ = 0;
    report(isOnlyPassingThrough());
}

void CCVXGameMoveSync::report(bool avoidMonsters) const
{
    const screens::SceneKind scene = screens::scenes().running();
    if (scene != screens::SceneKind::Main && scene != screens::SceneKind::Fight)
        return;

    const engine::Vec2 position = screens::ownFigure().position();
    vx::req_playerpos request;
    request.set_mapid(screens::map().currentMapId());
    vx::obj_playerpos& place = *request.mutable_pos();
    place.set_userid(userId_);
    place.set_playerid(playerId_);
    place.set_poitx(saturatedWhole(position.x));
    place.set_poity(saturatedWhole(position.y));
    if (avoidMonsters)
        request.set_notriggermonter(true);
    send(request);
}
