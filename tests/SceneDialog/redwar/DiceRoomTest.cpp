// The dice rooms: the lobby and room creation, the table with its round, its chairs, chips and room chat.

#include "SceneDialog/redwar/CCRedWarControlNode.h"
#include "SceneDialog/redwar/DialogAddChip.h"
#include "SceneDialog/redwar/DialogRedWarChat.h"
#include "SceneDialog/redwar/DialogSceneRedWar.h"
#include "dialogs/redwar/DialogCreateRedWar.h"
#include "dialogs/redwar/DialogRedWarRoom.h"

#include "ControlExt/CCRedWarChatMsg.h"
#include "ControlExt/CCTalkExtContent.h"
#include "Scene/map/CCMyPlayer.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Selector.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/redwar/VXGameRedWarMgr.h"
#include "proto/msg_gameconf.pb.h"
#include "proto/msg_redwar.pb.h"
#include "support/Catalogue.h"
#include "support/Growth.h"
#include "support/MainSceneTest.h"
#include "support/ProcessorTime.h"
#include "support/Sight.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <limits>

namespace {

using testing::ElementsAre;
using Chair = VXGameRedWarObjPlayer;

// Settles before it returns, so the answer to the room list request has come when a caller taps
// something in the lobby.
void openLobby(ScreenTest& test)
{
    DialogRedWarRoom::open(2);
    test.settle();
}

// Declared ahead because enterRoom asks it whether a room is already on show, while the definition
// comes after enterRoom.
DialogSceneRedWar* room(ScreenTest& test);

// Once in a room, the player stays there.
void enterRoom(ScreenTest& test)
{
    // Callers may call enterRoom without checking first: with a room on show it leaves everything
    // as it is and opens no lobby over it.
    if (room(test))
        return;
    openLobby(test);
    test.tap("text:Enter");
    test.settle();
}

// Null while no dice room is on show. enterRoom relies on that, and the tests assert on it before
// they use the pointer.
DialogSceneRedWar* room(ScreenTest& test)
{
    return test.find<DialogSceneRedWar>("class:DialogSceneRedWar");
}

// The list is empty of rooms but still holds one rank, so a lobby built from it has a ranking to
// draw. ALongRankingKeepsToItsBox also starts from it and replaces the ranks.
vx::rsp_redroomlist noRooms()
{
    vx::rsp_redroomlist answer;
    auto& rank = *answer.add_ranks();
    rank.set_nickname("Alder");
    rank.set_articlescount(900);
    return answer;
}

const Catalogue screens(
    "dice_room",
    {
        {"lobby", "Talk to Dealer Juniper", Setting::MainScene, opens<DialogRedWarRoom>(openLobby)},
        {"lobby_empty", "Talk to Dealer Juniper while no room is open", Setting::MainScene,
         opens<DialogRedWarRoom>([](ScreenTest& test) {
             // The answer has to be in place before the lobby opens, as opening is what sends the
             // request.
             test.answer<vx::req_redroomlist>(noRooms());
             openLobby(test);
         })},
        {"create", "Dealer Juniper > Create", Setting::MainScene, opens<DialogCreateRedWar>([](ScreenTest& test) {
             openLobby(test);
             test.tap("text:Create");
         })},
        {"room", "Dealer Juniper > Enter", Setting::MainScene, opens<DialogSceneRedWar>(enterRoom), {"tag:700000"}},
        {"room_countdown", "Dealer Juniper > Enter > Ready", Setting::MainScene,
         opens<DialogSceneRedWar>([](ScreenTest& test) {
             // Stops right after the answer to Ready, while the countdown still runs. Letting
             // seconds pass here would take the room on to the dice.
             enterRoom(test);
             test.tap("text:Ready");
             test.settle();
         })},
        {"add_chips", "Dice room > the add button", Setting::MainScene, opens<DialogAddChip>([](ScreenTest& test) {
             enterRoom(test);
             test.tap("picture:roleinfo/btnn.png");
         })},
        {"room_chat", "Dice room > the room chat button", Setting::MainScene,
         opens<DialogRedWarChat>([](ScreenTest& test) {
             enterRoom(test);
             test.tap("picture:bonus/bonus_room.png");
         })},
    });

TEST(DiceRoomRules, TheStatusCodeFollowsTheRoomAndTheOwnChair)
{
    // A room status, the own chair's status and the number of human players go in; the code that
    // shownStatus() reports in the tests below comes out.
    struct Case {
        int room, player, humans, code;
    };
    using Room = VXGameRedWarObjMyRoom;
    // The number of humans matters in a waiting room: a prepared player who is alone gets 0, and
    // one among three gets 2. A thrown die does not fit a waiting room and gives -1. In the
    // envelope stage only the chair at the envelope gets 6; a thrown and a waiting chair both get
    // 7.
    const Case cases[] = {
        {Room::kWaiting, Chair::kPrepared, 1, 0},  {Room::kWaiting, Chair::kWaiting, 2, 1},
        {Room::kWaiting, Chair::kPrepared, 3, 2},  {Room::kWaiting, Chair::kThrown, 3, -1},
        {Room::kPreparing, Chair::kWaiting, 3, 3}, {Room::kDice, Chair::kMustThrow, 3, 4},
        {Room::kDice, Chair::kThrown, 3, 5},       {Room::kEnvelope, Chair::kAtEnvelope, 3, 6},
        {Room::kEnvelope, Chair::kThrown, 3, 7},   {Room::kEnvelope, Chair::kWaiting, 3, 7},
    };
    for (const auto& [roomStatus, playerStatus, humans, code] : cases)
        EXPECT_EQ(DialogSceneRedWar::statusCode(roomStatus, playerStatus, humans), code)
            << roomStatus << " " << playerStatus << " " << humans;
    // With the own chair 4, positions 1 to 5 hold chairs 5, 0, 1, 2, 3.
    std::vector<int> chairs;
    // Position 0 is the own chair, and the others follow round the table of six: with own chair 4,
    // position 1 is chair 5 and position 2 is (4 + 2) mod 6 = 0.
    for (int position = 0; position < 6; ++position)
        chairs.push_back(DialogSceneRedWar::chairAt(position, 4));
    EXPECT_THAT(chairs, ElementsAre(4, 5, 0, 1, 2, 3));
    EXPECT_EQ(DialogSceneRedWar::mapMusic(309), 10);
    EXPECT_EQ(DialogSceneRedWar::mapMusic(555), 4);
}

TEST(DiceRoomRules, TheRoomChatWritesTheNameAndTextAsTheChatDoes)
{
    // The colon belongs to the name's segment, and the text's segment begins with a space.
    EXPECT_EQ(DialogRedWarChat::message("Tester", "abc", {}), "{type:3,content:Tester:/}{type:1,content: abc/}");
    // A name cannot open a segment of its own.
    const std::string sent = DialogRedWarChat::message("a/}{type:2,content:face1", "x", {});
    // The name closes its segment with "/}" and then starts one of type 2. The check asks only
    // that this start does not survive; it leaves open how the name is rewritten.
    EXPECT_EQ(sent.find("{type:2"), std::string::npos) << sent;
}

class DiceRoom : public MainSceneTest {};

TEST_F(DiceRoom, AnEditedPlaceholderStaysTextAndADeletedOnesFaceIsNotSent)
{
    const std::string smiley = text(TextId{151});
    // The first number is the one that a placeholder in the text refers to, so the order of
    // sending comes from the text and not from this list.
    const std::vector<markup::MsgExtData> faces = {{0, 2, "{type:2,content:face5/}"},
                                                   {1, 2, "{type:2,content:face9/}"}};
    // "{1...}" is whole and becomes face9. "{0...}" has lost the first byte of its smiley text, so
    // it no longer matches and goes out as ordinary text. Nothing else refers to face5, which is
    // therefore left out. Only the first text segment gets the leading space.
    EXPECT_EQ(DialogRedWarChat::message("Tester", "hi{1" + smiley + "}{0" + smiley.substr(1) + "}", faces),
              "{type:3,content:Tester:/}{type:1,content: hi/}{type:2,content:face9/}{type:1,content:{0" +
                  smiley.substr(1) + "}/}");
}

TEST_F(DiceRoom, ChipsTypedBeyondAnyNumberAreAllTheRubies)
{
    enterRoom(*this);
    tap("picture:roleinfo/btnn.png");
    auto* chips = find<DialogAddChip>("class:DialogAddChip");
    ASSERT_NE(chips, nullptr);
    tap("class:ReportingEditBox");
    // Twenty nines are nearly 10^20, more than even an unsigned 64-bit number holds (about 1.8 x
    // 10^19), so the amount cannot come from a plain conversion.
    type(std::string(20, '9'));
    EXPECT_EQ(chips->amount(), ownRole().getAttr(attr::kGoldUser));
    // Without this the comparison above would also pass with 0 on both sides.
    EXPECT_GT(chips->amount(), 0);
}

TEST_F(DiceRoom, TheDealerOpensTheLobbyWithTheRoomsAndTheRanking)
{
    const auto* name = find("text:Dealer Juniper");
    ASSERT_NE(name, nullptr);
    // The label only carries the name; the tap goes to the node that it hangs on.
    tap(name->parent());
    ASSERT_TRUE(runUntil([this] { return shows("class:DialogRedWarRoom"); }));
    settle();
    auto* lobby = find<DialogRedWarRoom>("class:DialogRedWarRoom");
    EXPECT_TRUE(lobby->isBuilt());
    EXPECT_TRUE(shows("text:Alder's table"));
    EXPECT_TRUE(shows("text:+9000"));
    tap("text:Alder's table");
    settle();
    // Choosing a room in the list asks for its members, and one of them is then shown.
    EXPECT_EQ(lastSent<vx::req_redroom_member>().roomid(), "1");
    EXPECT_TRUE(shows("text:Briar"));

    clearSent();
    // Long enough for one refresh at 10 s and too short for the next at 20 s. The requests sent
    // before are cleared, so the count is of the timer's alone.
    seconds(10.5f);
    EXPECT_EQ(sentCount<vx::req_redroomlist>(), 1);
    lobby->close();
    settle();
    // Closing the lobby by itself tells the server so. Creating a room closes it too, but without
    // this message, as the creation test checks.
    EXPECT_EQ(lastSent<vx::req_redwar_oper>().opt(), vx::req_redwar_oper::OPT_CLOSE);
}

// The ranking shows three ranks in its area, a row a third of its height each, and keeps to its box: the ranks after
// them are not drawn over the members' heading and frame below. A long ranking costs no more than that, on each of
// the lists that come every 10 s.
TEST_F(DiceRoom, ALongRankingKeepsToItsBox)
{
    // The amounts fall by one from rank to rank, so each row has a text of its own: with 20000
    // ranks the first three are +20000, +19999 and +19998.
    const auto ranking = [](int count) {
        vx::rsp_redroomlist answer = noRooms();
        answer.clear_ranks();
        for (int i = 0; i < count; ++i) {
            auto& rank = *answer.add_ranks();
            rank.set_nickname(fmt::format("Gambler {}", i));
            rank.set_articlescount(count - i);
        }
        return answer;
    };
    openLobby(*this);
    ASSERT_TRUE(shows("class:DialogRedWarRoom"));
    const auto* area = find("tag:50000");
    ASSERT_NE(area, nullptr);
    const auto timing = [&](int count) {
        // Built before the clock starts, so that only the handling of the two pushes is timed.
        const vx::rsp_redroomlist answer = ranking(count);
        const double start = threadSeconds();
        push(answer);
        push(answer);
        return threadSeconds() - start;
    };
    // The checks below expect the amounts of a 20000-rank list, so they depend on that size being
    // the last one pushed.
    expectLinearGrowth("the ranking", 20000, timing);

    // Searches the area's direct children only, so the same text elsewhere in the lobby does not
    // count. Null means that no such row was drawn.
    const auto labelOf = [&](const std::string& wanted) -> const engine::Label* {
        for (const auto& child : area->children()) {
            const auto* label = dynamic_cast<const engine::Label*>(child.get());
            if (label && label->text() == wanted)
                return label;
        }
        return nullptr;
    };
    const auto box = area->worldBox();
    const float rowHeight = area->height() / 3;
    for (int i = 0; i < 3; ++i) {
        for (const std::string& wanted : {fmt::format("Gambler {}", i), fmt::format("+{}", 20000 - i)}) {
            const auto* label = labelOf(wanted);
            ASSERT_NE(label, nullptr) << wanted;
            // World y grows upwards, so rows are measured down from the top. In an area 90 high a
            // row is 30, and the middles lie 15, 45 and 75 below the top.
            EXPECT_NEAR(label->worldBox().center().y, box.top() - rowHeight * (i + 0.5f), 1) << wanted;
        }
    }
    EXPECT_EQ(labelOf("Gambler 3"), nullptr) << "the fourth would lie below the area";
    for (const auto& child : area->children()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child.get())) {
            EXPECT_GE(label->worldBox().y, box.y) << label->text();
            EXPECT_LE(label->worldBox().top(), box.top()) << label->text();
        }
    }
    std::vector<std::string> covered;
    // Looks at the whole running scene but keeps only findings about the ranking's names, so other
    // nodes cannot fail this test.
    for (const SightFinding& finding : lookAt(EngineTest::window(), *engine::director().runningScene()).findings)
        if (finding.what.find("Gambler") != std::string::npos)
            covered.push_back(finding.line());
    EXPECT_THAT(covered, testing::IsEmpty());
}

