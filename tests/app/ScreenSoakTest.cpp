// Opens and closes every screen of the catalogue, round after round, in one running game. From the end of the second
// round on, the live objects and the textures must stay as they were, and the memory within 5 % of it: the first round
// fills the caches and brings what comes once in a game, such as first-time notices, which the chat strip shows until
// the second round's lines take their place.
//
// It runs only when asked, on the release build, as `tools/soak --screens ROUNDS` does:
//
//     SOAK_ROUNDS=50 build/soak/vxtests --gtest_filter='ScreenSoak*'
//
// Rows of the logged-in settings all run in the main scene; those of the bare hub in a game of their own. A row that
// starts the client itself cannot be repeated within one game, nor can those that the soak finds cannot follow the
// others (it names them): the soak of login, fight and map change covers the battles and the loading scene.

#include "ControlExt/ui/Modal.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Object.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "gamebase/SceneTags.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

constexpr double kMostMemoryGrowth = 0.05;
constexpr int kRoundsMeasuredFrom = 2;
constexpr float kOpenSeconds = 0.6f;
constexpr int kFramesAfterClosing = 3;
// Long enough for the tips and fades that the screens leave behind to go, before a round is measured.
constexpr float kSecondsAfterRound = 5;
constexpr double kMegabyte = 1 << 20;

struct Holdings {
    int liveObjects = 0;
    int textures = 0;
    std::int64_t residentBytes = 0;
};

// What the caches keep unused, and the allocator in reserve, are given back first, so that the figures follow what the
// game holds: a picture stays in the cache until the next large screen closes, whenever that is.
Holdings holdings()
{
    engine::frameCache().removeUnused();
    engine::textureCache().removeUnused();
    malloc_trim(0);
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return {.liveObjects = engine::Object::liveCount(),
            .textures = engine::Texture::liveCount(),
            .residentBytes = resident * sysconf(_SC_PAGESIZE)};
}

std::string describe(const Holdings& held)
{
    return fmt::format("{} objects, {} textures, {:.1f} MB", held.liveObjects, held.textures,
                       held.residentBytes / kMegabyte);
}

int roundsWanted()
{
    const char* value = std::getenv("SOAK_ROUNDS");
    return value ? std::atoi(value) : 0;
}

using Nodes = std::vector<engine::WeakRef<engine::Node>>;

void collect(engine::Node& node, Nodes& found)
{
    if (dynamic_cast<ui::Modal*>(&node))
        found.emplace_back(&node);
    for (const auto& child : node.children())
        collect(*child, found);
}

// What a screen may add: the windows of the dialog layer and of the main layer, and modal layers anywhere.
Nodes windows()
{
    Nodes found;
    for (engine::Node* layer : {dialogLayer(), runningMainLayer()}) {
        if (!layer)
            continue;
        for (const auto& child : layer->children()) {
            if (child->tag() != tags::kTips && child->tag() != tags::kWaitDialog)
                found.emplace_back(child.get());
        }
    }
    if (engine::Node* scene = engine::director().runningScene())
        collect(*scene, found);
    return found;
}

bool holds(const Nodes& nodes, const engine::Node* node)
{
    return std::ranges::any_of(nodes, [node](const auto& each) { return each.get() == node; });
}

class ScreenSoakTest : public ScreenTest {
protected:
    void soak(Setting setting, const std::function<bool(const ScreenRow&)>& wanted)
    {
        const int rounds = roundsWanted();
        if (rounds < kRoundsMeasuredFrom + 1)
            GTEST_SKIP() << "SOAK_ROUNDS=N runs N rounds, three at least";
        setting_ = setting;
        std::vector<const ScreenRow*> rows;
        for (const ScreenRow& row : Catalogue::rows()) {
            if (wanted(row))
                rows.push_back(&row);
        }
        ASSERT_FALSE(rows.empty());
        start();
        ASSERT_FALSE(HasFatalFailure());
        std::filesystem::copy(engine::files::writablePath(), cleanFolder(), std::filesystem::copy_options::recursive);
        copyServerState(cleanServer());

        const std::vector<std::string> leftOut = leaveOutWhatCannotFollowTheOthers(rows);
        std::printf("%zu screens; left out, as they cannot follow the others in one game: %s\n", rows.size(),
                    leftOut.empty() ? "none" : fmt::format("{}", fmt::join(leftOut, ", ")).c_str());
        ASSERT_FALSE(rows.empty());
        restart();
        ASSERT_FALSE(HasFatalFailure());

        Holdings first;
        Holdings measured;
        // What each row left behind in the rounds after the measured one.
        std::map<std::string, int> objectsLeft;
        for (int round = 1; round <= rounds; ++round) {
            for (const ScreenRow* row : rows) {
                const int before = engine::Object::liveCount();
                visit(*row);
                if (HasFatalFailure())
                    return;
                ASSERT_EQ(engine::director().runningScene(), scene_.get()) << row->name << " left the scene";
                if (round > kRoundsMeasuredFrom)
                    objectsLeft[row->name] += engine::Object::liveCount() - before;
            }
            seconds(kSecondsAfterRound);
            if (round == 1)
                first = holdings();
            if (round == kRoundsMeasuredFrom)
                measured = holdings();
        }
        const Holdings last = holdings();
        std::printf("%d rounds\n"
                    "after the first round:  %s\n"
                    "after the second round: %s\n"
                    "after the last round:   %s\n"
                    "aims: as after the second round, at most %.1f MB\n",
                    rounds, describe(first).c_str(), describe(measured).c_str(), describe(last).c_str(),
                    measured.residentBytes * (1 + kMostMemoryGrowth) / kMegabyte);
        for (const auto& [name, left] : objectsLeft) {
            if (left != 0)
                std::printf("%s: %+d objects over %d rounds\n", name.c_str(), left, rounds - kRoundsMeasuredFrom);
        }
        EXPECT_EQ(last.liveObjects, measured.liveObjects);
        EXPECT_EQ(last.textures, measured.textures);
        EXPECT_LE(last.residentBytes, measured.residentBytes * (1 + kMostMemoryGrowth));
    }

private:
    std::string cleanFolder() const { return dataFolder() + "clean"; }
    std::string cleanServer() const { return dataFolder() + "clean-stand-in.dat"; }

