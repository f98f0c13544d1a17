// A server that sends whatever its schemas allow, in any order and with the most awkward values, to the real game:
// in each place of the main scene that the screen catalogue reaches, and in battles.
//
// Each seed sends every registered message that a server may send, in its own order. HOSTILE_MESSAGES=N sends that
// many in all, seed after seed, for a long run, and HOSTILE_SEED=N starts at another seed than 1:
//
//     HOSTILE_MESSAGES=100000 build/check/vxtests --gtest_filter='HostileServer*'
//
// A fault names the seed that found it, and running from that seed finds it again.

#include "engine/Files.h"
#include "fight/SceneFight.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGameMessagePool.h"
#include "proto/msg_team.pb.h"
#include "support/AwkwardMessages.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr std::uint64_t kFirstSeed = 1;
constexpr int kSeedsInCi = 3;
// Every place gets its share of the messages at least this often, in turns of at least that many.
constexpr int kTurnsPerPlace = 3;
constexpr int kLeastMessagesPerTurn = 20;
// Timers, tips and fades get their turn now and then.
constexpr int kMessagesBetweenPauses = 40;
constexpr float kPauseSeconds = 2;

bool comesFromServer(std::string_view typeName)
{
    return typeName.find(".req_") == std::string_view::npos;
}

std::vector<const schemas::Message*> registeredAnswers()
{
    std::vector<const schemas::Message*> answers;
    for (const schemas::Message& message : schemas::messages()) {
        if (comesFromServer(message.typeName) && GameMessagePool::getInstance()->CreateMessageLite(message.typeName))
            answers.push_back(&message);
    }
    return answers;
}

int fromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

std::vector<const ScreenRow*> rowsWhere(const std::function<bool(const ScreenRow&)>& wanted)
{
    std::vector<const ScreenRow*> rows;
    for (const ScreenRow& row : Catalogue::rows()) {
        if (wanted(row))
            rows.push_back(&row);
    }
    return rows;
}

bool isBattle(const ScreenRow& row)
{
    return row.name.starts_with("fight_") && row.setting == Setting::MainScene;
}

class HostileServerTest : public MainSceneTest {
protected:
    // Where the messages go, in turns. The main scene as it loads, when it is one of them, comes first.
    struct Places {
        std::vector<const ScreenRow*> rows;
        bool plainMainScene = true;
        // When it no longer holds, the turn ends early.
        std::function<bool()> stillThere = [] { return true; };

        std::size_t count() const { return rows.size() + plainMainScene; }
    };

    void SetUp() override
    {
        MainSceneTest::SetUp();
        std::filesystem::copy(writableFolder(), cleanFolder(), std::filesystem::copy_options::recursive);
        copyServerState(cleanServer());
    }

    std::string writableFolder() const { return engine::files::writablePath(); }
    std::string cleanFolder() const { return dataFolder() + "clean"; }
    std::string cleanServer() const { return dataFolder() + "clean-stand-in.dat"; }

    void sendEverywhere(Places places)
    {
        places_ = std::move(places);
        const std::vector<const schemas::Message*> answers = registeredAnswers();
        ASSERT_GT(answers.size(), 200u);

        const auto start = std::chrono::steady_clock::now();
        const int wanted = fromEnvironment("HOSTILE_MESSAGES", static_cast<int>(answers.size()) * kSeedsInCi);
        const auto firstSeed = static_cast<std::uint64_t>(fromEnvironment("HOSTILE_SEED", kFirstSeed));
        messagesPerTurn_ = std::max(kLeastMessagesPerTurn, wanted / kTurnsPerPlace / static_cast<int>(places_.count()));
        place_ = places_.count() - 1;
        goToNextPlace();
        int left = wanted;
        std::uint64_t seed = firstSeed;
        for (; left > 0 && !HasFailure(); ++seed)
            sendAll(seed, answers, left);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%d messages of %zu types in %zu places (%d turns), seeds %llu to %llu, %d ended the session, "
                    "%.0f s\n",
                    wanted - left, answers.size(), places_.count(), turns_, static_cast<unsigned long long>(firstSeed),
                    static_cast<unsigned long long>(seed - 1), sessionsEnded_, took);
        EXPECT_FALSE(HasFailure()) << "the last message was a " << lastType_;

        // Still playing: the role walks and talks with the server.
        if (!isPlaying())
            comeBack();
        EXPECT_TRUE(isPlaying());
    }

