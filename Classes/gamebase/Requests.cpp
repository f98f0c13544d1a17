#include "gamebase/Requests.h"

#include "gamebase/GameManager.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/NotBuilt.h"

bool send(const google::protobuf::MessageLite& request)
{
    GameManager* hub = GameManager::getInstance();
    return hub && hub->sendMessage(KeyMode::Session, false, request);
}

int ownUserId()
{
    NOT_BUILT("GameUser"); // return hub ? hub->getGameUser()->getUserId() : 0;
    return 0;
}

int ownPlayerId()
{
    GameManager* hub = GameManager::getInstance();
    const GamePlayer* player = hub ? hub->getGamePlayer() : nullptr;
    return player ? player->getPlayerId() : 0;
}
