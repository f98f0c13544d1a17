/*
 * Checks how a dialog passes its touch priority to the controls built inside it, and how closing
 * or removing it ends what was registered with it. The touch tests open a dialog on the stage,
 * build controls under it, let frames run, then read the priority from the engine's touch
 * dispatcher and send taps or drags. The others hand an observer, timer or message handler to the
 * dialog's registrations, take the dialog away, and look whether the callback can still be
 * reached.
 */
#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Lists.h"
#include "engine/Director.h"
#include "gamebase/GameManager.h"
#include "proto/msg_scene.pb.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"

namespace {

using engine::Size;
using engine::Vec2;

constexpr Vec2 kButton{300, 300};

class ModalTest : public EngineTest {
protected:
    ui::Modal* dialog(int level)
    {
        auto* made = engine::make<ui::Modal>(ui::Level{level});
        stage().addChild(made);
        return made;
    }

    // A button at kButton that counts its taps, and the menu that the builder made for it.
    engine::Node& countingButton(engine::Node& parent, std::optional<int> priority = {})
    {
        auto* button = ui::button(
            parent, {.size = {80, 80}, .at = kButton, .priority = priority, .sound = ui::Sound::None, .onTap = [this] {
                         ++taps;
                     }});
        frames();
        return *button->parent();
    }

    // An empty optional never equals a plain number, so a node without a priority fails the
    // expectation instead of crashing the test.
    static std::optional<int> listensAt(const engine::Node& node)
    {
        return engine::director().touches().priorityOf(node);
    }

