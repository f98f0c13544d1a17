/*
 * Tests the hub that owns the server connection, the current user and player, and the message
 * handlers. A loopback peer plays the server: it accepts connections, compares the bytes sent and
 * writes packets back. Connection events reach delegates that note them in heard_, and since
 * network work advances with the frames, tests run frames before they look. The cases move from
 * sending and awaited answers through connecting and choosing a server to dispatching, and end
 * with start-up files and the channel login.
 */
#include "gamebase/VXGameMgr.h"

#include "device/Settings.h"
#include "engine/Files.h"
#include "engine/PropertyList.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/GameUser.h"
#include "gamebase/Handlers.h"
#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "gamebase/gm_account/obj_serverzone.pb.h"
#include "proto/msg_heart.pb.h"
#include "proto/msg_player_skill.pb.h"
#include "proto/msg_scene.pb.h"
#include "support/EngineTest.h"
#include "support/Hex.h"
#include "support/LoopbackPeer.h"

#include <gmock/gmock.h>

#include <limits>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr const char* kHost = LoopbackPeer::kHost;
// Stands for a host to which a connect fails at once, in contrast to a peer that refuses, where
// the failure arrives some frames later.
constexpr const char* kUnresolvable = "";

template <class Message>
Message withIds(int userId, int playerId)
{
    Message message;
    message.set_userid(userId);
    message.set_playerid(playerId);
    return message;
}

class Hub : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::files::setRoots(dataFolder() + "package", engine::files::writablePath());
        startHub();
    }

    void TearDown() override
    {
        // The hub goes before the engine parts that the base class takes down.
        hub_.reset();
        EngineTest::TearDown();
    }

    void startHub()
    {
        // Assigning alone would build the new hub while the old one still lived; the reset makes
        // sure that the two never overlap.
        hub_.reset();
        hub_ = std::make_unique<VXGameMgr>();
        hub_->init();
    }

    static void package(const std::string& name, std::string_view content)
    {
        ASSERT_TRUE(engine::files::writePath(engine::files::packagePath() + name, content));
    }

    // Notes each event as "<name> <server id> <event>".
    DelegatePtr listener(const std::string& name)
    {
        // The name is captured by value because the delegate is called long after listener() has
        // returned.
        return MakeDelegate([this, name](const ConnectionEvent& event) {
            heard_.push_back(name + " " + std::to_string(event.serverId) + " " + std::to_string(event.event));
        });
    }

    // Waits for at least count events, including those already noted, then hands over everything
    // and empties the list. An unexpected extra event therefore shows up in the comparison.
    std::vector<std::string> takeHeard(std::size_t count)
    {
        runFramesUntil([&] { return heard_.size() >= count; });
        return std::exchange(heard_, {});
    }

    void connect()
    {
        ASSERT_TRUE(hub_->connectLoginServer(kHost, peer_.port(), listener("login")));
        ASSERT_TRUE(peer_.accept());
        // Event 1 is a made connection, 2 an ended one and 0 a failed attempt. The login server
        // has the id 0.
        ASSERT_THAT(takeHeard(1), ElementsAre("login 0 1"));
    }

    void addZone(std::initializer_list<std::tuple<int, const char*, int>> servers)
    {
        gm::ObjServerZone zone;
        for (const auto& [id, host, port] : servers) {
            gm::ObjServer& server = *zone.add_servers();
            server.set_serverid(id);
            server.set_ip(host);
            server.set_port(port);
        }
        hub_->appendServerZone(zone);
    }

    void peerSends(std::initializer_list<const google::protobuf::MessageLite*> messages)
    {
        // All messages travel in one packet, so a test can change handlers between two messages of
        // the same packet.
        peer_.write(*writePacket({}, messages));
    }

    // The ids differ between the two messages, so a noted user id tells which one was handled: 1
    // for the heartbeat, 3 for the skill.
    const vx::req_heart heart_ = withIds<vx::req_heart>(1, 2);
    const vx::req_skill skill_ = withIds<vx::req_skill>(3, 4);
    LoopbackPeer peer_;
    std::unique_ptr<VXGameMgr> hub_;
    std::vector<std::string> heard_;
};

