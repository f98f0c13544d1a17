#pragma once

// The data module that tells the main menu which buttons of operation activities to leave out. The server is never
// asked, so none is closed.

#include "gamebase/GamePlayerData.h"

#include <vector>

struct VXGameButtonState {
    int buttonId = 0;
    int status = 0;
};

class VXGameButtonOperate : public DataModule<VXGameButtonOperate> {
public:
    static constexpr std::string_view kTypeName = "DATA_BUTTON";

    VXGameButtonOperate() { setComplete(); }

    bool isButtonClose(int /*buttonId*/) const { return false; }

private:
    std::vector<VXGameButtonState> states_;
};
