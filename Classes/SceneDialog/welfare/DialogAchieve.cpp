/*
 * Shows the role's achievements by category and the next award that their points earn.
 * Construction builds the frame with its tabs, then registers the observer, then builds the reward
 * strip with its progress bar. A tab choice sets the category and refills the list, while the
 * strip depends only on the point total and the next award. Claiming sends a request and shows the
 * wait dialog; the answer comes back through the observer, which closes it. Finished achievements
 * only mark the list as stale, and the rebuild then runs once, from a timer or from the next
 * drawing pass, whichever comes first.
 */
#include "SceneDialog/welfare/DialogAchieve.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/CCObjectNum.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/ProgressBar.h"
#include "engine/ScrollView.h"
#include "gamebase/Articles.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/achieve/VXGamePlayerAchieve.h"
#include "logic/items/ArticleKinds.h"
#include "logic/tasks/VXGamePlayerTask.h"

#include <fmt/format.h>

#include <utility>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kNoTitle{107};
// The tab captions are read as this id plus the tab's index, so the texts must stay consecutive
// and in the order of the categories.
constexpr TextId kFirstCategory{293}; // to 298
constexpr TextId kPointsNeeded{530};
constexpr TextId kAward{848};
constexpr TextId kNotReached{880};
constexpr int kAchieveGuide = 14;
constexpr TextId kAllTaken{950};

constexpr int kCategories = 6;
// Tab tags are 10000 plus the category, so tag 10001 selects category 1. onChangeAchieveType
// subtracts that 10000 and must change along with this value.
constexpr int kFirstTab = 10001;
constexpr int kStoryCategory = 2;
constexpr int kStoryOffset = 10; // The story's chapters follow the first ten achievements.
constexpr int kListTag = 3001;
constexpr int kSkillClass = 19;
// Integer division keeps only the class: 19000012 / 1000000 gives 19, which is kSkillClass.
constexpr int kClassDivisor = 1000000; // An article id begins with its class.

constexpr float kRowHeight = 50;
constexpr Size kHeaderSize{845, 39};
constexpr float kListHeight = 298;
constexpr float kStripHeight = 125;
constexpr Size kBarSize{760, 18};
constexpr Size kCellSize{66, 66};
constexpr Size kTabSize{112, 35};
// Centres of the five columns, shared by the header and the rows, so that a change here moves both
// together.
constexpr float kColumns[] = {72.325f, 263, 447.1f, 604.9f, 769.275f};

constexpr engine::Color kFinishedColor{28, 161, 1};
constexpr engine::Color kOpenColor{93, 61, 9};

VXGamePlayerAchieve& achievements()
{
    return roleData<VXGamePlayerAchieve>();
}

// Of the story's tasks that the role holds, the one of the highest section; the first of them on a tie.
const VXGamePlayerTaskItem* furthestMainTask(const VXGamePlayerTask& tasks)
{
    const VXGamePlayerTaskItem* furthest = nullptr;
    for (int i = 0; i < tasks.getTaskCount(); ++i) {
        const auto* task = tasks.getTaskItemByIndex(i);
        // The strict comparison is what keeps the earlier task when two have the same section. The
        // result stays null when the role holds no task of the main thread.
        if (task && task->getThreadType() == VXGamePlayerTaskItem::kMain &&
            (!furthest || task->getMainSectionId() > furthest->getMainSectionId()))
            furthest = task;
    }
    return furthest;
}

// A category tab's picture with its name on it; the chosen tab's name is darker.
Node* tabFace(std::string_view picture, const std::string& name, engine::Color color)
{
    auto* face = ui::panel(nullptr, picture, {.size = kTabSize});
    ui::label(face, name, {.size = 24, .color = color, .at = ui::kCentered, .anchor = ui::kMiddle});
    return face;
}

} // namespace

DialogAchieve* DialogAchieve::create(int level)
{
    auto* dialog = engine::make<DialogAchieve>(level);
    return dialog->initItem() ? dialog : nullptr;
}

DialogAchieve* DialogAchieve::open(int level)
{
    return ui::openDialog(create(level));
}

