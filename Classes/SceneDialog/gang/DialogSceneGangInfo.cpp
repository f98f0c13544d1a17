// The information view of the gang window: the gang's figures, its announcement, the ways to the gang's tasks and
// enemies, and the gang's log.

#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Lists.h"
#include "SceneDialog/gang/DialogSceneGang.h"
#include "engine/ScrollView.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Text.h"
#include "logic/gang/VXGameGangConfMgr.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/tasks/VXGamePlayerTask.h"

#include <ctime>
#include <fmt/format.h>

namespace {

using Member = VXGamePlayerObjGangMember;

// Shows the own gang's record as a snapshot taken when the view is built. initInfo empties the
// content area and fills two panels: figures above the announcement on the left, and two buttons
// above the event log on the right. Nothing drawn here follows later changes of the gang data, so
// a change appears only after initInfo has run again. The one edit made here, a new announcement,
// goes to the gang module through onAnnouncementReturn and leaves the displayed text alone.
// countTaskBadge stands apart from the view: it is static and works from the role's data alone.
constexpr TextId kFigureNames{376};
// Stands in when there is no gang or its announcement is blank.
constexpr TextId kNoAnnouncement{382};
constexpr float kLeftWidth = 335;
constexpr engine::Color kInk{93, 61, 9};
constexpr engine::Color kValueInk{228, 223, 199};
constexpr engine::Color kAnnouncementInk{227, 223, 200};
constexpr engine::Color kLogInk{104, 73, 27};
constexpr int kAnnouncementLength = 50;
// Rows visible at once, not a limit on the log: older entries are reached by scrolling.
constexpr int kLogRows = 5;

VXGamePlayerGang& gangData()
{
    return roleData<VXGamePlayerGang>();
}

// Null when the member list holds no record with both own ids, so callers test the result before
// reading a post.
const Member* ownMember()
{
    return gangData().getGangMember(ownUserId(), ownPlayerId());
}

// Uses the device's time zone. tm_year counts from 1900 and tm_mon from 0, hence the additions: a
// tm_mon of 2 prints as 03.
std::string localDate(int seconds)
{
    const std::time_t time = seconds;
    std::tm parts{};
    localtime_r(&time, &parts);
    return fmt::format("{}/{:02}/{:02}  {:02}:{:02}", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                       parts.tm_hour, parts.tm_min);
}

} // namespace

// Adds two independent counts, the gang tasks and the day's activity levels. Without a gang both
// are moot and the result is 0.
int DialogSceneGang::countTaskBadge()
{
    const auto& gang = gangData();
    const VXGamePlayerObjGang* mine = gang.getMyGang();
    if (!mine)
        return 0;
    int count = 0;
    const auto& tasks = roleData<VXGamePlayerTask>();
    for (const auto& gangTask : gang.getGangTasks()) {
        const auto* task = tasks.getTaskItem(gangTask.taskId);
        // A gang task missing from the player's own task list has not been taken, and counts. One
        // that is found counts only while it belongs to the gang thread and is not over.
        if (!task)
            ++count;
        else if (task->getThreadType() == VXGamePlayerTaskItem::kGang && task->getStatus() != GamePlayerTaskItem::kOver)
            ++count;
    }
    const auto& table = *VXGameGangConfMgr::getInstance();
    // At most the first four levels of the table are looked at, and fewer if the table is shorter.
    for (int i = 0; i < table.getGangDayActinfCount() && i < 4; ++i) {
        const auto* level = table.getGangDayActinfByIndex(i);
        // Reaching a level exactly is enough. With levels at 20, 50 and 80 and a value of 50, the
        // first two pass; if the first award is already taken, the badge grows by 1.
        if (!level || mine->dayActValue < level->dayActValue)
            continue;
        const auto* award = gang.getActAwardByActId(level->dayActId);
        // No award record means the same as an award not yet taken.
        if (!award || award->status != VXGamePlayerObjMyGangDayActInf::kTaken)
            ++count;
    }
    return count;
}

