// The arena with the stand-in's ladder: the role at place 9 of the sample, Elm, Fern, Garnet and Hazel on offer.

#include "ControlExt/CCRichText.h"
#include "SceneDialog/arena/DialogArenaRecord.h"
#include "SceneDialog/arena/DialogArenaRule.h"
#include "SceneDialog/arena/DialogChallengeRank.h"
#include "SceneDialog/arena/DialogSceneArena.h"
#include "engine/MenuItem.h"
#include "gamebase/VXGamePlayer.h"
#include "proto/msg_arena.pb.h"
#include "proto/msg_fight.pb.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

#include <climits>

namespace {

using testing::ElementsAre;

// The button is found by its label, so "Records" becomes the selector "text:Records" and a renamed
// button breaks the entry. The arena settles before the tap, because the button has to be laid out
// first, and again afterwards so that the dialog it opens is complete.
template <class Dialog>
Opening fromArena(const char* button)
{
    return opens<Dialog>([button](ScreenTest& test) {
        DialogSceneArena::open(1);
        test.settle();
        test.tap(std::string("text:") + button);
        test.settle();
    });
}

const Catalogue
    screens("arena",
            {
                {"arena", "Main menu > Arena", Setting::MainScene, opens<DialogSceneArena>(1)},
                {"cool_down", "Main menu > Arena, after a challenge", Setting::MainScene,
                 opens<DialogSceneArena>([](ScreenTest& test) {
                     // The cool-down is written to the server's record and sent to the client
                     // before the window opens, so the window is built with 300 already counting
                     // rather than updated later.
                     test.serverRole().record().mutable_arenadata()->set_cooldown(300);
                     test.session().sendRole();
                     test.settle();
                     DialogSceneArena::open(1);
                     test.settle();
                 })},
                {"records", "Arena > Records", Setting::MainScene, fromArena<DialogArenaRecord>("Records")},
                {"ranking", "Arena > Ranking", Setting::MainScene, fromArena<DialogChallengeRank>("Ranking")},
                {"rules", "Arena > the help button", Setting::MainScene, opens<DialogArenaRule>([](ScreenTest& test) {
                     auto* arena = DialogSceneArena::open(1);
                     test.settle();
                     // The help button carries no text to select by, so it is found by its
                     // picture.
                     test.tap(test.find("picture:roleinfo/helpbtn.png"));
                     test.settle();
                     (void)arena;
                 })},
            });

class Arena : public MainSceneTest {
protected:
    // Settles before returning, so that callers find the opponents of the server's first answer
    // already in place.
    DialogSceneArena* openArena()
    {
        auto* arena = DialogSceneArena::open(1);
        settle();
        return arena;
    }
};

TEST_F(Arena, ARecordReadsByOutcomeAndPlaceAndKeepsTheEnemysNameLiteral)
{
    const std::string name = "{c #ff0000}Fern";
    // The record holds the outcome, the place reached and the enemy's name, in that order. A place
    // of 0 means that the place did not change, and selects another ending for a win and another
    // opening for a loss.
    const auto wonUp = DialogArenaRecord::recordText({true, 7, name});
    // The name looks like a colour tag. It has to go into the sentence in its literal form, or the
    // rich text would take it as markup and colour the words after it.
    EXPECT_THAT(wonUp, testing::HasSubstr(CCRichText::literal(name)));
    EXPECT_THAT(wonUp, testing::EndsWith(" and rose to place 7 in the arena!"));
    EXPECT_THAT(DialogArenaRecord::recordText({true, 0, "Fern"}), testing::EndsWith("your place stays!"));
    EXPECT_THAT(DialogArenaRecord::recordText({false, 3, "Fern"}), testing::HasSubstr(" beat you,"));
    EXPECT_THAT(DialogArenaRecord::recordText({false, 3, "Fern"}),
                testing::EndsWith("you fell to place 3 in the arena!"))
        << "a place reads for every number, not as \"3th\"";
    EXPECT_THAT(DialogArenaRecord::recordText({false, 0, "Fern"}), testing::StartsWith("You lost to"));
    // Rows are counted from 0 here, so the first row is the red one and index 3 is the fourth row.
    EXPECT_EQ(DialogChallengeRank::rowColor(0), (engine::Color{255, 0, 0}));
    EXPECT_EQ(DialogChallengeRank::rowColor(3), (engine::Color{96, 65, 29}));
}

TEST_F(Arena, LongNamesOfOpponentsAndRecordsKeepOnlyWholeCharacters)
{
    // 65 bytes, and the 63rd and 64th are the middle of the last character.
    const std::string kept = std::string(61, 'n') + "a";
    // The kept part is 62 bytes and the last character adds three. A cut at 63 or 64 bytes would
    // leave a piece of that character, so it has to go as a whole.
    const std::string name = kept + "\u4e2d";

    vx::obj_arena_player opponent;
    opponent.set_nickname(name);
    EXPECT_EQ(VXArenaMember(opponent).nickname, kept);

    // The same name now takes the other way in, through a pushed answer, because records are
    // stored separately from opponents and have to be shortened too.
    auto* dialog = show(DialogArenaRecord::create(2));
    vx::rsp_arena_record answer;
    auto& record = *answer.add_records();
    record.set_win(true);
    record.set_place(4);
    record.set_enemyname(name);
    push(answer);
    settle();
    ASSERT_EQ(dialog->records().size(), 1u);
    EXPECT_EQ(dialog->records()[0].enemyName, kept);
}

TEST_F(Arena, TheCoolDownCountsByTheLocalClockAndNeverGoesBelowZero)
{
    VXPlayerArenaData arena;
    arena.coolDown = 0;
    arena.receivedAt = 0;
    EXPECT_EQ(arena.getCoolDown(), 0);
    // 5 seconds granted at a reading of -10 have run out by 0, so the plain difference would be
    // negative and has to read as 0.
    arena.coolDown = 5;
    arena.receivedAt = arena.receivedAt - 10; // written ten seconds before the last reading
    EXPECT_EQ(arena.getCoolDown(), 0);
    arena.coolDown = 1000000;
    const int first = arena.getCoolDown();
    // The bound leaves room for up to 1000 seconds of the local clock since the start, so the
    // check does not depend on how long the tests have been running.
    EXPECT_GT(first, 999000);
    // Two readings can fall within the same second, so they may be equal, but the later one must
    // not be larger.
    EXPECT_LE(arena.getCoolDown(), first);
}

TEST_F(Arena, PlacesAndACoolDownAtTheEndsOfTheServersRangeReadAsTheyAre)
{
    struct Case {
        int place;
        int coolDown;
        std::string shown;
    };
    // Places are stored from 0 and shown from 1. INT_MAX therefore shows as 2147483648, which no
    // longer fits an int, so the addition has to be made in a wider type. The cool-downs take both
    // ends of the range at the same time.
    const Case cases[] = {
        {INT_MAX, INT_MAX, "2147483648"},
        {INT_MAX - 1, INT_MIN, "2147483647"},
    };
    for (const auto& [place, coolDown, shown] : cases) {
        // The place and the best place get the same value, so that one search for the text counts
        // the labels of both.
        serverRole().record().mutable_arenadata()->set_place(place);
        serverRole().record().mutable_arenadata()->set_bestplace(place);
        serverRole().record().mutable_arenadata()->set_cooldown(coolDown);
        session().sendRole();
        settle();
        auto* arena = openArena();
        ASSERT_NE(arena, nullptr);
        // An opponent at the same place adds one more label with the number, which brings the list
        // of opponents into the count.
        vx::rsp_arena_challenge_list list;
        auto& yew = *list.add_members();
        yew.set_userid(9099);
        yew.set_playerid(19099);
        yew.set_nickname("Yew");
        yew.set_place(place);
        push(list);
        settle();
        DialogArenaRule::open(arena, 2);
        DialogChallengeRank::open(arena, 2);
        settle();
        // The own place, the opponent's, the best place in the rules, and the own place under the ranking over its
        // dark shadow.
        EXPECT_EQ(findAll("text:" + shown).size(), 5u) << place;
        // Holds at both ends: the largest value must not wrap round to a negative one, and INT_MIN
        // must read as no wait.
        EXPECT_GE(ownRole().getArenaData().getCoolDown(), 0) << coolDown;
        // Takes the window down before the next case opens its own, so that the labels counted
        // there belong to that case.
        arena->removeFromParent();
        settle();
    }
}

TEST_F(Arena, ItShowsTheStandingAndTheOpponentsAndChallengesOne)
{
    auto* arena = openArena();
    ASSERT_NE(arena, nullptr);
    const auto asked = sent<vx::req_arena_content>();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().type(), vx::req_arena_content::TYPE_CHALLENGE_LIST);
    EXPECT_TRUE(shows("text:Fern"));
    EXPECT_TRUE(shows("text:Hazel"));
    EXPECT_TRUE(shows("text:Skip"));
    EXPECT_FALSE(isWaiting());

