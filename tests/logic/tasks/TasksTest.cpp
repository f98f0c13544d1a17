/*
 * Tests the task model, the daily task model and the store of common values by sending requests or
 * pushing notices and then reading what they hold. The task tests load both models before they
 * push changes; how a change merges depends on its opcode and thread type, and tips and screen
 * calls are recorded for comparison. Two tests log out and in again to show that cached rows are
 * used. Long lists check that lookups and removals stay right and quick as they grow.
 */
#include "device/Analytics.h"
#include "gamebase/GameCommMgr.h"
#include "gamebase/GameManager.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/msg_comm.pb.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "logic/tasks/VXGamePlayerTask.h"
#include "proto/msg_dailytask.pb.h"
#include "proto/msg_guide.pb.h"
#include "proto/msg_task.pb.h"
#include "server/features/Inventory.h"
#include "support/Growth.h"
#include "support/ItemsTest.h"
#include "support/ProcessorTime.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using namespace testing;
using sandbox::addArticleItems;

namespace {

using Change = gm::objMyTaskItem;

class TasksTest : public ItemsTest {
protected:
    static VXGamePlayerTask& tasks() { return roleData<VXGamePlayerTask>(); }
    static VXGamePlayerDailyTask& dailies() { return roleData<VXGamePlayerDailyTask>(); }

    // Sets each model's defaults before its requests, so that they cannot overwrite an answer, and
    // settles once for all of them. A test that logs in again has to call it again.
    void start()
    {
        tasks().initDefaultValue();
        tasks().onReqDBTask();
        dailies().initDefaultValue();
        dailies().reqMyDailyTask();
        dailies().onReqMyWelFare();
        settle();
    }

    // Starts from a copy of the first entry of the server's task list, so fields not set here keep
    // that entry's values. Callers override those that matter to them, such as the thread type or
    // the tip type.
    Change change(int taskId, Change::TASKOPCODE opcode, Change::TASKSTATUS status)
    {
        auto item = server().table<gm::rsp_mytask>("tasks/all").tasklist(0);
        item.mutable_mytask()->set_taskid(taskId);
        item.set_opcode(opcode);
        item.set_status(status);
        return item;
    }

