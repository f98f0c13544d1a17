#pragma once

// The bar along the lower edge of the HUD, with its text. Its nodes are children of the HUD.

#include "engine/Label.h"
#include "engine/ProgressBar.h"

class ExperienceBar {
public:
    static constexpr int kTextTag = 79900;
    static constexpr int kEffectTag = 79931;

    explicit ExperienceBar(engine::Node& hud);

    void updateColor();
    // Shows the role's experience at once.
    void jump();
    // Plays the experience effect, which then rolls the bar, once to its end for each level gained.
    void roll();

private:
    void onMoveExp(int levelsGained);
    void onSetExpTTF();

    engine::Node& hud_;
    engine::Ref<engine::ProgressBar> bar_;
    engine::Ref<engine::Label> text_;
};