void DialogSceneGang::initInfo()
{
    view_ = kInfoView;
    clearContent();
    auto& content = *contentNode_;
    auto* left = ui::layer(content, {.size = ui::Size{kLeftWidth, content.height()}});
    buildFigures(*left);
    buildAnnouncement(*left);

    // Takes whatever width the fixed left panel leaves over.
    auto* right =
        ui::layer(content, {.size = ui::Size{content.width() - kLeftWidth, content.height()}, .at = {kLeftWidth, 0}});
    auto* menu = ui::menu(
        right,
        {.size = ui::Size{right->width(), 250}, .at = {0, right->height() - 250}, .priority = menuPriority() - 1});
    // Both buttons share this handler and differ by their tags, so each tag must stay distinct.
    const auto tap = [this](engine::MenuItem& item) { MenuClickCallBack(item); };
    auto* task = ui::button(
        menu, {.skin = {"gang/task.png", "gang/task_s.png"}, .tag = kTaskTag, .sound = ui::Sound::None, .onTap = tap});
    task->setPosition({task->width() / 2 + 15, 125});
    auto* enemies = ui::button(
        menu,
        {.skin = {"gang/fight.png", "gang/fight_s.png"}, .tag = kEnemyTag, .sound = ui::Sound::None, .onTap = tap});
    enemies->setPosition({menu->width() - 17 - enemies->width() / 2, 125});
    if (gangData().getMyGang()) {
        if (const int badge = countTaskBadge(); badge > 0)
            GameComm::addNoticeRed(task, kTaskBadgeTag, badge, 0);
        else
            GameComm::removeNoticeRed(task, kTaskBadgeTag);
    }

    // The header strip is two cuts of one picture meeting in the middle. The left cut starts at 0
    // and the right one ends at 845 in the source, so with a half of 300 it begins at 545. This
    // keeps both ornamented ends whatever the panel's width.
    const float half = right->width() / 2;
    const float headerTop = menu->y();
    ui::sprite(right, "achieve/nameBg.png",
               {.rect = engine::Rect{0, 0, half, 39}, .at = {half, headerTop}, .anchor = ui::kTopRight});
    ui::sprite(right, "achieve/nameBg.png",
               {.rect = engine::Rect{845 - half, 0, half, 39}, .at = {half, headerTop}, .anchor = ui::kTopLeft});
    ui::sprite(right, "gang/bpsj.png", {.at = {half, headerTop - 19.5f}, .scale = 1.4f});
    buildEventLog(*right, headerTop - 39);
    ui::sprite(right, "commFrame/light2.png",
               {.stretch = {right->height(), 0}, .rotation = -90, .at = {0, right->height() / 2}});
}

// The values stand in the order of the five consecutive texts from kFigureNames, so a figure added
// or moved here needs its text moved too. Without a gang the names and boxes are still drawn, with
// empty values.
void DialogSceneGang::buildFigures(engine::Node& panel)
{
    const VXGamePlayerObjGang* gang = gangData().getMyGang();
    const std::string values[] = {
        gang ? gang->name : std::string(),
        gang ? gang->chairmanName : std::string(),
        gang ? std::to_string(gang->ranking) : std::string(),
        gang ? fmt::format("{}/{}", gang->memberCount, gang->maxMembers) : std::string(),
        gang ? std::to_string(gang->activeValue) : std::string(),
    };
    for (int i = 0; i < 5; ++i) {
        // Rows are 46 high and centred, counted down from 480: the first lies at 457, the last at
        // 273. Together they take 230, which is where buildAnnouncement starts.
        const float y = 480 - 46.0f * static_cast<float>(i) - 23;
        ui::label(panel, text(kFigureNames + i), {.size = 24, .color = kInk, .at = {30, y}, .anchor = ui::kLeft});
        auto* box = ui::panel(panel, "commFrame/input1.png", {.size = ui::Size{165, 30}, .at = {157 + 82.5f, y}});
        ui::label(box, values[i], {.size = 22, .color = kValueInk, .at = ui::kCentered});
    }
}

