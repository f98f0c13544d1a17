#include "support/GameTest.h"

#include "app/GameApp.h"
#include "app/bridges/CCChargeHelper.h"
#include "device/Settings.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Singleton.h"
#include "gamebase/VXGameMgr.h"
#include "gamebase/VXGameUser.h"
#include "gamebase/gm_account/obj_serverzone.pb.h"
#include "support/StandIn.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

// About 33 seconds of game time at 1/60 s a frame; a client that still sends after that fails the
// test.
constexpr int kMostFramesToSettle = 2000;

// The helper lasts as long as the process, and must not keep another test's id.
void readApplicationId()
{
    CCChargeHelper::getInst()->init();
}

// What the login scene does when the player picks a server.
void chooseServer(GameManager& hub, int serverId)
{
    const gm::ObjServer* server = hub.findServer(serverId);
    ASSERT_NE(server, nullptr);
    ownAccount().setLastSerId(serverId);
    ownAccount().setZoomName(server->name());
    ownAccount().setDBIndex(server->dbindex());
    engine::files::makeFolders(GameComm::getDBFilePath(""));
}

// A missing file is an empty save file, and its copy is missing too.
void copyFile(const std::string& from, const std::string& to)
{
    if (std::filesystem::exists(from))
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    else
        std::filesystem::remove(to);
}

} // namespace

GameTest::GameTest() = default;
GameTest::~GameTest() = default;

void GameTest::SetUp()
{
    EngineTest::SetUp();
    startAfresh();
    // An ASSERT that fails in startAfresh leaves only that function, so the failure has to be
    // looked for here.
    if (!HasFatalFailure())
        startServer();
}

void GameTest::startAfresh()
{
    const auto settings = engine::files::readFromPackage("settings.conf");
    ASSERT_TRUE(settings) << "the sample pack has not been built";
    ASSERT_EQ(device::settings::assignAll(*settings), std::nullopt);
    // The sample pack asks for the new-player guide. The tests play without it, unless they open a guide themselves:
    // the first start keeps a version file that is already there.
    ASSERT_TRUE(engine::files::writePath(GameComm::getDBFilePath("version.dat", GameComm::kDataFolder),
                                         "<plist version=\"1.0\"><dict><key>need_guide</key><string>false</string>"
                                         "</dict></plist>"));
}

void GameTest::TearDown()
{
    quitClient();
    checkServerFaults();
    standIn_.reset();
    EngineTest::TearDown();
}

std::string GameTest::saveFile() const
{
    return dataFolder() + "stand-in.dat";
}

void GameTest::startServer()
{
    standIn_ = std::make_unique<StandIn>(saveFile(), world_, listLength_);
    ASSERT_TRUE(standIn_->isRunning());
}

void GameTest::checkServerFaults()
{
    if (standIn_ && standIn_->isRunning()) {
        EXPECT_THAT(server().journal().faults, testing::IsEmpty());
    }
}

void GameTest::restartServer(const std::string& copy)
{
    checkServerFaults();
    standIn_.reset();
    if (!copy.empty())
        copyFile(copy, saveFile());
    startServer();
}

void GameTest::copyServerState(const std::string& copy)
{
    // Writes the current state out first, or the copy would hold that of the last save.
    server().save();
    copyFile(saveFile(), copy);
}

VXGameMgr& GameTest::hub()
{
    // Asks for the instance and not for hub_, so one that exists already is used, whoever made it.
    if (!VXGameMgr::getInstance()) {
        readApplicationId();
        hub_ = std::make_unique<VXGameMgr>();
        hub_->init();
    }
    return *VXGameMgr::getInstance();
}

void GameTest::launch()
{
    ASSERT_EQ(GameManager::getInstance(), nullptr) << "a client runs already";
    readApplicationId();
    app_ = std::make_unique<GameApp>();
    ASSERT_TRUE(app_->launch());
    frame();
}

void GameTest::logInAccount()
{
    // Settled before isValid is read, as the later requests are before their results are checked.
    hub().connectLoginServer(hub().getRegisterServer(), VXGameMgr::kRegisterPort, nullptr);
    settle();
    if (!ownAccount().isValid()) {
        ownAccount().regNewUser(nullptr);
        settle();
    }
    ownAccount().login(MakeDelegate([] {}), false);
    settle();
    EXPECT_TRUE(ownAccount().isLogined());
}

