/*
 * Shows the role's tasks in two tabs that share one set of panels. initItem first lays down empty
 * holders, which later methods find by tag, clear and refill. The story tab pages through sections
 * in a grid of numbered tasks. The side tab works as a chain: building the groups activates the
 * first group, which builds its tasks and activates the first of them, which fills the description
 * and the rewards. An update from the task module redraws the open tab by the same path.
 */
#include "dialogs/task/DialogSceneTask.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyPlayer.h"
#include "engine/CharMapLabel.h"
#include "engine/ScrollView.h"
#include "engine/TableView.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Saturated.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/tasks/VXGamePlayerTask.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <map>

using engine::Node;
using engine::Size;
using engine::Vec2;
using Task = VXGamePlayerTaskItem;

namespace {

constexpr TextId kGang{177};
constexpr TextId kNew{363};
constexpr TextId kDone{531};
constexpr TextId kGo{703};
constexpr TextId kTaken{891};
constexpr TextId kStoryTab{991};
constexpr TextId kSideTab{992};

constexpr engine::Color kTaskColor{100, 26, 0};
constexpr engine::Color kEntryColor{93, 61, 9};
constexpr engine::Color kTabColor{57, 34, 14};
constexpr engine::Color kOverlayColor{255, 244, 212, 255};
constexpr Size kCellSize{215, 60};
constexpr float kLeftWidth = 140;
constexpr float kRightWidth = 705;
constexpr int kColumns = 3;
constexpr int kVisibleRows = 4;
// Height given to one group in the left panel; the group's frame is 60 high, which leaves 10
// between neighbours.
constexpr float kFeederRow = 70;
// Region groups are keyed by map index, from 0 up, so -1 cannot clash with one.
constexpr int kGangGroup = -1;

struct Picture {
    int articleId;
    std::string_view picture;
};
// Rewards with these ids are drawn as a picture with a plain number beside it; others become item
// cells that open a description when tapped.
constexpr std::array kAwardPictures{Picture{10010001, "task/coin.png"}, Picture{10020001, "task/gold.png"},
                                    Picture{10050001, "task/exp_role.png"}, Picture{10060001, "task/exp_pet.png"}};

VXGamePlayerTask& tasks()
{
    return roleData<VXGamePlayerTask>();
}

// Skips empty entries, so the visitor gets a real task. A return inside the visitor ends the work
// on that task, not the walk.
template <class Visit>
void eachTask(Visit visit)
{
    auto& all = tasks();
    for (int index = 0; index < all.getTaskCount(); ++index) {
        if (auto* task = all.getTaskItemByIndex(index))
            visit(*task);
    }
}

// Gives -1 for a map that is not found. Callers rely on this to leave the task out of the region
// groups.
int mapIndexOf(const Task& task)
{
    const auto* map = VXGameMapMgr::getInstance()->findMap(task.getRecMapId());
    return map ? map->index : -1;
}

// Division rounded up: 7 by 3 is 9 / 3 = 3, and 6 by 3 is 8 / 3 = 2. Zero or less gives 0, and the
// 64-bit sum cannot overflow for a value near the top of the int range.
int ceilDiv(int value, int by)
{
    return value <= 0 ? 0 : static_cast<int>((std::int64_t{value} + by - 1) / by);
}

engine::NineSlice* cellFrame(std::string_view picture, Size size)
{
    return ui::panel(nullptr, picture, {.size = size});
}

} // namespace

DialogSceneTask::DialogSceneTask(int level) : DialogSceneComm(level) {}
DialogSceneTask::~DialogSceneTask() = default;

DialogSceneTask* DialogSceneTask::create(int level, int tab)
{
    auto* dialog = engine::make<DialogSceneTask>(level);
    return dialog->initItem(tab) ? dialog : nullptr;
}

DialogSceneTask* DialogSceneTask::open(int level, int tab)
{
    return ui::openDialog(create(level, tab));
}

int DialogSceneTask::sectionCount() const
{
    return tasks().getMainSectionCount();
}

// The tag must be that of a holder made by buildPanels, since the result is dereferenced without a
// check.
Node& DialogSceneTask::contentChild(int tag) const
{
    return *content().childByTag(tag);
}

bool DialogSceneTask::initItem(int tab)
{
    if (!initSelf("task/title.png", true, {890, 615}))
        return false;
    // Holds the requested tab until buildTabs opens it.
    shownTab_ = tab;
    // Has to come before buildTabs, because opening the story tab draws from the current section
    // and task found here.
    findCurrentMainTask();
    buildPanels();
    buildTabs();
    // Registered last, so that an update finds the panels and tabs it redraws.
    registrations() += tasks().appendObserver(MakeDelegate(this, &DialogSceneTask::onTaskRsp));
    return true;
}