TEST_F(DiceRoom, TheRoomListsColumnsHaveTheirOwnWidths)
{
    openLobby(*this);
    const auto* table = find("tag:70001");
    ASSERT_NE(table, nullptr);
    const float left = table->worldBox().x;
    // The middles of columns 137, 182, 102, 293 and 186 wide, from the list's left edge.
    const std::pair<const char*, float> middles[] = {
        {"picture:achieve/title37.png", 68.5f},
        {"picture:achieve/title38.png", 228},
        {"picture:achieve/title10.png", 370},
        {"picture:achieve/tittle40.png", 567.5f},
        {"picture:achieve/title35.png", 807},
        {"text:Alder's table", 228},
        {"text:Enter", 807},
    };
    // A middle is the sum of the widths before it plus half its own: 137 + 182 / 2 = 228 for the
    // second column and 137 + 182 + 102 / 2 = 370 for the third. The room's name and Enter are
    // held to the same middles as their titles, 228 and 807.
    for (const auto& [selector, middle] : middles) {
        const auto* node = find(selector);
        ASSERT_NE(node, nullptr) << selector;
        EXPECT_FLOAT_EQ(node->worldBox().center().x - left, middle) << selector;
    }
    // The five widths add up to this: 137 + 182 + 102 + 293 + 186 = 900.
    EXPECT_FLOAT_EQ(table->worldBox().width, 900);
}

