#pragma once

// The "new pet" effect over the whole screen: a turning light, a halo and the pet's figure with its name, then a line
// of light towards the role button, after which it goes by itself. Every touch meanwhile is swallowed.

#include "ControlExt/ui/Modal.h"
#include "engine/Sprite.h"

class CCPetGainLayer : public ui::Modal {
public:
    static constexpr int kPetTag = 10000;

    explicit CCPetGainLayer(int level) : Modal(ui::Level{level}, ui::dim(125)) {}
    // Null when the pet's kind is not in the monster table.
    static CCPetGainLayer* create(int level, int petId);
    // On top of the main scene's dialogs.
    static CCPetGainLayer* open(int level, int petId);

    void runPetFadeOut();
    void disappearSelfEffect();

    engine::Sprite* lightLine() const { return line_; }
    engine::Sprite* turnEffect() const { return turn_; }

private:
    bool initSelf(int petId);
    void addLightLine();

    engine::Sprite* turn_ = nullptr;
    engine::Sprite* line_ = nullptr;
};
