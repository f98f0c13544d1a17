#pragma once

// The fixture for whatever needs the whole game: the sample role stands in the real main scene, with everything loaded.
// The popups for the items that it starts with are closed, and what was sent on the way is forgotten.
//
//     tapMenuButton(menuButton::kMail);
//     EXPECT_TRUE(shows("class:DialogMail"));
//
// To change an answer of the loading first, derive from ScreenTest and call `enter(Setting::MainScene)` later.

#include "Scene/SceneMain.h"
#include "Scene/hud/CCSystoleMenu.h"
#include "gamebase/GameComm.h"
#include "support/ScreenTest.h"

class MainSceneTest : public ScreenTest {
public:
    static SceneMain& mainScene() { return *GameComm::getMainLayer(); }

    void tapMenuButton(int id)
    {
        tap(mainScene().getMenu()->findMenuItemByIndex(id));
        settle();
    }

protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (!HasFatalFailure())
            enter(Setting::MainScene);
    }
};
