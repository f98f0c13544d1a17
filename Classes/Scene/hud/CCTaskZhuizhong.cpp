/*
 * Shows the tracker panel with a task tab and a team tab, and slides it in and out. initAllItems()
 * is the centre: it empties container_ and refills it for the tab in taskTabShown_, on a tab
 * change and on news from the team manager. Each fill sets the container's size, then its place,
 * and touchHeight_, from which ccTouchBegan() takes the area that reacts. Task entries lead to the
 * player walking to the task, and team rows send leave or remove requests. The selection is kept
 * as a task id plus a followed daily kind, so it outlives the rebuilt list.
 */
#include "Scene/hud/CCTaskZhuizhong.h"

#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneMain.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "SceneDialog/team/DialogSceneTeam.h"
#include "dialogs/daily/DialogDailyActive.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "dialogs/task/DialogSceneTask.h"
#include "dialogs/team/DialogChoseTeamType.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayerDailyTask.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_chatroom/GameChatRoom.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "logic/tasks/VXGamePlayerTask.h"
#include "logic/team/VXGameTeamMgr.h"
#include "proto/msg_task.pb.h"
#include "proto/obj_team.pb.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr Size kTrackerSize{233, 275};
constexpr Size kEntrySize{230, 90};
constexpr float kListWidth = 230;
constexpr float kTeamHeight = 275;
constexpr float kFoldSpeed = 360;
constexpr int kVisibleTasks = 3;
constexpr int kFoldAction = 1;
constexpr int kDailyTabId = 1020;
constexpr int kDailyTaskType = 51;
constexpr int kGangDailyKind = 6;
constexpr int kLeaveTeam = 140;
constexpr int kRemoveMember = 141;
constexpr TextId kNoTeamHere{924};
constexpr TextId kNoTeamDialogHere{925};

constexpr engine::Color kProgressColor{241, 231, 204};
constexpr engine::Color kTitleColor{226, 226, 40};
constexpr engine::Color kNameColor{255, 232, 173};
constexpr engine::Color kButtonColor{79, 26, 8};

using Task = VXGamePlayerTaskItem;

struct Thread {
    TextId name;
    engine::Color color;
};

Thread threadOf(int thread)
{
    constexpr engine::Color kYellow{255, 255, 0};
    switch (thread) {
    case Task::kMain:
        return {TextId{178}, {0, 255, 0}};
    case Task::kFeeder:
        return {TextId{179}, {0, 0, 255}};
    case Task::kDaily:
        return {TextId{181}, kYellow};
    case 4:
        return {TextId{180}, kYellow};
    case Task::kGang:
        return {TextId{423}, kYellow};
    default:
        return {TextId{995}, kYellow};
    }
}

// True for a player on their own or a captain. Other team members cannot start a task walk,
// neither from an entry nor through gotoDoTrace().
bool mayLead()
{
    const auto& role = ownRole();
    return !role.isHasTeam() || role.isCaptain();
}

bool mapAllowsTeams()
{
    const auto* map = VXGameMapMgr::getInstance()->findMap(CCMyMap::shareMyMap()->getCurMapId());
    return map && map->has(VXGameMapData::kTeamEnter);
}

CCTaskZhuizhong* sceneTracker()
{
    auto* main = GameComm::getMainLayer();
    return main ? main->getTaskTracker() : nullptr;
}

// Most kinds of task are listed unless they are over; a side task must also have been accepted.
// Daily tips of one task type have further conditions: the daily tab is open, the level reaches
// the activity's minimum, and for one kind the player has a gang. An activity that is not found
// sets no level limit.
bool isListed(const Task& task)
{
    if (task.getStatus() == Task::kOver)
        return false;
    if (task.getThreadType() == Task::kFeeder && task.getStatus() == Task::kCanAccept)
        return false;
    if (task.getThreadType() != Task::kDailyTip || task.getTaskType() != kDailyTaskType)
        return true;
    if (!VXGameGuideMgr::getInstance()->isOpenTabId(kDailyTabId))
        return false;
    const auto* activity = VXGameActivityMgr::getInstance()->getInfoById(task.getDailyTaskType());
    if (activity && ownRole().getAttr(attr::kLevel) < activity->getMinLevel())
        return false;
    return task.getDailyTaskType() != kGangDailyKind || roleData<VXGamePlayerGang>().getMyGang() != nullptr;
}

