/*
 * Works out which ways forward suit the refused map and the player, then draws one row with a
 * button for each. initSelf notes the map and whether it is one of the two story maps, then
 * initDetailInterface fills options_ from the map table, the role's level and the task list. The
 * panel's height, the rows and the button callbacks follow from options_, so it has to be complete
 * before drawing starts. A press reaches onClickGuide with its option, which sets the player going
 * or opens another dialog and then takes the panel away.
 */
#include "dialogs/daily/DialogKaDian.h"

#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "dialogs/daily/DialogDailyActive.h"
#include "dialogs/task/DialogSceneTask.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Screens.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/tasks/VXGamePlayerTask.h"

#include <fmt/format.h>

using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kAsksLevel{634};
constexpr TextId kCannotEnter{671};
constexpr TextId kYetLevel{673};
constexpr TextId kStoryTaskText{674};
constexpr TextId kGo{703};
constexpr TextId kBestMapText{704};
constexpr TextId kJournalText{705};
constexpr TextId kDailyText{706};

constexpr int kFirstStoryMap = 102;
constexpr int kSecondStoryMap = 201;
constexpr int kLowestForBestMap = 15;
constexpr int kLowestForDaily = 30;
constexpr Size kFullPanel{482, 316};
constexpr float kRowStep = 48;

int level()
{
    return ownRole().getAttr(attr::kLevel);
}

VXGamePlayerTask& tasks()
{
    return roleData<VXGamePlayerTask>();
}

// The first task of the thread, or null.
const VXGamePlayerTaskItem* firstOfThread(int thread)
{
    // Empty slots are skipped. With several tasks of one thread, the one with the lowest index
    // wins.
    for (int i = 0; i < tasks().getTaskCount(); ++i)
        if (const auto* task = tasks().getTaskItemByIndex(i); task && task->getThreadType() == thread)
            return task;
    return nullptr;
}

} // namespace

DialogKaDian* DialogKaDian::open(ui::Parent map, int mapId)
{
    return ui::add(map, create(mapId), {.tag = CCMyMap::kGuidanceTag});
}

DialogKaDian* DialogKaDian::create(int mapId)
{
    auto* dialog = engine::make<DialogKaDian>();
    return dialog->initSelf(mapId) ? dialog : nullptr;
}

bool DialogKaDian::initSelf(int mapId)
{
    setSize(engine::winSize());
    mapId_ = mapId;
    // Has to be set before initDetailInterface, which chooses both the story option and the longer
    // message by it.
    storyMap_ = mapId == kFirstStoryMap || mapId == kSecondStoryMap;
    initDetailInterface();
    return true;
}

int DialogKaDian::bestMapFor(int level)
{
    const VXGameMapData* best = nullptr;
    // A later map replaces the best one only with a strictly higher suit level, so the first of
    // equals stays. At level 37, outdoor maps suited from 20, 30 and 40 give the one from 30.
    for (const auto& [id, map] : VXGameMapMgr::getInstance()->maps())
        if (map.type == VXGameMapData::kOutdoor && map.suitMinLevel <= level &&
            (!best || map.suitMinLevel > best->suitMinLevel))
            best = &map;
    return best ? best->mapId : 0;
}