// Rounds towards zero, so 3 of 7 gives "42%". It doesn't cap the result: 15 of 10 gives "150%". A
// goal of 0 or less gives "0%".
std::string DialogAchieve::percentText(int count, int needNum)
{
    // A table may name no goal, and a count may be large: neither may divide by 0 or overflow.
    const long long percent = needNum > 0 ? static_cast<long long>(count) * 100 / needNum : 0;
    return fmt::format("{}%", percent);
}

bool DialogAchieve::initItem()
{
    if (!initSelf("achieve/title.png", true, {890, 615}))
        return false;
    buildFrame();
    registrations() += achievements().appendObserver(MakeDelegate(this, &DialogAchieve::achieveObserver));
    buildRewardStrip();
    setTag(kTag);
    setBackKeyEnabled(true);
    return true;
}

// Acts only while guide 14 is the current one. It moves the guide on one step, then gives it the
// places to tap: the take button, if there is one, and the exit button.
void DialogAchieve::setGuideClickPosition()
{
    auto* guide = GameComm::getGuideLayer();
    if (!guide || guide->getCurGuideId() != kAchieveGuide)
        return;
    GameComm::toDoNextGuide(true);
    // The guide layer is fetched again because moving to the next step may have replaced or
    // removed it; the earlier pointer must not be used after that call.
    guide = GameComm::getGuideLayer();
    if (!guide)
        return;
    // There is no take button when all awards are taken or the award's box has no template, so the
    // guide then gets the exit button alone.
    if (takeButton_)
        guide->onReceiveClickPosition(takeButton_->toWorld(takeButton_->center()), takeButton_->size(), false);
    if (auto* exit = getExitButton())
        guide->appendClickPoint(exit->toWorld({0, 0}), exit->size());
}

void DialogAchieve::keyBackClicked()
{
    // The back key is ignored during a wait, so the dialog stays open until the answer to a claim
    // has been handled.
    if (GameComm::isExistWaitDialog())
        return;
    ui::play(ui::Sound::Close);
    GameComm::removeDialogScene(kTag);
}

void DialogAchieve::buildFrame()
{
    auto& inner = content();
    const auto [width, height] = inner.size();
    ui::cover(inner, "commFrame/main_bg_2.png");
    ui::panel(inner, "commFrame/main_bg_3.png",
              {.size = Size{width - 10, height - 10}, .at = {width / 2, height / 2}, .anchor = ui::kMiddle});

    std::vector<ui::Column> columns;
    for (int i = 0; i < 5; ++i)
        columns.push_back({.x = kColumns[i], .picture = fmt::format("achieve/title{}.png", i + 1)});
    ui::header(inner, {.size = kHeaderSize, .columns = columns, .at = {width / 2, height - 62}});

    // The list's host must exist before a tab is activated below, because choosing a tab leads to
    // initAchieveItem, which clears this node and fills it again.
    listHost_ = ui::node(inner, {.size = Size{kHeaderSize.width, kListHeight},
                                 .at = {(width - kHeaderSize.width) / 2, height - 82 - kListHeight}});

    // The width of 712 is six tabs of 112 with five gaps of 8. A change to the number or size of
    // the tabs needs a new width here to keep the bar centred.
    auto* bar = ui::menu<CCMenuSimple>(inner, {.size = Size{712, 35}, .at = {(width - 712) / 2, height - 40}});
    for (int i = 0; i < kCategories; ++i) {
        const std::string caption = text(kFirstCategory + i);
        const int tag = kFirstTab + i;
        auto* tab = engine::MenuItemSprite::create(tabFace("commBtn/pagemenu1.png", caption, {143, 88, 0}),
                                                   tabFace("commBtn/pagemenu2.png", caption, {104, 46, 0}),
                                                   [this, tag] { onChangeAchieveType(tag); });
        tab->setTag(tag);
        tab->setAnchor(engine::kAnchorCenter);
        tab->setPosition({kTabSize.width / 2 + (kTabSize.width + 8) * static_cast<float>(i), kTabSize.height / 2});
        bar->addChild(tab);
    }
    ui::activateTab(*bar, kFirstTab);
}

