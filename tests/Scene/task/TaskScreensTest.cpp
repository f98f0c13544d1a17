// The task tracker and the task journal, in the real main scene with the sample story, and the catalogue rows of the
// NPC dialogue, the plots, the tracker and the journal.

#include "Scene/SceneMain.h"
#include "Scene/hud/CCTaskZhuizhong.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCPngMap.h"
#include "Scene/plot/CCPlotLayer.h"
#include "Scene/plot/CCPlotOnlyDialogueLayer.h"
#include "Scene/task/CCTaskLayer.h"
#include "dialogs/task/DialogSceneTask.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/tasks/VXGamePlayerTask.h"
#include "proto/msg_map.pb.h"
#include "proto/msg_task.pb.h"
#include "proto/obj_team.pb.h"
#include "support/Catalogue.h"
#include "support/Growth.h"
#include "support/MainSceneTest.h"
#include "support/ProcessorTime.h"

#include <gmock/gmock.h>

#include <chrono>
#include <climits>

using engine::Node;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kElder = 1001;
constexpr int kHealer = 1004;
// More lines than any task's talk has.
constexpr int kMostLines = 10;

CCMyMap& map()
{
    return *CCMyMap::shareMyMap();
}

CCTaskZhuizhong& tracker()
{
    // Goes through the main layer without a check, so it can be used only while the main scene is
    // up.
    return *GameComm::getMainLayer()->getTaskTracker();
}

Node* trackerTab(int tag)
{
    // The tabs sit two levels down, in the row inside the panel. Tag 0 is the task tab and tag 1
    // the team tab.
    return tracker().childByTag(CCTaskZhuizhong::kPanelTag)->childByTag(CCTaskZhuizhong::kTabRowTag)->childByTag(tag);
}

// The middle of the east road's trigger, where its plot begins.
constexpr engine::Vec2 kEastRoad{3500, 1650};

void talkTo(int npcId)
{
    // An open dialogue goes first, so that the tag never belongs to two layers at once.
    map().parent()->removeChildByTag(CCMyMap::kNpcDialogTag);
    map().parent()->addChild(CCTaskLayer::create(npcId), 3, CCMyMap::kNpcDialogTag);
}

// A plot plays where its task's trigger lies, so the player stands there first, as after the walk.
void playOnMap(ScreenTest& test, const char* plot, float seconds, engine::Vec2 trigger)
{
    // Setting the position does not walk, so the picture map is told of the move by hand. Half a
    // second then passes before the plot layer is added, which keeps the plot's own clock apart
    // from the jump: `seconds` is how far into the plot the picture is taken, such as 2.1 for its
    // scene and 8.1 for its card.
    map().setMapPosition(trigger);
    map().getPngMap()->onPlayerMoveIng();
    test.seconds(0.5f);
    map().addChild(CCPlotLayer::create(plot), 3);
    test.seconds(seconds);
}

// The fields, entered at the town's east exit; their plot plays there.
constexpr int kFields = 102;

void enterFields(ScreenTest& test)
{
    map().presenceRoomScene(kFields, {700, 1500}, 0);
    // The move takes many frames, and the new id alone does not say that the map is ready, so both
    // are waited for. A failed ASSERT leaves only this function; the steps of the caller go on.
    ASSERT_TRUE(test.runUntil([] { return map().getCurMapId() == kFields && map().isLoaded(); }));
    test.seconds(0.3f);
}

