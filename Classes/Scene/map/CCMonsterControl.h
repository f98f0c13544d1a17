#pragma once

// A monster that stands on the map for a task. It only shows its body and its name.

#include "engine/Sprite.h"

class CCMonsterControl : public engine::Sprite {
public:
    // Null when the monster has no figure.
    static CCMonsterControl* create(int /*entry*/, int monsterId);

    int getMonsterId() const { return monsterId_; }
    engine::Sprite* getBody() const { return body_; }

private:
    bool initItem(int monsterId);

    int monsterId_ = 0;
    engine::Ref<engine::Sprite> body_;
};
