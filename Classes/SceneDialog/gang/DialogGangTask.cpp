/*
 * Shows the gang's tasks in a scrolling list and, below it, an activity bar with reward boxes. Two
 * empty areas are created once and tagged; initTaskList and initActivity clear and refill them, so
 * they can be called again whenever data changes. Taps show a wait sign and send a request, and
 * the answers end the wait. The window keeps no copy of tasks or levels but reads them from the
 * shared gang, task and configuration objects on each build.
 */
#include "SceneDialog/gang/DialogGangTask.h"

#include "ControlExt/items/CCFixBoxInfo.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Actions.h"
#include "engine/ScrollView.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticles.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/gang/GangRules.h"
#include "logic/gang/VXGameGangConfMgr.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/tasks/VXGamePlayerTask.h"
#include "proto/msg_gang.pb.h"

#include <fmt/format.h>

namespace {

using Task = VXGamePlayerTaskItem;
using Level = VXGamgGangDayActInf;

constexpr TextId kAccept{420};
constexpr TextId kInProgress{421};
constexpr TextId kDone{422};
constexpr TextId kHandIn{363};
constexpr TextId kActivity{419};
constexpr TextId kReach{870};
constexpr TextId kReceived{871};

constexpr engine::Color kInk{93, 61, 9};
constexpr engine::Color kGrey{133, 133, 133};
constexpr engine::Color kGreen{0, 255, 0};
constexpr engine::Color kRed{255, 0, 0};
constexpr engine::Color kNeedInk{227, 196, 158};

constexpr float kTitleX = 75.4f;
constexpr float kDescX = 282.1f;
constexpr float kRewardX = 575.9f;
constexpr float kActionX = 780;
constexpr float kHeaderMiddle = 545;
constexpr float kTaskAreaHeight = 305.5f;
constexpr float kActivityAreaHeight = 208;
// Sets the row height: 305.5 / 5 = 61.1. Further tasks are reached by scrolling.
constexpr int kVisibleTasks = 5;

// Where the markers and boxes stand on the bar, from its left end.
constexpr float kMarkerX[gang::kMarkerCount] = {105, 250, 382, 518};
constexpr float kBarWidth = 610;
// Two units less than the bar. Both are centred on 505, so the bar starts at 200 and the full fill
// at 201, one unit inside at each end.
constexpr float kFillWidth = 608;
constexpr engine::Vec2 kBar{505, 50};
constexpr float kBlinkSeconds = 0.5f;

VXGamePlayerGang& gangData()
{
    return roleData<VXGamePlayerGang>();
}

VXGamePlayerTask& taskData()
{
    return roleData<VXGamePlayerTask>();
}

// Collects at most as many levels as there are marker positions, so an index into the result is
// also valid for kMarkerX. Missing entries are skipped, which means the index may differ from the
// one in the table; code that stores an index must use it with this function again.
std::vector<const Level*> dayLevels()
{
    std::vector<const Level*> levels;
    const auto& table = *VXGameGangConfMgr::getInstance();
    for (int i = 0; i < table.getGangDayActinfCount() && i < gang::kMarkerCount; ++i) {
        if (const Level* level = table.getGangDayActinfByIndex(i))
            levels.push_back(level);
    }
    return levels;
}

// A level without an award record counts as not taken.
bool isTaken(const Level& level)
{
    const auto* award = gangData().getActAwardByActId(level.dayActId);
    return award && award->status == VXGamePlayerObjMyGangDayActInf::kTaken;
}

// Gives an empty text when the catalogue or the article is missing, so the row is still built,
// with a blank reward.
std::string rewardText(int articleId)
{
    const auto* catalogue = GameArticlesMgr::getInstance();
    const auto* article = catalogue ? catalogue->findArticles(articleId) : nullptr;
    return article ? article->getDesc() : std::string();
}

} // namespace

DialogGangTask::DialogGangTask(int level) : DialogSceneComm(level) {}

