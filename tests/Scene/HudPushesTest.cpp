// What comes to the main scene unasked: offers of new items, achievements, results, notices, and the patrol.

#include "Scene/HudTest.h"

using namespace hudtest;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Popups

class Popups : public Hud {
protected:
    Node* offer() { return scene().childByTag(getWeaponAction::kTag); }

    // Reads the role's database file directly instead of asking the model, so it tells what was
    // really written. Call it after the client has quit or the role has been left, when the save
    // is done.
    static std::vector<int> savedSeqIds()
    {
        SQLiteDB file;
        file.open(engine::files::writablePath() + "10001_20001.db");
        std::vector<int> ids;
        auto select = file.query("SELECT * FROM tTips");
        for (auto row = select.query(); row.fetch_row();)
            ids.push_back(row.getInt(0));
        return ids;
    }
};

TEST_F(Popups, NewItemsAreOfferedOneAtATimeAndOnlyOnce)
{
    // Two gifts come in a row, but the second has to wait until the first offer is closed.
    give(*this, kDailyGift);
    give(*this, kGrandBox);
    EXPECT_TRUE(shows("text:Daily Gift"));
    EXPECT_EQ(findAll("class:getWeaponAction").size(), 1u);

    tap("picture:commBtn/close_n.png");
    ASSERT_NE(offer(), nullptr);
    EXPECT_FALSE(shows("text:Daily Gift"));
    tap("text:Use");
    settle();
    EXPECT_EQ(roleData<VXGamePlayerBag>().getArticleCountById(kGrandBox), 0);

    // The daily gift was turned away by closing its offer, so it must not return once the box has
    // been used.
    EXPECT_FALSE(shows("text:Daily Gift"));
}

TEST_F(Popups, TheOfferedItemsAreRememberedAcrossLogins)
{
    give(*this, kDailyGift);
    // The bag can name the sequence id while it holds the gift, so the id is fetched before the
    // gift is taken away.
    const int seqId = roleData<VXGamePlayerBag>().findSeqIdByArcticles(kDailyGift);
    sandbox::take(session(), {{kDailyGift, 1}});
    quitClient();
    EXPECT_THAT(savedSeqIds(), testing::Contains(seqId));

    enter(Setting::MainScene);
    EXPECT_TRUE(scene().isInOldTipVector(seqId));
}

TEST_F(Popups, AnOfferGoesWithItsItem)
{
    give(*this, kDailyGift);
    ASSERT_NE(offer(), nullptr);
    sandbox::take(session(), {{kDailyGift, 1}});
    settle();
    EXPECT_EQ(offer(), nullptr);
}

TEST_F(Popups, OnlyABetterOrnamentIsOffered)
{
    // Nothing here closes an offer, so the two ornaments that must bring none are given before the
    // one that does.
    give(*this, 51060001);
    EXPECT_EQ(offer(), nullptr) << "the same is worn already";
    give(*this, 51100001);
    EXPECT_EQ(offer(), nullptr) << "it needs level 40";
    give(*this, 51090001);
    EXPECT_TRUE(shows("text:Cloud Sash")) << "its slot is empty";
}

TEST_F(Popups, AFailedSaveKeepsTheOldRows)
{
    SQLiteDB file;
    file.open(engine::files::writablePath() + "10001_20001.db");
    // This row goes in before the trigger is made, which would refuse it like any other insert.
    file.exec("INSERT INTO tTips VALUES(777)");
    // ABORT undoes just the failing insert, not earlier statements of the same transaction. Had
    // the save deleted the old rows first, 777 would survive only through a rollback of the whole.
    file.exec("CREATE TRIGGER refuse BEFORE INSERT ON tTips BEGIN SELECT RAISE(ABORT, 'full'); END");
    give(*this, kDailyGift);
    leaveForGood();
    EXPECT_THAT(savedSeqIds(), ElementsAre(777));
}

