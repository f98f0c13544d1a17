/*
 * Checks the guide overlay: how a step's text is parsed, which touches pass through its holes to
 * the button beneath, and when it moves on or goes away. In these tests a step ends by a tap, by
 * its time running out or, for a waiting guide, by the awaited dialog announcing its own target.
 * GuideTest supplies one button and a tap counter, which tell a touch that got through from one
 * that was held back.
 */
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/DialogSceneComm.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "dialogs/guide/GuideMarks.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "support/Catalogue.h"

#include <gmock/gmock.h>

using engine::Node;
using engine::Vec2;

namespace {

constexpr int kFreeGuide = 1;
// With this id, the tap on the first target does not bring the next step; that waits for a dialog
// to announce itself.
constexpr int kWaitingGuide = 14;
constexpr Vec2 kButton{400, 300};

DialogGuideLayer* startGuide(int id, const std::vector<std::string>& steps)
{
    return DialogGuideLayer::open({.id = id, .steps = steps});
}

const Catalogue catalogue(
    "guide",
    {
        {"overlay",
         "Reaching a level or a task that unlocks a feature",
         Setting::LoggedIn,
         opens<DialogGuideLayer>([](ScreenTest& test) {
             auto* guide = startGuide(kFreeGuide, {"click tips:(10,0)(Tap here to {c #00ff00}forge{/c} a blade.)"});
             guide->showTarget(ui::button(test.mainLayer(), {.skin = ui::kBtn1, .caption = "Forge", .at = kButton}));
         }),
         {"text:Forge"}},
        {"formation_drag", "Opening the pet formation for the first time", Setting::LoggedIn,
         [](ScreenTest& test) {
             const GuideScript script{.id = 38, .steps = {"click tips:(0,10)(Drag a pet into battle.)"}};
             test.show(CCBattleAreaGuide::create(script, {400, 260, 90, 90}, {700, 300, 120, 120}));
         }},
    });

class GuideTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        enter(Setting::LoggedIn);
        button = ui::button(mainLayer(), {.skin = ui::kBtn1, .at = kButton, .onTap = [this] { ++taps; }});
    }

    Node* button = nullptr;
    int taps = 0;
};

// Points the guide at its close button.
class GuidedDialog : public DialogSceneComm {
public:
    GuidedDialog() : DialogSceneComm(1) { initSelf({}, true, {600, 400}); }

    void setGuideClickPosition() override
    {
        ++announcements;
        // The guide moves on first, so the close button becomes the target of the new step and not
        // of the one just done.
        GameComm::toDoNextGuide(true);
        GameComm::getGuideLayer()->showTarget(getExitButton());
    }

    int announcements = 0;
};

TEST(GuideStepTest, ReadsModeAndTip)
{
    // The inner parentheses belong to the text: the tip ends at the one that closes the whole
    // group, not at the first.
    const GuideStep timed = GuideStep::parse("time:3 tips:(0,-20)(Now click (twice), then wait)");
    EXPECT_EQ(timed.waitTime, 3);
    EXPECT_EQ(timed.tip->offset, Vec2(0, -20));
    EXPECT_EQ(timed.tip->text, "Now click (twice), then wait");
    // A click step waits without limit, written as -1, while a step that names neither click nor
    // time has no wait time at all.
    EXPECT_EQ(GuideStep::parse("click").waitTime, -1);
    EXPECT_EQ(GuideStep::parse("tips:(1,2)()").waitTime, std::nullopt);
    for (const char* broken : {"click", "tips:(", "tips:(1)(a)", "tips:(1,2)", "tips:(1,2)(a"})
        EXPECT_FALSE(GuideStep::parse(broken).tip) << broken;
}

TEST_F(GuideTest, OnlyATapInTheHoleGetsThroughAndAdvances)
{
    auto* guide = startGuide(kFreeGuide, {"click tips:(0,-20)(First)", "tips:(5,0)(Second)"});
    guide->showTarget(button);
    guide->appendClickPoint({700, 300}, {50, 50});
    // The step's offset (0,-20) leaves x at 400 and takes 20 off y, which ends at 216.5.
    EXPECT_EQ(find("class:CCGuideTip")->position(), Vec2(400, 300 - 27.5f - 20 - 36));

    tap({100, 100});
    ui::showWait();
    // This spot lies in the hole, yet the tap is held back while the wait cover is up.
    tap(kButton);
    ui::closeWait();
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(shows("text:First"));

    tap(kButton + Vec2{60, 0});
    EXPECT_TRUE(shows("text:Second"));
    tap(kButton);
    // Of the last two taps together, exactly one reached the button.
    EXPECT_EQ(taps, 1);
    tap({720, 320});
    EXPECT_FALSE(GameComm::isExistGuideLayer());
}

TEST_F(GuideTest, AWaitingGuideGoesOnWhenItsDialogOpens)
{
    startGuide(kWaitingGuide, {"click tips:(5,0)(Open)", "click tips:(-5,0)(Close)"})->showTarget(button);
    tap(kButton);
    // The step is already done, so this second tap must not reach the button again.
    tap(kButton);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(shows("text:Close"));

    auto* dialog = show(engine::make<GuidedDialog>());
    // Covering and uncovering the dialog must not make it announce twice, or the guide would skip
    // past its closing step.
    engine::director().pushScene(engine::Scene::create());
    frames();
    engine::director().popScene();
    frames(2);
    EXPECT_EQ(dialog->announcements, 1);
    EXPECT_TRUE(shows("text:Close"));

    tap(dialog->getExitButton());
    EXPECT_FALSE(shows("class:GuidedDialog"));
    EXPECT_FALSE(GameComm::isExistGuideLayer());
}

TEST_F(GuideTest, ATimedStepEndsByItselfAndATouchSkipsTheGuide)
{
    startGuide(kFreeGuide, {"time:1 tips:(5,0)(Look)", "time:9 tips:(5,0)(Rest)"})->appendTarget(button);
    // The first step lasts one second: it still stands at 0.9 and has given way at 1.1.
    seconds(0.9f);
    EXPECT_FALSE(shows("text:Rest"));
    seconds(0.2f);
    EXPECT_TRUE(shows("text:Rest"));
    tap(kButton);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(GameComm::isExistGuideLayer());
}

TEST_F(GuideTest, AGuideWithNothingToShowBlocksNothing)
{
    EXPECT_EQ(startGuide(kFreeGuide, {}), nullptr);
    startGuide(kWaitingGuide, {""});
    frames(2);
    EXPECT_FALSE(GameComm::isExistGuideLayer());
}

TEST_F(GuideTest, TheDragHintLeavesAfterThreeShowings)
{
    const GuideScript script{.id = 38, .steps = {"tips:(0,10)(Drag)"}};
    // The hint removes itself, so a weak reference is used to ask whether it still exists.
    const engine::WeakRef hint = show(CCBattleAreaGuide::create(script, {0, 0, 50, 50}, {200, 0, 100, 100}));
    // Three showings end between 6 and 6.5 seconds, a little over two seconds each on average.
    seconds(6);
    EXPECT_TRUE(hint);
    seconds(0.5f);
    EXPECT_FALSE(hint);
}

} // namespace
