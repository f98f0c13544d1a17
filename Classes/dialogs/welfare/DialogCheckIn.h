#pragma once

// The daily check-in calendar. Its script lays out the days, the score and the buttons; this class answers the
// script's questions about the calendar, sends the check-in of the day that the script names, and plays the coin
// effect when the server confirms it.

#include "dialogs/script/DialogByLua.h"
#include "gamebase/Observers.h"

class VXGameCheckInMgr;

class DialogCheckIn : public DialogByLua {
public:
    explicit DialogCheckIn(int level) : DialogByLua(level) {}
    // Centred on top of the main scene's dialogs. Null when it cannot be built.
    static DialogCheckIn* open(int level);

    bool initItem(std::string_view scriptPath) override;
    void sendCheckInMessage(int dayId, engine::Vec2 from, engine::Vec2 to) override;
    engine::Vec2 getLastOffset() const override { return lastOffset_; }
    void setClickDayId(int dayId) override { clickedDay_ = dayId; }
    int getClickDayId() const override { return clickedDay_; }
    int getCheckInCycle() const override;
    int getTodayId() const override;
    int getStatusByDayId(int dayId) const override;
    int getCurScore() const override;
    engine::Sprite* runEffectCoin() override;

    engine::Vec2 coinPoint() const { return coinPoint_; }

private:
    bool onRspCheckIn(const VXGameCheckInMgr* manager);

    int clickedDay_ = 0;
    engine::Vec2 lastOffset_{1, 1};
    engine::Vec2 coinPoint_{};
};
