// The NPC dialogue: its script's choices, what it carries out itself, and its dialogue lines, in the real main scene.

#include "Scene/SceneMain.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/task/CCTaskLayer.h"
#include "engine/Files.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "proto/msg_dailytask.pb.h"
#include "proto/msg_doctor.pb.h"
#include "proto/msg_guide.pb.h"
#include "proto/msg_task.pb.h"
#include "proto/msg_vxcmd.pb.h"
#include "proto/obj_team.pb.h"
#include "script/VXTaskLua.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

#include <climits>
#include <limits>

using testing::ElementsAre;

namespace {

// The NPC id also names the script's folder and file: script(kElder, ...) writes
// npc/npc_1001/npc_1001.lua below the writable path.
constexpr int kElder = 1001;
constexpr int kHealer = 1004;
constexpr int kFeederTask = 201; // the healer's, which can be accepted
// The scripts below begin with this line. It ends in a line break, so whatever is appended starts
// a Lua line of its own, and because `host` is a local of the chunk, clickBtn and endDialogue keep
// it as an upvalue and can still call it after the chunk has run.
constexpr std::string_view kHost = "local host = VXTaskLua:shareTaskLua()\n";

CCMyMap& map()
{
    return *CCMyMap::shareMyMap();
}

TEST(TaskLayerParams, AKeyIsFoundAnywhereAndReadUpToTheNextAmpersand)
{
    // The key is looked for as plain text and not as a whole name, so "id" is found inside
    // "taskid=12" and gives 12. A key that is absent and a key without a value both give 0, so a
    // caller can't tell the two apart. A minus sign belongs to the number: "x=-3&y=4" gives -3.
    const struct {
        std::string_view text, key;
        int value;
    } cases[] = {
        {"type=1&taskid=12", "taskid", 12}, {"type=1&taskid=12", "type", 1}, {"type=1&taskid=12", "mapid", 0},
        {"type=1&taskid=", "taskid", 0},    {"taskid=12&x=40", "id", 12},    {"x=-3&y=4", "x", -3},
    };
    for (const auto& [text, key, value] : cases)
        EXPECT_EQ(CCTaskLayer::getParamValue(text, key), value) << text << " " << key;
}

class TaskLayer : public MainSceneTest {
protected:
    void SetUp() override
    {
        // The base must bring up the scene first. Clearing afterwards leaves sent() and lastSent()
        // with only what the test itself causes, which the exact lists from acceptedTasks() depend
        // on.
        MainSceneTest::SetUp();
        clearSent();
    }

    static void script(int npcId, std::string_view text)
    {
        // The id is used twice through the index {0}. A test writes the file before it opens the
        // dialogue, and a later call for the same NPC puts the new text in place of the old one,
        // as the loops over several answers need.
        engine::files::writePath(engine::files::writablePath() + fmt::format("npc/npc_{0}/npc_{0}.lua", npcId), text);
    }

    // Opens the dialogue as the map does; null when it does not stay.
    CCTaskLayer* talkTo(int npcId, const std::optional<std::string>& text = std::nullopt)
    {
        // Without `text` the dialogue uses the NPC's own file from script(); with it, the text
        // stands for a script that a server sends. create() may give null, so the layer is added
        // only when there is one.
        auto* layer = CCTaskLayer::create(npcId, text);
        if (layer)
            map().parent()->addChild(layer, 3, CCMyMap::kNpcDialogTag);
        frames();
        // Looked up by its tag instead of returning `layer`: a dialogue that carried out its only
        // choice may have left the scene during the frames, and the raw pointer would then dangle.
        return dialogue();
    }

    // Finds the dialogue by its tag alone, so two open at once could not be told apart. Tests that
    // open several in a row therefore take the old one away first.
    static CCTaskLayer* dialogue() { return map().parent()->childByTag<CCTaskLayer>(CCMyMap::kNpcDialogTag); }

