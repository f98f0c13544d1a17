/*
 * Opens the month card's script dialog and sets the guide's target only if the dialog was built.
 */
#include "dialogs/welfare/DialogMonthCharge.h"

DialogMonthCharge* DialogMonthCharge::open(int level)
{
    auto* dialog =
        static_cast<DialogMonthCharge*>(DialogByLua::open(level, "conf/MonthCard.lua", kMonthCharge, Placing::Centred));
    if (dialog)
        dialog->setGuideClickPosition();
    return dialog;
}
