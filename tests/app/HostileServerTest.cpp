// A server that sends whatever its schemas allow, in any order and with the most awkward values, to the real game:
// in each place of the main scene that the screen catalogue reaches, and in battles.
//
// The main scene is swept in two worlds of the stand-in: the full one, and the one in which the role has nothing
// (sandbox/world/empty). Its places are the scene as it loads and every row of the catalogue that stands in it, in
// the order of their names; each test takes a part of them, and each place is opened afresh from the first login's
// files and stand-in. Place r receives the registered answer types t (in the order of the schemas) for which
// (t + r + seed) mod 10 == 0, so that 10 seeds in a row send every type to every place. The seed is the day's number
// since 1970 unless HOSTILE_SEED=N sets it. HOSTILE_SWEEP=1 sends every type to every place instead, about 60,000
// messages a world, and GTEST_TOTAL_SHARDS with GTEST_SHARD_INDEX shares the parts among processes:
//
//     HOSTILE_SWEEP=1 GTEST_TOTAL_SHARDS=3 GTEST_SHARD_INDEX=0 build/check/vxtests --gtest_filter='HostileServer*'
//
// A battle receives every type each time. A fault names the world, the seed, the place and the last message, and
// the next place begins afresh. The same seed and the test of that part find it again; HOSTILE_PLACES=A-B keeps to
// the places from A to B (as numbered in the output) within the part.

#include "engine/Files.h"
#include "fight/SceneFight.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGameMessagePool.h"
#include "proto/msg_team.pb.h"
#include "support/AwkwardMessages.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

constexpr std::uint64_t kFirstSeed = 1;
// A place receives one type in so many.
constexpr int kShare = 10;
// The main scene's places, of each world, are shared among so many tests, which ctest runs side by side.
constexpr int kParts = 6;
constexpr char kFullWorld[] = "";
constexpr char kEmptyWorld[] = "empty";
constexpr int kSecondsPerDay = 24 * 3600;
// Timers, tips and fades get their turn now and then.
constexpr int kMessagesBetweenPauses = 40;
constexpr float kPauseSeconds = 2;
// A fault that is found everywhere is reported no more often.
constexpr std::size_t kMostFaults = 5;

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

std::uint64_t seedOfTheRun()
{
    if (const char* given = std::getenv("HOSTILE_SEED"))
        return std::strtoull(given, nullptr, 10);
    return static_cast<std::uint64_t>(std::time(nullptr) / kSecondsPerDay);
}

bool sweepsAll()
{
    const char* given = std::getenv("HOSTILE_SWEEP");
    return given && std::string_view(given) != "0";
}

// The same seed and place write the same messages in the same order; another place or seed, others.
std::uint64_t mix(std::uint64_t seed, std::size_t place)
{
    return seed * 1000003 + place;
}

std::vector<const ScreenRow*> rowsWhere(const std::function<bool(const ScreenRow&)>& wanted)
{
    std::vector<const ScreenRow*> rows;
    for (const ScreenRow& row : Catalogue::rows()) {
        if (wanted(row))
            rows.push_back(&row);
    }
    std::ranges::sort(rows, {}, &ScreenRow::name);
    return rows;
}

bool isBattle(const ScreenRow& row)
{
    return row.name.starts_with("fight_") && row.setting == Setting::MainScene;
}

bool isOfMainScene(const ScreenRow& row)
{
    return !isBattle(row) && (row.setting == Setting::MainScene || row.setting == Setting::LoggedIn);
}

// One test's share of the main scene's places: a world, and a part of its places.
struct Part {
    std::string world;
    int index = 0;
};

void PrintTo(const Part& part, std::ostream* out)
{
    *out << (part.world.empty() ? "full" : part.world) << " world, part " << part.index + 1;
}

std::vector<Part> everyPart()
{
    std::vector<Part> parts;
    for (const char* world : {kFullWorld, kEmptyWorld}) {
        for (int index = 0; index < kParts; ++index)
            parts.push_back({world, index});
    }
    return parts;
}

