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
//
// The other direction finds what an answer stores and a screen reads when it opens. The main scene first receives
// every registered answer type three times, twice with the own ids and once without, and then each row of the part
// opens over what they left, and each tab of its screen is tapped: each within 2 s (a map's loading may add 4), and a
// step that has not ended after a minute ends the process with its name. A type after which the session or the main
// scene has gone is left out from then on, and the answers are sent again without it. The rows of a part open one
// after another over one storing, which is made again when a row has ended the session. Every type and every row is
// in each run, so HOSTILE_SWEEP changes nothing here; other values come with another seed.

#include "ControlExt/CCMenuExt.h"
#include "Scene/hud/HudCommon.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/MenuItem.h"
#include "fight/SceneFight.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/SceneTags.h"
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
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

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
// With every answer stored first, a screen opens, and each of its tabs shows, within so many seconds; one that takes
// much longer is taken for hung, and the test ends at once with its name.
constexpr double kBoundSeconds = 2;
constexpr double kMapLoadingSeconds = 4;
constexpr int kHungSeconds = 60;
// Each answer type goes to the main scene in rounds, with the own ids or without: lists that answers add to grow, and
// the last round's values are what stays where an answer replaces.
constexpr bool kStoringRounds[] = {true, false, true};
// The answers are sent again without the types that leave the main scene, at most so often.
constexpr int kMostStoringPasses = 4;
// A row's tabs tapped at most, of a menu and of the row.
constexpr int kMostTabsOfAMenu = 8;
constexpr int kMostTabs = 24;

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

using engine::Node;
using engine::WeakRef;
using Nodes = std::vector<WeakRef<Node>>;

// What comes and goes as a whole on the running scene: a dialog, a panel of the main layer.
Nodes windows()
{
    Nodes found;
    for (Node* layer : {dialogLayer(), runningMainLayer()}) {
        if (!layer)
            continue;
        for (const auto& child : layer->children()) {
            if (child->tag() != tags::kTips && child->tag() != tags::kWaitDialog && child.get() != dialogLayer())
                found.emplace_back(child.get());
        }
    }
    return found;
}

bool holds(const Nodes& nodes, const Node* node)
{
    return std::ranges::any_of(nodes, [node](const auto& each) { return each.get() == node; });
}

bool isShown(const Node& node)
{
    for (const Node* each = &node; each; each = each->parent()) {
        if (!each->isVisible())
            return false;
    }
    return engine::Rect({}, engine::winSize()).contains(node.toWorld(node.center()));
}

// A tab is an item of a menu that keeps its selection, or of one in which an item stays selected with no finger down.
bool isTab(const engine::MenuItem& item)
{
    const Node* menu = item.parent();
    if (!menu || !item.isEnabled() || !isShown(item))
        return false;
    if (dynamic_cast<const CCMenuKeeping*>(menu))
        return true;
    return std::ranges::any_of(menu->children(), [](const auto& sibling) {
        const auto* other = dynamic_cast<const engine::MenuItem*>(sibling.get());
        return other && other->isSelected();
    });
}

void collectTabs(Node& node, std::vector<engine::MenuItem*>& found)
{
    if (!node.isVisible())
        return;
    if (auto* item = dynamic_cast<engine::MenuItem*>(&node); item && isTab(*item))
        found.push_back(item);
    for (const auto& child : node.children())
        collectTabs(*child, found);
}

// Stays the same when the screen is rebuilt.
std::string nameOfTab(const Node& tab)
{
    const engine::Vec2 at = tab.toWorld(tab.center());
    return fmt::format("tab {} at {:.0f},{:.0f}", tab.tag(), at.x, at.y);
}

// The tabs of the windows, at most so many of a menu.
std::vector<engine::MenuItem*> tabsOf(const Nodes& windows)
{
    std::vector<engine::MenuItem*> tabs;
    for (const auto& window : windows) {
        if (window)
            collectTabs(*window, tabs);
    }
    std::map<const Node*, int> ofMenu;
    std::erase_if(tabs, [&](const engine::MenuItem* tab) { return ++ofMenu[tab->parent()] > kMostTabsOfAMenu; });
    return tabs;
}

