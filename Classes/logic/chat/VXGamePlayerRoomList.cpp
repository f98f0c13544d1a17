/*
 * Shows the player's own messages without waiting for the server, and turns the server's answers
 * about rooms into map changes, NPCs and stored map data. What the player says is copied to the
 * room, to a friend's or enemy's log and to the at-me list before the base class is asked to send
 * it. A granted scene change goes to enterFirstMap() or changeMap(), depending on whether a map is
 * already shown. The presence answer for a room replaces the data kept from the one before.
 */
#include "logic/chat/VXGamePlayerRoomList.h"

#include "gamebase/GameComm.h"
#include "gamebase/Points.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Saturated.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/friends/BuddyDetails.h"
#include "proto/msg_deputy.pb.h"
#include "proto/msg_scene.pb.h"

namespace {

const RegisterDataModule<VXGamePlayerRoomList> registration;

constexpr int kBonusLifeSeconds = 3600;
// The result code of a refusal is added to this id to pick the text.
constexpr TextId kEntryRefusals{805};
// Every farm is a copy of this map, so going from one to another enters it again.
constexpr int kFarmMapId = 309;

// The values are compared with datatype() of the server's records, so their order must stay: 0 is
// an overlay event, 1 dynamic entries.
enum RoomDataType { kOverlayEvent, kDynamicEntries };

// Sets no nickname: chat() fills in the recipient's for a private message and the sender's for
// others.
gm::rsp_room_chatmsg ownMessage(const std::string& roomName, gm::ChatType type, const std::string& content)
{
    const auto& role = ownRole();
    gm::rsp_room_chatmsg message;
    message.set_roomid(roomName);
    message.set_type(type);
    message.set_from_userid(role.getUserId());
    message.set_from_playerid(role.getPlayerId());
    message.set_content(content);
    message.set_sexy(role.getAttr(attr::kSex));
    message.set_phyle(role.getAttr(attr::kPhyle));
    return message;
}

void makePrivate(gm::rsp_room_chatmsg& message, int userId, int playerId, const std::string& nickname)
{
    message.set_type(gm::CHAT_TYPE_PRIVATE);
    message.set_to_userid(userId);
    message.set_to_playerid(playerId);
    message.set_to_nick(nickname);
}

void placeNpc(const gm::obj_room_npc& npc)
{
    if (!npc.has_data())
        return;
    if (npc.disptype() == gm::ROOMDISPNPC_TYPE_TEMPORARY)
        screens::map().onMapAddTempNpc(npc.data());
    else if (npc.disptype() == gm::ROOMDISPNPC_TYPE_CITY)
        screens::map().onMapAddCityNpc(npc.data());
}

// During a fight the target is only left with the main scene, and nothing is pushed. From other
// scenes the stack is first taken down to the main scene, so that the map change is pushed on top
// of it.
void changeMap(int mapId, engine::Vec2 point)
{
    const screens::SceneKind running = screens::scenes().running();
    if (running == screens::SceneKind::Fight) {
        screens::mainScene().setPendingMapChange(mapId, point);
        return;
    }
    if (running != screens::SceneKind::Main)
        screens::scenes().popToMainScene();
    screens::scenes().pushMapChange(mapId, point);
}

} // namespace

VXGamePlayerRoomList::VXGamePlayerRoomList() = default;
VXGamePlayerRoomList::~VXGamePlayerRoomList() = default;

bool VXGamePlayerRoomList::initDefaultValue()
{
    handlers().on(this, &VXGamePlayerRoomList::agreeChangeScene);
    handlers().on(this, &VXGamePlayerRoomList::onRspDeputyData);
    return GameChatRoomList::initDefaultValue();
}

VXGameSceneRoom* VXGamePlayerRoomList::findRoom(std::string_view name) const
{
    // The cast relies on createRoom(), which makes the rooms of this list as VXGameSceneRoom. The
    // qualified call goes straight to the base; a plain one would come back to this override.
    return static_cast<VXGameSceneRoom*>(GameChatRoomList::findRoom(name));
}

std::unique_ptr<GameChatRoom> VXGamePlayerRoomList::createRoom(const std::string& name)
{
    return std::make_unique<VXGameSceneRoom>(*this, name);
}

bool VXGamePlayerRoomList::chat(const std::string& roomName, gm::ChatType type, int toUserId, int toPlayerId,
                                const std::string& content, const std::string& toNick)
{
    auto* room = findRoom(roomName);
    if (!room)
        return false;

    auto echo = ownMessage(roomName, type, content);
    if (type == gm::CHAT_TYPE_PRIVATE)
        makePrivate(echo, toUserId, toPlayerId, toNick);
    else
        echo.set_from_nick(ownRole().getNickname());
    // The room gets the echo before makePrivate() below can change it. A message in a public room
    // that is addressed to a player thus keeps its type there, while the copies for the buddy and
    // the at-me list are private.
    room->appendChatMsg(echo);

    if (toUserId != 0 && toPlayerId != 0) {
        makePrivate(echo, toUserId, toPlayerId, toNick);
        if (auto* buddy = findFriendOrEnemy(toUserId, toPlayerId))
            buddy->appendChatMsg(echo);
    }
    appendChatMsgAtMe(echo);
    // The result is that of the base class alone; the echo has been shown by now and stays if this
    // returns false.
    return GameChatRoomList::chat(roomName, type, toUserId, toPlayerId, content, toNick);
}

