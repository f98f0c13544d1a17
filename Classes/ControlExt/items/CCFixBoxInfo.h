// The bubble that lists what a reward box holds. Any touch closes it. The caller places it.
#pragma once

#include "ControlExt/ui/Modal.h"
#include "engine/Sprite.h"

#include <string_view>

class CCFixBoxInfo : public ui::Modal {
public:
    // Any other kind is a random box too.
    enum Kind { kFixedBox = 0, kRandomBox = 1 };

    explicit CCFixBoxInfo(int level);
    // The title is mark-up, and may be empty. A bubble that is not upright points upwards.
    static CCFixBoxInfo* create(int level, std::string_view title, int boxId, int kind, bool upright);
    static CCFixBoxInfo* create(int level, std::string_view title, int boxId)
    {
        return create(level, title, boxId, 0, true);
    }
    // The glow of a selected cell, for the script that shows the box.
    static engine::Sprite* createSelectEffect();

    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    void initSelf(std::string_view title, int boxId, int kind, bool upright);
    void addContents(int boxId, bool fixed, float drop);
};
