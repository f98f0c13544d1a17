#include "gamebase/Observers.h"

#include <gtest/gtest.h>

namespace {

class ObserversTest : public testing::Test {
protected:
    DelegatePtr says(char letter, bool result = true)
    {
        return MakeDelegate([=, this] {
            heard += letter;
            return result;
        });
    }

    std::string heard;
    Subscriptions held;
};

TEST_F(ObserversTest, CallsAllInOrderOrStopsAtTheFirstFalse)
{
    ObserverList<int> list;
    held += list.add(says('a', false));
    held += list.add(MakeDelegate([&](const int& value) { heard += std::to_string(value); }));
    held += list.addFront(says('f'));
    held += list.add(nullptr);

    list.notify(7);
    EXPECT_FALSE(list.notifyUntilFalse(8));
    EXPECT_EQ(heard, "fa7fa");
}

TEST_F(ObserversTest, SurvivesChangesDuringACall)
{
    ObserverList<> list;
    Subscription self;
    Subscription next;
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
    const auto* detached = list.add(says('d')).detach();
    held.clear();
    list.notify();
    EXPECT_EQ(heard, "d");
    EXPECT_TRUE(list.remove(detached));
    EXPECT_TRUE(list.empty());
}

TEST_F(ObserversTest, ReplacedObserverDoesNotTakeItsSuccessorAlong)
{
    KeyedObservers<int> slots;
    auto older = slots.set(1, says('x'));
    held += slots.set(1, says('n', false));
    held += slots.set(2, MakeDelegate([&] { held += slots.set(2, says('r')); }));
    older.end();

    EXPECT_FALSE(slots.notify(1));
    EXPECT_TRUE(slots.notify(2));
    EXPECT_TRUE(slots.notify(2));
    EXPECT_TRUE(slots.notify(3));
    EXPECT_EQ(heard, "nr");
}

} // namespace