TEST_F(DiceRoom, AnEmptyListShowsTheNoRoomPicturesUntilRoomsComeBack)
{
    answer<vx::req_redroomlist>(noRooms());
    openLobby(*this);
    EXPECT_TRUE(shows("picture:bonus/bonus_noroom.png"));
    EXPECT_FALSE(shows("tag:70001"));
    // Changes only what the server will say next. The lobby keeps its empty state until Refresh
    // asks again.
    answer<vx::req_redroomlist>(server().table<vx::rsp_redroomlist>("redwar/rooms"));
    tap("text:Refresh");
    settle();
    EXPECT_FALSE(shows("picture:bonus/bonus_noroom.png"));
    EXPECT_TRUE(shows("tag:70001"));
}

TEST_F(DiceRoom, AFailedFirstListClosesTheLobby)
{
    vx::rsp_redroomlist failed;
    // A failed answer differs from an empty one: the empty list keeps the lobby open with its
    // pictures, this one closes it.
    failed.set_result(false);
    answer<vx::req_redroomlist>(failed);
    openLobby(*this);
    EXPECT_FALSE(shows("class:DialogRedWarRoom"));
}

TEST_F(DiceRoom, CreationCountsFromTwoToSixAndCreatesARoomAtItsStake)
{
    openLobby(*this);
    tap("text:Create");
    auto* creation = find<DialogCreateRedWar>("class:DialogCreateRedWar");
    ASSERT_NE(creation, nullptr);
    // Six is the upper limit, so a step up ends there. Six steps down would then reach 0, but the
    // count stops at 2.
    creation->changeCount(1);
    EXPECT_EQ(creation->playerCount(), 6);
    for (int i = 0; i < 6; ++i)
        creation->changeCount(-1);
    EXPECT_EQ(creation->playerCount(), 2);
    tap("text:300");
    EXPECT_EQ(creation->stake(), 300);
    EXPECT_EQ(DialogCreateRedWar::stakeOf(7), 500);
    // From 2 to 3, which is the player count that the request below must carry.
    creation->changeCount(1);
    creation->onClickSure();
    settle();
    const auto request = lastSent<vx::req_create_redwarroom>();
    EXPECT_EQ(request.articlesid(), 10030001);
    EXPECT_EQ(request.maxplayercount(), 3);
    EXPECT_EQ(request.redvalue(), 300);
    ASSERT_NE(room(*this), nullptr);
    EXPECT_FALSE(shows("class:DialogRedWarRoom"));
    // The lobby handed over: it does not tell the server that the list was closed.
    for (const auto& operation : sent<vx::req_redwar_oper>())
        EXPECT_NE(operation.opt(), vx::req_redwar_oper::OPT_CLOSE);
}

