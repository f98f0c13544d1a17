#pragma once

// The fixture for data modules and managers: logged in with the sample role, and with fakes for the screens.
//
//     push(refusal);
//     EXPECT_THAT(shown.tips, ElementsAre("The bag is full."));

#include "support/FakeScreens.h"
#include "support/GameTest.h"

class LoggedInTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        if (!HasFatalFailure())
            logIn();
        shown.calls.clear();
    }

    FakeScreens shown;
};