    // The healer offers the feeder task, and the player takes it.
    void acceptFeederTaskAtTheHealer()
    {
        // The first number of createMenuItem is the command and also the tag under which the
        // choice is tapped, here 7 for accepting. Choice 2 stands beside it because a lone choice
        // is taken at once, and there would be nothing left to tap.
        script(kHealer, fmt::format("{}host:createMenuItem(7, 1, 'taskid={}')\nhost:createMenuItem(2, 0, '')\n"
                                    "host:setDialogType(0, -1)\n",
                                    kHost, kFeederTask));
        // A failed ASSERT leaves only this helper, not the test that calls it. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE, which stops them as well.
        ASSERT_NE(talkTo(kHealer), nullptr);
        tap("tag:7");
        settle();
    }

    // Runs a script on the elder's dialogue whose lines leave a command on its item 2, taps that item and gives back
    // the command; empty when the dialogue does not stay.
    std::string commandOfItemTwo(std::string_view lines)
    {
        // `lines` goes between the host line and setDialogType, so it must end in a line break and
        // create item 2 together with at least one other item, or the dialogue does not wait for
        // the tap. clickBtn answers 0, which leaves the command to the layer.
        const std::string text = std::string(kHost) + std::string(lines) + "host:setDialogType(0, -1)\n" +
                                 "function clickBtn(kind, text) return 0 end\n";
        auto* layer = talkTo(kElder, text);
        if (!layer)
            return {};
        // Command 2 closes the dialogue. This reference keeps the layer alive past the tap, so
        // that its command text can still be read.
        const engine::Ref<CCTaskLayer> kept(layer);
        tap("tag:2");
        return layer->getCommandText();
    }

    std::vector<int> acceptedTasks()
    {
        // Keeps the order of sending and any repeats, so ElementsAre(kFeederTask) also proves that
        // the request went out only once. Hand-ins and finishes use the same message with another
        // operation and are passed over.
        std::vector<int> ids;
        for (const auto& request : sent<gm::req_task_operate>()) {
            if (request.opttask() == gm::req_task_operate::OPERTASK_ACCEPT)
                ids.push_back(request.taskid());
        }
        return ids;
    }
};

TEST_F(TaskLayer, ALoneChoiceIsTakenAtOnce)
{
    script(kElder, std::string(kHost) + "host:createMenuItem(2, 0, '')\nhost:setDialogType(0, -1)\n");
    // Command 2 closes the dialogue, so taking it without a tap shows up as a layer that is
    // already gone after the first frames.
    EXPECT_EQ(talkTo(kElder), nullptr);
}

TEST_F(TaskLayer, AHealerChoiceKeepsTheHandInChoiceWaiting)
{
    // Command 1 hands a task in and 16 is the healer's choice. With 16 in the list, neither is
    // carried out by itself: the command type stays -1, which here means that nothing has been
    // chosen yet.
    script(kElder, std::string(kHost) + "host:createMenuItem(1, 1, 'taskid=101')\nhost:createMenuItem(16, 0, '')\n"
                                        "host:setDialogType(0, -1)\n");
    auto* layer = talkTo(kElder);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isShown());
    EXPECT_TRUE(VXTaskLua::shareTaskLua()->isExistLayer());
    EXPECT_EQ(layer->getCommandType(), -1);
    EXPECT_TRUE(shows("text:Heal me"));
}

TEST_F(TaskLayer, WithoutAHealerTheHandInChoiceIsTakenAndOffersTheRewards)
{
    // The hand-in choice comes second here, so it is its command and not its place that gets it
    // taken. The layer stays open to show the rewards, and the request leaves only with the tap on
    // Complete.
    script(kElder, std::string(kHost) + "host:createMenuItem(2, 0, '')\nhost:createMenuItem(1, 1, 'taskid=101')\n"
                                        "host:setDialogType(0, -1)\n");
    auto* layer = talkTo(kElder);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getCommandType(), 1);
    EXPECT_TRUE(shows("picture:task/jl.png"));
    tap("text:Complete");
    settle();
    const auto handIn = lastSent<gm::req_task_operate>();
    EXPECT_EQ(handIn.taskid(), 101);
    EXPECT_EQ(handIn.opttask(), gm::req_task_operate::OPERTASK_OVER);
    EXPECT_EQ(dialogue(), nullptr);
}