TEST_F(DiceRoom, TooFewRubiesRefuseEnteringAndCreating)
{
    // Set before the lobby opens, and too little both for the room tapped and for the stake that
    // the creation dialog starts with.
    ownRole().setAttr(attr::kGoldUser, 100);
    openLobby(*this);
    tap("text:Enter");
    settle();
    EXPECT_EQ(sentCount<vx::req_redwar_oper>(), 0);
    EXPECT_EQ(tips().size(), 1u);
    tap("text:Create");
    find<DialogCreateRedWar>("class:DialogCreateRedWar")->onClickSure();
    settle();
    EXPECT_EQ(sentCount<vx::req_create_redwarroom>(), 0);
    // A refused creation sends nothing and leaves the dialog open.
    EXPECT_TRUE(shows("class:DialogCreateRedWar"));
}

TEST_F(DiceRoom, AHugeChipMultipleMakesEveryStakeTooDear)
{
    gm::rsp_game_conf parameters;
    parameters.set_updatetime(1);
    auto& row = *parameters.add_obj();
    row.set_confkey("redwar_chip_multiple");
    // The price is the stake times this multiple. In 32 bits, 500 x 2147483647 would wrap to -500,
    // which any purse could pay; the product needs a wider type for the refusal to hold.
    row.set_confvalue(std::numeric_limits<int>::max());
    push(parameters);
    openLobby(*this);
    tap("text:Create");
    tap("text:500");
    find<DialogCreateRedWar>("class:DialogCreateRedWar")->onClickSure();
    settle();
    EXPECT_EQ(sentCount<vx::req_create_redwarroom>(), 0);
    EXPECT_TRUE(shows("class:DialogCreateRedWar"));
}

