#pragma once

// The game is published in seven editions, told apart by the application id. They differ in the looks of the login
// scene, the role layer and the loading screens.

#include "ControlExt/ui/Buttons.h"

class SceneLogin;

struct Edition {
    struct Login {
        std::string_view background;
        // Without one there are no clouds and birds either.
        std::string_view logo{};
        float logoLift = 0;
        bool logoShines = false;
        engine::Color versionColor = engine::kWhite;
        void (SceneLogin::*createForm)();
        ui::Skin channelButton;
    };

    struct Roles {
        std::string_view background;
        // To the screen's shape; else it keeps its own.
        bool stretched = false;
    };

    struct Loading {
        std::string_view background;
        std::string_view logo;
        // From its place at the middle of the top edge.
        engine::Vec2 logoShift;
        // Raises the bar and the labels.
        float offset;
        bool showsLogo = true;
        engine::Color labelColor = engine::kBlack;
    };

    int appId = 0;
    Login login;
    Roles roles;
    Loading loading;

    // An id without an edition of its own has the default one.
    static const Edition& of(int appId);
    static const Edition& current();
};

// What makes a background of the base design size cover the screen.
float backgroundScale();
