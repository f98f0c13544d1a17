#pragma once

// The prize wheel of an event. Its script builds the wheel, the score bar and the score awards; this class asks for
// the wheel's state when it opens and has the script rebuild when the first state arrives, and again after each score
// award or ten turns.

#include "dialogs/script/DialogByLua.h"
#include "gamebase/Observers.h"

namespace vx {
class rsp_operationactivity;
}

class DialogTurnTable : public DialogByLua {
public:
    explicit DialogTurnTable(int level) : DialogByLua(level) {}
    // On top of the main scene's dialogs, with the script of its event. Null when it cannot be built.
    static DialogTurnTable* open(int level, std::string_view scriptPath);

    bool initItem(std::string_view scriptPath) override;
    void reqTakeAward(int scoreType) override;

    // The next state rebuilds the script's layout.
    void setReInitAfterDraw() { reInitAfterDraw_ = true; }

private:
    bool onRspMyTurntable(const vx::rsp_operationactivity* answer);

    bool firstAnswerPending_ = true;
    bool reInitAfterDraw_ = false;
};