bool VXGamePlayerRoomList::chatForBonus(const std::string& roomName, gm::ChatType type, const std::string& content)
{
    auto* room = findRoom(roomName);
    if (!room)
        return false;

    auto echo = ownMessage(roomName, type, content);
    echo.set_from_nick(ownRole().getNickname());
    // Set on the echo only, since the call to the base class below does not pass it on. At server
    // time 10,000 the end is 13,600, and a time near the upper limit saturates instead of wrapping
    // round.
    echo.set_endtime(saturatedSum(GameComm::getCurServerTime(), kBonusLifeSeconds));
    room->appendChatMsg(echo);
    appendChatMsgAtMe(echo);
    return GameChatRoomList::chat(roomName, type, 0, 0, content, {});
}

void VXGamePlayerRoomList::appendChatMsgAtMe(const gm::rsp_room_chatmsg& message)
{
    const GameRoomChatMsg kept(message);
    atMe_.append(kept);
    // The player's own messages are listed and reported too but do not count as unread. The count
    // is raised before the observer runs, so it already includes the new message.
    if (kept.isFromOtherPlayer())
        ++atMeUnreadCount_;
    atMeObserver_.notify(kept);
}

void VXGamePlayerRoomList::onReqPlayerTransmit(int kind, int userId, int playerId)
{
    auto request = ownRequest<vx::req_player_scene_transmit>();
    request.set_targetuid(userId);
    request.set_targetpid(playerId);
    request.set_type(kind);
    send(request);
}

const std::string* VXGamePlayerRoomList::getRoomDataByIndex(int index) const
{
    return rowAt(roomData_, index);
}

const std::string* VXGamePlayerRoomList::getRoomDataEntryByIndex(int index) const
{
    return rowAt(roomDataEntries_, index);
}

bool VXGamePlayerRoomList::onRespRoomPresence(const gm::rsp_room_presence& answer)
{
    if (!GameChatRoomList::onRespRoomPresence(answer))
        return false;
    // While a map change is pending, the members are also handed to the map screen for that
    // change.
    if (screens::mainScene().exists() && screens::mainScene().hasPendingMapChange()) {
        for (const auto& member : answer.members())
            screens::map().apppendChangeMember(member);
    }
    for (const auto& npc : answer.npc())
        placeNpc(npc);

    // What was kept belongs to the earlier answer. It has to go before the new records are taken,
    // or the data of two maps would mix.
    deputyData_.reset();
    clearRoomData();
    clearRoomDataEntry();
    for (const auto& record : answer.roomdata())
        takeRoomData(record);
    return true;
}

void VXGamePlayerRoomList::takeRoomData(const gm::obj_room_data& record)
{
    auto& scene = screens::mainScene();
    if (scene.exists() && !scene.hasHud())
        return;
    // An overlay event is offered to the main scene first and stored only if there is no such
    // scene or it does not take the event.
    if (record.datatype() == kDynamicEntries)
        roomDataEntries_.push_back(record.data());
    else if (record.datatype() == kOverlayEvent && !(scene.exists() && scene.onDeputyEvent(record.data())))
        roomData_.push_back(record.data());
}

void VXGamePlayerRoomList::agreeChangeScene(const vx::rsp_room_presence_confirm& notice)
{
    const int currentMapId = screens::map().currentMapId();
    if (notice.result() != vx::SCENE_RESULT_GRANTED)
        screens::tip(text(kEntryRefusals + notice.result()));
    else if (currentMapId == 0)
        enterFirstMap(notice);
    else if (notice.tomapid() != currentMapId || currentMapId == kFarmMapId)
        changeMap(notice.tomapid(), toVec2(notice.topoint()));
}

void VXGamePlayerRoomList::enterFirstMap(const vx::rsp_room_presence_confirm& notice)
{
    auto& role = ownRole();
    // The role's place and the flag are set before the map changes, so code that runs during the
    // change already reads the new values.
    role.setAttr(attr::kMapId, notice.tomapid());
    role.setAttr(attr::kMapX, notice.topoint().point_x());
    role.setAttr(attr::kMapY, notice.topoint().point_y());
    sceneEntered_ = true;
    screens::map().ChangeMapById(notice.tomapid(), toVec2(notice.topoint()));
}

void VXGamePlayerRoomList::onRspDeputyData(const vx::rsp_deputy_data& notice)
{
    // With an observer present nothing is kept, and older kept data is dropped as well. This
    // happens before the observers are told, so getDeputyData() gives them null.
    deputyData_ = deputyObservers_.empty() ? std::make_unique<vx::obj_deputy_data>(notice.deputydata()) : nullptr;
    deputyObservers_.notifyUntilFalse(notice);
}

VXGameSceneRoom* sceneRoom()
{
    return roleData<VXGamePlayerRoomList>().findRoom(room::kScene);
}

VXGameSceneRoomMember* findSceneMember(int userId, int playerId)
{
    const auto* room = sceneRoom();
    return room ? room->findMember(userId, playerId) : nullptr;
}
