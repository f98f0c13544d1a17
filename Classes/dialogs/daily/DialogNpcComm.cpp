/*
 * Runs an NPC's script inside a window and answers the script's buttons and the server. initItem
 * settles which script to use, builds the background, registers the window with the shared task
 * script host and only then runs the script, which needs that host to draw. A press enters through
 * ClickBtn, which keeps a few tags for itself and passes the others to the script's clickBtn.
 * Server answers rewrite the content through the same host, and contentFixed_ then decides whether
 * a tap inside the window closes it.
 */
#include "dialogs/daily/DialogNpcComm.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/NpcDialogs.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "logic/achieve/VXGamePlayerAchieve.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/activity/VXGameCityMasterMgr.h"
#include "logic/map/VXGameNpcMgr.h"
#include "lua/LuaEngine.h"
#include "proto/msg_activity.pb.h"
#include "proto/msg_prison.pb.h"
#include "script/VXTaskLua.h"

#include <fmt/format.h>

namespace {

constexpr TextId kNext{58};
constexpr TextId kLacking{227};
constexpr TextId kMinutes{638};
constexpr TextId kHours{300};
constexpr TextId kEvil{654};
constexpr TextId kKnownAs{655};
constexpr TextId kStay{656};
constexpr TextId kLeave{657};
constexpr TextId kPayToLeave{658};
constexpr TextId kTenThousand{731};
constexpr TextId kCoins{315};

constexpr int kHandIn = 2;
constexpr int kChallenge = 3;
constexpr int kLeaveTag = 1;
constexpr int kButtonsPart = 4;
constexpr int kBigButtonsPart = 6;
constexpr int kCollectPage = 2;
constexpr int kFinishPage = 3;
constexpr int kConfirmLeave = 1;
constexpr float kBackgroundScale = 1.55f;

} // namespace

DialogNpcComm::~DialogNpcComm()
{
    // The host was given this window and a callback that captures it, so both must be withdrawn
    // before the window is gone. existing() is asked so that closing does not depend on a host
    // being there.
    if (auto* host = VXTaskLua::existing())
        host->clearTaskLayer(this);
    if (auto* map = CCMyMap::shareMyMap(false))
        map->setSelectNpc(-1);
}

DialogNpcComm* DialogNpcComm::create(int npcId, const std::optional<std::string>& script)
{
    auto* dialog = engine::make<DialogNpcComm>();
    return dialog->initItem(npcId, script) ? dialog : nullptr;
}

DialogNpcComm* DialogNpcComm::open(ui::Parent host, int npcId, const std::optional<std::string>& script)
{
    return ui::add(host, create(npcId, script), npcDialogSlot());
}

bool DialogNpcComm::initItem(int npcId, const std::optional<std::string>& script)
{
    // The answers are subscribed to before the script runs, so they are in place for whatever the
    // script requests.
    handlers_.on(this, &DialogNpcComm::onRspLeavePrison);
    auto& activities = *VXGameActivityMgr::getInstance();
    collectObserver_ =
        activities.appendDelegate(MakeDelegate(this, &DialogNpcComm::onRspDbdrCollect), VXGameActivityMgr::kCollected);
    finishObserver_ =
        activities.appendDelegate(MakeDelegate(this, &DialogNpcComm::onRspDbdrOver), VXGameActivityMgr::kHandedIn);

    const auto* npc = VXGameNpcMgr::getInstance()->findNpcItemById(npcId);
    // An unknown NPC or an unreadable packaged script makes create return null, so no half-filled
    // window is shown.
    if (!npc)
        return false;
    npcId_ = npcId;
    const bool person = npc->type == VXGameNpcItem::kPerson;
    folder_ = person ? fmt::format("npc/npc_{}", npc->file) : fmt::format("monster/monster_{}", npc->file);
    scriptPath_ = person ? fmt::format("npc/npc_{}/npc_{}.lua", npc->file, npcId)
                         : fmt::format("monster/monster_{}/npc_{}.lua", npc->file, npcId);
    // A text of 10 characters falls back to the packaged script, one of 11 is used. The packaged
    // file is only tested for being readable here; runScript reads it again at each run.
    if (script && script->size() > kShortestScript)
        scriptText_ = *script;
    else if (!lua::LuaEngine::readScript(scriptPath_))
        return false;

    setSize(engine::winSize());
    const auto pictureSize = ui::pictureSize("task/bg0.png") * kBackgroundScale;
    auto* frame = ui::node(this, {.size = pictureSize, .tag = VXTaskLua::kBackgroundTag, .at = ui::kCentered});
    ui::sprite(frame, "task/bg0.png", {.at = ui::kCentered, .scale = kBackgroundScale});

    auto* host = VXTaskLua::shareTaskLua();
    // The layer and the button callback must be set before initAllItem, whose script run creates
    // content through the host.
    host->setTaskLayer(this, [this](engine::MenuItem& button) { ClickBtn(button); });
    host->setLuaType(VXTaskLua::kTalkDialog);
    return initAllItem();
}