TEST_F(TaskLayer, TheScriptIsAskedFirstAndAFailureCountsAsNotHandled)
{
    // Only an answer of 1, as a number or as the string '1', tells the layer that the script has
    // dealt with the tap. With 0, 2, an error or no answer at all, the layer carries out command 7
    // itself and the accept request is sent.
    const struct {
        std::string_view answer;
        bool accepted;
    } cases[] = {{"return 1", false}, {"return '1'", false}, {"return 0", true},
                 {"return 2", true},  {"error('x')", true},  {"", true}};
    for (const auto& [answer, accepted] : cases) {
        // Each round counts requests from nothing; otherwise the accept of an earlier answer would
        // be counted again.
        clearSent();
        script(kHealer, fmt::format("{}host:createMenuItem(7, 1, 'taskid={}')\nhost:createMenuItem(2, 0, '')\n"
                                    "host:setDialogType(0, -1)\nfunction clickBtn(kind, text) {} end\n",
                                    kHost, kFeederTask, answer));
        auto* layer = talkTo(kHealer);
        ASSERT_NE(layer, nullptr) << answer;
        tap("tag:7");
        settle();
        EXPECT_EQ(acceptedTasks().size(), accepted ? 1u : 0u) << answer;
        // The tag has to be free before the next round, or talkTo could find this dialogue, with
        // its old clickBtn, instead of the new one.
        map().parent()->removeChildByTag(CCMyMap::kNpcDialogTag);
        frames();
    }
}

TEST_F(TaskLayer, AScriptWithoutClickBtnDoesNotRunThePreviousOne)
{
    // This script leaves a clickBtn behind that answers 1. The healer's script in the next step
    // defines none, so if the old function were still reachable it would claim the tap on 7 and no
    // accept would be sent.
    script(kElder, std::string(kHost) + "host:setDialogType(1, -1)\nfunction clickBtn() return 1 end\n");
    EXPECT_EQ(talkTo(kElder), nullptr);
    ASSERT_NO_FATAL_FAILURE(acceptFeederTaskAtTheHealer());
    EXPECT_THAT(acceptedTasks(), ElementsAre(kFeederTask));
}

TEST_F(TaskLayer, AMoveOfTheSpecialTaskIsRefusedInATeam)
{
    // Users and players are two parallel lists in which entries of the same position belong
    // together: the role itself comes first, then its teammate 9001 with player 19001.
    vx::obj_team team;
    team.set_teamid(7);
    team.add_userid(kUserId);
    team.add_playerid(kPlayerId);
    team.add_userid(9001);
    team.add_playerid(19001);
    ownRole().setTeamData(team);
    script(kElder, std::string(kHost) + "host:createMenuItem(19, 1, 'taskid=21&mapid=102&x=900&y=900')\n"
                                        "host:createMenuItem(2, 0, '')\nhost:setDialogType(0, -1)\n");
    ASSERT_NE(talkTo(kElder), nullptr);
    tap("tag:19");
    settle();
    EXPECT_THAT(tips(), ElementsAre("Leave your team first."));
    // The tip alone would not rule out a move that starts late, so two seconds pass before the map
    // is compared with 101, where the role began.
    seconds(2);
    EXPECT_EQ(map().getCurMapId(), 101);
}

