/*
 * Enters and leaves a game server and creates roles there, each by a request whose answer arrives
 * later in a handler. The delegate is stored before the request goes out and then gets the whole
 * response. A successful entry fills the own role first, so the delegate can already read it.
 */
#include "gamebase/VXGameUser.h"

#include "app/bridges/CCChargeHelper.h"
#include "app/bridges/CCUmeng.h"
#include "app/bridges/JavaBridges.h"
#include "engine/Environment.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameManager.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGamePlayer.h"
#include "proto/msg_createplayer.pb.h"
#include "proto/msg_presence.pb.h"

#include <utility>

namespace {

void reportNewRoleToChannel()
{
    GameComm::savePlayerInfoTo3rd();
    CCChargeHelper& channel = *CCChargeHelper::getInst();
    if (const auto feature = channel.need3rdsubmitCreateRoleData())
        channel.submitCreateRoleData(*feature);
}

} // namespace

VXGameUser& ownAccount()
{
    return static_cast<VXGameUser&>(*GameManager::getInstance()->getGameUser());
}

void VXGameUser::presenceZone(bool leave, int playerId, DelegatePtr delegate)
{
    // Without a hub nothing is sent, and the delegate is neither stored nor called.
    if (!GameManager::getInstance())
        return;
    // The role layer that asked to enter is long gone when the player leaves.
    if (delegate || leave)
        presenceDelegate_ = std::move(delegate);
    handlers_.on(this, &VXGameUser::onRespPresence);

    vx::req_presence request;
    request.set_userid(getUserId());
    // With 0 the field stays unset, which asks for the account's roles.
    if (playerId > 0)
        request.set_playerid(playerId);
    request.set_action(leave ? vx::req_presence::ACT_GAME_OUT : vx::req_presence::ACT_GAME_IN);
    request.set_channel(QvNativePhoneUtils::getChannel());
    send(request);
}

void VXGameUser::onRespPresence(const vx::rsp_presence& response)
{
    if (response.result() == vx::rsp_presence::RESULT_OK && response.players_size() > 0) {
        ownRole().initPlayer(response.players(0));
        // Cleared as it is read, so a new role is reported once. A failed or empty answer leaves
        // it set for the next entry.
        if (std::exchange(newRole_, false))
            reportNewRoleToChannel();
    }

    if (response.has_time())
        serverTimeAtEntry_ = response.time();
    // Stamped for failed answers too.
    localTimeAtEntry_ = static_cast<int>(engine::nowSeconds());

    if (presenceDelegate_)
        presenceDelegate_->report(response);
}

void VXGameUser::createPlayer(std::string_view nickname, int sex, int phyle, DelegatePtr delegate)
{
    if (!GameManager::getInstance())
        return;
    // Unlike in presenceZone, a null delegate replaces the earlier one.
    createPlayerDelegate_ = std::move(delegate);
    handlers_.on(this, &VXGameUser::onRespCreatePlayer);

    vx::req_createplayer request;
    request.set_userid(getUserId());
    request.set_nickname(std::string(nickname));
    request.set_sex(static_cast<vx::PLAYER_SEX>(sex));
    request.set_phyle(static_cast<vx::PLAYER_PHYLE>(phyle));
    request.set_username(getUserName());
    request.set_channel(QvNativePhoneUtils::getChannel());
    send(request);
}

void VXGameUser::onRespCreatePlayer(const vx::rsp_createplayer& response)
{
    CCUmeng::Attributes attributes;
    CCUmeng::setAttrServerId(attributes);
    // Sent for each answer; the response's result is not looked at here.
    CCUmeng::event("vxev_createplayer", attributes);
    if (createPlayerDelegate_)
        createPlayerDelegate_->report(response);
}
