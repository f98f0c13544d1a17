/*
 * Exercises the shared windows, questions, tips and the builders that fill them, both as catalogue
 * screens and as behaviour tests. Much of the behaviour rests on touch priority: a window's level
 * sets its priority, and the buttons on it have to use that priority to be heard. The fixture
 * starts from a bare setting, and many tests have callbacks append words to one list, then compare
 * the whole list. Opening, closing and animation take effect over frames, so the tests let frames
 * or seconds pass before they look.
 */
#include "ControlExt/CCMenuExt.h"
#include "ControlExt/CCTabLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneLogin.h"
#include "dialogs/CCDialogLayer.h"
#include "dialogs/CCTipFrame.h"
#include "dialogs/DialogAwardInfo.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/DialogNotice.h"
#include "dialogs/DialogSceneComm.h"
#include "dialogs/DialogShowTips.h"
#include "dialogs/DialogWait.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Screens.h"
#include "gamebase/gm_account/msg_login.pb.h"
#include "support/Catalogue.h"

#include <gmock/gmock.h>

using engine::Node;
using engine::Size;
using engine::Vec2;
using testing::ElementsAre;

namespace {

constexpr Size kQuestionSize{390, 260};
constexpr engine::Color kBrown{93, 61, 9};

// The level decides which of several open windows hears touches first, so callers have to choose
// it with the other windows in mind.
DialogSceneComm* largeWindow(int level)
{
    return DialogSceneComm::create(level, "comm/sure.png", true, {890, 615});
}

// One of everything that the builders make.
void showBuilders(ScreenTest& test)
{
    auto* dialog = DialogSceneComm::open(1, "comm/sure.png", true);
    ASSERT_NE(dialog, nullptr);
    Node& content = dialog->content();
    // Whatever takes touches in this window gets the same priority, which ranks it with this
    // window and not with the scene below.
    const int priority = dialog->menuPriority();

    auto* bar = ui::menu<CCMenuSimple>(content, {.size = Size{420, 44}, .at = {10, 515}, .priority = priority});
    // The tabs start at x 65 and go on by 138, so they stand at 65, 203 and 341 on a bar 420 wide.
    ui::tabs(*bar, {.skin = ui::kPageTab,
                    .tabs = {{1, "First"}, {2, "Second"}, {3, "Third"}},
                    .color = kBrown,
                    .first = {65, 22},
                    .step = {138, 0}});
    ui::activateTab(*bar, 2);

    ui::header(content, {.size = {500, 39},
                         .columns = {{.x = 100, .caption = "Rank"}, {.x = 350, .caption = "Name"}},
                         .at = {10, 515},
                         .anchor = ui::kTopLeft});
    // Twenty rows of 50 points need 1000 points in a view of 380, so the table has to scroll. The
    // row index counts from 0 and the rank shown from 1. The cells use the x positions 100 and 350
    // of the header's columns.
    ui::table(content, {.size = {500, 380},
                        .rowSize = {500, 50},
                        .stripes = ui::kStripes,
                        .at = {10, 96},
                        .priority = priority,
                        .count = [] { return 20; },
                        .fill =
                            [](Node& row, int index) {
                                ui::label(row, std::to_string(index + 1), {.color = kBrown, .at = {100, 25}});
                                ui::label(row, "Wanderer", {.color = kBrown, .at = {350, 25}});
                            }});

    auto* box = ui::panel(content, "commFrame/bg_info.png", {.size = {330, 260}, .at = {690, 385}});
    // The sample mixes colour, size and picture tags with a fixed line break, and adds Chinese
    // text, which has no spaces to wrap at. A text 300 wide leaves 15 points at either side of the
    // panel of 330.
    ui::richText(box,
                 "Plain, {c #00ff00}green{/c} and {f 34}large{/f} text with a {i comm/coin} coin wraps in its box.\n"
                 "少侠，{c #ffff00}欢迎{/c}来到这个世界，请先去拜访村长，再领取奖励。",
                 {.box = {300, 0}, .spacing = 4, .at = {15, 245}, .anchor = ui::kTopLeft});
    ui::editBox(content, {.size = {330, 40},
                          .placeholder = "Type here",
                          .placeholderShadow = true,
                          .at = {690, 210},
                          .priority = priority});
    // The three pieces are made without a parent, so that lineUp can place them as one row with
    // gaps of 6.
    ui::lineUp(content,
               {ui::label(nullptr, "Price", {.color = kBrown}), ui::sprite(nullptr, "comm/coin.png"),
                ui::label(nullptr, "1200", {.color = kBrown})},
               {530, 150}, 6);
    ui::button(content, {.skin = ui::kBtn2, .caption = "Menu item", .at = {330, 45}, .priority = priority});
    ui::controlButton(
        content, {.skin = ui::kBtn4, .size = {160, 50}, .caption = "Control", .at = {530, 45}, .priority = priority});
    ui::cornerFlowers(content);
    test.settle();
}

// Takes the server's stored login answer, empties its zones and messages and adds the given number
// of notices, numbered from 1.
void showNotices(ScreenTest& test, int count)
{
    auto login = test.server().table<gm::rsp_login>("account/login");
    login.set_result(gm::rsp_login::LOGIN_SUCCESS);
    login.set_userid(GameTest::kUserId);
    login.set_sessionkey("12345678");
    login.clear_zonelist();
    login.clear_message();
    for (int i = 1; i <= count; ++i) {
        auto& notice = *login.add_message();
        notice.set_title("Notice " + std::to_string(i));
        notice.set_content("{c #5d3d09}The servers rest on Thursday morning.\nEvery role gets a gift by mail.");
    }
    // The answer has to be in place before the login below sends its request, and the board is
    // opened after that, when the notices have arrived.
    test.answer<gm::req_login>(login);
    test.logInAccount();
    DialogNotice::open(catalogueHost(), 1, SceneLogin::kNoticeBoardTag);
    test.settle();
}

// Builds a layer with two tabs, numbered 0 and 1, each with a page of its own. The caller has to
// put it on the stage.
CCTabLayer* tabLayer()
{
    auto* tabs = CCTabLayer::create(ui::kPageTab.normal, ui::kPageTab.selected, GameComm::getFontName(), 20, 8);
    tabs->content().setSize({500, 300});
    tabs->setSize({500, 340});
    for (const char* title : {"commBtn/sure.png", "commBtn/back.png"})
        tabs->addTab(title,
                     ui::panel(nullptr, "commFrame/main_bg_4.png", {.size = {500, 294}, .anchor = ui::kBottomLeft}));
    return tabs;
}

const Catalogue catalogue(
    "toolkit",
    {
        {"builders", "The frame of every large screen, with one of each builder", Setting::Bare,
         opens<DialogSceneComm>(showBuilders)},
        {"small_window", "The frame of settings and choosers", Setting::Bare,
         opens<DialogSetComm>([](ScreenTest& test) {
             test.show(DialogSetComm::create({533, 300}, 1, true))->addTitle("comm/sure.png");
         })},
        {"question", "Whatever asks for a confirmation", Setting::Bare, opens<DialogCommon>([](ScreenTest&) {
             ui::ask({.text = "Spend {c #c03020}20 rubies{/c} on another try today?", .size = kQuestionSize});
         })},
        {"wait_and_tips", "Any request, and any refusal", Setting::Bare, opens<DialogWait>([](ScreenTest&) {
             ui::showWait();
             ui::tip("The bag is full.");
             ui::tip("You have gained {c #ffff00}1200{/c} coins and a flask of healing.");
         })},
        {"notices", "Logging in while the server has notices", Setting::Bare,
         opens<DialogNotice>([](ScreenTest& test) { showNotices(test, 8); })},
        {"exit", "No screen opens it", Setting::Bare, opens<ExitDlg>()},
        {"tip_frame", "No screen opens it", Setting::Bare,
         opens<CCTipFrame>(1, "Throw this away?", nullptr, CCTipFrame::Buttons::OkCancel)},
        {"show_tips", "No screen opens it", Setting::Bare, opens<DialogShowTips>([](ScreenTest& test) {
             auto* box = DialogShowTips::open("Sweeping the dungeon");
             ASSERT_NE(box, nullptr);
             // The box settles before it is given its lines, and the second afterwards gives them
             // time to appear.
             test.settle();
             box->runText({"Round 1: 300 coins", "Round 2: a herb"});
             test.seconds(1);
         })},
        {"tab_layer", "No screen opens it", Setting::Bare, [](ScreenTest& test) { test.showCentered(tabLayer()); }},
    });

class DialogsTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        enter(Setting::Bare);
    }

    // A button at the same place of the screen on whatever it is put.
    void addProbe(Node& parent, int priority, std::string name)
    {
        // The callback keeps its own copy of the name, as it runs long after this call has
        // returned.
        ui::button(parent, {.skin = ui::kBtn1, .at = kProbe, .priority = priority, .onTap = [this, name] {
                                taps.push_back(name);
                            }});
    }

    static constexpr Vec2 kProbe{100, 100};
    // What the callbacks reported, in the order they ran. Comparing the whole list also exposes a
    // tap that should have reached nobody.
    std::vector<std::string> taps;
};