TEST_F(DiceRoom, ARoundRunsFromReadyToTheGrabAndThePlayerLeaves)
{
    enterRoom(*this);
    auto* table = room(*this);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(CCMyPlayer::getMyPlayer(false)->isInDiceRoom());
    // A waiting room with the own chair not yet ready, code 1 in the rules above.
    EXPECT_EQ(table->shownStatus(), 1);
    EXPECT_TRUE(shows("picture:bonus/bonus_status_4.png"));

    tap("text:Ready");
    settle();
    EXPECT_EQ(table->shownStatus(), 3);
    // -1 stands for no countdown, so this says that one is running.
    EXPECT_NE(table->countDown(), -1);
    EXPECT_TRUE(shows("picture:bonus/bonus_num_5.png"));
    // Leaving is refused during the countdown: the tap brings a tip and the round goes on.
    tap("picture:bonus/bonus_exit_n.png");
    settle();
    EXPECT_THAT(tips(), ElementsAre(text(TextId{55, TextTable::Game})));

    // Outlasts the countdown, which has just shown 5. The room is then at the dice and the own
    // chair must throw, code 4.
    seconds(6);
    EXPECT_EQ(table->shownStatus(), 4);
    tap("picture:talk/sz.png");
    settle();
    EXPECT_EQ(lastSent<vx::req_redwar_oper>().opt(), vx::req_redwar_oper::OPT_ZSZ);
    // The server is already at the envelope stage, but the own chair is not at the envelope, hence
    // 7. The stage on screen is still 0 while the results play.
    EXPECT_EQ(table->shownStatus(), 7);
    EXPECT_EQ(table->redStage(), 0);

    // The announcement, the result, the dice and the flights of the chips, then the envelope.
    ASSERT_TRUE(runUntil([this] { return shows("picture:bonus/bonus_chb.png"); }, 20));
    EXPECT_EQ(table->redStage(), 0);
    EXPECT_TRUE(shows("picture:bonus/bobus_bg.png"));
    tap("picture:bonus/bonus_chb.png");
    seconds(1.3f);
    settle();
    EXPECT_EQ(lastSent<vx::req_redwar_oper>().opt(), vx::req_redwar_oper::OPT_GETRED);
    EXPECT_EQ(table->shownStatus(), 6);
    seconds(4);
    // The round is over: the room waits again with the player not ready, and the red stage is back
    // at -1. Only now does the exit button lead out.
    EXPECT_EQ(table->shownStatus(), 1);
    EXPECT_EQ(table->redStage(), -1);

    tap("picture:bonus/bonus_exit_n.png");
    settle();
    EXPECT_FALSE(shows("class:DialogSceneRedWar"));
    EXPECT_TRUE(shows("class:DialogRedWarRoom"));
    EXPECT_FALSE(CCMyPlayer::getMyPlayer(false)->isInDiceRoom());
    // Leaving has to clear both the player's own flag and the manager's room record.
    EXPECT_EQ(VXGameRedWarMgr::getInstance()->getMyRoom(), nullptr);
}

