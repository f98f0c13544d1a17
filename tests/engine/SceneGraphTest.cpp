/*
 * Builds small node trees and checks where nodes land, when they enter and leave the stage, and
 * which of them hear touches and the back key. A Witness wraps a node class so that its callbacks
 * append lines such as "a enter" to a list owned by the fixture, and a test compares that list,
 * order included, with what it expects. Reactions stored in a witness run inside those callbacks,
 * which lets a test alter the tree in the middle of an engine loop. Reading the list through
 * events() also empties it, so the next check starts afresh.
 */
#include "engine/Actions.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/NineSlice.h"
#include "engine/ProgressBar.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Events = std::vector<std::string>;

// Writes down what happens to it, and then does what the test has asked for that event.
template <class Base>
class Witness : public Base {
public:
    // The list is held by reference and must outlive the witness, which writes to it even from its
    // destructor.
    Witness(std::string name, Events& events) : name_(std::move(name)), events_(events) {}
    ~Witness() override { note("destroyed"); }

    // The note comes first, so a reaction to "enter" runs before Base::onEnter has done its part.
    void onEnter() override
    {
        note("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        note("entered");
        Base::onEnterTransitionDidFinish();
    }
    void onExit() override
    {
        note("exit");
        Base::onExit();
    }
    bool ccTouchBegan(const Touch&) override
    {
        note("began");
        return claims;
    }
    void ccTouchMoved(const Touch&) override { note("moved"); }
    void ccTouchEnded(const Touch&) override { note("ended"); }
    void ccTouchCancelled(const Touch&) override { note("cancelled"); }

    // The answer to a touch that begins. With false the witness still notes "began" but turns the
    // touch down.
    bool claims = true;
    // Keyed by the bare event word, such as "ended", without the witness's name.
    std::map<std::string, std::function<void()>> on;

private:
    void note(const std::string& event)
    {
        events_.push_back(name_ + ' ' + event);
        // extract takes the reaction out of the map before it runs, so it fires once. The
        // extracted handle keeps the function alive during the call, even if the reaction stores a
        // new one for the same event.
        if (const auto reaction = on.extract(event))
            reaction.mapped()();
    }

    std::string name_;
    Events& events_;
};

class SceneGraphTest : public EngineTest {
protected:
    template <class Base = Layer>
    Witness<Base>* witness(std::string name)
    {
        return make<Witness<Base>>(std::move(name), events_);
    }

    // Puts a touch layer on the stage and forgets the events of its entering, so a test's list
    // starts with the touches. Listeners must be made in the order the test relies on, since
    // arrival decides between equal priorities.
    Witness<Layer>* listener(std::string name, int priority, bool swallows)
    {
        Node& root = stage();
        auto* layer = witness(std::move(name));
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(swallows);
        layer->setTouchEnabled(true);
        root.addChild(layer);
        events_.clear();
        return layer;
    }