    void start()
    {
        // The world's notices come all game long, a chat line each, until a room holds its hundred: that the chat
        // keeps them is not what the screens hold, so this world announces nothing.
        server().table<gm::rsp_room_chatcontext>("chat/notices").clear_msgs();
        enter(setting_);
        scene_ = engine::director().runningScene();
    }

    // Each row is written for a game of its own. Twice through them all in one game, from the start, shows those that
    // cannot come after the others: a screen that is a scene of its own (a battle, the loading scene), or one whose
    // steps need what another row changes. The game starts again after each, and the rest are tried again from the
    // start until two rounds pass whole.
    std::vector<std::string> leaveOutWhatCannotFollowTheOthers(std::vector<const ScreenRow*>& rows)
    {
        std::vector<std::string> leftOut;
        while (!HasFatalFailure() && !(tryEach(rows, leftOut) && tryEach(rows, leftOut)))
            restart();
        return leftOut;
    }

    // Whether every row passed.
    bool tryEach(std::vector<const ScreenRow*>& rows, std::vector<std::string>& leftOut)
    {
        bool whole = true;
        for (auto row = rows.begin(); row != rows.end() && !HasFatalFailure();) {
            testing::TestPartResultArray failures;
            bool threw = false;
            {
                const testing::ScopedFakeTestPartResultReporter catcher(
                    testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
                try {
                    visit(**row);
                } catch (const std::exception&) {
                    // Such as a row whose steps need the session that another row ended.
                    threw = true;
                }
            }
            if (!threw && failures.size() == 0 && engine::director().runningScene() == scene_.get()) {
                ++row;
                continue;
            }
            whole = false;
            leftOut.push_back((*row)->name);
            row = rows.erase(row);
            restart();
        }
        return whole;
    }

    // As the first start left the files and the stand-in.
    void restart()
    {
        quitClient();
        restartServer(cleanServer());
        std::filesystem::remove_all(engine::files::writablePath());
        std::filesystem::copy(cleanFolder(), engine::files::writablePath(), std::filesystem::copy_options::recursive);
        start();
    }

    // Wherever they are.
    Nodes shownOf(const std::vector<std::string>& screens) const
    {
        Nodes found;
        for (const std::string& screen : screens) {
            for (engine::Node* node : findAll("class:" + screen))
                found.emplace_back(node);
        }
        return found;
    }

    void visit(const ScreenRow& row)
    {
        SCOPED_TRACE(row.name);
        Nodes backdrop = windows();
        for (auto& node : shownOf(row.open.screens))
            backdrop.push_back(std::move(node));
        row.open.steps(*this);
        settle();
        seconds(kOpenSeconds);
        if (engine::director().runningScene() != scene_.get())
            return;
        for (const auto& node : windows()) {
            if (node && !holds(backdrop, node.get()))
                node->removeFromParent();
        }
        // Such as the guidance that the map shows on itself.
        for (const auto& node : shownOf(row.open.screens)) {
            if (node && !holds(backdrop, node.get()))
                node->removeFromParent();
        }
        settle();
        frames(kFramesAfterClosing);
    }

    Setting setting_ = Setting::Bare;
    engine::WeakRef<engine::Node> scene_;
};

TEST_F(ScreenSoakTest, EveryScreenOfTheMainSceneStaysFlat)
{
    soak(Setting::MainScene,
         [](const ScreenRow& row) { return row.setting == Setting::MainScene || row.setting == Setting::LoggedIn; });
}

TEST_F(ScreenSoakTest, EveryScreenOfTheBareHubStaysFlat)
{
    soak(Setting::Bare, [](const ScreenRow& row) { return row.setting == Setting::Bare; });
}

} // namespace