// The window of level 2 is opened before the one of level 1 and still hears touches first, so the
// level counts and not the order of opening.
TEST_F(DialogsTest, ATapReachesOnlyTheTopOfAStack)
{
    addProbe(mainLayer(), engine::kMenuPriority, "scene");
    auto* second = show(DialogSetComm::create({400, 300}, 2, false));
    addProbe(*second, second->menuPriority(), "second");
    auto* first = show(largeWindow(1));
    addProbe(*first, first->menuPriority(), "first");

    ui::ask({.size = kQuestionSize, .onOk = [this] { taps.push_back("ok"); }});
    // The wait lies over everything: neither the probe nor the answer to the question may get
    // through until it is closed.
    ui::showWait();
    tap(kProbe);
    answerQuestion(true);
    EXPECT_THAT(taps, testing::IsEmpty());

    ui::closeWait();
    // The question is still open and has to swallow this tap. Once it is answered with "ok", the
    // same place reaches "second".
    tap(kProbe);
    answerQuestion(true);
    tap(kProbe);
    // The second window covers the first, so this tap must not close it. If it did, the probe
    // after the second window is gone would report "scene" instead of "first".
    tap(first->getExitButton());
    tap(&second->closeButton());
    tap(kProbe);
    tap(first->getExitButton());
    tap(kProbe);
    EXPECT_THAT(taps, ElementsAre("ok", "second", "first", "scene"));
}