private:
    // Sends the answers in the seed's order, half of them with the own ids.
    void sendAll(std::uint64_t seed, std::vector<const schemas::Message*> answers, int& left)
    {
        // On stderr at once, so that it comes before a sanitizer's report.
        std::fprintf(stderr, "hostile seed %llu\n", static_cast<unsigned long long>(seed));
        std::mt19937_64 order(seed);
        std::shuffle(answers.begin(), answers.end(), order);
        AwkwardMessages messages(seed, {.userId = kUserId, .playerId = kPlayerId});
        for (std::size_t i = 0; i < answers.size() && left > 0 && !HasFailure(); ++i, --left) {
            if (sentHere_++ == messagesPerTurn_ || !places_.stillThere())
                goToNextPlace();
            send(messages.make(*answers[i], i % 2 == 0));
            if (i % kMessagesBetweenPauses == 0)
                seconds(kPauseSeconds);
        }
    }

    void goToNextPlace()
    {
        ++turns_;
        sentHere_ = 0;
        place_ = (place_ + 1) % places_.count();
        if (turns_ > 1)
            comeBack();
        const std::size_t row = place_ - places_.plainMainScene;
        if (place_ < places_.plainMainScene)
            return;
        std::fprintf(stderr, "hostile place %s\n", places_.rows[row]->name.c_str());
        places_.rows[row]->open.steps(*this);
        settle();
    }

    void send(const sandbox::Envelope& message)
    {
        lastType_ = message.type;
        if (!isPlaying()) {
            ++sessionsEnded_;
            comeBack();
        }
        pushEnvelope(message);
        clearSent();
    }

    bool isPlaying()
    {
        try {
            return session().isPlaying() && ownPlayerId() == kPlayerId;
        } catch (const std::logic_error&) {
            return false;
        }
    }

    // A message may rightly end the session, as a relogin notice does. The files and the stand-in are as the first
    // login left them: what a hostile server wrote into the caches, or what a place changed on the stand-in (a row
    // that leaves the gang), might keep the next from opening.
    void comeBack()
    {
        quitClient();
        restartServer(cleanServer());
        std::filesystem::remove_all(writableFolder());
        std::filesystem::copy(cleanFolder(), writableFolder(), std::filesystem::copy_options::recursive);
        enter(Setting::MainScene);
    }

    Places places_;
    std::size_t place_ = 0;
    int turns_ = 0;
    int sentHere_ = 0;
    int messagesPerTurn_ = kLeastMessagesPerTurn;
    std::string lastType_;
    int sessionsEnded_ = 0;
};

// Most of what is sent must be readable, or it would test nothing but the parser.
TEST(AwkwardMessages, AreMostlyReadableByTheGamesOwnClasses)
{
    VXGameMessagePool pool;
    pool.initPrototype();
    AwkwardMessages messages(kFirstSeed, {.userId = 1, .playerId = 2});
    std::vector<std::string> neverRead;
    for (const schemas::Message& schema : schemas::messages()) {
        const auto parsed = pool.CreateMessageLite(schema.typeName);
        if (!parsed)
            continue;
        int read = 0;
        for (int i = 0; i < 10; ++i)
            read += parsed->ParseFromString(messages.make(schema, i % 2 == 0).bytes);
        if (read < 5)
            neverRead.push_back(schema.typeName);
    }
    EXPECT_EQ(pool.size(), 450u);
    EXPECT_THAT(neverRead, testing::IsEmpty());
}

// With the own ids, a message names the player wherever it names a user or a role: as the addressee, and also as the
// one who did something. Without them, it names somebody else or nobody.
TEST(AwkwardMessages, CarryTheOwnIdsInEveryFieldThatNamesAUserOrARole)
{
    AwkwardMessages messages(kFirstSeed, {.userId = 10001, .playerId = 20001});
    int fromOwn = 0;
    for (int i = 0; i < 40; ++i) {
        vx::rsp_teamupdate own;
        if (!own.ParseFromString(messages.make("vx.rsp_teamupdate", true).bytes))
            continue;
        EXPECT_EQ(own.userid(), 10001);
        EXPECT_EQ(own.playerid(), 20001);
        if (own.has_fromuserid()) {
            EXPECT_EQ(own.fromuserid(), 10001);
            ++fromOwn;
        }
        if (own.has_fromplayerid())
            EXPECT_EQ(own.fromplayerid(), 20001);

        vx::rsp_teamupdate other;
        if (other.ParseFromString(messages.make("vx.rsp_teamupdate", false).bytes))
            EXPECT_FALSE(other.userid() == 10001 && other.playerid() == 20001);
    }
    EXPECT_GT(fromOwn, 10);
}

// Each part of the main scene, and each screen over it, listens for answers of its own: the farm, the instanced maps,
// the world map, the dialogs.
TEST_F(HostileServerTest, TheMainSceneSurvivesEveryAnswerFilledAwkwardly)
{
    sendEverywhere({.rows = rowsWhere([](const ScreenRow& row) {
                        return !isBattle(row) &&
                               (row.setting == Setting::MainScene || row.setting == Setting::LoggedIn);
                    })});
}

// A battle that ends, by its own finish or by a message, is followed by the next.
TEST_F(HostileServerTest, ABattleSurvivesEveryAnswerFilledAwkwardly)
{
    sendEverywhere({.rows = rowsWhere(isBattle), .plainMainScene = false, .stillThere = [] {
                        return SceneFight::running() != nullptr;
                    }});
}

} // namespace