TEST_F(Popups, AchievementsRiseInTurnAndTakeOneTouchEach)
{
    // The achievement finished first is shown first; the second waits until a touch removes it.
    finishAchievement(*this, 5);
    finishAchievement(*this, 3);
    seconds(0.6f);
    EXPECT_TRUE(shows("text:Champion"));
    EXPECT_FLOAT_EQ(find("class:FinishAchieveAction")->y(), 130);

    // The popup takes this touch, so the toggle does not get it and the menu stays unfolded.
    tapToggle();
    EXPECT_FALSE(menu().isFolded());
    EXPECT_TRUE(shows("text:Veteran"));
    tapToggle();
    EXPECT_FALSE(shows("class:FinishAchieveAction"));
}

// Pushes

TEST_F(Hud, ResultsBecomeTips)
{
    vx::rsp_battle_pk duel;
    for (const auto result : {vx::PK_RESULT_SILENT, vx::PK_RESULT_TIP_2}) {
        duel.set_ret(result);
        push(duel);
    }
    vx::rsp_plunder plunder;
    // Only 1 to 4 name a text; 0 is a plunder under way.
    for (const int result : {0, 3, 5, -607, 2147483647}) {
        plunder.set_result(result);
        push(plunder);
    }
    vx::rsp_leave_prison_confirm bail;
    bail.set_result(vx::PRISON_RESULT_TIP_1);
    push(bail);
    // Eight pushes leave three tips: one from the two duels, one from the five plunders (result 3)
    // and one from the bail.
    EXPECT_THAT(tips(),
                ElementsAre("That player is busy.", "You have no plunder attempts left.", "You are free to go."));
}

TEST_F(Hud, ThePrisonPanelTakesOneAnswerForEachEntry)
{
    FakeMap map;
    map.id = 110;
    vx::rsp_leave_prison term;
    term.set_evilvalue(10);
    term.set_remaintime(2);
    answer<vx::req_leave_prison>(term);
    reenter();
    EXPECT_TRUE(shows("class:CCTimeCountDown"));
    seconds(2.2f);
    EXPECT_TRUE(shows("text:You may leave"));
    EXPECT_FALSE(scene().getAutoFightItem()->isVisible());

    // A second answer during the same stay is ignored; if its 500 seconds were taken up, the text
    // would give way to a new countdown.
    term.set_remaintime(500);
    push(term);
    EXPECT_TRUE(shows("text:You may leave"));

    map.id = 101;
    reenter();
    EXPECT_FALSE(shows("picture:gang/ttbg.png"));
    EXPECT_TRUE(scene().getAutoFightItem()->isVisible());
    EXPECT_EQ(sentCount<vx::req_leave_prison>(), 1);
}

TEST_F(Hud, APartnersWishForADivorceIsAnswered)
{
    ignore<vx::req_marry>();
    vx::rsp_marry wish;
    wish.set_sta(vx::MARRY_STATUS_ASK_DIVORCE);
    wish.set_result(vx::rsp_marry::RES_OK);
    wish.set_marryuserid(9001);
    wish.set_marryplayerid(19001);
    // Refusing answers with step 7 and agreeing with 6; the id of the partner goes back with both.
    for (const auto& [ok, step] : {std::pair{false, 7}, {true, 6}}) {
        push(wish);
        answerQuestion(ok);
        EXPECT_EQ(lastSent<vx::req_marry>().sta(), step);
        EXPECT_EQ(lastSent<vx::req_marry>().marryplayerid(), 19001);
    }
    wish.set_active(true);
    push(wish);
    EXPECT_FALSE(shows("class:DialogCommon"));
}

TEST_F(Hud, BoxesAreOfferedOnlyOnTheirMaps)
{
    FakeMap map;
    ignore<vx::req_buy_box_count>();
    vx::rsp_need_buy_box_count question;
    question.set_tip("Buy another?");
    push(question);
    EXPECT_FALSE(shows("text:Buy another?"));

    map.id = 40102;
    push(question);
    answerQuestion(true);
    // One request in all also proves that the first push, away from the box maps, sent none.
    EXPECT_EQ(sentCount<vx::req_buy_box_count>(), 1);
}