// A team's daily is open to a team whose members all pass its level, even with no runs of the day left.
TEST_F(TaskLayer, ATeamDailyIsOpenToATeamOfAnySize)
{
    constexpr int kNightPatrol = 5; // no runs left today
    auto kinds = server().table<vx::rsp_dailytasktype>("tasks/daily_kinds");
    // All kinds get the same blank award, but only the night patrol gets a new condition. The
    // others keep their own, so the pushed table stays complete.
    for (auto& kind : *kinds.mutable_dailytasktype()) {
        kind.set_award(vx::obj_dailytask_award().SerializeAsString());
        kind.set_condition(kind.dailytasktype() == kNightPatrol ? 0x10000 : kind.condition());
    }
    // One above the time of the sample's table, so that the pushed table is the newer of the two.
    kinds.set_lastupdatetime(kinds.lastupdatetime() + 1);
    push(kinds);
    script(kElder, std::string(kHost) + "host:createMenuItem(3, 1, 'taskid=101')\nhost:createMenuItem(2, 0, '')\n"
                                        "host:setDialogType(0, -1)\n");
    auto* layer = talkTo(kElder);
    ASSERT_NE(layer, nullptr);

    // Here 1 means that the daily is open. No members means team id 0, thus no team, and gives -1.
    // A team of the role alone is already enough, and a second member changes nothing.
    const struct {
        int members;
        int result;
    } cases[] = {{0, -1}, {1, 1}, {2, 1}};
    for (const auto& [members, result] : cases) {
        vx::obj_team team;
        team.set_teamid(members > 0 ? 7 : 0);
        // The first member is the role itself and any further one is 9001. More than two members
        // would repeat that teammate, so the table of cases stops at 2.
        for (int member = 0; member < members; ++member) {
            team.add_userid(member == 0 ? kUserId : 9001);
            team.add_playerid(member == 0 ? kPlayerId : 19001);
        }
        ownRole().setTeamData(team);
        EXPECT_EQ(layer->checkTaskDaily(kNightPatrol), result) << members << " members";
    }

    // A teammate on the map below the daily's level closes it, whatever level the server names.
    auto* alder = map().findMember(9001, 19001);
    ASSERT_NE(alder, nullptr);
    // The role is still in the team of two from the last round, so this teammate's level counts.
    // Levels 1, 0 and -3 all give -12, which shows that zero and negative levels are not passed
    // over as unknown. Level 99 comes last and opens the daily again, so a refusal is not
    // remembered.
    for (const auto& [level, result] : {std::pair{1, -12}, {0, -12}, {-3, -12}, {99, 1}}) {
        alder->setLevel(level);
        EXPECT_EQ(layer->checkTaskDaily(kNightPatrol), result) << "a teammate of level " << level;
    }
}

TEST_F(TaskLayer, DialogueLinesRunOneTouchEachAndThenAskTheScript)
{
    // The first number in the text for createDialogue is how many numbers follow it:
    // '5,101,0,0,1001,1' has five, beginning with task 101. clickBtn answers 1 so that the layer
    // shows the lines instead of carrying out command 3. endDialogue answers 0, which hands
    // command 3 back to the layer once the last line is over.
    script(kElder, std::string(kHost) +
                       "host:createMenuItem(3, 1, 'taskid=101')\nhost:createMenuItem(2, 0, '')\n"
                       "host:setDialogType(0, -1)\n"
                       "function clickBtn(kind, text)\n"
                       "  if kind == 3 then host:createDialogue('5,101,0,0,1001,1') return 1 end\n"
                       "  return 0\nend\n"
                       "function endDialogue(kind, text) host:createMenuItem(2, 0, '') return 0 end\n");
    auto* layer = talkTo(kElder);
    ASSERT_NE(layer, nullptr);
    tap("tag:3");
    EXPECT_TRUE(shows("text:Tap to continue"));
    EXPECT_TRUE(shows("text:" + ownRole().getNickname()));
    // Any touch moves on by one line: this one goes from the player's line to the Elder's, and the
    // next ends the talk and removes the hint.
    tap(engine::Vec2{640, 360});
    EXPECT_TRUE(shows("text:Elder Rowan"));
    tap(engine::Vec2{640, 360});
    EXPECT_FALSE(shows("text:Tap to continue"));
    EXPECT_EQ(dialogue(), layer) << "command 3 does nothing, and the layer stays";
}

