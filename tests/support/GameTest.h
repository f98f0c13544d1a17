#pragma once

// The fixture for whatever talks to a server. The real client speaks to the stand-in over real sockets, yet in step:
// a request sent in one frame is answered, and the answer dispatched, in the next.
//
//     logIn();
//     answer<vx::req_buff>(table);       // in place of the stand-in's own answer
//     VXGameBuffMgr::getInstance()->onReqBuff();
//     settle();
//     EXPECT_EQ(lastSent<vx::req_buff>().lastupdatetime(), 0);
//     push(notice);
//
// A test fails on a fault that the stand-in reports: a missing table, a wrong key mode, a message to the client
// that lacks a required field. For the model without screens there is LoggedInTest.

#include "server/Server.h"
#include "support/EngineTest.h"

class GameApp;
class StandIn;
class VXGameMgr;

class GameTest : public EngineTest {
public:
    // The sample role that logIn makes. Its record is sandbox/world/account/new_role.txtpb.
    static constexpr int kUserId = sandbox::kFirstUserId;
    static constexpr int kPlayerId = sandbox::kFirstPlayerId;
    static constexpr int kServerId = 1;
    static constexpr char kNickname[] = "Tester";
    // Its sex and phyle (vx::PLAYER_SEX, vx::PLAYER_PHYLE), which give its face and figure.
    static constexpr int kSampleSex = 1;
    static constexpr int kSamplePhyle = 0;
    // Its name in a world of the stand-in's own, such as "empty": that of a player of another script.
    static constexpr char kNicknameElsewhere[] = "叶青云";

    GameTest();
    ~GameTest() override;

    // The client.

    // Made and initialised on first use, so settings and files can be prepared before.
    VXGameMgr& hub();
    // In place of the bare hub, the whole application: launched, and one frame on.
    void launch();
    GameApp& app() { return *app_; }
    // Up to the zone list; registers the account the first time.
    void logInAccount();
    // On into the game with the sample role, which is created the first time. No data module is started, and
    // what was sent on the way is forgotten.
    void logIn(int serverId = kServerId);
    // Leaves the game, and ends the role and every singleton. The hub and the files stay.
    void logOut();
    // Ends the client as its exit would; the files stay.
    void quitClient();

    // Time. Frames and seconds work as ever.

    // Frames until one passes in which nothing is sent or received.
    void settle();
    // Frames until the condition holds; false when it does not within that many seconds.
    bool runUntil(const std::function<bool()>& condition, float limit = 30);

    // The stand-in.

    // Before SetUp, as in a fixture's constructor: the stand-in serves that world of its own, such as "empty" (a role
    // with nothing), in place of the full one. It lasts through restarts.
    void chooseWorld(std::string world) { world_ = std::move(world); }
    // Likewise, the world "long", in which every list that the stand-in sends has that many entries. The stand-in's
    // setListLength changes it while it runs.
    void chooseLongWorld(int listLength)
    {
        world_ = "long";
        listLength_ = listLength;
    }
    const std::string& world() const { return world_; }
    // The sample role's name in the chosen world; the long world takes the full one's.
    std::string nickname() const { return world_.empty() || world_ == "long" ? kNickname : kNicknameElsewhere; }

    sandbox::Server& server();
    // The client's connection, and its role, as the stand-in has them.
    sandbox::Session& session();
    sandbox::Role& serverRole() { return session().role(); }
    // Brings one of the residents (player ids from 19001) into the game; act for it with server().handle.
    sandbox::Session& visitor(int playerId);
    // Stops the stand-in and starts it from its save file, or from a copy of it that copyServerState made.
    void restartServer(const std::string& copy = {});
    // Everything that the stand-in keeps between runs: accounts, roles and their tables, the world's tables.
    void copyServerState(const std::string& copy);
    // These three settle.
    void dropConnection();
    void pushEnvelope(const sandbox::Envelope& unchecked);
    template <class T>
    void push(const T& message) // with the own ids where they are not set
    {
        session().send(message);
        settle();
    }

    // From now on answers that request with a message (own ids filled in), or by a
    // function (sandbox::Session&, const Request&).
    template <class Request, class Answer>
    void answer(Answer answer)
    {
        const sandbox::Gate gate = forgetAnswers(sandbox::typeName<Request>());
        if constexpr (std::is_base_of_v<sandbox::Message, Answer>)
            server().on<Request>([answer](sandbox::Session& session, const Request&) { session.send(answer); }, gate);
        else
            server().on<Request>(std::move(answer), gate);
    }

    // From now on takes that request without answering.
    template <class Request>
    void ignore()
    {
        server().accept<Request>(forgetAnswers(sandbox::typeName<Request>()));
    }

    // What the client has sent, oldest first. No frame passes.

    template <class T>
    std::vector<T> sent()
    {
        std::vector<T> messages;
        for (const sandbox::Envelope& request : sentOfType(sandbox::typeName<T>()))
            messages.push_back(request.open<T>());
        return messages;
    }

    // Fails the test when there is none.
    template <class T>
    T lastSent()
    {
        return lastSentOfType(sandbox::typeName<T>()).template open<T>();
    }

    template <class T>
    int sentCount()
    {
        return static_cast<int>(sentOfType(sandbox::typeName<T>()).size());
    }

    std::vector<std::string> sentTypes();
    // The type names of the requests that no feature took. They fail no test unless it looks here.
    std::vector<std::string> unanswered();
    void clearSent();

protected:
    void SetUp() override;
    // The settings of the sample pack, and the files that a first start finds, as SetUp leaves them.
    void startAfresh();
    void TearDown() override;
    void frame() override;

private:
    std::string saveFile() const;
    void startServer();
    void checkServerFaults();
    sandbox::Server::Journal& journal();
    sandbox::Gate forgetAnswers(const std::string& type);
    std::vector<sandbox::Envelope> sentOfType(const std::string& type);
    sandbox::Envelope lastSentOfType(const std::string& type);

    std::string world_;
    int listLength_ = 1;
    std::unique_ptr<StandIn> standIn_;
    std::unique_ptr<VXGameMgr> hub_;
    std::unique_ptr<GameApp> app_;
};