// A finished main task, another finished one, an unfinished main task, another that is no daily tip, a daily tip.
int groupOf(const Task& task)
{
    // The result is an index into the five groups of shownTasks(), so it must stay within 0 to 4.
    // A finished daily tip is not in the last group but in 1, with the other finished tasks.
    const bool finished = task.getStatus() == Task::kFinished;
    const bool main = task.getThreadType() == Task::kMain;
    if (task.getThreadType() == Task::kDailyTip && !finished)
        return 4;
    if (finished)
        return main ? 0 : 1;
    return main ? 2 : 3;
}

// The reverse of dailyKindOf(): from a kind to the player's present task of that kind, or 0 when
// there is no record.
int dailyTaskOf(int kind)
{
    const auto* daily = roleData<VXGamePlayerDailyTask>().findMyDaily(kind);
    return daily ? daily->getTaskId() : 0;
}

std::optional<int> dailyKindOf(int taskId)
{
    auto& dailies = roleData<VXGamePlayerDailyTask>();
    for (int index = 0; index < dailies.getDailyTaskCount(); ++index) {
        const int kind = dailies.getDailyTaskByIndex(index)->type;
        if (const auto* own = dailies.findMyDaily(kind); own && own->getTaskId() == taskId)
            return kind;
    }
    return std::nullopt;
}

} // namespace

// ZhuizhongItem

ZhuizhongItem* ZhuizhongItem::create(int taskId, Size size, int /*index*/, Node* scrollNode)
{
    auto* item = engine::make<ZhuizhongItem>();
    item->taskId_ = taskId;
    item->setSize(size);
    // For an unknown id the entry stays empty but keeps its size and place in the list.
    if (const auto* task = roleData<VXGamePlayerTask>().getTaskItem(taskId))
        item->build(*task, scrollNode);
    return item;
}

void ZhuizhongItem::build(const VXGamePlayerTaskItem& task, Node* scrollNode)
{
    const auto [width, height] = size();
    ui::panel(this, "task/line.png", {.size = {213, 10}, .at = {width / 2, 0}, .anchor = ui::kMiddle});

    const Thread thread = threadOf(task.getThreadType());
    auto* line = ui::label(this, text(thread.name), {.size = 22, .color = thread.color});
    line->setPosition({line->width() / 2 + 25, 0.75f * height});
    ui::label(
        this, task.getTaskTitle(),
        {.size = 20, .color = kTitleColor, .at = {line->x() + line->width() / 2, line->y()}, .anchor = ui::kLeft});

    auto* progress = ui::richText(this, task.getFinishdesc(),
                                  {.size = 22, .color = kProgressColor, .box = {width - 20, 20}, .spacing = 1});
    progress->setPosition({line->x() - line->width() / 2, height / 4 - progress->height() / 2 + 3});

    // Without a description the entry gets no menu: it shows its title but cannot be tapped, and
    // tapTarget_ stays unset, which is why setUnSelect() tests it.
    if (task.getFinishdesc().empty()) {
        engine::log("Task {} Has no finishdesc ! ERROR", task.getTaskId());
        return;
    }
    auto* menu = ui::menu<CCMenuClip>(this, {.size = size(), .priority = CCTaskZhuizhong::kTouchPriority - 2});
    menu->setClipNode(scrollNode);
    auto* normal = ui::colorLayer(nullptr, engine::kTransparent, {.size = Size{width, height - 1}});
    auto* selected = ui::colorLayer(nullptr, engine::kTransparent, {.size = Size{width, height - 1}});
    ui::sprite(selected, "task/select.png", {.at = ui::kCentered});
    auto* button = engine::MenuItemSprite::create(normal, selected, [this] { ClickMenuItem(); });
    ui::add(menu, button, {.at = {width / 2, height / 2}});
    tapTarget_ = menu;
}

void ZhuizhongItem::setUnSelect()
{
    if (tapTarget_)
        tapTarget_->unSelectItem();
}

void ZhuizhongItem::ClickMenuItem()
{
    ui::play(ui::Sound::Click);
    // clickEnabled_ is false once the list has been dragged, so letting go after a drag does not
    // start a walk.
    if (!mayLead() || !clickEnabled_ || taskId_ <= 0)
        return;
    if (auto* tracker = sceneTracker())
        tracker->forgetDailyKind();
    CCMyMap::shareMyMap()->setSelectNpc(CCMyMap::kNoNpc);
    CCMyPlayer::getMyPlayer()->gotoDoTask(taskId_);
}

// TeammateItem

