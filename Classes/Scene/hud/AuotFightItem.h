#pragma once

// The button beside the head item that starts and stops the patrol, which walks the player through monster areas.

#include "engine/Node.h"

#include <optional>

class AuotFightItem : public engine::Node {
public:
    static AuotFightItem* create();
    bool initItem();

    void clickAutoFight();
    void clickCancelFight();
    // Back to the start button.
    void setCancel();

    // Whether the current map can be patrolled.
    static bool isOutDoor();
    // The id of the hardest field that suits the player's level.
    static std::optional<int> getFinalMap();
    static void gotoFinalMap();

private:
    void showRunning(bool running);

    engine::Ref<engine::Node> startMenu_;
    engine::Ref<engine::Node> cancelMenu_;
};