void DialogSceneTask::findCurrentMainTask()
{
    currentSection_ = 0;
    bool found = false;
    eachTask([&](const Task& task) {
        // Of several main tasks the one in the highest section wins, and among equals the one
        // listed last.
        if (task.getThreadType() != Task::kMain || task.getMainSectionId() < currentSection_)
            return;
        currentSection_ = task.getMainSectionId();
        const auto* row = tasks().getDBTaskByTaskId(task.getTaskId());
        // A task without a row gets 0, which the grid reads as no known current task: nothing is
        // scrolled to or marked as current.
        currentSeq_ = row ? row->seqId : 0;
        currentMainTask_ = task.getTaskId();
        found = true;
    });
    // Without a main task the section count serves as the section id, which shows the story's last
    // section.
    if (!found)
        currentSection_ = sectionCount();
}

void DialogSceneTask::buildPanels()
{
    auto& layer = content();
    const auto [width, height] = layer.size();
    ui::cover(layer, "commFrame/main_bg_8.png");

    const Size leftSize{kLeftWidth, height - 15};
    auto* left =
        ui::panel(layer, "NewTask/ntask_kuang1.png", {.size = leftSize, .at = {79, height / 2}, .anchor = ui::kMiddle});
    const float leftRight = left->x() + leftSize.width / 2;
    const float top = left->y() + leftSize.height / 2;
    // The frame is placed by its middle and the holder by its lower left corner, so half the size
    // comes off to lay one over the other. The holders on the right are placed the same way.
    ui::node(
        layer,
        {.size = leftSize, .tag = kLeftTag, .at = {left->x() - leftSize.width / 2, left->y() - leftSize.height / 2}});

    // The middle between the left panel's right edge and the layer's right edge.
    const float rightX = (width + leftRight) / 2;
    auto* upper = ui::panel(layer, "NewTask/ntask_kuang1.png",
                            {.size = {kRightWidth, 305}, .at = {rightX, top - 305.0f / 2}, .anchor = ui::kMiddle});
    const Vec2 upperCorner{upper->x() - kRightWidth / 2, upper->y() - 305.0f / 2};
    ui::node(layer, {.size = Size{kRightWidth, 305}, .tag = kGridTag, .at = upperCorner});

    const float middleTop = upperCorner.y - 10;
    ui::panel(layer, "NewTask/ntask_kuang1.png",
              {.size = {kRightWidth, 115}, .at = {rightX, middleTop - 115.0f / 2}, .anchor = ui::kMiddle});
    const Vec2 middleCorner{upperCorner.x, middleTop - 115};
    ui::node(layer, {.size = Size{kRightWidth, 115}, .tag = kDescTag, .at = middleCorner});

    // The rewards get the height left below the description, down to the layer's bottom.
    ui::node(layer, {.size = Size{kRightWidth, middleCorner.y}, .tag = kAwardTag, .at = {middleCorner.x, 0}});
}

void DialogSceneTask::buildTabs()
{
    auto& layer = content();
    bool hasFeeder = false;
    eachTask([&](const Task& task) { hasFeeder = hasFeeder || task.getThreadType() == Task::kFeeder; });
    // The side tab depends on a feeder task; a gang task alone does not bring it up.
    const int count = hasFeeder ? 2 : 1;

    tabMenu_ = ui::menu<CCMenuSimple>(
        layer,
        {.size = Size{52, 302}, .at = {layer.width() + 10, layer.height() - 302}, .priority = menuPriority() - 1});
    for (int tab = 0; tab < count; ++tab) {
        auto* button =
            engine::MenuItemImage::create("commBtn/tab_s.png", "commBtn/tab_n.png", [this, tab] { ClickTab(tab); });
        const float tabHeight = button->height();
        ui::add(tabMenu_, button,
                {.tag = tab,
                 .at = {tabMenu_->width() / 2 - 10, tabMenu_->height() - tabHeight / 2 - (tabHeight + 5) * tab}});
        ui::sideCaption(*button, text(tab == 0 ? kStoryTab : kSideTab),
                        {.size = 26, .color = kTabColor, .box = {25, 35}, .spacing = 10, .offset = {0, -2}});
        if (tab == kFeederTab)
            addFeederRedNotice(*button);
    }
    // A requested tab that was not built has no button here, and then no tab is opened.
    if (auto* requested = tabMenu_->childByTag<engine::MenuItem>(shownTab_)) {
        const int wanted = shownTab_;
        // Cleared so that ClickTab does not take the requested tab for one that is open already.
        shownTab_ = -1;
        ClickTab(wanted);
        tabMenu_->SetSelectItem(requested);
        requested->selected();
    }
    // With a single tab there is nothing to choose, so the menu is hidden, though its button has
    // been used to open the tab.
    tabMenu_->setVisible(count > 1);
}