    // Drops what opening the window sent, so that the request counted below can only come from the
    // tap.
    clearSent();
    ASSERT_NE(arena->firstChallengeItem(), nullptr);
    tap(arena->firstChallengeItem());
    settle();
    ASSERT_EQ(sentCount<vx::req_arena_challenge>(), 1);
    // The challenge names its target by player id, not by user id or by the place in the list.
    EXPECT_EQ(lastSent<vx::req_arena_challenge>().targetplayerid(), 19005);
}

TEST_F(Arena, WithoutChallengesLeftItOffersPurchasesAndRefusesAChallenge)
{
    serverRole().record().mutable_arenadata()->set_challengecount(0);
    serverRole().record().mutable_arenadata()->set_remainbuycount(0);
    session().sendRole();
    settle();
    auto* arena = openArena();
    EXPECT_TRUE(shows("text:Buy"));
    clearSent();
    // The handler is called directly, so the refusal is tested in the handler itself and not in
    // the state of a button. It has to stop before a request leaves the client.
    arena->onClickChallengeEnemy(roleData<VXGamePlayerArena>().getMemberList().front());
    settle();
    EXPECT_EQ(sentCount<vx::req_arena_challenge>(), 0);
    arena->onClickBuyCount();
    settle();
    // One tip for each of the two calls, in the order they were made.
    EXPECT_THAT(tips(), ElementsAre("No challenges left today.", "No more challenges can be bought today."));
    EXPECT_EQ(sentCount<vx::req_arena_buychallenge>(), 0);
}

