#include "gamebase/Requests.h"

#include "gamebase/GameManager.h"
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
    NOT_BUILT("GamePlayer"); // the player id of hub->getGamePlayer(); either may be null
    return 0;
}
