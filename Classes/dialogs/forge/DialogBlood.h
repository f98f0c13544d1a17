#pragma once

// The role's store of life, drawn as a bottle filled to its level, with a button that buys more bottles through the
// count chooser.

#include "ControlExt/ui/Modal.h"

class DialogBlood : public ui::Modal {
public:
    static constexpr int kTag = 1110010;
    static constexpr int kArticleId = 13000008;
    static constexpr int kCapacity = 1'000'000;

    // What the bottle shows of an amount: the share filled, in percent, and whether the gas and the moving surface
    // are drawn.
    struct Fill {
        float percentage = 0;
        bool gas = false;
        bool surface = false;
    };
    static Fill fillOf(long long amount);

    explicit DialogBlood(int level) : Modal(ui::Level{level}) {}
    static DialogBlood* create(int level);
    // On top of the main scene's dialogs.
    static DialogBlood* open(int level);

    void onClickAdd();
    void onClickClose();

private:
    bool initItem();
    engine::Node* addLiquid(engine::Node& back, const Fill& fill);
    void addPlate(engine::Node& bottle, long long amount, const Fill& fill);
};
