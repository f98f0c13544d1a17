// A screen may hold tens of thousands of rows, icons or touchable cells. Emptying a node, taking its children away one
// by one, registering them for touches and running an action for each on one node must each cost the length of the
// list, and keep every order of a short one.

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "support/EngineTest.h"
#include "support/Growth.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

constexpr int kMany = 20'000;

using Events = std::vector<std::string>;

class Noting : public Layer {
public:
    Noting(std::string name, Events& events) : name_(std::move(name)), events_(events) {}

    void onExit() override
    {
        events_.push_back(name_ + " exit " + std::to_string(parent() ? parent()->childCount() : -1));
        if (onLeaving)
            std::exchange(onLeaving, nullptr)();
        Layer::onExit();
    }
    bool ccTouchBegan(const Touch&) override
    {
        events_.push_back(name_);
        if (onTouch)
            std::exchange(onTouch, nullptr)();
        return false;
    }

    std::function<void()> onLeaving;
    std::function<void()> onTouch;

private:
    std::string name_;
    Events& events_;
};

class ManyChildrenTest : public EngineTest {
protected:
    // A node on stage with that many children, each a layer that takes touches, as the cells of a long list do.
    Node& filled(int count)
    {
        Node& list = *stage().add(Node::create());
        for (int i = 0; i < count; ++i) {
            auto* cell = list.add(Layer::create(), i % 3);
            cell->setTouchEnabled(true);
        }
        return list;
    }

    Noting* noting(Node& parent, std::string name, int z = 0, std::optional<int> priority = {})
    {
        auto* node = parent.add(make<Noting>(std::move(name), events_), z);
        if (priority) {
            node->setTouchPriority(*priority);
            node->setTouchEnabled(true);
        }
        return node;
    }

    Events events() { return std::exchange(events_, {}); }

private:
    Events events_;
};

TEST_F(ManyChildrenTest, EmptyingANodeOfManyTouchableChildrenTakesTheirLength)
{
    const auto emptying = growsWithLength(kMany, [this](int count) {
        Node& list = filled(count);
        const double start = threadSeconds();
        list.removeAllChildren();
        const double took = threadSeconds() - start;
        EXPECT_EQ(list.childCount(), 0);
        list.removeFromParent();
        return took;
    });
    EXPECT_TRUE(emptying);
}

TEST_F(ManyChildrenTest, TakingChildrenAwayOneByOneTakesTheirLength)
{
    for (const bool fromTheEnd : {false, true}) {
        SCOPED_TRACE(fromTheEnd ? "from the end" : "from the front");
        const auto thinning = growsWithLength(kMany, [&](int count) {
            Node& list = filled(count);
            auto children = list.children();
            if (fromTheEnd)
                std::ranges::reverse(children);
            const double start = threadSeconds();
            for (const auto& child : children)
                list.removeChild(child);
            const double took = threadSeconds() - start;
            EXPECT_EQ(list.childCount(), 0);
            list.removeFromParent();
            return took;
        });
        EXPECT_TRUE(thinning);
    }
}

TEST_F(ManyChildrenTest, RegisteringManyMenusForTouchesTakesTheirLength)
{
    const auto registering = growsWithLength(kMany, [this](int count) {
        Node& list = *stage().add(Node::create());
        const double start = threadSeconds();
        for (int i = 0; i < count; ++i) {
            auto* menu = list.add(Menu::create({MenuItem::create()}));
            menu->setTouchPriority(-(i % 7));
        }
        director().touches().tap({1, 1});
        list.removeFromParent();
        return threadSeconds() - start;
    });
    EXPECT_TRUE(registering);
}

TEST_F(ManyChildrenTest, FindingEachOfManyChildrenByItsTagTakesTheirLength)
{
    const auto finding = growsWithLength(kMany, [this](int count) {
        Node& list = *stage().add(Node::create());
        const double start = threadSeconds();
        // As a list does that looks for a row before it makes one.
        for (int i = 0; i < count; ++i) {
            if (!list.childByTag(i))
                list.addChild(Node::create(), count - i, i);
        }
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(list.childByTag(i)->tag(), i);
        const double took = threadSeconds() - start;
        list.removeFromParent();
        return took;
    });
    EXPECT_TRUE(finding);
}