void DialogAchieve::buildRewardStrip()
{
    auto& inner = content();
    const float width = inner.width();
    auto* strip = ui::panel(inner, "commFrame/bg_act.png",
                            {.size = Size{width, kStripHeight}, .at = {0, 0}, .anchor = ui::kBottomLeft});
    // The award's texts and buttons get a node of their own, so that initAchieveAward can clear
    // them without removing points_, which sits on the strip itself.
    reward_ = ui::node(strip, {.size = strip->size()});

    auto* frame = ui::panel(inner, "main/exp.png",
                            {.size = kBarSize, .at = {width / 2, kStripHeight + 22}, .anchor = ui::kMiddle});
    if ((bar_ = engine::ProgressBar::create("main/green.png"))) {
        // The picture is stretched sideways to the width of the frame; its height is left as it
        // is.
        bar_->setScale(kBarSize.width / bar_->width(), 1);
        bar_->setAnchor(engine::kAnchorCenter);
        bar_->setPosition(frame->center());
        frame->addChild(bar_);
    }
    // The white points, and the award's texts below, read over a dark shadow on the light strip.
    points_ =
        ui::label(strip, "", {.size = 18, .shadow = true, .at = {width / 2, kStripHeight - 14}, .anchor = ui::kMiddle});

    initAchieveAward();
    // updateBar reads needValue_ and writes to points_ without a null check, so both must be set
    // before it is called.
    needValue_ = achievements().getNextAwardNeedValue();
    updateBar();
}

void DialogAchieve::updateBar()
{
    const int total = achievements().getFinishAchieveTotalValue();
    // A total of 150 with 200 needed fills 75 percent. A need of 0 or less counts as full, which
    // also avoids a division by zero, and a total past the need stays at 100.
    const float percent = needValue_ <= 0 || total >= needValue_
                              ? 100.0f
                              : static_cast<float>(total) * 100 / static_cast<float>(needValue_);
    if (bar_)
        bar_->setPercentage(percent);
    points_->setText(fmt::format("{}/{}", total, needValue_));
}

void DialogAchieve::onChangeAchieveType(int tag)
{
    // The first choice is made while the dialog is being built, not by the player, so it plays no
    // sound.
    if (!firstSelection_)
        ui::play(ui::Sound::Tab);
    firstSelection_ = false;
    category_ = tag - 10000;
    initAchieveItem(category_);
}

void DialogAchieve::initAchieveItem(int category)
{
    // A category of -1 means that none is chosen, and the list is then left untouched.
    if (category == -1)
        return;
    listHost_->removeAllChildren();
    const auto& all = achievements().getAchieves();
    const int count =
        static_cast<int>(std::ranges::count_if(all, [&](const auto& a) { return a.getAchieveType() == category; }));

    // The height comes from the same category test as the loop below, so the rows fill the node
    // exactly: three rows make 150. An empty category gives a height of 0.
    auto* list = ui::node(nullptr, {.size = Size{kHeaderSize.width, kRowHeight * static_cast<float>(count)}});
    int row = 0;
    int finished = 0;
    for (int index = 0; index < static_cast<int>(all.size()); ++index) {
        // The position passed on counts through the achievements of all categories, starting at 1,
        // while the row counts only those shown. The finished count grows as rows are added, so
        // they must be added in table order.
        if (all[index].getAchieveType() == category)
            addRow(*list, all[index], index + 1, row++, finished);
    }
    ui::scroll(listHost_, list, {.size = listHost_->size(), .tag = kListTag});
}