// Ends the process, naming the step, when a step has not ended in time: a loop that follows a server's number may
// never end.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              std::unique_lock lock(mutex_);
              while (!done_) {
                  if (step_.empty()) {
                      changed_.wait(lock);
                      continue;
                  }
                  const std::string watched = step_;
                  if (changed_.wait_for(lock, std::chrono::seconds(kHungSeconds)) == std::cv_status::timeout &&
                      step_ == watched) {
                      std::fprintf(stderr, "hostile %s has not ended after %d s\n", watched.c_str(), kHungSeconds);
                      std::abort();
                  }
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // An empty step watches nothing.
    void watch(std::string step)
    {
        {
            const std::lock_guard lock(mutex_);
            step_ = std::move(step);
        }
        changed_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string step_;
    bool done_ = false;
    std::thread thread_;
};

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

    struct Rows {
        std::vector<const ScreenRow*> all;
        // Those that this test opens.
        std::size_t first = 0;
        std::size_t end = 0;
    };

    // The other direction: the main scene takes in every answer first, and then each row opens over what they left,
    // and each of its tabs shows, each within the bound.
    void storeThenOpen(const Rows& rows)
    {
        const std::vector<const schemas::Message*> answers = registeredAnswers();
        ASSERT_GT(answers.size(), 200u);
        seed_ = seedOfTheRun();
        places_.all = rows.all;
        const std::string world = this->world().empty() ? "full" : this->world();

        Watchdog watchdog;
        const auto [first, end] = placesToSweep(rows.first, rows.end);
        const auto start = std::chrono::steady_clock::now();
        bool stored = false;
        int storings = 0;
        for (std::size_t place = first; place < end && faults_.size() < kMostFaults; ++place) {
            if (!stored) {
                ++storings;
                if (!store(answers, place, watchdog))
                    break;
            }
            stored = openInTime(*rows.all[place], place, watchdog);
        }
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s world, seed %llu, every answer first: %d messages of %zu types stored %d times (%d not "
                    "whole), then %zu places (%zu to %zu of %zu) and %d tabs opened, %zu not opened, %zu types left "
                    "out, slowest %.2f s (%s), %.0f s\n",
                    world.c_str(), static_cast<unsigned long long>(seed_), sent_, answers.size(), storings,
                    brokenStorings_, end - first, first, end - 1, rows.all.size(), tabs_, notOpened_.size(),
                    leaving_.size(), slowest_, slowestStep_.c_str(), took);
        for (const std::string& name : notOpened_)
            std::printf("  not opened in the %s world over what was stored: %s\n", world.c_str(), name.c_str());
        for (const std::string& type : leaving_)
            std::printf("  left out, as it ends the session or leaves the main scene: %s\n", type.c_str());
        EXPECT_THAT(faults_, testing::IsEmpty()) << "in the " << world << " world with seed " << seed_;

        if (!isPlaying())
            comeBack();
        EXPECT_TRUE(isPlaying());
    }

private:
    enum class Stored { Whole, Broken, Faulted };

    // Sends every answer type in rounds, with the own ids and without, in the place's own order, to the main scene as
    // the first login left it. A type after which the session or the main scene has gone is left out from then on, and
    // the answers are sent again, until the main scene keeps them all or the passes run out. False after a fault.
    bool store(const std::vector<const schemas::Message*>& answers, std::size_t place, Watchdog& watchdog)
    {
        for (int pass = 0; pass < kMostStoringPasses; ++pass) {
            const Stored stored = storeOnce(answers, place, watchdog);
            if (stored != Stored::Broken)
                return stored == Stored::Whole;
        }
        ++brokenStorings_;
        return true;
    }

    // Goes on past a type that leaves the main scene, with the main scene as it comes back.
    Stored storeOnce(const std::vector<const schemas::Message*>& answers, std::size_t place, Watchdog& watchdog)
    {
        if (opened_++ > 0)
            comeBack();
        std::vector<const schemas::Message*> types;
        std::ranges::copy_if(answers, std::back_inserter(types),
                             [this](const schemas::Message* type) { return !leaving_.contains(type->typeName); });
        std::mt19937_64 order(mix(seed_, place));
        std::ranges::shuffle(types, order);
        AwkwardMessages messages(mix(seed_, place), {.userId = kUserId, .playerId = kPlayerId});
        where_ = fmt::format("the main scene, storing for place {}", place);
        std::fprintf(stderr, "hostile %s, seed %llu\n", where_.c_str(), static_cast<unsigned long long>(seed_));

        const int failedBefore = failedParts();
        Stored stored = Stored::Whole;
        for (std::size_t i = 0; i < std::size(kStoringRounds) * types.size(); ++i) {
            const sandbox::Envelope message = messages.make(*types[i % types.size()], kStoringRounds[i / types.size()]);
            lastType_ = message.type;
            std::fprintf(stderr, "hostile %s\n", lastType_.c_str());
            watchdog.watch("storing a " + lastType_);
            playingSession()->sendEnvelope(message);
            settle();
            clearSent();
            watchdog.watch({});
            if (++sent_ % kMessagesBetweenPauses == 0)
                seconds(kPauseSeconds);
            if (failedParts() != failedBefore) {
                faults_.push_back(fmt::format("{}, after a {}", where_, lastType_));
                return Stored::Faulted;
            }
            if (!isPlaying() || !inMainScene()) {
                std::fprintf(stderr, "hostile %s leaves the main scene: left out from now on\n", lastType_.c_str());
                leaving_.insert(lastType_);
                stored = Stored::Broken;
                comeBack();
            }
        }
        return stored;
    }

    // Opens the row over what was stored and taps each of its tabs, each within the bound, and closes it again.
    // False when what was stored is gone with the session or the main scene.
    bool openInTime(const ScreenRow& row, std::size_t place, Watchdog& watchdog)
    {
        where_ = row.name;
        std::fprintf(stderr, "hostile place %zu %s, seed %llu, over every answer\n", place, where_.c_str(),
                     static_cast<unsigned long long>(seed_));
        const Nodes before = windows();
        const WeakRef<Node> scene = engine::director().runningScene();
        const int failedBefore = failedParts();
        testing::TestPartResultArray failures;
        // A row whose steps fail has waited for what did not come, and its time says nothing.
        inTime(watchdog, "place " + row.name, [&] {
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            row.open.steps(*this);
            settle();
            return failures.size() == 0;
        });
        if (failures.size() > 0 && std::ranges::find(notOpened_, row.name) == notOpened_.end()) {
            std::fprintf(stderr, "hostile place %s does not open over what was stored: %s\n", row.name.c_str(),
                         failures.GetTestPartResult(0).message());
            notOpened_.push_back(row.name);
        }

        Nodes opened = windows();
        std::erase_if(opened, [&](const auto& window) { return holds(before, window.get()); });
        std::set<std::string> tapped;
        while (std::ssize(tapped) < kMostTabs && failedParts() == failedBefore) {
            std::erase_if(opened, [](const auto& window) { return !window || !window->isRunning(); });
            if (opened.empty() || engine::director().runningScene() != scene.get())
                break;
            const std::vector<engine::MenuItem*> tabs = tabsOf(opened);
            const auto next =
                std::ranges::find_if(tabs, [&](const Node* tab) { return !tapped.contains(nameOfTab(*tab)); });
            if (next == tabs.end())
                break;
            const std::string name = nameOfTab(**next);
            tapped.insert(name);
            ++tabs_;
            const engine::Vec2 point = (*next)->toWorld((*next)->center());
            inTime(watchdog, fmt::format("place {}, {}", row.name, name), [&] {
                tap(point);
                settle();
                return true;
            });
            // What the tab opened over the row goes again.
            for (const auto& window : windows()) {
                if (!holds(before, window.get()) && !holds(opened, window.get()))
                    window->removeFromParent();
            }
        }

        for (const auto& window : windows()) {
            if (!holds(before, window.get()))
                window->removeFromParent();
        }
        settle();
        if (failedParts() != failedBefore) {
            faults_.push_back(fmt::format("place {} {}, over every answer", place, row.name));
            return false;
        }
        return isPlaying() && inMainScene();
    }

    // Runs the step under the watchdog, and counts it a fault when it takes longer than the bound, or than the bound
    // and the time of a map's loading when the step has taken the role to another map.
    // The step tells whether its time counts.
    void inTime(Watchdog& watchdog, const std::string& step, const std::function<bool()>& run)
    {
        const int mapBefore = hud::currentMapId();
        watchdog.watch(step);
        const auto start = std::chrono::steady_clock::now();
        if (!run()) {
            watchdog.watch({});
            return;
        }
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        watchdog.watch({});
        if (took > slowest_) {
            slowest_ = took;
            slowestStep_ = step;
        }
        const double bound = kBoundSeconds + (hud::currentMapId() != mapBefore ? kMapLoadingSeconds : 0);
        if (took > bound)
            faults_.push_back(fmt::format("{} took {:.1f} s, over every answer", step, took));
    }

    static bool inMainScene() { return dynamic_cast<SceneMain*>(runningMainLayer()) != nullptr; }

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
    std::pair<std::size_t, std::size_t> placesToSweep() const { return placesToSweep(places_.first, places_.end); }

    static std::pair<std::size_t, std::size_t> placesToSweep(std::size_t first, std::size_t end)
    {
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
    // Of the other direction.
    std::set<std::string> leaving_;
    int sent_ = 0;
    int tabs_ = 0;
    // Storings whose last pass still lost the main scene on the way.
    int brokenStorings_ = 0;
    double slowest_ = 0;
    std::string slowestStep_;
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

// What an answer stores is read when a screen opens: a count that a loop follows, a sum, a position. Every row of the
// catalogue, and each of its tabs, opens within the bound over every answer type stored first.
TEST_P(HostileServerSweep, EveryScreenOpensInTimeOverEveryAnswerStoredFirst)
{
    const std::vector<const ScreenRow*> rows = rowsWhere(isOfMainScene);
    const std::size_t part = static_cast<std::size_t>(GetParam().index);
    storeThenOpen({.all = rows, .first = rows.size() * part / kParts, .end = rows.size() * (part + 1) / kParts});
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