TEST_F(DiceRoom, AStatusChangeDuringARollStillLetsTheRoomGoOn)
{
    enterRoom(*this);
    auto* table = room(*this);
    ASSERT_NE(table, nullptr);
    auto* own = table->chair(0);
    // A copy, since the chair's own record must change only through resetData, which compares a
    // new state with what is shown.
    Chair rolling = *own->record();
    rolling.status = Chair::kThrown;
    rolling.diceValue = 3;
    own->resetData(&rolling);
    EXPECT_FALSE(own->isDiceShown());
    Chair waiting = rolling;
    waiting.status = Chair::kWaiting;
    // No time passes after the roll has started. The new status has to end it at once, or
    // isDiceShown would stay false and hold up the room.
    own->resetData(&waiting);
    EXPECT_TRUE(own->isDiceShown());
}

TEST_F(DiceRoom, TheThrownDieButtonStaysGoneUntilTheStatusChanges)
{
    enterRoom(*this);
    auto* table = room(*this);
    ASSERT_NE(table, nullptr);
    tap("text:Ready");
    settle();
    seconds(6);
    ASSERT_EQ(table->shownStatus(), 4);
    // The throw stays unanswered, so the chair's status remains that of one that must throw.
    ignore<vx::req_redwar_oper>();
    tap("picture:talk/sz.png");
    settle();
    EXPECT_FALSE(shows("picture:talk/sz.png"));
    // Another notice before the server has taken the throw: the chair still waits for its die.
    auto* own = table->chair(0);
    // The same record again, as a notice about another chair would bring. It must neither bring
    // the button back nor add a status node.
    Chair same = *own->record();
    own->resetData(&same);
    EXPECT_FALSE(shows("picture:talk/sz.png"));
    EXPECT_EQ(own->childByTag(CCRedWarControlNode::kStatusTag), nullptr);
    Chair thrown = same;
    thrown.status = Chair::kThrown;
    thrown.diceValue = 2;
    // The real change of status adds the status node and starts the roll, so the die does not
    // count as shown yet.
    own->resetData(&thrown);
    EXPECT_NE(own->childByTag(CCRedWarControlNode::kStatusTag), nullptr);
    EXPECT_FALSE(own->isDiceShown());
}