// Ignored while a wait dialog is up, so the window is not closed by this key in the middle of a
// request.
void DialogGangTask::keyBackClicked()
{
    if (GameComm::isExistWaitDialog())
        return;
    ui::play(ui::Sound::Close);
    close();
}

DialogGangTask* DialogGangTask::create(int level)
{
    auto* dialog = engine::make<DialogGangTask>(level);
    // initItem runs after the base has been set up, because it places its parts in the frame. If
    // either step fails the result is null.
    return dialog->initSelf("gang/bprw.png", true, {890, 615}) && dialog->initItem() ? dialog : nullptr;
}

DialogGangTask* DialogGangTask::open(int level)
{
    return ui::openDialog(create(level));
}

// Subscribes first, then creates the header and the two tagged areas, and fills them last. The
// fill functions look the areas up by tag and would do nothing if they ran earlier.
bool DialogGangTask::initItem()
{
    auto& gang = gangData();
    registrations() += gang.appendMygangObservers(MakeDelegate(this, &DialogGangTask::onRspMyGang));
    // The second argument names the kind of answer to listen for, so taking an award and accepting
    // a task each reach their own method.
    registrations() +=
        gang.setObsever(MakeDelegate(this, &DialogGangTask::onRspReceiveGangAward), VXGamePlayerGang::kTakeAward);
    registrations() +=
        gang.setObsever(MakeDelegate(this, &DialogGangTask::onRspReceiveGangTask), VXGamePlayerGang::kAcceptTask);
    registrations() += taskData().appendObserver(MakeDelegate(this, [this] { return onRspTask(); }));

    buildHeader();
    // The areas hang below the header one after the other. With a header picture 40 high its lower
    // edge is at 525, the task area starts at 219.5 and the activity area at 11.5.
    const float headerBottom = kHeaderMiddle - ui::pictureSize("achieve/nameBg.png").height / 2;
    const float width = ui::pictureSize("achieve/nameBg.png").width;
    const float left = (frame().width() - width) / 2;
    auto* tasks = ui::layer(
        frame(),
        {.size = ui::Size{width, kTaskAreaHeight}, .tag = kTaskAreaTag, .at = {left, headerBottom - kTaskAreaHeight}});
    ui::sprite(frame(), "commFrame/light2.png",
               {.stretch = {width, 0}, .at = {frame().width() / 2, tasks->y()}, .z = 1});
    ui::layer(frame(), {.size = ui::Size{width, kActivityAreaHeight},
                        .tag = kActivityAreaTag,
                        .at = {left, tasks->y() - kActivityAreaHeight}});
    initTaskList();
    initActivity();
    setBackKeyEnabled(false);
    return true;
}

void DialogGangTask::buildHeader()
{
    const float width = ui::pictureSize("achieve/nameBg.png").width;
    ui::header(frame(), {.size = ui::Size{width, ui::pictureSize("achieve/nameBg.png").height},
                         .columns = {{kTitleX, "achieve/title17.png"},
                                     {kDescX, "achieve/title20.png"},
                                     {kRewardX, "achieve/title19.png"},
                                     {kActionX, "achieve/title29.png"}},
                         .at = {frame().width() / 2, kHeaderMiddle}});
}

// Clears the area and builds all rows anew from the gang's task list. Since the old buttons go
// too, nothing outside the area should keep a pointer to them.
void DialogGangTask::initTaskList()
{
    auto* area = frame().childByTag(kTaskAreaTag);
    if (!area)
        return;
    area->removeAllChildren();
    const auto& tasks = gangData().getGangTasks();
    const float rowHeight = area->height() / kVisibleTasks;
    // The layer is as high as all rows together, not as the area: seven tasks give 7 * 61.1 =
    // 427.7, and the scroll view shows 305.5 of that.
    auto* rows = ui::layer(nullptr, {.size = ui::Size{area->width(), rowHeight * static_cast<float>(tasks.size())}});
    for (int i = 0; i < static_cast<int>(tasks.size()); ++i)
        addTaskRow(*rows, i, rowHeight);
    ui::scroll(area, rows, {.size = area->size(), .priority = menuPriority() - 2});
}