// Tabs

void DialogSceneTask::ClickTab(int tab)
{
    // A tap on the open tab is ignored, without sound or rebuilding. The first activation passes
    // in any case.
    if (tab == shownTab_ && !firstActivation_)
        return;
    if (!std::exchange(firstActivation_, false))
        ui::play(ui::Sound::Tab);
    shownTab_ = tab;
    if (tab == kMainTab) {
        showMainStory();
    } else {
        // The notice about a missing main task hangs on the content layer, not in a panel, so
        // clearing the panels would leave it lying over the side tab.
        content().removeChildByTag(kNoMainTaskTag);
        initFeedList();
    }
}

bool DialogSceneTask::onTaskRsp()
{
    // The open tab is drawn again directly and not through ClickTab, which would ignore it as
    // already shown.
    if (shownTab_ == kMainTab) {
        showMainStory();
    } else if (shownTab_ == kFeederTab) {
        content().removeChildByTag(kNoMainTaskTag);
        initFeedList();
    }
    return true;
}

void DialogSceneTask::showMainStory()
{
    content().removeChildByTag(kNoFeederTag);
    // The feeder groups share the left panel with the section picture; a tab shows only its own.
    auto& left = contentChild(kLeftTag);
    for (const auto& child : left.children()) {
        if (child->tag() != kSectionHeaderTag && child->tag() != kSectionPictureTag)
            child->removeFromParent();
    }
    // Passing the shown section keeps the page the player had turned to. This call also sets the
    // number range that initMainTaskList draws, so it has to come first.
    initMainSectionList(shownSection_);
    initMainTaskList();
    initTaskDesc(currentMainTask_);
    initTaskAward(currentMainTask_);
}

// The main story

void DialogSceneTask::initCurSectionSeq()
{
    // The sections before the shown one, by id, each as its first row; walked over the rows, since the shown id
    // comes from the server.
    std::map<int, int> counts;
    // Rows with an id below 1 or not below the shown section are passed over, and emplace ignores
    // a repeated id, so no section is counted twice.
    for (int index = 0; index < sectionCount(); ++index) {
        const auto* row = tasks().getMainSectoinByIndex(index);
        if (row && row->sectionId >= 1 && row->sectionId < shownSection_)
            counts.emplace(row->sectionId, row->taskCount);
    }
    // With 5 and 8 tasks in sections one and two, section three with 6 tasks starts at 13 and ends
    // at 13 + 6 - 1 = 18. Section one with 5 tasks runs from 1 to 4.
    int before = 0;
    for (const auto& [section, count] : counts)
        before = saturatedSum(before, count);
    // The story is numbered from 0, and number 0 is never listed.
    const auto* shown = tasks().getMainSectoinById(shownSection_);
    firstSeq_ = before == 0 ? 1 : before;
    // A section without a row counts as 0 tasks, which puts the last number below the first and
    // leaves the grid's rows empty.
    lastSeq_ = saturated(std::int64_t{before} + (shown ? shown->taskCount : 0) - 1);
}

