/*
 * Ties the fund manager to a dialog drawn by a script: the constructor subscribes to the answer,
 * initItem sends the request and shows the wait, and the answer ends the wait and calls the
 * script's updateLayer.
 */
#include "dialogs/welfare/DialogFund.h"

#include "ControlExt/ui/Prompts.h"
#include "logic/rewards/VXGameFundMgr.h"
#include "script/VXCallLua.h"

DialogFund::DialogFund(int level) : DialogByLua(level)
{
    registrations() += VXGameFundMgr::getInstance()->appendObserver(MakeDelegate(this, &DialogFund::onRspMyFundInfo));
}

DialogFund* DialogFund::open(int level, std::string_view scriptPath)
{
    // The cast is unchecked, so DialogByLua::open must yield a DialogFund for kGrowthFund.
    return static_cast<DialogFund*>(DialogByLua::open(level, scriptPath, kGrowthFund));
}

bool DialogFund::initItem(std::string_view scriptPath)
{
    VXGameFundMgr::getInstance()->reqMyFundInfo();
    ui::showWait();
    return DialogByLua::initItem(scriptPath);
}

bool DialogFund::onRspMyFundInfo(const vx::rsp_myfund* answer)
{
    // Comes before the null check, so an empty answer also ends the wait.
    ui::closeWait();
    if (!answer)
        return false;
    if (auto* dialog = shareDialogLua())
        VXCallLua::sharedHD()->callLuaFunction(dialog->getFilePath(), "updateLayer");
    return true;
}
