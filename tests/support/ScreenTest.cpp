/*
 * Builds the surroundings that a screen needs, then opens dialogs in them and reads or answers
 * what they show. The settings build on each other: the logged-in one adds a launch and a login to
 * the bare scene, and the main scene is loaded from the logged-in one. A setting has to be entered
 * before anything is shown, since dialogs open on the layer that it sets up.
 */
#include "support/ScreenTest.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneLoading.h"
#include "Scene/SceneMain.h"
#include "Scene/map/CCMyMap.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/DialogTip.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"

using engine::Node;

namespace {

constexpr int kDialogLayerZ = 500;
constexpr float kLoadingSeconds = 5;
// Both light and dark text can be read on it.
constexpr engine::Color kBackdrop{96, 128, 112};

} // namespace

void ScreenTest::enter(Setting setting)
{
    switch (setting) {
    case Setting::Nothing:
        return;
    case Setting::Bare:
        hub();
        return runBareScene();
    case Setting::LoggedIn:
        launch();
        runBareScene();
        return logIn();
    case Setting::MainScene:
        return enterMainScene();
    }
}

void ScreenTest::runBareScene()
{
    auto* scene = engine::Scene::create();
    // The tags mark this scene and its layer as the main ones, so that code which looks them up by
    // tag finds them here too.
    scene->setTag(tags::kMainScene);
    auto* main = ui::colorLayer(scene, kBackdrop, {.tag = tags::kMainLayer});
    setDialogLayer(ui::layer(main, {.z = kDialogLayerZ}));

    auto& director = engine::director();
    if (director.topScene())
        director.replaceScene(scene);
    else
        director.runScene(scene);
    frames();
}

void ScreenTest::enterMainScene()
{
    enter(Setting::LoggedIn);
    engine::director().replaceScene(SceneLoading::scene());
    // The loading scene replaces itself, so the wait is for a main layer of the real class. A
    // failure lists the requests that got no answer, the likely reason for a loading that stalls.
    ASSERT_TRUE(runUntil([] { return dynamic_cast<SceneMain*>(runningMainLayer()) != nullptr; }, kLoadingSeconds))
        << "the loading did not end; unanswered: " << testing::PrintToString(unanswered());
    settle();
    // The sample role is offered the first day's gift at login; a test of that box opens it itself.
    if (Node* box = mainLayer().childByTag(SceneMain::kLoginBoxTag))
        box->removeFromParent();
    GameComm::getMainLayer()->clearGametip();
    // This comes last, so that requests sent while the scene settled are forgotten too.
    clearSent();
}

Node& ScreenTest::mainLayer()
{
    Node* layer = runningMainLayer();
    // Throws because a fatal assertion cannot be used in a function that returns a value.
    if (!layer)
        throw std::logic_error("no scene with a main layer is running");
    return *layer;
}

void ScreenTest::showNode(Node* dialog)
{
    // A failed assertion leaves only this function: show() still hands the null back to the test.
    ASSERT_NE(dialog, nullptr) << "the screen could not be created";
    ASSERT_NE(dialogLayer(), nullptr) << "enter a setting first";
    ui::open(dialog);
    settle();
}

void ScreenTest::center(Node* widget, engine::Vec2 offset)
{
    if (widget)
        widget->setPosition(widget->position() - widget->box().center() + engine::winSize().center() + offset);
}

std::vector<std::string> ScreenTest::tips()
{
    std::vector<std::string> texts;
    for (const Node* tip : findAll("class:TipItem"))
        texts.insert(texts.begin(), static_cast<const TipItem*>(tip)->text());
    return texts;
}

bool ScreenTest::isWaiting() const
{
    return GameComm::isExistWaitDialog();
}

void ScreenTest::answerQuestion(bool ok)
{
    // A subclass has another name, but the same frame.
    for (const Node* frame : findAll("picture:commFrame/kuang3.png")) {
        // The frame picture alone does not make a question; its parent must be one.
        if (!dynamic_cast<DialogCommon*>(frame->parent()))
            continue;
        for (const auto& child : frame->children()) {
            // OK is the button on the right half: on a frame 400 wide, one at x = 300 is OK and
            // one at 100 is Cancel.
            const bool onTheRight = child->x() > frame->width() / 2;
            if (dynamic_cast<engine::ControlButton*>(child.get()) && onTheRight == ok) {
                tap(child);
                // Leaves both loops at once, as the tap may close the question whose children they
                // walk.
                return settle();
            }
        }
    }
    FAIL() << "no question is open";
}
