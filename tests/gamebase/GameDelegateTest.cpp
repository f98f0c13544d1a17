/*
 * Exercises delegates, which wrap a method or a lambda behind one call that takes an untyped
 * pointer and returns a bool. Listener offers methods of different shapes and notes in a string
 * what was called. The cases cover argument passing, equality, copying, and a delegate destroyed
 * while its own call is running.
 */
#include "gamebase/GameDelegate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Listener {
    bool untyped(void* argument)
    {
        heard += *static_cast<std::string*>(argument);
        return false;
    }
    void byReference(const std::string& text) { heard += text; }
    bool byPointer(const std::string* text) const { return text != nullptr; }
    void bare() { heard += "!"; }
    // Writes to the listener after destroying the delegate through which it was called.
    void dropOwnDelegate()
    {
        own.reset();
        heard += "dropped";
    }

    std::string heard;
    DelegatePtr own;
};

TEST(GameDelegate, CallsEveryShapeOfMethodAndPassesItsResultOn)
{
    Listener listener;
    std::string text = "a";

    EXPECT_FALSE((*MakeDelegate(&listener, &Listener::untyped))(&text));
    EXPECT_TRUE(MakeDelegate(&listener, &Listener::byReference)->report(std::string("b")));
    // A method that returns nothing counts as success, hence true.
    EXPECT_TRUE(MakeDelegate(&listener, &Listener::bare)->Invoke(nullptr));
    EXPECT_TRUE(MakeDelegate(&listener, &Listener::byPointer)->Invoke(&text));
    // A null pointer is passed on to a method that takes a pointer, which answers false itself. A
    // method that takes a reference is not called at all, so "heard" gains nothing from the next
    // line.
    EXPECT_FALSE(MakeDelegate(&listener, &Listener::byPointer)->Invoke(nullptr));
    EXPECT_FALSE(MakeDelegate(&listener, &Listener::byReference)->Invoke(nullptr));
    EXPECT_EQ(listener.heard, "ab!");
}

TEST(GameDelegate, IsEqualByTargetAndFunctionAndACopyOutlivesItsSource)
{
    Listener first, second;
    auto delegate = MakeDelegate(&first, &Listener::bare);
    const auto copy = delegate->Copy();
    EXPECT_TRUE(copy->Equals(*delegate));
    EXPECT_FALSE(copy->Equals(*MakeDelegate(&second, &Listener::bare)));
    EXPECT_FALSE(copy->Equals(*MakeDelegate(&first, &Listener::byReference)));

    // Moves the source into a temporary and destroys it, so the copy must hold its own target and
    // function.
    DelegatePtr{std::move(delegate)}.reset();
    copy->Invoke(nullptr);
    EXPECT_EQ(first.heard, "!");

    const auto lambda = MakeDelegate(&first, [] {});
    EXPECT_EQ(lambda->GetObject(), &first);
    EXPECT_TRUE(lambda->Equals(*lambda->Copy()));
    // Two lambdas with the same text still have different types, so they are unequal even with the
    // same target.
    EXPECT_FALSE(lambda->Equals(*MakeDelegate(&first, [] {})));
}

TEST(GameDelegate, MayBeDestroyedByItsOwnCall)
{
    Listener listener;
    listener.own = MakeDelegate(&listener, &Listener::dropOwnDelegate);
    listener.own->Invoke(nullptr);

    // The captured string and the returned count are used after the reset, so the callable has to
    // stay alive until its call returns.
    listener.own = MakeDelegate([&listener, capture = std::string(" with its captures alive")](int count) {
        listener.own.reset();
        listener.heard += capture;
        return count > 0;
    });
    EXPECT_TRUE(listener.own->report(1));
    EXPECT_EQ(listener.heard, "dropped with its captures alive");
}

} // namespace