TEST_F(DiceRoom, TheRoomLineNamesTheLeastChipsThatTheTableAsks)
{
    enterRoom(*this);
    ASSERT_NE(room(*this), nullptr);
    EXPECT_TRUE(shows("text:Room: 2 Minimum chips: 1000")) << "the lobby's second stake figure of High stakes";
}

TEST_F(DiceRoom, EveryListedRoomAsksTheStakeTimesTheChipMultipleThatTheCreationDialogNames)
{
    // The creation dialog says "Entry costs the stake x 10", and a room that a player creates asks that much.
    for (const auto& listed : server().table<vx::rsp_redroomlist>("redwar/rooms").rooms())
        EXPECT_EQ(listed.minredchip(), listed.redvalue() * 10) << listed.roomname();
}

TEST_F(DiceRoom, AChairShowsItsOccupantAndOnlyTheOwnOneHasButtons)
{
    enterRoom(*this);
    auto* table = room(*this);
    ASSERT_NE(table, nullptr);
    auto* idle = table->chair(1);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->record()->chairType, Chair::kIdle);
    EXPECT_TRUE(shows("text:" + text(TextId{1257})));

    // An idle chair's record is turned into a taken one, with the player offline so that the mark
    // on the head frame can be checked first.
    Chair taken = *idle->record();
    taken.chairType = Chair::kTaken;
    taken.nickname = "Gorse";
    taken.online = false;
    taken.status = Chair::kWaiting;
    idle->resetData(&taken);
    EXPECT_TRUE(shows("text:Gorse"));
    EXPECT_NE(idle->childByTag(CCRedWarControlNode::kHeadFrameTag)->childByTag(CCRedWarControlNode::kOfflineTag),
              nullptr);
    taken.online = true;
    // The mark has to be taken away again when the player comes back, not merely left off new
    // chairs.
    idle->resetData(&taken);
    EXPECT_EQ(idle->childByTag(CCRedWarControlNode::kHeadFrameTag)->childByTag(CCRedWarControlNode::kOfflineTag),
              nullptr);
    // Two chairs now have occupants, yet there is a single Ready button, the own chair's.
    EXPECT_EQ(findAll("text:Ready").size(), 1u);
    EXPECT_TRUE(idle->getHasShowThrowBlue());
    idle->ThrowBlue();
    EXPECT_TRUE(idle->getHasShowThrowBlue());
}

TEST_F(DiceRoom, TheRoomChatSendsToTheRoomAndClosesWithoutOne)
{
    enterRoom(*this);
    tap("picture:bonus/bonus_room.png");
    auto* bar = find<DialogRedWarChat>("class:DialogRedWarChat");
    ASSERT_NE(bar, nullptr);
    tap(&bar->editBox());
    type("abc");
    tap("text:Send");
    settle();
    const auto sent = lastSent<vx::req_redwar_oper>();
    EXPECT_EQ(sent.opt(), vx::req_redwar_oper::OPT_SENDMSG);
    EXPECT_EQ(sent.msg(), std::string("{type:3,content:") + kNickname + ":/}{type:1,content: abc/}");
    EXPECT_TRUE(shows("text: abc"));

    for (int face = 1; face <= 10; ++face)
        bar->onPick({TalkExtPick::kFace, face, 0, {}});
    // Ten picks, five kept: one text takes no more than five, and the rest bring a tip.
    EXPECT_EQ(bar->attachmentCount(), 5);
    EXPECT_THAT(tips(), testing::Contains(text(TextId{911})));
    // Deleted placeholders still hold their places: the eleventh face is one too many.
    bar->editBox().setText("");
    for (int face = 1; face <= 5; ++face)
        bar->onPick({TalkExtPick::kFace, face, 0, {}});
    EXPECT_EQ(bar->attachmentCount(), 10);
    bar->editBox().setText("");
    bar->onPick({TalkExtPick::kFace, 11, 0, {}});
    EXPECT_EQ(bar->attachmentCount(), 10);
    EXPECT_THAT(tips(), testing::Contains(text(TextId{912})));
    bar->editBox().setText("");
    clearSent();
    // The room goes away while the chat is still open. Sending then asks nothing of the server and
    // closes the chat.
    VXGameRedWarMgr::getInstance()->clearMyRoom();
    bar->editBox().setText("late");
    tap("text:Send");
    settle();
    EXPECT_EQ(sentCount<vx::req_redwar_oper>(), 0);
    EXPECT_FALSE(shows("class:DialogRedWarChat"));
}