void DialogAchieve::addRow(Node& list, const VXGamePlayerAchieveItem& achieve, int position, int row, int& finished)
{
    // Positions are measured from the bottom, so rows are placed downwards from the top: in a list
    // 150 high, row 0 sits at 100 and row 2 at 0.
    auto* line = ui::node(list, {.size = Size{kHeaderSize.width, kRowHeight},
                                 .at = {0, list.height() - kRowHeight * static_cast<float>(row + 1)}});
    ui::cover(*line, position % 2 == 1 ? "commFrame/1.png" : "commFrame/2.png");

    // The role may have no record of an achievement, which then counts as not finished.
    const auto* mine = achievements().getMyAchieveItem(achieve.getAchieveId());
    const bool done = mine && mine->status == 1;
    const engine::Color color = done ? kFinishedColor : kOpenColor;
    // A finished achievement's green reads over a dark shadow on the stripes.
    const bool shadow = done;
    const float middle = kRowHeight / 2;

    ui::label(line, achieve.getAchieveName(),
              {.size = 20, .color = color, .shadow = shadow, .at = {kColumns[0], middle}, .anchor = ui::kMiddle});
    ui::richText(line, achieve.getAchieveDesc(),
                 {.size = 20,
                  .color = color,
                  .box = Size{160, 0},
                  .shadow = shadow,
                  .at = {kColumns[1], middle},
                  .anchor = ui::kMiddle});
    if (done) {
        ui::sprite(line, "achieve/finish.png", {.at = {kColumns[2], middle}});
        ++finished;
    } else {
        ui::label(line, stateText(achieve, position, finished),
                  {.size = 20, .color = color, .shadow = shadow, .at = {kColumns[2], middle}, .anchor = ui::kMiddle});
    }
    const auto* title = achievements().getTitleItem(achieve.getTitleId());
    ui::label(line, title ? title->getTitleName() : text(kNoTitle),
              {.size = 20, .color = color, .shadow = shadow, .at = {kColumns[3], middle}, .anchor = ui::kMiddle});
    ui::label(line, fmt::format("{}", achieve.getAchieveValue()),
              {.size = 20, .color = color, .shadow = shadow, .at = {kColumns[4], middle}, .anchor = ui::kMiddle});
}

// Gives the progress text of an unfinished achievement. Most categories compare the role's count
// with the goal; the story category works from the achievement's position and from how many rows
// above it are finished.
std::string DialogAchieve::stateText(const VXGamePlayerAchieveItem& achieve, int position, int finished) const
{
    if (achieve.getAchieveType() != kStoryCategory) {
        const auto* mine = achievements().getMyAchieveItem(achieve.getAchieveId());
        return mine ? percentText(mine->doCount, achieve.getNeedNum()) : "0%";
    }
    // Only the first chapter that is not finished shows how far the story has come in it.
    const int section = position - kStoryOffset;
    // Position 13 is section 3. With two finished rows above it the difference is 1, so its
    // progress is shown; section 4 below it, still with two finished, gives 2 and reads as not
    // reached.
    if (section - finished != 1)
        return text(kNotReached);
    const auto& tasks = roleData<VXGamePlayerTask>();
    const auto* task = furthestMainTask(tasks);
    const auto* record = tasks.getMainSectoinById(section);
    if (!task || !record || record->taskCount <= 0)
        return text(kNotReached);
    if (task->getMainSectionIndex() > record->taskCount)
        engine::log("This is a unfinish tesk");
    // Task 3 of a section with 8 tasks gives "37.5%". The check above has already ruled out a task
    // count of 0.
    return fmt::format("{:.1f}%", static_cast<double>(task->getMainSectionIndex()) * 100 / record->taskCount);
}

