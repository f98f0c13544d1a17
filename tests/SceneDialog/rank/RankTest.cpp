// The rankings with the stand-in's tables, which put the asking role (level 30, power 8600) among the residents.

#include "SceneDialog/rank/DialogRank.h"
#include "gamebase/GamePlayer.h"
#include "logic/ranks/VXGamePlayerRank.h"
#include "proto/msg_query_info.pb.h"
#include "proto/msg_rank.pb.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

namespace {

Opening onTab(const char* tab)
{
    return opens<DialogRank>([tab](ScreenTest& test) {
        DialogRank::open(1);
        test.settle();
        test.tap(std::string("text:") + tab);
        test.settle();
    });
}

const Catalogue screens("rank", {
                                    {"level", "Main menu > Ranks", Setting::MainScene, opens<DialogRank>(1)},
                                    {"power", "Main menu > Ranks > Power", Setting::MainScene, onTab("Power")},
                                    {"pets", "Main menu > Ranks > Pets", Setting::MainScene, onTab("Pets")},
                                    {"quiz", "Main menu > Ranks > Quiz", Setting::MainScene, onTab("Quiz")},
                                });

class Rank : public MainSceneTest {
protected:
    DialogRank* openRanks()
    {
        auto* dialog = DialogRank::open(1);
        settle();
        return dialog;
    }
};

TEST_F(Rank, TheLevelsShowFirstWithTheOwnPlaceAndTheTabsSwitchWithoutAsking)
{
    auto* dialog = DialogRank::open(1);
    EXPECT_EQ(dialog->type(), DialogRank::kLevel);
    settle();
    // Named again when the answer came.
    EXPECT_EQ(dialog->rowCount(), 10);
    EXPECT_EQ(dialog->ownPlaceText(), "My place: 7");
    // On the strip at the foot, from (467, 27).
    const auto* place = find("text:My place: 7");
    ASSERT_NE(place, nullptr);
    EXPECT_FLOAT_EQ(place->box().x, 467);
    EXPECT_FLOAT_EQ(place->y(), 27);
    EXPECT_TRUE(shows("text:Alder"));
    EXPECT_TRUE(shows("picture:rank/1.png"));
    EXPECT_TRUE(shows("picture:rank/race.png"));
    clearSent();
    tap("text:Pets");
    settle();
    EXPECT_EQ(dialog->type(), DialogRank::kPet);
    EXPECT_FALSE(shows("picture:rank/race.png"));
    EXPECT_TRUE(shows("text:Ember"));
    // The four pets stand at the top of the table, right under the titles.
    EXPECT_GT(find("text:Ember")->toWorld({}).y, 480);
    // And wholly below the shade under the titles.
    EXPECT_LE(find("text:Ember")->worldBox().top(), find("picture:commFrame/light1.png")->worldBox().y);
    EXPECT_EQ(sentCount<vx::req_rank_all>(), 0);
    // The chosen tab's caption is the darker one.
    EXPECT_EQ(find("text:Pets")->color(), (engine::Color{104, 46, 0}));
    EXPECT_EQ(find("text:Level")->color(), (engine::Color{143, 88, 0}));
    EXPECT_EQ(DialogRank::rowColor(DialogRank::kPet, 3), (engine::Color{255, 255, 255}));
    EXPECT_EQ(DialogRank::rowColor(DialogRank::kLevel, 3), (engine::Color{79, 48, 20}));
}

TEST_F(Rank, ARankingThatGrowsStaysOnItsFirstRows)
{
    openRanks();
    ASSERT_TRUE(shows("text:Linden"));
    vx::rsp_rank_all answer;
    for (int place = 0; place < 20; ++place) {
        auto* row = answer.add_playerlv();
        row->set_userid(5000 + place);
        row->set_playerid(6000 + place);
        row->set_nickname("Runner" + std::to_string(place));
        row->set_level(90 - place);
        row->set_phyle(vx::PLAYER_PHYLE_SECOND);
        row->set_fightvalue(1000);
    }
    push(answer);
    settle();
    ASSERT_EQ(roleData<VXGamePlayerRank>().getLevelRankCount(), 30);
    ASSERT_TRUE(shows("text:Linden"));
    EXPECT_GT(find("text:Linden")->toWorld({}).y, 480);
}

TEST_F(Rank, ATapLooksTheRowUpInTheCurrentAnswer)
{
    auto* dialog = openRanks();
    // A new request empties the lists under the drawn rows: a tap then finds no row, and asks nothing.
    roleData<VXGamePlayerRank>().onReqRankData();
    clearSent();
    dialog->onClickRow(1);
    EXPECT_EQ(sentCount<vx::req_query_rankplayer>(), 0);
    settle();
    dialog->onClickRow(1);
    settle();
    ASSERT_EQ(sentCount<vx::req_query_rankplayer>(), 1);
    EXPECT_EQ(lastSent<vx::req_query_rankplayer>().place(), 1);
    EXPECT_EQ(lastSent<vx::req_query_rankplayer>().type(), vx::req_query_rankplayer::LEVEL);
    dialog->onClickRow(5); // no such row any more
    settle();
    EXPECT_EQ(sentCount<vx::req_query_rankplayer>(), 1);
}

TEST_F(Rank, APetRowAsksForThePetAndAQuizRowForNothing)
{
    auto* dialog = openRanks();
    dialog->onChangeType(DialogRank::kPet);
    clearSent();
    dialog->onClickRow(2);
    settle();
    ASSERT_EQ(sentCount<vx::req_query_rankpet>(), 1);
    EXPECT_EQ(lastSent<vx::req_query_rankpet>().place(), 2);
    dialog->onChangeType(DialogRank::kQuiz);
    clearSent();
    dialog->onClickRow(0);
    settle();
    EXPECT_TRUE(sentTypes().empty());
}

} // namespace