// A row holds its name, the way a player would get there, the setting it needs and a function that
// brings the screen up. This object is built before any scene exists, so the steps must stay
// inside those functions and may not run while the table is made.
const Catalogue
    screens("tasks", {
                         {"npc_menu", "Tap Elder Rowan", Setting::MainScene, [](ScreenTest&) { talkTo(kElder); }},
                         {"npc_lines", "Tap Elder Rowan > his new task", Setting::MainScene,
                          [](ScreenTest& test) {
                              talkTo(kElder);
                              test.tap("text:(New)");
                          }},
                         {"npc_rewards",
                          "Tap Elder Rowan > his new task > the lines",
                          Setting::MainScene,
                          [](ScreenTest& test) {
                              talkTo(kElder);
                              test.tap("text:(New)");
                              // The number of lines belongs to the sample's task and not to this
                              // row, so the taps go on until Accept appears. The limit ends the
                              // loop if it never does.
                              for (int line = 0; line < kMostLines && !test.shows("text:Accept"); ++line)
                                  test.tap(engine::Vec2{640, 360});
                          },
                          // Accepting takes the task, after which the Elder offers it no more.
                          {"text:Accept"}},
                         {"npc_healer", "Tap Healer Sage > Heal me", Setting::MainScene,
                          [](ScreenTest& test) {
                              talkTo(kHealer);
                              test.tap("text:Heal me");
                          }},
                         {"plot_scene", "Walk on the east road with its task", Setting::MainScene,
                          [](ScreenTest& test) { playOnMap(test, "map/101/task_plot_1.txt", 2.1f, kEastRoad); }},
                         {"plot_card", "Walk on the east road with its task, and wait", Setting::MainScene,
                          [](ScreenTest& test) { playOnMap(test, "map/101/task_plot_1.txt", 8.1f, kEastRoad); }},
                         {"plot_words", "Walk into the fields with their task", Setting::MainScene,
                          [](ScreenTest& test) {
                              // The map has to be changed before the plot is added, because the
                              // change waits until the fields have loaded and the plot's words
                              // belong on top of them.
                              enterFields(test);
                              map().parent()->addChild(CCPlotOnlyDialogueLayer::create("map/102/task_plot_2.txt"), 3);
                          }},
                         {"tracker_team",
                          "The task panel > Team",
                          Setting::MainScene,
                          [](ScreenTest& test) { test.tap(trackerTab(1)); },
                          {"class:CCSystoleMenu"}},
                         {"journal_story", "The task panel > Tasks, twice", Setting::MainScene,
                          opens<DialogSceneTask>(1, DialogSceneTask::kMainTab)},
                         {"journal_side", "The task panel > Tasks, twice > Side", Setting::MainScene,
                          opens<DialogSceneTask>(1, DialogSceneTask::kFeederTab)},
                     });

class TaskScreens : public MainSceneTest {
protected:
    DialogSceneTask* journal(int tab) { return show(DialogSceneTask::create(1, tab)); }

    void dropTask(int taskId)
    {
        // Copies the task as the sample holds it, marks the copy as deleted and pushes it as the
        // server would. The sample table itself is not changed, so it can still serve as the
        // source for later notices.
        gm::rsp_mytask notice;
        for (const auto& held : serverRole().table<gm::rsp_mytask>("tasks/mine").tasklist()) {
            if (held.mytask().taskid() == taskId)
                (*notice.add_tasklist() = held).set_opcode(gm::objMyTaskItem::TASKOPCODE_DELETE);
        }
        push(notice);
        settle();
        // Proves that the role has really lost the task before the test goes on. As a fatal check
        // inside a helper, it ends only the helper.
        ASSERT_EQ(roleData<VXGamePlayerTask>().getTaskItem(taskId), nullptr);
    }
};

// The sample role holds the story's first task (101, section 1 of 2), the healer's side task and the daily tip that
// points to the activities (601).

TEST_F(TaskScreens, TheTrackerListsFinishedMainTasksFirstAndLeavesOutNewSideTasks)
{
    // Sorts the rows by height from the top down, because the order in which findAll meets the
    // nodes need not be the order on the screen. The cast is sound since the selector lets through
    // only nodes of that class.
    const auto listed = [this] {
        auto entries = findAll("class:ZhuizhongItem");
        std::ranges::sort(entries, std::ranges::greater{}, &Node::y);
        std::vector<int> ids;
        for (auto* node : entries)
            ids.push_back(static_cast<ZhuizhongItem*>(node)->getTaskId());
        return ids;
    };
    // The role also holds 201 here, but as a side task that it has not accepted, so it has no row.
    // Accepting it below puts it between the story and the daily tip.
    EXPECT_THAT(listed(), ElementsAre(101, 601));
    roleData<VXGamePlayerTask>().receiveTask(201);
    settle();
    EXPECT_THAT(listed(), ElementsAre(101, 201, 601));
    roleData<VXGamePlayerTask>().receiveTask(101);
    settle();
    // Accepting 101 finishes it at once, as there is nothing to do on the way. It was already
    // first, so the list keeps its order and the selection stays on it.
    ASSERT_EQ(roleData<VXGamePlayerTask>().getTaskItem(101)->getStatus(), GamePlayerTaskItem::kFinished);
    EXPECT_THAT(listed(), ElementsAre(101, 201, 601));
    EXPECT_EQ(tracker().getSelectedTask(), 101);
    EXPECT_FLOAT_EQ(tracker().listContainer().height(), 278);
}