void DialogSceneTask::initMainSectionList(int section)
{
    // A section of -1 asks for the one with the current main task.
    shownSection_ = section == -1 ? currentSection_ : section;
    // Must follow the change of shownSection_, from which it works out the first and last numbers.
    initCurSectionSeq();
    auto& left = contentChild(kLeftTag);
    const int sections = sectionCount();

    // The header is built once and afterwards just updated. initFeedList clears the whole left
    // panel, so it is built again after a visit to the side tab.
    if (auto* header = left.childByTag(kSectionHeaderTag)) {
        auto* menu = header->childByTag(kHeaderMenuTag);
        if (auto* previous = menu->childByTag<engine::MenuItem>(kPreviousTag)) {
            // At the first section the arrow is disabled and also drawn in its selected look; the
            // next arrow does the same at the last section.
            previous->setEnabled(shownSection_ > 1);
            shownSection_ < 2 ? previous->selected() : previous->unselected();
        }
        if (auto* next = menu->childByTag<engine::MenuItem>(kNextTag)) {
            next->setEnabled(shownSection_ < sections);
            shownSection_ < sections ? next->unselected() : next->selected();
        }
        if (auto* counter = header->childByTag<engine::Label>(kCounterTag))
            counter->setText(fmt::format("{}/{}", shownSection_, sections));
    } else {
        // The z of 1 keeps the header above the section picture, which is removed and added again
        // at each call.
        auto* built = ui::layer(left, {.size = Size{left.width(), 70}, .tag = kSectionHeaderTag, .z = 1});
        auto* menu = ui::menu(built, {.size = built->size(), .tag = kHeaderMenuTag, .priority = menuPriority() - 1});
        // The same arrow picture serves both directions, mirrored for this one.
        auto* previous = engine::MenuItemSprite::create(ui::sprite(nullptr, "task/next_n.png", {.flipX = true}),
                                                        ui::sprite(nullptr, "task/next_s.png", {.flipX = true}),
                                                        ui::withSound(ui::Sound::Click, [this] { clickMainNext(-1); }));
        ui::add(menu, previous, {.tag = kPreviousTag, .at = {previous->width() / 2, menu->height() / 2}});
        auto* next = engine::MenuItemImage::create("task/next_n.png", "task/next_s.png",
                                                   ui::withSound(ui::Sound::Click, [this] { clickMainNext(1); }));
        ui::add(menu, next, {.tag = kNextTag, .at = {menu->width() - next->width() / 2, menu->height() / 2}});
        previous->setEnabled(shownSection_ > 1);
        if (shownSection_ <= 1)
            previous->selected();
        next->setEnabled(shownSection_ < sections);
        if (shownSection_ >= sections)
            next->selected();
        ui::sprite(built, "task/tab_bg.png", {.at = ui::kCentered});
        ui::label(built, fmt::format("{}/{}", shownSection_, sections),
                  {.size = 22, .tag = kCounterTag, .at = ui::kCentered, .anchor = ui::kMiddle});
    }

    const std::string picture = fmt::format("task/sec{}.png", shownSection_);
    // The former picture must go first, or it would stay in the panel along with the new one.
    left.removeChildByTag(kSectionPictureTag);
    ui::sprite(left, picture, {.rect = engine::Rect{0, 0, 140, 558}, .tag = kSectionPictureTag, .at = ui::kCentered});
}

void DialogSceneTask::clickMainNext(int direction)
{
    // The disabled arrows keep the step within the sections. Paging changes the picture and the
    // grid, while the description and rewards stay with the current main task.
    initMainSectionList(shownSection_ + direction);
    initMainTaskList();
}

int DialogSceneTask::rowCount() const
{
    const auto* shown = tasks().getMainSectoinById(shownSection_);
    // No section of the story has this many rows; a count from the server beyond it would have the table measure
    // rows for ever.
    constexpr int kMostRows = 1000;
    return std::min(ceilDiv(shown ? shown->taskCount : 0, kColumns), kMostRows);
}

Size DialogSceneTask::cellSize() const
{
    const auto& grid = contentChild(kGridTag);
    return {grid.width() / kColumns, grid.height() / kVisibleRows};
}

void DialogSceneTask::initMainTaskList()
{
    auto& grid = contentChild(kGridTag);
    grid.removeAllChildren();
    const Size row{grid.width(), grid.height() / kVisibleRows};
    auto* table = ui::table(grid, {.size = grid.size(),
                                   .rowSize = row,
                                   .priority = menuPriority() - 1,
                                   .count = [this] { return rowCount(); },
                                   .fill = [this](Node& cell, int index) { fillRow(cell, index); }});
    // Scrolling makes sense just in the section of the current task, and when that task's number
    // is known.
    if (shownSection_ != currentSection_ || currentSeq_ == 0)
        return;
    // Rows are counted from 1 here: with numbers from 13 and the current task at 25, the 13th cell
    // lies in row 5.
    const int currentRow = ceilDiv(saturated(std::int64_t{currentSeq_} - firstSeq_ + 1), kColumns);
    const int rows = ceilDiv(saturated(std::int64_t{lastSeq_} + 1 - firstSeq_), kColumns);
    // The first term shows the top of the list, and the second moves on until the current row is
    // the lowest in view. For row 5 of 6, with rows of 76.25 in a grid of 305, that is -152.5 +
    // 76.25 = -76.25.
    if (currentRow * row.height > grid.height())
        table->setContentOffset({0, (grid.height() - rows * row.height) + (currentRow - kVisibleRows) * row.height});
}