TEST_F(DialogsTest, AQuestionAnswersWithItsWordsEvenWhenTheDelegateRemovesIt)
{
    auto* question = DialogCommon::open({.text = "Sure?", .size = kQuestionSize, .level = 2});
    settle();
    EXPECT_EQ(engine::director().touches().priorityOf(*question), -2000);
    EXPECT_EQ(question->z(), 1000);
    question->words()[1] = 7;
    DialogCommon::Answer heard;
    // The delegate removes the question before it reads the answer. That works only as long as the
    // answer does not live inside the dialog being destroyed.
    question->setDelegate(MakeDelegate([&](const DialogCommon::Answer& answer) {
        GameComm::removeAllDialogScene();
        heard = answer;
    }));

    answerQuestion(false);
    // A refusal arrives as button 2, and the 7 written into the second word comes back at its
    // place.
    EXPECT_EQ(heard.button, 2);
    EXPECT_THAT(heard.words, ElementsAre(0, 7, 0, -1));
}

TEST_F(DialogsTest, AQuestionDoesNotCallAnOwnerThatIsGone)
{
    auto* owner = show(largeWindow(1));
    // The question has an owner but is a window of its own, at level 2 above the owner's level 1,
    // so it stays open when the owner closes.
    ui::ask({.size = kQuestionSize, .level = 2, .owner = owner, .onOk = [this] { taps.push_back("ok"); }});
    owner->close();
    frames();
    // The answer must still close the question, but the callback belongs to a window that is gone
    // and must not run.
    answerQuestion(true);
    EXPECT_THAT(taps, testing::IsEmpty());
    EXPECT_FALSE(shows("class:DialogCommon"));
}

TEST_F(DialogsTest, TheModelAsksOnTheMainSceneWhileAnotherRuns)
{
    // A pushed scene takes over only when frames run. From then on the main scene is no longer the
    // running one, and the two hosts can be told apart.
    engine::director().pushScene(engine::Scene::create());
    frames();
    screens::questions().ask(
        {.size = kQuestionSize, .tag = 555, .onAnswer = [this](bool ok) { taps.push_back(ok ? "ok" : "cancel"); }});
    EXPECT_TRUE(screens::questions().isOpen(screens::Host::MainScene, 555));
    EXPECT_FALSE(screens::questions().isOpen(screens::Host::RunningScene, 555));

    // The question hangs in the main scene, so it can be tapped only when that scene runs again.
    engine::director().popScene();
    frames();
    answerQuestion(true);
    EXPECT_THAT(taps, ElementsAre("ok"));
}