TeammateItem* TeammateItem::create(int memberIndex, Size size, Node* clipNode)
{
    const auto& role = ownRole();
    const auto& team = role.getTeamData();
    // The user and player ids are two parallel lists, so the index must fit both.
    if (memberIndex < 0 || memberIndex >= team.userid_size() || memberIndex >= team.playerid_size())
        return nullptr;
    const int userId = team.userid(memberIndex);
    const int playerId = team.playerid(memberIndex);
    const bool own = userId == role.getAttr(attr::kUserId) && playerId == role.getAttr(attr::kPlayerId);

    Member member;
    // The player's own figures come from the role itself, those of others from the scene's chat
    // room. A teammate who is not in that room gets no row: the result is null and buildTeamView()
    // leaves them out.
    if (own) {
        member = {role.getAttr(attr::kSex),
                  role.getAttr(attr::kPhyle),
                  role.getAttr(attr::kLevel),
                  role.getAttr(attr::kHp),
                  static_cast<int>(role.getFightSpan().getFightAttr(0)),
                  role.getNickname()};
    } else {
        const auto* room = roleData<VXGamePlayerRoomList>().findRoom(room::kScene);
        const auto* found =
            room ? dynamic_cast<const VXGameSceneRoomMember*>(room->findMember(userId, playerId)) : nullptr;
        if (!found) {
            engine::log("team item = {} is NULL, uid={}, pid={}", memberIndex, userId, playerId);
            return nullptr;
        }
        member = {found->getSex(),       found->getPhyle(), found->getLevel(),
                  found->getCurrentHp(), found->getMaxHp(), found->getNickname()};
    }

    auto* item = engine::make<TeammateItem>();
    item->userId_ = userId;
    item->playerId_ = playerId;
    item->setSize(size);
    item->build(member, own, clipNode);
    return item;
}

void TeammateItem::build(const Member& member, bool own, Node* clipNode)
{
    const auto [width, height] = size();
    const Size frame = ui::pictureSize("set/bg_tx.png");
    auto* head = ui::node(this, {.size = Size{frame.width * 0.85f, frame.height * 0.85f}});
    head->setPosition({head->width() / 2 + 9, height / 2});
    head->setAnchor(ui::kMiddle);
    ui::sprite(head, "set/bg_tx.png", {.at = ui::kCentered, .scale = 0.85f});
    ui::sprite(head, fmt::format("role/role_{}/head.png", GameComm::getHeadBySexAndPhyle(member.sex, member.race)),
               {.at = ui::kCentered, .scale = 1.1f});
    const float headRight = head->x() + head->width() / 2;

    ui::label(this, member.nickname,
              {.size = 22, .color = kNameColor, .at = {headRight, 0.75f * height}, .anchor = ui::kLeft});
    auto* levelBack = ui::sprite(this, "task/lvbg.png", {.z = -1});
    levelBack->setPosition({headRight + levelBack->width() / 2 - 8, head->y()});
    auto* level = ui::label(levelBack, fmt::format("Lv{}", member.level), {.size = 22});
    level->setPosition({level->width() / 2 + 11, levelBack->height() / 2});

    // A record without a maximum shows an empty bar.
    const int hp = std::min(member.hp, member.maxHp);
    // The share stays between 0 and 1. With 150 of 200 it is 0.75 and the label reads 75.0%; 250
    // of 200 is cut to 100.0%, and a negative value gives 0.0%.
    const float share = member.maxHp > 0 ? std::max(0, hp) / static_cast<float>(member.maxHp) : 0.0f;
    auto* hpBack = ui::sprite(this, "task/redbg.png", {.scale = 1.2f});
    hpBack->setPosition({hpBack->width() / 2 + 85, 0.6f * hpBack->height()});
    const Size bar = ui::pictureSize("task/red.png");
    if (share > 0) {
        // The picture is cropped to its left part, not squeezed. Anchored at the left end of the
        // full bar, whose width is scaled by 1.2 as well, it loses length on the right.
        auto* red = ui::sprite(
            this, "task/red.png",
            {.rect = engine::Rect{{0, 0}, Size{bar.width * share, bar.height}}, .anchor = ui::kLeft, .scale = 1.2f});
        red->setPosition({hpBack->x() - bar.width * 1.2f / 2, hpBack->y()});
    }
    ui::label(this, formatText("%0.1f%%", 100.0 * share), {.size = 22, .at = hpBack->position()});

    const auto& role = ownRole();
    // One number serves as the caption's text id, as the button's tag and as the choice in
    // ClickKickOut(). The player's own row offers leaving, other rows offer removal to a captain,
    // and 0 means no button.
    const int caption = own ? kLeaveTeam : (role.isCaptain() ? kRemoveMember : 0);
    if (caption == 0)
        return;
    auto* menu = ui::menu<CCMenuClip>(this, {.size = size(), .priority = CCTaskZhuizhong::kTouchPriority - 2});
    menu->setClipNode(clipNode);
    const Size button = ui::pictureSize("task/btnbg.png");
    ui::button(menu, {.skin = {"task/btnbg.png", "task/btnbg1.png"},
                      .caption = text(TextId{caption}),
                      .color = kButtonColor,
                      .tag = caption,
                      .at = {width - button.width - 5, 23},
                      .sound = ui::Sound::None,
                      .onTap = [this](engine::MenuItem& item) { ClickKickOut(item); }});
}