// Each line of the room's chat is laid out once, when it comes: a busy room's chat costs its length, not its square.
TEST_F(DiceRoom, EachChatLineIsLaidOutOnceWhenItComes)
{
    enterRoom(*this);
    auto* table = room(*this);
    ASSERT_NE(table, nullptr);
    const std::string roomId = VXGameRedWarMgr::getInstance()->getMyRoom()->roomId;
    // The room may already hold messages, so all counts and indexes are taken from here.
    const std::size_t before = table->messages().size();
    const auto talking = [&](int lines) {
        const double start = threadSeconds();
        for (int line = 0; line < lines; ++line) {
            vx::rsp_redwar_myroom notice;
            notice.mutable_myroom()->set_roomid(roomId);
            notice.mutable_myroom()->add_roommsgs(fmt::format("{{type:1,content:line {}/}}", line));
            push(notice);
        }
        return threadSeconds() - start;
    };
    // The node of the first line, as it was when the line came.
    const CCRedWarChatMsg* first = nullptr;
    // The measurement calls the function more than once, and only the first call may pick the node
    // to compare with later.
    bool firstLines = true;
    expectLinearGrowth("the room's chat", 320, [&](int lines) {
        const double took = talking(lines);
        if (firstLines) {
            EXPECT_EQ(table->messages().size(), before + lines);
            // The expectation above does not stop the test, and ASSERT cannot be used in a
            // function that returns a value. If no line came, first stays null and the assertion
            // after the measurement reports it.
            if (table->messages().size() > before)
                first = table->messages()[before].get();
            firstLines = false;
        }
        return took;
    });
    ASSERT_NE(first, nullptr);
    // The 320 lines of the full run and 80 from the smaller measurement.
    ASSERT_EQ(table->messages().size(), before + 400);
    // The same pointer after all later lines shows that the node was not built anew.
    EXPECT_EQ(table->messages()[before].get(), first) << "the first line's node is kept";
    EXPECT_TRUE(engine::Selector::parse("text:line 319")->find(table));
}

TEST_F(DiceRoom, TheInvitationGoesToTheBroadcastChannelAsPlainText)
{
    enterRoom(*this);
    // Holds the end of a segment and the start of a face, which must reach the channel as part of
    // the text.
    ownRole().setNickname("Eve/}{type:2,content:face1");
    room(*this)->onClickInvite();
    settle();
    const auto sent = lastSent<gm::req_room_chatmsg>();
    EXPECT_EQ(sent.roomid(), "ROOM_TIANLAI");
    EXPECT_EQ(sent.type(), gm::CHAT_TYPE_TIANLAI);
    EXPECT_THAT(sent.content(), testing::StartsWith("{type:1,content:Eve"));
    const std::string roomId = VXGameRedWarMgr::getInstance()->getMyRoom()->roomId;
    // The room's id comes last in the text, right before the segment's end.
    EXPECT_THAT(sent.content(), testing::EndsWith(text(TextId{39, TextTable::Help}) + roomId + "/}"));
    EXPECT_EQ(sent.content().find("{type:2"), std::string::npos) << sent.content();
}

} // namespace
