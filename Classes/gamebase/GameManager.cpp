/*
 * Links sockets, packets and message handlers. A connect call closes whatever is open, creates one
 * client and remembers a delegate for its events. Outgoing messages pass through sendMessage,
 * which picks the client and the key, writes the packet and counts the requests that expect an
 * answer. Incoming packets arrive in onHandler, which settles those counts and then passes each
 * message to the delegate registered under its type name. The server list must be filled before
 * connectGameServer can find a server, and the user must be logged in by then.
 */
#include "gamebase/GameManager.h"

#include "app/bridges/CCChargeHelper.h"
#include "device/Settings.h"
#include "engine/Environment.h"
#include "engine/Log.h"
#include "gamebase/ChannelAccount.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameHeartBeat.h"
#include "gamebase/GameMessagePool.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/GameUser.h"
#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "gamebase/gm_account/obj_serverzone.pb.h"
#include "net/CCSocketClient.h"
#include "net/CCSocketNetwork.h"
#include "net/GameMsgDecoder.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kConnectTimeoutSeconds = 60;

// Results of the channel's login: up to 1 a player is logged in, 2 asks for the login scene.
constexpr int kLastChannelLoginCode = 1;
constexpr int kChannelShowLoginCode = 2;

GameManager* instance = nullptr;

// The decoder of each new client gets this function as its message factory. Null means that there
// is no pool or that the pool does not know the name.
std::unique_ptr<google::protobuf::MessageLite> createRegisteredMessage(std::string_view typeName)
{
    const GameMessagePool* pool = GameMessagePool::getInstance();
    return pool ? pool->CreateMessageLite(typeName) : nullptr;
}

// "vx.req_buff" and "vx.rsp_buff" name a request and its answer.
constexpr std::string_view kRequest = ".req_";
constexpr std::string_view kAnswer = ".rsp_";

// The type comes in by value because the replacement is made in place. For "vx.req_buff" the match
// is at index 2, and swapping those five characters gives "vx.rsp_buff". A name without the marker
// gives nothing.
std::optional<std::string> swapKind(std::string type, std::string_view from, std::string_view to)
{
    const auto at = type.find(from);
    if (at == std::string::npos)
        return std::nullopt;
    return type.replace(at, from.size(), to);
}

// Their namesakes are notices that the server sends as it pleases, to whom it pleases: a mentoring step reaches the
// other side of the bond, never the sender.
constexpr std::string_view kRequestsOfNotices[] = {"vx.req_playerpos", "vx.req_teamleader_move", "gm.req_room_chatmsg",
                                                   "vx.req_mentoring"};

std::optional<std::string> answerName(const std::string& request)
{
    if (std::ranges::find(kRequestsOfNotices, request) != std::end(kRequestsOfNotices))
        return std::nullopt;
    return swapKind(request, kRequest, kAnswer);
}

// Needs no exception for notices: noteSent never counts their requests, so noteReceived looks up
// the name made here and finds no entry.
std::optional<std::string> requestName(const std::string& answer)
{
    return swapKind(answer, kAnswer, kRequest);
}

std::optional<DesKey> fixedKey()
{
    const std::string bytes = device::settings::getBytes("login_key");
    DesKey key;
    // A value of any other length than the key's is treated like a missing one, so the copy below
    // fills the key exactly.
    if (bytes.size() != key.size()) {
        engine::log("[er] the setting login_key is missing");
        return std::nullopt;
    }
    std::ranges::copy(bytes, key.begin());
    return key;
}

} // namespace

GameManager::GameManager()
{
    instance = this;
    heartBeat_ = std::make_unique<GameHeartBeat>();
}

// The order matters: closing a connection hands its client to the shared network, so that must
// happen before the network is destroyed. The account and the role go first, while getInstance
// still returns this hub.
GameManager::~GameManager()
{
    user_.reset();
    player_.reset();
    closeConnections();
    CCSocketNetwork::destroyNetwork();

    // From here on, a Handlers that dies with one of the delegates finds no hub to call back into.
    if (instance == this)
        instance = nullptr;
}

GameManager* GameManager::getInstance()
{
    return instance;
}

GameUser* GameManager::getGameUser()
{
    if (!user_)
        user_ = CreateGameUser();
    return user_.get();
}

GamePlayer* GameManager::getGamePlayer()
{
    if (!player_)
        player_ = CreateGamePlayer();
    return player_.get();
}

// Pointers that getGamePlayer returned earlier are dead after this. The next call of it asks
// CreateGamePlayer for a new role.
void GameManager::resetGamePlayer()
{
    player_.reset();
}

std::unique_ptr<GameUser> GameManager::CreateGameUser()
{
    return std::make_unique<GameUser>();
}

// This class has no role of its own to offer. Until a subclass overrides this, getGamePlayer
// returns null and asks again on each call.
std::unique_ptr<GamePlayer> GameManager::CreateGamePlayer()
{
    return nullptr;
}

bool GameManager::connectLoginServer(const std::string& host, int port, DelegatePtr delegate)
{
    return connectService(login_, host, port, std::move(delegate));
}

