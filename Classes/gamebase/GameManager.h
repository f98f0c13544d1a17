#pragma once

// The network hub. It keeps the one connection to the login, update or game server, sends messages as packets, and
// hands each received message to the delegate registered for its type name. It owns the account and the role.
// Main thread only. Most code needs only gamebase/Handlers.h and gamebase/Requests.h.

#include "gamebase/GameDelegate.h"
#include "net/CCSocketClientHandler.h"
#include "net/Packet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class GameHeartBeat;
class GamePlayer;
class GameUser;

namespace gm {
class ObjServer;
class ObjServerZone;
} // namespace gm

// What the delegate of a connection is invoked with.
struct ConnectionEvent {
    enum Kind : std::int32_t { kError = 0, kConnected = 1, kClosed = 2 };

    std::int32_t serverId = 0;
    Kind event = kError;

    bool operator==(const ConnectionEvent&) const = default;
};

class GameManager : public CCSocketClientHandler {
public:
    GameManager();
    virtual ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Null while there is no hub.
    static GameManager* getInstance();

    virtual void init() {}
    virtual int getParentUserId() const { return 0; }

    // Both are created on first use.
    GameUser* getGameUser();
    GamePlayer* getGamePlayer();
    void resetGamePlayer();

    // Each ends whatever connection there is, without telling its delegate. A login or update connect that cannot
    // start reports kError at once.
    bool connectLoginServer(const std::string& host, int port, DelegatePtr delegate);
    bool connectUpdateServer(const std::string& host, int port, DelegatePtr delegate);
    // A negative id stands for the current server. A connect that cannot start reports nothing.
    bool connectGameServer(int serverId, DelegatePtr delegate);
    void removeSocketUpdate();
    int getCurrentServerId() const { return currentServerId_; }

    // True when the packet was handed to a connection.
    virtual bool sendMessage(KeyMode keyMode, bool withDigest, MessageList messages);
    bool sendMessage(KeyMode keyMode, bool withDigest, const google::protobuf::MessageLite& message);

    virtual void regMsgHandler(const std::string& typeName, DelegatePtr delegate);
    virtual bool removeAndDestroyMsgHandler(const std::string& typeName);
    const GameDelegateBase* findMsgHandler(const std::string& typeName) const;
    // Invokes the handler of a received message, if it has one.
    void dispatch(const google::protobuf::MessageLite& message);

    void appendServerZone(const gm::ObjServerZone& zone);
    void clearServerZone();
    int getServerZoneCount() const;
    // Null outside the list.
    const gm::ObjServerZone* getServerZone(int index) const;
    const gm::ObjServer* findServer(int serverId) const;

    // The types of the requests sent that still wait for an answer, each as often as it waits. A request waits only
    // when the registry knows an answer of its name ("vx.rsp_buff" for "vx.req_buff"), and that answer is not a
    // notice: the protocol answers the others differently or not at all. Each answer settles one request of its name,
    // and when the connection ends, nothing waits any more.
    std::vector<std::string> awaitedAnswers() const;

    // The device's clock in seconds since 1970. The server's is GameComm::getCurServerTime.
    std::int32_t getCurrentServerTime() const;

    void set3rdLoginSuccessCallBack();
    static void Login3rdSuccessCallBack(int code, const char* accountText, void* user);

    void onError(CCSocketClient& client, int code) override;
    void onConnect(CCSocketClient& client) override;
    void onHandler(CCSocketClient& client) override;
    void onClose(CCSocketClient& client) override;

protected:
    virtual std::unique_ptr<GameUser> CreateGameUser();
    virtual std::unique_ptr<GamePlayer> CreateGamePlayer();

    void closeConnections();

private:
    struct Connection {
        std::shared_ptr<CCSocketClient> client;
        DelegatePtr delegate;

        void close();
    };

    bool open(Connection& connection, const std::string& host, int port);
    bool connectService(Connection& connection, const std::string& host, int port, DelegatePtr delegate);
    void report(const CCSocketClient& client, ConnectionEvent::Kind event);
    CCSocketClient* sendingClient() const;
    std::optional<DesKey> keyFor(KeyMode keyMode);
    void noteSent(MessageList messages);
    // Both take the type name that the caller already has: making it anew allocates.
    void noteReceived(const std::string& typeName);
    void dispatch(const std::string& typeName, const google::protobuf::MessageLite& message);

    std::unique_ptr<GameUser> user_;
    std::unique_ptr<GamePlayer> player_;
    int currentServerId_ = 0;
    Connection login_;
    Connection game_;
    Connection update_;
    std::vector<std::unique_ptr<gm::ObjServerZone>> zones_;
    std::unordered_map<std::string, DelegatePtr> handlers_;
    std::map<std::string, int, std::less<>> awaited_;
    std::unique_ptr<GameHeartBeat> heartBeat_;
};