TEST_F(Arena, AWonChallengePlaysItsBattleAndTheRecordsThenListItOnce)
{
    auto* arena = openArena();
    const auto& list = roleData<VXGamePlayerArena>().getMemberList();
    // Looked up by player id, so the test does not rest on the order in which the opponents are
    // listed.
    const auto fern = std::ranges::find(list, 19006, &VXArenaMember::playerId);
    ASSERT_NE(fern, list.end());
    arena->onClickChallengeEnemy(*fern);
    ASSERT_TRUE(runUntil([this] { return shows("class:SceneFight"); }));
    // The battle runs to its end by itself, hence the explicit limit. The window opened before it
    // must still exist afterwards, since the same pointer is read on the next line.
    ASSERT_TRUE(runUntil([this] { return shows("class:DialogSceneArena") && shows("tag:10006"); }, 120));
    EXPECT_EQ(arena->placesGained(), 3);
    // The place is read only after the node with this tag has gone and no answer is awaited. Three
    // places up from 8 is 5, which the player reads as a rise from 9 to 6.
    ASSERT_TRUE(runUntil([this] { return !shows("tag:10006") && !isWaiting(); }));
    EXPECT_EQ(ownRole().getArenaData().place, 5);

    tap("text:Records");
    settle();
    auto* records = find<DialogArenaRecord>("class:DialogArenaRecord");
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->records().size(), 3u);
    // The next answer is the whole list again, not more of it.
    push(serverRole().table<vx::rsp_arena_record>("arena/records"));
    settle();
    EXPECT_EQ(records->records().size(), 3u);
    // An answer without rows leaves the list as it is: it neither empties it nor adds to it.
    push(vx::rsp_arena_record());
    settle();
    EXPECT_EQ(records->records().size(), 3u);
}

TEST_F(Arena, TheRankingIsReplacedByEachAnswer)
{
    openArena();
    tap("text:Ranking");
    settle();
    auto* ranking = find<DialogChallengeRank>("class:DialogChallengeRank");
    ASSERT_NE(ranking, nullptr);
    const auto count = ranking->members().size();
    EXPECT_EQ(count, 9u);
    // Streaks fall with the place, whatever the levels.
    const auto& members = ranking->members();
    EXPECT_EQ(members.front().winCount, 27);
    // Starts at 1 because each row is compared with the one before it. Equal streaks fail as well.
    for (std::size_t place = 1; place < members.size(); ++place)
        EXPECT_LT(members[place].winCount, members[place - 1].winCount) << members[place].nickname;
    vx::rsp_arena_rank again;
    for (const int member : {1, 2}) {
        auto& row = *again.add_members();
        row.set_userid(member);
        row.set_playerid(member);
        row.set_nickname("Row");
    }
    // Two rows after nine: a list that was added to would hold eleven.
    push(again);
    settle();
    EXPECT_EQ(ranking->members().size(), 2u);
    EXPECT_TRUE(shows("picture:commFrame/rank1.png"));
}

} // namespace
