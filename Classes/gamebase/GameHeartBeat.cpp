/*
 * Adds up frame times and, once more than ten seconds have gathered, sends one message with the
 * two ids of the role that the hub holds at that moment.
 */
#include "gamebase/GameHeartBeat.h"

#include "gamebase/GameManager.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "proto/msg_heart.pb.h"

namespace {
constexpr float kIntervalSeconds = 10.0F;
}

GameHeartBeat::GameHeartBeat()
{
    timers_.everyFrame(0, [this](float seconds) { update(seconds); });
}

void GameHeartBeat::update(float seconds)
{
    elapsed_ += seconds;
    if (elapsed_ <= kIntervalSeconds)
        return;
    // The count restarts before the role is checked, so without a role the next try comes an
    // interval later, not on the next frame.
    resetTick();

    GamePlayer* role = GameManager::getInstance()->getGamePlayer();
    if (!role || role->getUserId() == 0 || role->getPlayerId() == 0)
        return;
    vx::req_heart request;
    request.set_userid(role->getUserId());
    request.set_playerid(role->getPlayerId());
    send(request);
}