std::string nameOf(const testing::TestParamInfo<Part>& info)
{
    return (info.param.world.empty() ? std::string("full") : info.param.world) + "_" +
           std::to_string(info.param.index + 1) + "of" + std::to_string(kParts);
}

class HostileServerTest : public MainSceneTest {
protected:
    // A place is a row of the catalogue, or the main scene as it loads (null).
    struct Places {
        std::vector<const ScreenRow*> all;
        // Those that this test sweeps.
        std::size_t first = 0;
        std::size_t end = 0;
        // Every type goes to every place, or each place gets its share.
        bool everyType = false;
        // When it no longer holds, the place is opened again.
        std::function<bool()> stillThere = [] { return true; };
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

    void sweep(Places places)
    {
        places_ = std::move(places);
        const std::vector<const schemas::Message*> answers = registeredAnswers();
        ASSERT_GT(answers.size(), 200u);
        seed_ = seedOfTheRun();
        const std::string world = this->world().empty() ? "full" : this->world();

        const auto [first, end] = placesToSweep();
        const auto start = std::chrono::steady_clock::now();
        int sent = 0;
        for (std::size_t place = first; place < end && faults_.size() < kMostFaults; ++place) {
            std::vector<const schemas::Message*> share;
            for (std::size_t type = 0; type < answers.size(); ++type) {
                if (places_.everyType || (type + place + seed_) % kShare == 0)
                    share.push_back(answers[type]);
            }
            sent += sendTo(place, std::move(share));
        }
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s world, seed %llu: %d messages of %zu types in %zu places (%zu to %zu of %zu), "
                    "%d opened again, %zu without a session, %zu not opened, %.0f s\n",
                    world.c_str(), static_cast<unsigned long long>(seed_), sent, answers.size(), end - first, first,
                    end - 1, places_.all.size(), reopened_, withoutSession_.size(), notOpened_.size(), took);
        for (const std::string& name : notOpened_)
            std::printf("  not opened in the %s world: %s\n", world.c_str(), name.c_str());
        EXPECT_THAT(faults_, testing::IsEmpty()) << "in the " << world << " world with seed " << seed_;

        // Still playing: the role walks and talks with the server.
        if (!isPlaying())
            comeBack();
        EXPECT_TRUE(isPlaying());
    }

private:
    // Sends the types in the place's own order, half of them with the own ids, and opens the place again whenever
    // the session has ended or the place has gone.
    int sendTo(std::size_t place, std::vector<const schemas::Message*> types)
    {
        const ScreenRow* row = places_.all[place];
        where_ = row ? row->name : std::string("the main scene");
        // On stderr at once, so that it comes before a sanitizer's report.
        std::fprintf(stderr, "hostile place %zu %s, seed %llu\n", place, where_.c_str(),
                     static_cast<unsigned long long>(seed_));
        std::mt19937_64 order(mix(seed_, place));
        std::ranges::shuffle(types, order);
        AwkwardMessages messages(mix(seed_, place), {.userId = kUserId, .playerId = kPlayerId});
        open(row);
        // As a row that shows the connection lost: nothing can reach it.
        if (!isPlaying()) {
            std::fprintf(stderr, "hostile place %s has no session to send to\n", where_.c_str());
            withoutSession_.push_back(where_);
            return 0;
        }
        int sent = 0;
        const int failedBefore = failedParts();
        for (std::size_t i = 0; i < types.size() && failedParts() == failedBefore; ++i) {
            sandbox::Session* playing = playingSession();
            if (!playing || !places_.stillThere()) {
                ++reopened_;
                open(row);
                playing = playingSession();
            }
            if (!playing) {
                ADD_FAILURE() << "the session does not come back";
                break;
            }
            const sandbox::Envelope message = messages.make(*types[i], i % 2 == 0);
            lastType_ = message.type;
            std::fprintf(stderr, "hostile %s\n", lastType_.c_str());
            // Not through session() again, which would take in a close that came meanwhile.
            playing->sendEnvelope(message);
            settle();
            clearSent();
            ++sent;
            if (i % kMessagesBetweenPauses == kMessagesBetweenPauses - 1)
                seconds(kPauseSeconds);
        }
        // The next place begins afresh.
        if (failedParts() != failedBefore)
            faults_.push_back(fmt::format("place {} {}, after a {}", place, where_, lastType_));
        return sent;
    }

