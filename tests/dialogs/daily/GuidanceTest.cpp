// The guidance of a refused map entry and the activity notice, in the real main scene with the sample role of
// level 30: Frost Peaks, east of the town, asks for level 40.

#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "dialogs/daily/DialogActivityTip.h"
#include "dialogs/daily/DialogKaDian.h"
#include "engine/ControlButton.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/map/VXGameMapMgr.h"
#include "proto/msg_activity.pb.h"
#include "proto/msg_map.pb.h"
#include "proto/msg_scene.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Session.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Refused map entries and activity notices are played through on the client's side of a running
// main scene. The catalogue entries bring the dialogs up as named screens, while the tests open
// them through the map or through show, tap a button by its tag, and read the result from the
// options, the map's state or the last request sent. Opening and tapping take effect over several
// frames, so settle or runUntil has to come between an action and the check of its result.
constexpr int kFrostPeaks = 103;
constexpr int kMistyFields = 102;
constexpr int kOldRoad = 201;

CCMyMap& map()
{
    return *CCMyMap::shareMyMap();
}

// The panel comes up as a side effect of the map's own entry check, so the returned refusal is
// dropped here.
void refuse(ScreenTest& test, int mapId)
{
    map().canEnterTransfer(mapId);
    test.settle();
}

const Catalogue
    screens("guidance",
            {
                {"level",
                 "Walk into the exit to Frost Peaks",
                 Setting::MainScene,
                 {[](ScreenTest& test) { refuse(test, kFrostPeaks); }, {"DialogKaDian"}}},
                {"story",
                 "Walk into the exit of a story map",
                 Setting::MainScene,
                 {[](ScreenTest& test) {
                      // The panel is put on the map directly, without asking whether the entry is
                      // allowed, so this screen does not depend on the role's level being refused.
                      DialogKaDian::open(&map(), kOldRoad);
                      test.settle();
                  },
                  {"DialogKaDian"}}},
                {"level_12", "Walk into the exit to Frost Peaks at level 12", Setting::MainScene,
                 [](ScreenTest& test) {
                     // The level is changed in the server's record and then sent, so the client
                     // takes it over as it would a real role update. Settling before create
                     // matters because the options depend on the level.
                     test.serverRole().record().set_level(12);
                     test.session().sendRole();
                     test.settle();
                     test.show(DialogKaDian::create(kFrostPeaks));
                 }},
                {"activity_notice", "An activity begins", Setting::MainScene, opens<DialogActivityTip>(1, 2)},
            });

class Guidance : public MainSceneTest {
protected:
    // The option's "Go"; other nodes of the scene share small tags.
    engine::Node* goButton(int option) const
    {
        // The tag is the option's number. The class test comes first, so the walk up three parents
        // is made for buttons alone. If the panel's layout gains or loses a level of nesting,
        // nothing matches and the result is nullptr.
        for (auto* node : findAll("tag:" + std::to_string(option)))
            if (dynamic_cast<engine::ControlButton*>(node) &&
                dynamic_cast<DialogKaDian*>(node->parent()->parent()->parent()))
                return node;
        return nullptr;
    }
};

TEST_F(Guidance, ARefusedEntryShowsTheGuidanceOnceAndItsDailyOptionOpensTheCalendar)
{
    // Both refusals happen before the scene settles, so the count of one below shows that a second
    // refusal adds no second panel even when the first has just been asked for.
    EXPECT_FALSE(map().canEnterTransfer(kFrostPeaks));
    EXPECT_FALSE(map().canEnterTransfer(kFrostPeaks));
    settle();
    EXPECT_EQ(findAll("class:DialogKaDian").size(), 1u);
    auto* guidance = find<DialogKaDian>("class:DialogKaDian");
    ASSERT_NE(guidance, nullptr);
    EXPECT_EQ(guidance->parent(), &map());
    EXPECT_TRUE(shows("text:Frost Peaks"));
    ASSERT_FALSE(guidance->options().empty());
    // The ends of the list are fixed here and the middle is left open, because what lies between
    // depends on the tasks that the role holds.
    EXPECT_EQ(guidance->options().front(), DialogKaDian::kBestMap);
    EXPECT_EQ(guidance->options().back(), DialogKaDian::kDaily);

    tap(goButton(DialogKaDian::kDaily));
    settle();
    EXPECT_FALSE(shows("class:DialogKaDian"));
    EXPECT_TRUE(shows("class:DialogDailyActive"));
}

TEST_F(Guidance, ALowLevelPlayerIsOfferedOnlyHisSideTaskAndThePanelShrinksForTheRest)
{
    // This sets the attribute in the client's role alone, with no message from the server, so it
    // holds at once and needs no settle.
    ownRole().setAttr(attr::kLevel, 12);
    auto* guidance = show(DialogKaDian::create(kFrostPeaks));
    // The sample role holds a side task; neither the best map (below level 15) nor the calendar (below 30) is offered.
    EXPECT_THAT(guidance->options(), ElementsAre(DialogKaDian::kJournal));
    // The full panel of four options measures 316 and each missing option takes off a row of 45.
    // With one option left, 316 - 135 = 181, so the content itself is 176 high after the margin of
    // 5.
    EXPECT_FLOAT_EQ(guidance->content().height() + 5, 316 - 3 * 45);
}