TEST_F(Hub, SendsWithTheKeyOfEachMode)
{
    GameUser& user = *hub_->getGameUser();
    user.setUserId(0x0107);
    user.setSessionKey({0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef});
    // KeyMode::Fixed depends on this setting, as the next test shows by changing it.
    device::settings::set("login_key", "133457799bbcdff1");
    connect();

    EXPECT_TRUE(hub_->sendMessage(KeyMode::Plain, false, heart_));
    // The packet starts with its whole length, low byte first: 0x22 is 34, the number of bytes
    // read. The user id 0x0107 follows as 07 01 00 00, then the number of messages and a byte that
    // differs with the mode.
    EXPECT_EQ(peer_.read(34), fromHex("22000000 07010000 01 00 76782e7265715f686561727400 04000000 08011002 000000"));
    EXPECT_TRUE(send(heart_));
    EXPECT_EQ(peer_.read(34), fromHex("22000000 07010000 01 02 2f8083321c0b217d 2c39ea0251c1c1ef b487d3071f5dd0f5"));
    EXPECT_TRUE(hub_->sendMessage(KeyMode::Fixed, true, heart_));
    EXPECT_EQ(peer_.read(50), fromHex("32000000 07010000 01 83 88c69572c03b6390 3dc0e715f48a7be7 7541fad64c209eb6"
                                      "508540564b28af24125ffdf225cd7729"));

    // The login key needs a valid account, which a channel with an account service of its own always has.
    EXPECT_FALSE(hub_->sendMessage(KeyMode::Login, false, heart_));
    device::settings::set("resource.login_3rdaccount_class_name", "Sdk");
    device::settings::set("resource.login_3rdaccount_method_name", "login");
    user.loadLocal();
    user.setPassword("secret");
    EXPECT_TRUE(hub_->sendMessage(KeyMode::Login, false, heart_));
    EXPECT_EQ(peer_.read(34), fromHex("22000000 07010000 01 01 b0d84420aef54946 65ced332c92314bc 6a01ea864373602c"));
}

TEST_F(Hub, RefusesASendThatCannotGoOutAndKeepsNothingForLater)
{
    EXPECT_FALSE(send(heart_));
    connect();
    device::settings::set("login_key", "");
    EXPECT_FALSE(hub_->sendMessage(KeyMode::Fixed, true, heart_));
    // The number of messages has a single byte in the packet, so 255 is the most it can state and
    // 256 are refused.
    EXPECT_FALSE(
        hub_->sendMessage(KeyMode::Plain, false, std::vector<const google::protobuf::MessageLite*>(256, &heart_)));

    EXPECT_TRUE(hub_->sendMessage(KeyMode::Plain, false,
                                  std::array<const google::protobuf::MessageLite*, 2>{&heart_, &heart_}));
    // These are the first bytes the peer gets, which proves that none of the refused sends was
    // kept back. The count is now 02, and 0x3a is 58 bytes for the whole packet.
    EXPECT_EQ(peer_.read(10), fromHex("3a000000 00000000 02 00"));

    peer_.close();
    EXPECT_THAT(takeHeard(1), ElementsAre("login 0 2"));
    EXPECT_FALSE(send(heart_));
}

TEST_F(Hub, KnowsWhichRequestsStillWaitForTheirAnswer)
{
    // A send that fails must not be listed as waiting: after connecting, just the two later skill
    // requests are.
    EXPECT_FALSE(send(skill_));
    connect();
    for (const google::protobuf::MessageLite* request :
         std::initializer_list<const google::protobuf::MessageLite*>{&skill_, &skill_, &heart_})
        EXPECT_TRUE(send(*request));
    EXPECT_THAT(hub_->awaitedAnswers(), ElementsAre("vx.req_skill", "vx.req_skill")) << "the heartbeat has no answer";

    vx::rsp_skill answer;
    answer.set_result(true);
    // One answer settles one request, even when two of the same kind are waiting.
    peerSends({&answer});
    runFramesUntil([&] { return hub_->awaitedAnswers().size() < 2; });
    EXPECT_THAT(hub_->awaitedAnswers(), ElementsAre("vx.req_skill"));
    // The first of these settles the last request and the second is surplus. The extra frames let
    // it be handled too, before a new request shows that it was not credited in advance.
    peerSends({&answer, &answer});
    runFramesUntil([&] { return hub_->awaitedAnswers().empty(); });
    runFramesBriefly();
    EXPECT_THAT(hub_->awaitedAnswers(), IsEmpty()) << "an answer that nobody asked for settles nothing later";
    EXPECT_TRUE(send(skill_));
    EXPECT_THAT(hub_->awaitedAnswers(), ElementsAre("vx.req_skill"));

    peer_.close();
    EXPECT_THAT(takeHeard(1), ElementsAre("login 0 2"));
    EXPECT_THAT(hub_->awaitedAnswers(), IsEmpty());
    connect();
    EXPECT_TRUE(send(skill_));
    // Starting another connection drops the awaited answers at once, without a frame in between,
    // since they could only have come over the old one.
    hub_->connectLoginServer(kHost, peer_.port(), nullptr);
    EXPECT_THAT(hub_->awaitedAnswers(), IsEmpty());
}

