/*
 * Checks how observers are registered, called and dropped, in lists and under keys. Delegates
 * write to `heard`, so one string shows both who was called and in what order, and the
 * subscriptions collected in `held` keep the registrations going. The static assertions between
 * the tests check which callees a holder accepts, and a mistake there stops the build instead of
 * failing a test.
 */
#include "gamebase/Observers.h"

#include <gtest/gtest.h>

namespace {

class ObserversTest : public testing::Test {
protected:
    // The result matters only to calls that look at it, such as notifyUntilFalse and the keyed
    // notify; a plain list notify goes on after a false.
    TypedDelegate<void> says(char letter, bool result = true)
    {
        return MakeDelegate([=, this] {
            heard += letter;
            return result;
        });
    }

    std::string heard;
    // The lists are locals of the test bodies, so they die before this member does: subscriptions
    // must be able to end after their list is gone.
    Subscriptions held;
};

TEST_F(ObserversTest, CallsAllInOrderOrStopsAtTheFirstFalse)
{
    ObserverList<int> list;
    held += list.add(says('a', false));
    held += list.add(MakeDelegate([&](const int& value) { heard += std::to_string(value); }));
    held += list.addFront(says('f'));
    held += list.add(nullptr);

    // Calls f, a and the number, ignoring the false of a: "fa7". The second call stops at a and
    // adds "fa". The null delegate is accepted by add and never called.
    list.notify(7);
    EXPECT_FALSE(list.notifyUntilFalse(8));
    EXPECT_EQ(heard, "fa7fa");
}

TEST_F(ObserversTest, SurvivesChangesDuringACall)
{
    ObserverList<> list;
    Subscription self;
    Subscription next;
    // In the first round this observer ends itself, removes x before its turn and puts n in front,
    // which has to wait for the next round: "sz". The second round calls n and z: "nz".
    self = list.add(MakeDelegate([&] {
        self.end();
        EXPECT_TRUE(list.remove(next.delegate()));
        held += list.addFront(says('n'));
        heard += 's';
    }));
    next = list.add(says('x'));
    held += list.add(says('z'));

    list.notify();
    list.notify();
    EXPECT_EQ(heard, "sznz");
    EXPECT_FALSE(list.remove(next.delegate()));
}

TEST_F(ObserversTest, HolderMayDieDuringACallAndBeforeItsSubscriptions)
{
    auto list = std::make_unique<ObserverList<>>();
    // The list is destroyed in the middle of its own notify, which must then stop without touching
    // it: x is not called. Both subscriptions are cleared later, with no list left to leave.
    held += list->add(MakeDelegate([&] { list.reset(); }));
    held += list->add(says('x'));
    list->notify();
    held.clear();
    EXPECT_EQ(heard, "");
}

TEST_F(ObserversTest, RegistrationEndsWithItsSubscriptionUnlessDetached)
{
    ObserverList<> list;
    held += list.add(says('x'));
    // detach() takes the registration out of the temporary Subscription, which would otherwise end
    // it at once. The returned pointer is then the means to remove it.
    const auto* detached = list.add(says('d')).detach();
    held.clear();
    list.notify();
    EXPECT_EQ(heard, "d");
    EXPECT_TRUE(list.remove(detached));
    EXPECT_TRUE(list.empty());
}

struct Change {};
struct Listener {
    void onNumber(const int&) {}
    void onPointer(const int*) {}
    void onText(const std::string&) {}
    void onChange(Change&) {}
    void onNothing() {}
};

// True where the call to add compiles. For a refusal to show here, add's signature must rule the
// delegate out; an error inside its body would not make the concept false.
template <class Holder, class Delegate>
concept Registers = requires(Holder holder, Delegate delegate)
{
    holder.add(std::move(delegate));
};
template <class Holder, class Delegate>
concept Sets = requires(Holder holder, Delegate delegate)
{
    holder.set(std::move(delegate));
};
template <class Key, class Delegate>
concept SetsByKey = requires(KeyedObservers<int> holder, Key key, Delegate delegate)
{
    holder.set(key, std::move(delegate));
};
template <class Method>
using DelegateOf = decltype(MakeDelegate(std::declval<Listener*>(), std::declval<Method>()));

// A callee is registered only where it takes what the holder reports, or nothing.
static_assert(Registers<ObserverList<int>, DelegateOf<decltype(&Listener::onNumber)>>);
// A callee may take the record by pointer as well as by reference.
static_assert(Registers<ObserverList<int>, DelegateOf<decltype(&Listener::onPointer)>>);
static_assert(Registers<ObserverList<int>, DelegateOf<decltype(&Listener::onNothing)>>);
static_assert(!Registers<ObserverList<int>, DelegateOf<decltype(&Listener::onText)>>);
static_assert(!Registers<ObserverList<int>, DelegateOf<decltype(&Listener::onChange)>>);
// A plain DelegatePtr is refused, whatever its callee takes.
static_assert(!Registers<ObserverList<int>, DelegatePtr>);
static_assert(Registers<ObserverList<Change>, DelegateOf<decltype(&Listener::onChange)>>);
static_assert(!Registers<ObserverList<>, DelegateOf<decltype(&Listener::onNumber)>>);
static_assert(Registers<ObserverList<>, DelegateOf<decltype(&Listener::onNothing)>>);
// The types must match exactly: a long would convert to an int, yet a holder of long refuses a
// callee for const int&.
static_assert(!Registers<ObserverList<long>, DelegateOf<decltype(&Listener::onNumber)>>);
static_assert(Sets<ObserverSlot<std::string>, DelegateOf<decltype(&Listener::onText)>>);
static_assert(!Sets<ObserverSlot<std::string>, DelegateOf<decltype(&Listener::onNumber)>>);
static_assert(!Registers<ObserverList<int>, decltype(MakeDelegate([](const std::string&) {}))>);

// A key that carries its record takes only observers of that record.
constexpr RecordKey<std::string> kTextKey{4};
static_assert(SetsByKey<RecordKey<std::string>, DelegateOf<decltype(&Listener::onText)>>);
// The holder's own record is int, but the key decides: under a key for strings an observer of int
// is refused.
static_assert(!SetsByKey<RecordKey<std::string>, DelegateOf<decltype(&Listener::onNumber)>>);
static_assert(SetsByKey<RecordKey<std::string>, DelegateOf<decltype(&Listener::onNothing)>>);

TEST_F(ObserversTest, AKeyWithARecordOfItsOwnPassesIt)
{
    KeyedObservers<int> slots;
    held += slots.set(kTextKey, MakeDelegate([&](const std::string& text) { heard += text; }));
    held += slots.set(5, says('x'));
    EXPECT_TRUE(slots.notifyWith(kTextKey, std::string("text")));
    // Nobody is registered under 6, and a call that reaches no one counts as true.
    EXPECT_TRUE(slots.notifyWith(RecordKey<std::string>{6}, std::string("unheard")));
    EXPECT_TRUE(slots.notify(5));
    EXPECT_EQ(heard, "textx");
}

TEST_F(ObserversTest, ReplacedObserverDoesNotTakeItsSuccessorAlong)
{
    KeyedObservers<int> slots;
    auto older = slots.set(1, says('x'));
    held += slots.set(1, says('n', false));
    // This observer replaces itself while it is being called. The first notify(2) adds nothing to
    // `heard`, and the second reaches the successor and adds "r".
    held += slots.set(2, MakeDelegate([&] { held += slots.set(2, says('r')); }));
    // The subscription is out of date, as another observer has taken key 1. Ending it must leave
    // that one in place, which then answers with "n" and false.
    older.end();

    EXPECT_FALSE(slots.notify(1));
    EXPECT_TRUE(slots.notify(2));
    EXPECT_TRUE(slots.notify(2));
    EXPECT_TRUE(slots.notify(3));
    EXPECT_EQ(heard, "nr");
}

} // namespace