void TeammateItem::ClickKickOut(const Node& button)
{
    ui::play(ui::Sound::Click);
    auto* teams = VXGameTeamMgr::getInstance();
    if (button.tag() == kLeaveTeam)
        teams->send_req_teamopt(static_cast<vx::TEAM_OPT>(1));
    else if (button.tag() == kRemoveMember)
        teams->send_req_teamopt(static_cast<vx::TEAM_OPT>(3), userId_, playerId_);
}

// TaskZhuizhongScrollDelegate

void TaskZhuizhongScrollDelegate::scrollViewTouchBegin(CCScrollViewExt& /*view*/)
{
    if (!listNode_)
        return;
    // Each new touch makes the entries tappable again, after scrollViewTouchMove() has blocked
    // them during the last drag.
    for (const auto& child : listNode_->children()) {
        if (auto* entry = dynamic_cast<ZhuizhongItem*>(child.get()))
            entry->setClickEnabled(true);
    }
}

void TaskZhuizhongScrollDelegate::scrollViewTouchMove(CCScrollViewExt& /*view*/)
{
    if (!listNode_)
        return;
    for (const auto& child : listNode_->children()) {
        if (auto* entry = dynamic_cast<ZhuizhongItem*>(child.get())) {
            entry->setUnSelect();
            entry->setClickEnabled(false);
        }
    }
}

// CCTaskZhuizhong

CCTaskZhuizhong::CCTaskZhuizhong() = default;
CCTaskZhuizhong::~CCTaskZhuizhong() = default;

CCTaskZhuizhong* CCTaskZhuizhong::create()
{
    auto* tracker = engine::make<CCTaskZhuizhong>();
    return tracker->init() ? tracker : nullptr;
}

bool CCTaskZhuizhong::init()
{
    setSize(kTrackerSize);
    setTouchPriority(kTouchPriority);
    panel_ = ui::layer(this, {.size = kTrackerSize, .tag = kPanelTag});

    arrowMenu_ = ui::menu(
        this,
        {.size = ui::pictureSize("task/arr_1.png"), .tag = kArrowMenuTag, .z = 1, .priority = kTouchPriority - 1});
    arrowMenu_->setPosition({kTrackerSize.width - arrowMenu_->width(), kTrackerSize.height - arrowMenu_->height()});
    arrowHeight_ = arrowMenu_->height();
    toggle_ = engine::MenuItemToggle::create({engine::MenuItemImage::create("task/arr_1.png", "task/arr_1.png"),
                                              engine::MenuItemImage::create("task/arr_0.png", "task/arr_0.png")},
                                             [this] { ClickHideLayer(); });
    ui::add(arrowMenu_, toggle_.get(), {.at = {arrowMenu_->width() / 2 - 5, arrowMenu_->height() / 2}});

    buildTabs(*panel_);
    container_ = ui::node(panel_, {.size = Size{kListWidth, 0}});
    // With a panel 233 wide this gives 116.5 - 115 - 5 = -3.5, a little past the left edge.
    container_->setX(panel_->width() / 2 - kListWidth / 2 - 5);

    // A change in the team rebuilds whichever tab is shown, through refreshItem().
    teamObserver_ = VXGameTeamMgr::getInstance()->appendObserver(MakeDelegate(this, &CCTaskZhuizhong::refreshItem));
    ui::activateTab(*tabRow_, 0);
    return true;
}