void DialogSceneGang::buildAnnouncement(engine::Node& panel)
{
    const float width = panel.width();
    const float titleHeight = ui::pictureSize("gang/bpgg.png").height;
    const engine::Vec2 titleAt{width / 2, 480 - 230 - titleHeight / 2 - 15};
    auto* titleBack =
        ui::panel(panel, "commFrame/titlebg.png",
                  {.size = ui::Size{179, 25}, .source = {0, 0, 179, 25}, .insets = {50, 0, 79, 25}, .at = titleAt});
    ui::sprite(panel, "gang/bpgg.png", {.at = titleAt});

    // The input field is only 30 by 30 and is dressed as a pencil button by the two sprites laid
    // over it. Its text matters only on commit.
    auto* box = ui::editBox(panel, {.background = "comm/guidetm.png",
                                    .size = ui::Size{30, 30},
                                    .fontSize = 22,
                                    .maxLength = kAnnouncementLength,
                                    .at = {titleBack->box().right() + 5, titleAt.y - 2},
                                    .anchor = ui::kLeft,
                                    .priority = menuPriority() - 1,
                                    .onCommit = [this](engine::EditBox& edited) { onAnnouncementReturn(edited); }});
    // The lower bound of 1 keeps the division valid if the picture reports no width.
    ui::sprite(box, "commBtn/btn8_n.png",
               {.at = ui::kCentered, .scale = 30 / std::max(1.0f, ui::pictureSize("commBtn/btn8_n.png").width)});
    ui::sprite(box, "gang/edit.png", {.at = {box->width() / 2 - 2, box->height() / 2}});
    if (const Member* own = ownMember(); own && own->gangClass != Member::kChairman)
        box->setVisible(false);

    // The backing fills the space from the panel's bottom to 4 below the edit box. It is measured
    // from the box even when that is hidden, so the layout is the same for every post.
    const float height = box->y() - box->height() / 2 - 4;
    auto* back = ui::colorLayer(panel, {125, 104, 70}, {.size = ui::Size{width - 10, height}, .at = {5, 0}});
    const VXGamePlayerObjGang* gang = gangData().getMyGang();
    const bool empty = !gang || gang->announcement.empty();
    // What the chairman wrote is shown as it stands.
    const std::string shown = empty ? text(kNoAnnouncement) : asWritten(gang->announcement);
    announcement_ = ui::richText(
        back, shown,
        {.size = 22, .color = kAnnouncementInk, .box = {back->width() - 20, empty ? 105.0f : 125.0f}, .spacing = 2});
    // Subtracting the height keeps the top edge at 185 however many lines the text takes: a height
    // of 60 gives a y of 125.
    announcement_->setPosition({7, 185 - announcement_->height()});
}

void DialogSceneGang::onAnnouncementReturn(engine::EditBox& box)
{
    // An empty commit sends nothing, so an announcement cannot be blanked from here.
    if (box.text().empty())
        return;
    gangData().sendMsgEditAnnouncement(box.text().c_str(), false, false);
    // Cleared only after sending, since the message is read from the box. The next edit then
    // starts empty.
    box.setText("");
}

// Draws one row per event, with the last entry of the list on top. An empty log leaves the area
// bare.
void DialogSceneGang::buildEventLog(engine::Node& panel, float headerBottom)
{
    const auto& events = gangData().getGangEvents();
    if (events.empty())
        return;
    // Five rows fill the space under the header exactly: 200 of height gives rows of 40.
    const float rowHeight = headerBottom / kLogRows;
    const int count = static_cast<int>(events.size());
    auto* rows = ui::layer(nullptr, {.size = ui::Size{panel.width(), rowHeight * static_cast<float>(count)}});
    for (int k = 0; k < count; ++k) {
        // Counts back from the end: with three events, k = 0 takes events[2] and k = 2 takes
        // events[0].
        const auto& event = events[count - 1 - k];
        // A row's y is its lower edge, hence k + 1: in a layer of three rows of 40, the first row
        // sits at 80.
        auto* row = ui::node(rows, {.size = ui::Size{panel.width(), rowHeight},
                                    .at = {0, rows->height() - rowHeight * static_cast<float>(k + 1)}});
        ui::stripe(*row, k, ui::kTanRows.swapped());
        ui::label(row, event.text,
                  {.size = 24, .color = kLogInk, .at = {row->width() - 10, rowHeight / 2}, .anchor = ui::kRight});
        ui::label(row, localDate(event.time),
                  {.size = 24, .color = kLogInk, .at = {20, rowHeight / 2}, .anchor = ui::kLeft});
    }
    ui::scroll(panel, rows, {.size = ui::Size{panel.width(), rowHeight * kLogRows}, .priority = menuPriority() - 1});
}
