#pragma once

// The reward for time spent on line. Its script shows the award's box and button; this class ties the script to the
// online-time manager and gives it the countdown to the next award.

#include "dialogs/script/DialogByLua.h"
#include "gamebase/Observers.h"

class VXGameOnLineMgr;

class DialogOnLine : public DialogByLua {
public:
    explicit DialogOnLine(int level) : DialogByLua(level) {}
    // Centred on top of the main scene's dialogs. Null when it cannot be built.
    static DialogOnLine* open(int level);

    bool initItem(std::string_view scriptPath) override;
    CCTimeCountDown* initTimeDowm() override;

private:
    bool onRspOnlineInfo(const VXGameOnLineMgr* manager);
    bool onRspTakeAward(const VXGameOnLineMgr* manager);
    void onTimeFinish();

    std::string path_;
};