    Events events() { return std::exchange(events_, {}); }

private:
    Events events_;
};

// The parent's centre is at (200, 200) and its size is 100 by 50, so its corner is at (150, 175),
// and a child at (100, 25) lands on (250, 200).
TEST_F(SceneGraphTest, PlacesChildrenFromTheParentsCornerAndTurnsClockwise)
{
    Node* parent = Node::create();
    parent->setSize({100, 50});
    parent->setAnchor(kAnchorCenter);
    parent->setPosition({200, 200});
    Node* child = parent->add(Node::create());
    child->setPosition({100, 25});
    EXPECT_EQ(child->toWorld({}), Vec2(250, 200));

    // A negative scale mirrors, but the box keeps a positive width: 200 by 100 around (200, 200)
    // starts at (100, 150). The size itself stays unscaled.
    parent->setScale(-2, 2);
    EXPECT_EQ(parent->box(), Rect(100, 150, 200, 100));
    EXPECT_EQ(parent->size(), Size(100, 50));

    parent->setScale(1);
    // The child sits 50 to the right of the anchor, and a clockwise quarter turn brings it 50
    // below, to y = 150. The long side now stands upright, so 45 above the centre is inside and 45
    // beside it is outside.
    parent->setRotation(90);
    EXPECT_NEAR(child->toWorld({}).y, 150, 1e-3);
    EXPECT_TRUE(parent->containsWorldPoint({200, 245}));
    EXPECT_FALSE(parent->containsWorldPoint({245, 200}));

    Layer* layer = Layer::create();
    layer->setPosition({10, 20});
    EXPECT_EQ(layer->box(), Rect(10, 20, 1280, 720));
}

TEST_F(SceneGraphTest, EachKindOfNodeHasItsAnchorAndTouchPriority)
{
    Node& root = stage();
    const struct {
        const char* name;
        Node* node;
        Vec2 anchor;
        // True where the position sets the lower-left corner whatever the anchor says. The anchor
        // then has no part in placing the box.
        bool byCorner;
        // Empty for a node that does not listen for touches, which differs from listening with
        // priority 0.
        std::optional<int> priority;
    } kinds[] = {
        {"node", Node::create(), {0, 0}, false, {}},
        {"sprite", Sprite::create("commFrame/1.png"), kAnchorCenter, false, {}},
        {"label", Label::create("x", 20), kAnchorCenter, false, {}},
        {"nine-slice", NineSlice::create("commFrame/1.png"), kAnchorCenter, false, {}},
        {"menu item", MenuItem::create(), kAnchorCenter, false, {}},
        {"button", ControlButton::create(), kAnchorCenter, false, 0},
        {"edit box", EditBox::create({100, 30}, nullptr), kAnchorCenter, false, 0},
        {"bar", ProgressBar::create("commFrame/1.png"), kAnchorCenter, false, {}},
        {"layer",
         [] {
             Layer* layer = Layer::create();
             layer->setTouchEnabled(true);
             return layer;
         }(),
         kAnchorCenter, true, 0},
        {"menu", Menu::create(), kAnchorCenter, true, kMenuPriority},
        {"scroll view", ScrollView::create({100, 100}), kAnchorCenter, true, 0},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_NE(kind.node, nullptr);
        EXPECT_EQ(kind.node->anchor(), kind.anchor);
        EXPECT_EQ(kind.node->isPlacedByCorner(), kind.byCorner);
        // The priority is asked for after the node has joined the stage.
        root.addChild(kind.node);
        EXPECT_EQ(director().touches().priorityOf(*kind.node), kind.priority);
    }
    Menu* menu = Menu::create();
    EXPECT_EQ(menu->position(), Vec2(640, 360));
    EXPECT_EQ(menu->box(), Rect(640, 360, 1280, 720));
}

TEST_F(SceneGraphTest, ANodeRemovedWithoutCleanUpKeepsItsActionsAndTimers)
{
    Node& root = stage();
    // The Ref keeps the node alive while it has no parent.
    const Ref<Node> node = root.add(Node::create());
    int ticks = 0;
    node->timers().every("tick", 0, [&](float) { ++ticks; });
    node->runAction(act::moveBy(1, {60, 0}));
    frames();
    // With false, actions and timers are suspended rather than dropped. One frame before the
    // removal and two after the return give 3 ticks, and 60 points a second at 60 frames a second
    // give x = 3.
    node->removeFromParent(false);
    frames(5);
    EXPECT_EQ(ticks, 1);
    root.addChild(node);
    frames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(node->actionCount(), 1);
    EXPECT_NEAR(node->x(), 3, 1e-4);

    node->removeFromParent();
    EXPECT_EQ(node->actionCount(), 0);
    EXPECT_FALSE(node->timers().has("tick"));
    // Removing a node that has no parent does nothing.
    node->removeFromParent();
    EXPECT_EQ(node->parent(), nullptr);
}

// Both "high" and "first" carry tag 7. The search follows the sorted order, so it finds "first",
// although "high" was added earlier.
TEST_F(SceneGraphTest, OrdersChildrenByZThenArrival)
{
    Node* parent = Node::create();
    Node* high = parent->add(Node::create(), 5, 7);
    Node* first = parent->add(Node::create(), 0, 7);
    Node* second = parent->add(Node::create());
    parent->addChild(nullptr);
    EXPECT_THAT(parent->children(), ElementsAre(first, second, high));
    EXPECT_EQ(parent->childByTag(7), first);

    // Setting the z a node already has still counts as a new arrival, which moves it behind its
    // equals.
    first->setZ(0);
    EXPECT_THAT(parent->children(), ElementsAre(second, first, high));
}

TEST_F(SceneGraphTest, PassesOpacityOnlyWhereSwitchedOn)
{
    Node* parent = Node::create();
    Node* child = parent->add(Node::create());
    parent->setOpacity(51);
    EXPECT_EQ(child->shownColor().a, 255);
    parent->setPassesOpacity(true);
    EXPECT_EQ(child->shownColor().a, 51);
}

TEST_F(SceneGraphTest, TheTreeMayChangeWhileItEnters)
{
    Node& root = stage();
    auto* parent = witness("parent");
    auto* a = parent->add(witness("a"));
    auto* b = parent->add(witness("b"));
    // Runs while the parent is going through its children. "b" leaves before its turn and never
    // enters, "c" joins a running parent and enters at once, and "a" exits without having got as
    // far as "entered".
    a->on["enter"] = [&] {
        b->removeFromParent();
        parent->addChild(witness("c"));
        a->removeFromParent();
    };

    root.addChild(parent);
    EXPECT_THAT(events(), ElementsAre("parent enter", "a enter", "c enter", "c entered", "a exit", "parent entered"));
    EXPECT_FALSE(a->isRunning());
}

// Main's timer counts one of the four frames that follow its creation, as it stands still while
// another scene is on top.
TEST_F(SceneGraphTest, SceneChangesWaitForTheNextFrameAndCompose)
{
    director().runScene(witness<Scene>("main"));
    frames();
    int ticks = 0;
    director().runningScene()->timers().every("count", 0, [&](float) { ++ticks; });
    director().pushScene(witness<Scene>("fight"));
    EXPECT_THAT(events(), ElementsAre("main enter", "main entered"));

    frames(3);
    director().popScene();
    frames();
    EXPECT_THAT(events(), ElementsAre("main exit", "fight enter", "fight entered", "fight exit", "fight destroyed",
                                      "main enter", "main entered"));
    EXPECT_EQ(ticks, 1);

    // Three requests before one frame end in a single change: "unseen" is destroyed without ever
    // entering, and "main" exits just once.
    director().pushScene(witness<Scene>("unseen"));
    director().popToRootScene();
    director().replaceScene(witness<Scene>("login"));
    frames();
    EXPECT_THAT(events(),
                ElementsAre("main exit", "unseen destroyed", "main destroyed", "login enter", "login entered"));
}

TEST_F(SceneGraphTest, LetterboxesTheDesignArea)
{
    director().setFrameSize({1000, 1000});
    director().setDesignSize({2000, 1000});
    // The scale is 1000 / 2000 = 0.5, so the area is 500 high with bars of 250 above and below.
    // Frame y runs down and design y runs up, so the top edge of the area, 250, becomes 1000.
    EXPECT_EQ(director().viewport(), Rect(0, 250, 1000, 500));
    EXPECT_EQ(director().frameToDesign({100, 250}), Vec2(200, 1000));
}

TEST_F(SceneGraphTest, TouchGoesByPriorityThenLatestFirstUntilSwallowed)
{
    listener("hidden", 1, true);
    listener("wall", 0, true);
    listener("later", 0, false);
    // It swallows too, but swallowing counts only together with a claim, so the touch goes on to
    // the others, and the refuser hears neither the move nor the end.
    listener("refuser", -5, true)->claims = false;

    press({1, 1});
    moveTo({5, 5});
    release();
    EXPECT_THAT(events(), ElementsAre("refuser began", "later began", "wall began", "later moved", "wall moved",
                                      "later ended", "wall ended"));
}

TEST_F(SceneGraphTest, AHandlerMayRemoveItselfAndSendATapOfItsOwn)
{
    listener("below", 0, true);
    auto* cover = listener("cover", -1, true);
    // By the time of the inner tap the cover is off the stage, so the tap reaches "below". The
    // cover itself must survive until its handler has returned, hence "cover destroyed" comes
    // last.
    cover->on["ended"] = [cover] {
        cover->removeFromParent();
        director().touches().tap({1, 1});
    };
    frames();

    tap(Vec2{1, 1});
    EXPECT_THAT(events(), ElementsAre("cover began", "cover ended", "cover exit", "below began", "below ended",
                                      "cover destroyed"));
}

TEST_F(SceneGraphTest, TheBackKeyGoesToTheLayersOnStageThatAskedInTheirOrder)
{
    struct Listener : Layer {
        Listener(std::string name, Events& events) : name(std::move(name)), events(events) { setBackKeyEnabled(true); }
        void keyBackClicked() override
        {
            events.push_back(name);
            if (onBack)
                onBack();
        }
        std::string name;
        Events& events;
        std::function<void()> onBack;
    };
    Node& root = stage();
    Events heard;
    auto* first = root.add(make<Listener>("first", heard));
    auto* second = root.add(make<Listener>("second", heard));
    const Ref<Listener> offStage = make<Listener>("off stage", heard);
    root.add(make<Listener>("deaf", heard))->setBackKeyEnabled(false);
    // A dialog that closes itself on the key, and the one below that it reopened.
    first->onBack = [&] {
        // Changes made during a key press count from the next one: "second" is gone before its
        // turn, and "off stage" does not hear the press that brought it in.
        first->removeFromParent();
        second->removeFromParent();
        root.addChild(offStage);
    };
    director().pressBackKey();
    EXPECT_EQ(heard, (Events{"first"}));
    director().pressBackKey();
    EXPECT_EQ(heard, (Events{"first", "off stage"}));
}

TEST_F(SceneGraphTest, ANewPriorityRegistersAfreshAndACancelReachesEveryClaimer)
{
    auto* first = listener("first", 0, false);
    listener("second", 0, false);
    // Going to 1 and back to 0 registers the layer again as the latest, so it now comes before
    // "second".
    first->setTouchPriority(1);
    first->setTouchPriority(0);

    press({1, 1});
    director().touches().cancelAll();
    release();
    EXPECT_THAT(events(), ElementsAre("first began", "second began", "first cancelled", "second cancelled"));
}

TEST_F(SceneGraphTest, ARemovedClaimerHearsNoMore)
{
    const Ref<Node> layer = listener("layer", 0, true);
    press({1, 1});
    layer->removeFromParent();
    // Throws away the began and whatever the removal noted, so that the check covers the release
    // alone.
    events();
    release();
    EXPECT_THAT(events(), IsEmpty());
}

} // namespace
