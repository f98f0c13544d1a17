// The worst search for a path, and the work of a frame on a crowded map.

#include "Aim.h"
#include "Scene/map/AStar.h"
#include "Scene/map/CCMemberControl.h"
#include "Scene/map/CCMyMap.h"
#include "engine/Director.h"
#include "engine/Environment.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Shutdown.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Singleton.h"
#include "gamebase/VXGameMgr.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "proto/obj_scenemember.pb.h"

#include <fmt/format.h>

#include <filesystem>
#include <queue>

using engine::Vec2;

namespace {

// Where both searches begin on the field, and also the point around which the players of the town
// are scattered.
constexpr Vec2 kStart{1200, 800};
// An island in the lake of the sample field.
constexpr Vec2 kIsland{4896, 3616};

std::string packFolder()
{
    // Goes by the running binary and not by the working directory: for /a/b/program the folder is
    // /a/pack.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pack";
}

WalkGrid fieldGrid()
{
    const auto bytes = engine::files::readPath(packFolder() + "/map/102/point.txt");
    // The field measures 6144 by 4608, so kStart and kIsland both lie within it.
    return WalkGrid::fromBytes({12 * 512, 9 * 512}, bytes.value()).value();
}

// With no way to the goal, the search can stop only when it has nothing left to try, which makes
// this its worst case. A path that is found means that the map no longer fits the benchmark.
void mapSearchUnreachable(benchmark::State& state)
{
    const WalkGrid grid = fieldGrid();
    for (auto _ : state) {
        if (!AStar(grid).findPath(kStart, kIsland).empty())
            state.SkipWithError("the island can be reached");
    }
}

// The cost of reaching every cell, with the planner's steps.
std::vector<int> flood(const WalkGrid& grid, WalkGrid::Cell start)
{
    using Entry = std::pair<int, int>; // cost and cell
    // The largest int stands for a cell not reached yet, so the first way found to it is always
    // cheaper.
    std::vector<int> costs(grid.bytes().size(), std::numeric_limits<int>::max());
    // std::greater turns the queue round, so that the cheapest entry is on top.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    costs[grid.indexOf(start)] = 0;
    open.emplace(0, grid.indexOf(start));

    while (!open.empty()) {
        const auto [cost, index] = open.top();
        open.pop();
        // A cell is queued again whenever a cheaper way to it turns up, and the old entry stays.
        // If it was queued at 34 and then at 28, the 28 comes out first and the 34 is dropped
        // here.
        if (cost > costs[index])
            continue;
        for (const auto& [dx, dy] : {Entry{0, 1}, {-1, 0}, {0, -1}, {1, 0}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}}) {
            // Cells are numbered row by row: with 100 columns, cell 250 is column 50 of row 2.
            const WalkGrid::Cell next{index % grid.columns() + dx, index / grid.columns() + dy};
            // A straight step costs 10 and a diagonal one 14, about ten times the square root of
            // two, which keeps the sums in whole numbers.
            const int nextCost = cost + (dx && dy ? 14 : 10);
            // The barrier test has to come first, because a neighbour may lie off the grid and its
            // index would then mean nothing.
            if (!grid.isBarrier(next) && nextCost < costs[grid.indexOf(next)]) {
                costs[grid.indexOf(next)] = nextCost;
                open.emplace(nextCost, grid.indexOf(next));
            }
        }
    }
    return costs;
}

void mapFloodPlain(benchmark::State& state)
{
    const WalkGrid grid = fieldGrid();
    for (auto _ : state)
        benchmark::DoNotOptimize(flood(grid, *grid.cellAt(kStart)));
}

