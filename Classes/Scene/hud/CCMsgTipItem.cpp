/*
 * Builds a row of five buttons once and afterwards changes just their visibility, places and red
 * dots. A button is found by its tag, and its dot by kDotTag beneath it, so no pointers to them
 * are kept. The state comes from the role data (chat rooms, tasks, dailies, level), and taps open
 * the matching dialogs.
 */
#include "Scene/hud/CCMsgTipItem.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/hud/HudCommon.h"
#include "SceneDialog/talk/DialogSceneTalk.h"
#include "dialogs/daily/DialogDailyActive.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "dialogs/settings/DialogPassWordLock.h"
#include "dialogs/task/DialogSceneTask.h"
#include "engine/Actions.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "logic/tasks/VXGamePlayerTask.h"

#include <fmt/format.h>

using engine::Node;
namespace act = engine::act;

namespace {

constexpr int kDotTag = 1;
constexpr int kTopZ = 4;
constexpr int kLowestDailyLevel = 30;
constexpr int kDailyGuide = 26;
constexpr int kCalendarGuide = 38;

bool hasUnreadChat()
{
    return std::ranges::any_of(std::array{room::kFriend, room::kEnemy, room::kTeam, room::kGang}, [](const char* name) {
        const auto* room = roleData<VXGamePlayerRoomList>().findRoom(name);
        // A room that is not found counts as having nothing unread.
        return room && room->getUnreadCount() > 0;
    });
}

bool hasTasks()
{
    return roleData<VXGamePlayerTask>().getTaskCount() > 0;
}

bool hasSideTask()
{
    const auto& tasks = roleData<VXGamePlayerTask>();
    for (int index = 0; index < tasks.getTaskCount(); ++index) {
        if (tasks.getTaskItemByIndex(index)->getThreadType() == VXGamePlayerTaskItem::kFeeder)
            return true;
    }
    return false;
}

bool areDailiesOpen()
{
    return ownRole().getAttr(attr::kLevel) >= kLowestDailyLevel;
}

// A daily counts as left when the player has no record of it, when its count is not full, or when
// the record has no positive total. So 2 of 3 is left, 3 of 3 is done, and 0 of 0 is left.
bool hasDailyLeft()
{
    auto& dailies = roleData<VXGamePlayerDailyTask>();
    for (int index = 0; index < dailies.getDailyTaskCount(); ++index) {
        const auto* own = dailies.findMyDaily(dailies.getDailyTaskByIndex(index)->type);
        if (!own || own->getDoCount() < own->getAllCount() || own->getAllCount() <= 0)
            return true;
    }
    return false;
}

} // namespace

CCMsgTipItem* CCMsgTipItem::create()
{
    auto* item = engine::make<CCMsgTipItem>();
    item->build();
    return item;
}

void CCMsgTipItem::build()
{
    menu_ = ui::menu(this);
    auto* chat = hud::sheetButton("msgtip_n.png", "msgtip_s.png", [this] { ClickMsgTipBtn(); });
    ui::add(menu_, chat, {.tag = kChat, .at = chat->center(), .z = kTopZ});
    ui::sprite(
        chat, "comm/notice_red.png",
        {.visible = false, .tag = kDotTag, .at = {chat->width() + 10, chat->height() / 2 + 20}, .anchor = ui::kRight});

    // kCalendar - kLock is 13 - 10 = 3, so four buttons are made, and index 0 to 3 gives both the
    // picture number and the tag, 10 to 13. The tags must therefore stay in this order without
    // gaps. All four start on the chat button; layOutButtons() then changes x, while y stays.
    for (int index = 0; index <= kCalendar - kLock; ++index) {
        auto* tip = hud::sheetButton(fmt::format("msgtip_n_{}.png", index), fmt::format("msgtip_s_{}.png", index),
                                     [this](const Node& sender) { ClickBtn(sender); });
        ui::add(menu_, tip, {.tag = kLock + index, .at = chat->position(), .z = kTopZ - index});
        ui::sprite(tip, "comm/notice_red1.png",
                   {.visible = false, .tag = kDotTag, .at = {tip->width() - 10, tip->height() - 10}, .scale = 0.8f});
    }
    showButtons();
}

void CCMsgTipItem::showButtons()
{
    button(kTasks).setVisible(hasTasks());
    button(kDaily).setVisible(areDailiesOpen());
    button(kCalendar).setVisible(areDailiesOpen());
    layOutButtons();
}

// Hidden buttons take no room, so visibility must be settled before this runs. The x that is set
// is a centre: with widths of 60 the first button stands at 30 and the next at 68 + 30 = 98.
void CCMsgTipItem::layOutButtons()
{
    float left = 0;
    for (const Tag tag : {kChat, kLock, kTasks, kDaily, kCalendar}) {
        if (Node& each = button(tag); each.isVisible()) {
            each.setX(left + each.width() / 2);
            left += each.width() + 8;
        }
    }
}

void CCMsgTipItem::showDot(Tag tag, bool shown)
{
    button(tag).childByTag(kDotTag)->setVisible(shown);
}

void CCMsgTipItem::updata()
{
    if (hasUnreadChat())
        return showDot(kChat, true);
    showDot(kChat, roleData<VXGamePlayerRoomList>().getAtMeUnreadCount() > 0);

    if (hasTasks())
        showDot(kLock, hasSideTask());
    else
        showDot(kTasks, false);
    if (areDailiesOpen())
        showDot(kTasks, hasDailyLeft());
    showDot(kCalendar, areDailiesOpen());
    showButtons();
}

void CCMsgTipItem::ClickMsgTipBtn()
{
    DialogSceneTalk::open();
}

void CCMsgTipItem::ClickBtn(const Node& sender)
{
    switch (sender.tag()) {
    case kLock:
        DialogPassWordLock::open(1);
        return;
    case kTasks:
        DialogSceneTask::open(1, DialogSceneTask::kMainTab);
        return;
    default:
        DialogDailyActive::open(
            1, sender.tag() == kCalendar ? DialogDailyActive::kLimitTab : DialogDailyActive::kDailyTab, -1);
        return;
    }
}

void CCMsgTipItem::onActiveGuide()
{
    auto* guide = GameComm::getGuideLayer();
    if (guide && guide->getCurGuideId() == kDailyGuide)
        guide->showTarget(&button(kDaily));
    else if (guide && guide->getCurGuideId() == kCalendarGuide)
        guide->showTarget(&button(kCalendar));
}

// Serves to stop the shaking as well, since setShaking() only stores the flag. The stop may catch
// the row up to 4 to the right, so x goes back to 0 before new relative steps begin; otherwise the
// offsets could add up.
void CCMsgTipItem::runShakeAction()
{
    stopAllActions();
    setX(0);
    if (shaking_)
        runAction(act::repeatForever(act::sequence({act::moveBy(0.1f, {4, 0}), act::moveBy(0.1f, {-4, 0})})));
}
