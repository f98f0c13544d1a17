#pragma once

// The growth fund, whose script shows the fund's days and their boxes. This class asks for the role's fund when it
// opens and has the script update its layer when the answer arrives.

#include "dialogs/script/DialogByLua.h"
#include "gamebase/Observers.h"

namespace vx {
class rsp_myfund;
}

class DialogFund : public DialogByLua {
public:
    explicit DialogFund(int level);
    // On top of the main scene's dialogs, with the script of its event. Null when it cannot be built.
    static DialogFund* open(int level, std::string_view scriptPath);

    bool initItem(std::string_view scriptPath) override;

private:
    bool onRspMyFundInfo(const vx::rsp_myfund* answer);
};
