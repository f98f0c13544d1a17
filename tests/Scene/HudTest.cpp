#include "Scene/SceneTags.h"
#include "Scene/hud/AuotFightItem.h"
#include "Scene/hud/CCMsgTipItem.h"
#include "Scene/hud/CCWorldMsgNode.h"
#include "Scene/hud/ChatStrip.h"
#include "Scene/hud/ExperienceBar.h"
#include "Scene/hud/HeadItem.h"
#include "Scene/hud/MenuActions.h"
#include "Scene/hud/RewardPopups.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Selector.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/SQLiteDB.h"
#include "gamebase/Screens.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/map/VXGameMapMgr.h"
#include "proto/msg_achieve.pb.h"
#include "proto/msg_activity.pb.h"
#include "proto/msg_battle.pb.h"
#include "proto/msg_buff.pb.h"
#include "proto/msg_bzfb.pb.h"
#include "proto/msg_dt.pb.h"
#include "proto/msg_guide.pb.h"
#include "proto/msg_marry.pb.h"
#include "proto/msg_plunder.pb.h"
#include "proto/msg_prison.pb.h"
#include "proto/msg_receivebox.pb.h"
#include "proto/msg_vxcmd.pb.h"
#include "proto/obj_player.pb.h"
#include "server/features/Inventory.h"
#include "server/features/Scene.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

using engine::director;
using engine::Node;
using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;
using namespace menuButton;

namespace {

constexpr int kDailyGift = 60080002;
constexpr int kGrandBox = 60010003;
constexpr int kLevelBox = 60080003;

SceneMain& scene()
{
    return MainSceneTest::mainScene();
}

CCSystoleMenu& menu()
{
    return *scene().getMenu();
}

template <class Change>
void changeRole(ScreenTest& test, Change change)
{
    change(test.serverRole().record());
    test.session().sendRole();
    test.settle();
}

void give(ScreenTest& test, int articleId)
{
    ASSERT_TRUE(sandbox::give(test.session(), {{articleId, 1}}));
    test.settle();
}

void finishAchievement(ScreenTest& test, int id)
{
    vx::rsp_updatemyachieve notice;
    auto& item = *notice.add_achieveitems();
    item.set_achieveid(id);
    item.set_status(vx::obj_myachieve_item::ACHIEVE_STATUS_FINISH);
    notice.add_finishrecord(id);
    test.push(notice);
}

void addBuff(vx::ObjPlayer& role, int id, int type, int value, int mapId = 0)
{
    auto& buff = *role.mutable_buffs()->add_buffs();
    buff.set_buffid(id);
    buff.set_type(type);
    buff.set_remaintime(value);
    buff.set_mapid(mapId);
}

// A guide that is due at once, at the next record of the role.
void addLevelGuide(ScreenTest& test, int guideId, int buttonId, const std::string& step)
{
    vx::obj_guide_content steps;
    steps.add_content(step);
    vx::obj_btn_content buttons;
    buttons.add_btnid(buttonId);

    vx::rsp_guide_content table;
    table.set_lastupdatetime(1);
    auto& group = *table.add_guidecontent();
    group.set_guideid(guideId);
    group.set_guidetype(VXGameGuideMgr::kLevelReached);
    group.set_conditionid(30);
    group.set_needreport(1);
    group.set_guidecontent(steps.SerializeAsString());
    group.set_btncontent(buttons.SerializeAsString());
    test.push(table);
    changeRole(test, [](vx::ObjPlayer&) {});
}

// Says which map the player is on, and records the maps that are asked for.
struct FakeMap : screens::Map {
    int currentMapId() const override { return id; }
    void presenceRoomScene(int mapId, Vec2, int, int, int) override { entered.push_back(mapId); }

    int id = 101;
    std::vector<int> entered;
    screens::Provide<screens::Map> provided{*this};
};

class Hud : public MainSceneTest {
protected:
    void coverScene()
    {
        auto* cover = engine::Scene::create();
        cover->setTag(tags::kFightScene);
        director().pushScene(cover);
        frames();
    }

    void uncoverScene()
    {
        director().popScene();
        settle();
    }

    void reenter()
    {
        coverScene();
        uncoverScene();
    }

    void leaveForGood()
    {
        director().replaceScene(engine::Scene::create());
        settle();
    }

