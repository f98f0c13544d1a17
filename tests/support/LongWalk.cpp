#include "support/LongWalk.h"

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "gamebase/SceneTags.h"
#include "server/Server.h"
#include "support/ProcessorTime.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <vector>

namespace {

constexpr int kLength = 5'000;
constexpr double kMostGrowth = 8;
// Below this the times are too short to compare.
constexpr double kFloorSeconds = 1;
constexpr double kMostSeconds = 30;
// After the steps: enough for what a frame does, too few for what every frame does to outweigh the screen.
constexpr int kFramesAfterOpening = 3;
// So many tests walk the rows of the main scene, each entering it once a length, so that each takes a few minutes.
constexpr int kMainSceneParts = 32;

int lengthOfTheWalk()
{
    const char* given = std::getenv("VX_LONG_LENGTH");
    int length = 0;
    if (!given || std::from_chars(given, given + std::strlen(given), length).ec != std::errc() || length < 4)
        return kLength;
    return length;
}

using engine::Node;
using engine::WeakRef;
using Nodes = std::vector<WeakRef<Node>>;

// What stands on the running scene, its main layer and its dialog layer.
Nodes standing()
{
    Nodes nodes;
    for (Node* parent : {static_cast<Node*>(engine::director().runningScene()), runningMainLayer(), dialogLayer()}) {
        if (!parent)
            continue;
        for (const auto& child : parent->children())
            nodes.emplace_back(child.get());
    }
    return nodes;
}

// Takes away whatever a row added to what stood before it.
void takeAway(const Nodes& before)
{
    for (const WeakRef<Node>& node : standing()) {
        const bool stood = std::ranges::any_of(before, [&](const WeakRef<Node>& old) { return old == node; });
        if (node && !stood)
            node->removeFromParent();
    }
}

class LongWalk : public ScreenTest {
public:
    LongWalk(std::string feature, std::vector<ScreenRow> rows) : feature_(std::move(feature)), rows_(std::move(rows))
    {
        chooseLongWorld(lengthOfTheWalk() / 4);
        // VX_LONG_ROWS=REGEX walks only the rows whose names match, as when looking into one of them.
        if (const char* only = std::getenv("VX_LONG_ROWS")) {
            const std::regex wanted(only);
            std::erase_if(rows_, [&](const ScreenRow& row) { return !std::regex_search(row.name, wanted); });
        }
        std::ranges::stable_sort(rows_, {}, &ScreenRow::setting);
    }

    void TestBody() override
    {
        const int length = lengthOfTheWalk();
        // With the account and the role made, as every row that logs in would find them after the first.
        const bool logsIn = std::ranges::any_of(rows_, [](const ScreenRow& row) {
            return row.setting == Setting::LoggedIn || row.setting == Setting::MainScene;
        });
        if (logsIn)
            enter(Setting::LoggedIn);
        if (HasFatalFailure())
            return;
        copyServerState(pristine());
        keepClientFiles();
        // A setting that is not entered at a length ends the walks there; the rows left say so.
        const Walk quarter = walkAt(length / 4);
        Walk whole;
        if (!HasFatalFailure()) {
            quitClient();
            whole = walkAt(length);
        }

        std::string times;
        for (const ScreenRow& row : rows_) {
            if (const auto line = judge(row.name, length, quarter, whole))
                times += *line + "\n";
        }
        const std::string folder = executableFolder() + "long/";
        engine::files::makeFolders(folder);
        EXPECT_TRUE(engine::files::writePath(folder + feature_ + ".txt", times));
    }

private:
    struct Opening {
        std::string stop; // what kept the steps from their screen
        double seconds = 0;
    };
    using Walk = std::map<std::string, Opening>;

    // The stand-in's state before the first row: each length, and each row that has to enter afresh, starts from it.
    std::string pristine() const { return dataFolder() + "long-walk.dat"; }