TEST_F(Hub, ANewConnectionSilentlyEndsTheOldOne)
{
    connect();
    LoopbackPeer updates;
    EXPECT_TRUE(hub_->connectUpdateServer(kHost, updates.port(), listener("update")));
    // The login listener hears nothing about this end; the list below holds just the event of the
    // new connection.
    EXPECT_TRUE(peer_.seesEnd());
    ASSERT_TRUE(updates.accept());
    EXPECT_THAT(takeHeard(1), ElementsAre("update 0 1"));

    hub_->removeSocketUpdate();
    EXPECT_TRUE(updates.seesEnd());
    // Gives a late event the chance to appear before the list is checked for being empty.
    runFramesBriefly();
    EXPECT_THAT(heard_, IsEmpty());
}

TEST_F(Hub, AConnectThatCannotStartIsReportedAtOnceAndMayBeRetriedFromItsDelegate)
{
    peer_.refuseConnections();
    const auto retry = [this](const ConnectionEvent& event) {
        EXPECT_EQ(event, (ConnectionEvent{0, ConnectionEvent::kError}));
        // Called from inside the failing connect, so the hub must already be ready for another
        // one. This attempt reaches a refusing peer and reports later, which is why "failed" is
        // noted before "retry 0 0".
        hub_->connectLoginServer(kHost, peer_.port(), listener("retry"));
        heard_.push_back("failed");
    };
    EXPECT_FALSE(hub_->connectLoginServer(kUnresolvable, 1, MakeDelegate(retry)));
    EXPECT_THAT(heard_, ElementsAre("failed"));
    // "failed" is still in the list from before, so this waits for one more event.
    EXPECT_THAT(takeHeard(2), ElementsAre("failed", "retry 0 0"));
}

TEST_F(Hub, FindsAGameServerInTheLastZoneThatHasIt)
{
    addZone({{7, kUnresolvable, 1}, {8, kUnresolvable, 1}});
    // Server 7 now stands in both zones, and twice in this one. The last zone wins, and within it
    // the first entry, the only one that can be reached.
    addZone({{7, kHost, peer_.port()}, {7, kUnresolvable, 1}});
    // Before the login a game server is refused, and the listener is not told.
    EXPECT_FALSE(hub_->connectGameServer(7, listener("too early")));

    hub_->getGameUser()->setLogined(true);
    // -1 means the current server again, so the second round also reports 7.
    for (const int serverId : {7, -1}) {
        ASSERT_TRUE(hub_->connectGameServer(serverId, listener("game")));
        ASSERT_TRUE(peer_.accept());
        EXPECT_THAT(takeHeard(1), ElementsAre("game 7 1"));
    }

    EXPECT_FALSE(hub_->connectGameServer(9, listener("unknown")));
    EXPECT_TRUE(hub_->sendMessage(KeyMode::Plain, false, heart_)) << "an unknown id leaves the connection alone";
    EXPECT_EQ(peer_.read(34).size(), 34u);

    // A known server with a bad address does end the old connection, unlike an unknown id. The
    // failure shows in the result alone, and the current server stays 7.
    EXPECT_FALSE(hub_->connectGameServer(8, listener("unresolvable")));
    EXPECT_TRUE(peer_.seesEnd());
    EXPECT_EQ(hub_->getCurrentServerId(), 7);
    runFramesBriefly();
    EXPECT_THAT(heard_, IsEmpty());
}

