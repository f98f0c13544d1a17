/*
 * Drives timers and actions by fixed frames or by single long ticks, and checks what has run and
 * where values stand. Most order checks use the fixture's marks string: callbacks and note()
 * actions each append a letter, so one comparison shows order, count and absence together. Value
 * checks tick to the half and then to the end of an action, with a small tolerance for positions
 * halfway and exact equality at the end. Nodes must be on the stage for their actions to advance,
 * which is why most tests get theirs from onStage().
 */
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "support/EngineTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <limits>

using namespace engine;

namespace {

class TimeTest : public EngineTest {
protected:
    Node* onStage()
    {
        Node& root = stage();
        return root.add(Node::create());
    }

    // An action that takes no time and adds its letter when its turn comes.
    Action* note(char mark)
    {
        return act::call([this, mark] { marks += mark; });
    }

    std::string marks;
};

// The priority of -128 puts "early" first, although it was registered last. In each frame the
// per-frame update 'l' runs before the named timer 'n', although 'n' came first.
TEST_F(TimeTest, UpdatesRunByPriorityBeforeNamedTimersAndEndWithTheirOwner)
{
    Timers late;
    auto early = std::make_unique<Timers>();
    late.every("named", 0, [&](float) { marks += 'n'; });
    late.everyFrame(0, [&](float) { marks += 'l'; });
    early->everyFrame(-128, [&](float) {
        // Destroys the timers from inside their own callback. The callback must stay alive until
        // it returns, as the next line still uses what it captured.
        early.reset();
        marks += 'e';
    });
    frames(2);
    EXPECT_EQ(marks, "elnln");
}

TEST_F(TimeTest, TimersNeitherDoubleNorDriftAndWaitWhilePaused)
{
    Timers timers;
    int beats = 0;
    // The second call with the same name replaces or keeps the first, so there is one beat, not
    // two.
    for (int i = 0; i < 2; ++i)
        timers.every("beat", 0.11f, [&](float) { ++beats; });
    // Arms the same name again from within its own callback, and the new timer must outlast the
    // end of the old one.
    timers.after("once", 1, [&] { timers.after("once", 1, [&] { marks += '!'; }); });
    frames(660);
    // 660 frames are 11 seconds, and 11 / 0.11 = 100. Rounding each beat up to 7 whole frames
    // would give 94.
    EXPECT_EQ(beats, 100);
    EXPECT_EQ(marks, "!");

    timers.pause();
    frames(60);
    EXPECT_EQ(beats, 100);
}

TEST_F(TimeTest, TimersOfAPlainObjectNeitherKeepItAliveNorOutliveIt)
{
    struct Plain : Object {
        Timers timers{this};
    };
    int calls = 0;
    WeakRef<Plain> gone;
    {
        const Ref<Plain> plain = make<Plain>();
        gone = plain.get();
        plain->timers.every("beat", 0, [&](float) { ++calls; });
        plain->timers.after("once", 0, [&] {
            // Cancelling the timer that is running must leave its callback whole, since the next
            // line still counts.
            plain->timers.cancel("once");
            ++calls;
        });
        frames(2);
    }
    frames(2);
    EXPECT_EQ(gone.get(), nullptr);
    // Two beats and one "once". The frames after the object is gone add nothing.
    EXPECT_EQ(calls, 3);
}

TEST_F(TimeTest, ActionsWaitOffStageAndNeverEndInsideTheCallThatStartsThem)
{
    Node& root = stage();
    const Ref<Node> node = Node::create();
    node->runAction(act::sequence({note('a'), act::call([&] { node->runAction(note('b')); })}));
    frames(2);
    root.addChild(node);
    // Joining the stage does not run anything by itself; the first step comes with the next frame.
    EXPECT_EQ(marks, "");
    frames();
    EXPECT_EQ(marks, "a");
    // The action started during the last frame gets its first step in this one.
    frames();
    EXPECT_EQ(marks, "ab");
    EXPECT_EQ(node->actionCount(), 0);
}

TEST_F(TimeTest, ALongFrameFiresEveryCallOnceInOrder)
{
    Node* node = onStage();
    node->runAction(act::sequence({act::repeat(act::sequence({act::delay(1), note('a')}), 3),
                                   act::spawn({act::delay(2), note('b')}), note('c'), act::delay(9), note('d')}));
    // The time left over by one action passes to the next: 'a' at 1, 2 and 3 seconds, 'b' at 3,
    // and 'c' at 5, when the spawn's delay ends. Half a second goes into the delay of 9, so 'd' is
    // not reached.
    director().tick(5.5f);
    EXPECT_EQ(marks, "aaabc");
}

// Such a round would take no time the next time either, however many rounds a script asks for.
TEST_F(TimeTest, ACountedRepeatOfWhatTakesNoTimeEndsAfterItsFirstRound)
{
    constexpr int kMost = std::numeric_limits<int>::max();
    Node* node = onStage();
    node->runAction(act::sequence({act::repeat(note('a'), 1000), note('b'),
                                   act::repeat(act::sequence({act::delay(0.1f), note('c')}), 3), note('d')}));
    node->runAction(act::sequence({act::repeat(act::animate({}, 0), kMost), note('e')}));
    node->runAction(act::sequence({act::repeat(act::rotateBy(0, 360), kMost), note('f')}));
    frames(2);
    // Each repeat without duration stops after one round, which is why 'a' appears once and the
    // rotation is 360.
    EXPECT_EQ(marks, "abef");
    EXPECT_EQ(node->rotation(), 360);
    seconds(0.4f);
    EXPECT_EQ(marks, "abefcccd");
}

TEST_F(TimeTest, StoppingOrRemovingInsideACallbackHoldsInTheSameTick)
{
    Node* stopper = onStage();
    // Stopping all actions ends the sequence that is making the call and also the one added after
    // it, whose turn in this tick has not yet come.
    stopper->runAction(act::sequence({act::call([](Node& node) { node.stopAllActions(); }), note('a')}));
    stopper->runAction(note('b'));
    const WeakRef<Node> leaver = onStage();
    // Removing the node must end even an endless repeat, and leave nothing that keeps the node
    // alive.
    leaver->runAction(act::repeatForever(act::sequence({act::removeSelf(), note('c')})));
    frames(2);
    EXPECT_EQ(marks, "");
    EXPECT_EQ(leaver.get(), nullptr);
}

TEST_F(TimeTest, MovesPassWhereTheyShouldAndEndExactly)
{
    // Moves start at (10, 10). The bezier's points are relative: its middle is (40, 60) from the
    // start, hence (50, 70). The spline's points are absolute. The eased move covers 1023 points
    // and has done 31 by halfway, which is 2^5 - 1 of 2^10 - 1. The reversed sequence plays the
    // opposite moves in opposite order, so y goes first.
    const struct {
        const char* name;
        std::function<Action*()> make;
        Vec2 halfway, end;
    } cases[] = {
        {"to",
         [] {
             return act::moveTo(1, {30, 10});
         },
         {20, 10},
         {30, 10}},
        {"added up",
         [] {
             return act::spawn({act::moveBy(1, {20, 0}), act::moveBy(1, {0, 8})});
         },
         {20, 14},
         {30, 18}},
        {"jump",
         [] {
             return act::jumpBy(1, {20, 0}, 50, 1);
         },
         {20, 60},
         {30, 10}},
        {"bezier",
         [] {
             return act::bezierBy(1, {0, 80}, {80, 80}, {80, 0});
         },
         {50, 70},
         {90, 10}},
        {"spline",
         [] {
             return act::splineTo(1, {{0, 0}, {5, 40}, {90, 0}}, 0);
         },
         {5, 40},
         {90, 0}},
        {"eased",
         [] {
             return act::easeExponentialIn(act::moveTo(1, {1033, 10}));
         },
         {41, 10},
         {1033, 10}},
        {"reversed",
         [] {
             return act::sequence({act::moveBy(0.5f, {4, 0}), act::moveBy(0.5f, {0, 6})})->reverse();
         },
         {10, 4},
         {6, 4}},
    };
    for (const auto& move : cases) {
        SCOPED_TRACE(move.name);
        Node* node = onStage();
        node->setPosition({10, 10});
        node->runAction(move.make());
        director().tick(0.5f);
        EXPECT_LT(node->position().distanceTo(move.halfway), 0.01f);
        director().tick(0.5f);
        EXPECT_EQ(node->position(), move.end);
    }
}

TEST_F(TimeTest, ChangesOfLooksPassHalfwayAndEndExactly)
{
    using Look = std::function<std::string(Node&)>;
    const Look colour = [](Node& node) {
        const Color c = node.color();
        return fmt::format("{} {} {}", c.r, c.g, c.b);
    };
    const Look sizes = [](Node& node) { return fmt::format("{:.2f} {:.2f}", node.scaleX(), node.scaleY()); };
    const Look turn = [](Node& node) { return fmt::format("{:.1f}", node.rotation()); };
    const Look seen = [](Node& node) { return std::string(node.isVisible() ? "shown" : "hidden"); };
    // Values start from colour 200, scale 2 and rotation 0. A tint rounds, so halfway from 200 to
    // 255 is 228. A turn of -400 is not wrapped. Blinking gives back the visibility it found, so a
    // hidden node ends hidden.
    const struct {
        const char* name;
        std::function<Action*()> make;
        Look look;
        std::string halfway, end;
    } cases[] = {
        {"tint to",
         [] {
             return act::tintTo(1, {0, 100, 255});
         },
         colour, "100 150 228", "0 100 255"},
        {"tint by", [] { return act::tintBy(1, -200, -100, 50); }, colour, "100 150 225", "0 100 250"},
        {"scale by", [] { return act::scaleBy(1, 3, 0.5f); }, sizes, "4.00 1.50", "6.00 1.00"},
        {"rotate by", [] { return act::rotateBy(1, -400); }, turn, "-200.0", "-400.0"},
        {"blink", [] { return act::blink(1, 4); }, seen, "hidden", "shown"},
        {"blink while hidden",
         [] {
             return act::sequence({act::hide(), act::blink(1, 2)});
         },
         seen, "hidden", "hidden"},
        {"hide, then show",
         [] {
             return act::sequence({act::hide(), act::delay(1), act::show()});
         },
         seen, "hidden", "shown"},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.name);
        Node* node = onStage();
        node->setColor({200, 200, 200});
        node->setScale(2);
        node->runAction(change.make());
        director().tick(0.5f);
        EXPECT_EQ(change.look(*node), change.halfway);
        // Goes 0.1 past the end, which must not carry the value beyond its target, and the empty
        // tick after it must not change it either.
        director().tick(0.6f);
        director().tick(0);
        EXPECT_EQ(change.look(*node), change.end);
    }
}

TEST_F(TimeTest, FadesHaveFixedEndsAndTurnsTakeTheShorterWay)
{
    Node* node = onStage();
    node->setRotation(10);
    // The fade starts from 0 although the node is opaque, so one frame gives 255 / 60, cut to 4.
    node->runAction(act::sequence({act::fadeIn(1), act::fadeOut(1)}));
    // From 10 to 350 the shorter way is 20 degrees back, so the rotation ends at -10 rather than
    // 350.
    node->runAction(act::rotateTo(1, 350));
    frames();
    EXPECT_EQ(node->opacity(), 4);
    frames(119);
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_EQ(node->rotation(), -10);
}

} // namespace