void DialogSceneTask::fillRow(Node& cell, int row) const
{
    cell.removeAllChildren();
    // Numbers near the top of the range come from the server's section counts.
    const std::int64_t first = std::int64_t{firstSeq_} + std::int64_t{kColumns} * row;
    // A row beyond the last number stays empty. Section one with a count of 10 has 4 rows, but its
    // numbers 1 to 9 fill 3 of them.
    if (first > lastSeq_)
        return;
    const std::int64_t last = std::min<std::int64_t>(first + kColumns - 1, lastSeq_);
    const float width = contentChild(kGridTag).width();
    const float height = cell.height();
    const std::string sectionPicture = fmt::format("task/art{}.png", shownSection_);
    // The 64-bit counter lets the loop end even if the last number is the largest int, where an
    // int would overflow on the final step.
    for (std::int64_t seq = first; seq <= last; ++seq) {
        const auto column = static_cast<int>(seq - first);
        const auto* entry = tasks().getDBTaskBySeqId(static_cast<int>(seq));
        // With the current number 25, 24 is done, 25 is current and 26 is to come. A current
        // number of 0 makes both tests false, so the cells are drawn as done.
        const bool current = currentSeq_ != 0 && seq == currentSeq_;
        const bool toCome = currentSeq_ != 0 && seq > currentSeq_;
        const std::string_view look = current  ? "NewTask/ntask_kuang3.png"
                                      : toCome ? "NewTask/ntask_kuang4.png"
                                               : "NewTask/ntask_kuang2.png";
        // The middles of the three columns: in a width of 705 they lie at 117.5, 352.5 and 587.5.
        auto* box = ui::panel(
            cell, look, {.size = kCellSize, .at = {width / 6 + width * column / 3, height / 2}, .anchor = ui::kMiddle});
        // A number without an entry still gets its box and marks, just without text.
        if (entry) {
            ui::label(box, entry->seqName,
                      {.size = 22,
                       .color = kTaskColor,
                       .at = {kCellSize.width / 2, 0.75f * kCellSize.height},
                       .anchor = ui::kMiddle,
                       .z = 1});
            ui::label(box, entry->title,
                      {.size = 22,
                       .color = kTaskColor,
                       .at = {kCellSize.width / 2, 0.25f * kCellSize.height},
                       .anchor = ui::kMiddle,
                       .z = 1});
        }
        const auto addSectionPicture = [&] {
            const Size size = ui::pictureSize(sectionPicture);
            // A picture without a height is left out, because the scale below divides by it.
            if (size.height <= 0)
                return;
            auto* mark = ui::sprite(box, sectionPicture, {.scale = (kCellSize.height - 4) / size.height});
            mark->setPosition({size.width / 2, kCellSize.height / 2});
        };
        if (current) {
            addSectionPicture();
        } else if (!toCome) {
            // The section picture marks the current task; in a finished section it goes to the
            // last task instead.
            if (seq == lastSeq_)
                addSectionPicture();
            auto* done = ui::sprite(box, "commFrame/done.png");
            done->setPosition({kCellSize.width - done->width() / 2, kCellSize.height - done->height() / 2});
        }
    }
}

void DialogSceneTask::initTaskDesc(int taskId)
{
    auto& desc = contentChild(kDescTag);
    desc.removeAllChildren();
    // An id of 0 means that there is no task and brings up the notice; another id takes the notice
    // away again.
    if (taskId != 0) {
        content().removeChildByTag(kNoMainTaskTag);
        const auto* task = tasks().getTaskItem(taskId);
        // A task that is no longer in the list leaves the panel empty, without the notice.
        if (!task)
            return;
        auto* picture = ui::sprite(desc, "task/ntask_taskdesc.png");
        picture->setPosition({picture->width() / 2, desc.height() / 2});
        auto* words =
            CCRichText::create(fmt::format("{}\r\n\r\n{}", task->getTaskTitle(), task->getTaskDesc()),
                               {desc.width() - 50, desc.height() - 10}, 1, GameComm::getFontName(), 22, kTaskColor, 1);
        const float pictureTop = picture->y() + picture->height() / 2;
        // The text's own height is taken off so that its top lies 10 below the picture's top,
        // however long it is.
        ui::add(desc, words, {.at = {picture->x() + picture->width() / 2 + 5, pictureTop - words->height() - 10}});
        return;
    }
    // Repeated updates without a task keep the notice that is there instead of stacking another on
    // it.
    if (content().childByTag(kNoMainTaskTag))
        return;
    const float top = desc.y() + desc.height();
    // Reaches from just above the layer's bottom to the top of the description panel, so it covers
    // the rewards as well.
    auto* overlay = ui::colorLayer(
        content(), kOverlayColor,
        {.size = Size{content().width() - desc.x() - 2, top - 5}, .tag = kNoMainTaskTag, .at = {desc.x(), 5}});
    const Size girl = ui::pictureSize("set/girl.png");
    // Fits the figure to the notice's height less 5; a picture without a height keeps the scale 1,
    // which avoids a division by zero.
    const float scale = girl.height > 0 ? (overlay->height() - 5) / girl.height : 1;
    auto* figure = ui::sprite(overlay, "set/girl.png", {.scale = scale});
    figure->setPosition({girl.width * scale / 2 + 35, girl.height * scale / 2});
    auto* none = ui::sprite(overlay, "task/no_task.png", {.anchor = ui::kLeft});
    none->setPosition({figure->x() + girl.width * scale / 2 + 5, overlay->height() / 2});
}

