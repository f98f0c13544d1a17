// The bridges to the channel SDK and to analytics lie beneath the model, so the model tells them what they report of
// the game: the role for the channel, the level, server and map for each event.

#include "app/bridges/CCChargeHelper.h"
#include "app/bridges/CCUmeng.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameManager.h"
#include "gamebase/GameUser.h"
#include "gamebase/Screens.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_account/obj_serverzone.pb.h"

namespace {

std::optional<std::string> lastServerName()
{
    GameManager* hub = GameManager::getInstance();
    if (const gm::ObjServer* server = hub ? hub->findServer(hub->getGameUser()->getLastSerId()) : nullptr)
        return server->name();
    return std::nullopt;
}

const bool fed = [] {
    CCChargeHelper::setRoleReporter([] { GameComm::savePlayerInfoTo3rd(); });
    CCUmeng::setSource({.playerLevel = [] { return ownPlayer().getAttr(attr::kLevel); },
                        .serverName = lastServerName,
                        .mapId = [] { return screens::map().currentMapId(); }});
    return true;
}();

} // namespace
