// The map's rules that need no scene: its files, the walk grid, the planner and the shapes of paths.

#include "Scene/map/AStar.h"
#include "Scene/map/AmbientEffects.h"
#include "Scene/map/Facing.h"
#include "Scene/map/MapEffects.h"
#include "Scene/map/MapFiles.h"
#include "engine/Environment.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

using engine::Size;
using engine::Vec2;
using testing::ElementsAre;

namespace {

using MapRules = EngineTest;

// Half of this window, 640 by 360, gives the camera lines in the tests below.
constexpr Size kWindow{1280, 720};

// 24 by 16 cells.
constexpr std::string_view kYard = "........................"
                                   "........................"
                                   "........................"
                                   "......#######.....###..."
                                   "............#.....#.#..."
                                   "............#.....###..."
                                   "............#..........."
                                   "............#..........."
                                   "............#...#......."
                                   "............#....#......"
                                   "......#######.....#....."
                                   "...................#...."
                                   "........................"
                                   "...####................."
                                   "........................"
                                   "........................";

// Cells are 16 points wide and high: 24 x 16 = 384 and 16 x 16 = 256. The first line of the
// drawing is the top of the map, so y 34 lies in the third line from the bottom, where the short
// wall is. A byte of 1 is a barrier.
WalkGrid yard()
{
    std::string cells;
    for (const char sign : kYard)
        cells.push_back(sign == '#');
    return *WalkGrid::fromBytes({384, 256}, cells);
}

// A searched plan moves in whole cells from its start, so its points keep the start's offset: from
// 125,131 the first corner is 125 - 32 = 93 and 131 + 64 = 195. It may therefore end short of the
// exact goal. Ends too near the edge are first moved two cells inwards: 5,250 becomes 32,224, and
// 380 becomes 384 - 32 = 352. Barriers that touch only at a corner do not close the way between
// them.
TEST_F(MapRules, PlansAreExactlyThoseThatOtherClientsExpect)
{
    const struct {
        const char* what;
        Vec2 start;
        Vec2 goal;
        MapPath plan;
    } cases[] = {
        {"open ground", {40, 72}, {250, 60}, {{40, 72}, {250, 60}}},
        {"a search ends beside the goal", {40, 40}, {250, 56}, {{40, 40}, {248, 56}}},
        {"a short step is never searched", {120, 152}, {130, 150}, {{120, 152}, {130, 150}}},
        {"out of a pocket; the two ways round tie",
         {120, 152},
         {248, 152},
         {{120, 152}, {88, 200}, {200, 216}, {248, 168}}},
        {"the same from the other side", {248, 152}, {120, 152}, {{248, 152}, {200, 216}, {104, 216}, {120, 168}}},
        {"keeps its offset in the cell", {125, 131}, {340, 210}, {{125, 131}, {93, 195}, {333, 211}}},
        {"slips between diagonal barriers", {264, 88}, {328, 136}, {{264, 88}, {312, 120}}},
        {"a goal in a barrier moves up first", {72, 72}, {72, 34}, {{72, 72}, {72, 50}}},
        {"a goal in a barrier moves left before right", {120, 152}, {203, 150}, {{120, 152}, {187, 150}}},
        {"both ends are kept off the edge", {5, 250}, {380, 255}, {{32, 224}, {352, 224}}},
        {"enclosed goal", {40, 40}, {312, 184}, {}},
        {"enclosed start", {312, 184}, {40, 40}, {}},
        {"no move", {40, 40}, {40, 40}, {}},
    };

    const WalkGrid grid = yard();
    const LogCapture log;
    for (const auto& each : cases)
        EXPECT_EQ(AStar::pointsOf(AStar(grid).findPath(each.start, each.goal)), each.plan) << each.what;
    // The two enclosed cases log this. A trip without a move has an empty plan too, but is no
    // failed search.
    EXPECT_EQ(log.count("Not found"), 2);
}

TEST_F(MapRules, AGridWithoutOpenGroundKeepsTheGoalAndHasNoPlan)
{
    // With closed ground and no polygon to open it, every cell is a barrier, so a goal cannot be
    // moved to open ground and comes back as it was.
    const WalkGrid solid({256, 256}, {.groundIsOpen = false, .polygons = {}});
    EXPECT_EQ(AStar(solid).correctToPosition({40, 40}), Vec2(40, 40));
    EXPECT_TRUE(AStar(solid).findPath({40, 40}, {200, 200}).empty());
    // The yard spans x from 0 up to but not including 384. Rows are counted from the top, so y 0
    // is already past the last one, although the bottom row is open. The huge numbers do not fit
    // an int and must be rejected all the same.
    for (const Vec2 outside : {Vec2{-16, 40}, Vec2{384, 40}, Vec2{40, 0}, Vec2{1e30f, -1e30f}})
        EXPECT_TRUE(yard().isBarrier(outside));
}

TEST_F(MapRules, PathsAreSplitWhereTheCameraStartsOrStopsFollowing)
{
    const auto split = [](MapPath path, Size map) {
        splitAtCameraLines(path, kWindow, map);
        return path;
    };
    // On this map the camera follows x between 640 and 3000 - 640 = 2360, and y between 360 and
    // 2000 - 360 = 1640. A path gets a point wherever it crosses one of these lines, in the order
    // of walking.
    EXPECT_EQ(split({{2900, 100}, {100, 100}}, {3000, 2000}),
              (MapPath{{2900, 100}, {2360, 100}, {640, 100}, {100, 100}}));
    EXPECT_EQ(split({{100, 100}, {900, 900}, {900, 1700}}, {3000, 2000}),
              (MapPath{{100, 100}, {360, 360}, {640, 640}, {900, 900}, {900, 1640}, {900, 1700}}));
    // On a map narrower than the window the lines have changed sides.
    EXPECT_EQ(split({{100, 50}, {900, 50}}, {1000, 2000}), (MapPath{{100, 50}, {360, 50}, {640, 50}, {900, 50}}));

    // The offset is half the window minus the place, held between window minus map and 0. For
    // 100,1000 that is 540, cut to 0, and 360 - 1000 = -640. For y 1900 it is -1540, cut to 720 -
    // 2000 = -1280.
    EXPECT_EQ(cameraOffset({100, 1000}, kWindow, {3000, 2000}), Vec2(0, -640));
    EXPECT_EQ(cameraOffset({1500, 1900}, kWindow, {3000, 2000}), Vec2(-860, -1280));
    EXPECT_EQ(cameraOffset({2900, 10}, kWindow, {3000, 2000}), Vec2(-1720, 0));
}

TEST_F(MapRules, APathIsShortenedAlongItsLastSegments)
{
    // The segments are 100 + 30 + 20 = 150 long. Taking away all of it is refused and leaves the
    // path as it was, which the next call relies on. Taking 70 uses up the last two segments, 50,
    // and 20 of the first, which then ends at 80.
    MapPath path{{0, 0}, {100, 0}, {100, 30}, {120, 30}};
    EXPECT_FALSE(teamMemberPointOptimization(path, 150));
    EXPECT_TRUE(teamMemberPointOptimization(path, 70));
    EXPECT_EQ(path, (MapPath{{0, 0}, {80, 0}}));
}

TEST_F(MapRules, AMoveFacesOneOfEightWays)
{
    // A slight slant still counts as straight: -1,9 faces like 0,9, and 9,3 like 9,0. No move at
    // all gives 2, the same as a move to the left.
    const std::pair<Vec2, int> cases[] = {{{0, 9}, 0}, {{-1, 9}, 0},  {{0, -9}, 1}, {{-9, -3}, 2}, {{-9, 3}, 2},
                                          {{0, 0}, 2}, {{9, 3}, 3},   {{9, 0}, 3},  {{9, -3}, 3},  {{9, -9}, 4},
                                          {{9, 9}, 5}, {{-9, -9}, 6}, {{-9, 9}, 7}};
    for (const auto& [move, direction] : cases)
        EXPECT_EQ(facing::between({}, move), direction) << move.x << "," << move.y;
}

// The first point is absolute and the others are offsets from it, so this is the square from 24,8
// to 40,24 with y counted from the top. Type 2 starts from closed ground that polygons open. The
// second polygon would open the whole map, but lies beyond the count of 1.
constexpr std::string_view kPolygons = "type:2 totalcount:1\npoint: 24,8 16,0 16,16 0,16;\npoint: 0,0 64,0 64,64 0,64;";
constexpr std::string_view kRegions =
    R"(<object name="__03x12" x="100" y="24"><polygon points="0,0 10.5,0 10,-20"/></object>)";
constexpr std::string_view kTriggers = "taskid:7; rect:10,20,30,40; plot:3; play:1; type:0;\n"
                                       "taskid:8; note rect:1,2,3,4; plot:4; play:2; type:5;";
constexpr std::string_view kFigures = "taskid:0; monster:2; 1,8001,10,20; 2,8002,30,40; npc:1; 1003,0,50,60;\n"
                                      "taskid:9; monster:1; 3,8003,70,80;";
constexpr std::string_view kEffects = "type:7 100,200 80,0 4,0 ;\ntype:99 ;\ntype:11 -5,6 ;";

TEST_F(MapRules, TheFilesOfAMapAreRead)
{
    // Centres on an edge count as inside, and polygons beyond the declared number do not count.
    const WalkGrid grid({64, 48}, mapfile::parsePolygons(kPolygons, 48));
    // Four columns by three rows, top row first. The square's corners are exactly the centres of
    // the four cells in the middle of the two upper rows, which are therefore open.
    EXPECT_EQ(grid.bytes(), std::string("\1\0\0\1\1\0\0\1\1\1\1\1", 12));

    const auto regions = mapfile::parseSeeThroughRegions(kRegions, 1024);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].key, 312);
    // The file's y runs down, so 24 in a height of 1024 becomes 1000, and an offset of -20 becomes
    // 1020. The fraction of 10.5 is dropped.
    EXPECT_THAT(regions[0].points, ElementsAre(Vec2(100, 1000), Vec2(110, 1000), Vec2(110, 1020)));

    const auto triggers = mapfile::parseTriggers(kTriggers);
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_THAT(triggers[0], testing::FieldsAre(7, engine::Rect(10, 20, 30, 40), 3, 1, false));
    // Type 0 gives false and type 5 true. The stray word before the second rect is skipped.
    EXPECT_THAT(triggers[1], testing::FieldsAre(8, engine::Rect(1, 2, 3, 4), 4, 2, true));

    const auto figures = mapfile::parseTaskFigures(kFigures);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_THAT(figures[0].monsters,
                ElementsAre(testing::FieldsAre(1, 8001, Vec2(10, 20)), testing::FieldsAre(2, 8002, Vec2(30, 40))));
    EXPECT_THAT(figures[0].npcs, ElementsAre(testing::FieldsAre(1003, 0, Vec2(50, 60))));
    // A block without an npc part yields an empty list, not a failure.
    EXPECT_THAT(figures[1], testing::FieldsAre(9, testing::SizeIs(1), testing::IsEmpty()));

    const auto effects = mapfile::parseEffects(kEffects);
    ASSERT_EQ(effects.size(), 3u);
    // The entry of type 99 has no points and still counts as one of the three, so the last one
    // read is at index 2.
    EXPECT_THAT(effects[0], testing::FieldsAre(7, ElementsAre(Vec2(100, 200), Vec2(80, 0), Vec2(4, 0))));
    EXPECT_THAT(effects[2], testing::FieldsAre(11, ElementsAre(Vec2(-5, 6))));
}