bool DialogNpcComm::runScript()
{
    auto& lua = lua::LuaEngine::shared();
    // A script without it must not run the one of the NPC before.
    lua.clearGlobals({"clickBtn"});
    // The NPC's id names the chunk, and clickBtn is passed as the one global name the window later
    // calls.
    if (scriptText_)
        return lua.executeUntrusted(*scriptText_, fmt::format("npc_{}", npcId_), {"clickBtn"});
    const auto text = lua::LuaEngine::readScript(scriptPath_);
    return text && lua.executeString(*text, scriptPath_);
}

bool DialogNpcComm::initAllItem()
{
    if (!runScript())
        return false;
    // A dialog fresh from create has kind 0, so the kind can match here only if the script run has
    // set it. A collect step is of no use without its activity, so the window is then refused.
    if (activityKind_ == kCollectKind)
        return VXGameActivityMgr::getInstance()->getInfoById(activityId_) != nullptr;
    return true;
}

void DialogNpcComm::createNextTip()
{
    auto* frame = childByTag(VXTaskLua::kBackgroundTag);
    // One tip is enough, and its tag doubles as a flag: while the tip is there, ccTouchEnded
    // closes the window on any tap.
    if (!frame || childByTag(VXTaskLua::kNextTipTag))
        return;
    ui::label(this, text(kNext),
              {.size = 24,
               .color = {148, 128, 94},
               .tag = VXTaskLua::kNextTipTag,
               .at = {frame->box().center().x, frame->box().y + 77.5f}});
}

void DialogNpcComm::ClickBtn(engine::MenuItem& button)
{
    ui::play(ui::Sound::Click);
    const int tag = button.tag();
    // The hand-in tag ends here in every case, so it reaches neither the range test below nor the
    // script.
    if (tag == kHandIn) {
        if (activityKind_ != kCollectKind)
            return;
        const auto* info = VXGameActivityMgr::getInstance()->getInfoById(activityId_);
        const auto* step = info ? info->getDbdr() : nullptr;
        if (!step)
            return;
        // The check takes a list, so the one wanted article is passed as a span of length 1.
        // Lacking articles stop the request before the wait display appears.
        if (!GameComm::JudgeArticlesIsEoungh(std::span(&step->wanted, 1)))
            return ui::tip(kLacking);
        ui::showWait();
        VXGameActivityMgr::getInstance()->onReqDbdrOver(activityId_);
        return;
    }
    if (tag == kChallenge) {
        const auto* map = CCMyMap::shareMyMap(false);
        // Without a map the request carries map id 0.
        VXGameCityMasterMgr::getInstance()->onReqCityMasterChallenge(map ? map->getCurMapId() : 0, npcId_, 1);
        return closeSelf();
    }
    // Tags 2 and 3 have returned above, so only 0 and 1 get this far; 1 is the tag of the leave
    // buttons made in onRspLeavePrison.
    if (tag >= 0 && tag <= 3) {
        VXTaskLua::shareTaskLua()->sendMsg(kConfirmLeave, "");
        return closeSelf();
    }
    callClick(tag);
}

void DialogNpcComm::callClick(int tag)
{
    // The Lua state is shared, so the script is run again to make sure that clickBtn is this
    // NPC's. Its top-level statements therefore repeat at each press.
    if (!runScript())
        return;
    lua::LuaEngine::shared().call("clickBtn", {static_cast<long long>(tag)});
}