void GameTest::logIn(int serverId)
{
    logInAccount();
    chooseServer(hub(), serverId);
    if (app_)
        app_->connectGameServer(serverId);
    else
        hub().connectGameServer(serverId, nullptr);
    settle();

    // A function, because the list is asked for again after createPlayer has changed it.
    const auto roles = [&] { return server().accounts().rolesOf(ownUserId(), serverId); };
    if (roles().empty()) {
        // On other servers the number is added to the name: server 2 gets "Tester2" in the full
        // world.
        const std::string name = serverId == kServerId ? nickname() : nickname() + std::to_string(serverId);
        ownAccount().createPlayer(name, kSampleSex, kSamplePhyle, nullptr);
        settle();
    }
    ASSERT_FALSE(roles().empty());
    // The flag tells the direction: false enters the zone here, true leaves it in logOut.
    ownAccount().presenceZone(false, roles().front()->playerId(), MakeDelegate([] {}));
    settle();
    ASSERT_TRUE(session().isPlaying());
    clearSent();
}

void GameTest::logOut()
{
    ownAccount().presenceZone(true, ownPlayerId(), nullptr);
    // The request to leave has to go through before the role that it speaks for is reset.
    settle();
    hub().resetGamePlayer();
    removeAllSingletons();
}

// Screens go before the managers that they observe, and those before the hub.
void GameTest::quitClient()
{
    app_.reset();
    engine::director().reset();
    if (hub_)
        hub_->resetGamePlayer();
    removeAllSingletons();
    hub_.reset();
}

void GameTest::frame()
{
    standIn_->exchange();
    EngineTest::frame();
}

void GameTest::settle()
{
    for (int i = 0; i < kMostFramesToSettle; ++i) {
        frame();
        // A second exchange, after the tick, finds out whether the frame sent anything. If it did,
        // another frame passes to dispatch the answer, and so on until a frame is followed by
        // silence.
        if (!standIn_->exchange())
            return;
    }
    ADD_FAILURE() << "the client does not stop sending";
}

bool GameTest::runUntil(const std::function<bool()>& condition, float limit)
{
    // Tested before the first frame, so a condition that holds already costs none. The default
    // limit of 30 allows about 1800 frames.
    for (float elapsed = 0; elapsed < limit && !condition(); elapsed += kFrameSeconds)
        frame();
    return condition();
}

sandbox::Server& GameTest::server()
{
    return standIn_->server();
}

sandbox::Session& GameTest::session()
{
    standIn_->exchange();
    for (sandbox::Session* session : server().sessions()) {
        if (session->link())
            return *session;
    }
    throw std::logic_error("the client is not connected to the stand-in");
}

sandbox::Session& GameTest::visitor(int playerId)
{
    // A role already in the game keeps its session, so asking twice for one id brings in nobody
    // new.
    if (sandbox::Session* present = server().sessionOf(playerId))
        return *present;
    sandbox::Role* role = server().accounts().findRole(playerId);
    if (!role)
        throw std::logic_error("no role has that player id");
    return server().visit(*role);
}

void GameTest::dropConnection()
{
    session().close();
    settle();
}

void GameTest::pushEnvelope(const sandbox::Envelope& unchecked)
{
    session().sendEnvelope(unchecked);
    settle();
}

// Not before the requests that are under way have met the old answers, or timing would decide which they meet.
sandbox::Gate GameTest::forgetAnswers(const std::string& type)
{
    standIn_->exchange();
    return server().removeAnswers(type);
}

sandbox::Server::Journal& GameTest::journal()
{
    standIn_->exchange();
    return server().journal();
}

std::vector<sandbox::Envelope> GameTest::sentOfType(const std::string& type)
{
    // A copy, so that the filter leaves the journal whole for later questions; the order of
    // sending is kept.
    std::vector<sandbox::Envelope> requests = journal().requests;
    std::erase_if(requests, [&](const sandbox::Envelope& request) { return request.type != type; });
    return requests;
}

sandbox::Envelope GameTest::lastSentOfType(const std::string& type)
{
    const std::vector<sandbox::Envelope> requests = sentOfType(type);
    EXPECT_FALSE(requests.empty()) << "no " << type << " was sent";
    // The EXPECT does not stop the function, so an empty envelope stands in for the missing one.
    return requests.empty() ? sandbox::Envelope() : requests.back();
}

std::vector<std::string> GameTest::sentTypes()
{
    std::vector<std::string> types;
    for (const sandbox::Envelope& request : journal().requests)
        types.push_back(request.type);
    return types;
}

std::vector<std::string> GameTest::unanswered()
{
    return journal().unanswered;
}

void GameTest::clearSent()
{
    // journal first takes in what is still under way, so that is forgotten too. The faults stay,
    // and checkServerFaults still finds them.
    journal().requests.clear();
    journal().unanswered.clear();
}
