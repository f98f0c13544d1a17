/*
 * Drives the main scene with taps, the back key, server pushes and passing frames, and checks what
 * the HUD shows and which requests it sends. Tests change the role, the map or the model through
 * helpers such as changeRole() and FakeMap, let time pass with seconds() or frames(), and then
 * read the outcome with shows(), find(), tips() or sentTypes(). Some feed in thousands of entries
 * and bound the processor time or the number of lines created. A layout check is repeated for
 * several frame sizes, and the catalogue at the end describes how to bring the screen into a few
 * named states.
 */
#include "Scene/HudTest.h"

#include "Scene/hud/MenuActions.h"
#include "SceneDialog/talk/MsgItem.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "dialogs/script/DialogByLua.h"
#include "engine/Label.h"
#include "proto/msg_scene.pb.h"
#include "support/Growth.h"
#include "support/ProcessorTime.h"

using namespace hudtest;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The stand-in's prize wheel event, whose button joins the top row.
constexpr int kWheelEvent = 40001;
// "Check in on 7 days.", which the sample role has done on six.
constexpr int kRegular = 9;

// The scene

TEST_F(Hud, BackKeyAsksAboutLeavingOnlyWhenNothingElseIsUp)
{
    // The wait screen and then a dialog are put up in turn; with either of them there, the back
    // key must not lead to the question.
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
    // With the question up, a further back key closes it again instead of leaving the game.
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
    // existing() can report that there is no manager, which is what has to be true once the role
    // has been left.
    EXPECT_EQ(VXGameGuideMgr::existing(), nullptr);
    EXPECT_EQ(VXGameMapMgr::existing(), nullptr);
    EXPECT_THAT(sentTypes(), testing::Contains("vx.req_presence"));
}

TEST_F(Hud, AMapChangeDuringAFightWaitsForItsEnd)
{
    // Another scene now lies over the main one, so the order to enter map 102 reaches a scene that
    // must not be exchanged yet. It is kept as a pending change, and the current map stays 101.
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
    // A single scene on the stack shows that the late change replaced the main scene instead of
    // laying a second one over it.
    EXPECT_EQ(director().sceneCount(), 1);
    EXPECT_FALSE(scene().hasPendingMapChange());
    // The point sent with the order has to survive the wait, so the figure stands there and not at
    // some default place of the map.
    EXPECT_EQ(CCMyPlayer::getMyPlayer()->position(), (Vec2{1200, 820}));
    EXPECT_TRUE(shows("text:Misty Fields"));
}

TEST_F(Hud, ATapOnTheMapWalksThereUnlessTheHudIsHidden)
{
    const Node& figure = *CCMyPlayer::getMyPlayer();
    // The tap needs screen coordinates, so the figure's position is converted through its parent
    // and moved 90 to the right.
    const Vec2 target = figure.parent()->toWorld(figure.position()) + Vec2{90, 0};
    scene().getOtherLayer()->setVisible(false);
    tap(target);
    // With the HUD layer hidden the tap must not start a walk; the same tap is repeated below with
    // the layer visible, so the layer is the one difference.
    EXPECT_FALSE(CCMyMap::shareMyMap()->isWalking());
    scene().getOtherLayer()->setVisible(true);

    tap(target);
    EXPECT_EQ(find("tag:78041")->color(), engine::kWhite);
    seconds(1);
    // The goal lay 90 to the right of the start, so 1290 means a start at x 1200. The figure may
    // stop up to 16 away from it.
    EXPECT_NEAR(figure.x(), 1290, 16);
    EXPECT_TRUE(shows("text:Willow Town"));
    EXPECT_TRUE(shows(fmt::format("text:{},", static_cast<int>(figure.x()))));
}