    int taps = 0;
};

TEST_F(ModalTest, AButtonWithoutAPriorityTakesItsDialogsAndFires)
{
    stage();
    // Both pairs fit -(level * 1000 + 1): level 1 gives -1001 and level 2 gives -2001.
    for (const auto& [level, expected] : {std::pair{1, -1001}, std::pair{2, -2001}}) {
        SCOPED_TRACE(level);
        taps = 0;
        ui::Modal* shown = dialog(level);
        // The button sits in a plain node inside the dialog, so the priority has to be found
        // through more than the direct parent.
        const engine::Node& menu = countingButton(*ui::node(shown, {.size = shown->size()}));
        EXPECT_EQ(listensAt(menu), expected);
        tap(kButton);
        EXPECT_EQ(taps, 1);
        shown->close();
        frames();
    }
}

TEST_F(ModalTest, AnOwnPriorityWinsAndOutsideADialogTheEngineDefaultHolds)
{
    stage();
    ui::Modal* shown = dialog(1);
    // Both buttons lie at the same point and share one counter. A count of 1 after the tap
    // therefore means that just one of them was served.
    EXPECT_EQ(listensAt(countingButton(*shown, -3000)), -3000);
    EXPECT_EQ(listensAt(countingButton(*shown, engine::kMenuPriority)), engine::kMenuPriority);
    tap(kButton);
    EXPECT_EQ(taps, 1) << "the explicit -3000 is served before the dialog";

    shown->close();
    frames();
    taps = 0;
    EXPECT_EQ(listensAt(countingButton(stage())), engine::kMenuPriority);
    tap(kButton);
    EXPECT_EQ(taps, 1);

    // A control button follows the same rule.
    shown = dialog(2);
    // A control button listens for itself, so it is asked directly and not through a parent menu.
    auto* control = ui::controlButton(shown, {.size = {80, 80}, .at = {600, 300}, .onTap = [this] { ++taps; }});
    frames();
    EXPECT_EQ(listensAt(*control), -2001);
}

TEST_F(ModalTest, ScrollViewsTablesAndEditBoxesWithoutAPriorityHearTouchesInsideTheirDialog)
{
    stage();
    ui::Modal* shown = dialog(2);
    auto* page = ui::node(shown, {.size = shown->size()});
    auto* scroll = ui::scroll(page, ui::node(nullptr, {.size = Size{200, 600}}), {.size = {200, 200}, .at = {50, 100}});
    std::vector<int> touchedRows;
    auto* table = ui::table(page, {.size = {200, 200},
                                   .rowSize = {200, 50},
                                   .at = {400, 100},
                                   .count = [] { return 4; },
                                   .fill = [](engine::Node&, int) {},
                                   .onTouch = [&](int index) { touchedRows.push_back(index); }});
    int opened = 0;
    auto* box =
        ui::editBox(page, {.size = {200, 40}, .at = {750, 200}, .onBegin = [&](engine::EditBox&) { ++opened; }});
    frames();

    for (const engine::Node* node : std::initializer_list<const engine::Node*>{scroll, table, box})
        EXPECT_EQ(listensAt(*node), -2001);

    // The content is 600 high in a view of 200, which leaves 400 to scroll, so a drag of 100 is
    // not cut short.
    const float top = scroll->contentOffset().y;
    drag({150, 150}, {150, 250});
    EXPECT_FLOAT_EQ(scroll->contentOffset().y, top + 100) << "the view scrolls under the finger";
    // The table spans y 100 to 300 in rows of 50, so y 275 falls in the top row, 250 to 300, which
    // has index 0.
    tap({500, 275});
    EXPECT_EQ(touchedRows, std::vector{0}) << "the top row is touched";
    tap({850, 200});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(engine::EditBox::editing(), box);

    // Outside a dialog they keep the engine's default, and one given a priority keeps it.
    auto* loose = ui::scroll(stage(), ui::node(nullptr, {.size = Size{10, 10}}), {.size = {10, 10}});
    auto* own = ui::table(page, {.size = {10, 10}, .rowSize = {10, 10}, .priority = -3000});
    frames();
    // Scroll views fall back to 0, whereas the menus tested above fall back to
    // engine::kMenuPriority.
    EXPECT_EQ(listensAt(*loose), 0);
    EXPECT_EQ(listensAt(*own), -3000);
}

TEST_F(ModalTest, ClosingEndsObserversAndTimersInTheSameFrame)
{
    stage();
    ObserverList<int> list;
    std::vector<int> heard;
    int ticks = 0;
    ui::Modal* shown = dialog(1);
    shown->registrations() += list.add(MakeDelegate(shown, [&](const int& value) { heard.push_back(value); }));
    shown->registrations().timers().every("tick", 0, [&](float) { ++ticks; });
    frames(2);
    list.notify(1);
    EXPECT_GT(ticks, 0);

    shown->close();
    // No frame runs between close and this call, so the observer must already be gone and not wait
    // for a later clean-up.
    list.notify(2);
    EXPECT_EQ(heard, std::vector{1});
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(shown->registrations().timers().has("tick"));
}

TEST_F(ModalTest, ACleanUpEndsThemAndARemovalWithoutOneKeepsThem)
{
    stage();
    ObserverList<int> list;
    int heard = 0;
    ui::Modal* kept = dialog(1);
    ui::Modal* cleaned = dialog(2);
    for (ui::Modal* shown : {kept, cleaned})
        shown->registrations() += list.add(MakeDelegate(shown, [&](const int&) { ++heard; }));

    // These references keep both dialogs alive after their removal, so destruction cannot be what
    // ends an observer.
    const engine::Ref<ui::Modal> holdKept = kept;
    const engine::Ref<ui::Modal> holdCleaned = cleaned;
    // Passing false skips the clean-up, which the default argument on the next line asks for. Only
    // the kept dialog then hears the value, hence a count of 1.
    kept->removeFromParent(false);
    cleaned->removeFromParent();
    list.notify(1);
    EXPECT_EQ(heard, 1);
}

using ModalHandlersTest = GameTest;

TEST_F(ModalHandlersTest, AHandlerRegisteredByAScreenEndsWhenItCloses)
{
    hub();
    stage();
    auto* shown = engine::make<ui::Modal>(ui::Level{1});
    stage().addChild(shown);
    shown->registrations().handlers().on([](const vx::rsp_playerpos&) {});
    // Asserted before closing, since the null expected afterwards would prove nothing if the
    // handler had never been registered. The lookup uses the full protobuf name of the lambda's
    // parameter type.
    ASSERT_NE(GameManager::getInstance()->findMsgHandler("vx.rsp_playerpos"), nullptr);

    shown->close();
    EXPECT_EQ(GameManager::getInstance()->findMsgHandler("vx.rsp_playerpos"), nullptr);
}

} // namespace