TEST_F(DialogsTest, WaitingEndsAfterTwentySeconds)
{
    ui::showWait();
    // The two steps end at 19.9 and 20.1 seconds, just before and just after the limit.
    seconds(19.9f);
    EXPECT_TRUE(screens::isWaitShown());
    seconds(0.2f);
    EXPECT_FALSE(screens::isWaitShown());
}

TEST_F(DialogsTest, FourTipsRiseAndVanish)
{
    // Five tips for four places: the oldest, "a", has to give way.
    for (const char* text : {"a", "b", "c", "d", "e"})
        ui::tip(text);
    seconds(0.6f);
    EXPECT_THAT(tips(), ElementsAre("b", "c", "d", "e"));
    std::vector<long> heights;
    for (const Node* tip : findAll("class:TipItem"))
        heights.push_back(std::lround(tip->y()));
    EXPECT_THAT(heights, ElementsAre(580, 620, 660, 700));

    // By now 2.1 seconds have passed since the tips were shown, and all must be gone.
    seconds(1.5f);
    EXPECT_THAT(tips(), testing::IsEmpty());
}

TEST_F(DialogsTest, APopupClosesOnATouchOutsideAndSwallowsIt)
{
    // Without its background picture the popup is not created at all, so callers have to expect
    // null.
    EXPECT_EQ(DialogAwardInfo::create("no/such.png", {300, 160}, 47, 0, 20), nullptr);
    addProbe(mainLayer(), engine::kMenuPriority, "scene");
    // A touch on the popup itself leaves it open.
    tap(showCentered(DialogAwardInfo::create("comm/infobg.png", {300, 160}, 47, 0, 20)));
    EXPECT_TRUE(shows("class:DialogAwardInfo"));
    // This touch falls outside the popup and on the scene's button. It must close the popup and go
    // no further, so the list stays empty.
    tap(kProbe);
    EXPECT_FALSE(shows("class:DialogAwardInfo"));
    EXPECT_THAT(taps, testing::IsEmpty());
}

TEST_F(DialogsTest, TheNoticeBoardStartsAtItsFirstNotice)
{
    showNotices(*this, 8);
    // The y of a box is its lower edge. The first notice must touch the view's upper edge, while
    // the eighth begins below the lower one and is reached by scrolling.
    const engine::Rect view = find("class:ScrollView")->worldBox();
    EXPECT_EQ(find("text:Notice 1")->parent()->worldBox().top(), view.top());
    EXPECT_LT(find("text:Notice 8")->worldBox().top(), view.y);
    tap("picture:set/iknow.png");
    EXPECT_FALSE(shows("class:DialogNotice"));
}

TEST_F(DialogsTest, TheTipsBoxCanBeConfirmedOnceItsLastLineIsInView)
{
    auto* box = DialogShowTips::open("Sweep");
    settle();
    box->setSecondDelegate(MakeDelegate([this] { taps.push_back("second"); }));
    // Twelve lines in all, with the last one worded differently so that it can be found.
    std::vector<std::string> lines(11, "line");
    lines.push_back("last");
    box->runText(lines);
    seconds(3.4f);
    // The last line has not appeared yet, so the button must do nothing. Had it worked, the box
    // would be closed and the line could not show up below.
    tap("tag:400");
    EXPECT_FALSE(shows("text:last"));

    seconds(0.8f);
    ASSERT_TRUE(shows("text:last"));
    // Being on the stage is not enough: the middle of the line must lie within the scroll view,
    // which has to follow the text down.
    EXPECT_TRUE(find("class:ScrollView")->worldBox().contains(find("text:last")->worldBox().center()));
    tap("tag:400");
    EXPECT_THAT(taps, ElementsAre("second"));
    EXPECT_FALSE(shows("class:DialogShowTips"));
}

TEST_F(DialogsTest, TheTabLayerShowsThePageOfThePressedTab)
{
    auto* tabs = showCentered(tabLayer());
    tabs->setTabChangeCallback([this](int index) { taps.push_back(std::to_string(index)); });
    tap(tabs->childByTag(1));
    // Pressing the tab that is already chosen must not report a change again, so the list holds a
    // single "1".
    tap(tabs->childByTag(1));
    EXPECT_THAT(taps, ElementsAre("1"));
    const auto pages = tabs->content().children();
    EXPECT_FALSE(pages[0]->isVisible());
    EXPECT_TRUE(pages[1]->isVisible());
    EXPECT_EQ(pages[1]->position(), Vec2(0, 0));
    // With two tabs the highest index is 1, so 2 is refused.
    EXPECT_FALSE(tabs->switchToTab(2));
}

} // namespace