// A port is 1 to 65535; a zone list may name any int32. A port outside is refused as an unreachable host is, and a
// wrapped one would reach some other service.
TEST_F(Hub, AZonePortOutsideItsRangeIsARefusedConnect)
{
    // Cut to 16 bits, the first port would be the peer's own and the connect would wrongly
    // succeed; 65'536 would become 0.
    addZone({{1, kHost, peer_.port() + 65'536},
             {2, kHost, 0},
             {3, kHost, -1},
             {4, kHost, 65'536},
             {5, kHost, std::numeric_limits<int>::min()},
             {6, kHost, peer_.port()}});
    hub_->getGameUser()->setLogined(true);
    for (const int serverId : {1, 2, 3, 4, 5})
        EXPECT_FALSE(hub_->connectGameServer(serverId, listener("game"))) << serverId;
    runFramesBriefly();
    EXPECT_THAT(heard_, IsEmpty());
    EXPECT_EQ(hub_->getCurrentServerId(), 0);

    ASSERT_TRUE(hub_->connectGameServer(6, listener("game")));
    ASSERT_TRUE(peer_.accept()) << "the one port of the peer is the only connection it sees";
    EXPECT_THAT(takeHeard(1), ElementsAre("game 6 1"));
    // The negative port would wrap to the peer's port as well. A login connect reports the refusal
    // to its delegate, while the game connects above stayed silent.
    EXPECT_FALSE(hub_->connectLoginServer(kHost, peer_.port() - 65'536, listener("login")));
    EXPECT_THAT(heard_, ElementsAre("login 0 0"));
}

TEST_F(Hub, DispatchesInOrderWhileHandlersComeAndGoAndCloseTheConnection)
{
    connect();
    auto once = std::make_unique<Handlers>();
    Handlers later;
    once->on([&](const vx::req_heart& heart) {
        // Destroys the handler that is running. Its captures and the message are still used below,
        // so both must last until it returns.
        once.reset();
        // Ends the connection in the middle of a packet; the messages that remain in it are still
        // dispatched.
        hub_->connectLoginServer(kUnresolvable, 1, nullptr);
        later.on([&](const vx::req_skill& skill) { heard_.push_back("skill " + std::to_string(skill.userid())); });
        heard_.push_back("heart " + std::to_string(heart.userid()));
    });

    // The first skill finds no handler. The first heart removes its own handler and adds one for
    // skills, so the second heart is ignored and the last skill is heard.
    peerSends({&skill_, &heart_, &heart_, &skill_});
    EXPECT_THAT(takeHeard(2), ElementsAre("heart 1", "skill 3"));
    EXPECT_TRUE(peer_.seesEnd());
}

struct Counter {
    // Registers for the heartbeat on construction and takes the place of any earlier handler; the
    // registration ends with the Handlers member.
    Counter() { handlers.on(this, &Counter::onHeart); }
    void onHeart(const vx::req_heart&) { ++calls; }

    Handlers handlers;
    int calls = 0;
};

TEST_F(Hub, AHandlerThatWasReplacedNeverRemovesItsSuccessor)
{
    auto first = std::make_unique<Counter>();
    // The third counter is now the registered one. Destroying the first and switching off the
    // second must not touch it.
    Counter second, third;
    first.reset();
    second.handlers.off<vx::req_heart>();
    hub_->dispatch(heart_);
    EXPECT_EQ(third.calls, 1);

    third.handlers.off<vx::req_heart>();
    hub_->dispatch(heart_);
    // The sum stays 1: removing the third handler does not bring the second back.
    EXPECT_EQ(second.calls + third.calls, 1);

    Counter fourth;
    EXPECT_TRUE(hub_->removeAndDestroyMsgHandler("vx.req_heart"));
    EXPECT_FALSE(hub_->removeAndDestroyMsgHandler("vx.req_heart"));
}

TEST_F(Hub, HandlersMayOutliveTheHubOrDieWithOneOfItsDelegates)
{
    Handlers owner;
    owner.on([inner = std::make_shared<Counter>()](const vx::req_skill&) {});
    // Removing this handler destroys the counter it captured, which in turn removes its own
    // heartbeat handler. The hub thus has to bear a removal within a removal.
    owner.off<vx::req_skill>();
    EXPECT_EQ(hub_->findMsgHandler("vx.req_heart"), nullptr);

    owner.on([inner = std::make_shared<Counter>()](const vx::req_skill&) {});
    // The same nesting while the hub itself is going; owner lives on and is destroyed after it.
    hub_.reset();
    // With no hub, registering, building a request and sending must all be harmless.
    const Counter late;
    EXPECT_FALSE(send(ownRequest<vx::req_heart>()));
}

TEST_F(Hub, OwnRequestsCarryTheIdsOfTheAccountAndTheCurrentRole)
{
    hub_->getGameUser()->setUserId(10001);
    hub_->getGamePlayer()->setPlayerId(20002);
    EXPECT_EQ(ownRequest<vx::req_skill>().userid(), 10001);
    EXPECT_EQ(ownRequest<vx::req_skill>().playerid(), 20002);

    // A fresh player has the id 0, so requests no longer carry the former role.
    hub_->resetGamePlayer();
    EXPECT_EQ(ownRequest<vx::req_skill>().playerid(), 0);
}

TEST_F(Hub, OnlyTheOwnChannelTakesItsEndpointsFromTheFileEvenOnAFirstStart)
{
    device::settings::set("update_server", "built-in-update");
    device::settings::set("register_server", "built-in-register");
    device::settings::set("apk_version", "1007");
    engine::PropertyList endpoints;
    // The file spells this key "updata_server", while the built-in setting is "update_server".
    endpoints.set("updata_server", engine::PropertyList("packaged-update"));
    package("data/server.dat", endpoints.toXml());

    device::settings::set("channel", "qv01");
    startHub();
    EXPECT_EQ(hub_->getUpdataServer(), "built-in-update");

    device::settings::set("channel", "qv0042");
    // Endpoints are read while a hub starts, so each change needs a new one. The file has no
    // register server yet, so that one still comes from the settings.
    startHub();
    EXPECT_EQ(hub_->getUpdataServer(), "packaged-update");
    EXPECT_EQ(hub_->getRegisterServer(), "built-in-register");
    EXPECT_EQ(hub_->getGameUser()->getChannel(), "qv0042");

    endpoints.set("register_server", engine::PropertyList("edited-register"));
    // A copy in the writable folder, under the apk version, takes precedence over the packaged
    // file.
    endpoints.savePath(engine::files::writablePath() + "1007/data/server.dat");
    startHub();
    EXPECT_EQ(hub_->getRegisterServer(), "edited-register");
}

TEST_F(Hub, ReadsAParentUserIdOfExactlyFourBytes)
{
    EXPECT_EQ(hub_->getParentUserId(), 0);
    // The bytes are read low byte first: 01 02 00 00 is 1 + 2 * 256 = 513. 00 00 00 80 would be
    // 2147483648, one more than int holds, and stops at 2147483647. Three or five bytes give 0.
    const std::pair<const char*, int> cases[] = {
        {"01020000", 513}, {"010200", 0}, {"0102000000", 0}, {"ff800001", 16810239}, {"00000080", 2147483647}};
    for (const auto& [digits, id] : cases) {
        const Bytes bytes = fromHex(digits);
        package("qvparentuid.dat", std::string(bytes.begin(), bytes.end()));
        startHub();
        EXPECT_EQ(hub_->getParentUserId(), id) << digits;
    }
}

TEST_F(Hub, AChannelLoginNamesThePlayerAndShowsTheLoginScene)
{
    struct LoginScenes : screens::Scenes {
        void showChannelLogin(bool logIn) override { loggedIn.push_back(logIn); }
        std::vector<bool> loggedIn;
    } scenes;
    // Puts scenes in place for this scope. Being declared after it, this goes first, so no
    // destroyed object stays registered.
    const screens::Provide<screens::Scenes> provided(scenes);

    // The text is split at "|" into user name and nickname. The calls that follow, with empty
    // parts, no text or another name, must not overwrite them.
    GameManager::Login3rdSuccessCallBack(0, "account|Nick", nullptr);
    GameManager::Login3rdSuccessCallBack(1, "|", nullptr);
    GameManager::Login3rdSuccessCallBack(-1, nullptr, nullptr);
    GameManager::Login3rdSuccessCallBack(2, "other|Other", nullptr);
    GameManager::Login3rdSuccessCallBack(3, "other|Other", nullptr);

    EXPECT_EQ(hub_->getGameUser()->getUserName(), "account");
    EXPECT_EQ(hub_->getGamePlayer()->getNickname(), "Nick");
    // Five calls lead to four entries, so one of the result codes shows no login scene at all.
    EXPECT_THAT(scenes.loggedIn, ElementsAre(true, true, true, false));
}

} // namespace