TEST_F(TaskScreens, FoldingTwiceAnimatesOnceAndATapOnTheOpenTaskTabOpensTheJournal)
{
    tracker().setnHide(true);
    // The second call arrives while the first is still moving the panel. It must neither start
    // another movement nor turn the fold back.
    tracker().setnHide(true);
    seconds(1);
    EXPECT_TRUE(tracker().isFolded());
    EXPECT_LT(tracker().childByTag(CCTaskZhuizhong::kPanelTag)->x(), -200);
    // Opening is not animated: the panel is back at 0 without a frame in between, unlike folding,
    // which was given a second to finish.
    tracker().setOpen();
    EXPECT_FALSE(tracker().isFolded());
    EXPECT_EQ(tracker().childByTag(CCTaskZhuizhong::kPanelTag)->x(), 0);

    // The task tab is the one already shown, so this tap does not switch tabs but opens the
    // journal.
    tap(trackerTab(0));
    settle();
    EXPECT_TRUE(shows("class:DialogSceneTask"));
}

TEST_F(TaskScreens, WithoutATaskToListTheSelectionStaysAsItIs)
{
    // The selection is fixed before the list is emptied, so that the last check of this part
    // compares with a known value. It stays at 101 even though the role no longer holds that task.
    ASSERT_EQ(tracker().getSelectedTask(), 101);
    dropTask(601);
    dropTask(101);
    ASSERT_FALSE(shows("class:ZhuizhongItem"));
    EXPECT_TRUE(shows("picture:task/gotoact.png"));
    // The role still holds 201 but has not accepted it, so it has no row and cannot become the
    // selection.
    tracker().setSelectItem(201, false);
    EXPECT_EQ(tracker().getSelectedTask(), 101);

    // Its one button opens the daily calendar without a sound.
    auto& audio = *VXGameAudioManager::getInstance();
    // Sounds from before are stopped, so that what is listed after the tap can come only from the
    // tap.
    audio.stopEffect(VXGameAudioManager::kAllEffects);
    tap("picture:task/gotoact.png");
    settle();
    EXPECT_THAT(audio.recentEffects(), IsEmpty());
    EXPECT_TRUE(shows("class:DialogDailyActive"));
}

TEST_F(TaskScreens, TheTeamTabShowsEveryMemberWithButtonsByRank)
{
    // At this point the role has no team, and the tab shows a single picture in place of member
    // rows.
    tap(trackerTab(1));
    EXPECT_FALSE(tracker().isTaskTabShown());
    EXPECT_TRUE(shows("picture:task/cteam.png"));

    vx::obj_team team;
    team.set_teamid(7);
    team.add_userid(kUserId);
    team.add_playerid(kPlayerId);
    team.add_userid(4242);
    team.add_playerid(4243);
    ownRole().setTeamData(team);
    // The team was set on the role directly and not through a server message, so the rows are
    // built again by hand. Member 4243 belongs to the team but is not in the room; only the role
    // itself gets a row.
    tracker().initAllItems();
    EXPECT_EQ(findAll("class:TeammateItem").size(), 1u) << "a member who is not in the scene room has no row";
    EXPECT_TRUE(shows("text:Leave"));
    EXPECT_TRUE(shows("text:100.0%"));
}