// Joins two sources: the gang's list gives title, text and reward, and the role's own task data
// gives status and progress. Rows are placed from the top down, so index 0 is the highest.
void DialogGangTask::addTaskRow(engine::Node& rows, int index, float rowHeight)
{
    const VXGamePlayerObjGangTask& gangTask = gangData().getGangTasks()[index];
    auto* row = ui::node(rows, {.size = ui::Size{rows.width(), rowHeight},
                                .at = {0, rows.height() - rowHeight * static_cast<float>(index + 1)}});
    ui::stripe(*row, index, ui::kTanRows);

    const Task* task = taskData().getTaskItem(gangTask.taskId);
    // -1 stands for a task the role has not accepted, for which there is no entry in the task
    // data. Such a row gets the accept button.
    const int status = task ? task->getStatus() : -1;
    const bool over = status == Task::kOver;
    const engine::Color ink = over ? kGrey : kInk;
    const int taskId = gangTask.taskId;
    const engine::Vec2 action{kActionX, rowHeight / 2};
    if (!task) {
        // The tap captures just the id, because the rows and the data behind them may be replaced
        // before it comes.
        ui::button(row, {.skin = ui::kBtn3,
                         .caption = text(kAccept),
                         .fontSize = 18,
                         .color = kInk,
                         .tag = kAcceptTag,
                         .at = action,
                         .priority = menuPriority() - 1,
                         .sound = ui::Sound::Click,
                         .onTap = [taskId] {
                             ui::showWait();
                             gangData().sendMsgReceiveGangTask(taskId);
                         }});
    } else if (status == Task::kAccepted || over) {
        auto* grey = ui::sprite(row, "commBtn/btn3_u.png", {.at = action});
        ui::label(grey, text(over ? kDone : kInProgress), {.size = 18, .color = kInk, .at = ui::kCentered});
    } else if (status == Task::kFinished) {
        ui::button(row, {.skin = ui::kBtn3,
                         .caption = text(kHandIn),
                         .fontSize = 18,
                         .color = kInk,
                         .tag = kHandInTag,
                         .at = action,
                         .priority = menuPriority() - 1,
                         .sound = ui::Sound::Click,
                         .onTap = [taskId] {
                             ui::showWait();
                             taskData().overTask(taskId);
                         }});
    }

    const float middle = rowHeight / 2;
    ui::label(row, gangTask.title, {.size = 18, .color = ink, .at = {kTitleX, middle}, .anchor = ui::kMiddle});
    ui::label(row, rewardText(gangTask.awardArticleId),
              {.size = 18, .color = ink, .at = {kRewardX, middle}, .anchor = ui::kMiddle});

    // Made without a parent, because it either stands alone in its column or becomes the first
    // piece of a line with the progress count.
    auto* desc = ui::label(nullptr, gangTask.desc, {.size = 18, .color = ink});
    if (!task || task->getNeedCount() <= 0) {
        ui::add(row, desc, {.at = {kDescX, middle}, .anchor = ui::kMiddle});
        return;
    }
    const int need = task->getNeedCount();
    const int done = task->getDoCount();
    std::vector<engine::Node*> pieces{desc};
    // A met count is one green label, such as (3/3). Otherwise it is split into three, so that in
    // (1/3) the 1 alone is red. Labels have one colour each here, and a completed task turns them
    // all grey.
    if (done == need) {
        pieces.push_back(
            ui::label(nullptr, fmt::format("({}/{})", need, done), {.size = 18, .color = over ? kGrey : kGreen}));
    } else {
        pieces.push_back(ui::label(nullptr, "(", {.size = 18, .color = over ? kGrey : kGreen}));
        pieces.push_back(ui::label(nullptr, std::to_string(done), {.size = 18, .color = over ? kGrey : kRed}));
        pieces.push_back(ui::label(nullptr, fmt::format("/{})", need), {.size = 18, .color = over ? kGrey : kGreen}));
    }
    // Counts the gaps of 2 between the pieces: four pieces have three gaps, so it starts at 6.
    // Adding the widths gives the whole line, which then starts half of that before kDescX and is
    // centred there.
    float width = 2 * static_cast<float>(pieces.size() - 1);
    for (const auto* piece : pieces)
        width += piece->width();
    ui::lineUp(row, pieces, {kDescX - width / 2, middle}, 2);
}