TEST_F(TaskLayer, ADialogueWithoutLinesEndsAtOnce)
{
    // '1,101' names the task and nothing after it, so there is no line to wait on. The end is
    // reached within the same tap, endDialogue answers 0, and the layer carries out command 9,
    // which reports task 101 as finished.
    script(kElder, std::string(kHost) + "host:createMenuItem(9, 1, 'taskid=101')\nhost:createMenuItem(2, 0, '')\n"
                                        "host:setDialogType(0, -1)\n"
                                        "function clickBtn(kind, text) host:createDialogue('1,101') return 1 end\n"
                                        "function endDialogue(kind, text) return 0 end\n");
    ASSERT_NE(talkTo(kElder), nullptr);
    tap("tag:9");
    settle();
    const auto finish = lastSent<gm::req_task_operate>();
    EXPECT_EQ(finish.taskid(), 101);
    EXPECT_EQ(finish.opttask(), gm::req_task_operate::OPERTASK_FINISH);
}

// From the NPC's own script file and from a script that a server sends.
TEST_F(TaskLayer, ADialogueWithoutLinesThatEndDialogueAsksForEndsOnce)
{
    // Here endDialogue itself asks for '1,999', again a dialogue without lines. If the end of that
    // one called endDialogue too, the two would call each other without stopping or send the
    // finish more than once.
    const std::string text =
        std::string(kHost) +
        "host:createMenuItem(9, 1, 'taskid=101')\nhost:createMenuItem(2, 0, '')\n"
        "host:setDialogType(0, -1)\n"
        "ends = 0\n"
        "function clickBtn(kind, text) host:createDialogue('1,101') return 1 end\n"
        "function endDialogue(kind, text) ends = ends + 1 host:createDialogue('1,999') return 0 end\n";
    for (const bool fromServer : {false, true}) {
        script(kElder, text);
        // The reference keeps the layer valid for removeFromParent() below, even if the tap has
        // already closed it.
        const engine::Ref<CCTaskLayer> layer = talkTo(kElder, fromServer ? std::optional(text) : std::nullopt);
        ASSERT_NE(layer, nullptr) << fromServer;
        // The requests are not cleared between the two rounds, so each round compares with its own
        // starting count and must add exactly one.
        const auto before = sent<gm::req_task_operate>().size();
        tap("tag:9");
        settle();
        ASSERT_EQ(sent<gm::req_task_operate>().size(), before + 1) << fromServer;
        EXPECT_EQ(lastSent<gm::req_task_operate>().opttask(), gm::req_task_operate::OPERTASK_FINISH);
        layer->removeFromParent();
        settle();
    }
}

// A dialogue with lines that endDialogue asks for is shown, and its own end asks the script again.
TEST_F(TaskLayer, EndDialogueMayChainADialogueWithLines)
{
    // `ends` counts how often a dialogue has ended. The first end makes it 1, starts the second
    // dialogue and answers 1, so command 3 has to wait. The second end makes it 2 and answers 0,
    // and only then is command 3 the layer's to carry out. `ends or 0` sets the count only where
    // there is none yet.
    script(kElder, std::string(kHost) + "host:createMenuItem(3, 1, 'taskid=101')\nhost:createMenuItem(2, 0, '')\n"
                                        "host:setDialogType(0, -1)\n"
                                        "ends = ends or 0\n"
                                        "function clickBtn(kind, text)\n"
                                        "  if kind == 3 then host:createDialogue('3,101,0,0') return 1 end\n"
                                        "  return 0\nend\n"
                                        "function endDialogue(kind, text)\n"
                                        "  ends = ends + 1\n"
                                        "  if ends == 1 then host:createDialogue('3,101,1001,1') return 1 end\n"
                                        "  return 0\nend\n");
    auto* layer = talkTo(kElder);
    ASSERT_NE(layer, nullptr);
    tap("tag:3");
    EXPECT_TRUE(shows("text:" + ownRole().getNickname()));
    // The end of the first line asks for the second dialogue, which starts again from the task's first line.
    tap(engine::Vec2{640, 360});
    EXPECT_TRUE(shows("text:Tap to continue"));
    EXPECT_TRUE(shows("text:" + ownRole().getNickname()));
    tap(engine::Vec2{640, 360});
    EXPECT_TRUE(shows("text:Elder Rowan"));
    EXPECT_TRUE(shows("text:Tap to continue"));
    tap(engine::Vec2{640, 360});
    EXPECT_FALSE(shows("text:Tap to continue"));
    EXPECT_EQ(dialogue(), layer);
}