void CCTaskZhuizhong::buildTabs(Node& panel)
{
    tabRow_ = ui::menu<CCMenuSimple>(panel, {.priority = kTouchPriority - 1});
    tabRow_->setKeepSelection(true);
    // A tap on the tab that is already selected has a meaning of its own, as it opens the full
    // dialog, so repeated clicks have to get through.
    tabRow_->isClickRepeat(true);
    auto tab = [](std::string_view normal, std::string_view selected) {
        return engine::MenuItemSprite::create(CCCombinationSprite::create("task/btnn.png", normal),
                                              CCCombinationSprite::create("task/btns.png", selected));
    };
    auto* task = tab("task/task_n.png", "task/task_s.png");
    task->setCallback([this] { ClickTaskBtn(); });
    ui::add(tabRow_, task, {.tag = 0, .at = {task->width() / 2 + 7, task->height() / 2}});
    auto* team = tab("task/team_n.png", "task/team_s.png");
    team->setCallback([this] { ClickTeamBtn(); });
    ui::add(tabRow_, team, {.tag = 1, .at = {task->x() + task->width() / 2 + 8 + team->width() / 2, task->y()}});
    tabRow_->setSize({team->x() + team->width() / 2, task->height()});
    tabRow_->setPosition({0, panel.height() - tabRow_->height()});
    tabRow_->setTag(kTabRowTag);
}

bool CCTaskZhuizhong::refreshItem()
{
    initAllItems();
    return true;
}

// Hangs the container 5 below the tabs. Its y is that of the lower edge, so the height must be set
// first: with the tabs at 230 and a height of 188, y becomes 230 - 5 - 188 = 37.
void CCTaskZhuizhong::placeContainer()
{
    container_->setY(tabRow_->y() - 5 - container_->height());
}

// Within a group the tasks keep the order of the task record, since each is appended as it is met.
std::vector<int> CCTaskZhuizhong::shownTasks() const
{
    const auto& tasks = roleData<VXGamePlayerTask>();
    std::array<std::vector<int>, 5> groups;
    for (int index = 0; index < tasks.getTaskCount(); ++index) {
        const auto* task = tasks.getTaskItemByIndex(index);
        if (task && isListed(*task))
            groups[groupOf(*task)].push_back(task->getTaskId());
    }
    std::vector<int> shown;
    for (const auto& group : groups)
        shown.insert(shown.end(), group.begin(), group.end());
    return shown;
}

void CCTaskZhuizhong::initAllItems()
{
    // The scroll view holds a plain pointer to the delegate, so the view is removed before the
    // delegate is destroyed.
    container_->removeAllChildren();
    scrollDelegate_.reset();
    if (!taskTabShown_) {
        buildTeamView();
        placeContainer();
        return;
    }
    const auto shown = shownTasks();
    if (shown.empty()) {
        buildEmptyTaskView();
        placeContainer();
        return;
    }

    const float total = kEntrySize.height * static_cast<float>(shown.size());
    // The list grows up to three entries and scrolls beyond that; 8 is the border. Two tasks give
    // 180 + 8 = 188, five give 270 + 8 = 278 around a list that is 450 high.
    const float height = total <= kEntrySize.height * kVisibleTasks ? total + 8 : kEntrySize.height * kVisibleTasks + 8;
    container_->setSize({kListWidth, height});
    ui::cover(*container_, "task/zbg.png");
    auto* list = ui::node(nullptr, {.size = Size{kListWidth, total}, .tag = kListTag});
    auto* view = CCScrollViewExt::create({kListWidth, height - 8}, list);
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setTouchPriority(kTouchPriority - 2);
    ui::add(container_, view, {.tag = kScrollTag, .at = {0, 4}});
    // Shows the top of the list. For five tasks the offset is 270 - 450 = -180; an offset of 0
    // would show the last entries.
    view->setContentOffset({0, view->height() - total});
    for (size_t k = 0; k < shown.size(); ++k) {
        auto* entry = ZhuizhongItem::create(shown[k], kEntrySize, static_cast<int>(k), view);
        // y runs upward, so the first task gets the highest place: of five, the first stands at 4
        // * 90 = 360 and the last at 0.
        ui::add(list, entry, {.at = {0, (static_cast<float>(shown.size()) - k - 1) * kEntrySize.height}});
    }
    scrollDelegate_ = std::make_unique<TaskZhuizhongScrollDelegate>(list);
    view->setDelegate(scrollDelegate_.get());
    touchHeight_ = arrowHeight_ + std::min(total, height);
    placeContainer();
    // Forced, because the id is the one already selected, yet the new list has no marker.
    setSelectItem(selectedTask_, true);
}