// The sample story is numbered from 0: its opening 100 (done before play), 101 and 102 in section 1, 103 in section 2.
TEST_F(TaskScreens, TheJournalListsEachSectionAfterTheTasksBeforeItButNeverNumberZero)
{
    // Section 1 has the numbers 0, 1 and 2. Number 0 is left out, so the first listed is 1 and the
    // last 2, but the label still counts it: number 1 reads "1-2" and number 2 reads "1-3".
    // Section 2 starts after those three at number 3, which reads "2-1".
    auto* dialog = journal(DialogSceneTask::kMainTab);
    EXPECT_EQ(dialog->getCurrentMainTask(), 101);
    EXPECT_EQ(dialog->getShownSection(), 1);
    EXPECT_EQ(dialog->getFirstSeq(), 1);
    EXPECT_EQ(dialog->getLastSeq(), 2);
    EXPECT_TRUE(shows("text:The Smith")) << "the first task that a new role holds is listed";
    EXPECT_TRUE(shows("text:1-2"));
    EXPECT_TRUE(shows("text:East Road"));
    EXPECT_TRUE(shows("text:1-3"));
    EXPECT_FALSE(shows("text:1-1")) << "number 0 is never listed";
    EXPECT_TRUE(shows("picture:NewTask/ntask_kuang3.png")) << "the current task";
    EXPECT_TRUE(shows("picture:NewTask/ntask_kuang4.png")) << "the task after it";
    EXPECT_FALSE(shows("picture:commFrame/done.png")) << "nothing is done yet";
    EXPECT_TRUE(shows("picture:task/coin.png"));
    EXPECT_FALSE(shows("tag:" + std::to_string(DialogSceneTask::kNoMainTaskTag)));

    // Reaches the button through the tags of its parents, so that no other menu with the same tag
    // can be hit by mistake.
    tap(dialog->content()
            .childByTag(DialogSceneTask::kLeftTag)
            ->childByTag(DialogSceneTask::kSectionHeaderTag)
            ->childByTag(DialogSceneTask::kHeaderMenuTag)
            ->childByTag(DialogSceneTask::kNextTag));
    EXPECT_EQ(dialog->getShownSection(), 2);
    EXPECT_EQ(dialog->getFirstSeq(), 3);
    EXPECT_EQ(dialog->getLastSeq(), 3);
    EXPECT_TRUE(shows("text:Trouble in the Fields"));
    EXPECT_TRUE(shows("text:2-1"));
    EXPECT_FALSE(shows("text:East Road"));
}

TEST_F(TaskScreens, ASectionOfTheHighestTaskCountKeepsTheNumbersOfTheSectionsAfterItAtTheTop)
{
    gm::rsp_mytask notice;
    // Only the first entry names std::pair; the list takes its type from that one, and the others
    // are converted to it.
    for (const auto& [id, count] : {std::pair{3, INT_MAX}, {4, 5}}) {
        auto& section = *notice.add_mainsection();
        section.set_mainsectionid(id);
        section.set_mainsectioncount(count);
    }
    push(notice);
    auto* dialog = journal(DialogSceneTask::kMainTab);
    // Looks the button up again for each tap, so that no pointer is kept across a turn of the
    // page, which may build the header anew.
    const auto next = [&] {
        tap(dialog->content()
                .childByTag(DialogSceneTask::kLeftTag)
                ->childByTag(DialogSceneTask::kSectionHeaderTag)
                ->childByTag(DialogSceneTask::kHeaderMenuTag)
                ->childByTag(DialogSceneTask::kNextTag));
    };
    next();
    next();
    EXPECT_EQ(dialog->getShownSection(), 3);
    // Sections 1 and 2 have 3 and 1 tasks, so section 3 starts at number 4. Its end would be 4 +
    // INT_MAX - 1, which does not fit an int and is held at INT_MAX. Section 4 has no room left
    // after that, so its first and last number are both INT_MAX.
    EXPECT_EQ(dialog->getFirstSeq(), 4);
    EXPECT_EQ(dialog->getLastSeq(), INT_MAX);
    next();
    EXPECT_EQ(dialog->getShownSection(), 4);
    EXPECT_EQ(dialog->getFirstSeq(), INT_MAX);
    EXPECT_EQ(dialog->getLastSeq(), INT_MAX);
}