TEST_F(TaskLayer, AGoingLayerLeavesItsSuccessorRegistered)
{
    script(kElder, std::string(kHost) + "host:createMenuItem(2, 0, '')\nhost:createMenuItem(3, 0, '')\n"
                                        "host:setDialogType(0, -1)\n");
    // Neither layer is put in the scene, so these two references decide how long they live.
    // Creating the second makes it the one that VXTaskLua knows.
    engine::Ref<CCTaskLayer> first = CCTaskLayer::create(kElder);
    engine::Ref<CCTaskLayer> second = CCTaskLayer::create(kElder);
    ASSERT_TRUE(first && second);
    // The first layer goes while the second is registered, so it may clear the entry only if that
    // entry is itself. Frames run before the check to cover a release that is put off to the end
    // of a frame.
    first = nullptr;
    frames();
    EXPECT_EQ(VXTaskLua::shareTaskLua()->getTaskLayer(), second.get());
    second = nullptr;
    frames();
    EXPECT_EQ(VXTaskLua::shareTaskLua()->getTaskLayer(), nullptr);
}

TEST_F(TaskLayer, FewChoicesStandAtTheTopOfAViewThreeChoicesHigh)
{
    script(kElder, std::string(kHost) + "host:createMenuItem(3, 1, 'taskid=101')\nhost:createMenuItem(2, 0, '')\n"
                                        "host:setDialogType(0, -1)\n");
    auto* layer = talkTo(kElder);
    ASSERT_NE(layer, nullptr);
    const auto* panel = layer->childByTag(CCTaskLayer::kPanelTag);
    // The text's parent is the choice, whose position is relative to the list that holds it. Going
    // through world coordinates and back gives the height within the panel, whatever the list's
    // own offset is.
    const auto heightOf = [&](std::string_view selector) {
        const auto* item = find(selector)->parent();
        return panel->toLocal(item->parent()->toWorld(item->position())).y;
    };
    // The view stands 69.75 above the panel's foot and holds three steps of 55.
    EXPECT_FLOAT_EQ(heightOf("text:The Smith"), 69.75f + 165 - 27);
    // The three steps make 3 * 55 = 165, so the view's top is at 234.75. The first choice stands
    // 27 below it at 207.75 and Cancel one step lower at 152.75; the room for a third choice is
    // left empty at the bottom.
    EXPECT_FLOAT_EQ(heightOf("text:Cancel"), 69.75f + 165 - 27 - 55);
}

