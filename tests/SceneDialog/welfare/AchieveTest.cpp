// The achievements window with the sample role: achievements 1, 2, 4 and 6 finished (50 points), the first points
// award (20 points) not yet taken.

#include "ControlExt/ui/Prompts.h"
#include "SceneDialog/welfare/DialogAchieve.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/ProgressBar.h"
#include "engine/Renderer.h"
#include "engine/ScrollView.h"
#include "engine/Selector.h"
#include "gamebase/GameManager.h"
#include "gamebase/GamePlayer.h"
#include "proto/msg_achieve.pb.h"
#include "proto/msg_task.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Session.h"
#include "support/Catalogue.h"
#include "support/Growth.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

constexpr int kVeteranLevel = 50;

// Every award taken, with the 130 points that the last one, of 120, asks.
// The role has reached level 50, which the last of the level feats asks, and the rest of them.
void takeEveryAward(ScreenTest& test)
{
    test.serverRole().record().set_level(kVeteranLevel);
    // Setting the level changes the server's record only; the client learns of it through this
    // message.
    test.session().sendRole();
    vx::rsp_myachieve mine;
    // The awards ask 20, 40 and 120 points and are numbered from 1, so 4 lies past the last of
    // them and leaves none to take.
    mine.set_awardindex(4);
    for (const int id : {1, 2, 3, 4, 5, 6, 7}) {
        auto& item = *mine.add_achieveitems();
        item.set_achieveid(id);
        item.set_status(vx::obj_myachieve_item::ACHIEVE_STATUS_FINISH);
    }
    test.push(mine);
}

ScreenRow tabRow(const char* name, int tab)
{
    // The tab is captured by value because the catalogue runs the lambda after this function has
    // returned, when a reference to the parameter would be dead.
    return {name, "Main menu > Feats > a tab", Setting::MainScene, opens<DialogAchieve>([=](ScreenTest& test) {
                DialogAchieve::open(1);
                test.settle();
                test.tap("tag:" + std::to_string(tab));
            })};
}

const Catalogue screens("achieve", {
                                       {"level", "Main menu > Feats", Setting::MainScene, opens<DialogAchieve>(1)},
                                       tabRow("story", 10002),
                                       tabRow("battle", 10003),
                                       tabRow("pets", 10004),
                                       tabRow("activity", 10005),
                                       tabRow("life", 10006),
                                       {"all_taken", "Main menu > Feats, every points award taken", Setting::MainScene,
                                        opens<DialogAchieve>([](ScreenTest& test) {
                                            takeEveryAward(test);
                                            DialogAchieve::open(1);
                                            test.settle();
                                        })},
                                   });

class Achievements : public MainSceneTest {
protected:
    // Tells the role of the sample tasks that `which` picks, as `opcode` with `status`.
    void pushTasks(const std::function<bool(const gm::objMyTaskItem&)>& which, gm::objMyTaskItem::TASKOPCODE opcode,
                   gm::objMyTaskItem::TASKSTATUS status)
    {
        gm::rsp_mytask notice;
        for (const auto& task : server().table<gm::rsp_mytask>("tasks/all").tasklist()) {
            if (which(task)) {
                // The assignment yields the entry just added, so `told` is the notice's own copy
                // and the changes below leave the sample task as it was.
                auto& told = *notice.add_tasklist() = task;
                told.set_opcode(opcode);
                told.set_status(status);
            }
        }
        // A pick that matches nothing would push an empty notice and let a test pass without
        // testing anything. The failure leaves this method before the push, while the calling test
        // goes on, marked as failed.
        ASSERT_GT(notice.tasklist_size(), 0);
        push(notice);
    }
};