// Rebuilds the bar, its thresholds and the boxes from the current activity value. Without a gang
// the value is 0 and the bar is empty.
void DialogGangTask::initActivity()
{
    auto* area = frame().childByTag(kActivityAreaTag);
    if (!area)
        return;
    area->removeAllChildren();
    const VXGamePlayerObjGang* gang = gangData().getMyGang();
    const int value = gang ? gang->dayActValue : 0;
    const auto levels = dayLevels();

    auto* plate = ui::sprite(area, "rolecreate/pybg1.png");
    plate->setPosition({plate->width() / 2 + 20, area->height() / 2});
    ui::sprite(plate, "gang/hybx.png", {.at = {plate->width() / 2, plate->height() - 6}, .anchor = ui::kTop});

    ui::panel(area, "active/bg_liveness.png",
              {.size = ui::Size{kBarWidth, 20}, .source = {0, 0, 41, 20}, .insets = {6, 6, 29, 8}, .at = kBar});
    const float barLeft = kBar.x - kBarWidth / 2;
    std::vector<int> needs;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        needs.push_back(levels[i]->dayActValue);
        // kMarkerX counts from the bar's left end, which is 505 - 305 = 200, so the first marker
        // stands at 305 in the area.
        const float x = barLeft + kMarkerX[i];
        ui::sprite(area, "active/sj.png", {.at = {x, kBar.y + 10}, .anchor = ui::kBottom});
        // The pale thresholds carry a dark shadow over the window's light body.
        ui::label(area, fmt::format("{}{}", levels[i]->dayActValue, text(kActivity)),
                  {.size = 18, .color = kNeedInk, .shadow = true, .at = {x, kBar.y - 12}, .anchor = ui::kTop});
    }
    // The fill follows the thresholds rather than the plain value, so they are passed along with
    // it. A result of 50 gives a fill 304 wide, and at zero no fill is drawn.
    const float percent = gang::activityFillPercent(needs, value);
    if (percent > 0)
        ui::panel(area, "gang/exp.png",
                  {.size = ui::Size{percent * kFillWidth / 100, 20},
                   .source = {0, 0, 31, 20},
                   .insets = {5, 5, 21, 10},
                   .at = {kBar.x - kFillWidth / 2, kBar.y},
                   .anchor = ui::kLeft});
    // The last level's threshold serves as the target. Without levels it is 0, as back() must not
    // be called on an empty list.
    ui::label(area, fmt::format("{}/{}", value, needs.empty() ? 0 : needs.back()),
              {.size = 18, .at = kBar, .anchor = ui::kMiddle, .z = 1});

    // This layer starts at the bar's left end, so kMarkerX can be used for the boxes without
    // adding barLeft.
    auto* boxes = ui::layer(area, {.size = ui::Size{kBarWidth, 120}, .at = {barLeft, 80}});
    auto* menu = ui::menu(boxes, {.size = boxes->size(), .z = 1, .priority = menuPriority() - 1});
    for (std::size_t i = 0; i < levels.size(); ++i)
        addBox(*boxes, *menu, static_cast<int>(i), *levels[i], kMarkerX[i], value);
}