// The number comes first, then the text id of its unit. Everything up to 60 seconds, zero
// included, counts as 1 minute, and division rounds down above that: 150 gives 2 minutes, 3600
// gives 60 minutes, 7300 gives 2 hours.
std::pair<int, int> DialogNpcComm::prisonTime(int seconds)
{
    if (seconds <= 60)
        return {1, kMinutes.number};
    if (seconds <= 3600)
        return {seconds / 60, kMinutes.number};
    return {seconds / 3600, kHours.number};
}

std::string DialogNpcComm::leaveCaption(int cost)
{
    // 10000 itself is still written out in full; 30000 becomes 3 followed by the ten-thousand
    // text.
    if (cost <= 10000)
        return fmt::format("{}{}{})", text(kPayToLeave), cost, text(kCoins));
    return fmt::format("{}{}{}{})", text(kPayToLeave), cost / 10000, text(kTenThousand), text(kCoins));
}

void DialogNpcComm::onRspLeavePrison(const vx::rsp_leave_prison& answer)
{
    removeChildByTag(VXTaskLua::kWaitTag);
    // One answer is enough for a window, so the handler is taken off as soon as it has fired.
    handlers_.off<vx::rsp_leave_prison>();
    auto* host = VXTaskLua::shareTaskLua();
    // With no time left there is nothing to pay, and the button carries the plain leave text in
    // place of a price.
    if (answer.remaintime() <= 0) {
        host->setRichText("strid=27");
        host->clearDialog(kButtonsPart);
        host->createBtn(kLeave.number, 0, kLeaveTag);
        return;
    }
    const auto [count, unit] = prisonTime(answer.remaintime());
    const char* title = roleData<VXGamePlayerAchieve>().getPlunderTitle(answer.evilvalue());
    host->setRichText(fmt::format("{}{},{}{},{}{}{}.", text(kEvil), answer.evilvalue(), text(kKnownAs),
                                  title ? title : "", text(kStay), count, text(TextId{unit})));
    // The old buttons are cleared first, so that the new one does not join them.
    host->clearDialog(kButtonsPart);
    host->createBtn(leaveCaption(answer.leavecostcoin()), kLeaveTag);
}

void DialogNpcComm::dropStep()
{
    if (auto* info = VXGameActivityMgr::getInstance()->getInfoById(activityId_))
        info->setObjActivityBase(nullptr);
}

bool DialogNpcComm::onRspDbdrCollect(const vx::rsp_dbdr_collect& answer)
{
    removeChildByTag(VXTaskLua::kWaitTag);
    auto* host = VXTaskLua::shareTaskLua();
    if (answer.result()) {
        // Status 1 fixes the content, so the next tap inside closes the window; with another
        // status such a tap leaves it open.
        if (answer.status() == 1)
            contentFixed_ = true;
        host->showContent(kCollectPage, fmt::format("actId={}", activityId_));
        return true;
    }
    host->setRichText(answer.desc());
    contentFixed_ = true;
    dropStep();
    return true;
}

bool DialogNpcComm::onRspDbdrOver(const vx::rsp_dbdr_over& answer)
{
    ui::closeWait();
    auto* host = VXTaskLua::shareTaskLua();
    if (answer.result()) {
        host->showContent(kFinishPage, fmt::format("actId={}", activityId_));
    } else {
        host->clearDialog(kBigButtonsPart);
        host->setRichText(answer.desc());
    }
    // Comes after showContent, so the finish page is requested while the activity still has its
    // object. It is dropped on refusal as well.
    dropStep();
    contentFixed_ = true;
    return true;
}

void DialogNpcComm::onEnter()
{
    Layer::onEnter();
    listenForTouches(kTouchPriority, true);
}

void DialogNpcComm::onExit()
{
    stopListeningForTouches();
    Layer::onExit();
}

bool DialogNpcComm::ccTouchBegan(const engine::Touch& /*touch*/)
{
    return true;
}

void DialogNpcComm::ccTouchEnded(const engine::Touch& touch)
{
    if (childByTag(VXTaskLua::kNextTipTag))
        return closeSelf();
    auto* frame = childByTag(VXTaskLua::kBackgroundTag);
    // A missing background counts as a tap outside, which closes the window.
    const bool inside = frame && frame->containsWorldPoint(touch.location);
    if (!inside || contentFixed_)
        closeSelf();
}

void DialogNpcComm::closeSelf()
{
    // closeSelf is also reached from a button's callback inside this window, so the object is kept
    // until that call has unwound.
    engine::keepForFrame(this);
    removeFromParent();
}
