// The map in the real main scene, against the stand-in's sample world.

#include "Scene/map/AStar.h"
#include "Scene/map/CCMemberControl.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCNpcControl.h"
#include "Scene/map/CCPngMap.h"
#include "Scene/map/MapTransfer.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/TextureCache.h"
#include "gamebase/Screens.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/chat/VXGameSceneRoom.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/map/VXGameNpcMgr.h"
#include "logic/rides/VXGameRide.h"
#include "logic/tasks/VXGamePlayerTask.h"
#include "proto/msg_map.pb.h"
#include "proto/msg_npc.pb.h"
#include "proto/msg_ride.pb.h"
#include "proto/msg_scene.pb.h"
#include "proto/msg_task.pb.h"
#include "proto/obj_scenemember.pb.h"
#include "server/features/Tasks.h"
#include "support/Catalogue.h"
#include "support/Growth.h"
#include "support/LogCapture.h"
#include "support/MainSceneTest.h"
#include "support/ProcessorTime.h"

#include <gmock/gmock.h>

#include <optional>
#include <random>

using engine::Vec2;
using testing::ElementsAre;

namespace {

constexpr int kTown = 101;
constexpr int kField = 102;
constexpr int kPetIsland = 301;
constexpr int kAlder = 9001;
constexpr int kBriar = 9002;
constexpr int kSpacing = 64; // between two players on foot

CCMyMap& map()
{
    return *CCMyMap::shareMyMap();
}

CCMyPlayer& player()
{
    return *CCMyPlayer::getMyPlayer();
}

bool isShowing(int mapId)
{
    // All three conditions are needed: the id can name the new map while its loading steps are
    // still to come, and the loading scene may still be running.
    return map().getCurMapId() == mapId && map().isLoaded() && screens::scenes().running() == screens::SceneKind::Main;
}

void enterMap(ScreenTest& test, int mapId, Vec2 point)
{
    map().presenceRoomScene(mapId, point, 0);
    // A failed ASSERT leaves this helper alone; the calling test goes on with its next line.
    ASSERT_TRUE(test.runUntil([=] { return isShowing(mapId); }));
    test.seconds(0.3f);
}

void setPoint(vx::obj_point& point, Vec2 to)
{
    // The message holds whole numbers, so fractions are cut off.
    point.set_point_x(static_cast<int>(to.x));
    point.set_point_y(static_cast<int>(to.y));
}

// The scene room's notice that a player comes to the town at 1400,1250.
gm::rsp_room_sync_member arrivalInTown(int userId, int playerId)
{
    gm::rsp_room_sync_member arrival;
    vx::obj_scenemember figure;
    figure.set_mapid(kTown);
    setPoint(*figure.mutable_point(), {1400, 1250});
    arrival.set_roomid("ROOM_SCENE");
    arrival.set_method(gm::rsp_room_sync_member::SYNC_ADD);
    arrival.mutable_member()->set_userid(userId);
    arrival.mutable_member()->set_playerid(playerId);
    // The figure travels as a serialised message inside the member's record, so it has to be
    // complete before this line.
    arrival.mutable_member()->set_data(figure.SerializeAsString());
    return arrival;
}

// The writable path lies before the package.
void overrideFile(const std::string& name, std::string_view content)
{
    engine::files::writePath(engine::files::writablePath() + name, content);
}

class MapWorld : public MainSceneTest {
protected:
    // Tells whether a walk began. A follower in a team, for example, gets false.
    static bool setOffTo(Vec2 point) { return map().findPathByAstar(&player(), point, false, true, false, true); }
    // The figure must be on the map, as the pointer is not checked.
    static Vec2 placeOf(int userId) { return map().findMemberControl(userId)->position(); }

    // The role is moved by the same callback that moves other players in an instant, so teams and
    // the camera react as they would to that.
    static void standAt(Vec2 point) { map().memberFlashMoveCallBack(kUserId, kPlayerId, point); }
    void finishWalk()
    {
        ASSERT_TRUE(runUntil([] { return !map().isWalking(); }));
    }

    void reloadTown()
    {
        // Loads the town anew without asking for a room. The steps run from 1 up to and including
        // kLoadingSteps, all within this call, so files written before it are in force when it
        // returns.
        map().ChangeMapById(kTown, {1200, 800});
        for (int step = 1; step <= CCMyMap::kLoadingSteps; ++step)
            map().MapLoadingHandle(step);
    }

    // The residents among them learn of it as the server would tell.
    void formTeam(std::initializer_list<int> userIds)
    {
        vx::obj_scenemember figure;
        vx::obj_team& team = *figure.mutable_teamdata();
        // The order of the ids matters: the first one leads, and each of the others keeps its
        // place behind in the order given. Player ids follow the samples, where 9001 goes with
        // 19001.
        team.set_teamid(7);
        for (const int userId : userIds) {
            team.add_userid(userId);
            team.add_playerid(userId + 10000);
        }
        ownRole().setTeamData(team);
        // A second pass, because each resident's copy must hold the whole team and not just those
        // listed so far. Ids without a member on this map, such as 9999, are passed over.
        for (const int userId : userIds) {
            if (auto* member = map().findMember(userId, userId + 10000))
                member->setData(figure.SerializeAsString());
        }
    }