// Builds one box in one of three states: taken, ready to take, or not reached yet. The index is
// the position in dayLevels and is used again when the box is tapped.
void DialogGangTask::addBox(engine::Node& layer, engine::Menu& menu, int index, const VXGamgGangDayActInf& level,
                            float x, int value)
{
    ui::panel(layer, "checkin/bg.png",
              {.size = ui::Size{85, 80}, .source = {0, 0, 12, 12}, .insets = {6, 6, 2, 2}, .at = {x, 40}});
    const bool taken = isTaken(level);
    const bool reached = value >= level.dayActValue;
    // The picture's name ends in 1 for a taken box and in 0 otherwise, so a reached box differs
    // from an unreached one just by its stamp.
    const std::string picture = fmt::format("gang/{}_{}.png", level.image, taken ? 1 : 0);
    // The tag decides what a tap does. A reached box not yet taken is claimed; both a taken and an
    // unreached box show their contents.
    const int tag = !taken && reached ? kTakeBoxTag : kShowBoxTag;
    auto* button = ui::button(menu, {.skin = {picture, picture},
                                     .tag = tag,
                                     .sound = ui::Sound::Click,
                                     .onTap = [this, index](engine::MenuItem& item) {
                                         if (item.tag() == kTakeBoxTag) {
                                             // The levels are read again at the tap instead of
                                             // keeping a pointer to one, and the index is checked
                                             // in case there are fewer now.
                                             const auto levels = dayLevels();
                                             if (index >= static_cast<int>(levels.size()))
                                                 return;
                                             ui::showWait();
                                             gangData().sendMsgReceiveGangAward(levels[index]->dayActId);
                                         } else {
                                             showBoxContents(item);
                                         }
                                     }});
    // The index itself is stored in the pointer-sized user data, not an address. showBoxContents
    // turns it back the same way, so nothing may follow this value as a pointer.
    button->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(index)));
    button->setPosition({x, button->height() / 2 + 7});
    if (taken) {
        ui::sprite(button, "gang/ylq.png", {.at = ui::kCentered});
    } else if (reached) {
        auto* stamp = ui::sprite(button, "gang/klq.png", {.at = ui::kCentered});
        stamp->runAction(engine::act::repeatForever(engine::act::blink(kBlinkSeconds, 1)));
    }
}

// Shows what a box holds. It takes the level from the index stored in the button and returns
// quietly if that level no longer exists or the popup could not be created.
void DialogGangTask::showBoxContents(engine::Node& button)
{
    const int index = static_cast<int>(reinterpret_cast<std::intptr_t>(button.userData()));
    const auto levels = dayLevels();
    if (index < 0 || index >= static_cast<int>(levels.size()))
        return;
    const Level& row = *levels[index];
    // Doubled braces come out of fmt as single ones, so the title contains the colour markup {c
    // #ffff00} around the threshold.
    const std::string title =
        fmt::format("{}{{c #ffff00}}{}{{/c}}{}{}", text(kReach), row.dayActValue, text(kActivity), text(kReceived));
    auto* popup = CCFixBoxInfo::create(level() + 1, title, row.articleId, 1, true);
    if (!popup)
        return;
    // The popup is added to the window and not to the button, so the place is taken through world
    // coordinates into the window's own.
    const engine::Vec2 world = button.toWorld(button.center());
    const engine::Vec2 local = toLocal({world.x + button.width() / 2 - popup->width() / 2, world.y + button.height()});
    ui::add(this, popup, {.at = local, .z = 10});
}

// When the role no longer has a gang there is nothing left to show and the window closes.
// Otherwise both areas are rebuilt from the new data.
bool DialogGangTask::onRspMyGang(const vx::rsp_my_gang&)
{
    ui::closeWait();
    if (!gangData().getMyGang()) {
        close();
        return true;
    }
    initTaskList();
    initActivity();
    return true;
}

// Ends the wait and passes on the server's message, if there is one. The boxes are not redrawn
// here; that happens in onRspMyGang.
bool DialogGangTask::onRspReceiveGangAward(const vx::rsp_receive_gangactaward& answer)
{
    ui::closeWait();
    if (answer.has_tip())
        ui::tip(answer.tip());
    return true;
}

// Like the award answer, this leaves the list alone; onRspTask redraws it when the task data
// reports a change.
bool DialogGangTask::onRspReceiveGangTask(const vx::rsp_accept_gangtask& answer)
{
    ui::closeWait();
    if (answer.has_tip())
        ui::tip(answer.tip());
    return true;
}

// Accepting or handing in changes a task's status, so the list is rebuilt. The activity part is
// left as it is.
bool DialogGangTask::onRspTask()
{
    ui::closeWait();
    initTaskList();
    return true;
}