bool GameManager::connectUpdateServer(const std::string& host, int port, DelegatePtr delegate)
{
    return connectService(update_, host, port, std::move(delegate));
}

// A user who is not logged in or an unknown server id is turned down before open, so the present
// connection survives. Once open runs, the old connection is gone even if the new one cannot
// start.
bool GameManager::connectGameServer(int serverId, DelegatePtr delegate)
{
    if (!getGameUser()->isLogined())
        return false;
    // A login or update connect sets the current id to 0, so -1 straight after one looks for
    // server 0, not for the last game server.
    if (serverId < 0)
        serverId = currentServerId_;

    const gm::ObjServer* server = findServer(serverId);
    if (!server || !open(game_, server->ip(), server->port()))
        return false;

    // Id and delegate change only after the connect was accepted; a refused one leaves both as
    // they were.
    currentServerId_ = serverId;
    game_.delegate = std::move(delegate);
    return true;
}

// Drops the delegate together with the socket, whereas closeConnections leaves the delegates in
// place.
void GameManager::removeSocketUpdate()
{
    update_.close();
    update_.delegate.reset();
}

void GameManager::closeConnections()
{
    login_.close();
    game_.close();
    update_.close();
    awaited_.clear();
}

void GameManager::Connection::close()
{
    if (!client)
        return;
    client->close();
    CCSocketNetwork::sharedNetwork()->destroySocket(std::move(client));
}

// Closing everything first keeps the rule that at most one of the three connections has a client.
// When the connect is refused, the new client stays in the connection, so connectService can still
// name it in its report.
bool GameManager::open(Connection& connection, const std::string& host, int port)
{
    closeConnections();
    connection.client = CCSocketNetwork::sharedNetwork()->createSocket(
        std::make_unique<GameMsgDecoder>(createRegisteredMessage), *this);
    return connection.client->connect(host, port, kConnectTimeoutSeconds) >= 0;
}

bool GameManager::connectService(Connection& connection, const std::string& host, int port, DelegatePtr delegate)
{
    const bool accepted = open(connection, host, port);
    // Delegate and id must be set before the report below: it then reaches the new delegate, not
    // the previous one, and carries server id 0.
    connection.delegate = std::move(delegate);
    currentServerId_ = 0;
    if (!accepted)
        report(*connection.client, ConnectionEvent::kError);
    return accepted;
}

// The first match within a zone counts, and the last zone with a match wins.
const gm::ObjServer* GameManager::findServer(int serverId) const
{
    const gm::ObjServer* found = nullptr;
    for (const auto& zone : zones_) {
        const auto& servers = zone->servers();
        const auto match = std::find_if(servers.begin(), servers.end(), [serverId](const gm::ObjServer& server) {
            return server.serverid() == serverId;
        });
        // The result points into a zone that the hub owns, so it must not be used after
        // clearServerZone. If zones one and two both list server 7, the entry of zone two is
        // returned.
        if (match != servers.end())
            found = &*match;
    }
    return found;
}

void GameManager::onConnect(CCSocketClient& client)
{
    report(client, ConnectionEvent::kConnected);
}

void GameManager::onError(CCSocketClient& client, int)
{
    report(client, ConnectionEvent::kError);
}

void GameManager::onClose(CCSocketClient& client)
{
    engine::log("GameManager::onClose pSocket = {}", fmt::ptr(&client));
    // Cleared before the report, because the delegate may connect and send again from within it;
    // clearing afterwards would wipe out the new counts.
    awaited_.clear();
    report(client, ConnectionEvent::kClosed);
}

// Events of a client that no connection holds any more match nothing and are dropped. The loop
// ends after the first report, since the delegate may have changed the connections by then.
void GameManager::report(const CCSocketClient& client, ConnectionEvent::Kind event)
{
    for (const Connection* connection : {&login_, &game_, &update_}) {
        if (connection->client.get() == &client && connection->delegate) {
            connection->delegate->report(ConnectionEvent{currentServerId_, event});
            return;
        }
    }
}

void GameManager::onHandler(CCSocketClient& client)
{
    // Empties the decoder, as several packets may be waiting and each may hold several messages.
    // The cast relies on open giving each client a GameMsgDecoder.
    while (const auto unit = client.getDecoder().popMsg()) {
        const auto& packet = static_cast<const GameMessage&>(*unit);
        for (int i = 0; i < packet.getMsgCount(); ++i) {
            const auto& message = packet.getMsg(i);
            const std::string typeName = message.GetTypeName();
            // Settled before the handler runs, so a handler that calls awaitedAnswers no longer
            // sees the request it is being answered for.
            noteReceived(typeName);
            dispatch(typeName, message);
        }
    }
}

void GameManager::dispatch(const google::protobuf::MessageLite& message)
{
    dispatch(message.GetTypeName(), message);
}

void GameManager::dispatch(const std::string& typeName, const google::protobuf::MessageLite& message)
{
    const auto handler = handlers_.find(typeName);
    if (handler != handlers_.end() && handler->second)
        handler->second->report(message);
}

void GameManager::regMsgHandler(const std::string& typeName, DelegatePtr delegate)
{
    // After the swap the old delegate sits in the parameter and dies with it, when the map already
    // holds the new one. Its destructor may therefore call back into the hub.
    handlers_[typeName].swap(delegate);
}