TEST(AchievementPercent, NeverDividesByZeroNorOverflows)
{
    // A need of zero or less gives 0% instead of a division. The last case needs a wide product:
    // 2,000,000,000 * 100 does not fit in 32 bits, and divided by 100,000 it is 2,000,000%. The
    // result is not capped at 100%.
    const struct {
        int count;
        int needNum;
        const char* shown;
    } cases[] = {
        {3, 10, "30%"}, {0, 10, "0%"}, {5, 0, "0%"}, {5, -2, "0%"}, {2000000000, 100000, "2000000%"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(DialogAchieve::percentText(each.count, each.needNum), each.shown)
            << each.count << "/" << each.needNum;
}

TEST_F(Achievements, ALongListOpensAndTakesANoticeOfManyFinishedInTimeOfItsLength)
{
    // High enough to keep the made-up ids clear of the sample's small ones, whose rows stay in the
    // list and are counted at the end.
    constexpr int kFirst = 100'000;
    // Builds a notice that finishes `count` achievements with consecutive ids from `first` on.
    const auto finishing = [](int first, int count) {
        vx::rsp_updatemyachieve notice;
        for (int id = first; id < first + count; ++id) {
            auto& record = *notice.add_achieveitems();
            record.set_achieveid(id);
            record.set_status(vx::obj_myachieve_item::ACHIEVE_STATUS_FINISH);
        }
        return notice;
    };
    // Builds a table of `length` achievements for the level tab, each needing 4, so a record with
    // a count of 1 shows as 25%.
    const auto level = [](int length) {
        vx::rsp_achieve table;
        table.set_lastupdatetime(99);
        for (int i = 0; i < length; ++i) {
            auto& achieve = *table.add_achieve();
            achieve.set_achieveid(kFirst + i);
            achieve.set_name("Long");
            achieve.set_desc("Long");
            achieve.set_image("a");
            achieve.set_type(vx::obj_achieve::ACHIEVETYPE_PLAYERLV);
            achieve.set_achievevalue(1);
            achieve.set_neednum(4);
            achieve.set_titleid(0);
        }
        return table;
    };
    vx::rsp_myachieve mine;
    // Records for every other id, 100,000, 100,002 and so on up to 107,998. The rows between them
    // have no progress to show.
    for (int i = 0; i < 4'000; ++i) {
        auto& record = *mine.add_achieveitems();
        record.set_achieveid(kFirst + 2 * i);
        record.set_docount(1);
    }
    push(mine);

    expectLinearGrowth("the level tab", 16'000, [&](int length) {
        // The table is pushed before the clock starts, so only the opening, the notice and the
        // rebuilding of the list are timed.
        push(level(length));
        // The notice starts halfway down the table and covers a sixteenth of it: for 16,000 rows
        // that is 1,000 ids from 108,000 on.
        const auto notice = finishing(kFirst + length / 2, length / 16);
        DialogAchieve* dialog = nullptr;
        const double took = secondsOf([&] {
            dialog = DialogAchieve::open(1);
            push(notice);
            settle(); // the list built anew for the notice
        });
        // The window is closed and gone before the next run, which would otherwise start with this
        // one still listening to its notice.
        dialog->close();
        settle();
        return took;
    });

    // Finished: the sample's two, a thousand of the long run's notice and 250 of the short run's (from 102,000 on).
    show(DialogAchieve::create(1));
    EXPECT_EQ(findAll("picture:achieve/finish.png").size(), 2u + 1'000 + 250);
    // The short run finished 102,000 to 102,249, and 125 of those 250 ids are even and had a
    // record. The long run's ids begin after the last record, at 108,000, so 4,000 - 125 = 3,875
    // rows still show 25%.
    EXPECT_EQ(findAll("text:25%").size(), 4'000u - 125) << "the records of every other one but those finished";
}

// The notice's rows are built once for all its finished achievements, and before the frame after it is drawn.
TEST_F(Achievements, ANoticeOfFinishedAchievementsShowsInTheNextFrameDrawn)
{
    show(DialogAchieve::create(1));
    ASSERT_EQ(findAll("picture:achieve/finish.png").size(), 2u);
    ASSERT_TRUE(shows("text:60%"));

    vx::rsp_updatemyachieve notice;
    // The notice carries the own role's ids, as one meant for this player does.
    notice.set_userid(GameManager::getInstance()->getGamePlayer()->getUserId());
    notice.set_playerid(GameManager::getInstance()->getGamePlayer()->getPlayerId());
    auto& record = *notice.add_achieveitems();
    record.set_achieveid(3);
    record.set_docount(50);
    record.set_status(vx::obj_myachieve_item::ACHIEVE_STATUS_FINISH);
    // Dispatched and drawn by hand, with no settle between. Rows that were rebuilt only some ticks
    // later would still show two finished here.
    GameManager::getInstance()->dispatch(notice);
    engine::Renderer renderer(engine::winSize());
    engine::director().draw(renderer);
    EXPECT_EQ(findAll("picture:achieve/finish.png").size(), 3u) << "Veteran, finished by the notice";
    EXPECT_FALSE(shows("text:60%"));

    // Further frames must not change the count, as they would if the rows were added a second
    // time.
    settle();
    EXPECT_EQ(findAll("picture:achieve/finish.png").size(), 3u);
}

TEST_F(Achievements, TheLevelTabShowsStatesAndTheStripTheNextAward)
{
    auto* dialog = show(DialogAchieve::create(1));
    EXPECT_EQ(dialog->tag(), DialogAchieve::kTag);
    EXPECT_EQ(dialog->selectedCategory(), 1);
    EXPECT_EQ(findAll("picture:achieve/finish.png").size(), 2u) << "First Steps and Seasoned";
    EXPECT_TRUE(shows("text:60%")) << "Veteran: 30 of 50";
    EXPECT_TRUE(shows("text:Novice")) << "the title that First Steps grants";

    ASSERT_NE(dialog->takeButton(), nullptr);
    EXPECT_TRUE(dialog->takeButton()->isEnabled()) << "50 points reach the 20 that the first award needs";
    EXPECT_TRUE(shows("text:50/20"));
    EXPECT_TRUE(shows("text:20-point award")) << "the strip names the award by the points it asks";
    // The bar stops at full: 50 of 20 points would be 250%.
    EXPECT_FLOAT_EQ(dialog->pointsBar()->percentage(), 100);

    tap(dialog->takeButton());
    settle();
    EXPECT_EQ(lastSent<vx::req_myachieveaward>().index(), 1);
    EXPECT_FALSE(isWaiting());
    // The button is asked for again after the answer, since the strip now stands for another
    // award. Its tag is the number of the award that it takes.
    ASSERT_NE(dialog->takeButton(), nullptr);
    EXPECT_EQ(dialog->takeButton()->tag(), 2);
    EXPECT_TRUE(dialog->takeButton()->isEnabled()) << "the second award needs 40";
    EXPECT_TRUE(shows("text:50/40"));

    tap(dialog->takeButton());
    settle();
    // The button stays, but disabled, while points are missing. It is absent only when no award is
    // left. The bar shows 50 / 120, about 41.7%.
    EXPECT_FALSE(dialog->takeButton()->isEnabled()) << "the third needs 120";
    EXPECT_TRUE(shows("text:50/120"));
    EXPECT_TRUE(shows("text:120-point award"));
    EXPECT_NEAR(dialog->pointsBar()->percentage(), 41.7f, 0.1f);
}

TEST_F(Achievements, AStoryChapterBeyondTheFirstOpenOneIsLocked)
{
    auto* dialog = show(DialogAchieve::create(1));
    tap("tag:10002");
    EXPECT_EQ(dialog->selectedCategory(), 2);
    auto* tab = find<engine::MenuItemSprite>("tag:10002");
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->isSelected()) << "the chosen tab keeps its darker face";
    // The chosen face holds the name as its only child. Checking that first keeps the access to
    // the first child below within bounds.
    ASSERT_EQ(tab->selectedImage()->childCount(), 1);
    auto* name = dynamic_cast<engine::Label*>(tab->selectedImage()->children()[0].get());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->color(), (engine::Color{104, 46, 0}));
    EXPECT_GE(findAll("text:Locked").size(), 1u) << "the second chapter";
}

TEST_F(Achievements, ARowIsStripedByItsPlaceInTheWholeListCountedFromOne)
{
    // The sample's list: three of level (places 1 to 3), ... two of the story (places 11 and 12).
    const struct {
        int tab;
        std::vector<std::string> stripes;
    } cases[] = {
        {10001, {"commFrame/1.png", "commFrame/2.png", "commFrame/1.png"}},
        {10002, {"commFrame/1.png", "commFrame/2.png"}},
    };
    show(DialogAchieve::create(1));
    for (const auto& each : cases) {
        SCOPED_TRACE(each.tab);
        tap("tag:" + std::to_string(each.tab));
        // Looked up anew for each tab, because the rows differ from one tab to the next.
        auto* view = find<engine::ScrollView>("tag:3001");
        ASSERT_NE(view, nullptr);
        std::vector<std::string> stripes;
        for (const auto& row : view->container()->children())
            stripes.push_back(row->childCount() > 0 ? engine::pictureOf(*row->children()[0]) : "");
        EXPECT_EQ(stripes, each.stripes);
    }
}

TEST_F(Achievements, TheStoryIsMeasuredByTheMainTaskOfTheHighestSection)
{
    // Given before the window opens. Task 103 is the first of its section, and 1 of 3 is 33.3%;
    // measured by the second task of section 1 it would be 2 of 3, the 66.7% that must not appear.
    pushTasks([](const gm::objMyTaskItem& task) { return task.mytask().taskid() == 103; },
              gm::objMyTaskItem::TASKOPCODE_ADD, gm::objMyTaskItem::TASKSTATUS_ACCEPT);

    show(DialogAchieve::create(1));
    tap("tag:10002");
    EXPECT_TRUE(shows("text:33.3%")) << "task 1 of section 2 held after task 2 of section 1, whose 3 tasks measure it";
    EXPECT_FALSE(shows("text:66.7%"));
}

TEST_F(Achievements, WithoutAMainTaskTheFirstOpenChapterIsLockedToo)
{
    // Thread type 1 marks the main tasks. Deleting them all leaves no position in the story, so
    // both chapters count as locked.
    pushTasks([](const gm::objMyTaskItem& task) { return task.mytask().threadtype() == 1; },
              gm::objMyTaskItem::TASKOPCODE_DELETE, gm::objMyTaskItem::TASKSTATUS_OVER);

    show(DialogAchieve::create(1));
    tap("tag:10002");
    EXPECT_EQ(findAll("text:Locked").size(), 2u) << "nothing to measure the first chapter by";
}

TEST_F(Achievements, ThePetAndFriendFeatsCountWhatTheRoleOwns)
{
    show(DialogAchieve::create(1));
    tap("tag:10004");
    EXPECT_EQ(findAll("picture:achieve/finish.png").size(), 1u) << "the role owns a pet";
    // The shares come from what is owned: 3 of 5 pets is 60%, and 3 of 10 friends is 30%.
    EXPECT_TRUE(shows("text:60%")) << "three of five pets";
    tap("tag:10006");
    EXPECT_TRUE(shows("text:30%")) << "three of ten friends";
}

TEST_F(Achievements, WithEveryAwardTakenTheStripSaysSoAndHasNoButton)
{
    takeEveryAward(*this);
    auto* dialog = show(DialogAchieve::create(1));
    EXPECT_TRUE(shows("text:You have taken every award for points."));
    EXPECT_EQ(dialog->takeButton(), nullptr);
}

TEST_F(Achievements, TheBackKeyClosesUnlessAnAnswerIsAwaited)
{
    auto* dialog = show(DialogAchieve::create(1));
    ui::showWait();
    dialog->keyBackClicked();
    // Settling gives a window that did close the time to go, so finding it afterwards shows that
    // the key was really ignored.
    settle();
    EXPECT_TRUE(shows("class:DialogAchieve"));
    ui::closeWait();
    dialog->keyBackClicked();
    settle();
    EXPECT_FALSE(shows("class:DialogAchieve"));
}

TEST_F(Achievements, GuideFourteenLeadsToTheTakeButtonAndThenToTheExit)
{
    // The guide is opened before the window, because opening the window is what completes its
    // first step. The last brackets of a step hold the text it shows.
    DialogGuideLayer::open(
        {.id = 14, .steps = {"click tips:(0,10)(Open)", "click tips:(0,10)(Take)", "click tips:(0,10)(Close)"}});
    auto* dialog = show(DialogAchieve::create(1));
    EXPECT_TRUE(shows("text:Take")) << "advanced to the take button";
    ASSERT_NE(dialog->takeButton(), nullptr);
    tap(dialog->takeButton()->toWorld(dialog->takeButton()->center()));
    // The one touch does both jobs: it presses the button, with a single request, and moves the
    // guide on to its last step.
    EXPECT_EQ(sentCount<vx::req_myachieveaward>(), 1);
    EXPECT_TRUE(shows("text:Close")) << "then the exit";
}

} // namespace
