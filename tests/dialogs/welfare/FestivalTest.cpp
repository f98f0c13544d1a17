// The festival window with the sample festival: two festival articles, objectives and the recipes of activity 5021.

#include "dialogs/welfare/DialogFestivalAct.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "logic/activity/VXGameFestivalActMgr.h"
#include "proto/msg_festival.pb.h"
#include "support/Catalogue.h"
#include "support/LogCapture.h"
#include "support/MainSceneTest.h"

namespace {

// The activity whose recipes fill the conversions tab. Each dialog here is opened with it.
constexpr int kRecipes = VXGameFestivalActMgr::kRecipeActivity;

// Both screens open the same window. The second one settles first, since the tab must be there
// before it can be tapped.
const Catalogue screens("festival", {
                                        {"objectives", "Main menu > Festival", Setting::MainScene,
                                         opens<DialogFestivalAct>(1, kRecipes)},
                                        {"conversions", "Main menu > Festival > Event Exchange", Setting::MainScene,
                                         opens<DialogFestivalAct>([](ScreenTest& test) {
                                             DialogFestivalAct::open(1, kRecipes);
                                             test.settle();
                                             test.tap("tag:" + std::to_string(DialogFestivalAct::kConversionsTab));
                                         })},
                                    });

// Uses the main scene with the sample festival as it is. Tests that need other data stand on the
// fixture further down.
class Festival : public MainSceneTest {};

TEST_F(Festival, ItOpensOnTheObjectivesAndKeepsItsPlaceWhenAStateArrives)
{
    auto* dialog = show(DialogFestivalAct::create(1, kRecipes));
    EXPECT_EQ(dialog->currentTab(), DialogFestivalAct::kObjectivesTab);
    ASSERT_NE(dialog->table(), nullptr);
    EXPECT_TRUE(shows("text:" + std::string(text(TextId{1192}))));

    tap("tag:" + std::to_string(DialogFestivalAct::kConversionsTab));
    EXPECT_EQ(dialog->currentTab(), DialogFestivalAct::kConversionsTab);
    // Sends the server's own festival state once more, unchanged. The window takes in the message
    // while the second tab is open, and must not fall back to the objectives it started with.
    session().send(session().role().table<vx::rsp_my_festival>("activity/festival"));
    settle();
    EXPECT_EQ(dialog->currentTab(), DialogFestivalAct::kConversionsTab) << "a new state keeps the tab";
}

// As the frame's own title is: centred 16 points below the frame's top.
TEST_F(Festival, TheTitlePictureIsCentredAtTheFramesTop)
{
    auto* dialog = show(DialogFestivalAct::create(1, kRecipes));
    const auto* title = find("picture:activeNew/festivalAct_1/title.png");
    ASSERT_NE(title, nullptr);
    // The picture's centre goes to world coordinates and from there into those of the frame, so
    // the check does not depend on where the window stands on the screen or on the picture's own
    // parent.
    const auto middle = dialog->frame().toLocal(title->toWorld(title->size().center()));
    EXPECT_FLOAT_EQ(middle.x, 445);
    EXPECT_FLOAT_EQ(middle.y, 615 - 16);
}

TEST_F(Festival, AConversionShowsItsUsesAndItsResultJustAfterTheSign)
{
    show(DialogFestivalAct::create(1, kRecipes));
    tap("tag:" + std::to_string(DialogFestivalAct::kConversionsTab));
    EXPECT_TRUE(shows("text:0/1")) << "used 0 of 1";
    EXPECT_TRUE(shows("text:" + std::string(text(TextId{1210})))) << "the unlimited one";

    // The result is found by its article id, which serves as its tag.
    auto* result = find<engine::MenuItem>("tag:11000001");
    ASSERT_NE(result, nullptr);
    // The item sits in a menu and the menu in the row, hence two steps up. The equals sign is a
    // direct child of the row. Every row has such a sign, so the one with the same parent row is
    // picked out.
    const engine::Node* row = result->parent()->parent();
    const auto signs = findAll("picture:dbdr/equal.png");
    const auto sign = std::ranges::find(signs, row, &engine::Node::parent);
    ASSERT_NE(sign, signs.end());
    // The distance is fixed at 35 points from the sign.
    EXPECT_EQ(result->x() - (*sign)->x(), 35);
}

// Builds on the plain screen test, so that a test can lay down its own answer before it enters the
// scene itself.
class FestivalOfOwnData : public ScreenTest {};

TEST_F(FestivalOfOwnData, FewerThanTwoArticlesHideTheSecondBoxAndNoDaysLeftSaysSoInRed)
{
    vx::rsp_my_festival state;
    state.set_remainday(0);
    state.set_sourceid(1);
    state.set_festivaldesc("A short one.");
    // Just one article is given, although the window has two boxes for them.
    state.add_articlesid(10170001);
    auto* goal = state.add_items();
    goal->set_activityid(1);
    goal->set_status(2);
    goal->set_desc("Light a lantern.");
    goal->set_award(60010001);
    goal->set_docount(12);
    goal->set_needcount(10);
    // The answer must be in place before the scene is entered, so that a request sent on the way
    // in already gets this state.
    answer<vx::req_my_festival>(state);
    enter(Setting::MainScene);

    // Starts after the scene is entered, so that only messages from opening the window are
    // counted.
    LogCapture log;
    show(DialogFestivalAct::create(1, kRecipes));
    // The absent second article is looked up as id 0, which logs this line once. The test takes
    // the line as the sign that the box has no article to show.
    EXPECT_EQ(log.count("[er]not find article:0"), 1) << "the second box is hidden";
    auto* days = find<engine::Label>("text:The festival is over.");
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->color(), (engine::Color{255, 0, 0}));
    // The progress shown is held at the need: 12 done of 10 needed reads 10/10.
    EXPECT_TRUE(shows("text:10/10")) << "12 of 10 is shown as 10 of 10";
}

} // namespace
