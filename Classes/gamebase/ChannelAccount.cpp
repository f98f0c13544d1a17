/*
 * Splits the channel's login text and stores its parts in the current user and player. The game
 * manager must exist by then; without a player the nickname is dropped.
 */
#include "gamebase/ChannelAccount.h"

#include "gamebase/GameComm.h"
#include "gamebase/GameManager.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/GameUser.h"

void adoptChannelAccount(std::string_view accountText)
{
    GameManager& hub = *GameManager::getInstance();
    std::string userName;
    std::string nickname;
    GameComm::decode3rdAccount(accountText, userName, nickname);
    if (!userName.empty())
        hub.getGameUser()->setUserName(userName);
    if (!nickname.empty() && hub.getGamePlayer())
        hub.getGamePlayer()->setNickname(nickname);
}
