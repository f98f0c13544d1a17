#pragma once

// The month card, whose script shows what the card gives. No message carries the days the card has left, so the
// script reads the base's value.

#include "dialogs/script/DialogByLua.h"

class DialogMonthCharge : public DialogByLua {
public:
    explicit DialogMonthCharge(int level) : DialogByLua(level) {}
    // Centred on top of the main scene's dialogs, with the guide's target set. Null when it cannot be built.
    static DialogMonthCharge* open(int level);

    int getMonthLeaveDay() const override { return DialogByLua::getMonthLeaveDay(); }
};