void CCTaskZhuizhong::buildEmptyTaskView()
{
    container_->setSize({kListWidth, 65});
    ui::cover(*container_, "task/zbg.png");
    auto* button = ui::button(
        container_, {.skin = ui::kBtn2, .picture = "task/gotoact.png", .priority = kTouchPriority - 2, .onTap = [this] {
                         CLickGotoActivity();
                     }});
    button->setPosition({container_->width() / 2, container_->height() - button->height() / 2 - 10});
    touchHeight_ = arrowHeight_ + button->height() + 10;
}

void CCTaskZhuizhong::buildTeamView()
{
    const auto& role = ownRole();
    if (!role.isHasTeam()) {
        container_->setSize({kListWidth, 150});
        ui::cover(*container_, "task/zbg.png");
        auto* menu = ui::menu(container_, {.size = container_->size(), .priority = kTouchPriority - 2});
        auto* create = ui::button(
            menu, {.skin = ui::kBtn2, .picture = "task/cteam.png", .sound = ui::Sound::None, .onTap = [this] {
                       ClickCreateTeam();
                   }});
        create->setPosition({menu->width() / 2, menu->height() - create->height() / 2 - 10});
        auto* more = ui::button(
            menu, {.skin = ui::kBtn2, .picture = "task/moreteam.png", .sound = ui::Sound::None, .onTap = [this] {
                       ClickMoreTeam();
                   }});
        more->setPosition({create->x(), create->y() - create->height() / 2 - 10 - more->height() / 2});
        touchHeight_ = arrowHeight_ + container_->height() + 10;
        return;
    }
    container_->setSize({kListWidth, kTeamHeight});
    ui::cover(*container_, "task/zbg.png");
    // A third of 275, rounded down, is 91, so the first three rows stand at 184, 93 and 2.
    const float rowHeight = std::floor(kTeamHeight / 3);
    int rows = 0;
    for (int index = 0; index < role.getTeamData().userid_size(); ++index) {
        auto* row = TeammateItem::create(index, {kListWidth, rowHeight}, container_.get());
        if (!row)
            continue;
        ui::add(container_, row, {.at = {0, kTeamHeight - rowHeight - rowHeight * rows}});
        // Counts the rows that were made and not the members, so one who is left out causes no
        // gap.
        ++rows;
    }
    touchHeight_ = arrowHeight_ + std::min(rows * rowHeight, kTeamHeight);
}

// Selects a task, moves the marker to its entry and scrolls it into view. The task finally
// selected may differ from the given id, as a followed daily kind takes precedence. Nothing
// changes while the team tab is shown or the panel is folded.
void CCTaskZhuizhong::setSelectItem(int id, bool force)
{
    if (!force && id == selectedTask_)
        return;
    if (!taskTabShown_ || folded_)
        return;
    auto* view = container_->childByTag<CCScrollViewExt>(kScrollTag);
    // With no task shown there is no list, and the selection stays as it is.
    Node* list = view ? view->container() : nullptr;
    if (!list)
        return;
    std::vector<ZhuizhongItem*> entries;
    for (const auto& child : list->children()) {
        if (auto* entry = dynamic_cast<ZhuizhongItem*>(child.get()))
            entries.push_back(entry);
    }
    if (entries.empty()) {
        list->removeChildByTag(kMarkerTag);
        selectedTask_ = -1;
        return;
    }

    const auto shows = [&](int taskId) {
        return std::ranges::find_if(entries, [taskId](auto* entry) { return entry->getTaskId() == taskId; });
    };
    const bool listed = shows(id) != entries.end();
    // An id that is not listed falls back to the first entry as the candidate.
    int candidate = listed ? id : entries.front()->getTaskId();
    if (entries.size() == 1)
        candidate = entries.front()->getTaskId();
    // A task that the player has but the list leaves out is still remembered under its own id. If
    // neither holds, the candidate is selected.
    if (listed)
        selectedTask_ = candidate;
    else if (roleData<VXGamePlayerTask>().getTaskItem(id))
        selectedTask_ = id;
    else
        selectedTask_ = candidate;

    // Dailies are followed by kind, because the kind can lead to another task id later. If the
    // kind now leads to task 7002 and the call asks for 5001, then 7002 is selected. A kind that
    // has no task any more is dropped.
    if (followedDailyKind_ < 0) {
        if (const auto kind = dailyKindOf(candidate))
            followedDailyKind_ = *kind;
    } else if (const int daily = dailyTaskOf(followedDailyKind_); daily > 0) {
        selectedTask_ = daily;
    } else {
        followedDailyKind_ = -1;
    }
    // Covers a kind that was only just taken from the fallback candidate: the selection then goes
    // to that daily and not to the id that is not listed.
    if (candidate != id && followedDailyKind_ >= 0) {
        if (const int daily = dailyTaskOf(followedDailyKind_); daily > 0)
            selectedTask_ = daily;
    }

    const auto found = shows(selectedTask_);
    // A selected task without an entry leaves the marker and the scroll position as they are.
    if (found == entries.end())
        return;
    auto* entry = *found;
    auto* marker = list->childByTag(kMarkerTag);
    if (!marker) {
        // A child of the list, so it scrolls with the entries, and z -1 puts it behind them. It is
        // made once per list and then just moved.
        marker = ui::sprite(list, "main/selectTask.png", {.tag = kMarkerTag, .z = -1});
        auto* dot = ui::sprite(marker, "task/dian.png");
        dot->setPosition({dot->width() / 2 + 4, 0.75f * marker->height()});
    }
    marker->setPosition({container_->width() / 2, entry->y() + entry->height() / 2});

    // The entry's lower edge as seen in the view. Out of sight, an entry near the top brings the
    // list to its top, another one comes to the view's lower edge. In a list of 450 and a view of
    // 270, an entry at 90 gives 450 - 90 = 360 > 270, so the offset becomes -90.
    const float y = entry->y() + view->contentOffset().y;
    if (y >= 0 && y <= view->height())
        return;
    const float x = view->contentOffset().x;
    if (list->height() <= view->height() || list->height() - entry->y() <= view->height())
        view->setContentOffset({x, view->height() - list->height()});
    else
        view->setContentOffset({x, -entry->y()});
}

