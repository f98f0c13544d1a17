/*
 * Passes the online-time manager's changes on to the dialog's script: a change of state and the
 * end of the count-down both call its reinit function. The observers are registered in initItem
 * before the base loads the script, and the count-down is made when initTimeDowm is called.
 */
#include "dialogs/welfare/DialogOnLine.h"

#include "ControlExt/CCTimeCountDown.h"
#include "logic/rewards/VXGameOnLineMgr.h"
#include "script/VXCallLua.h"

#include <algorithm>

namespace {

constexpr char kScript[] = "conf/DialogAwardOnLine.lua";
constexpr float kCountDownSize = 24;

VXGameOnLineMgr& online()
{
    return *VXGameOnLineMgr::getInstance();
}

} // namespace

DialogOnLine* DialogOnLine::open(int level)
{
    return static_cast<DialogOnLine*>(DialogByLua::open(level, kScript, kOnlineAward, Placing::Centred));
}

bool DialogOnLine::initItem(std::string_view scriptPath)
{
    // A default-made view has null data and is refused; an empty path with non-null data passes.
    if (scriptPath.data() == nullptr)
        return false;
    // Kept as a string of its own, since the observer needs the path after the view may have
    // expired.
    path_ = scriptPath;
    registrations() +=
        online().regObserver(MakeDelegate(this, &DialogOnLine::onRspTakeAward), VXGameOnLineMgr::kAwardTaken);
    registrations() +=
        online().regObserver(MakeDelegate(this, &DialogOnLine::onRspOnlineInfo), VXGameOnLineMgr::kStateChanged);
    return DialogByLua::initItem(scriptPath);
}

CCTimeCountDown* DialogOnLine::initTimeDowm()
{
    // The white count-down reads over a dark shadow on the small window's light body.
    // A count-down starts at 0 or more, whatever the server said.
    const int seconds = std::max(online().getRemainTime(), 0);
    auto* countDown =
        CCTimeCountDown::create(seconds, 0, 1, CCTimeCountDown::kClock, kCountDownSize, engine::kWhite, true);
    if (countDown)
        countDown->setDelegate(MakeDelegate(this, [this] { onTimeFinish(); }));
    return countDown;
}

bool DialogOnLine::onRspOnlineInfo(const VXGameOnLineMgr* /*manager*/)
{
    VXCallLua::sharedHD()->callLuaFunction(path_, "reinit");
    return true;
}

bool DialogOnLine::onRspTakeAward(const VXGameOnLineMgr* manager)
{
    return manager != nullptr;
}

void DialogOnLine::onTimeFinish()
{
    // The status is set first, so that the script already finds it when reinit runs.
    online().setStatus(VXGameOnLineMgr::kReady);
    VXCallLua::sharedHD()->callLuaFunction(kScript, "reinit");
}
