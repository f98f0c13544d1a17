/*
 * Links the wheel's script to VXGameTurnTableMgr: the observer set in initItem receives the
 * states, and two flags decide whether a state makes the script rebuild or passes without effect.
 */
#include "dialogs/welfare/DialogTurnTable.h"

#include "logic/activity/VXGameTurnTableMgr.h"
#include "script/VXCallLua.h"

namespace {

VXGameTurnTableMgr& wheel()
{
    return *VXGameTurnTableMgr::getInstance();
}

} // namespace

DialogTurnTable* DialogTurnTable::open(int level, std::string_view scriptPath)
{
    return static_cast<DialogTurnTable*>(DialogByLua::open(level, scriptPath, kTurnTable));
}

bool DialogTurnTable::initItem(std::string_view scriptPath)
{
    if (!DialogByLua::initItem(scriptPath))
        return false;
    registrations() +=
        wheel().appendObserver(MakeDelegate(this, &DialogTurnTable::onRspMyTurntable), VXGameTurnTableMgr::kState);
    // Asked only after the observer is registered, so that the answer finds it.
    wheel().reqMyTableInfo();
    return true;
}

void DialogTurnTable::reqTakeAward(int scoreType)
{
    wheel().reqTakeAward(scoreType);
    reInitAfterDraw_ = true;
}

bool DialogTurnTable::onRspMyTurntable(const vx::rsp_operationactivity* answer)
{
    if (!answer)
        return false;
    if (firstAnswerPending_ || reInitAfterDraw_) {
        VXCallLua::sharedHD()->callLuaFunction(getFilePath(), "reInit");
        // Both flags fall together, so one state serves both reasons with one rebuild.
        firstAnswerPending_ = false;
        reInitAfterDraw_ = false;
    }
    return true;
}