// What the server numbers is walked by what the role holds: a section id or a region index near the top of its range
// opens the journal as quickly as a small one.
TEST_F(TaskScreens, TheJournalOpensAtOnceForTheHighestSectionIdAndRegionIndex)
{
    gm::rsp_mytask notice;
    for (const auto& held : serverRole().table<gm::rsp_mytask>("tasks/mine").tasklist()) {
        if (held.mytask().taskid() != 101)
            continue;
        auto& changed = *notice.add_tasklist() = held;
        // Sent as a change to a task that the role already holds, so 101 stays the same story task
        // and only its section moves to the top of the range.
        changed.set_opcode(gm::objMyTaskItem::TASKOPCODE_UPDATE);
        changed.mutable_mytask()->set_mainsectionid(INT_MAX);
    }
    ASSERT_EQ(notice.tasklist_size(), 1);
    push(notice);

    const auto* healer = roleData<VXGamePlayerTask>().getTaskItem(201);
    ASSERT_NE(healer, nullptr);
    const auto* region = VXGameMapMgr::getInstance()->findMap(healer->getRecMapId());
    ASSERT_NE(region, nullptr);
    // Repeats the region's known values field by field, so that the pushed row replaces it with
    // nothing changed but its index.
    vx::rsp_map maps;
    auto& row = *maps.add_items();
    row.set_type(region->type);
    row.set_mapid(region->mapId);
    row.set_mapname(region->name);
    row.set_mapattr(region->attr);
    row.set_mapfile(std::to_string(region->file));
    row.set_mapfiledata("");
    row.mutable_originpoint()->set_point_x(static_cast<int>(region->origin.x));
    row.mutable_originpoint()->set_point_y(static_cast<int>(region->origin.y));
    row.set_mapindex(INT_MAX);
    maps.set_lastupdatetime(1);
    push(maps);
    settle();

    // Both tabs are opened within this span. Five seconds is generous for a walk over what the
    // role holds, but a loop over each id or index up to INT_MAX, more than two billion steps,
    // would be expected to exceed it.
    const auto start = std::chrono::steady_clock::now();
    auto* story = journal(DialogSceneTask::kMainTab);
    EXPECT_EQ(story->getShownSection(), INT_MAX);
    EXPECT_EQ(story->getFirstSeq(), 4) << "both sections of the story, of 3 and 1 tasks, lie before it";
    story->removeFromParent();
    auto* side = journal(DialogSceneTask::kFeederTab);
    EXPECT_TRUE(shows("text:" + region->name));
    EXPECT_TRUE(shows("text:Herbs for the Healer"));
    side->removeFromParent();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
}

TEST_F(TaskScreens, TheJournalMarksTheCurrentTaskAndTheOneBeforeItAsDone)
{
    // Moves the story on by one task: 101 goes, and 102 comes from the table of all tasks as
    // already accepted. The role then holds nothing of 101, so its mark in the journal can only
    // come from its place before the current task.
    dropTask(101);
    gm::rsp_mytask notice;
    for (const auto& task : server().table<gm::rsp_mytask>("tasks/all").tasklist()) {
        if (task.mytask().taskid() != 102)
            continue;
        auto& added = *notice.add_tasklist() = task;
        added.set_opcode(gm::objMyTaskItem::TASKOPCODE_ADD);
        added.set_status(gm::objMyTaskItem::TASKSTATUS_ACCEPT);
    }
    ASSERT_EQ(notice.tasklist_size(), 1);
    push(notice);
    settle();

    auto* dialog = journal(DialogSceneTask::kMainTab);
    EXPECT_EQ(dialog->getCurrentMainTask(), 102);
    EXPECT_EQ(dialog->getShownSection(), 1);
    EXPECT_TRUE(shows("text:East Road"));
    EXPECT_TRUE(shows("picture:NewTask/ntask_kuang3.png")) << "the current task";
    EXPECT_TRUE(shows("picture:task/art1.png"));
    EXPECT_EQ(findAll("picture:commFrame/done.png").size(), 1u) << "The Smith, before it";
}

TEST_F(TaskScreens, TheSideTabGroupsByRegionAndCountsInItsBadge)
{
    auto* dialog = journal(DialogSceneTask::kFeederTab);
    EXPECT_EQ(dialog->getShownTab(), DialogSceneTask::kFeederTab);
    // The group is titled with the name of the map where the task is picked up. The task has not
    // been accepted, which gives it the "(Pick up)" note.
    EXPECT_TRUE(shows("text:Willow Town"));
    EXPECT_TRUE(shows("text:Herbs for the Healer"));
    EXPECT_TRUE(shows("text:(Pick up)"));
    EXPECT_TRUE(shows("tag:" + std::to_string(DialogSceneTask::kFeederRedTag)));

    // Go both closes the journal and sends the role on its way, so the two are checked together
    // after the same tap.
    tap("text:Go");
    settle();
    EXPECT_FALSE(shows("class:DialogSceneTask"));
    EXPECT_TRUE(map().isWalking());
}

