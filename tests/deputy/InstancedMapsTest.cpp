// The instanced maps but the farm, and the map dialog, in the real main scene against the stand-in.

#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/DialogWorldMap.h"
#include "Scene/map/FigureBody.h"
#include "Scene/task/CCTaskLayer.h"
#include "deputy/DialogMopUp.h"
#include "deputy/DialogQhmj.h"
#include "deputy/DialogRevive.h"
#include "deputy/VXDeputyBase.h"
#include "deputy/VXDeputyChess.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "gamebase/Screens.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/map/VXGameNpcMgr.h"
#include "proto/msg_activity.pb.h"
#include "proto/msg_dailytask.pb.h"
#include "proto/msg_deputy.pb.h"
#include "proto/msg_qhmj.pb.h"
#include "proto/msg_vxcmd.pb.h"
#include "support/Catalogue.h"
#include "support/Growth.h"
#include "support/MainSceneTest.h"
#include "support/ProcessorTime.h"

#include <gmock/gmock.h>

using engine::Vec2;

namespace {

constexpr int kTown = 101;
constexpr int kPetIsland = 301;
constexpr int kChess = 303;
constexpr int kGangWar = 304;
constexpr int kVault = 308;
constexpr int kChessMaster = 2101;
// The kind of daily task that the vault's sweep is opened with. DialogMopUp gives no dialog for a
// kind without a task, as the sweep test checks with 999.
constexpr int kVaultDailyType = 2;

CCMyMap& map()
{
    return *CCMyMap::shareMyMap();
}

// The map's id alone does not tell that the map has finished loading or that the main scene is the
// one running, so a test may act on the map once all three hold.
bool isShowing(int mapId)
{
    return map().getCurMapId() == mapId && map().isLoaded() && screens::scenes().running() == screens::SceneKind::Main;
}

// Changes the map as the game would, waits until it is shown, then lets another 1.5 s pass. That
// time counts for whatever the map starts on entry, such as the fall on the gang war's map.
void enterMap(ScreenTest& test, int mapId, Vec2 point = {1280, 600})
{
    map().presenceRoomScene(mapId, point, map().getCurMapId());
    // A failed ASSERT leaves this helper but not the test that called it, so the caller goes on
    // with the failure recorded.
    ASSERT_TRUE(test.runUntil([=] { return isShowing(mapId); }));
    test.seconds(1.5f);
    test.settle();
}

CCMyPlayer& player()
{
    return *CCMyPlayer::getMyPlayer();
}

void openChessPost(ScreenTest& test)
{
    enterMap(test, kChess);
    DialogQhmj::open(catalogueHost(), kChessMaster);
    test.settle();
}

// Taking the post leads to its question. Once the post is taken, the dialog opens on the question
// at once and there is nothing to tap, hence the check.
void openChessQuestion(ScreenTest& test)
{
    openChessPost(test);
    if (test.shows("text:The next square")) {
        test.tap("text:The next square");
        test.settle();
    }
}

// Pushes the notice that an activity is over; status 2 is what the client shows as ended. Whether
// anything happens depends on the map the player is on.
void endActivity(ScreenTest& test, int activityId)
{
    vx::rsp_activityinf notice;
    auto& activity = *notice.add_activityinf();
    activity.set_activityid(activityId);
    activity.set_status(2);
    test.push(notice);
    test.settle();
}

// Opens the dialog directly instead of through the revive button, so there is no need to wait for
// the fall.
void openRevive(ScreenTest& test)
{
    enterMap(test, kGangWar);
    DialogRevive::open(catalogueHost(), 30);
    test.settle();
}

// The map comes first because the sweep dialog cannot be made outside an instanced map. The ASSERT
// reports that at once, before the screen is looked at.
void openSweep(ScreenTest& test)
{
    enterMap(test, kVault);
    ASSERT_NE(DialogMopUp::open(catalogueHost(), 1, kVaultDailyType), nullptr);
    test.settle();
}

// The tab's value is also the tag of its button, so it goes into the selector unchanged.
void openWorldMap(ScreenTest& test, int tab)
{
    DialogWorldMap::open(1);
    test.settle();
    test.tap("tag:" + std::to_string(tab));
    test.settle();
}

class InstancedMaps : public MainSceneTest {
protected:
    static int coins() { return ownRole().getAttr(attr::kCoin); }
    // The picture is a child of the button, so the button is its parent. The sweep dialog must be
    // open: the result of find is not checked, and the cast throws std::bad_cast if the parent is
    // of another type.
    engine::MenuItem& sweepButton()
    {
        return dynamic_cast<engine::MenuItem&>(*find("picture:saodang_start.png")->parent());
    }
    // Builds the picture's path from the keeper's own NPC row, so the selector follows the table
    // when the figure changes. The row has to exist, as the pointer is used unchecked.
    static std::string keeperHead()
    {
        return "picture:" + figure::folderOf(*VXGameNpcMgr::getInstance()->findNpcItemById(kChessMaster)) + "/head.png";
    }
};

// Each row pairs a map with the overlay it must bring, a text of that overlay and the question
// asked on leaving. All maps run in one scene, so the check for no overlay in the town also shows
// that nothing is carried into the next round.
TEST_F(InstancedMaps, EachIsEnteredWithItsOverlayAndLeftForTheTown)
{
    const struct {
        int mapId;
        VXDeputyBase::e_Deputy_Type type;
        const char* trace;
        const char* exitQuestion;
    } maps[] = {
        {301, VXDeputyBase::kPetIsland, "text:Go to the pond", "text:Leave the island?"},
        {303, VXDeputyBase::kChess, "text:Talk to the", "text:Leave the garden?"},
        {304, VXDeputyBase::kGangWar, "text:Our score", "text:Leave the battlefield?"},
        {306, VXDeputyBase::kIce, "text:Guard the wall", "text:Leave the trial?"},
        {308, VXDeputyBase::kHiddenCity, "text:Beat the", "text:Leave the vault?"},
    };
    for (const auto& each : maps) {
        SCOPED_TRACE(each.mapId);
        enterMap(*this, each.mapId);
        // The lines below use the overlay's pointer, so a missing one has to end the test here.
        ASSERT_NE(VXDeputyBase::current(), nullptr);
        EXPECT_EQ(VXDeputyBase::current()->getType(), each.type);
        EXPECT_EQ(VXDeputyBase::current()->getMapId(), each.mapId);
        EXPECT_TRUE(shows(each.trace));

        tap("text:Leave");
        settle();
        // Leave does not lead out by itself: the map changes after the question is answered with
        // yes.
        ASSERT_TRUE(shows(each.exitQuestion));
        answerQuestion(true);
        ASSERT_TRUE(runUntil([] { return isShowing(kTown); }));
        settle();
        EXPECT_EQ(VXDeputyBase::current(), nullptr);
    }
}

// The keeper's script asks about a post by its index, and a script may pass any number.
TEST_F(InstancedMaps, AKeepersScriptAsksAboutAPostPastTheLastOne)
{
    enterMap(*this, kChess);
    ASSERT_NE(VXDeputyChess::current(), nullptr);
    // The script puts both results into the caption of one menu item, where the test can read
    // them. 1e300 is a valid Lua number but fits no integer type, so it must be checked for its
    // range before it is converted to an index; -1 tries the other end.
    const std::string text = "local host = VXTaskLua:shareTaskLua()\n"
                             "host:createMenuItem(2, 0, 'post=' .. host:checkQhmjNpc(1e300) .. '&before=' .. "
                             "host:checkQhmjNpc(-1))\n"
                             "host:createMenuItem(3, 0, '')\nhost:setDialogType(0, -1)\n"
                             "function clickBtn(kind, text) return 0 end\n";
    auto* layer = CCTaskLayer::create(kChessMaster, text);
    ASSERT_NE(layer, nullptr);
    // Holds the layer alive through the tap, which may take it off its parent, because its command
    // text is read afterwards.
    const engine::Ref<CCTaskLayer> kept(layer);
    map().parent()->addChild(layer, 3, CCMyMap::kNpcDialogTag);
    tap("tag:2");
    EXPECT_EQ(layer->getCommandText(), "post=-1&before=-1");
}

TEST_F(InstancedMaps, ThousandsOfChessPostsArePushedInTheirLength)
{
    enterMap(*this, kChess);
    auto* chess = VXDeputyChess::current();
    ASSERT_NE(chess, nullptr);
    int first = 1'000'000;
    // Pushes one batch and returns the processor time of the push alone; the message is built
    // before the clock starts. Every batch takes new ids, because first moves on by count, so each
    // post but the repeated one is an insertion.
    const auto took = [&](int count) {
        vx::rsp_qhmj_mypost notice;
        notice.set_userid(kUserId);
        notice.set_playerid(kPlayerId);
        for (int id = first; id < first + count; ++id) {
            auto& post = *notice.add_mypost();
            post.set_postid(id);
            post.set_status(vx::QHMJ_STATUS_UNREACHED);
        }
        // The first again, now done.
        auto& again = *notice.add_mypost();
        // An id that is already stored must update its post and not add a second one. The size
        // expected below counts it once.
        again.set_postid(first);
        again.set_status(vx::QHMJ_STATUS_DONE);
        first += count;
        const double start = threadSeconds();
        push(notice);
        return threadSeconds() - start;
    };
    expectLinearGrowth("the posts", 20'000, took);
    // Three posts are there from the start, and the batches add 25'000 more. One batch begins at
    // 1'005'000, so that post was sent twice and ends as done, while 1'024'999, the last of all,
    // was sent once and stays unreached.
    EXPECT_EQ(chess->getPosts().size(), 3u + 25'000u);
    EXPECT_EQ(chess->getObjPostById(1'005'000)->status, vx::QHMJ_STATUS_DONE);
    EXPECT_EQ(chess->getObjPostById(1'024'999)->status, vx::QHMJ_STATUS_UNREACHED);
    // Compares addresses: the lookup must return the stored post itself, not a copy or an older
    // entry.
    EXPECT_EQ(&chess->getPosts().back(), chess->getObjPostById(1'024'999));
    EXPECT_EQ(chess->getObjPostById(1'025'000), nullptr);
}

// Goes through three posts in order. The first asks a question, is failed once and then solved;
// the second wants items; the third becomes the current one at the end.
TEST_F(InstancedMaps, AChessPostIsTakenAndAWrongAnswerCostsNothingButATry)
{
    enterMap(*this, kChess);
    ASSERT_NE(VXDeputyChess::current(), nullptr);
    ASSERT_EQ(VXDeputyChess::current()->getPosts().size(), 3u);

    show(DialogQhmj::create(kChessMaster));
    EXPECT_TRUE(shows("text:Chess Master"));
    EXPECT_TRUE(shows("text:The next square"));
    tap("text:The next square");
    settle();
    // Taking the post is a request of its own, and the question is shown after it.
    ASSERT_EQ(sent<vx::req_qhmj_opt>().size(), 1u);
    EXPECT_EQ(sent<vx::req_qhmj_opt>()[0].opt(), vx::QHMJ_OPT_TAKE);
    EXPECT_TRUE(shows("text:Which piece can leap"));

    tap("text:The tower");
    tap("text:Answer");
    settle();
    EXPECT_TRUE(shows("text:That is not right."));
    tap("text:OK");
    settle();
    EXPECT_FALSE(shows("class:DialogQhmj"));

    // Read after the wrong answer, so the reward checked below is that of the right one alone.
    const int before = coins();
    show(DialogQhmj::create(kChessMaster));
    // The post is still taken after a wrong answer, so the dialog opens on the question without a
    // second request to take it.
    EXPECT_TRUE(shows("text:Which piece can leap"));
    tap("text:Answer"); // nothing chosen yet
    settle();
    // The two are the taking and the wrong answer; tapping Answer with no choice made sends
    // nothing.
    EXPECT_EQ(sent<vx::req_qhmj_opt>().size(), 2u);
    tap("text:The horse");
    tap("text:Answer");
    settle();
    EXPECT_EQ(sent<vx::req_qhmj_opt>().back().questionselect(), 1);
    EXPECT_EQ(coins(), before + 1000);
    EXPECT_FALSE(shows("class:DialogQhmj")); // the finished post goes back to the keeper's words
    EXPECT_EQ(VXDeputyChess::current()->getCurrentPost()->postId, 2);

    // The next post wants two of the ten travel charms.
    show(DialogQhmj::create(kChessMaster));
    tap("text:The next square");
    settle();
    // The item's name and the wanted number are joined without a space, so this is two Travel
    // Charms.
    EXPECT_TRUE(shows("text:Travel Charm2"));
    EXPECT_EQ(find("text:Travel Charm2")->color(), engine::kWhite);
    tap("text:OK");
    settle();
    EXPECT_EQ(sent<vx::req_qhmj_opt>().back().opt(), vx::QHMJ_OPT_COMPLETE);
    // Looks at whether the field is present, not at its value, since an unset number would read as
    // 0. Handing in items must not send a choice.
    EXPECT_FALSE(sent<vx::req_qhmj_opt>().back().has_questionselect());
    EXPECT_EQ(VXDeputyChess::current()->getCurrentPost()->postId, 3);
}

// Post 3 is the first with status 1, so the keeper offers the one before it, post 2. Post 4,
// behind it, has a different status again and must not be picked.
TEST_F(InstancedMaps, TheKeeperOffersThePostBeforeTheFirstThatIsNotReached)
{
    enterMap(*this, kChess);
    vx::rsp_qhmj_mypost posts;
    // One element with its type written out is enough for the list's type to be deduced; the other
    // pairs follow it.
    for (const auto& [id, status] : {std::pair{1, 3}, {2, 3}, {3, 1}, {4, 2}}) {
        auto& post = *posts.add_mypost();
        post.set_postid(id);
        post.set_status(status);
        post.set_posttype(vx::QHMJ_TYPE_KILL_MONSTER);
        post.mutable_killmonster()->set_killmonsterid(id);
        post.mutable_killmonster()->set_npctip("Post " + std::to_string(id));
    }
    push(posts);
    settle();
    show(DialogQhmj::create(kChessMaster));
    EXPECT_TRUE(shows("text:Post 2"));

    // A kill is fought through a script command, and the dialog closes.
    tap("text:Post 2");
    settle();
    EXPECT_FALSE(shows("class:DialogQhmj"));
    // A post of this kind is not handled by the post request: what goes to the server is the
    // script command that names the post.
    EXPECT_EQ(sentCount<vx::req_qhmj_opt>(), 0);
    ASSERT_EQ(sentCount<vx::req_vxcmd>(), 1);
    EXPECT_EQ(lastSent<vx::req_vxcmd>().param(), "type=3&postid=2");
}

// Covers the two halves apart: first a keeper who exists but has no post, as the player is not on
// the chess map, then a post with an NPC id that the table does not know. What is known must still
// be shown.
TEST_F(InstancedMaps, AKeeperWithoutARowOrAPostShowsNothingOfThem)
{
    show(DialogQhmj::create(kChessMaster)); // no chess map, so no post
    EXPECT_TRUE(shows(keeperHead()));
    EXPECT_FALSE(shows("text:The next square"));
    tap("text:Chess Master");
    EXPECT_EQ(sentCount<vx::req_qhmj_opt>(), 0);
    // A tap near the corner lies outside the dialog's content and closes it.
    tap(Vec2{5, 5});
    settle();
    EXPECT_FALSE(shows("class:DialogQhmj"));

    enterMap(*this, kChess);
    show(DialogQhmj::create(999999)); // no NPC of that id
    EXPECT_FALSE(shows(keeperHead()));
    EXPECT_TRUE(shows("text:The next square"));
}

// The button and the dialog take turns: opening the dialog hides the button, and closing it
// without a revival brings the button back, whether by the close button or by a tap outside.
TEST_F(InstancedMaps, AFallenPlayerGetsTheReviveButtonUntilItsTimeIsUp)
{
    enterMap(*this, kGangWar);
    EXPECT_FALSE(shows("tag:30001"));
    // The fall comes some time after the map is entered, so the button must be absent before this
    // wait and present after it.
    seconds(3);
    settle();
    ASSERT_TRUE(shows("tag:30001"));

    tap("tag:30001");
    settle();
    EXPECT_TRUE(shows("class:DialogRevive"));
    EXPECT_FALSE(shows("tag:30001"));
    EXPECT_TRUE(shows("text:Revival in"));
    tap("picture:gang/close.png");
    settle();
    EXPECT_FALSE(shows("class:DialogRevive"));
    EXPECT_TRUE(shows("tag:30001"));

    tap("tag:30001");
    settle();
    tap(Vec2{5, 5}); // outside its buttons
    settle();
    EXPECT_FALSE(shows("class:DialogRevive"));
    EXPECT_TRUE(shows("tag:30001"));

    // No revival was paid for, so the button can go only because the time ran out. The clock is
    // not started again by opening and closing the dialog.
    seconds(31);
    settle();
    EXPECT_FALSE(shows("tag:30001"));
}

TEST_F(InstancedMaps, ARevivalIsPaidForAndEndsTheFall)
{
    enterMap(*this, kGangWar);
    seconds(3);
    settle();
    EXPECT_TRUE(shows("text:(Fallen)"));
    tap("tag:30001");
    settle();
    // The price may come out of either kind of gold, so the two are added up and the sum is
    // compared: it must drop by 10.
    const int gold = ownRole().getAttr(attr::kGoldSys) + ownRole().getAttr(attr::kGoldUser);
    tap("picture:comm/revive.png");
    settle();
    EXPECT_FALSE(shows("class:DialogRevive"));
    ASSERT_EQ(sentCount<vx::req_vxcmd>(), 1);
    EXPECT_EQ(lastSent<vx::req_vxcmd>().cmdid(), 23);
    // Both signs of the fall, the button and the mark by the name, have to go once the revival is
    // paid.
    EXPECT_FALSE(shows("tag:30001"));
    EXPECT_FALSE(shows("text:(Fallen)"));
    EXPECT_EQ(ownRole().getAttr(attr::kGoldSys) + ownRole().getAttr(attr::kGoldUser), gold - 10);
}

// The same notice is sent on two maps. On the ice map it belongs to another activity and changes
// nothing; on the gang war's own map it starts the countdown that leads out.
TEST_F(InstancedMaps, TheEndOfAnActivityLeadsOutOfItsOwnMapOnlyAfterTenSeconds)
{
    enterMap(*this, 306);
    endActivity(*this, 6); // the gang war's, on the ice map
    EXPECT_FALSE(shows("picture:gang/ttbg.png"));

    // Leaving by hand sends an exit request too, which is why the counts below start from 1 and
    // not from 0.
    tap("text:Leave");
    answerQuestion(true);
    ASSERT_TRUE(runUntil([] { return isShowing(kTown); }));
    enterMap(*this, kGangWar);
    endActivity(*this, 6);
    EXPECT_TRUE(shows("picture:gang/ttbg.png"));
    EXPECT_TRUE(shows("text:Ended"));
    seconds(9);
    EXPECT_EQ(sentCount<vx::req_exit_deputy>(), 1); // the one from the ice map
    // The two waits stand on either side of the limit: after 9 s no new exit request may have been
    // sent, and after 10.5 s there must be one.
    seconds(1.5f);
    EXPECT_EQ(sentCount<vx::req_exit_deputy>(), 2);
    EXPECT_EQ(lastSent<vx::req_exit_deputy>().mapid(), kGangWar);
    ASSERT_TRUE(runUntil([] { return isShowing(kTown); }));
}

TEST_F(InstancedMaps, TheMapDialogShowsTheWorldAndWalksToAPlaceOfTheCurrentMap)
{
    show(DialogWorldMap::create(1));
    // Each place on the world picture is tagged with the id of its map, so a map without a place
    // has no such tag.
    for (const int mapId : {101, 102, 301, 303, 304, 306, 308})
        EXPECT_TRUE(shows("tag:" + std::to_string(mapId))) << mapId;
    EXPECT_FALSE(shows("tag:309")); // the farm has no place on the world
    EXPECT_TRUE(shows("picture:worldmap/self1.png"));

    // The tabs are tagged 850000 for the world and 850001 for the current map. Each switch has to
    // remove the other tab's picture as well as show its own.
    tap("tag:850001");
    settle();
    EXPECT_FALSE(shows("picture:worldmap/world.png"));
    EXPECT_TRUE(shows("picture:map/101/101.png"));
    ASSERT_FALSE(map().getTransfers().empty());
    EXPECT_TRUE(shows("class:CCEnterySprite"));
    tap("tag:850000");
    settle();
    EXPECT_TRUE(shows("picture:worldmap/world.png"));
    EXPECT_FALSE(shows("picture:map/101/101.png"));

    // The NPC button is an engine control; its caption is the NPC's name.
    tap("tag:850001");
    settle();
    // Takes the first NPC place listed for the town, so the test does not depend on a fixed name
    // or position.
    const VXGameMapNpc* place = nullptr;
    for (const auto& each : VXGameMapMgr::getInstance()->mapNpcs()) {
        if (each.mapId == kTown && !place)
            place = &each;
    }
    ASSERT_NE(place, nullptr);
    tap("text:" + VXGameNpcMgr::getInstance()->findNpcItemById(place->npcId)->name);
    settle();
    EXPECT_FALSE(shows("class:DialogWorldMap"));
    ASSERT_TRUE(runUntil([] { return !map().isWalking(); }, 60));
    // The walk ends near the place and not exactly on it, so a distance below 60 is accepted.
    EXPECT_LT(player().position().distanceTo(place->point), 60);

    // The tap on the NPC closed the dialog, so it is opened anew to try the other kind of target,
    // the map's transfers.
    openWorldMap(*this, DialogWorldMap::kCurrentMapTab);
    tap("class:CCEnterySprite");
    settle();
    EXPECT_FALSE(shows("class:DialogWorldMap"));
    EXPECT_TRUE(map().isWalking());
}

TEST_F(InstancedMaps, EveryNameOnTheViewOfTheCurrentMapTakesATapAndWalksThere)
{
    for (const char* name : {"Healer Sage", "Alchemist Moss", "Smith Coal"}) {
        // Each tap closes the dialog, so every name needs a newly opened one.
        openWorldMap(*this, DialogWorldMap::kCurrentMapTab);
        tap(std::string("text:") + name);
        settle();
        EXPECT_FALSE(shows("class:DialogWorldMap")) << name;
        EXPECT_TRUE(map().isWalking()) << name;
    }
}

// The content is 767 x 452; its left half, 60 % of the width, bears the results.
TEST_F(InstancedMaps, TheSweepsResultsFrameStandsAboveTheMiddleOfItsHalfUnderItsHeadingAndCount)
{
    enterMap(*this, kVault);
    show(DialogMopUp::create(1, kVaultDailyType));
    auto* heading = find("picture:saodang_result.png");
    auto* count = find("text:Runs left to buy: 2");
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(count, nullptr);
    // The frame is a sibling of the heading, so their boxes are in the same coordinates. The half
    // is 767 x 0.6 = 460.2 wide and its middle is 230.1. The frame's top is 248 + 386 / 2 = 441,
    // so the heading and the count begin at 446.
    const engine::Rect frame = heading->parent()->childByTag(1000)->box();
    // The widths come from a percentage and are not exact in floating point, hence the tolerance
    // here and for the middle.
    EXPECT_NEAR(frame.width, 416.2f, 0.01f);
    EXPECT_FLOAT_EQ(frame.height, 386);
    EXPECT_NEAR(frame.center().x, 230.1f, 0.01f);
    EXPECT_FLOAT_EQ(frame.center().y, 248);
    EXPECT_FLOAT_EQ(heading->box().x, frame.x);
    EXPECT_FLOAT_EQ(heading->box().y, frame.top() + 5);
    EXPECT_FLOAT_EQ(count->box().right(), frame.right());
    EXPECT_FLOAT_EQ(count->box().y, frame.top() + 5);
}

TEST_F(InstancedMaps, ASweepPaysForTheRemainingRunsAndShowsTheirOutcomes)
{
    EXPECT_EQ(DialogMopUp::create(1, kVaultDailyType), nullptr); // not on an instanced map
    enterMap(*this, kVault);
    show(DialogMopUp::create(1, kVaultDailyType));
    // One that fails takes nothing from the open one.
    EXPECT_EQ(DialogMopUp::create(1, 999), nullptr); // no daily task of that kind
    settle();
    EXPECT_TRUE(shows("text:Tap Sweep"));
    EXPECT_TRUE(shows("text:Free from VIP 3 on")); // the sample role is a VIP of a higher level
    EXPECT_TRUE(shows("text:Runs left to buy: 2"));
    tap("picture:saodang_start.png");
    settle();
    EXPECT_EQ(sentCount<vx::req_quikcomplete_dailytask>(), 1);
    EXPECT_FALSE(shows("text:Tap Sweep"));

    // The two runs are revealed one a second, and the button waits for the end of the finish.
    const auto revealed = [this] { return findAll("picture:active/saodang/saodang_frame.png").size(); };
    // The answer has arrived by now, but its runs are held back and shown one by one, so none may
    // be visible yet.
    EXPECT_EQ(revealed(), 0u);
    for (std::size_t second = 1; second <= 2; ++second) {
        seconds(1);
        EXPECT_EQ(revealed(), second);
        // The button stays disabled until everything is shown, which keeps a second sweep from
        // starting in between.
        EXPECT_FALSE(sweepButton().isEnabled());
    }
    EXPECT_TRUE(shows("text:Run 1"));
    EXPECT_TRUE(shows("text:Run 2"));
    // Each run's cost is the cost's word as the table gives it, a colon and the count.
    const auto costs = findAll("text:Cost :");
    // The selector matches a part of the text, so it finds both costs. The full text is compared
    // below to check the number as well.
    ASSERT_EQ(costs.size(), 2u);
    for (const auto* cost : costs)
        EXPECT_EQ(dynamic_cast<const engine::Label&>(*cost).text(), "Cost :10");
    // The finish picture comes in the third second, after both runs. It is gone 1.5 s later, and
    // from then on the button works again.
    seconds(1);
    EXPECT_TRUE(shows("picture:saodang_finish.png"));
    EXPECT_FALSE(sweepButton().isEnabled());
    seconds(1.5f);
    EXPECT_FALSE(shows("picture:saodang_finish.png"));
    EXPECT_TRUE(sweepButton().isEnabled());
    EXPECT_TRUE(shows("text:Refresh to sweep again"));

    // With no run left, the sweep offers the refresh instead.
    tap("picture:saodang_start.png");
    settle();
    // The count is still 1: this tap leads to the question about paying and must not send a sweep.
    EXPECT_EQ(sentCount<vx::req_quikcomplete_dailytask>(), 1);
    EXPECT_TRUE(shows("text:Pay 20 rubies"));
}

// Each row gives a screen's key, the way to it in the game, its setting and the function that
// brings it up. Map screens use a plain function, while dialogs go through opens with the dialog's
// type.
const Catalogue screens(
    "instanced",
    {
        {"pet_island", "Map > Pet Island", Setting::MainScene, [](ScreenTest& test) { enterMap(test, kPetIsland); }},
        {"chess", "Map > Chess Garden", Setting::MainScene, [](ScreenTest& test) { enterMap(test, kChess); }},
        {"chess_post", "Chess Garden > the Chess Master", Setting::MainScene, opens<DialogQhmj>(openChessPost)},
        {"chess_question", "Chess Garden > the Chess Master > take the post", Setting::MainScene,
         opens<DialogQhmj>(openChessQuestion)},
        {"gang_war", "Map > War Field", Setting::MainScene, [](ScreenTest& test) { enterMap(test, kGangWar); }},
        {"gang_war_fallen", "War Field > fallen", Setting::MainScene,
         [](ScreenTest& test) {
             enterMap(test, kGangWar);
             // Entering the map does not show the fall yet; it comes a little later, so this
             // screen needs extra time.
             test.seconds(2);
         }},
        {"gang_war_ended", "War Field > the activity is over", Setting::MainScene,
         [](ScreenTest& test) {
             enterMap(test, kGangWar);
             endActivity(test, 6);
         }},
        {"revive", "War Field > fallen > revive", Setting::MainScene, opens<DialogRevive>(openRevive)},
        {"ice", "Map > Dragon's Lair", Setting::MainScene, [](ScreenTest& test) { enterMap(test, 306); }},
        {"vault", "Map > Old Vault", Setting::MainScene, [](ScreenTest& test) { enterMap(test, kVault); }},
        {"sweep", "Old Vault > sweep", Setting::MainScene, opens<DialogMopUp>(openSweep)},
        {"world_map", "Main scene > the map corner", Setting::MainScene,
         opens<DialogWorldMap>([](ScreenTest& test) { openWorldMap(test, DialogWorldMap::kWorldTab); })},
        {"world_map_here", "Map > second tab", Setting::MainScene,
         opens<DialogWorldMap>([](ScreenTest& test) { openWorldMap(test, DialogWorldMap::kCurrentMapTab); })},
    });

} // namespace
