#pragma once

// A small card about one gang of the list with a button that asks to join it. Any touch that ends closes it.

#include "ControlExt/ui/Modal.h"

#include <string>

struct VXGamePlayerObjGang;

class DialogJoin : public ui::Modal {
public:
    static constexpr int kPriority = -128;

    DialogJoin();
    // Under the given point's height. Null when building fails; the caller adds it.
    static DialogJoin* create(engine::Vec2 point, const VXGamePlayerObjGang& gang);
    // On top of the main scene's dialogs.
    static DialogJoin* open(engine::Vec2 point, const VXGamePlayerObjGang& gang);

    void onClickJoin();

private:
    bool initItem(engine::Vec2 point, const VXGamePlayerObjGang& gang);

    // The gang's id, not its record, which a new list replaces.
    int gangId_ = 0;
};