// The town in a main scene without a HUD, with that many other players walking about the window.
class CrowdedTown {
public:
    explicit CrowdedTown(int players)
    {
        std::string pattern = std::filesystem::temp_directory_path() / "vxbench-XXXXXX";
        dataFolder_ = mkdtemp(pattern.data());
        engine::files::setRoots(packFolder(), dataFolder_);

        GameChatRoom& room = *roleData<VXGamePlayerRoomList>().appendRoom(room::kScene);
        auto* map = CCMyMap::shareMyMap();
        map->ChangeMapById(kTownId, kStart);
        // Runs all the loading steps in one go, counted from 1, so the map is loaded before the
        // scene starts.
        for (int step = 1; step <= CCMyMap::kLoadingSteps; ++step)
            map->MapLoadingHandle(step);

        auto* scene = engine::Scene::create();
        scene->setTag(tags::kMainScene);
        scene->add(engine::Layer::create(), 0, tags::kMainLayer)->addChild(map);
        engine::director().runScene(scene);

        for (int number = 1; number <= players; ++number)
            room.appendMember(playerRecord(number));
        // Half a second of game time at 60 frames a second, which keeps the cost of the first
        // frames out of the measurement.
        for (int warmUp = 0; warmUp < 30; ++warmUp)
            frame();
    }

    ~CrowdedTown()
    {
        // The engine is shut down first, then the singletons go, then the folder; hub_ outlives
        // all three, as members are destroyed after this body.
        engine::shutDown();
        removeAllSingletons();
        std::filesystem::remove_all(dataFolder_);
    }

    static void frame()
    {
        for (const auto& figure : CCMyMap::shareMyMap()->getMembers()) {
            // Whoever has arrived gets a new goal, so the crowd never comes to rest. The path is
            // just two points, here and there, so no search for a path is counted in the frame.
            if (figure->remainingPath().empty())
                figure->MoveByPath({figure->position(), pointInWindow()}, 0);
        }
        // A fixed step, so that the movement in a frame does not depend on how fast the machine
        // is.
        engine::director().tick(1.0f / 60);
        engine::Renderer renderer(engine::winSize());
        engine::director().draw(renderer);
        benchmark::DoNotOptimize(renderer.drawCalls());
    }

private:
    static constexpr int kTownId = 101;

    static Vec2 pointInWindow()
    {
        // Draws of 0 give (600, 500), and draws of 600 and 300 give kStart itself.
        return kStart + Vec2{engine::randomBelow(1200) - 600, engine::randomBelow(600) - 300};
    }

    static gm::obj_room_member playerRecord(int number)
    {
        vx::obj_scenemember figure;
        figure.set_mapid(kTownId);
        // Sex and phyle together repeat every six players, so the crowd is a mix of figures.
        figure.set_sexy(static_cast<vx::PLAYER_SEX>(number % 2));
        figure.set_phyle(static_cast<vx::PLAYER_PHYLE>(number % 3));
        figure.set_rideid(0);
        figure.mutable_point()->set_point_x(wholePart(pointInWindow().x));
        figure.mutable_point()->set_point_y(wholePart(pointInWindow().y));

        gm::obj_room_member member;
        member.set_userid(number);
        member.set_playerid(number);
        member.set_nickname(fmt::format("Player {}", number));
        // The figure travels as serialized bytes inside the room member, so it must be complete
        // before this line.
        member.set_data(figure.SerializeAsString());
        return member;
    }

    VXGameMgr hub_;
    std::string dataFolder_;
};

void mapFrame(benchmark::State& state)
{
    // Built once outside the loop, so loading and warming up are not timed and each iteration
    // carries on from the last.
    const CrowdedTown town(static_cast<int>(state.range(0)));
    for (auto _ : state)
        CrowdedTown::frame();
}

BENCHMARK(mapSearchUnreachable);
BENCHMARK(mapFloodPlain);
BENCHMARK(mapFrame)->Arg(100)->Arg(400);

const Aim kSearch =
    Aim::ratio("a search for an unreachable goal, against a plain flood", "mapSearchUnreachable", "mapFloodPlain", 1.5);
// An eighth of a frame at 60 Hz, about 2.08 ms.
const Aim kFrame = Aim::milliseconds("a frame with 100 walking players", "mapFrame/100", 1000.0 / 60 / 8);
// Four times the players may cost five times as much: a little more than linear growth, while
// quadratic growth would give 16.
const Aim kCrowd = Aim::ratio("a frame with 400 walking players, against 100", "mapFrame/400", "mapFrame/100", 5);

} // namespace