TEST_F(Guidance, AStoryMapOffersItsUnfinishedTask)
{
    auto* guidance = show(DialogKaDian::create(kOldRoad));
    // ElementsAre checks the order as well as the members. The unfinished story task has to come
    // first, before the three options that do not depend on the map being a story map.
    EXPECT_THAT(guidance->options(), ElementsAre(DialogKaDian::kStoryTask, DialogKaDian::kBestMap,
                                                 DialogKaDian::kJournal, DialogKaDian::kDaily));
    EXPECT_TRUE(shows("text: Task:Road Bandits"));
    EXPECT_FLOAT_EQ(guidance->content().height() + 5, 316);
}

TEST_F(Guidance, TheBestMapIsTheHighestThatTheLevelReaches)
{
    // Map ids do not follow the levels: 201 is the answer at 37, yet 103 replaces it at 45. Level
    // 30 still gets 102, and 0 means that no map is within reach.
    EXPECT_EQ(DialogKaDian::bestMapFor(30), kMistyFields);
    EXPECT_EQ(DialogKaDian::bestMapFor(45), kFrostPeaks);
    EXPECT_EQ(DialogKaDian::bestMapFor(37), kOldRoad);
    EXPECT_EQ(DialogKaDian::bestMapFor(5), 0);
    // The pointer serves to open the panel and must not be read after the tap, which closes the
    // panel.
    auto* guidance = show(DialogKaDian::create(kFrostPeaks));
    tap(goButton(DialogKaDian::kBestMap));
    settle();
    EXPECT_FALSE(shows("class:DialogKaDian"));
    EXPECT_TRUE(map().isWalking());
    EXPECT_TRUE(CCMyPlayer::getMyPlayer()->isAutoFighting()) << "it fights on arrival";
    (void)guidance;
}

TEST_F(Guidance, TheNoticeWalksOnThisMapAndAsksForAFreeTransferToAnother)
{
    // The second argument picks the activity, and an unknown id such as 99 yields no dialog at
    // all, so callers have to expect null.
    EXPECT_EQ(DialogActivityTip::create(1, 99), nullptr);
    auto* here = show(DialogActivityTip::create(1, 2));
    EXPECT_TRUE(here->walks());
    EXPECT_TRUE(shows("text:Tower of Trials"));
    tap("tag:1");
    settle();
    EXPECT_TRUE(map().isWalking());
    EXPECT_FALSE(shows("class:DialogActivityTip"));

    map().presenceRoomScene(kMistyFields, {1200, 800}, map().getCurMapId());
    // Both conditions are needed: the notice compares the activity's map with the current one, and
    // the scene must have finished loading before a dialog is shown in it.
    ASSERT_TRUE(runUntil([] { return map().getCurMapId() == kMistyFields && map().isLoaded(); }));
    auto* there = show(DialogActivityTip::create(1, 2));
    EXPECT_FALSE(there->walks());
    tap("tag:1");
    settle();
    const auto request = lastSent<vx::req_scene_transmit>();
    EXPECT_EQ(request.tomapid(), 101);
    EXPECT_TRUE(request.free());
    EXPECT_EQ(request.topoint().point_x(), 3900);
}

TEST_F(Guidance, TheNoticeShowsAServersActivityNameAsItStands)
{
    // The name has to be pushed before the dialog is created, so that the notice is built from the
    // server's text.
    vx::rsp_activityinf notice;
    auto& info = *notice.add_activityinf();
    info.set_activityid(2);
    info.set_actname("Tower{/c}"); // mark-up that the text would otherwise lose
    push(notice);
    show(DialogActivityTip::create(1, 2));
    EXPECT_TRUE(shows("text:Tower{/c}"));
}

TEST_F(Guidance, ATransferToAnNpcFarOutsideTheRangeOfIntAsksForItsLimits)
{
    const auto* info = VXGameActivityMgr::getInstance()->getInfoById(2);
    ASSERT_NE(info, nullptr);
    // The player has to stand on a map other than the activity's, or the tap would start a walk
    // and send no transfer request.
    map().presenceRoomScene(kMistyFields, {1200, 800}, map().getCurMapId());
    ASSERT_TRUE(runUntil([] { return map().getCurMapId() == kMistyFields && map().isLoaded(); }));
    // The pushed row is for an NPC that the client already knows. Its direction is copied from the
    // held entry, so the position is what the test changes.
    const auto* held = VXGameMapMgr::getInstance()->findMapNpc(info->getMapId(), info->getNpcId());
    ASSERT_NE(held, nullptr);
    vx::rsp_mapnpc table;
    table.set_lastupdatetime(1);
    auto& row = *table.add_items();
    row.set_mapid(info->getMapId());
    row.set_npcid(info->getNpcId());
    row.mutable_point()->set_point_x(2147483647);
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int, and
    // negating it would give a wider type.
    row.mutable_point()->set_point_y(-2147483647 - 1);
    row.set_direction(static_cast<vx::MODEL_DIRECTION>(held->direction));
    push(table);

    show(DialogActivityTip::create(1, 2));
    tap("tag:1");
    settle();
    const auto request = lastSent<vx::req_scene_transmit>();
    // Arithmetic on the way from the table to the request must stop at the limits. A sum that
    // wrapped round would come out with the opposite sign.
    EXPECT_EQ(request.topoint().point_x(), 2147483647);
    EXPECT_EQ(request.topoint().point_y(), -2147483647 - 1);
}

} // namespace
