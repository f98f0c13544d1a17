#pragma once

// The fixture for screens: a GameTest with somewhere to show them, and with the real tips, questions and wait dialog.
//
//     enter(Setting::LoggedIn);
//     show(DialogExample::create(1));
//     tap("tag:10");
//     EXPECT_THAT(tips(), ElementsAre("The bag is full."));

#include "support/GameTest.h"

enum class Setting {
    Nothing,   // for what starts the client, or a scene, itself
    Bare,      // the hub, and a scene with a main layer and a dialog layer; nobody is logged in
    LoggedIn,  // that scene in the launched application, with the sample role; no data module is started
    MainScene, // through the loading scene into the real main scene
};

class ScreenTest : public GameTest {
public:
    void enter(Setting setting);

    // That of the running scene.
    engine::Node& mainLayer();

    // Opens the node as a dialog of the main scene, lets its requests be answered, and hands it back. Fails the test
    // for null.
    template <class T>
    T* show(T* dialog)
    {
        showNode(dialog);
        return dialog;
    }
    // For a widget: puts its middle at the middle of the screen, plus the offset.
    template <class T>
    T* showCentered(T* widget, engine::Vec2 offset = {})
    {
        center(widget, offset);
        return show(widget);
    }

    // The mark-up of the tips on the screen, the oldest first.
    std::vector<std::string> tips();
    bool isWaiting() const;
    // Taps OK or Cancel of the topmost question, and settles.
    void answerQuestion(bool ok);

private:
    void runBareScene();
    void enterMainScene();
    void showNode(engine::Node* dialog);
    static void center(engine::Node* widget, engine::Vec2 offset);
};