TEST_F(MapRules, AWaterfallHoldsFiftyOffsets)
{
    // Offset k lies k times 10 points east of the origin; only the named one is in the window.
    EffectsInfo waterfall{.type = 2, .points = {{100, 100}}};
    for (int k = 1; k <= 60; ++k)
        waterfall.points.push_back({10.f * k, 0});
    // 50 is the last offset held and 51 the first one beyond, whose point lies at 100 + 510 = 610
    // and must bring no waterfall.
    for (const auto& [offset, shown] : {std::pair{1, true}, {50, true}, {51, false}}) {
        auto* tiles = stage().add(engine::Node::create());
        tiles->setSize({4000, 3000});
        MapEffects effects(*tiles, {waterfall});
        effects.showVisible([offset](Vec2 point) { return point.x == 100 + 10.f * offset; });
        const auto& layers = tiles->children();
        EXPECT_EQ(std::ranges::any_of(layers,
                                      [](const auto& layer) {
                                          return std::ranges::any_of(layer->children(), [](const auto& child) {
                                              return dynamic_cast<const CCWaterFall*>(child.get()) != nullptr;
                                          });
                                      }),
                  shown)
            << offset;
        tiles->removeFromParent();
    }
}

// Twice the tile's width, so the second point is raised twice as high, and the water is clipped to that outline.
TEST_F(MapRules, AWaterfallIsClippedToItsOutlineWithTheSecondPointRaised)
{
    // Water that shows all over its tile.
    const std::string folder = engine::files::writablePath() + "map/mapEffects/";
    ASSERT_TRUE(engine::files::makeFolders(folder));
    ASSERT_TRUE(engine::Image(64, 256, engine::kWhite).savePng(folder + "water.png"));
    // Files are looked up path by path, so the white picture written above now comes before any
    // other of the same name.
    engine::files::prependSearchPath(engine::files::writablePath());

    const Vec2 origin{300, 200};
    auto* water = stage().add(CCWaterFall::create(origin, {{0, 0}, {120, 40}, {0, 120}}, {128, 120}, {60, 60}));
    // The width of 128 is twice the picture's 64, so the second point's height of 40 becomes 80;
    // the other points have a height factor of 1.
    EXPECT_THAT(water->getCcpArr(), ElementsAre(Vec2(0, 0), Vec2(120, 80), Vec2(0, 120)));
    frames();

    const engine::Image shot = screenshot();
    const auto wet = [&](Vec2 point) {
        const engine::Color seen =
            shot.pixel(static_cast<int>(origin.x + point.x), 720 - static_cast<int>(origin.y + point.y));
        return seen.r + seen.g + seen.b > 0;
    };
    // At x 60 the raised outline spans y 40 to 100, and the outline as given spans 20 to 80. So 90
    // tells that the raised one is used, 30 that the given one is not, and 110 that the water is
    // clipped at all.
    EXPECT_TRUE(wet({30, 60})) << "inside both outlines";
    EXPECT_TRUE(wet({60, 90})) << "inside the raised outline only";
    EXPECT_FALSE(wet({60, 30})) << "inside the outline as the file gives it only";
    EXPECT_FALSE(wet({60, 110})) << "outside both";
}

