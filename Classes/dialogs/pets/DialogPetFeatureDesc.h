#pragma once

// A small explanation beside a pet's five-element or feature button. The first touch anywhere takes it away.

#include "ControlExt/ui/Modal.h"

#include <string_view>

class DialogPetFeatureDesc : public ui::Modal {
public:
    explicit DialogPetFeatureDesc(int level) : Modal(ui::Level{level}) {}
    // The frame hangs from `point`, moved a little to the left.
    static DialogPetFeatureDesc* create(int level, std::string_view text, engine::Vec2 point);
    // On top of the main scene's dialogs.
    static DialogPetFeatureDesc* open(int level, std::string_view text, engine::Vec2 point);

    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    void initSelf(std::string_view text, engine::Vec2 point);
};