    // The client's own files (its accounts, its settings, its card) beside the stand-in's state: an account that a row
    // makes at one length is unknown to the stand-in brought back to its state before the first row.
    static constexpr std::array kClientFolders{"files", "sdcard"};
    std::string clientCopy(std::string_view folder) const
    {
        return fmt::format("{}long-walk-{}", dataFolder(), folder);
    }

    void keepClientFiles() const
    {
        for (const char* folder : kClientFolders) {
            std::filesystem::remove_all(clientCopy(folder));
            if (std::filesystem::exists(dataFolder() + folder))
                std::filesystem::copy(dataFolder() + folder, clientCopy(folder),
                                      std::filesystem::copy_options::recursive);
        }
    }

    void bringBackClientFiles() const
    {
        for (const char* folder : kClientFolders) {
            std::filesystem::remove_all(dataFolder() + folder);
            if (std::filesystem::exists(clientCopy(folder)))
                std::filesystem::copy(clientCopy(folder), dataFolder() + folder,
                                      std::filesystem::copy_options::recursive);
        }
    }

    Walk walkAt(int length)
    {
        Walk walk;
        std::optional<Setting> entered;
        const auto enterAfresh = [&](Setting setting) {
            quitClient();
            bringBackClientFiles();
            startAfresh();
            restartServer(pristine());
            server().setListLength(length);
            enter(setting);
            entered = setting;
            scene_ = static_cast<Node*>(engine::director().runningScene());
            return !HasFatalFailure();
        };
        for (const ScreenRow& row : rows_) {
            // Only the main scene takes long to enter; the rows of the others do not share it.
            const bool shares = entered == row.setting && row.setting == Setting::MainScene && sceneStands();
            if (!shares && !enterAfresh(row.setting))
                return walk;
            Opening opening = open(row);
            // What a row before it did (leaving the guild, taking a seat in a dice room) may keep it from its screen.
            if (shares && !opening.stop.empty()) {
                if (!enterAfresh(row.setting))
                    return walk;
                opening = open(row);
            }
            walk[row.name] = opening;
            if (HasFatalFailure())
                return walk;
        }
        return walk;
    }

    bool sceneStands() const
    {
        return scene_ && !engine::director().hasEnded() &&
               static_cast<Node*>(engine::director().topScene()) == scene_.get();
    }

    // The steps, the frames after them and a drawn frame, in processor time.
    Opening open(const ScreenRow& row)
    {
        const Nodes before = standing();
        Opening opening;
        const double start = threadSeconds();
        opening.stop = reach(row);
        frames(kFramesAfterOpening);
        screenshot();
        opening.seconds = threadSeconds() - start;
        if (sceneStands()) {
            takeAway(before);
            settle();
        }
        return opening;
    }

    // What kept the steps from their screen, or nothing.
    std::string reach(const ScreenRow& row)
    {
        testing::TestPartResultArray failures;
        {
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            row.open.steps(*this);
            settle();
        }
        if (failures.size() > 0) {
            const testing::TestPartResult& first = failures.GetTestPartResult(0);
            return fmt::format("{}:{}: {}", first.file_name() ? first.file_name() : "?", first.line_number(),
                               first.message());
        }
        for (const std::string& screen : row.open.screens) {
            if (findAll("class:" + screen).empty())
                return screen + " did not open";
        }
        return {};
    }