TEST_F(TaskScreens, TheStoryTabLeavesNoSideGroupUnderItsPicture)
{
    auto* dialog = journal(DialogSceneTask::kFeederTab);
    // The left column itself stays while its children change with the tab, so one reference serves
    // for the whole test. Counting its children also catches a leftover group that shows no text.
    const auto& left = *find("tag:" + std::to_string(DialogSceneTask::kLeftTag));
    ASSERT_TRUE(shows("text:Herbs for the Healer"));
    dialog->ClickTab(DialogSceneTask::kMainTab);
    settle();
    EXPECT_FALSE(shows("text:Herbs for the Healer"));
    EXPECT_EQ(left.childCount(), 2) << "the section's header and picture";
    // A tap on the section's picture is the second way in which a side group could come back, so
    // the text is looked for again after it.
    tap("picture:task/sec1.png");
    settle();
    EXPECT_FALSE(shows("text:Herbs for the Healer")) << "the grid still shows the story";
    EXPECT_EQ(dialog->getShownTab(), DialogSceneTask::kMainTab);

    // And a task answer builds the story tab again with nothing of the side tab.
    dialog->ClickTab(DialogSceneTask::kFeederTab);
    dialog->ClickTab(DialogSceneTask::kMainTab);
    // The deletion is a task answer that arrives while the journal is open. Switching to the side
    // tab and back first gives the rebuild a side list that it could wrongly bring along.
    dropTask(201);
    EXPECT_EQ(left.childCount(), 2);
    EXPECT_TRUE(shows("picture:task/sec1.png"));
}

// Each held story task is looked up in the story's table when the journal opens.
TEST_F(TaskScreens, TheJournalOpensInItsLengthOverThousandsOfStoryTasks)
{
    // The first held task serves as the pattern for the thousands made below, so it must be the
    // story task and not a side task or a tip.
    const auto story = serverRole().table<gm::rsp_mytask>("tasks/mine").tasklist(0);
    ASSERT_EQ(story.mytask().taskid(), 101);
    int first = 100'000;
    // Each call makes new tasks from `first` on and leaves the earlier ones held, so no id is used
    // twice. For the first call with 3 tasks the ids would be 100000 to 100002.
    const auto took = [&](int count) {
        gm::rsp_dbtask table;
        // Contains `first`, which grows with each call, so a later table is always newer than the
        // one before: the first call gives 1990100000.
        table.set_updatetime(2'000'000'000 - 10'000'000 + first);
        gm::rsp_mytask held;
        held.set_userid(kUserId);
        held.set_playerid(kPlayerId);
        for (int id = first; id < first + count; ++id) {
            auto& row = *table.add_tasks();
            row.set_taskid(id);
            row.set_threadtype(gm::objtask::TASKTHREADTYPE_MAIN);
            row.set_seqname("A Long Road");
            row.set_title("One More Step");
            row.set_seqid(id);
            // The copy keeps the section and the state of task 101; only its id is changed, to
            // that of the table row just made.
            auto& task = *held.add_tasklist() = story;
            task.set_opcode(gm::objMyTaskItem::TASKOPCODE_ADD);
            task.mutable_mytask()->set_taskid(id);
        }
        // Must come after the loop, whose start and end both depend on `first`.
        first += count;
        push(table);
        push(held);
        settle();
        // The clock starts after both messages have been taken in, so only opening and removing
        // the journal is measured. It reads the thread's processor time, which waiting does not
        // add to.
        const double start = threadSeconds();
        journal(DialogSceneTask::kMainTab)->removeFromParent();
        return threadSeconds() - start;
    };
    expectLinearGrowth("the main tasks", 12'000, took);
    auto* dialog = journal(DialogSceneTask::kMainTab);
    // The ids begin at 100000, so this last one means that the calls made 15000 tasks in all. The
    // number within the story equals the id, because the rows were given it as their seqid.
    EXPECT_EQ(dialog->getCurrentMainTask(), 114'999) << "the last of the highest section";
    EXPECT_EQ(dialog->getCurrentSeq(), 114'999);
}

TEST_F(TaskScreens, WithoutAMainTaskTheJournalCoversTheDescription)
{
    dropTask(101);
    auto* dialog = journal(DialogSceneTask::kMainTab);
    EXPECT_EQ(dialog->getCurrentMainTask(), 0);
    // With no current task to set the section, the journal opens at the last one that the story
    // has, which is 2. The picture stands where the description would be, and there is no Go
    // button, as there is no task to walk to.
    EXPECT_EQ(dialog->getShownSection(), 2);
    EXPECT_TRUE(shows("picture:set/girl.png"));
    EXPECT_FALSE(shows("text:Go"));
}

} // namespace