TEST_F(TaskLayer, ADailyChoiceIsTitledWithTheDailyAloneAndRubiesAreNamedWithAColon)
{
    // The tap on choice 3 makes the script add the choice of daily 2. That choice's command is put
    // together from both: "dailytype=2" comes first, then the "taskid=101" of the choice that was
    // tapped.
    script(kElder, std::string(kHost) + "host:createMenuItem(3, 1, 'taskid=101')\nhost:createMenuItem(2, 0, '')\n"
                                        "host:setDialogType(0, -1)\n"
                                        "function clickBtn(kind, text)\n"
                                        "  if kind == 3 then return host:createDailyMenuItem(2) end\n"
                                        "  return 0\nend\n");
    auto* layer = talkTo(kElder);
    ASSERT_NE(layer, nullptr);
    tap("text:The Smith");
    EXPECT_EQ(findAll("text:The Trial").size(), 1u) << "the task of the command before lends the choice no labels";
    EXPECT_EQ(layer->getCommandText(), "dailytype=2&taskid=101");

    // A daily errand that pays in rubies.
    gm::rsp_mytask notice;
    for (const auto& task : server().table<gm::rsp_mytask>("tasks/all").tasklist()) {
        if (task.mytask().taskid() != 301)
            continue;
        // The assignment gives back the copy just added to the notice, and `errand` refers to that
        // copy. The changes below therefore touch the notice and not the sample table.
        auto& errand = *notice.add_tasklist() = task;
        errand.set_opcode(gm::objMyTaskItem::TASKOPCODE_ADD);
        errand.set_status(gm::objMyTaskItem::TASKSTATUS_FINISH);
        errand.clear_award();
        errand.add_award()->set_articlesid(10020001);
        errand.mutable_award(0)->set_count(30);
    }
    // Stops here if the sample has no task 301, since an empty notice would only make the checks
    // below fail without saying why.
    ASSERT_EQ(notice.tasklist_size(), 1);
    push(notice);
    map().parent()->removeChildByTag(CCMyMap::kNpcDialogTag);
    // Command 0 is the only choice and so is taken at once, but the layer stays, because it has
    // the rewards to show.
    script(kElder, std::string(kHost) + "host:createMenuItem(0, 1, 'taskid=301')\nhost:setDialogType(0, -1)\n");
    ASSERT_NE(talkTo(kElder), nullptr);
    EXPECT_TRUE(shows("text: rubies:30"));
}

TEST_F(TaskLayer, TheHealerAsksTheShareOfTheMissingPointsThatItCharges)
{
    // The cost of 500 in this offer differs from the 100 worked out below, so the two checks on
    // the Pay text tell which of the numbers the dialogue uses.
    vx::rsp_my_doctor offer;
    offer.set_count(1);
    offer.set_articlesid(10010001);
    offer.set_cost(500);
    offer.set_curehp(3200);
    push(offer);
    // 1000 points missing at a share of 1000 / 10000, under the limit of 5000.
    ownRole().setAttr(attr::kHp, ownRole().getAttr(attr::kHp) - 1000);
    ASSERT_NE(talkTo(kHealer), nullptr);
    tap("text:Heal me");
    EXPECT_TRUE(shows("text:Pay 100"));
    EXPECT_FALSE(shows("text:Pay 500"));
    tap("text:Pay and heal");
    settle();
    const auto heal = lastSent<vx::req_vxcmd>();
    EXPECT_EQ(heal.cmdid(), 21);
    EXPECT_EQ(heal.param(), fmt::format("npcid={}", kHealer));
    EXPECT_EQ(dialogue(), nullptr);
}

// However far below its maximum the server puts the role, the healer charges no more than its limit of 5000.
TEST_F(TaskLayer, TheHealerChargesItsLimitForTheLowestHealth)
{
    vx::rsp_my_doctor offer;
    offer.set_count(1);
    offer.set_articlesid(10010001);
    offer.set_cost(500);
    offer.set_curehp(3200);
    push(offer);
    // A maximum less this value is more than an int can hold. A tenth of those more than two
    // billion points is still over 200 million, far above the limit, so 5000 is what must be
    // shown.
    ownRole().setAttr(attr::kHp, std::numeric_limits<int>::min());
    ASSERT_NE(talkTo(kHealer), nullptr);
    tap("text:Heal me");
    EXPECT_TRUE(shows("text:Pay 5000"));
    tap("text:Pay and heal");
    settle();
    EXPECT_EQ(lastSent<vx::req_vxcmd>().cmdid(), 21);
}