void DialogSceneTask::initTaskAward(int taskId)
{
    auto& awards = contentChild(kAwardTag);
    awards.removeAllChildren();
    if (taskId == 0)
        return;
    auto* picture = ui::sprite(awards, "task/ntask_taskaward.png");
    picture->setPosition({picture->width() / 2, awards.height() / 2});
    auto* items =
        ui::menu(awards, {.size = awards.size(),
                          .at = {picture->x() + picture->width() / 2 + 15, picture->y() - picture->height() / 2},
                          .priority = menuPriority() - 1});

    std::vector<articleItem> entries;
    // A task that has left the list gives no entries, and the loop below draws nothing.
    if (const auto* task = tasks().getTaskItem(taskId))
        entries = task->rewards();
    float x = 32.5f;
    int cells = 0;
    for (const auto& entry : entries) {
        // Entries without an id, a count or a template are passed over before x or cells move on,
        // so they leave no gap.
        if (entry.id == 0 || entry.count == 0 || !findTemplate(entry.id))
            continue;
        // Picture rewards advance x by 180, from 32.5 to 212.5 and so on, while item cells are
        // placed by their own count in the items menu.
        const auto own = std::ranges::find(kAwardPictures, entry.id, &Picture::articleId);
        if (own != kAwardPictures.end()) {
            auto* icon = ui::sprite(awards, own->picture);
            icon->setPosition({x + icon->width() / 2, awards.height() - 15 - icon->height() / 2});
            ui::label(awards, fmt::format("{}", entry.count),
                      {.size = 22,
                       .color = kTaskColor,
                       .at = {icon->x() + icon->width() / 2 + 5, icon->y()},
                       .anchor = ui::kLeft});
            x += 180;
            continue;
        }
        auto* normal = CCArticleWithCount::create(entry.id, entry.count, "commFrame/bg_article.png", "shop/goldn.png",
                                                  true, false, 0);
        // Built a second time with the same look, because the menu item takes a separate node for
        // its selected state.
        auto* selected = CCArticleWithCount::create(entry.id, entry.count, "commFrame/bg_article.png", "shop/goldn.png",
                                                    true, false, 0);
        auto* button = engine::MenuItemSprite::create(normal, selected,
                                                      [this](engine::MenuItem& item) { ClickShowArticleInfo(item); });
        // The tag carries the item's id, which ClickShowArticleInfo reads from the tapped button.
        ui::add(items, button,
                {.tag = entry.id,
                 .at = {button->width() / 2 + 32.5f + cells * (button->width() + 5), button->height() / 2}});
        ++cells;
    }

    auto* walk = ui::menu(awards, {.size = awards.size(), .priority = menuPriority() - 1});
    const Size size = ui::pictureSize("commBtn/btn6_n.png");
    // The button is silent because ClickGotoDoTask plays the click itself.
    ui::button(walk, {.skin = ui::kBtn6,
                      .caption = text(kGo),
                      .color = kTaskColor,
                      .tag = taskId,
                      .at = {walk->width() - size.width / 2 - 20, size.height / 2 + 15},
                      .sound = ui::Sound::None,
                      .onTap = [this, taskId] { ClickGotoDoTask(taskId); }});
}

void DialogSceneTask::ClickGotoDoTask(int taskId)
{
    ui::play(ui::Sound::Click);
    // Removing the dialog from its parent may drop the last other reference to it, so this one
    // keeps it alive until the method ends.
    const engine::Ref<Node> self(this);
    removeFromParent();
    CCMyPlayer::getMyPlayer()->gotoDoTask(taskId);
}

void DialogSceneTask::ClickShowArticleInfo(Node& button)
{
    auto* popup = CCArticlesInfoLayer::createArticleInfo(level() + 1, button.tag(), 6, false, true);
    if (!popup)
        return;
    // World coordinates, because the button sits inside nested nodes while the popup is added to
    // the dialog itself.
    const Vec2 corner = button.toWorld({0, 0});
    popup->setPosition({corner.x - popup->width() / 2, corner.y + button.height() / 2});
    addChild(popup, 10);
}

