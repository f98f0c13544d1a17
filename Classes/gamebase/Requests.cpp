/*
 * Each helper asks GameManager for its instance at the time of the call and falls back to false or
 * 0 when that is null.
 */
#include "gamebase/Requests.h"

#include "gamebase/GameManager.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/GameUser.h"

bool send(const google::protobuf::MessageLite& request)
{
    GameManager* hub = GameManager::getInstance();
    return hub && hub->sendMessage(KeyMode::Session, false, request);
}

int ownUserId()
{
    GameManager* hub = GameManager::getInstance();
    return hub ? hub->getGameUser()->getUserId() : 0;
}

int ownPlayerId()
{
    GameManager* hub = GameManager::getInstance();
    const GamePlayer* player = hub ? hub->getGamePlayer() : nullptr;
    return player ? player->getPlayerId() : 0;
}