    Node* notice(int kind) { return scene().getOtherLayer()->childByTag(SceneMain::kNoticeMenuTag)->childByTag(kind); }
    engine::ProgressBar& expBar() { return *find<engine::ProgressBar>("class:ProgressBar"); }
    std::string expText() { return engine::textOf(*scene().getOtherLayer()->childByTag(ExperienceBar::kTextTag)); }
    void tapToggle() { tap(Vec2{1235, 55}); }
};

// The scene

TEST_F(Hud, BackKeyAsksAboutLeavingOnlyWhenNothingElseIsUp)
{
    screens::showWait();
    back();
    EXPECT_FALSE(shows("text:Leave the game?"));
    screens::closeWait();

    auto* dialog = show(Node::create());
    back();
    EXPECT_FALSE(shows("text:Leave the game?"));
    dialog->removeFromParent();

    back();
    EXPECT_TRUE(shows("text:Leave the game?"));
    back();
    EXPECT_FALSE(shows("text:Leave the game?"));

    back();
    answerQuestion(true);
    EXPECT_TRUE(director().hasEnded());
}

TEST_F(Hud, LeavingEndsTheRoleAndItsHandlers)
{
    leaveForGood();
    EXPECT_EQ(GameComm::getMainLayer(), nullptr);
    EXPECT_EQ(findRoleData<VXGamePlayerBag>(), nullptr);
    EXPECT_EQ(VXGameGuideMgr::existing(), nullptr);
    EXPECT_EQ(VXGameMapMgr::existing(), nullptr);
    EXPECT_THAT(sentTypes(), testing::Contains("vx.req_presence"));
}

TEST_F(Hud, AMapChangeDuringAFightWaitsForItsEnd)
{
    coverScene();
    vx::obj_point point;
    point.set_point_x(1200);
    point.set_point_y(820);
    sandbox::enterMap(session(), 102, point);
    settle();
    EXPECT_EQ(CCMyMap::shareMyMap()->getCurMapId(), 101);
    EXPECT_TRUE(scene().hasPendingMapChange());

    uncoverScene();
    seconds(0.5f);
    EXPECT_EQ(director().sceneCount(), 1);
    EXPECT_FALSE(scene().hasPendingMapChange());
    EXPECT_EQ(CCMyPlayer::getMyPlayer()->position(), (Vec2{1200, 820}));
    EXPECT_TRUE(shows("text:Misty Fields"));
}

TEST_F(Hud, ATapOnTheMapWalksThereUnlessTheHudIsHidden)
{
    const Node& figure = *CCMyPlayer::getMyPlayer();
    const Vec2 target = figure.parent()->toWorld(figure.position()) + Vec2{90, 0};
    scene().getOtherLayer()->setVisible(false);
    tap(target);
    EXPECT_FALSE(CCMyMap::shareMyMap()->isWalking());
    scene().getOtherLayer()->setVisible(true);

    tap(target);
    EXPECT_EQ(find("tag:78041")->color(), engine::kWhite);
    seconds(1);
    EXPECT_NEAR(figure.x(), 1290, 16);
    EXPECT_TRUE(shows("text:Willow Town"));
    EXPECT_TRUE(shows(fmt::format("text:{},", static_cast<int>(figure.x()))));
}

TEST_F(Hud, TheGameClockFollowsTheFrames)
{
    const int before = app().getSystemTime();
    EXPECT_NEAR(before, kStartTime, 5);
    seconds(61);
    EXPECT_NEAR(app().getSystemTime() - before, 61, 1);
    EXPECT_TRUE(shows("text:12:01"));
}

// The menu

class Menu : public Hud {
protected:
    static std::vector<int> fromLeft(const CCSystoleMenu& menu, CCSystoleMenu::Button::Row row)
    {
        std::multimap<float, int> byX;
        for (const auto& child : menu.children()) {
            if (const auto* button = dynamic_cast<CCSystoleMenu::Button*>(child.get()); button && button->row == row)
                byX.emplace(button->x(), button->tag());
        }
        std::vector<int> ids;
        float last = -1000;
        for (const auto& [x, id] : byX) {
            EXPECT_GE(x - std::exchange(last, x), 81) << id << " overlaps its neighbour";
            ids.push_back(id);
        }
        return ids;
    }