// Rows that all carry one tag, looked up as each arrives and then taken away by that tag one at a time.
TEST_F(ManyChildrenTest, ManyChildrenOfOneTagAreFoundAndTakenAwayByItInTheirLength)
{
    const auto finding = growsWithLength(kMany, [this](int count) {
        Node& list = *stage().add(Node::create());
        constexpr int kRowTag = 5;
        const double start = threadSeconds();
        for (int i = 0; i < count; ++i) {
            list.addChild(Node::create(), i % 2 == 0 ? 1 : 0, kRowTag);
            if (list.childByTag(kRowTag)->z() != 0 && i > 0)
                ADD_FAILURE() << "the first in drawing order has z 0";
        }
        while (list.childByTag(kRowTag))
            list.removeChildByTag(kRowTag);
        const double took = threadSeconds() - start;
        EXPECT_EQ(list.childCount(), 0);
        list.removeFromParent();
        return took;
    });
    EXPECT_TRUE(finding);
}

// As an effect does that starts one timed action of its own for each of its targets: they end in one frame, and some
// of them stop others on their way out.
TEST_F(ManyChildrenTest, ManyActionsOfOneNodeThatEndInOneFrameTakeTheirLength)
{
    const auto ending = growsWithLength(kMany, [this](int count) {
        Node& effect = *stage().add(Node::create());
        int called = 0;
        for (int i = 0; i < count; ++i)
            effect.runAction(act::sequence({act::delay(0.01f), act::call([&called] { ++called; })}));
        const double took = secondsOf([this] { frames(2); });
        EXPECT_EQ(called, count);
        EXPECT_EQ(effect.actionCount(), 0);
        effect.removeFromParent();
        return took;
    });
    EXPECT_TRUE(ending);

    Node& effect = *stage().add(Node::create());
    Events calls;
    for (int tag = 1; tag <= 6; ++tag) {
        const auto note = [&calls, &effect, tag] {
            calls.push_back(std::to_string(tag));
            // The second stops the third and the fifth, which are due in this frame too.
            if (tag == 2) {
                effect.stopActionByTag(3);
                effect.stopActionByTag(5);
            }
        };
        effect.runAction(act::sequence({act::delay(tag <= 5 ? 0.01f : 10.f), act::call(note)}), tag);
    }
    effect.runAction(act::delay(10), 3);
    EXPECT_EQ(effect.actionCount(), 7);
    frames(2);
    EXPECT_THAT(calls, ElementsAre("1", "2", "4"));
    EXPECT_EQ(effect.actionCount(), 2);
    ASSERT_NE(effect.actionByTag(3), nullptr) << "the later action of that tag stays";
    EXPECT_NE(effect.actionByTag(6), nullptr);
    effect.stopActionByTag(3);
    EXPECT_EQ(effect.actionByTag(3), nullptr);
    EXPECT_EQ(effect.actionCount(), 1);
    effect.removeFromParent();
}

// Of several children with one tag, the first in drawing order is found, through changes of z, tag and parent.
TEST_F(ManyChildrenTest, TheFirstChildOfATagInDrawingOrderIsFound)
{
    Node& list = *stage().add(Node::create());
    Node& other = *stage().add(Node::create());
    auto* late = list.add(Node::create(), 1, 5);
    auto* early = list.add(Node::create(), 0, 5);
    auto* behind = list.add(Node::create(), -1, 7);
    EXPECT_EQ(list.childByTag(5), early);
    early->setZ(1);
    EXPECT_EQ(list.childByTag(5), late) << "the same z: the earlier arrival";
    behind->setTag(5);
    EXPECT_EQ(list.childByTag(5), behind);
    EXPECT_EQ(list.childByTag(7), nullptr);
    other.addChild(behind);
    EXPECT_EQ(list.childByTag(5), late);
    EXPECT_EQ(other.childByTag(5), behind);
    list.removeChild(late);
    EXPECT_EQ(list.childByTag(5), early);
    early->setTag(kNoTag);
    EXPECT_EQ(list.childByTag(5), nullptr);
    EXPECT_EQ(list.childByTag(kNoTag), early);
}