// The feeder tab

void DialogSceneTask::initFeedList()
{
    auto& left = contentChild(kLeftTag);
    // Also takes away the story's header and section picture, which initMainSectionList builds
    // again when that tab returns.
    left.removeAllChildren();
    struct Entry {
        int tag;
        std::string label;
    };
    std::vector<Entry> entries;
    bool gang = false;
    // The regions from index 0 up, each named by the receive map of its first task.
    std::map<int, const Task*> regions;
    eachTask([&](const Task& task) {
        // One gang task that is not over is enough to bring up the gang group.
        gang = gang || (task.getThreadType() == Task::kGang && task.getStatus() != Task::kOver);
        if (task.getThreadType() != Task::kFeeder)
            return;
        // The map orders the regions by index, and emplace keeps the first task of each. Tasks
        // whose map is not found have -1 and get no group.
        if (const int index = mapIndexOf(task); index >= 0)
            regions.emplace(index, &task);
    });
    if (gang)
        entries.push_back({kGangGroup, text(kGang)});
    for (const auto& [index, first] : regions) {
        if (const auto* map = VXGameMapMgr::getInstance()->findMap(first->getRecMapId()))
            entries.push_back({index, map->name});
    }

    if (entries.empty()) {
        // The notice is put up once and stays when an update again finds no groups.
        if (content().childByTag(kNoFeederTag))
            return;
        auto* overlay = ui::panel(content(), "commFrame/main_bg_8.png",
                                  {.size = content().size(), .tag = kNoFeederTag, .at = ui::kCentered, .z = 5});
        auto* role = ui::sprite(overlay, "task/role.png");
        role->setPosition({role->width() / 2, role->height() / 2});
        ui::sprite(overlay, "task/no_task.png", {.at = {0.75f * overlay->width(), 0.75f * overlay->height()}});
        return;
    }

    const float n = static_cast<float>(entries.size());
    auto* menu = CCMenuSimple::create();
    menu->setSize({left.width(), kFeederRow * n});
    menu->setTouchPriority(menuPriority() - 1);
    engine::MenuItem* firstItem = nullptr;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int tag = entries[i].tag;
        auto* item = engine::MenuItemSprite::create(cellFrame("NewTask/ntask_kuang2.png", {left.width() - 10, 60}),
                                                    cellFrame("NewTask/ntask_kuang3.png", {left.width() - 10, 60}),
                                                    [this, tag] { ClickFeederList(tag); });
        ui::label(item, entries[i].label,
                  {.size = 24, .color = kEntryColor, .at = ui::kCentered, .anchor = ui::kMiddle});
        // The first group's middle lies 35 below the top, half of its 70, and the next ones follow
        // 70 apart.
        ui::add(menu, item, {.tag = tag, .at = {menu->width() / 2, menu->height() - 35 - kFeederRow * i}});
        if (!firstItem)
            firstItem = item;
    }
    if (kFeederRow * n <= left.height() - 10) {
        ui::add(left, menu, {.at = {left.width() / 2 - menu->width() / 2, left.height() - kFeederRow * n}});
    } else {
        auto* view = engine::ScrollView::create({left.width(), left.height() - 10}, menu);
        view->setDirection(engine::ScrollView::Direction::Vertical);
        view->setTouchPriority(menuPriority() - 2);
        ui::add(left, view, {.at = {0, 5}});
        // Starts the list at its top: 8 groups need 560, so a view of 500 gets an offset of -60.
        view->setContentOffset({left.width() / 2 - menu->width() / 2, (left.height() - 10) - kFeederRow * n});
        menu->setClipNode(view);
    }
    // There is a first item because an empty list has returned above. Activating it runs
    // ClickFeederList, which fills the grid.
    firstItem->selected();
    firstItem->activate();
    menu->SetSelectItem(firstItem);
}

void DialogSceneTask::ClickFeederList(int group)
{
    initFeedTaskList(group);
}