void CCTaskZhuizhong::gotoDoTrace(int taskId)
{
    // The NPC dialog is closed first, even if the walk is then refused.
    if (auto* main = CCMyMap::shareMyMap()->parent())
        main->removeChildByTag(CCMyMap::kNpcDialogTag);
    if (!mayLead() || !roleData<VXGamePlayerTask>().getTaskItem(taskId))
        return;
    forgetDailyKind();
    CCMyMap::shareMyMap()->setSelectNpc(CCMyMap::kNoNpc);
    CCMyPlayer::getMyPlayer()->gotoDoTask(taskId);
}

// Folding

void CCTaskZhuizhong::fold(bool /*animated*/)
{
    // The time follows from the distance left, so the speed is the same when a slide is turned
    // round halfway. From fully open it takes 233 / 360, about 0.65 seconds.
    const float panelTime = std::abs(panel_->x() + panel_->width()) / kFoldSpeed;
    auto* panelMove = act::moveTo(panelTime, {-panel_->width(), 0});
    panelMove->setTag(kFoldAction);
    panel_->runAction(panelMove);
    const float arrowTime = std::abs(arrowMenu_->x()) / kFoldSpeed;
    auto* arrowMove = act::moveTo(arrowTime, {0, arrowMenu_->y()});
    arrowMove->setTag(kFoldAction);
    arrowMenu_->runAction(arrowMove);
}

void CCTaskZhuizhong::unfold()
{
    const float panelTime = std::abs(panel_->x()) / kFoldSpeed;
    auto* panelMove = act::moveTo(panelTime, {0, 0});
    panelMove->setTag(kFoldAction);
    panel_->runAction(panelMove);
    const float home = width() - arrowMenu_->width();
    const float arrowTime = std::abs(arrowMenu_->x() - home) / kFoldSpeed;
    // The arrow has the shorter way and waits for the difference, so that both arrive together.
    // With an arrow 33 wide, the panel needs 0.65 seconds and the arrow 200 / 360 = 0.56, so it
    // starts about 0.09 seconds late.
    auto* arrowMove = act::sequence(
        {act::delay(std::max(0.0f, panelTime - arrowTime)), act::moveTo(arrowTime, {home, arrowMenu_->y()})});
    arrowMove->setTag(kFoldAction);
    arrowMenu_->runAction(arrowMove);
}

void CCTaskZhuizhong::ClickHideLayer()
{
    ui::play(ui::Sound::Click);
    // setnHide() activates the toggle, which leads here, but it sets folded_ and starts the slide
    // itself. The flag is used up by this one call; without it the state would flip straight back.
    if (std::exchange(foldByProgram_, false))
        return;
    panel_->stopAllActions();
    arrowMenu_->stopAllActions();
    folded_ = !folded_;
    folded_ ? fold(true) : unfold();
}