// Each child leaves in the order in which it is drawn, and sees the children after it still there; what a child does to
// its siblings on its way out holds.
TEST_F(ManyChildrenTest, EmptyingANodeTellsEachChildInDrawOrderWhileTheLaterOnesRemain)
{
    Node& list = *stage().add(Node::create());
    noting(list, "front", 2);
    auto* second = noting(list, "second");
    auto* doomed = noting(list, "doomed", 1);
    noting(list, "back", -1);
    noting(list, "last", 3);
    // On their way out, one takes a later sibling with it and one brings a newcomer.
    second->onLeaving = [&list, doomed] { list.removeChild(doomed); };
    auto* last = static_cast<Noting*>(list.children().back().get());
    last->onLeaving = [this, &list] { noting(list, "newcomer"); };
    events();

    list.removeAllChildren();
    EXPECT_THAT(events(), ElementsAre("back exit 5", "second exit 4", "doomed exit 4", "front exit 2", "last exit 1"));
    ASSERT_EQ(list.childCount(), 1);
    EXPECT_EQ(list.children()[0]->isRunning(), true);

    // Places freed in the middle are taken up again in the order of arrival.
    for (const char* name : {"a", "b", "c", "d"})
        noting(list, name);
    list.removeChild(list.children()[2]);
    list.removeChild(list.children()[1]);
    noting(list, "e");
    // One that comes back on its way out is taken away all the same.
    auto* returning = static_cast<Noting*>(list.children()[1].get());
    returning->onLeaving = [&list, returning] { list.addChild(returning); };
    list.removeAllChildren();
    EXPECT_THAT(events(), ElementsAre("b exit 5", "a exit 4", "newcomer exit 4", "c exit 3", "d exit 2", "e exit 1"));
    EXPECT_EQ(list.childCount(), 0);
}

// A child moved to a new parent that, on its way out of the old one, goes to a third parent or to the new one by itself
// ends up held once, and taking it away later leaves every sibling where it was.
TEST_F(ManyChildrenTest, AChildThatFindsAParentOnItsWayOutIsHeldOnce)
{
    for (const bool toTheNewParent : {false, true}) {
        SCOPED_TRACE(toTheNewParent ? "to the new parent" : "to a third parent");
        Node& old = *stage().add(Node::create());
        Node& target = *stage().add(Node::create());
        Node& third = *stage().add(Node::create());
        for (int i = 0; i < 4; ++i) {
            third.add(Node::create(), 5);
            target.add(Node::create(), 0, 100 + i);
        }
        auto* child = noting(old, "moving");
        Node& chosen = toTheNewParent ? target : third;
        child->onLeaving = [&chosen, child] { chosen.addChild(child, 1); };
        target.addChild(child, 9, 8);

        int held = 0;
        for (const Node* parent : {&old, &target, &third}) {
            for (const auto& each : parent->children())
                held += each.get() == child ? 1 : 0;
        }
        EXPECT_EQ(held, 1);
        ASSERT_EQ(child->parent(), &chosen);
        EXPECT_EQ(chosen.childCount(), 5);
        if (toTheNewParent)
            EXPECT_EQ(target.childByTag(8), child) << "the tag given holds";

        child->removeFromParent();
        ASSERT_EQ(target.childCount(), 4);
        for (int i = 0; i < 4; ++i) {
            const Node* sibling = target.children()[i].get();
            EXPECT_EQ(sibling->tag(), 100 + i);
            EXPECT_EQ(target.childByTag(100 + i), sibling);
        }
        EXPECT_EQ(third.childCount(), 4);
        for (Node* parent : {&old, &target, &third})
            parent->removeFromParent();
        events();
    }
}

// The lowest number first, among equal numbers the latest registration; one that registers again takes its new place,
// and listeners that come or go while a touch is handed out are told from the next touch on.
TEST_F(ManyChildrenTest, TouchesKeepTheirOrderThroughRegistrationsComingAndGoing)
{
    Node& root = stage();
    auto* first = noting(root, "first", 0, 0);
    noting(root, "second", 0, 0);
    auto* third = noting(root, "third", 0, -1);
    auto* gone = noting(root, "gone", 0, 0);
    noting(root, "fourth", 0, 2);
    first->setTouchPriority(1);
    first->setTouchPriority(0);
    gone->setTouchEnabled(false);
    Noting* newcomer = nullptr;
    third->onTouch = [&] {
        newcomer = noting(root, "newcomer", 0, -2);
        first->setTouchEnabled(false);
    };
    events();

    director().touches().tap({1, 1});
    EXPECT_THAT(events(), ElementsAre("third", "second", "fourth"));
    director().touches().tap({1, 1});
    EXPECT_THAT(events(), ElementsAre("newcomer", "third", "second", "fourth"));
    EXPECT_EQ(director().touches().priorityOf(*newcomer), -2);
    EXPECT_EQ(director().touches().priorityOf(*first), std::nullopt);
}

} // namespace