TEST_F(MapRules, TruncatedAndGarbledFilesYieldNoMoreThanTheyHold)
{
    // Every parser gets every text, its own or another's. The limits are the numbers of entries in
    // the whole samples, and the grid keeps its 4 x 3 cells whatever the text says.
    const auto parseAsEverything = [](std::string_view content) {
        const WalkGrid grid({64, 48}, mapfile::parsePolygons(content, 48));
        EXPECT_EQ(grid.bytes().size(), 12u);
        EXPECT_LE(mapfile::parseSeeThroughRegions(content, 48).size(), 1u);
        EXPECT_LE(mapfile::parseTriggers(content).size(), 2u);
        EXPECT_LE(mapfile::parseTaskFigures(content).size(), 2u);
        EXPECT_LE(mapfile::parseEffects(content).size(), 3u);
    };

    // The empty string deletes a character. The long numbers land in counts, ids and points alike:
    // one does not fit an int, and the other is the smallest int, which has no positive
    // counterpart.
    constexpr std::string_view kNoise[] = {"", ",", ";", "\"", "-", "99999999999999", "-2147483648", " ", "_"};
    for (const std::string_view file : {kPolygons, kRegions, kTriggers, kFigures, kEffects}) {
        for (std::size_t at = 0; at < file.size(); ++at) {
            // The cut text is copied, so that the rest of the sample does not lie behind its end,
            // where a parser reading too far would find it.
            parseAsEverything(std::string(file.substr(0, at)));
            for (const std::string_view noise : kNoise)
                parseAsEverything(std::string(file).replace(at, 1, noise));
        }
    }
}

} // namespace