    static std::vector<int> topRow() { return fromLeft(menu(), CCSystoleMenu::Button::Row::Top); }
};

TEST_F(Menu, ButtonsFindTheirPlaceWhateverTheOrderOfUnlocking)
{
    auto* fresh = CCSystoleMenu::create();
    for (const int id : std::initializer_list<int>{kShop, kGang, kTeam, kRole, kRole, 1026, kSettings, kMail})
        fresh->appendMenuItem(id, false);
    EXPECT_THAT(fromLeft(*fresh, CCSystoleMenu::Button::Row::Bottom), ElementsAre(kTeam, kGang, kRole, kShop));
    EXPECT_EQ(fresh->findMenuItemByIndex(kShop)->position(), (Vec2{1155, 55}));
    EXPECT_EQ(fresh->findMenuItemByIndex(kMail)->position(), (Vec2{1235, 221}));

    fresh = CCSystoleMenu::create();
    for (const int id : {kRole, kHome, kFormation})
        fresh->appendMenuItem(id, false);
    EXPECT_THAT(fromLeft(*fresh, CCSystoleMenu::Button::Row::Bottom), ElementsAre(kRole, kFormation, kHome));

    for (const auto& order : {std::array{kWelfare, kSupport, kDaily}, std::array{kDaily, kWelfare, kSupport}}) {
        fresh = CCSystoleMenu::create();
        fresh->appendMenuItemByLua(kFestival, 0, 0);
        fresh->appendMenuItemByLua(menuButton::kFund, 0, 0);
        for (const int id : order)
            fresh->appendMenuItem(id, false);
        const auto row = fromLeft(*fresh, CCSystoleMenu::Button::Row::Top);
        ASSERT_EQ(row.size(), 4u);
        EXPECT_THAT(std::span(row).last(2), ElementsAre(kSupport, kWelfare));
    }
}

TEST_F(Menu, ATimedButtonComesAndGoesAndItsGapCloses)
{
    menu().hideMenuItem(kAccruedCharge);
    menu().hideMenuItem(kFestival);
    menu().hideMenuItem(kRole);
    EXPECT_NE(menu().findMenuItemByIndex(kRole), nullptr);

    const int now = app().getSystemTime();
    GameComm::addMenuItemByLuaToMainLayer(kAccruedCharge, now, now + 8);
    GameComm::addMenuItemByLuaToMainLayer(kFestival, now + 3, now + 100);
    GameComm::addMenuItemByLuaToMainLayer(kFestival, now + 3, now + 100);
    EXPECT_THAT(topRow(), ElementsAre(kAccruedCharge, kNewServer, kDaily, kSupport, kWelfare));
    const float gap = menu().findMenuItemByIndex(kAccruedCharge)->x();

    seconds(7);
    EXPECT_THAT(topRow(), ElementsAre(kFestival, kAccruedCharge, kNewServer, kDaily, kSupport, kWelfare));
    seconds(4);
    EXPECT_THAT(topRow(), ElementsAre(kFestival, kNewServer, kDaily, kSupport, kWelfare));
    EXPECT_EQ(menu().findMenuItemByIndex(kFestival)->x(), gap);
}

TEST_F(Menu, FoldingHidesTheButtonsAndTheChatStrip)
{
    const Node& role = *menu().findMenuItemByIndex(kRole);
    const Vec2 home = role.position();
    tapToggle();
    tapToggle(); // Too soon.
    seconds(0.4f);
    EXPECT_FALSE(role.isVisible());
    EXPECT_FALSE(shows("class:ChatStrip"));
    EXPECT_EQ(scene().getMsgTipItem()->y(), 25);

    menu().showMenuWhenGuide();
    seconds(0.2f);
    EXPECT_TRUE(role.isVisible());
    EXPECT_EQ(role.position(), home);
    EXPECT_TRUE(shows("class:ChatStrip"));
    EXPECT_TRUE(shows("picture:1000n.png")) << "the toggle offers to fold again";
}

TEST_F(Menu, AnEmptyMenuCanBeUnfoldedAgain)
{
    for (const auto& child : menu().children()) {
        if (child->tag() != engine::kNoTag)
            child->removeFromParent();
    }
    tapToggle();
    EXPECT_TRUE(menu().isFolded());
    tapToggle();
    EXPECT_FALSE(menu().isFolded());
}

TEST_F(Menu, PopUpsHoldWhatIsRunningAndCloseOnAnyTap)
{
    tapMenuButton(kWelfare);
    EXPECT_TRUE(shows("picture:jlzm_n.png"));
    EXPECT_EQ(find("class:CCPopMenuLayer")->width(), 310);
    tap(Vec2{640, 300});
    EXPECT_FALSE(shows("class:CCPopMenuLayer"));

    tapMenuButton(kSupport);
    EXPECT_FALSE(shows("picture:jj_n.png"));
    EXPECT_EQ(find("class:CCPopMenuLayer")->width(), 235);
    tap("picture:vip_n.png");
    EXPECT_FALSE(shows("class:CCPopMenuLayer"));
}

TEST_F(Menu, HomeAndTeamDependOnTheMap)
{
    FakeMap map;
    changeRole(*this, [](vx::ObjPlayer& role) { role.set_familyflag(1); });
    tapMenuButton(kHome);
    EXPECT_THAT(map.entered, ElementsAre(309));

    map.id = 309;
    tapMenuButton(kHome);
    map.id = 999;
    tapMenuButton(kTeam);
    EXPECT_THAT(tips(), ElementsAre("You are at home already.", "Teams are not allowed on this map."));

    changeRole(*this, [](vx::ObjPlayer& role) { role.set_familyflag(0); });
    tapMenuButton(kHome);
    EXPECT_THAT(sentTypes(), testing::Contains("vx.req_create_family"));
}

TEST_F(Menu, BadgesFollowTheModel)
{
    const Node& mail = *menu().findMenuItemByIndex(kMail);
    seconds(1.6f);
    EXPECT_NE(mail.childByTag(90001), nullptr);
    EXPECT_NE(menu().findMenuItemByIndex(kDaily)->childByTag(90013), nullptr);

    GameSetConf::getInstance()->addSetConf(setting::kShieldRed, 1);
    seconds(1.6f);
    EXPECT_EQ(mail.childByTag(90001), nullptr);
}

// Guides

class Guided : public Hud {
protected:
    void startHomeGuide()
    {
        menu().findMenuItemByIndex(kHome)->removeFromParent();
        addLevelGuide(*this, 40, kHome, "click tips:(0,20)(Visit your home.)");
    }
};

TEST_F(Guided, ALevelGuideBringsItsButtonAndLeadsToIt)
{
    FakeMap map;
    changeRole(*this, [](vx::ObjPlayer& role) { role.set_familyflag(1); });
    tapToggle();
    seconds(0.4f);

    startHomeGuide();
    EXPECT_TRUE(shows("text:Visit your home."));
    EXPECT_FALSE(menu().isFolded());
    EXPECT_TRUE(VXGameGuideMgr::getInstance()->isInMyFinishList(40));
    const Vec2 target = menu().findMenuItemByIndex(kHome)->home;

    seconds(0.5f);
    tap(target);
    EXPECT_THAT(map.entered, IsEmpty()) << "the button is still flying in";
    seconds(0.6f);
    tapMenuButton(kWelfare);
    EXPECT_FALSE(shows("class:CCPopMenuLayer")) << "it lies outside the hole";

    tap(target);
    frames(2);
    EXPECT_THAT(map.entered, ElementsAre(309));
    EXPECT_FALSE(GameComm::isExistGuideLayer());
}

TEST_F(Guided, TheBackKeyOffersToSkipTheGuide)
{
    startHomeGuide();
    finishAchievement(*this, 3);
    EXPECT_FALSE(shows("class:FinishAchieveAction"));

    back();
    answerQuestion(false);
    EXPECT_TRUE(GameComm::isExistGuideLayer());
    back();
    answerQuestion(true);
    EXPECT_FALSE(GameComm::isExistGuideLayer());
}

// Head item and experience

TEST_F(Hud, TheHeadItemFollowsTheRole)
{
    changeRole(*this, [](vx::ObjPlayer& role) {
        role.set_coin(9999);
        role.set_goldsys(2'000'000'000);
        role.set_golduser(2'000'000'000);
        role.set_hp(800);
    });
    EXPECT_TRUE(shows("text:9999"));
    EXPECT_TRUE(shows("text:4000000k"));
    EXPECT_FLOAT_EQ(find("picture:main/red.png")->width(), 35.5f);

    changeRole(*this, [](vx::ObjPlayer& role) { role.set_hp(9000); });
    EXPECT_TRUE(shows("text:3200/3200"));

    changeRole(*this, [](vx::ObjPlayer& role) { role.mutable_fightspan()->set_hp(0); });
    EXPECT_TRUE(shows("text:0/0"));
    EXPECT_FALSE(shows("picture:main/red.png"));
}

TEST_F(Hud, BuffsShowWhileTheyLast)
{
    changeRole(*this, [](vx::ObjPlayer& role) {
        addBuff(role, 1, 1, 5);
        addBuff(role, 2, 0, GameComm::getCurServerTime() + 8);
        addBuff(role, 3, 1, 5, 304);
        addBuff(role, 99, 1, 5);
    });
    EXPECT_EQ(findAll("text:*5").size(), 1u);
    EXPECT_TRUE(shows("picture:equip/buff_coin.png"));

    const Node& icon = *find("picture:equip/buff_exp.png");
    tap(icon.toWorld({icon.width() / 2, 4}));
    EXPECT_TRUE(shows("text:Battles give"));
    seconds(3.1f);
    EXPECT_FALSE(shows("text:Battles give"));

    ownRole().getPlayerBuff().findBuff(1)->remainTime = 0;
    vx::rsp_buff_expired notice;
    notice.add_expiredid(1);
    push(notice);
    EXPECT_FALSE(shows("text:*5"));
    seconds(6);
    EXPECT_FALSE(shows("picture:equip/buff_coin.png"));
    EXPECT_EQ(ownRole().getPlayerBuff().findBuff(2), nullptr);
}

TEST_F(Hud, TwoLevelsRollTheExperienceBarToItsEndTwice)
{
    changeRole(*this, [](vx::ObjPlayer& role) {
        role.set_level(32);
        role.set_exp(4800);
    });
    const engine::ProgressBar& bar = expBar();
    int restarts = 0;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        const float before = bar.percentage();
        frames();
        restarts += bar.percentage() < before;
    }
    EXPECT_EQ(restarts, 2);
    EXPECT_FLOAT_EQ(bar.percentage(), 10);
    EXPECT_EQ(CCMyPlayer::getMyPlayer()->getShownLevel(), 32);
}

TEST_F(Hud, TheExperienceBarSurvivesExtremeValues)
{
    EXPECT_EQ(expText(), "12000/48000     25.00%");
    changeRole(*this, [](vx::ObjPlayer& role) { role.set_exp(6000); });
    EXPECT_EQ(expText(), "6000/48000       12.50%");
    EXPECT_FLOAT_EQ(expBar().percentage(), 12.5f);

    changeRole(*this, [](vx::ObjPlayer& role) {
        role.set_exp(1'000'000'000);
        role.set_upexp(2'000'000'000);
    });
    EXPECT_EQ(expText(), "1000000000/2000000000       50.00%");

    changeRole(*this, [](vx::ObjPlayer& role) {
        role.set_level(69);
        role.set_upexp(0);
    });
    EXPECT_EQ(expText(), "1000000000/0       100.00%");
    EXPECT_EQ(expBar().picture(), "main/blue.png");
    seconds(5);
}

// Chat

TEST_F(Hud, TheChatStripGrowsAndShrinksBack)
{
    const Node& strip = *find("class:ChatStrip");
    const engine::Rect arrow = find("picture:talk/point.png")->worldBox();
    tap("picture:talk/point.png");
    EXPECT_FLOAT_EQ(strip.height(), 409);
    EXPECT_FLOAT_EQ(scene().getMsgTipItem()->y(), 428.5f);

    tap("picture:talk/point.png");
    EXPECT_FLOAT_EQ(strip.height(), 117);
    EXPECT_NEAR(find("picture:talk/point.png")->worldBox().y, arrow.y, 0.01f);
}

TEST_F(Hud, TheMarqueeTurnsThroughTheLastFourBroadcasts)
{
    auto& marquee = *find<CCWorldMsgNode>("class:CCWorldMsgNode");
    marquee.removeAllChildren();
    for (const char* line : {"first", "second", "third", "fourth", "fifth"})
        marquee.appendMsgItem(engine::Label::create(line, 18));
    EXPECT_TRUE(shows("text:fifth"));
    seconds(5.1f);
    EXPECT_TRUE(shows("text:second"));
    EXPECT_FALSE(shows("text:fifth"));
}

TEST_F(Hud, UnreadChatHoldsUpTheOtherMessageTips)
{
    auto& rooms = roleData<VXGamePlayerRoomList>();
    rooms.findRoom(room::kFriend)->setUnreadCount(1);
    changeRole(*this, [](vx::ObjPlayer& role) { role.set_level(29); });
    seconds(1.6f);
    EXPECT_TRUE(shows("picture:msgtip_n_2.png"));

    for (const char* name : {room::kFriend, room::kGang})
        rooms.findRoom(name)->setUnreadCount(0);
    seconds(1.6f);
    EXPECT_FALSE(shows("picture:msgtip_n_2.png"));
    EXPECT_TRUE(shows("picture:msgtip_n_1.png"));
}

// Popups

class Popups : public Hud {
protected:
    Node* offer() { return scene().childByTag(getWeaponAction::kTag); }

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

    EXPECT_FALSE(shows("text:Daily Gift"));
}

TEST_F(Popups, TheOfferedItemsAreRememberedAcrossLogins)
{
    give(*this, kDailyGift);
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
    file.exec("INSERT INTO tTips VALUES(777)");
    file.exec("CREATE TRIGGER refuse BEFORE INSERT ON tTips BEGIN SELECT RAISE(ABORT, 'full'); END");
    give(*this, kDailyGift);
    leaveForGood();
    EXPECT_THAT(savedSeqIds(), ElementsAre(777));
}

TEST_F(Popups, AchievementsRiseInTurnAndTakeOneTouchEach)
{
    finishAchievement(*this, 5);
    finishAchievement(*this, 3);
    seconds(0.6f);
    EXPECT_TRUE(shows("text:Champion"));
    EXPECT_FLOAT_EQ(find("class:FinishAchieveAction")->y(), 130);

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
    plunder.set_result(3);
    push(plunder);
    vx::rsp_leave_prison_confirm bail;
    bail.set_result(vx::PRISON_RESULT_TIP_1);
    push(bail);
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
    EXPECT_EQ(sentCount<vx::req_buy_box_count>(), 1);
}

TEST_F(Hud, ARefusedCommandClosesTheNpcDialog)
{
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
    const CCMyPlayer& figure = *CCMyPlayer::getMyPlayer();
    tap("picture:gj_n.png");
    EXPECT_EQ(figure.getAutoFightMapId(), 102);
    reenter();
    EXPECT_TRUE(CCMyMap::shareMyMap()->isWalking());

    tap("picture:qx_n.png");
    EXPECT_FALSE(figure.isAutoFighting());
    EXPECT_FALSE(CCMyMap::shareMyMap()->isWalking());
    EXPECT_TRUE(shows("picture:gj_n.png"));

    changeRole(*this, [](vx::ObjPlayer& role) { role.set_level(19); });
    EXPECT_EQ(AuotFightItem::getFinalMap(), std::nullopt);
}

TEST_F(Hud, TheLevelBoxOpensWhenItIsReady)
{
    ignore<vx::req_receivebox>();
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

// Other screens

class HudShape : public ScreenTest, public testing::WithParamInterface<engine::Size> {};

TEST_P(HudShape, NothingLeavesTheScreenOrCoversAnotherPart)
{
    director().setFrameSize(GetParam());
    enter(Setting::MainScene);

    std::vector<const Node*> parts = {scene().getHeadItem(), find("class:WorldPtItem"), find("class:ChatStrip")};
    for (const Node* row : std::initializer_list<Node*>{&menu(), find("tag:91000")}) {
        for (const auto& button : row->children())
            parts.push_back(button);
    }
    const engine::Size window = engine::winSize();
    for (const Node* part : parts) {
        const engine::Rect box = part->worldBox();
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= window.width + 0.01f &&
                    box.top() <= window.height + 0.01f);
        for (const Node* other : parts)
            EXPECT_TRUE(other == part || !box.intersects(other->worldBox())) << part->tag() << ", " << other->tag();
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, HudShape,
                         testing::Values(engine::Size{1280, 720}, engine::Size{2340, 1080}, engine::Size{1024, 768}));

// The catalogue

void showBusyHud(ScreenTest& test)
{
    changeRole(test, [](vx::ObjPlayer& role) {
        role.clear_buffs();
        addBuff(role, 1, 1, 5);
        addBuff(role, 2, 0, GameComm::getCurServerTime() + 1800);
        role.set_lvtenpettatus(2);
    });
    test.seconds(1.5f);
}

const Catalogue catalogue("main", {
                                      {"hud", "After loading", Setting::MainScene, showBusyHud},
                                      {"welfare",
                                       "Main menu > Welfare",
                                       Setting::MainScene,
                                       [](ScreenTest& test) { test.tap(menu().findMenuItemByIndex(kWelfare)); },
                                       {"class:CCSystoleMenu"}},
                                      {"new_item", "Gain an item that can be used", Setting::MainScene,
                                       [](ScreenTest& test) {
                                           scene().clearGametip();
                                           give(test, kDailyGift);
                                       }},
                                      {"achievement", "Finish an achievement", Setting::MainScene,
                                       [](ScreenTest& test) { finishAchievement(test, 5); }},
                                  });

} // namespace