void CCTaskZhuizhong::setnHide(bool fold)
{
    // A second call for the same state leaves the first one's slide running.
    if (fold == folded_)
        return;
    panel_->stopAllActions();
    arrowMenu_->stopAllActions();
    // Must be set before activate(), whose callback reads it.
    foldByProgram_ = true;
    folded_ = fold;
    toggle_->activate();
    // The parameter hides the method of the same name, hence this->.
    fold ? this->fold(true) : unfold();
}

// Opens at once, without a slide. Running slides are stopped first, as they would go on moving the
// panel after it has been placed; setting the index keeps the arrow's picture in step with
// folded_.
void CCTaskZhuizhong::setOpen()
{
    panel_->stopAllActions();
    arrowMenu_->stopAllActions();
    toggle_->setSelectedIndex(0);
    folded_ = false;
    panel_->setPosition({0, 0});
    arrowMenu_->setPosition({width() - arrowMenu_->width(), arrowMenu_->y()});
}

void CCTaskZhuizhong::onActiveGuide(int guideValue)
{
    auto* view = container_->childByTag<CCScrollViewExt>(kScrollTag);
    Node* first = nullptr;
    if (view) {
        for (const auto& child : view->container()->children()) {
            // The highest y is the topmost entry, whatever the order of the children.
            if (auto* entry = dynamic_cast<ZhuizhongItem*>(child.get()); entry && (!first || entry->y() > first->y()))
                first = entry;
        }
    }
    if (!first)
        return;
    const auto* guides = VXGameGuideMgr::getInstance();
    const VXGameGuideGroup* group = guideValue == 0     ? guides->isFinishGuideGroup(6, 0)
                                    : guideValue == 103 ? guides->isFinishGuideGroup(8, 103)
                                                        : guides->isFinishGuideGroup(7, guideValue);
    if (!group)
        return;
    // A group without steps makes no overlay.
    DialogGuideLayer::open(group, first);
}

// Buttons

void CCTaskZhuizhong::ClickTaskBtn()
{
    if (!silent_)
        ui::play(ui::Sound::Tab);
    // The first tap switches to the tasks; a tap while they are shown opens the task dialog.
    if (taskTabShown_) {
        DialogSceneTask::open(1, DialogSceneTask::kMainTab);
        return;
    }
    taskTabShown_ = true;
    initAllItems();
}

void CCTaskZhuizhong::ClickTeamBtn()
{
    if (!silent_)
        ui::play(ui::Sound::Tab);
    // Here a set flag means that the team is not shown yet, so this tap switches to it. The next
    // one opens the team dialog, if the map allows teams.
    if (taskTabShown_) {
        taskTabShown_ = false;
        initAllItems();
        return;
    }
    if (mapAllowsTeams())
        DialogSceneTeam::open(DialogSceneTeam::kOwnTeam);
    else
        ui::tip(kNoTeamDialogHere);
}

void CCTaskZhuizhong::ClickCreateTeam()
{
    ui::play(ui::Sound::Click);
    if (!mapAllowsTeams())
        ui::tip(kNoTeamHere);
    else
        DialogChoseTeamType::open(1, 1);
}

void CCTaskZhuizhong::ClickMoreTeam()
{
    if (mapAllowsTeams())
        DialogSceneTeam::open(DialogSceneTeam::kNearbyTeams);
    else
        ui::tip(kNoTeamDialogHere);
}

void CCTaskZhuizhong::CLickGotoActivity()
{
    DialogDailyActive::open(1, DialogDailyActive::kDailyTab, -1);
}

// Touches

void CCTaskZhuizhong::onEnter()
{
    Layer::onEnter();
    setTouchEnabled(true);
    // From here on, tab changes play their sound.
    silent_ = false;
}

void CCTaskZhuizhong::onExit()
{
    setTouchEnabled(false);
    Layer::onExit();
}

bool CCTaskZhuizhong::ccTouchBegan(const engine::Touch& touch)
{
    if (!isVisible())
        return false;
    const Vec2 local = toLocal(touch.location);
    // While unfolded, the area reaches from the top down to the end of the content: with
    // touchHeight_ at 220 of 275 it covers y from 55 to 275, and a touch below a short list is not
    // taken.
    const engine::Rect band =
        folded_ ? engine::Rect{{0, 0}, {30, 25}} : engine::Rect{{0, height() - touchHeight_}, {width(), touchHeight_}};
    return band.contains(local);
}