// A script from the server may pass any number where the host takes an int: it is taken as the nearest one.
TEST_F(TaskLayer, AServersScriptMayPassNumbersBeyondAnInt)
{
    // 1e300 becomes INT_MAX and -1e300 INT_MIN, and no task matches them, so known is 0. 0/0 is
    // not a number and counts as 0, which is why the expected level is attribute 0; the teammate's
    // level adds nothing to it. Item 3 takes such a number too, and keeps item 2 from being a lone
    // choice.
    EXPECT_EQ(commandOfItemTwo("local known = host:checkTask(1e300, -1e300) and 1 or 0\n"
                               "local level = host:getPlayerAttr(0/0) + host:getTeammmateLv(-1e300)\n"
                               "host:createMenuItem(2, 0, 'known=' .. known .. '&level=' .. level)\n"
                               "host:createMenuItem(3, 1e300, '')\n"),
              "known=0&level=" + std::to_string(ownRole().getAttr(0)));
}

// A task id too large for an int names the nearest one, never the task that its lowest digits wrap round to.
TEST_F(TaskLayer, AServersCommandWithATaskIdBeyondAnIntAsksForTheNearestOne)
{
    // 4294967309 is 2^32 + 13, so cutting it to 32 bits would ask for task 13. It has to end at
    // INT_MAX instead, as the still larger number does, and the negative one at INT_MIN. The last
    // case shows that a space before the digits is skipped.
    const struct {
        const char* id;
        int asked;
    } cases[] = {{"4294967309", INT_MAX}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {" 13", 13}};
    for (const auto& [id, asked] : cases) {
        clearSent();
        const auto text = fmt::format("{}host:createMenuItem(7, 1, 'taskid={}')\nhost:createMenuItem(2, 0, '')\n"
                                      "host:setDialogType(0, -1)\n",
                                      kHost, id);
        ASSERT_NE(talkTo(kElder, text), nullptr) << id;
        tap("tag:7");
        settle();
        EXPECT_THAT(acceptedTasks(), ElementsAre(asked)) << id;
        map().parent()->removeChildByTag(CCMyMap::kNpcDialogTag);
        frames();
    }
}

TEST_F(TaskLayer, AServersScriptRunsWithoutTheLibrariesThatReachOut)
{
    // Each part adds 1 if a script can reach it, so only a sum of 0 proves that all four are
    // absent. `os` itself has to exist, though: indexing a nil value would end the script with an
    // error before it made any item.
    EXPECT_EQ(commandOfItemTwo("local reach = (os.execute and 1 or 0) + (io and 1 or 0) + (require and 1 or 0) + "
                               "(loadstring and 1 or 0)\n"
                               "host:createMenuItem(2, 0, 'n=' .. reach)\nhost:createMenuItem(3, 0, '')\n"),
              "n=0");
}

} // namespace

// A guide that follows the accepted task but has no steps shows nothing, and the dialogue waits as for any guide.
TEST_F(TaskLayer, AGuideWithoutStepsAfterAnAcceptShowsNothing)
{
    vx::rsp_guide_content guides;
    guides.set_lastupdatetime(9);
    auto& guide = *guides.add_guidecontent();
    guide.set_guideid(9);
    guide.set_guidetype(VXGameGuideMgr::kTaskAccepted);
    guide.set_conditionid(kFeederTask);
    guide.set_needreport(1);
    guide.set_guidecontent(vx::obj_guide_content().SerializeAsString());
    guide.set_btncontent(vx::obj_btn_content().SerializeAsString());
    push(guides);
    settle();
    // Makes sure that the pushed guide is found for this task. Without this check the last
    // expectation would also hold if the guide had never arrived.
    ASSERT_NE(VXGameGuideMgr::getInstance()->isFinishGuideGroup(VXGameGuideMgr::kTaskAccepted, kFeederTask), nullptr);

    ASSERT_NO_FATAL_FAILURE(acceptFeederTaskAtTheHealer());
    EXPECT_THAT(acceptedTasks(), ElementsAre(kFeederTask));
    EXPECT_FALSE(shows("class:DialogGuideLayer"));
}