TEST_F(Hud, ARefusedCommandClosesTheNpcDialog)
{
    // The reference keeps the node alive after the scene drops it, so isRunning() can still be
    // asked at the end.
    const engine::Ref<Node> dialog = scene().add(Node::create(), 0, SceneMain::kNpcDialogTag);
    dialog->addChild(Node::create(), 0, 10001);
    vx::rsp_vxcmd result;
    result.set_cmdid(1);
    result.set_tip("Done.");
    result.set_result(true);
    push(result);
    EXPECT_EQ(dialog->childCount(), 0);
    EXPECT_TRUE(dialog->isRunning());

    result.set_result(false);
    push(result);
    EXPECT_FALSE(dialog->isRunning());
}

TEST_F(Hud, AQuizAnswerShowsForAMoment)
{
    vx::rsp_subdtanswer verdict;
    verdict.set_npcid(1);
    verdict.set_rightnum(3);
    verdict.set_isright(vx::rsp_subdtanswer::DTANSWER_RIGHT);
    push(verdict);
    EXPECT_TRUE(shows("picture:aswRight.png"));
    // A weak reference turns empty when the node is destroyed, so the check below proves that it
    // was freed and not just hidden.
    const engine::WeakRef<Node> effect = find("picture:aswOk.png")->parent();
    seconds(1.3f);
    EXPECT_FALSE(effect);

    verdict.set_playerid(19001);
    push(verdict);
    EXPECT_FALSE(shows("picture:aswRight.png"));
}

// Notices and the patrol

TEST_F(Hud, NoticesLineUpFromTheRight)
{
    EXPECT_EQ(notice(4), nullptr);
    EXPECT_EQ(notice(5), nullptr) << "it is over";
    EXPECT_EQ(notice(3)->position(), (Vec2{1235, 585}));

    vx::rsp_activityinf change;
    change.add_activityinf()->set_activityid(3);
    change.mutable_activityinf(0)->set_status(2);
    push(change);
    EXPECT_EQ(notice(3), nullptr);
    // Notice 6 moves up into the place at x 1235 that notice 3 has left.
    EXPECT_EQ(notice(6)->x(), 1235);

    FakeMap map;
    tap(notice(7));
    EXPECT_THAT(map.entered, ElementsAre(306));
    map.id = 306;
    reenter();
    EXPECT_EQ(notice(7), nullptr);
    tap(notice(6));
    EXPECT_THAT(tips(), ElementsAre("Leave this instance first."));
}

TEST_F(Hud, ThePatrolSetsOffForTheFieldAndCanBeCalledOff)
{
    // The reference is used after reenter() too, so the test counts on the player's figure
    // outliving the change of scene.
    const CCMyPlayer& figure = *CCMyPlayer::getMyPlayer();
    tap("picture:gj_n.png");
    EXPECT_EQ(figure.getAutoFightMapId(), 102);
    reenter();
    EXPECT_TRUE(CCMyMap::shareMyMap()->isWalking());

    tap("picture:qx_n.png");
    EXPECT_FALSE(figure.isAutoFighting());
    EXPECT_FALSE(CCMyMap::shareMyMap()->isWalking());
    EXPECT_TRUE(shows("picture:gj_n.png"));

    // At level 19 no field is found, which getFinalMap() reports as an empty optional.
    changeRole(*this, [](vx::ObjPlayer& role) { role.set_level(19); });
    EXPECT_EQ(AuotFightItem::getFinalMap(), std::nullopt);
}

TEST_F(Hud, TheLevelBoxOpensWhenItIsReady)
{
    ignore<vx::req_receivebox>();
    // Status 1 means that the level is not reached yet, 2 that the box can be opened, and 3 takes
    // its notice away.
    changeRole(*this, [](vx::ObjPlayer& role) { role.set_lvtenpettatus(1); });
    tap(notice(kLevelBox));
    EXPECT_THAT(tips(), ElementsAre("Reach level 10 to open this box."));

    changeRole(*this, [](vx::ObjPlayer& role) { role.set_lvtenpettatus(2); });
    EXPECT_TRUE(shows("picture:60080003_1.png"));
    tap(notice(kLevelBox));
    settle();
    EXPECT_EQ(lastSent<vx::req_receivebox>().boxid(), kLevelBox);

    changeRole(*this, [](vx::ObjPlayer& role) { role.set_lvtenpettatus(3); });
    EXPECT_EQ(notice(kLevelBox), nullptr);
}

} // namespace