    void pushChange(const Change& item)
    {
        gm::rsp_mytask notice;
        *notice.add_tasklist() = item;
        push(notice);
    }
};

TEST_F(TasksTest, MainTaskIsAcceptedHandedInAndFollowedByTheNext)
{
    start();
    ASSERT_TRUE(tasks().isComplete() && tasks().isDBTaskLoaded());
    const int first = tasks().getMainTaskItem()->getTaskId();
    EXPECT_EQ(tasks().getDBTaskBySeqId(1)->taskId, first) << "number 0, the opening, is behind a new role";
    EXPECT_NE(tasks().getMainSectoinById(1), nullptr);

    tasks().receiveTask(first);
    settle();
    EXPECT_EQ(tasks().getTaskItem(first)->getStatus(), GamePlayerTaskItem::kFinished);
    tasks().overTask(first);
    settle();

    EXPECT_FALSE(lastSent<gm::req_task_operate>().has_petid());
    // A task handed in leaves the list, hence index -1, but its id stays known as finished. The
    // next main task is sequence 2, because the first was sequence 1.
    EXPECT_EQ(tasks().getTaskIndex(first), -1);
    EXPECT_TRUE(tasks().hasMapOverTaskId(first));
    EXPECT_EQ(tasks().getMainTaskItem()->getTaskId(), tasks().getDBTaskBySeqId(2)->taskId);
    EXPECT_THAT(shown.calls, IsSupersetOf({"createTaskEffect 0", "createTaskEffect 1"}));
    EXPECT_THAT(device::analyticsJournal(), Contains(HasSubstr("mtask_" + std::to_string(first))));
}

TEST_F(TasksTest, ChangesMergeByOpcodeAndAHeldTaskKeepsItsAwards)
{
    start();
    const int held = tasks().getTaskCount();
    pushChange(change(900, Change::TASKOPCODE_UPDATE, Change::TASKSTATUS_ACCEPT));
    pushChange(change(900, Change::TASKOPCODE_DELETE, Change::TASKSTATUS_OVER));
    EXPECT_EQ(tasks().getTaskCount(), held);

    auto item = change(900, Change::TASKOPCODE_ADD, Change::TASKSTATUS_ACCEPT);
    item.mutable_mytask()->set_dailytasktype(7);
    item.set_docount(2);
    pushChange(item);
    // -1 stands for no such task: the add gives task 900 the kind 7, but it is not found by kind
    // until its thread type is 3.
    EXPECT_EQ(tasks().isHasDailyTaskType(7), -1);

    // The item is built afresh and sets neither the kind 7 nor the count of 2, yet both are read
    // below, because an add for a held task merges into it. The status is replaced, while the
    // awards it brings are not taken over.
    item = change(900, Change::TASKOPCODE_ADD, Change::TASKSTATUS_FINISH);
    item.mutable_mytask()->set_threadtype(3);
    addArticleItems(*item.mutable_award(), {{kWhetstone, 1}});
    pushChange(item);
    EXPECT_EQ(tasks().getTaskCount(), held + 1);
    EXPECT_EQ(tasks().isHasDailyTaskType(7), 900);
    EXPECT_EQ(tasks().getTaskItem(900)->getStatus(), 2);
    EXPECT_EQ(tasks().getTaskItem(900)->getDoCount(), 2);
    EXPECT_THAT(tasks().getTaskItem(900)->getAwards(), IsEmpty());
}

TEST_F(TasksTest, ALongListIsLookedUpByIdInTimeAcrossDeletesAndAdds)
{
    start();
    constexpr int kLong = 50'000;
    constexpr int kFirst = 100'000;
    const auto added = [&](int taskId) {
        auto item = change(taskId, Change::TASKOPCODE_ADD, Change::TASKSTATUS_ACCEPT);
        item.mutable_mytask()->set_threadtype(3);
        item.set_tiptype(0);
        item.set_umeng(0);
        return item;
    };
    gm::rsp_mytask answer;
    for (int taskId = kFirst; taskId < kFirst + kLong; ++taskId)
        *answer.add_tasklist() = added(taskId);
    push(answer);
    const int count = tasks().getTaskCount();

    // A task deleted and added again in one answer goes to the end; one deleted alone leaves its place.
    answer.Clear();
    *answer.add_tasklist() = change(kFirst + 5, Change::TASKOPCODE_DELETE, Change::TASKSTATUS_OVER);
    *answer.add_tasklist() = change(kFirst + 9, Change::TASKOPCODE_DELETE, Change::TASKSTATUS_OVER);
    *answer.add_tasklist() = added(kFirst + 5);
    push(answer);
    EXPECT_EQ(tasks().getTaskCount(), count - 1);
    EXPECT_EQ(tasks().getTaskIndex(kFirst + 5), count - 2);
    EXPECT_EQ(tasks().getTaskItem(kFirst + 9), nullptr);
    EXPECT_EQ(tasks().getTaskIndex(kFirst + 10), tasks().getTaskIndex(kFirst + 8) + 1);
    // This removal moves the later tasks up by one place, so the lookup by id has to follow:
    // kFirst + 10 must still lead to its own task and not to a neighbour.
    tasks().earseTaskItem(kFirst + 8);
    EXPECT_EQ(tasks().getTaskItem(kFirst + 8), nullptr);
    EXPECT_EQ(tasks().getTaskItem(kFirst + 10)->getTaskId(), kFirst + 10);

    // As the map marks the NPCs of every task, and the badges look up every task of the gang.
    const double start = threadSeconds();
    int found = 0;
    // Half of the 100,000 ids asked for were not added, so misses must be quick too. Of the 50,000
    // added, kFirst + 8 and kFirst + 9 are gone and kFirst + 5 is back, which leaves 49,998.
    for (int taskId = kFirst; taskId < kFirst + 2 * kLong; ++taskId)
        found += tasks().getTaskItem(taskId) != nullptr;
    EXPECT_LT(threadSeconds() - start, 2.0);
    EXPECT_EQ(found, kLong - 2);
}

TEST_F(TasksTest, HandInTipsListOnlyRealRewards)
{
    start();
    const auto tipsFor = [this](int thread, int boxId) {
        auto item = change(900, Change::TASKOPCODE_DELETE, Change::TASKSTATUS_OVER);
        item.set_tiptype(1);
        item.mutable_mytask()->set_title("Deed");
        item.mutable_mytask()->set_threadtype(thread);
        item.mutable_mytask()->set_awardarticlesid(boxId);
        // With thread type 1 the reward tips come from the box, 5000 coins and 5 whetstones; with
        // 3 they come from these awards. There only the star dust makes a line, as the whetstone's
        // count is 0 and id 77 brings none.
        addArticleItems(*item.mutable_award(), {{kStarDust, 2}, {kWhetstone, 0}, {77, 1}});
        shown.tips.clear();
        pushChange(item);
        return shown.tips;
    };
    EXPECT_THAT(tipsFor(1, 60010001), ElementsAre("Complete Deed", "Received Coinsx5000", "Received Whetstonex5"));
    EXPECT_THAT(tipsFor(3, 60010001), ElementsAre("Complete Deed", "Received Star Dustx2"));
    EXPECT_THAT(tipsFor(1, kSunfireSword), ElementsAre("Complete Deed"));
    shown.hasMainScene = false;
    EXPECT_THAT(tipsFor(1, 60010001), IsEmpty());
}

TEST_F(TasksTest, EachAddOfASideTaskStartsItsGuide)
{
    VXGameGuideMgr::getInstance()->initDefault();
    start();
    auto guides = server().table<vx::rsp_guide_content>("guide/groups");
    auto& group = *guides.mutable_guidecontent(0);
    group.set_guideid(555);
    group.set_guidetype(VXGameGuideMgr::kTaskAccepted);
    group.set_conditionid(900);
    guides.set_lastupdatetime(1);
    push(guides);

    // Of the three pushes just one may show guide 555. The second differs from the first by thread
    // type 2 and from the third by its opcode, so it takes both an add and that thread type, even
    // for a task already held.
    auto item = change(900, Change::TASKOPCODE_ADD, Change::TASKSTATUS_ACCEPT);
    pushChange(item);
    item.mutable_mytask()->set_threadtype(2);
    pushChange(item);
    item.set_opcode(Change::TASKOPCODE_UPDATE);
    pushChange(item);
    EXPECT_THAT(shown.calls, Contains("showGuide 555").Times(1));
}

TEST_F(TasksTest, ChangedSequenceRowsKeepTheOthersAndSurviveALogin)
{
    start();
    // With this request unanswered, rows found after the next login have to come from the stored
    // table. The pushed answer leaves its update time 77 there, and the later request sends it
    // back.
    ignore<gm::req_dbtask>();
    gm::rsp_dbtask changed;
    changed.set_updatetime(77);
    auto& row = *changed.add_tasks();
    row.set_taskid(900);
    row.set_threadtype(1);
    row.set_seqname("9-1");
    row.set_title("Late");
    row.set_seqid(500);
    push(changed);
    EXPECT_NE(tasks().getDBTaskBySeqId(1), nullptr);

    logOut();
    logIn();
    start();
    EXPECT_EQ(lastSent<gm::req_dbtask>().updatetime(), 77);
    EXPECT_NE(tasks().getDBTaskBySeqId(1), nullptr);
    EXPECT_EQ(tasks().getDBTaskByTaskId(900)->title, "Late");
}

TEST_F(TasksTest, DailyKindsComeBackFromTheCacheInDisplayOrder)
{
    start();
    logOut();
    logIn();
    start();
    EXPECT_NE(lastSent<vx::req_dailytasktype>().lastupdatetime(), 0);
    ASSERT_TRUE(dailies().isComplete() && dailies().isWelFareLoaded());

    // The index counts in display order, while getDailyTaskByType goes by the number of the kind.
    const auto& second = *dailies().getDailyTaskByIndex(1);
    EXPECT_EQ(second.getName(), "Treasure Dig");
    EXPECT_EQ(second.getDailyClass(), 3);
    EXPECT_FALSE(second.canQuickComplete);
    EXPECT_EQ(second.getAwardByIndex(1), (articleItem{10010001, 2000}));
    EXPECT_EQ(dailies().getDailyTaskByType(2)->quickPrice, (articleItem{10020001, 10}));
    EXPECT_EQ(dailies().getMyWelFareItemByDailyTaskType(2)->boxId, 61000001);
}

TEST_F(TasksTest, BoughtRunsAreQuickCompleted)
{
    start();
    int heard = 0;
    const auto subscription = dailies().rsgObserve(MakeDelegate([&] { ++heard; }));
    shown.waiting = true;
    dailies().reqBuyDailyTask(2);
    settle();
    EXPECT_FALSE(shown.waiting);
    EXPECT_EQ(dailies().findMyDaily(2)->getTaskCount(), 3);

    dailies().reqQuikComplete(2);
    settle();
    // One notice for the purchase and one for the completion. The task count of 3 comes back as
    // three quick entries.
    EXPECT_EQ(heard, 2);
    ASSERT_EQ(dailies().getQuickInfoCount(), 3);
    EXPECT_EQ(dailies().getQuickInfoByIndex(0).exp, 800);
    EXPECT_THAT(dailies().getQuickInfoByIndex(0).articles, SizeIs(2));
    EXPECT_FALSE(dailies().isFinishAllDailyTask());
}

TEST_F(TasksTest, FigureFollowsItsDailyKindToTheNextTask)
{
    start();
    const auto callsAfterTask = [this](int taskId) {
        vx::rsp_mydailytasktype notice;
        auto& record = *notice.add_mydailytasktype();
        record.set_dailytasktype(1);
        record.set_taskid(taskId);
        shown.calls.clear();
        push(notice);
        return shown.calls;
    };
    // A figure follows only when its daily kind is selected. At first none is, so 302 brings no
    // call; then 301 is the task already selected. After that 302 sends the figure there, and
    // during a fight 303 is merely selected.
    shown.selectedTask = 301;
    EXPECT_THAT(callsAfterTask(302), IsEmpty());
    shown.selectedDailyKind = 1;
    EXPECT_THAT(callsAfterTask(301), IsEmpty());
    EXPECT_THAT(callsAfterTask(302), ElementsAre("gotoDoTask 302"));
    shown.running = screens::SceneKind::Fight;
    EXPECT_THAT(callsAfterTask(303), ElementsAre("setSelectTask 303"));
    EXPECT_EQ(dailies().findMyDaily(1)->getTaskCount(), 5);
}

using CommonDataTest = ItemsTest;

TEST_F(CommonDataTest, TipsAndGainsGoToTheRightScene)
{
    // The result is not needed: the call makes sure that the manager exists when the first tip is
    // pushed.
    GameCommMgr::getInstance();
    gm::rsp_commtip tip;
    tip.set_tip("Hello");
    push(tip);
    shown.running = screens::SceneKind::Fight;
    push(tip);
    tip.set_type(1);
    push(tip);

    gm::rsp_comm_acquire gains;
    addArticleItems(*gains.mutable_items(), {{77, 1}, {kWhetstone, 3}});
    push(gains);
    shown.hasMainScene = false;
    push(gains);

    using enum screens::Host;
    // Two of the three tips appear, the first in the running scene and the second in the main
    // scene. The gains show and fly the whetstone once: id 77 is left out, and so is the whole
    // second push, which finds no main scene.
    EXPECT_THAT(shown.tips, ElementsAre("Hello", "Hello", "Received Whetstonex3"));
    EXPECT_THAT(shown.tipHosts, ElementsAre(RunningScene, MainScene, MainScene));
    EXPECT_THAT(shown.calls, Contains("flyArticle 10080001").Times(1));
}

TEST_F(CommonDataTest, NamedValuesAreSetKeptAndRemovedOneAtATime)
{
    auto& common = *GameCommMgr::getInstance();
    // A null value leaves the field unset. With operation 0 that makes an entry without a string;
    // with operation 3 the held value stays, here 12, the leading number of 12abc.
    const auto apply = [this](const char* name, const char* value, int operation) {
        gm::rsp_namespace notice;
        auto& entry = *notice.add_namespace_();
        entry.set_namespace_("war");
        entry.set_name(name);
        entry.set_opt(operation);
        if (value)
            entry.set_value(value);
        push(notice);
    };
    apply("a", "12abc", 0);
    apply("a", nullptr, 3);
    apply("b", nullptr, 0);
    apply("c", "x", 0);
    EXPECT_EQ(common.getValueByNameSpaceAndName("war", "a"), 12);
    EXPECT_EQ(common.getStringValueByNameSpaceAndName("war", "b"), nullptr);

    // Operation 2 takes out the first entry of the namespace, here a, whatever name it carries;
    // operation 1 takes out the entry named. So c is the one left.
    apply("c", nullptr, 2);
    apply("b", nullptr, 1);
    EXPECT_EQ(common.getCommNameSpaceByIndex(0)->getName(), "c");
    EXPECT_EQ(common.getCommNameSpaceByIndex(1), nullptr);
}

TEST_F(CommonDataTest, ALongNoticeOfNamedValuesIsAppliedInItsOrderAndInTimeOfItsLength)
{
    auto& common = *GameCommMgr::getInstance();
    const auto change = [](gm::rsp_namespace& notice, const std::string& nameSpace, const std::string& name, int opt,
                           const char* value = nullptr) {
        auto& entry = *notice.add_namespace_();
        entry.set_namespace_(nameSpace);
        entry.set_name(name);
        if (opt)
            entry.set_opt(opt);
        if (value)
            entry.set_value(value);
    };
    const auto names = [&common] {
        std::vector<std::string> held;
        for (int i = 0; const auto* entry = common.getCommNameSpaceByIndex(i); ++i)
            held.push_back(entry->getNameSpace() + "/" + entry->getName() + "=" +
                           (entry->getStrValue() ? entry->getStrValue() : "-"));
        return held;
    };

    gm::rsp_namespace first;
    change(first, "war", "a", 0, "1");
    change(first, "war", "b", 0, "2");
    change(first, "peace", "x", 0, "3");
    push(first);
    gm::rsp_namespace second;
    // The entries are applied strictly in turn. The first clear takes war/a=1, so the 5 is added
    // as a new entry at the end; the second clear then finds war/b in front and takes it. Names
    // and namespaces not held change nothing, and operation 3 sets the new war/a to 6.
    change(second, "peace", "y", 0);
    change(second, "war", "", gm::NAMESPACE_OPT_CLEAR);
    change(second, "war", "a", 0, "5");
    change(second, "peace", "x", gm::NAMESPACE_OPT_REMOVE);
    change(second, "war", "", gm::NAMESPACE_OPT_CLEAR);
    change(second, "peace", "none", gm::NAMESPACE_OPT_REMOVE);
    change(second, "none", "", gm::NAMESPACE_OPT_CLEAR);
    change(second, "war", "a", 3, "6");
    push(second);
    EXPECT_THAT(names(), ElementsAre("peace/y=-", "war/a=6"));

    expectLinearGrowth("named values", 12'000, [&](int length) {
        gm::rsp_namespace filling;
        gm::rsp_namespace emptying;
        // Every other value by its name, then the rest as the first of their namespace.
        for (int i = 0; i < length; ++i) {
            change(filling, fmt::format("space{}", i % 7), fmt::format("value{}", i), 0, "1");
            if (i % 2)
                change(emptying, fmt::format("space{}", i % 7), fmt::format("value{}", i), gm::NAMESPACE_OPT_REMOVE);
        }
        // Odd values are removed by name above, so each clear here meets an even one: in space0,
        // value7 goes by name, value0 and value14 by two clears.
        for (int i = 0; i < length; i += 2)
            change(emptying, fmt::format("space{}", i % 7), "", gm::NAMESPACE_OPT_CLEAR);
        return secondsOf([&] {
            GameManager::getInstance()->dispatch(filling);
            // Sending the same notice twice must change the values in place. If it added them
            // again, some would survive the emptying and show up in the final list.
            GameManager::getInstance()->dispatch(filling);
            GameManager::getInstance()->dispatch(emptying);
        });
    });
    EXPECT_THAT(names(), ElementsAre("peace/y=-", "war/a=6"));
}

TEST_F(CommonDataTest, RankRequestTakesOneAnswer)
{
    auto& common = *GameCommMgr::getInstance();
    std::vector<std::string> heard;
    Subscriptions subscriptions;
    for (int observer = 0; observer < 2; ++observer) {
        subscriptions += common.appendObserver(MakeDelegate([&](const gm::rsp_comm_rank& answer) {
            heard.push_back(answer.name());
            return false;
        }));
    }
    common.onReqCommRank("pdactivity", "klw");
    // Asked while the first request is still waiting, this one brings no answer of its own.
    common.onReqCommRank("pdactivity", "sjdt");
    EXPECT_EQ(common.getCommRankTitle(), nullptr);
    settle();

    EXPECT_THAT(heard, ElementsAre("klw"));
    EXPECT_EQ(common.getCommRankRowCount(), 6);
    EXPECT_EQ(common.getCommRankTitle()->getCount(), 3);
    EXPECT_STREQ(common.getCommRankRowByIndex(1)->getStringByIndex(1), "Alder");
}

} // namespace