TEST_F(Hud, ThePlaceShownSurvivesAPositionBeyondTheRangeOfInt)
{
    vx::obj_point point;
    // These are the largest and the smallest int. The smallest is written as a subtraction because
    // 2147483648 on its own does not fit an int.
    point.set_point_x(2'147'483'647);
    point.set_point_y(-2'147'483'647 - 1);
    sandbox::enterMap(session(), 102, point);
    settle();
    seconds(0.5f);
    EXPECT_TRUE(shows("text:Misty Fields"));
    // Both coordinates are held to one thousand million either way. As a float the largest int
    // rounds up to 2147483648, and converting that back to int would be undefined.
    EXPECT_TRUE(shows("text:1000000000,-1000000000"));
}

TEST_F(Hud, ATravellingEventFarAwayConveysToAPointThatFits)
{
    vx::rsp_activityinf notice;
    auto& activity = *notice.add_activityinf();
    activity.set_activityid(5);
    activity.set_status(1);
    activity.set_mapid(102);
    activity.set_npcid(0);
    activity.set_dox(2'147'483'647);
    activity.set_doy(-2'147'483'647 - 1);
    push(notice);

    // The sender is a bare node: its tag 5 is what links the click to the activity pushed above.
    auto* sender = Node::create();
    sender->setTag(5);
    scene().clickActivityTip(*sender);
    const auto request = lastSent<vx::req_scene_transmit>();
    EXPECT_EQ(request.tomapid(), 102);
    // The extreme goal is brought within the same bounds as the place shown on the HUD, so that
    // the request carries numbers that fit.
    EXPECT_EQ(request.topoint().point_x(), 1'000'000'000);
    EXPECT_EQ(request.topoint().point_y(), -1'000'000'000);
}

TEST_F(Hud, TheWorldItemCentresTheMapNameThePlaceAndTheClockOnTheirPoints)
{
    const Node* item = find("class:WorldPtItem");
    ASSERT_NE(item, nullptr);
    // Collects the labels by their text. Two labels with equal texts would fall together, so the
    // size of 3 also proves that the texts differ.
    std::map<std::string, engine::Vec2> middles;
    for (const auto& child : item->children()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child.get())) {
            // A position is the middle of a label only with the anchor in its centre, so this has
            // to hold before the points below mean anything.
            EXPECT_EQ(label->anchor(), engine::kAnchorCenter) << label->text();
            middles[label->text()] = label->position();
        }
    }
    ASSERT_EQ(middles.size(), 3u);
    EXPECT_EQ(middles["Willow Town"], engine::Vec2(35, 54));
    EXPECT_EQ(middles["12:00"], engine::Vec2(53, 15));
    // The text of the place depends on where the figure stands, so it is not looked up by name:
    // the two known labels are taken out, and what is left must be the place.
    std::erase_if(middles, [](const auto& entry) { return entry.first == "Willow Town" || entry.first == "12:00"; });
    ASSERT_EQ(middles.size(), 1u);
    EXPECT_EQ(middles.begin()->second, engine::Vec2(35, 34)) << "the place, " << middles.begin()->first;
}

TEST_F(Hud, TheGameClockFollowsTheFrames)
{
    const int before = app().getSystemTime();
    // Loading has already used up some frames, so the clock may be up to 5 seconds past its start.
    EXPECT_NEAR(before, kStartTime, 5);
    // With 61 seconds the clock is sure to cross a full minute, so the label has to turn from
    // 12:00 to 12:01.
    seconds(61);
    EXPECT_NEAR(app().getSystemTime() - before, 61, 1);
    EXPECT_TRUE(shows("text:12:01"));
}

// The menu

class Menu : public Hud {
protected:
    // Lists the tags of one row in the order in which the buttons stand, whatever the order of the
    // menu's children. It uses the present positions, so buttons still in flight would be sorted
    // by where they are at the moment.
    static std::vector<int> fromLeft(const CCSystoleMenu& menu, CCSystoleMenu::Button::Row row)
    {
        // A multimap keeps two buttons with the same x; a plain map would drop one and hide the
        // overlap that is checked below.
        std::multimap<float, int> byX;
        for (const auto& child : menu.children()) {
            if (const auto* button = dynamic_cast<CCSystoleMenu::Button*>(child.get()); button && button->row == row)
                byX.emplace(button->x(), button->tag());
        }
        std::vector<int> ids;
        // Far enough to the left that the first button passes the distance check.
        float last = -1000;
        for (const auto& [x, id] : byX) {
            // std::exchange hands back the previous x and stores the present one, so the
            // difference is the distance to the left neighbour, which must be 81 or more.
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
    // The shop is unlocked first but stands last, and the role, named twice, gets one button. The
    // settings and the mail do not belong to the bottom row, so four tags remain there.
    for (const int id : std::initializer_list<int>{kShop, kGang, kTeam, kRole, kRole, 1026, kSettings, kMail})
        fresh->appendMenuItem(id, false);
    EXPECT_THAT(fromLeft(*fresh, CCSystoleMenu::Button::Row::Bottom), ElementsAre(kTeam, kGang, kRole, kShop));
    EXPECT_EQ(fresh->findMenuItemByIndex(kShop)->position(), (Vec2{1155, 55}));
    EXPECT_EQ(fresh->findMenuItemByIndex(kMail)->position(), (Vec2{1235, 221}));

    fresh = CCSystoleMenu::create();
    for (const int id : {kRole, kHome, kFormation})
        fresh->appendMenuItem(id, false);
    EXPECT_THAT(fromLeft(*fresh, CCSystoleMenu::Button::Row::Bottom), ElementsAre(kRole, kFormation, kHome));

    // Two orders of unlocking have to end in the same arrangement at the right end of the top row.
    for (const auto& order : {std::array{kWelfare, kSupport, kDaily}, std::array{kDaily, kWelfare, kSupport}}) {
        fresh = CCSystoleMenu::create();
        fresh->appendMenuItemByLua(kFestival, 0, 0);
        fresh->appendMenuItemByLua(menuButton::kFund, 0, 0);
        for (const int id : order)
            fresh->appendMenuItem(id, false);
        const auto row = fromLeft(*fresh, CCSystoleMenu::Button::Row::Top);
        // Five ids were handed in, but the fund gets no button of its own in this row, so four
        // stand there.
        ASSERT_EQ(row.size(), 4u);
        EXPECT_THAT(std::span(row).last(2), ElementsAre(kSupport, kWelfare));
    }
}

TEST_F(Menu, ManyButtonsJoinWhereOneAfterAnotherTheyWouldStand)
{
    // The list mixes known buttons with repeats, with negative ids that name none, and with 2000,
    // which is above the highest id that becomes a button.
    const std::vector<int> ids{kShop,    -5,    kGang,  kTeam,    kRole,  kRole, 1026,  kSettings, kMail, kFormation,
                               -7,       kHome, kDaily, kWelfare, kTrade, -9,    kBag,  kSupport,  kMail, kForge,
                               kAchieve, -11,   kArena, kRanks,   2000,   -13,   kHome, kMarriage};
    const engine::Ref<CCSystoleMenu> oneByOne = CCSystoleMenu::create();
    for (const int id : ids)
        oneByOne->appendMenuItem(id, false);
    const engine::Ref<CCSystoleMenu> atOnce = CCSystoleMenu::create();
    // The cut after five ids falls between the two kRole entries, so the second batch has to
    // notice a button that came with the first.
    atOnce->appendMenuItems(std::span(ids).first(5), false);
    atOnce->appendMenuItems(std::span(ids).subspan(5), false);
    const engine::Ref<CCSystoleMenu> flying = CCSystoleMenu::create();
    // Actions run on nodes that are in a running scene, so this menu is added to it; the other two
    // set their buttons at once and need no frames.
    scene().addChild(flying.get());
    flying->appendMenuItems(ids, true);
    seconds(1.1f);

    // Of the 28 ids three are repeats and 2000 brings nothing, which leaves 24 buttons. The
    // remaining child is not a button, and the loop below passes over it.
    ASSERT_EQ(oneByOne->childCount(), 25);
    for (const CCSystoleMenu* menu : {atOnce.get(), flying.get()}) {
        EXPECT_EQ(menu->childCount(), oneByOne->childCount());
        for (const auto& child : oneByOne->children()) {
            const auto* button = dynamic_cast<const CCSystoleMenu::Button*>(child.get());
            if (!button)
                continue;
            const auto* same = menu->findMenuItemByIndex(button->tag());
            ASSERT_NE(same, nullptr) << button->tag();
            // The home is the place a button belongs to, the position is where it stands now.
            // After the flight both must agree with the menu that was filled one by one.
            EXPECT_EQ(same->home, button->home) << button->tag();
            EXPECT_EQ(same->position(), button->position()) << button->tag();
            EXPECT_EQ(same->row, button->row) << button->tag();
        }
    }
    // Touches are held off while buttons fly in, so they have to be accepted again when the last
    // one has landed.
    EXPECT_TRUE(flying->acceptsTouches());
    flying->removeFromParent();
}

// A button still flying in when later ones make room lands where they pushed it, as if it had been set there.
TEST_F(Menu, FlyingButtonsLandWhereLaterOnesPushThem)
{
    // This menu gets the same ids without flights and serves as the measure. The references keep
    // both menus alive through the frames that pass below.
    const engine::Ref<CCSystoleMenu> still = CCSystoleMenu::create();
    const engine::Ref<CCSystoleMenu> flying = CCSystoleMenu::create();
    scene().addChild(flying.get());
    for (const int id : {kShop, kRole}) {
        still->appendMenuItem(id, false);
        flying->appendMenuItem(id, false);
    }
    for (const int id : {kBag, kTeam, kHome, kForge, kFormation, kGang}) {
        still->appendMenuItem(id, false);
        // Buttons with even ids fly in and those with odd ids are set at once, so both kinds push
        // buttons that are still on their way.
        flying->appendMenuItem(id, id % 2 == 0);
        // Shorter than a flight, so the next id arrives while an earlier button is still moving.
        seconds(0.3f);
    }
    seconds(1.6f);
    EXPECT_EQ(flying->childCount(), still->childCount());
    for (const auto& child : still->children()) {
        const auto* button = dynamic_cast<const CCSystoleMenu::Button*>(child.get());
        if (!button)
            continue;
        const auto* same = flying->findMenuItemByIndex(button->tag());
        ASSERT_NE(same, nullptr) << button->tag();
        EXPECT_EQ(same->home, button->home) << button->tag();
        EXPECT_EQ(same->position(), button->position()) << button->tag();
    }
    EXPECT_TRUE(flying->acceptsTouches());
    flying->removeFromParent();
}

TEST_F(Menu, ThousandsOfRunningEventsJoinTheTopRowInTheirLength)
{
    // Moves on with each call of the measured function, so that no run meets ids that are already
    // in the menu.
    int first = 70000;
    const int now = app().getSystemTime();
    expectLinearGrowth("the running events", 3000, [&](int count) {
        const double start = threadSeconds();
        // Even ids have begun and get a button now; odd ones begin in 50 seconds and have to wait,
        // as the test does not run that long.
        for (int id = first; id < first + count; ++id)
            GameComm::addMenuItemByLuaToMainLayer(id, id % 2 ? now + 50 : now - 5, now + 100);
        first += count;
        return threadSeconds() - start;
    });
    seconds(1.6f);
    // The row is gathered here and not with fromLeft(), which would also demand a distance of 81
    // between neighbours.
    std::multimap<float, int> byX;
    for (const auto& child : menu().children()) {
        if (const auto* button = dynamic_cast<CCSystoleMenu::Button*>(child.get());
            button && button->row == CCSystoleMenu::Button::Row::Top)
            byX.emplace(button->x(), button->tag());
    }
    std::vector<int> row;
    for (const auto& [x, id] : byX)
        row.push_back(id);
    EXPECT_THAT(std::span(row).last(3), ElementsAre(kDaily, kSupport, kWelfare));
    std::vector<int> events;
    std::ranges::copy_if(row, std::back_inserter(events), [](int id) { return id >= 70000; });
    // The runs used 3750 ids in all, 70000 to 73749. Half of them are even and have begun, which
    // makes 1875 buttons, and the newest of these is 73748.
    ASSERT_EQ(events.size(), 3750u / 2) << "those that have begun";
    EXPECT_TRUE(std::ranges::is_sorted(events, std::greater{})) << "each newcomer stands leftmost";
    EXPECT_EQ(events.front(), 73748);
}

TEST_F(Menu, ATimedButtonComesAndGoesAndItsGapCloses)
{
    // Hiding an entry that is not in the menu has to do nothing, and the role's button, which is
    // no timed one, has to stay.
    menu().hideMenuItem(kAccruedCharge);
    menu().hideMenuItem(kFestival);
    menu().hideMenuItem(kRole);
    EXPECT_NE(menu().findMenuItemByIndex(kRole), nullptr);

    const int now = app().getSystemTime();
    // The charge runs out after 8 seconds and the festival begins after 3. The festival is
    // announced twice and must still come as one button.
    GameComm::addMenuItemByLuaToMainLayer(kAccruedCharge, now, now + 8);
    GameComm::addMenuItemByLuaToMainLayer(kFestival, now + 3, now + 100);
    GameComm::addMenuItemByLuaToMainLayer(kFestival, now + 3, now + 100);
    EXPECT_THAT(topRow(), ElementsAre(kAccruedCharge, kWheelEvent, kNewServer, kDaily, kSupport, kWelfare));
    const float gap = menu().findMenuItemByIndex(kAccruedCharge)->x();

    // At 7 seconds the festival has begun and the charge still runs, so both are there. At 11 the
    // charge is gone, and the festival moves into the place it left.
    seconds(7);
    EXPECT_THAT(topRow(), ElementsAre(kFestival, kAccruedCharge, kWheelEvent, kNewServer, kDaily, kSupport, kWelfare));
    seconds(4);
    EXPECT_THAT(topRow(), ElementsAre(kFestival, kWheelEvent, kNewServer, kDaily, kSupport, kWelfare));
    EXPECT_EQ(menu().findMenuItemByIndex(kFestival)->x(), gap);
}

TEST_F(Menu, FoldingHidesTheButtonsAndTheChatStrip)
{
    const Node& role = *menu().findMenuItemByIndex(kRole);
    const Vec2 home = role.position();
    tapToggle();
    tapToggle(); // Too soon.
    seconds(0.4f);
    // Had the second tap counted, the menu would be open again by now.
    EXPECT_FALSE(role.isVisible());
    EXPECT_FALSE(shows("class:ChatStrip"));
    // With the chat strip hidden, the message tip moves down to y 25.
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
    // With no buttons to move, the second tap may follow at once and must count, unlike the hasty
    // tap on a full menu.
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
    // This point lies outside the popup, which closes without any entry being chosen.
    tap(Vec2{640, 300});
    EXPECT_FALSE(shows("class:CCPopMenuLayer"));

    tapMenuButton(kSupport);
    EXPECT_TRUE(shows("picture:jj_n.png")) << "the fund is on";
    EXPECT_TRUE(shows("picture:dc_n.png")) << "and the cycle charge";
    EXPECT_EQ(find("class:CCPopMenuLayer")->width(), 310);
    // A tap on an entry closes the popup as well.
    tap("picture:vip_n.png");
    EXPECT_FALSE(shows("class:CCPopMenuLayer"));
}

TEST_F(Menu, AnEntryWhoseScriptThePackLacksOpensNothingAndTheBackKeyStillAsks)
{
    constexpr int kUnscripted = 40002;
    // The test means something only while the pack has no script of this name, so it stops here if
    // one is ever added.
    ASSERT_FALSE(engine::files::exists("conf/40002.lua"));
    const int now = app().getSystemTime();
    GameComm::addMenuItemByLuaToMainLayer(kUnscripted, now, now + 100);
    settle();
    tapMenuButton(kUnscripted);
    settle();
    EXPECT_EQ(DialogByLua::shareDialogLua(), nullptr);
    // The question comes up only when nothing else does, so a dialog left half open would show
    // itself by taking this key.
    back();
    EXPECT_TRUE(shows("text:Leave the game?"));
}

TEST_F(Menu, HomeAndTeamDependOnTheMap)
{
    FakeMap map;
    // A flag of 1 means that there is a home to go to, so the button leads to map 309.
    changeRole(*this, [](vx::ObjPlayer& role) { role.set_familyflag(1); });
    tapMenuButton(kHome);
    EXPECT_THAT(map.entered, ElementsAre(309));

    map.id = 309;
    tapMenuButton(kHome);
    // On map 999 teams are refused. Changing the id of the fake map is enough, since the buttons
    // look at the map when they are tapped.
    map.id = 999;
    tapMenuButton(kTeam);
    EXPECT_THAT(tips(), ElementsAre("You are at home already.", "Teams are not allowed on this map."));

    changeRole(*this, [](vx::ObjPlayer& role) { role.set_familyflag(0); });
    tapMenuButton(kHome);
    EXPECT_THAT(sentTypes(), testing::Contains("vx.req_create_family"));
}

// Only a flag of 0 means no farm: the role's own -1, kept while the server leaves the field out, goes home too.
TEST_F(Menu, HomeAsksForAFarmOnlyWhenTheFlagIsZero)
{
    for (const int flag : {-1, 2}) {
        // A new fake map for each flag starts with an empty list of entered maps, so the two
        // rounds cannot mix.
        FakeMap map;
        changeRole(*this, [&](vx::ObjPlayer& role) { role.set_familyflag(flag); });
        tapMenuButton(kHome);
        EXPECT_THAT(map.entered, ElementsAre(309)) << flag;
        EXPECT_THAT(sentTypes(), testing::Not(testing::Contains("vx.req_create_family"))) << flag;
    }
}

TEST_F(Menu, BadgesFollowTheModel)
{
    const Node& mail = *menu().findMenuItemByIndex(kMail);
    // Badges are not redrawn at the moment the model changes, so the test lets 1.6 seconds pass
    // before it looks.
    seconds(1.6f);
    EXPECT_NE(mail.childByTag(90001), nullptr);
    EXPECT_NE(menu().findMenuItemByIndex(kDaily)->childByTag(90013), nullptr);

    // This setting takes the badge off the mail button although nothing about the mail has
    // changed.
    GameSetConf::getInstance()->addSetConf(setting::kShieldRed, 1);
    seconds(1.6f);
    EXPECT_EQ(mail.childByTag(90001), nullptr);
}

// Guides

class Guided : public Hud {
protected:
    // Takes the home button away first, so that the guide has to bring it in, and then announces
    // guide 40, whose text points at that button.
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
    // The menu is folded beforehand, because the guide must unfold it to show its button.
    tapToggle();
    seconds(0.4f);

    startHomeGuide();
    EXPECT_TRUE(shows("text:Visit your home."));
    EXPECT_FALSE(menu().isFolded());
    // The guide counts as finished as soon as it is shown, before the player has followed it.
    EXPECT_TRUE(VXGameGuideMgr::getInstance()->isInMyFinishList(40));
    // The button is still flying, so the tap aims at its home, where it will land, and not at its
    // present position.
    const Vec2 target = menu().findMenuItemByIndex(kHome)->home;

    seconds(0.5f);
    tap(target);
    EXPECT_THAT(map.entered, IsEmpty()) << "the button is still flying in";
    // Together with the half second above this makes 1.1 seconds, after which the button has
    // landed and takes taps.
    seconds(0.6f);
    tapMenuButton(kWelfare);
    EXPECT_FALSE(shows("class:CCPopMenuLayer")) << "it lies outside the hole";

    tap(target);
    frames(2);
    EXPECT_THAT(map.entered, ElementsAre(309));
    EXPECT_FALSE(GameComm::isExistGuideLayer());
}

// Every id at most 1999 becomes a button, even one that names none.
TEST_F(Guided, AGuideOfThousandsOfButtonsBringsThemInTheirLength)
{
    // The layer is given a pointer to this local group, so the group has to outlive it; that is
    // why each run removes its layer before the ids are refilled.
    VXGameGuideGroup group{.guideId = 40, .contents = {"click tips:(0,20)(Visit your home.)"}};
    int first = -1;
    expectLinearGrowth("the guide's buttons", 2000, [&](int count) {
        group.buttonIds.clear();
        for (int id = first; id > first - count; --id)
            group.buttonIds.push_back(id);
        first -= count;
        // The clock starts after the list is filled and stops before the layer is removed, so just
        // the opening is measured.
        const double start = threadSeconds();
        DialogGuideLayer::open(&group);
        const double took = threadSeconds() - start;
        GameComm::getGuideLayer()->removeFromParent();
        return took;
    });
    seconds(1.1f);
    // The runs used ids from -1 down to -2500 in all. The samples take the first, the last and two
    // neighbours in between.
    for (const int id : {-1, -500, -501, -2500}) {
        const auto* button = menu().findMenuItemByIndex(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->position(), button->home) << id;
    }
    // Each comes in next to the shop, the others making room to the left.
    EXPECT_GT(menu().findMenuItemByIndex(-2500)->x(), menu().findMenuItemByIndex(-1)->x());
    // So many buttons do not fit at their usual distance, so they are pressed together to 5 apart.
    EXPECT_EQ(menu().findMenuItemByIndex(-2500)->x(), menu().findMenuItemByIndex(-2499)->x() + 5);
    EXPECT_GT(menu().findMenuItemByIndex(kShop)->x(), menu().findMenuItemByIndex(-2500)->x());
    EXPECT_TRUE(menu().acceptsTouches());
}

TEST_F(Guided, TheBackKeyOffersToSkipTheGuide)
{
    startHomeGuide();
    // An achievement finished while the guide is up must not show over it.
    finishAchievement(*this, 3);
    EXPECT_FALSE(shows("class:FinishAchieveAction"));

    back();
    // Declining keeps the guide in place; agreeing, after a second back key, removes it.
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
        // Both kinds of gold are shown as one sum. It comes to 4,000,000,000, more than an int can
        // hold, and is shortened to 4000000k.
        role.set_goldsys(2'000'000'000);
        role.set_golduser(2'000'000'000);
        role.set_hp(800);
    });
    EXPECT_TRUE(shows("text:9999"));
    EXPECT_TRUE(shows("text:4000000k"));
    // The role has 800 of 3200 points, a quarter, so the full bar would be 142 wide.
    EXPECT_FLOAT_EQ(find("picture:main/red.png")->width(), 35.5f);

    changeRole(*this, [](vx::ObjPlayer& role) { role.set_hp(9000); });
    // More points than the maximum are shown as the maximum, 3200 and not 9000.
    EXPECT_TRUE(shows("text:3200/3200"));

    // With a maximum of 0 the share cannot be worked out by division, so the bar has to disappear
    // instead.
    changeRole(*this, [](vx::ObjPlayer& role) { role.mutable_fightspan()->set_hp(0); });
    EXPECT_TRUE(shows("text:0/0"));
    EXPECT_FALSE(shows("picture:main/red.png"));
}

TEST_F(Hud, BuffsShowWhileTheyLast)
{
    changeRole(*this, [](vx::ObjPlayer& role) {
        // A buff of kind 1 counts what is left and shows it as *5, while one of kind 0 ends at a
        // given server time, here 8 seconds from now.
        addBuff(role, 1, 1, 5);
        addBuff(role, 2, 0, GameComm::getCurServerTime() + 8);
        addBuff(role, 3, 1, 5, 304);
        addBuff(role, 99, 1, 5);
    });
    // Three of the buffs carry a 5 but one label shows it: buff 3, which is given the extra 304,
    // and buff 99 stay out of the bar.
    EXPECT_EQ(findAll("text:*5").size(), 1u);
    EXPECT_TRUE(shows("picture:equip/buff_coin.png"));

    const Node& icon = *find("picture:equip/buff_exp.png");
    tap(icon.toWorld({icon.width() / 2, 4}));
    EXPECT_TRUE(shows("text:Battles give"));
    seconds(3.1f);
    EXPECT_FALSE(shows("text:Battles give"));

    // The model is emptied by hand before the notice comes, so the bar has to drop the icon on the
    // server's word.
    ownRole().getPlayerBuff().findBuff(1)->remainTime = 0;
    vx::rsp_buff_expired notice;
    notice.add_expiredid(1);
    push(notice);
    EXPECT_FALSE(shows("text:*5"));
    // With the 3.1 seconds from above more than 9 have passed, so the second buff is over and must
    // leave both the bar and the model.
    seconds(6);
    EXPECT_FALSE(shows("picture:equip/buff_coin.png"));
    EXPECT_EQ(ownRole().getPlayerBuff().findBuff(2), nullptr);
}

TEST_F(Hud, TheBuffBarLooksUpALongListInALongTableInTime)
{
    constexpr int kLong = 50'000;
    constexpr int kFirstDefined = 1000;
    vx::rsp_buff table;
    table.set_lastupdatetime(77);
    // The table holds the ids 1000 to 50999.
    for (int id = kFirstDefined; id < kFirstDefined + kLong; ++id) {
        auto& row = *table.add_items();
        row.set_buffid(id);
        row.set_attr(0);
        row.set_desc("A long table");
        row.set_icon("buff_coin");
    }
    push(table);

    const double start = threadSeconds();
    changeRole(*this, [](vx::ObjPlayer& role) {
        role.clear_buffs();
        // None of these is in the table: each look-up goes through all of it.
        for (int id = 1; id <= kLong; ++id)
            addBuff(role, kFirstDefined + kLong + id, 1, 5);
        // The last row of the table, the one a search from the front would reach last; it proves
        // that the bar still finds what is there.
        addBuff(role, kFirstDefined + kLong - 1, 1, 7);
    });
    // Searching 50,000 rows for each of 50,000 buffs would take 2.5 thousand million comparisons,
    // far beyond this limit.
    EXPECT_LT(threadSeconds() - start, 2.0);
    EXPECT_EQ(findAll("text:*7").size(), 1u);
    EXPECT_TRUE(findAll("text:*5").empty());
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
        // The bar moves forward within a level, so a drop from one frame to the next marks the
        // start of a new level.
        restarts += bar.percentage() < before;
    }
    EXPECT_EQ(restarts, 2);
    // 4800 of the 48000 needed is a tenth.
    EXPECT_FLOAT_EQ(bar.percentage(), 10);
    EXPECT_EQ(CCMyPlayer::getMyPlayer()->getShownLevel(), 32);
}

TEST_F(Hud, TheExperienceBarSurvivesExtremeValues)
{
    EXPECT_EQ(expText(), "12000/48000     25.00%");
    // A loss of experience within the level sets the bar back at once, without a roll to its end.
    changeRole(*this, [](vx::ObjPlayer& role) { role.set_exp(6000); });
    EXPECT_EQ(expText(), "6000/48000       12.50%");
    EXPECT_FLOAT_EQ(expBar().percentage(), 12.5f);

    changeRole(*this, [](vx::ObjPlayer& role) {
        // A thousand million times 100 does not fit an int, so the share must not be worked out in
        // that type.
        role.set_exp(1'000'000'000);
        role.set_upexp(2'000'000'000);
    });
    EXPECT_EQ(expText(), "1000000000/2000000000       50.00%");

    changeRole(*this, [](vx::ObjPlayer& role) {
        role.set_level(69);
        // With nothing left to gain the share counts as 100 percent, where a division by 0 would
        // otherwise come up.
        role.set_upexp(0);
    });
    EXPECT_EQ(expText(), "1000000000/0       100.00%");
    EXPECT_EQ(expBar().picture(), "main/blue.png");
    // Frames go on for a while so that a roll of the bar still under way has to cope with these
    // values too.
    seconds(5);
}

// Chat

TEST_F(Hud, TheChatStripGrowsAndShrinksBack)
{
    const Node& strip = *find("class:ChatStrip");
    // The box is copied before the strip grows, so it can be compared once the strip has shrunk
    // back.
    const engine::Rect arrow = find("picture:talk/point.png")->worldBox();
    tap("picture:talk/point.png");
    EXPECT_FLOAT_EQ(strip.height(), 409);
    EXPECT_FLOAT_EQ(scene().getMsgTipItem()->y(), 428.5f);

    tap("picture:talk/point.png");
    EXPECT_FLOAT_EQ(strip.height(), 117);
    EXPECT_NEAR(find("picture:talk/point.png")->worldBox().y, arrow.y, 0.01f);
}

// The texts of the chat lines under the node, in the order of its children, that start with the prefix.
void linesUnder(const Node& node, std::string_view prefix, std::vector<std::string>& texts)
{
    // A node's own text is added before those of its children, so the lines come out in the order
    // in which the tree is walked.
    if (const std::string text = engine::textOf(node); text.starts_with(prefix))
        texts.push_back(text);
    for (const auto& child : node.children())
        linesUnder(*child, prefix, texts);
}

std::vector<std::string> linesUnder(const Node& node, std::string_view prefix)
{
    std::vector<std::string> texts;
    linesUnder(node, prefix, texts);
    return texts;
}

TEST_F(Hud, ARoomsHistoryLaysOutOnlyTheLinesThatTheStripKeeps)
{
    // Every tenth a broadcast, the rest said in the world room.
    gm::rsp_room_chatcontext history;
    history.set_roomid(room::kWorld);
    for (int index = 0; index < 2000; ++index) {
        auto& message = *history.add_msgs();
        message.set_roomid(room::kWorld);
        // Makes the indices 3, 13 and so on up to 1993 broadcasts, 200 of the 2000 messages.
        const bool isBroadcast = index % 10 == 3;
        message.set_type(isBroadcast ? gm::CHAT_TYPE_SYSTEM : gm::CHAT_TYPE_WORLD);
        message.set_from_userid(9001);
        message.set_from_playerid(19001);
        message.set_from_nick("Alder");
        message.set_content(fmt::format("{{type:1,content:{} {}/}}", isBroadcast ? "news" : "said", index));
    }
    auto& strip = *find<ChatStrip>("class:ChatStrip");
    auto& marquee = *find<CCWorldMsgNode>("class:CCWorldMsgNode");
    // The marquee may hold lines from loading, which would upset the exact list below.
    marquee.removeAllChildren();
    const long long before = MsgItem::createdCount();
    push(history);
    // Sixteen lines for the strip and four for the marquee may be built; one for each message
    // would be 2000.
    EXPECT_LE(MsgItem::createdCount() - before, 16 + 4);

    std::vector<std::string> kept;
    // Walks back from 1999, passes over the broadcasts 1993 and 1983 and stops with 16 lines, the
    // oldest being 1982. Inserting at the front leaves them oldest first.
    for (int index = 2000 - 1; kept.size() < 16; --index) {
        if (index % 10 != 3)
            kept.insert(kept.begin(), fmt::format("said {}", index));
    }
    EXPECT_EQ(linesUnder(strip, "said "), kept);
    EXPECT_THAT(linesUnder(marquee, "news "), ElementsAre("news 1963", "news 1973", "news 1983", "news 1993"));
    EXPECT_TRUE(shows("text:news 1993"));
    EXPECT_FALSE(shows("text:news 1983"));

    // A message said later is laid out at once, and pushes the oldest line out.
    gm::rsp_room_chatmsg said = history.msgs(0);
    said.set_content("{type:1,content:said last/}");
    push(said);
    seconds(1);
    // The strip is full with 16 lines, so the new one costs it its oldest, number 1982.
    kept.erase(kept.begin());
    kept.push_back("said last");
    EXPECT_EQ(linesUnder(strip, "said "), kept);
}

TEST_F(Hud, TheMarqueeTurnsThroughTheLastFourBroadcasts)
{
    auto& marquee = *find<CCWorldMsgNode>("class:CCWorldMsgNode");
    marquee.removeAllChildren();
    // Four lines are kept, so the fifth pushes the first out. The newest shows at once, and after
    // it the turn starts over with the oldest kept, the second.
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

    // Unread messages in the gang's room would hold the other tips up just as the friend's do, so
    // both are set to 0.
    for (const char* name : {room::kFriend, room::kGang})
        rooms.findRoom(name)->setUnreadCount(0);
    seconds(1.6f);
    EXPECT_FALSE(shows("picture:msgtip_n_2.png"));
    EXPECT_TRUE(shows("picture:msgtip_n_1.png"));
}

// Other screens

class HudShape : public ScreenTest, public testing::WithParamInterface<engine::Size> {};

TEST_P(HudShape, NothingLeavesTheScreenOrCoversAnotherPart)
{
    // The frame size is set before the scene is entered, so that the parts are laid out for it
    // from the start.
    director().setFrameSize(GetParam());
    enter(Setting::MainScene);

    std::vector<const Node*> parts = {scene().getHeadItem(), find("class:WorldPtItem"), find("class:ChatStrip")};
    // The buttons of the menu and the children of node 91000 are checked one by one, since the
    // boxes of the two rows themselves would say nothing about them.
    for (const Node* row : std::initializer_list<Node*>{&menu(), find("tag:91000")}) {
        for (const auto& button : row->children())
            parts.push_back(button);
    }
    const engine::Size window = engine::winSize();
    for (const Node* part : parts) {
        const engine::Rect box = part->worldBox();
        // The small allowance at the right and top edges takes up rounding in the float
        // coordinates.
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= window.width + 0.01f &&
                    box.top() <= window.height + 0.01f);
        for (const Node* other : parts)
            EXPECT_TRUE(other == part || !box.intersects(other->worldBox())) << part->tag() << ", " << other->tag();
    }
}

// The sizes cover a 16:9 screen, a much wider one and a narrower one of 4:3.
INSTANTIATE_TEST_SUITE_P(Frames, HudShape,
                         testing::Values(engine::Size{1280, 720}, engine::Size{2340, 1080}, engine::Size{1024, 768}));

// The catalogue

void showBusyHud(ScreenTest& test)
{
    // Brings up a counted buff, a timed one with half an hour to go and the level box ready to
    // open, so that these parts of the HUD are filled.
    changeRole(test, [](vx::ObjPlayer& role) {
        role.clear_buffs();
        addBuff(role, 1, 1, 5);
        addBuff(role, 2, 0, GameComm::getCurServerTime() + 1800);
        role.set_lvtenpettatus(2);
    });
    test.seconds(1.5f);
}

// An entry gives a name, the way a player gets there, the setting to start from and the steps that
// lead on to the state.
const Catalogue catalogue("main", {
                                      {"hud", "After loading", Setting::MainScene, showBusyHud},
                                      {"welfare",
                                       "Main menu > Welfare",
                                       Setting::MainScene,
                                       opens<CCPopMenuLayer>([](ScreenTest& test) {
                                           test.tap(menu().findMenuItemByIndex(kWelfare));
                                       }),
                                       {"class:CCSystoleMenu"}},
                                      {"new_item", "Gain an item that can be used", Setting::MainScene,
                                       [](ScreenTest& test) {
                                           scene().clearGametip();
                                           give(test, kDailyGift);
                                       }},
                                      {"achievement", "Finish an achievement", Setting::MainScene,
                                       [](ScreenTest& test) { finishAchievement(test, kRegular); }},
                                  });

} // namespace