bool GameManager::removeAndDestroyMsgHandler(const std::string& typeName)
{
    // Out of the map before it dies: what a delegate has captured may remove further handlers.
    return !handlers_.extract(typeName).empty();
}

const GameDelegateBase* GameManager::findMsgHandler(const std::string& typeName) const
{
    const auto handler = handlers_.find(typeName);
    return handler != handlers_.end() ? handler->second.get() : nullptr;
}

bool GameManager::sendMessage(KeyMode keyMode, bool withDigest, const google::protobuf::MessageLite& message)
{
    // The one-element array lives until the call returns, which is long enough for the list that
    // refers to it.
    return sendMessage(keyMode, withDigest, std::array{&message});
}

// Each check returns false before anything is sent or counted, so a failed call leaves
// awaitedAnswers unchanged and can simply be repeated.
bool GameManager::sendMessage(KeyMode keyMode, bool withDigest, MessageList messages)
{
    CCSocketClient* client = sendingClient();
    if (!client || client->getState() != CCSocketClient::State::Connected)
        return false;

    const auto key = keyFor(keyMode);
    if (!key)
        return false;

    const auto packet =
        writePacket({.userId = ownUserId(), .keyMode = keyMode, .withDigest = withDigest, .key = *key}, messages);
    if (!packet)
        return false;

    client->send(*packet);
    noteSent(messages);
    return true;
}

void GameManager::noteSent(MessageList messages)
{
    const GameMessagePool* pool = GameMessagePool::getInstance();
    for (const google::protobuf::MessageLite* message : messages) {
        const std::string type = message->GetTypeName();
        // Counts are kept under the request's name: sending "vx.req_buff" twice makes its entry 2
        // if the pool knows "vx.rsp_buff". Without a pool nothing is counted.
        if (const auto answer = answerName(type); answer && pool && pool->knows(*answer))
            ++awaited_[type];
    }
}

void GameManager::noteReceived(const std::string& typeName)
{
    if (awaited_.empty())
        return;
    const auto request = requestName(typeName);
    if (!request)
        return;
    const auto waiting = awaited_.find(*request);
    // An entry is erased when it reaches 0, so the map holds only positive counts and its
    // emptiness means that nothing waits. An answer nobody asked for finds no entry.
    if (waiting != awaited_.end() && --waiting->second == 0)
        awaited_.erase(waiting);
}

std::vector<std::string> GameManager::awaitedAnswers() const
{
    std::vector<std::string> types;
    for (const auto& [type, count] : awaited_)
        types.insert(types.end(), count, type);
    return types;
}

// The client found need not be connected: one whose connect was refused is still held, which is
// why sendMessage checks the state as well.
CCSocketClient* GameManager::sendingClient() const
{
    for (const Connection* connection : {&update_, &game_, &login_}) {
        if (connection->client)
            return connection->client.get();
    }
    return nullptr;
}

// Only Login and Fixed can come back empty, when the account has no login key or the setting is
// unusable; sendMessage then refuses to send.
std::optional<DesKey> GameManager::keyFor(KeyMode keyMode)
{
    DesKey key{};
    switch (keyMode) {
    case KeyMode::Plain:
        break;
    case KeyMode::Login:
        if (!getGameUser()->getLoginKey(key))
            return std::nullopt;
        break;
    case KeyMode::Session:
        getGameUser()->getSessionKey(key);
        break;
    case KeyMode::Fixed:
        return fixedKey();
    }
    return key;
}

// Stores a copy on the heap, so pointers from getServerZone and findServer stay valid when the
// vector grows.
void GameManager::appendServerZone(const gm::ObjServerZone& zone)
{
    zones_.push_back(std::make_unique<gm::ObjServerZone>(zone));
}

void GameManager::clearServerZone()
{
    zones_.clear();
}

int GameManager::getServerZoneCount() const
{
    return static_cast<int>(zones_.size());
}

const gm::ObjServerZone* GameManager::getServerZone(int index) const
{
    return index >= 0 && index < getServerZoneCount() ? zones_[index].get() : nullptr;
}

std::int32_t GameManager::getCurrentServerTime() const
{
    return static_cast<std::int32_t>(engine::nowSeconds());
}

void GameManager::set3rdLoginSuccessCallBack()
{
    CCChargeHelper::getInst()->set3rdLoginSuccessCallBack(&Login3rdSuccessCallBack);
}

// A plain function without an object, so it reaches the hub through the instance pointer and does
// nothing once that is gone. Codes up to 1, negative ones included, adopt the account before the
// scene is shown, code 2 only shows the scene, and codes from 3 up are ignored.
void GameManager::Login3rdSuccessCallBack(int code, const char* accountText, void*)
{
    if (!instance)
        return;

    if (code <= kLastChannelLoginCode) {
        adoptChannelAccount(accountText ? accountText : "");
        engine::log("vxtb start login");
        screens::scenes().showChannelLogin(true);
        engine::log("vxtb start end");
    } else if (code == kChannelShowLoginCode) {
        screens::scenes().showChannelLogin(false);
    }
}