    static int failedParts()
    {
        const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
        int failed = 0;
        for (int i = 0; i < result.total_part_count(); ++i)
            failed += result.GetTestPartResult(i).failed();
        return failed;
    }

    // HOSTILE_PLACES=A-B narrows a part down to the places from A to B.
    std::pair<std::size_t, std::size_t> placesToSweep() const
    {
        std::size_t first = places_.first;
        std::size_t end = places_.end;
        if (const char* given = std::getenv("HOSTILE_PLACES")) {
            unsigned long from = 0;
            unsigned long to = 0;
            if (std::sscanf(given, "%lu-%lu", &from, &to) == 2) {
                first = std::max<std::size_t>(first, from);
                end = std::min<std::size_t>(end, to + 1);
            }
        }
        return {first, std::max(first, end)};
    }

    // The first place finds the game as the first login left it. In a world of its own, a row may tap its way
    // through a list that is empty there: the messages go to wherever its steps have come.
    void open(const ScreenRow* row)
    {
        if (opened_++ > 0)
            comeBack();
        if (!row)
            return;
        if (world().empty()) {
            row->open.steps(*this);
        } else {
            testing::TestPartResultArray failures;
            {
                const testing::ScopedFakeTestPartResultReporter reporter(
                    testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
                row->open.steps(*this);
            }
            if (failures.size() > 0 && std::ranges::find(notOpened_, row->name) == notOpened_.end()) {
                std::fprintf(stderr, "hostile place %s does not open here: %s\n", row->name.c_str(),
                             failures.GetTestPartResult(0).message());
                notOpened_.push_back(row->name);
            }
        }
        settle();
    }

    sandbox::Session* playingSession()
    {
        try {
            sandbox::Session& own = session();
            return own.isPlaying() && ownPlayerId() == kPlayerId ? &own : nullptr;
        } catch (const std::logic_error&) {
            return nullptr;
        }
    }

    bool isPlaying() { return playingSession() != nullptr; }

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
    std::uint64_t seed_ = kFirstSeed;
    int opened_ = 0;
    int reopened_ = 0;
    std::vector<std::string> withoutSession_;
    std::vector<std::string> notOpened_;
    std::vector<std::string> faults_;
    std::string where_;
    std::string lastType_;
};

class HostileServerSweep : public HostileServerTest, public testing::WithParamInterface<Part> {
protected:
    HostileServerSweep() { chooseWorld(GetParam().world); }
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
        if (own.has_fromplayerid()) {
            EXPECT_EQ(own.fromplayerid(), 20001);
        }

        vx::rsp_teamupdate other;
        if (other.ParseFromString(messages.make("vx.rsp_teamupdate", false).bytes)) {
            EXPECT_FALSE(other.userid() == 10001 && other.playerid() == 20001);
        }
    }
    EXPECT_GT(fromOwn, 10);
}

// Each part of the main scene, and each screen over it, listens for answers of its own: the farm, the instanced maps,
// the world map, the dialogs.
TEST_P(HostileServerSweep, TheMainSceneSurvivesEveryAnswerFilledAwkwardly)
{
    std::vector<const ScreenRow*> places = rowsWhere(isOfMainScene);
    places.insert(places.begin(), nullptr);
    const std::size_t part = static_cast<std::size_t>(GetParam().index);
    sweep({.all = places,
           .first = places.size() * part / kParts,
           .end = places.size() * (part + 1) / kParts,
           .everyType = sweepsAll()});
}

INSTANTIATE_TEST_SUITE_P(HostileServer, HostileServerSweep, testing::ValuesIn(everyPart()), nameOf);

// A battle that ends, by its own finish or by a message, is followed by the next.
TEST_F(HostileServerTest, ABattleSurvivesEveryAnswerFilledAwkwardly)
{
    const std::vector<const ScreenRow*> battles = rowsWhere(isBattle);
    sweep({.all = battles, .end = battles.size(), .everyType = true, .stillThere = [] {
               return SceneFight::running() != nullptr;
           }});
}

} // namespace