    // The row's times, or nothing for a row that did not reach its screen.
    std::optional<std::string> judge(const std::string& name, int length, const Walk& quarters, const Walk& wholes)
    {
        const auto quarter = quarters.find(name);
        const auto whole = wholes.find(name);
        // The setting was not entered at that length, and the walk ended there.
        if (quarter == quarters.end() || whole == wholes.end())
            return fmt::format("{}: does not open, its setting not entered at {}", name,
                               quarter == quarters.end() ? length / 4 : length);
        const auto lacked = lackedInTheLongWorld().find(name);
        const bool isLacking = lacked != lackedInTheLongWorld().end();
        for (const auto& [opening, at] : {std::pair{quarter->second, length / 4}, {whole->second, length}}) {
            if (!opening.stop.empty() && !isLacking)
                ADD_FAILURE() << name << ": the steps do not reach the screen in the long world at " << at << ": "
                              << opening.stop
                              << "\nmend it, or, where that world truly lacks what they need, list the row in "
                                 "lackedInTheLongWorld";
        }
        if (isLacking) {
            if (quarter->second.stop.empty() && whole->second.stop.empty())
                ADD_FAILURE() << name << ": the steps reach the screen in the long world, which was listed as lacking "
                              << lacked->second << ": take the row off lackedInTheLongWorld";
            return fmt::format("{}: lacks {}", name, lacked->second);
        }
        if (!quarter->second.stop.empty() || !whole->second.stop.empty())
            return fmt::format("{}: does not reach its screen", name);

        const double short_ = quarter->second.seconds;
        const double long_ = whole->second.seconds;
        // A row that takes its length, but at the whole of it more than the usual bound, is held to twice that bound.
        const auto longRow = longInTheLongWorld().find(name);
        const double most = longRow == longInTheLongWorld().end() ? kMostSeconds : 2 * kMostSeconds;
        const bool slow = (long_ > kFloorSeconds && long_ > kMostGrowth * short_) || long_ > most;
        const std::string times = fmt::format("{}: {:.2f} s at {}, {:.2f} s at {}{}", name, short_, length / 4, long_,
                                              length, slow ? " SLOW" : "");
        std::printf("%s\n", times.c_str());

        const auto known = slowInTheLongWorld().find(name);
        if (known != slowInTheLongWorld().end()) {
            std::printf(slow ? "  known to be slow: %s\n" : "  listed as slow (%s), and no longer so\n",
                        known->second.c_str());
            return times;
        }
        EXPECT_FALSE(slow) << times << "\nthe screen takes more than its length: mend it, or, while its place is "
                           << "being mended, list the row in slowInTheLongWorld with the place";
        return times;
    }

    std::string feature_;
    std::vector<ScreenRow> rows_;
    WeakRef<Node> scene_;
};

// Enters each setting at a quarter of the length and at the whole of it. Entering is left out of the rows' times.
class LongEntering : public ScreenTest {
public:
    explicit LongEntering(Setting setting) : setting_(setting) { chooseLongWorld(lengthOfTheWalk() / 4); }

    void TestBody() override
    {
        const int length = lengthOfTheWalk();
        const std::string name = setting_ == Setting::MainScene ? "entering_main_scene" : "entering_logged_in";
        const std::string folder = executableFolder() + "long/";
        engine::files::makeFolders(folder);
        const double short_ = enterAt(length / 4);
        quitClient();
        const double long_ = HasFatalFailure() ? 0 : enterAt(length);
        if (HasFatalFailure()) {
            EXPECT_TRUE(engine::files::writePath(folder + name + ".txt", fmt::format("{}: does not enter\n", name)));
            return;
        }
        const bool slow = (long_ > kFloorSeconds && long_ > kMostGrowth * short_) || long_ > kMostSeconds;
        const std::string times = fmt::format("{}: {:.2f} s at {}, {:.2f} s at {}{}", name, short_, length / 4, long_,
                                              length, slow ? " SLOW" : "");
        std::printf("%s\n", times.c_str());
        EXPECT_TRUE(engine::files::writePath(folder + name + ".txt", times + "\n"));
        const auto known = slowInTheLongWorld().find(name);
        if (known == slowInTheLongWorld().end())
            EXPECT_FALSE(slow) << times << "\nentering takes more than its length";
        else
            std::printf("  known to be slow: %s\n", known->second.c_str());
    }

private:
    double enterAt(int length)
    {
        server().setListLength(length);
        const double start = threadSeconds();
        enter(setting_);
        settle();
        return threadSeconds() - start;
    }

    Setting setting_;
};

} // namespace