    // Team and map must match those of formTeam and of the role. The captain is the resident
    // Alder, so this suits teams that list kAlder first.
    void pushCaptainWalk(const MapPath& path)
    {
        vx::rsp_teamleader_move walk;
        walk.set_userid(kAlder);
        walk.set_playerid(19001);
        walk.set_mapid(kTown);
        walk.set_teamid(7);
        for (const Vec2 point : path)
            setPoint(*walk.add_point(), point);
        push(walk);
    }
};

MATCHER_P2(IsNear, x, y, "")
{
    *result_listener << arg.x << "," << arg.y;
    // Half a point of tolerance, for figures whose place comes from adding up many frames.
    return arg.distanceTo({x, y}) < 0.5f;
}

TEST_F(MapWorld, ATapWalksAroundAHouseToTheSamePlaceAtAnyFrameRate)
{
    constexpr Vec2 kBeforeHouse{1248, 1080};
    std::vector<std::pair<Vec2, Vec2>> arrivals;
    // A fast and a slow machine. The director is ticked directly below because the length of a
    // frame is what changes.
    for (const float frameSeconds : {1.0f / 60, 1.0f / 20}) {
        standAt(kBeforeHouse);
        ASSERT_TRUE(map().isBarrier({1248, 1200}));
        // A tap is given in window coordinates, so the map layer's offset is added to the place on
        // the map.
        tap(Vec2{1248, 1310} + map().getMapLayerPosition());
        ASSERT_TRUE(map().isWalking());
        float widestBerth = 0;
        // The limit ends the loop if the walk does not: 600 frames are 10 s at the short frame and
        // 30 s at the long one.
        for (int frame = 0; frame < 600 && map().isWalking(); ++frame) {
            engine::director().tick(frameSeconds);
            widestBerth = std::max(widestBerth, std::abs(player().x() - kBeforeHouse.x));
        }
        // The house lies straight between start and goal, so the role has to leave its column by a
        // good way to get past it.
        EXPECT_GT(widestBerth, 90);
        arrivals.emplace_back(player().position(), map().getMapLayerPosition());
    }
    // Exact equality is meant: rounding that depends on the frame length would show here.
    EXPECT_EQ(arrivals[0], arrivals[1]);
    // A searched path may end in a cell beside the goal; 23 is just over the diagonal of a
    // 16-point cell, 22.6.
    EXPECT_LT(player().position().distanceTo({1248, 1310}), 23);
    // The camera follows here, so the role stands in the middle of the window.
    EXPECT_EQ(player().position() + map().getMapLayerPosition(), Vec2(640, 360));
    EXPECT_EQ(player().opacity(), 127) << "behind the roof";
}

TEST_F(MapWorld, WithoutTheMoveFlagTheWholePlanIsSent)
{
    // The server's record is changed and then sent, so the client has to settle before it knows
    // the flag.
    serverRole().record().set_moveflag(0);
    session().sendRole();
    settle();
    ASSERT_TRUE(setOffTo({400, 600}));
    settle();

    MapPath sentPath;
    const auto request = lastSent<vx::req_scene_move>();
    for (const auto& point : request.point())
        sentPath.emplace_back(point.point_x(), point.point_y());
    // The path that is sent begins with the place where the role stands and includes the corner.
    EXPECT_EQ(sentPath, (MapPath{{1200, 800}, {640, 660}, {400, 600}}));
}

// The server keeps the position only while the move flag is 1; with any other flag both the walk and the stop are
// reported as paths, never the stop alone.
TEST_F(MapWorld, TheMoveFlagChoosesBothTheWalkAndTheStopThatAreReported)
{
    // Besides 0 and 1, an unknown positive and a negative flag show that the choice is 1 or not 1,
    // rather than zero or not zero.
    for (const int flag : {0, 1, 2, -1}) {
        serverRole().record().set_moveflag(flag);
        session().sendRole();
        settle();
        standAt({1200, 800});
        // Drops what the setup and the previous flag sent, so the counts below belong to this
        // walk.
        clearSent();
        ASSERT_TRUE(setOffTo({400, 600})) << flag;
        settle();
        // Counted before the stop, so that the path sent at the start and the point sent at the
        // end can be told apart.
        const int walks = sentCount<vx::req_scene_move>();
        player().playerStopMove(true, true);
        settle();
        if (flag != 1) {
            EXPECT_EQ(walks, 1) << "the path as the walk starts, flag " << flag;
            ASSERT_EQ(sentCount<vx::req_scene_move>(), 2) << "and the point where it stops, flag " << flag;
            EXPECT_EQ(lastSent<vx::req_scene_move>().point_size(), 1) << flag;
        } else {
            EXPECT_EQ(sentCount<vx::req_scene_move>(), 0) << flag;
            EXPECT_GE(sentCount<vx::req_playerpos>(), 1) << flag;
        }
    }
}

TEST_F(MapWorld, APlaceFarOutsideTheMapIsReportedAsTheNearestNumbers)
{
    serverRole().record().set_moveflag(0);
    session().sendRole();
    settle();
    // As a float the first number rounds to 2147483648, one more than an int can hold, so the
    // place must be limited before it is turned into whole numbers. The checks below ask for the
    // right sign and a large size, not for an exact value.
    map().ChangeMapById(kTown, {2147483647.0f, -2147483647.0f});
    for (int step = 1; step <= CCMyMap::kLoadingSteps; ++step)
        map().MapLoadingHandle(step);
    player().playerStopMove(true, true);
    settle();

    const auto request = lastSent<vx::req_scene_move>();
    ASSERT_EQ(request.point_size(), 1);
    EXPECT_GT(request.point(0).point_x(), 1000000);
    EXPECT_LT(request.point(0).point_y(), -1000000);
}

TEST_F(MapWorld, NeverMoreThanFifteenTilesAndTheirTexturesAreHeld)
{
    const auto cachedTiles = [] {
        int count = 0;
        // The town has 6 rows of 9 tiles: tile 13 is row 1, column 4.
        for (int tile = 0; tile < 9 * 6; ++tile)
            count += engine::textureCache().find(mapfile::tileName(kTown, tile / 9, tile % 9)) != nullptr;
        return count;
    };

    ASSERT_TRUE(setOffTo({3900, 1500}));
    int mostTiles = 0;
    // The condition runs while the role walks, so it also serves to sample the highest number, of
    // tiles on the layer and of textures in the cache. The walk crosses most of the town.
    runUntil([&] {
        mostTiles = std::max({mostTiles, map().getPngMap()->getMapLayer()->childCount(), cachedTiles()});
        return !map().isWalking();
    });
    // Equality, so that the walk is also known to have reached the limit.
    EXPECT_EQ(mostTiles, 15);

    // These tiles are gone again before their pictures arrive.
    standAt({1300, 2700});
    // No frame runs between the two moves, so the pictures asked for at the first place arrive
    // when their tiles are no longer wanted.
    standAt({100, 100});
    frames(3);
    // At the corner of the map the window of 1280 by 720 covers 3 x 2 tiles of 512. A larger
    // number would mean that late pictures stayed in the cache.
    EXPECT_EQ(cachedTiles(), 6);
    for (const auto& tile : map().getPngMap()->getMapLayer()->children())
        EXPECT_EQ(tile->width(), 512);
}

TEST_F(MapWorld, AnExitIsAskedForOnceAndLeadsToItsMap)
{
    standAt({3900, 1500});
    ASSERT_TRUE(setOffTo({4260, 1500}));
    ASSERT_TRUE(runUntil([] { return isShowing(kField); }));
    // The role may stand on the exit for several frames before the answer comes, and must not ask
    // again in each of them.
    EXPECT_EQ(sentCount<gm::req_room_presence>(), 1);
    EXPECT_EQ(player().position(), Vec2(700, 1500));
    EXPECT_EQ(ownRole().getAttr(attr::kMapId), kField);
    // Of the residents only Ivy roams the fields.
    EXPECT_EQ(map().getMembers().size(), 1u);

    ASSERT_TRUE(setOffTo({400, 1500}));
    ASSERT_TRUE(runUntil([] { return isShowing(kTown); }));
    EXPECT_EQ(map().getMembers().size(), 8u);
}

TEST_F(MapWorld, AnExitStopsWhoeverMayNotPass)
{
    // Walks towards the exit from 4000 and expects the role to be held before 4125. Settling first
    // gives a request, if one was made, time to be counted.
    const auto tryExit = [this] {
        standAt({4000, 1500});
        setOffTo({4260, 1500});
        finishWalk();
        settle();
        EXPECT_LT(player().x(), 4125);
        EXPECT_EQ(sentCount<gm::req_room_presence>(), 0);
    };

    ownRole().setAttr(attr::kLevel, 101);
    tryExit();
    // Restored, so that the next refusals come from the team and not from the role's own level.
    ownRole().setAttr(attr::kLevel, 30);

    // The role leads, but 9999 has no figure on this map, and a captain does not leave without a
    // member. No tip is shown for this, nor for the role's own level above.
    formTeam({kUserId, 9999});
    tryExit();
    EXPECT_THAT(tips(), testing::IsEmpty());

    formTeam({kUserId, kAlder});
    // The member is now present and only its level stands in the way, which is the case that has a
    // tip.
    map().findMember(kAlder, 19001)->setLevel(101);
    tryExit();
    EXPECT_THAT(tips(), ElementsAre("This map does not suit a team member's level."));
}

TEST_F(MapWorld, TheServersExitsReplaceEachOtherAndJoinTheRoutes)
{
    EXPECT_FALSE(player().MoveToAddr(308, -1, {1280, 600}, -1));
    EXPECT_THAT(tips(), ElementsAre("Willow Town has no way to Old Vault"));

    // Two notices, each replacing the server's exits as a whole: the second must remove the exit
    // of the first as well as add its own.
    for (const Vec2 point : {Vec2{900, 620}, Vec2{1600, 800}}) {
        vx::rsp_dy_mapentry notice;
        notice.set_opt(vx::rsp_dy_mapentry::OPT_REPLACE);
        auto& exit = *notice.add_mapentry();
        exit.set_mapid(kTown);
        exit.set_tomapid(308);
        setPoint(*exit.mutable_point(), point);
        setPoint(*exit.mutable_topoint(), {1280, 600});
        push(notice);
    }
    EXPECT_FALSE(map().isMapEntry({900, 620}));
    // The new exit lands at 1280,600 and the goal is 1000,600, so the trip walks on after the
    // change of map.
    EXPECT_TRUE(player().MoveToAddr(308, -1, {1000, 600}, -1));
    EXPECT_TRUE(runUntil([] { return isShowing(308) && player().position() == Vec2(1000, 600); }));
}

// The field's exits lead to many maps that lead nowhere, and the server repeats one exit many times. Pushing that and
// searching it for a map that no exit leads to take a moment each.
TEST_F(MapWorld, ManyExitsArePushedAndSearchedInLinearTime)
{
    constexpr int kMany = 50'000;
    // Comparing every exit with every other would take 50,000 x 50,000 = 2.5 billion steps.
    constexpr double kBoundSeconds = 5;
    vx::rsp_mapentry table;
    table.set_lastupdatetime(2'000'000'000);
    for (int i = 0; i < kMany; ++i) {
        auto& exit = *table.add_items();
        exit.set_mapid(kField);
        exit.set_tomapid(500'000 + i);
        setPoint(*exit.mutable_point(), {100, 100});
        setPoint(*exit.mutable_topoint(), {100, 100});
    }
    vx::rsp_dy_mapentry repeated;
    repeated.set_opt(vx::rsp_dy_mapentry::OPT_REPLACE);
    for (int i = 0; i < kMany; ++i) {
        auto& exit = *repeated.add_mapentry();
        exit.set_mapid(kTown);
        exit.set_tomapid(kField);
        setPoint(*exit.mutable_point(), {900, 620});
        setPoint(*exit.mutable_topoint(), {1280, 600});
    }
    const auto transfers = map().getTransfers().size();

    double start = threadSeconds();
    push(table);
    push(repeated);
    EXPECT_LT(threadSeconds() - start, kBoundSeconds);
    // The field's exits add nothing to the town's transfers, and the 50,000 equal ones add a
    // single one.
    EXPECT_EQ(map().getTransfers().size(), transfers + 1);
    EXPECT_TRUE(map().isMapEntry({900, 620}));

    start = threadSeconds();
    EXPECT_FALSE(player().MoveToAddr(308, -1, {1280, 600}, -1));
    EXPECT_LT(threadSeconds() - start, kBoundSeconds);
    EXPECT_THAT(tips(), ElementsAre("Willow Town has no way to Old Vault"));
    // The last exit of the table is found too, so the quick refusal above does not come from
    // entries being left out.
    EXPECT_TRUE(player().MoveToAddr(500'000 + kMany - 1, -1, {100, 100}, -1));
}

// Routes across maps, searched as written: depth first in the order of the exits, never back to the map just left,
// and giving up on a map at its first exit to a map that the route already leads to.
class Routes : public MapWorld {
protected:
    // The yardstick for the client's route search. It returns 0 if found and -1 if not. The route
    // holds the maps entered, without the first, and on failure is left as it was on entry.
    static int search(int previous, int from, int target, std::vector<int>& route)
    {
        if (from == target)
            return 0;
        for (const CCMyMap::Exit& exit : map().getComEntrysArray()) {
            if (exit.mapId != from || exit.toMapId == previous)
                continue;
            // This gives up on the whole map and not just on this exit, so exits further down the
            // list are not tried. It also ends the recursion on a ring of exits, since each map
            // can be on the route once.
            if (std::ranges::find(route, exit.toMapId) != route.end())
                return -1;
            route.push_back(exit.toMapId);
            if (search(from, exit.toMapId, target, route) == 0)
                return 0;
            route.pop_back();
        }
        return -1;
    }

    // The route from the map, or nothing.
    static std::optional<std::vector<int>> expected(int from, int target)
    {
        std::vector<int> route;
        // Passing the first map as its own predecessor skips an exit that leads from it back to
        // itself.
        if (search(from, from, target, route) != 0)
            return std::nullopt;
        // The player's own list ends with this mark, so it is added for the comparison.
        route.push_back(CCMyPlayer::kNone);
        return route;
    }

    std::optional<std::vector<int>> travel(int from, int target)
    {
        // Only the role's map number is changed; the town stays loaded. That is enough for the
        // search, and it is put back below.
        ownRole().setAttr(attr::kMapId, from);
        const bool found = player().MoveToAddr(target, -1, {1000, 600}, -1);
        // Copied before the stop, which ends the trip that the route belongs to.
        auto route = player().routeMaps();
        player().playerStopMove(false, true);
        ownRole().setAttr(attr::kMapId, kTown);
        return found ? std::optional(route) : std::nullopt;
    }

    void setExits(const std::vector<std::pair<int, int>>& exits)
    {
        vx::rsp_mapentry table;
        // Each table gets a later time than the one before, so that it counts as newer.
        table.set_lastupdatetime(++stamp_);
        for (const auto& [from, to] : exits) {
            auto& exit = *table.add_items();
            exit.set_mapid(from);
            exit.set_tomapid(to);
            setPoint(*exit.mutable_point(), {1000, 600});
            setPoint(*exit.mutable_topoint(), {100, 100});
        }
        push(table);
        // An empty notice that replaces: exits left over from an earlier notice would otherwise
        // join the table's.
        vx::rsp_dy_mapentry none;
        none.set_opt(vx::rsp_dy_mapentry::OPT_REPLACE);
        push(none);
    }

    // Layers of two maps, each leading to both maps of the next layer: four exits a layer.
    static std::vector<std::pair<int, int>> layers(int first, int from, int rows)
    {
        std::vector<std::pair<int, int>> exits{{from, first}, {from, first + 1}};
        // The count may go past rows, as a layer is added whole: for 80 rows it goes 2, 6 and so
        // on to 78, and then 82. That makes 21 layers and 2^21 ways through them, about two
        // million, for a search that remembers nothing.
        for (int map = first; std::ssize(exits) < rows; map += 2) {
            for (const int left : {map, map + 1}) {
                exits.emplace_back(left, map + 2);
                exits.emplace_back(left, map + 3);
            }
        }
        return exits;
    }

    int stamp_ = 2'000'000'000;
};

TEST_F(Routes, EachTripTakesTheRouteOfTheSearchAsWritten)
{
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 random(7);
    int found = 0;
    for (int graph = 0; graph < 300; ++graph) {
        // Ten ids for each graph of 3 to 8 maps, so no graph shares a map with another.
        const int first = 700'000 + graph * 10;
        const int maps = 3 + static_cast<int>(random() % 6);
        std::vector<std::pair<int, int>> exits;
        for (int from = first; from < first + maps; ++from) {
            // Up to three exits for each map. Exits back to the same map are allowed, and repeated
            // ones are left out.
            for (int count = static_cast<int>(random() % 4); count > 0; --count) {
                const std::pair exit{from, first + static_cast<int>(random() % maps)};
                if (std::ranges::find(exits, exit) == exits.end())
                    exits.push_back(exit);
            }
        }
        // The search depends on the order of the exits, so that order is varied as well.
        std::ranges::shuffle(exits, random);
        setExits(exits);
        for (int target = first; target < first + maps; ++target) {
            const auto route = expected(first, target);
            found += route.has_value();
            ASSERT_EQ(travel(first, target), route) << "graph " << graph << " to " << target;
        }
    }
    // Each of the 300 graphs counts one trip from its first map to itself, so more than 300 means
    // that real routes were found too.
    EXPECT_GT(found, 300);
}

// The first time the search meets c (from p), c fails because y is on the route; the second time y is not, and the
// route runs through c.
TEST_F(Routes, AMapThatFailedOnlyBecauseOfTheRouteIsSearchedAgain)
{
    constexpr int s = 950'000, v = s + 1, w = s + 2, y = s + 3, z = s + 4, p = s + 5, c = s + 6, t = s + 7;
    // First s, w, v, y, z, p, c is tried: c leads to y, which is on the route, so c, p and z fail.
    // Then y leads to w, also on the route, so y gives up before it reaches t, and v and w fail.
    // From s the second exit gives p, c, y. There z and w fail in turn, as they lead back to p and
    // y, and y reaches t.
    setExits({{s, w}, {w, v}, {v, y}, {y, z}, {y, w}, {y, t}, {z, p}, {p, c}, {c, y}, {s, p}});
    EXPECT_EQ(expected(s, t), (std::vector<int>{p, c, y, t, CCMyPlayer::kNone}));
    EXPECT_EQ(travel(s, t), expected(s, t));
}

// No chain of exits reaches the first target, and the second lies behind the last exit, after the layers.
TEST_F(Routes, LayersOfMapsAreSearchedInTheirLength)
{
    constexpr int kRows = 80;
    constexpr int kUnreached = 799'999;
    int first = 800'000;
    const auto took = [&](int rows) {
        auto exits = layers(first, kTown, rows);
        // This is the town's last exit, so the layers are searched in vain before it is tried. The
        // gap of 5000 keeps its ids clear of those of the layers.
        exits.emplace_back(kTown, first + 5000);
        exits.emplace_back(first + 5000, first + 5001);
        setExits(exits);
        // Started after setExits, so that the time covers the two searches and not the push.
        double start = threadSeconds();
        EXPECT_EQ(travel(kTown, kUnreached), std::nullopt);
        EXPECT_EQ(travel(kTown, first + 5001), (std::vector{first + 5000, first + 5001, CCMyPlayer::kNone}));
        // Fresh ids for the next size, so that nothing remembered about these maps can help it.
        first += 10'000;
        return threadSeconds() - start;
    };
    expectLinearGrowth("the layers of maps", kRows, took);
}

TEST_F(MapWorld, ARouteCrossesTwoMapsAndKeepsItsLegWhenTheRoleMounts)
{
    standAt({3700, 1500});
    ASSERT_TRUE(player().MoveToAddr(kPetIsland, -1, {1280, 700}, -1));
    // The role mounts in the middle of the first leg. The speed must change at once, and the walk
    // and the maps still to come must be kept.
    roleData<VXGameRide>().onReqRideOperate(101, vx::RIDEOPERATE_TYPE_RIDE);
    settle();
    EXPECT_EQ(map().GetMoveSpeed(), 350);
    seconds(0.5f);
    EXPECT_EQ(player().getDirection(), facing::standing(facing::kRight));
    // Mounting raises the body, and the name hangs on the body; the opposite height keeps the name
    // where it was on the ground.
    EXPECT_EQ(player().getBody()->childByTag(CCMyPlayer::kNameTag)->y(), -player().getBody()->y());

    EXPECT_TRUE(runUntil([] { return isShowing(kPetIsland) && player().position() == Vec2(1280, 700); }));
    EXPECT_FALSE(player().isTravelling());
}

TEST_F(MapWorld, ATaskLeadsToItsGoalOnAnyMap)
{
    player().gotoDoTask(101);
    finishWalk();
    EXPECT_EQ(player().position(), Vec2(1450, 1180));
    // The walk to the elder ends with him selected. The dialog is closed so that it does not stand
    // in the way of the next task.
    EXPECT_EQ(map().getSelectNpc(), 1001);
    map().closeNpcDialog();

    sandbox::startTask(session(), 102);
    // The task starts on the server's side, and the client has to hear of it before it can be led
    // there.
    settle();
    standAt({3300, 1500});
    player().gotoDoTask(102);
    // Reaching the goal is enough to report this task as finished, without a dialog.
    ASSERT_TRUE(runUntil([this] { return sentCount<gm::req_task_operate>() > 0; }));
    EXPECT_EQ(lastSent<gm::req_task_operate>().opttask(), gm::req_task_operate::OPERTASK_FINISH);

    sandbox::startTask(session(), 103);
    settle();
    player().gotoDoTask(103);
    // The third task lies on another map, so the trip has to go through the exit before it walks
    // to its goal.
    EXPECT_TRUE(runUntil([] { return isShowing(kField) && player().position() == Vec2(1800, 1500); }));
}

TEST_F(MapWorld, ATeleportNeedsNoWalkButThePetIslandIsEnteredFromItsLanding)
{
    map().conveyToMap(kField);
    ASSERT_TRUE(runUntil([] { return isShowing(kField); }));
    // Nobody walked, so the role appears at the place given for the map and not at the landing of
    // an exit.
    EXPECT_EQ(player().position(), Vec2(1200, 800));

    // The place in the town from which the island can be entered.
    standAt({4060, 2860});
    map().conveyToMap(kPetIsland);
    ASSERT_TRUE(runUntil([] { return isShowing(kPetIsland); }));

    map().presenceRoomScene(303, {1280, 600}, kPetIsland);
    EXPECT_THAT(tips(), testing::Contains("Pet Island has no way to Chess Garden"));
}

TEST_F(MapWorld, AFollowerWalksBehindItsCaptainAndNotByItself)
{
    formTeam({kAlder, kUserId, kBriar});
    // A follower can neither set off on this map nor start a trip by itself, even to a place on
    // the same map.
    EXPECT_FALSE(setOffTo({1500, 800}));
    EXPECT_FALSE(player().MoveToAddr(kTown, -1, {1500, 800}, -1));

    pushCaptainWalk({{900, 680}, {1900, 680}});
    seconds(6);
    EXPECT_THAT(placeOf(kAlder), IsNear(1900, 680));
    // The team was formed as Alder, the role, Briar, so the role ends one space behind, at 1836,
    // and Briar two, at 1772.
    EXPECT_THAT(player().position(), IsNear(1900 - kSpacing, 680));
    EXPECT_THAT(placeOf(kBriar), IsNear(1900 - 2 * kSpacing, 680));
    EXPECT_THAT(player().position() + map().getMapLayerPosition(), IsNear(640, 360));

    // The captain turns back west, so behind him is now to the east: the role ends at 1400 + 64 =
    // 1464.
    pushCaptainWalk({{1400, 680}});
    seconds(3);
    EXPECT_THAT(placeOf(kAlder), IsNear(1400, 680));
    EXPECT_THAT(player().position(), IsNear(1400 + kSpacing, 680));

    // An instant move of the captain takes the whole team to the same point, without spaces.
    map().memberFlashMoveCallBack(kAlder, 19001, {3900, 1500});
    EXPECT_EQ(player().position(), Vec2(3900, 1500));
    EXPECT_EQ(placeOf(kBriar), Vec2(3900, 1500));
}

TEST_F(MapWorld, AFollowerKeepsTheSpaceOfOneWhoIsNotOnTheMap)
{
    // This id belongs to the team but has no figure on the map. The space in the row comes from
    // the place in the team's list, so the role keeps two spaces and does not close up.
    constexpr int kAbsent = 9050;
    standAt({1900, 680});
    formTeam({kAlder, kAbsent, kUserId});
    pushCaptainWalk({{1400, 680}});
    seconds(8);
    EXPECT_THAT(placeOf(kAlder), IsNear(1400, 680));
    EXPECT_THAT(player().position(), IsNear(1400 + 2 * kSpacing, 680));
}

TEST_F(MapWorld, ACaptainReportsItsWalkAndIsFollowed)
{
    formTeam({kUserId, kAlder});
    ASSERT_TRUE(setOffTo({1900, 800}));
    seconds(5);
    // On open ground the report holds two points, the start and the goal.
    EXPECT_EQ(lastSent<vx::req_teamleader_move>().point_size(), 2);
    EXPECT_THAT(placeOf(kAlder), IsNear(1900 - kSpacing, 800));

    // An instant move ends the walk under way.
    ASSERT_TRUE(setOffTo({1200, 800}));
    frames(5);
    standAt({2300, 2000});
    // Time passes before the check, so that a walk still running would have carried the role away
    // again.
    seconds(1);
    EXPECT_EQ(player().position(), Vec2(2300, 2000));
    EXPECT_EQ(placeOf(kAlder), Vec2(2300, 2000));
}

TEST_F(MapWorld, AReportedPositionIsWalkedToOnlyWhenItIsFarAndInSight)
{
    const auto report = [this](Vec2 point) {
        vx::rsp_playerpos notice;
        notice.set_mapid(kTown);
        auto& position = *notice.add_pos();
        position.set_userid(kAlder);
        position.set_playerid(19001);
        position.set_poitx(static_cast<int>(point.x));
        position.set_poity(static_cast<int>(point.y));
        push(notice);
    };

    // Alder stands at 900,680. This report is 128 points away, and he stays where he is.
    report({1028, 680});
    seconds(1);
    EXPECT_EQ(placeOf(kAlder), Vec2(900, 680));
    report({1200, 680});
    // At 300 points he does walk: right after the notice he has hardly left, and 1.2 s later he
    // has arrived.
    EXPECT_LT(placeOf(kAlder).x, 1000);
    seconds(1.2f);
    EXPECT_EQ(placeOf(kAlder), Vec2(1200, 680));

    // The role is now some 2700 points away and the window shows 640 to each side. Out of sight,
    // even a small correction is made at once.
    standAt({3900, 1500});
    report({1210, 690});
    EXPECT_EQ(placeOf(kAlder), Vec2(1210, 690));
}

TEST_F(MapWorld, AResidentOfTheFirstMapShowsItsMount)
{
    constexpr int kFern = 9006; // she rides from the first entry on, and so before the own mounts are known
    seconds(1);
    const CCMemberControl* rider = map().findMemberControl(kFern);
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->getRideId(), 1); // the figure of the flying sword
    // The ride is known before its picture is on show, so the mount itself gets up to three
    // seconds.
    EXPECT_TRUE(runUntil([this] { return shows("tag:" + std::to_string(CCMemberControl::kMountTag)); }, 3));
    EXPECT_EQ(map().findMemberControl(kAlder)->getRideId(), 0);
}

// An NPC's tag is its id x 256 + 1, so elder 1001 has 256257, here also the user id of a player.
// Figures must therefore be looked up by kind, and not by the number alone.
TEST_F(MapWorld, TheLowestFigureIsInFrontAndAPlayerIsNoNpc)
{
    // This user id is the elder's tag.
    auto arrival = arrivalInTown(256257, 5);
    push(arrival);
    // The elder stands at 1450,1180: the other player behind him, the role in front of him.
    standAt({1500, 1100});
    frames();

    const auto* other = map().findMemberControl(256257);
    ASSERT_NE(other, nullptr);
    // A higher y lies further back: the other player at 1250, the elder at 1180 and the role at
    // 1100 have to be drawn in this order.
    EXPECT_LT(other->z(), map().FindNpc(1001)->z());
    EXPECT_LT(map().FindNpc(1001)->z(), player().z());
    EXPECT_LT(player().z(), map().findMemberControl(kBriar)->z());

    // Once it has moved, the own figure is behind both.
    standAt({1500, 1300});
    frames();
    EXPECT_LT(player().z(), other->z());
    EXPECT_LT(other->z(), map().FindNpc(1001)->z());

    arrival.set_method(gm::rsp_room_sync_member::SYNC_DELETE);
    push(arrival);
    EXPECT_EQ(map().findMemberControl(256257), nullptr);
    // Removing the player by its id must leave the NPC with the same number on the map.
    EXPECT_NE(map().FindNpc(1001)->parent(), nullptr);
}

// The room is searched for the figures' players when its members change, and not at each frame.
TEST_F(MapWorld, ThePlayersOfTheRoomOnOtherMapsCostTheFramesNothing)
{
    const auto twoSeconds = [this] { return secondsOf([this] { frames(120); }); };
    // Measured first, in the same process, so that the limit follows the speed of the machine.
    const double alone = twoSeconds();
    vx::obj_scenemember figure;
    figure.set_mapid(kField);
    setPoint(*figure.mutable_point(), {500, 500});
    for (int id = 700'000; id < 720'000; ++id) {
        gm::obj_room_member record;
        record.set_userid(id);
        record.set_playerid(id + 1);
        record.set_nickname("Far");
        record.set_data(figure.SerializeAsString());
        // Added to the room directly, without a notice. The figures are in the field, so none of
        // the 20,000 is shown in the town.
        map().findCurRoom()->appendMember(record);
    }
    const double crowded = twoSeconds();
    // Twice the time and half a second leave room for noise; searching 20,000 members in each of
    // 120 frames would be 2.4 million visits for every figure.
    EXPECT_LT(crowded, 2 * alone + 0.5) << alone << " s alone";
}

TEST_F(MapWorld, AFigureWhosePlayerLeftTheRoomUntoldIsNotSortedUntilThePlayerIsBack)
{
    gm::obj_room_member record;
    record.set_userid(9500);
    record.set_playerid(19500);
    vx::obj_scenemember figure;
    figure.set_mapid(kTown);
    setPoint(*figure.mutable_point(), {1400, 1250});
    record.set_data(figure.SerializeAsString());
    auto& room = *map().findCurRoom();
    room.appendMember(record);
    // The member went into the room without a notice, and the next frames bring its figure onto
    // the map.
    frames();
    auto* other = map().findMemberControl(9500);
    ASSERT_NE(other, nullptr);
    EXPECT_GT(other->z(), 0);

    room.clearMember();
    // A value that sorting would not give. If it is still there after the frames, the figure was
    // left alone, as it has no player to take a place from.
    other->setZ(-7);
    frames();
    EXPECT_EQ(other->z(), -7);
    // The same record again, as a new member: the figure already on the map must find its player
    // once more.
    room.appendMember(record);
    frames();
    EXPECT_GT(other->z(), 0);
}

// The mark that turns over a player's head while the player is in a battle.
engine::Node* fightMarkOf(const CCMemberControl& figure)
{
    // The mark is the child that has an action. A paused action still counts, so the mark is found
    // out of battle too, but a body without one gives null.
    for (const auto& child : figure.getBody()->children()) {
        if (child->actionCount() > 0)
            return child;
    }
    return nullptr;
}

TEST_F(MapWorld, TheFightMarkTurnsOnlyWhileThePlayerIsInABattle)
{
    auto arrival = arrivalInTown(9500, 19500);
    push(arrival);
    vx::obj_scenemember figure;
    // The update starts from the data of the arrival, so that map and place stay the same and only
    // the state changes.
    ASSERT_TRUE(figure.ParseFromString(arrival.member().data()));
    const auto* other = map().findMemberControl(9500);
    ASSERT_NE(other, nullptr);
    engine::Node* mark = fightMarkOf(*other);
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isVisible());
    // Being hidden does not stop an action. The timers have to be paused too, or every figure's
    // mark would go on turning unseen.
    EXPECT_TRUE(mark->timers().isPaused()) << "out of battle as it comes onto the map";

    // Into the battle and out again, as both changes have to reach the mark.
    for (const bool fighting : {true, false}) {
        figure.set_memberstate(fighting ? VXGameSceneRoomMember::kFighting : 0);
        arrival.set_method(gm::rsp_room_sync_member::SYNC_UPDATE);
        arrival.mutable_member()->set_data(figure.SerializeAsString());
        push(arrival);
        EXPECT_EQ(mark->isVisible(), fighting);
        EXPECT_EQ(mark->timers().isPaused(), !fighting) << fighting;
    }
    EXPECT_TRUE(fightMarkOf(*map().findMemberControl(kAlder))->timers().isPaused());
}

// Each player that joins is looked for among the figures, and so is each NPC of a push. (Adding a figure also registers
// its touches, which is the engine's to keep in its length; what is timed here is the finding.)
TEST_F(MapWorld, ThousandsOfPlayersAndNpcsAreFoundInTheirLength)
{
    // The new NPCs borrow type and file from one of the sample world.
    const auto& model = *VXGameNpcMgr::getInstance()->findNpcItemById(2001);
    vx::rsp_npc table;
    table.set_lastupdatetime(2'000'000'000);
    // Ids 600,000 to 604,999. The checks at the end look up both, so the sizes that are measured
    // have to use up all 5,000.
    for (int id = 600'000; id < 605'000; ++id) {
        auto& npc = *table.add_items();
        npc.set_npcid(id);
        npc.set_ncpname("Walker");
        npc.set_level(1);
        npc.set_type(static_cast<vx::NPC_TYPE>(model.type));
        npc.set_filename(model.file);
    }
    push(table);

    // Held by pointer, because the map is given references to the members and a growing vector
    // would move them.
    std::vector<std::unique_ptr<VXGameSceneRoomMember>> people;
    int first = 600'000;
    const auto took = [&](int count) {
        vx::rsp_optnpc added;
        for (int id = first; id < first + count; ++id) {
            gm::obj_room_member record;
            record.set_userid(id);
            record.set_playerid(id + 1);
            record.set_nickname("Walker");
            vx::obj_scenemember figure;
            figure.set_mapid(kTown);
            setPoint(*figure.mutable_point(), {1400, 1250});
            auto& member = *people.emplace_back(std::make_unique<VXGameSceneRoomMember>());
            member.identify(record);
            member.setData(figure.SerializeAsString());
            map().AddMember(member);

            auto& npc = *added.add_npc();
            npc.set_npcid(id);
            npc.set_opt(vx::NPC_OPT_ADD);
            npc.set_mapid(kTown);
            setPoint(*npc.mutable_point(), {5000, 5000});
        }
        // Everything is added before the clock starts; the time covers moving the NPCs and looking
        // up the players.
        push(added);

        vx::rsp_optnpc moved;
        for (int id = first; id < first + count; ++id) {
            auto& npc = *moved.add_npc();
            npc.set_npcid(id);
            npc.set_opt(vx::NPC_OPT_CHANGE);
            npc.set_mapid(kTown);
            setPoint(*npc.mutable_point(), {6000, 5000});
        }
        const double start = threadSeconds();
        push(moved);
        for (int id = first; id < first + count; ++id) {
            map().findMemberControl(id);
            map().findMember(id, id + 1);
        }
        const double took = threadSeconds() - start;
        // The ids run on, so each size is measured with figures that are new, on top of those
        // already there.
        first += count;
        return took;
    };
    expectLinearGrowth("the players and NPCs found", 4'000, took);

    for (const int id : {600'000, 604'999}) {
        ASSERT_NE(map().FindNpc(id), nullptr) << id;
        EXPECT_EQ(map().FindNpc(id)->position(), (Vec2{6000, 5000}));
        EXPECT_EQ(map().FindNpc(id)->tag(), id * 256 + 1);
    }
    // Adding a player who is already on the map must not make a second figure.
    map().AddMember(*people.back());
    EXPECT_EQ(std::ranges::count(map().getMembers(), 604'999, &CCMemberControl::getUserId), 1);
    map().delMember(*people.front());
    EXPECT_EQ(std::ranges::count(map().getMembers(), 600'000, &CCMemberControl::getUserId), 0);
    map().deleteNpc(600'000);
    EXPECT_EQ(map().FindNpc(600'000), nullptr);
    // The neighbouring id is still found, so removing an NPC leaves the lookup of the others
    // intact.
    EXPECT_NE(map().FindNpc(600'001), nullptr);
}

TEST_F(MapWorld, TheServerAddsMovesAndRemovesNpcsOfThisMapOnly)
{
    const auto send = [this](vx::NPC_OPT operation, int mapId, Vec2 point) {
        vx::rsp_optnpc notice;
        auto& npc = *notice.add_npc();
        npc.set_npcid(2001);
        npc.set_opt(operation);
        npc.set_mapid(mapId);
        setPoint(*npc.mutable_point(), point);
        push(notice);
    };

    send(vx::NPC_OPT_ADD, kField, {1250, 850});
    EXPECT_EQ(map().FindNpc(2001), nullptr);
    send(vx::NPC_OPT_ADD, kTown, {1250, 850});
    // The role stands at 1200,800, so the NPC is 50 points away in each direction and counts as
    // near.
    EXPECT_TRUE(map().checkNearByNpc(2001));
    send(vx::NPC_OPT_CHANGE, kTown, {1301, 850});
    send(vx::NPC_OPT_CHANGE, kTown, {0, 800});
    // Both new points are more than 100 points from the role, and the dialog does not open.
    EXPECT_FALSE(map().showNpcDialog(2001));

    map().setSelectNpc(2001);
    send(vx::NPC_OPT_REMOVE, kTown, {});
    EXPECT_EQ(map().FindNpc(2001), nullptr);
    // Removing the selected NPC also clears the selection, which would otherwise name one that is
    // gone.
    EXPECT_EQ(map().getSelectNpc(), -1);
}

TEST_F(MapWorld, TaskFiguresAndTriggersFollowTheStateOfTheirTasks)
{
    overrideFile("map/101/monster_101.txt", "taskid:0; monster:1; 1,8001,1000,700;\n"
                                            "taskid:50; monster:1; 2,8001,1000,700; npc:1; 1006,0,1100,700;\n"
                                            "taskid:103; monster:1; 3,8001,1000,700; npc:1; 1008,0,1100,700;");
    overrideFile("map/101/101_101.txt", "taskid:101; rect:1300,700,50,200; plot:1; play:1; type:1;\n"
                                        "taskid:101; rect:1500,700,50,200; plot:1; play:0; type:1;");
    // The files are read while the map loads, so they have to be written before this.
    reloadTown();
    // The figures of task 0 belong to no task and are shown. Those of 103 are shown as well and
    // those of 50 are not, which leaves monsters 1 and 3.
    EXPECT_EQ(map().getMonsters().size(), 2u);
    EXPECT_EQ(map().FindNpc(1006), nullptr);
    EXPECT_EQ(map().FindNpc(1008)->getSpawnTaskId(), 103);
    map().deleteMonster(103, 0);
    EXPECT_EQ(map().FindMonster(3), nullptr);

    setOffTo({1800, 800});
    finishWalk();
    // The area at 1300 has play 1 and lets the role pass; the one at 1500 has play 0 and stops it
    // a few points inside its edge.
    EXPECT_NEAR(player().x(), 1503, 3);
    setOffTo({1800, 800});
    finishWalk();
    // The same way again: the area has done its work and no longer stops the role.
    EXPECT_EQ(player().x(), 1800);
}

TEST_F(MapWorld, APatrolGoesOnUntilThereIsNowhereToGo)
{
    player().setAutoFightMap(kTown);
    player().GotoTheRounds();
    seconds(4);
    // One leg is over by now, so walking still means that the patrol chose its next point by
    // itself.
    EXPECT_TRUE(map().isWalking());

    // Walled in: first with open ground out of reach, then with none at all.
    overrideFile("map/101/point.txt", "too short");
    // Type 1 starts from open ground and the polygon closes a part of it. Type 2 starts from
    // closed ground, and without polygons nothing is opened.
    for (const char* polygons : {"type:1 totalcount:1 point: 1100,2172 200,0 200,200 0,200;", "type:2 totalcount:0"}) {
        overrideFile("map/101/101.txt", polygons);
        reloadTown();
        player().setAutoFightMap(kTown);
        player().GotoTheRounds();
        // The patrol has to end in the call itself, as looking for another point would find none
        // that can be reached, however often it tried.
        EXPECT_FALSE(player().isPatrolling());
        EXPECT_FALSE(map().isWalking());
    }
    // Without open ground there is no point to draw, and the place where the role stands is
    // returned.
    EXPECT_EQ(map().getRandPoint(), Vec2(1200, 800));
}

TEST_F(MapWorld, AMapThatCannotBeShownLoadsAsNothingAndCanBeLeft)
{
    const LogCapture log;
    map().ChangeMapById(777, {100, 100});
    // All steps must run through without a map; a loading scene waiting for the last one would
    // otherwise stay.
    for (int step = 1; step <= CCMyMap::kLoadingSteps; ++step)
        map().MapLoadingHandle(step);
    tap(Vec2{700, 400});
    standAt({200, 200});
    seconds(2);
    // Once, although the steps, the tap, the move and two seconds of frames all come upon the map
    // that is not there.
    EXPECT_EQ(log.count("MapInitBy Name, mapid = 777"), 1);
    EXPECT_FALSE(map().isWalking());

    // The state left behind by the failed map must not keep the next one from loading and being
    // walked.
    enterMap(*this, kField, {1200, 800});
    EXPECT_TRUE(setOffTo({1200, 1000}));
}

TEST_F(MapWorld, EveryPlaceOfTheSampleWorldCanBeReachedFromItsMapsOrigin)
{
    const auto& tables = *VXGameMapMgr::getInstance();
    for (const auto& [mapId, row] : tables.maps()) {
        // The loading steps are left out: the grid is there after the change itself, and nothing
        // here needs the figures.
        map().ChangeMapById(mapId, row.origin);
        ASSERT_NE(map().getPngMap(), nullptr) << mapId;

        MapPath places;
        for (const auto& npc : tables.mapNpcs()) {
            if (npc.mapId == mapId)
                places.push_back(npc.point);
        }
        for (const auto& exit : tables.entries()) {
            if (exit.mapId == mapId || exit.toMapId == mapId)
                places.push_back(exit.mapId == mapId ? exit.point : exit.toPoint);
        }
        EXPECT_FALSE(map().isBarrier(row.origin)) << mapId;
        for (const Vec2 place : places) {
            // The barrier is asked about first, because findPath moves a goal in a barrier to open
            // ground and would hide it. An empty path fails too, so a place exactly on the origin
            // would be reported.
            EXPECT_FALSE(map().isBarrier(place) || AStar(map().getWalkGrid()).findPath(row.origin, place).empty())
                << mapId << ": " << place.x << "," << place.y;
        }
    }
}

const Catalogue shownMaps("map", {
                                     {"town", "Where a new role starts", Setting::MainScene,
                                      [](ScreenTest& test) { test.seconds(3.5f); }},
                                     {"field", "Town > the east exit", Setting::MainScene,
                                      [](ScreenTest& test) {
                                          // The place where the town's east exit leads, entered
                                          // directly instead of by a walk.
                                          enterMap(test, kField, {700, 1500});
                                      }},
                                 });

} // namespace