void DialogKaDian::initDetailInterface()
{
    // An id that the table lacks still gets a panel, with an empty name and a minimum level of 0.
    const auto* map = VXGameMapMgr::getInstance()->findMap(mapId_);
    // Names from the server's table, shown as they stand inside the message's mark-up.
    const std::string name = CCRichText::literal(map ? map->name : std::string());
    const int minLevel = map ? map->minLevel : 0;
    // Kept without mark-up treatment because it also goes into a row's plain label; the message
    // applies literal() to it separately.
    const std::string taskName = map ? map->mainTaskName : std::string();

    // The order of the pushes is the order of the rows from top to bottom.
    options_.clear();
    // Needs an unfinished opening task for this map and also a main task in the list, since the
    // button travels to that main task.
    if (storyMap_ && map && !tasks().hasMapOverTaskId(map->mainTaskId) && firstOfThread(VXGamePlayerTaskItem::kMain))
        options_.push_back(kStoryTask);
    // The level equal to the minimum still counts: with a minimum of 40, levels 15 to 40 get this
    // row. For an unknown map the minimum is 0, so the two tests cannot both hold and the row is
    // left out.
    if (level() <= minLevel && level() >= kLowestForBestMap)
        options_.push_back(kBestMap);
    if (firstOfThread(VXGamePlayerTaskItem::kFeeder))
        options_.push_back(kJournal);
    if (level() >= kLowestForDaily)
        options_.push_back(kDaily);

    // Each option missing from the full four takes 45 off the height: four options give 316, two
    // give 226, none gives 136.
    const Size panel{kFullPanel.width, kFullPanel.height - 45 * static_cast<float>(4 - options_.size())};
    const Vec2 middle = size().center();
    ui::panel(this, "commFrame/3.png", {.size = panel - Size{5, 5}, .insets = {{16, 16}, {4, 4}}, .at = middle});
    ui::panel(this, "commFrame/kuang2.png", {.size = panel - Size{3, 3}, .insets = {{42, 42}, {44, 44}}, .at = middle});
    auto* inner = ui::panel(this, "commFrame/main_bg_5.png",
                            {.size = panel, .insets = {{30, 30}, {36, 36}}, .at = middle, .z = 2});
    content_ = ui::node(inner, {.size = panel - Size{5, 5}, .at = ui::kCentered});
    const auto [width, height] = content_->size();

    ui::controlButton(content_, {.skin = ui::kCloseBtn,
                                 .size = {50, 50},
                                 .at = {width, height},
                                 .z = 1,
                                 .scale = 0.8f,
                                 .priority = kButtonPriority,
                                 .sound = ui::Sound::None,
                                 .onTap = [this] { onClickExitBtn(); }});

    ui::sprite(content_, "commFrame/titlebg.png", {.at = {width / 2, height - 27}, .scale = 1.3f});
    ui::sprite(content_, "comm/sxzb.png", {.at = {width / 2, height - 27}});
    const float lineY = height - 47;
    ui::sprite(content_, "roleinfo/line.png", {.at = {width / 2, lineY}});

    // Doubled braces come out of fmt as single ones, so the text holds colour marks such as {c
    // #5b3d0b} around each piece.
    const std::string message =
        storyMap_ ? fmt::format("{{c #5b3d0b}}{}{{/c}}{{c #f84606}}{}{{/c}}{{c #5b3d0b}}{}{{/c}}{{c #f84606}}{}{{/c}}"
                                "{{c #5b3d0b}}{},{}{{/c}}{{c #5b3d0b}}[{{/c}}{{c #f84606}}{}{{/c}}{{c #5b3d0b}}]{{/c}}",
                                text(kCannotEnter), name, text(kYetLevel), minLevel, text(kAsksLevel),
                                text(kStoryTaskText), CCRichText::literal(taskName))
                  : fmt::format("{{c #5b3d0b}}{}{{/c}}{{c #f84606}}{}{{/c}}{{c #5b3d0b}}{}{{/c}}{{c #f84606}}{}{{/c}}"
                                "{{c #5b3d0b}}{}{{/c}}",
                                text(kCannotEnter), name, text(kYetLevel), minLevel, text(kAsksLevel));
    // The orange map, level and task stand over a dark shadow on the light paper, beside the plain brown words.
    auto* says = ui::richText(nullptr, message, {.size = 20, .box = {panel.width, 30}, .shadow = true});
    // The text is built without a parent so that its height is known here; half of it is taken off
    // to keep the top edge 77 below the top of the content however tall the text is.
    ui::add(content_, says, {.at = {width / 2, height - 77 - says->height() / 2}, .anchor = ui::kMiddle});

    // The cast drops any fraction, so the rows start on a whole coordinate. With four options the
    // content is 311 high, the line lies at 264 and the rows' tops at 213, 165, 117 and 69; the
    // last row ends at 29.
    float y = static_cast<float>(static_cast<int>(lineY - 51));
    for (const int option : options_) {
        const std::string caption = option == kStoryTask ? fmt::format("{}:{}", text(kStoryTaskText), taskName)
                                    : option == kBestMap ? text(kBestMapText)
                                    : option == kJournal ? text(kJournalText)
                                                         : text(kDailyText);
        auto* row =
            ui::panel(content_, "login/frame1.png",
                      {.size = {275, 40}, .insets = {{12, 12}, {14, 12}}, .at = {30, y}, .anchor = ui::kTopLeft});
        auto* bullet = ui::sprite(row, "login/normal.png", {.at = {7, 20}, .anchor = ui::kLeft});
        ui::label(row, caption, {.size = 24, .at = {bullet->box().right() + 10, 20}, .anchor = ui::kLeft});
        // The button is a child of the content, not of its row, so its place is worked out from
        // the row's right edge and middle. The callback copies the option, as the loop variable is
        // gone by the time of a press.
        ui::controlButton(content_, {.skin = ui::kBtn3,
                                     .size = {95, 35},
                                     .caption = text(kGo),
                                     .fontSize = 24,
                                     .color = {91, 61, 11},
                                     .tag = option,
                                     .at = {row->box().right() + 26, y - 20},
                                     .anchor = ui::kLeft,
                                     .priority = kButtonPriority,
                                     .sound = ui::Sound::None,
                                     .onTap = [this, option] { onClickGuide(option); }});
        y -= kRowStep;
    }
}

void DialogKaDian::onClickExitBtn()
{
    ui::play(ui::Sound::Click);
    removeFromParent();
}

void DialogKaDian::onClickGuide(int tag)
{
    ui::play(ui::Sound::Click);
    // Can be null; the two travelling options then do nothing except close the panel.
    auto* player = CCMyPlayer::getMyPlayer(false);
    switch (tag) {
    case kStoryTask:
        // Looked up again at the press, because the task list can have changed since the row was
        // drawn.
        if (const auto* task = firstOfThread(VXGamePlayerTaskItem::kMain); task && player)
            player->gotoDoTask(task->getTaskId());
        break;
    case kBestMap:
        if (const int best = bestMapFor(level()); best && player) {
            const auto* map = VXGameMapMgr::getInstance()->findMap(best);
            // The map for automatic fighting is set only when the move was accepted.
            if (player->MoveToAddr(best, CCMyMap::kNoNpc, map->origin, CCMyPlayer::kNone))
                player->setAutoFightMap(best);
        }
        break;
    case kJournal:
        DialogSceneTask::open(1, 1);
        break;
    case kDaily:
        DialogDailyActive::open(1, DialogDailyActive::kDailyTab, -1);
        break;
    default:
        break;
    }
    // This runs inside the callback of a button that belongs to the panel, so the panel has to
    // outlive its removal until the callback has returned.
    engine::keepForFrame(this);
    removeFromParent();
}

void DialogKaDian::onEnter()
{
    Layer::onEnter();
    if (screens::scenes().running() == screens::SceneKind::Main)
        listenForTouches(kTouchPriority, true);
}

void DialogKaDian::onExit()
{
    stopListeningForTouches();
    Layer::onExit();
}

bool DialogKaDian::ccTouchBegan(const engine::Touch& /*touch*/)
{
    // Claims the touch and does nothing with it, so a tap beside the buttons leaves the panel
    // open.
    return true;
}