void registerTheLongWalk(const std::vector<ScreenRow>& rows)
{
    // A row of another setting is quick to enter, and has a process of its own: those that start the client
    // themselves change the files and settings that the next would find.
    for (const ScreenRow& row : rows) {
        if (row.setting != Setting::MainScene)
            testing::RegisterTest("ScreenLong", row.name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                  [row]() -> ScreenTest* { return new LongWalk(row.name, {row}); });
    }

    // The rows of the main scene share it in a few parts, each of which enters it once a length.
    [[maybe_unused]] static const bool parts = [] {
        for (int part = 0; part < kMainSceneParts; ++part) {
            const std::string name = fmt::format("main_scene_{}", part + 1);
            testing::RegisterTest(
                "ScreenLong", name.c_str(), nullptr, nullptr, __FILE__, __LINE__, [name, part]() -> ScreenTest* {
                    std::vector<ScreenRow> rows;
                    std::ranges::copy_if(Catalogue::rows(), std::back_inserter(rows),
                                         [](const ScreenRow& row) { return row.setting == Setting::MainScene; });
                    // In the catalogue's order, so that a feature's rows stay together.
                    const auto size = std::ssize(rows);
                    const auto first = rows.begin() + size * part / kMainSceneParts;
                    const auto last = rows.begin() + size * (part + 1) / kMainSceneParts;
                    return new LongWalk(name, {first, last});
                });
        }
        return true;
    }();
    [[maybe_unused]] static const bool entering = [] {
        for (const auto& [name, setting] :
             {std::pair{"entering_logged_in", Setting::LoggedIn}, {"entering_main_scene", Setting::MainScene}}) {
            testing::RegisterTest("ScreenLong", name, nullptr, nullptr, __FILE__, __LINE__,
                                  [setting]() -> ScreenTest* { return new LongEntering(setting); });
        }
        return true;
    }();
}

int longWorldLength()
{
    return lengthOfTheWalk();
}

const std::map<std::string, std::string, std::less<>>& lackedInTheLongWorld()
{
    static const std::map<std::string, std::string, std::less<>> rows = {
        {"daily_activity_list", "a task tracker that lists no task, whose button alone opens the activity list: the "
                                "tracker lists the long world's thousands of tasks"},
        {"gang_appointment",
         "Briar's row in view: the member list sorts her below every deputy, a quarter of the long list, and each "
         "frame "
         "of the main scene takes the length (its map looks at every player of the room), so that dragging the list to "
         "her, a view at a time, takes the square of it: 29 s at 1,250 and 427 s at 5,000"},
    };
    return rows;
}

const std::map<std::string, std::string, std::less<>>& longInTheLongWorld()
{
    // Entering the farm builds a figure for each of its thousands of lands and tells the farm's observers of each: the
    // rows take four times as long at four times the length, 20 s at 5,000 on an idle machine, 33 s on a shared one.
    static const char kFarmLands[] =
        "entering a farm of thousands of lands (CCFarm::onRspInit, CCFarmItem::changeSelf, "
        "the observers of rsp_family): linear, over 30 s at 5,000 on a shared machine";
    static const std::map<std::string, std::string, std::less<>> rows = {
        {"farm_exchange", kFarmLands},
        {"farm_house", kFarmLands},
        {"farm_depository", kFarmLands},
        {"farm_visit", kFarmLands},
        {"farm_guards", kFarmLands},
        {"farm_pen_and_pond", kFarmLands},
        {"farm_seed_picker", kFarmLands},
        {"farm_keeper_notice", kFarmLands},
        {"welfare_wheel_ten_turns",
         "ten spins over the main scene: each frame pays for the scene's figures and as many prize cells, each running "
         "its own action: linear, 42 s at 5,000 on a shared machine"},
    };
    return rows;
}

// Each goes when its place is mended.
const std::map<std::string, std::string, std::less<>>& slowInTheLongWorld()
{
    static const std::map<std::string, std::string, std::less<>> rows;
    return rows;
}