void DialogSceneTask::initFeedTaskList(int group)
{
    auto& grid = contentChild(kGridTag);
    grid.removeAllChildren();
    const float column = grid.width() / kColumns;
    const float row = grid.height() / kVisibleRows;
    std::vector<const Task*> shown;
    eachTask([&](const Task& task) {
        // The gang group takes gang tasks of whatever status; a region takes the feeder tasks
        // received on its map.
        if (group == kGangGroup ? task.getThreadType() == Task::kGang
                                : task.getThreadType() == Task::kFeeder && mapIndexOf(task) == group)
            shown.push_back(&task);
    });
    // Leaves the grid empty, and ensures that there is a first item to activate further down.
    if (shown.empty())
        return;

    auto* menu = CCMenuSimple::create();
    // As high as the rows it needs, so 7 tasks make 3 rows.
    menu->setSize({grid.width(), ceilDiv(static_cast<int>(shown.size()), kColumns) * row});
    menu->setTouchPriority(menuPriority() - 1);
    engine::MenuItem* firstItem = nullptr;
    for (size_t i = 0; i < shown.size(); ++i) {
        const Task& task = *shown[i];
        // The callback keeps the id rather than the task, and the task is looked up again by it
        // when the button is tapped.
        const int taskId = task.getTaskId();
        auto* item = engine::MenuItemSprite::create(cellFrame("NewTask/ntask_kuang2.png", kCellSize),
                                                    cellFrame("NewTask/ntask_kuang3.png", kCellSize),
                                                    [this, taskId] { ClickTaskBtn(taskId); });
        ui::label(item, task.getTaskTitle(),
                  {.size = 22,
                   .color = kTaskColor,
                   .at = {kCellSize.width / 2, 0.75f * kCellSize.height},
                   .anchor = ui::kMiddle,
                   .z = 1});
        // A status other than accepted or acceptable is shown as done.
        const auto [status, color] = task.getStatus() == Task::kAccepted ? std::pair{kTaken, engine::Color{44, 79, 161}}
                                     : task.getStatus() == Task::kCanAccept
                                         ? std::pair{kNew, engine::Color{184, 0, 129}}
                                         : std::pair{kDone, engine::Color{66, 47, 20}};
        ui::label(item, fmt::format("({})", text(status)),
                  {.size = 22,
                   .color = color,
                   .at = {kCellSize.width / 2, 0.25f * kCellSize.height},
                   .anchor = ui::kMiddle,
                   .z = 1});
        const int index = static_cast<int>(i);
        // Fills from the top left: index 4 is column 1 of row 1, so its middle lies 1.5 columns
        // from the left and 1.5 rows below the top.
        ui::add(menu, item,
                {.tag = taskId,
                 .at = {column / 2 + (index % kColumns) * column,
                        menu->height() - (index / kColumns + 1) * row + row / 2}});
        if (!firstItem)
            firstItem = item;
    }
    // Three rows of 76.25 take 228.75 and fit into 299; a fourth makes 305, so from there on the
    // list scrolls.
    if (menu->height() <= grid.height() - 6) {
        ui::add(grid, menu, {.at = {grid.width() / 2 - menu->width() / 2, grid.height() - menu->height()}});
    } else {
        auto* view = engine::ScrollView::create({grid.width(), grid.height() - 6}, menu);
        view->setDirection(engine::ScrollView::Direction::Vertical);
        view->setTouchPriority(menuPriority() - 2);
        ui::add(grid, view, {.at = {0, 3}});
        view->setContentOffset({0, (grid.height() - 6) - menu->height()});
        menu->setClipNode(view);
    }
    // Activating the first task runs ClickTaskBtn, so the description and rewards match the new
    // group at once.
    firstItem->selected();
    firstItem->activate();
    menu->SetSelectItem(firstItem);
}

void DialogSceneTask::ClickTaskBtn(int taskId)
{
    initTaskDesc(taskId);
    initTaskAward(taskId);
}

void DialogSceneTask::addFeederRedNotice(Node& node)
{
    int count = 0;
    eachTask([&](const Task& task) {
        // Counts gang tasks by the same rule by which initFeedList shows their group, so tasks
        // that are over add nothing.
        if (task.getThreadType() == Task::kFeeder ||
            (task.getThreadType() == Task::kGang && task.getStatus() != Task::kOver))
            ++count;
    });
    // Removed before the count is tested, so a repeated call neither stacks badges nor leaves an
    // old one behind at zero.
    node.removeChildByTag(kFeederRedTag);
    if (count == 0)
        return;
    auto* badge = ui::sprite(node, "comm/notice_red.png",
                             {.tag = kFeederRedTag, .at = {node.width(), node.height() - 10}, .z = 1});
    // The digits are cut from the picture in cells of 14 by 25, starting with '0'.
    auto* digits = engine::CharMapLabel::create(fmt::format("{}", count), "shop/goldn.png", {14, 25}, '0');
    ui::add(badge, digits, {.at = ui::kCentered, .anchor = ui::kMiddle});
}