void DialogAchieve::initAchieveAward()
{
    reward_->removeAllChildren();
    // The button was a child of the node just cleared. Without this reset, the early returns below
    // would leave setGuideClickPosition with a pointer to a removed button.
    takeButton_ = nullptr;
    const float width = reward_->width();
    const float middle = reward_->height() / 2;

    const auto* award = achievements().getAchieveAwardItem(achievements().getNextAwardIndex());
    if (!award) {
        ui::label(reward_, text(kAllTaken),
                  {.size = 22, .shadow = true, .at = {width / 2, middle}, .anchor = ui::kMiddle});
        return;
    }
    ui::label(reward_, fmt::format("{}{}{}", award->needValue, text(kPointsNeeded), text(kAward)),
              {.size = 20, .shadow = true, .at = {50, middle}, .anchor = ui::kLeft});

    const auto* box = findTemplate<VXGameArticlesFixedBox>(award->boxId);
    // Without a box template the strip keeps only the text of the needed points, with no articles
    // and no take button.
    if (!box)
        return;
    for (int i = 0; i < box->getItemCount(); ++i) {
        const articleItem item = box->items()[i];
        const auto* article = findTemplate(item.id);
        // A skipped article leaves its place empty, because positions follow the index in the box:
        // item 0 starts at 235 and item 2 at 397.
        if (!article)
            continue;
        const int articleId = item.id;
        auto* cell = ui::button(reward_, {.skin = {"commFrame/bg_article.png", "commFrame/bg_article.png"},
                                          .size = kCellSize,
                                          .tag = articleId,
                                          .at = {235 + 81.0f * static_cast<float>(i), middle},
                                          .anchor = ui::kLeft,
                                          .sound = ui::Sound::None});
        cell->setCallback([this, articleId](engine::MenuItem& tapped) { onClickArticlesItem(tapped, articleId); });
        const bool skill = articleId / kClassDivisor == kSkillClass;
        ui::sprite(cell, (skill ? "skill/" : "equip/") + article->getImage() + ".png",
                   {.at = ui::kCentered, .scale = 1.3f});
        if (auto* count = CCObjectNum::create("shop/goldn.png", item.count, 0.8f)) {
            count->setAnchor({1, 0});
            count->setPosition({kCellSize.width - 5, 10});
            cell->addChild(count);
        }
    }

    const bool reached = achievements().getFinishAchieveTotalValue() >= award->needValue;
    // The index is copied so that the tap callback holds a plain number and not a pointer to the
    // award's record.
    const int index = award->index;
    takeButton_ = ui::button(reward_, {.skin = {reached ? "commBtn/btn4_n.png" : "commBtn/btn4_u.png",
                                                "commBtn/btn4_s.png", "commBtn/btn4_u.png"},
                                       .size = Size{136, 55},
                                       .picture = "achieve/getaward.png",
                                       .enabled = reached,
                                       .tag = index,
                                       .at = {width - 80, middle},
                                       .anchor = ui::kRight,
                                       .sound = ui::Sound::Click,
                                       .onTap = [this, index] { onClickGetAchieveAward(index); }});
}

// Only asks for the award. The strip changes when the observer receives the claimed event, which
// also closes the wait dialog opened here.
void DialogAchieve::onClickGetAchieveAward(int index)
{
    achievements().reqAchieveAward(index);
    ui::showWait();
}

void DialogAchieve::onClickArticlesItem(Node& icon, int articleId)
{
    ui::play(ui::Sound::Click);
    auto* popup =
        CCArticlesInfoLayer::createArticleInfo(level() + 1, articleId, CCArticlesInfoLayer::kCatalogue, true, true);
    if (!popup)
        return;
    popup->setPosition(icon.toWorld({0, 0}) - Vec2{180, 150});
    addChild(popup);
}

// Every event closes the wait dialog, whatever its kind. A claimed award redraws the strip at once
// but not the list, whose rows don't show claims.
bool DialogAchieve::achieveObserver(const AchieveEvent& event)
{
    ui::closeWait();
    if (event.kind == AchieveEvent::kAwardClaimed) {
        initAchieveAward();
        // The next award has a new goal, so this must be read again before the bar is updated.
        needValue_ = achievements().getNextAwardNeedValue();
        updateBar();
    } else if (event.kind == AchieveEvent::kAchieveFinished) {
        // A notice reports each achievement that it finishes; the list is built once for all of them, before the
        // frame that follows the notice is drawn (or on the next frame when nothing is drawn).
        rebuildPending_ = true;
        timers().after("rebuild", 0, [this] { rebuildIfPending(); });
    }
    return true;
}

// Called by both the timer and visit. The first call clears the flag and rebuilds; the other finds
// it cleared and returns, so several finished achievements cost one rebuild.
void DialogAchieve::rebuildIfPending()
{
    if (!std::exchange(rebuildPending_, false))
        return;
    timers().cancel("rebuild");
    initAchieveItem(category_);
    // New points may have reached the award's goal, so the strip is rebuilt too, to enable the
    // take button.
    initAchieveAward();
    updateBar();
}

void DialogAchieve::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    // The rebuild must come before the base class draws the children: the frame then shows the new
    // rows, and no child is removed while the children are being visited.
    rebuildIfPending();
    DialogSceneComm::visit(renderer, parentToWorld);
}
