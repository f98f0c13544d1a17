/*
 * Sweeps the remaining runs of a daily-task map and plays back their outcomes. Building fails
 * unless the daily record and the map's overlay with its data are there. A tap on the start button
 * checks VIP status, cost and remaining runs, then either sends the request or offers a refresh of
 * the map. The answer replaces the tip on the left with a scrolling list, which a one-second timer
 * fills from a queue of nodes made beforehand. When the queue is empty a closing animation plays,
 * and its end enables the button again and redraws price and purchase count.
 */
#include "deputy/DialogMopUp.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/items/Rewards.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "deputy/VXDeputyBase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "logic/rewards/VXGamePlayerVipMgr.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::Node;
using engine::Vec2;

namespace {

constexpr TextId kGold{308};
constexpr TextId kCost{473};
constexpr TextId kPetExperience{502};
constexpr TextId kExperience{558};
constexpr TextId kRunsToBuy{1129};
constexpr TextId kGirlTip{1130};
constexpr TextId kPrice{1132};
constexpr TextId kRefreshFirst{1133};
constexpr TextId kNoRunsLeft{1134};
constexpr TextId kVipOnly{1136};
constexpr TextId kFreeForVips{1211};
constexpr TextId kRules{31, TextTable::Help};

constexpr char kSheet[] = "active/saodang/saodang.plist";
// The sheet is shared by every sweep dialog alive, one that could not be built included.
int sheetUsers = 0;
constexpr char kReveal[] = "reveal";
constexpr engine::Color kInk{123, 72, 38};
constexpr int kGoldPerRun = 5;
constexpr int kHighestPayingVipLevel = 2;
constexpr int kRewardColumns = 5;
constexpr float kRewardRowHeight = 75;
constexpr float kResultGap = 10;

VXGamePlayerDailyTask& dailyTasks()
{
    return roleData<VXGamePlayerDailyTask>();
}

engine::Sprite* addSheetPicture(Node& parent, std::string_view name, const ui::Placement& placement)
{
    return ui::add(parent, engine::make<engine::Sprite>(engine::frameCache().frame(name)), placement);
}

// Insets of one width on every side.
ui::Rect rim(std::string_view picture, float width)
{
    return {{width, width}, ui::pictureSize(picture) - ui::Size{2 * width, 2 * width}};
}

void addGirlTip(Node& holder)
{
    auto* girl = ui::sprite(holder, "set/girl.png", {.scale = 0.75f});
    girl->setPosition({girl->box().width / 2, holder.height() / 2});
    auto* bubble =
        ui::sprite(holder, "commFrame/tip_frame.png", {.at = {girl->x() + girl->width() / 2, holder.height() * 0.75f}});
    ui::richText(bubble, text(kGirlTip),
                 {.size = 26,
                  .color = kInk,
                  .box = {195, 853},
                  .spacing = 5,
                  .at = {32.5f, bubble->height() - 5},
                  .anchor = ui::kTopLeft});
}

Node* createResultFrame(int rewardCount)
{
    constexpr char kPicture[] = "active/saodang/saodang_frame.png";
    if (rewardCount <= kRewardColumns)
        return ui::sprite(nullptr, kPicture);
    // Subtracting one first keeps a full row from counting as a new one: 10 rewards give 9 / 5 = 1
    // extra row and a height of 219, 11 give 2 rows and 294. Up to five never get here.
    const int extraRows = (rewardCount - 1) / kRewardColumns;
    return ui::panel(nullptr, kPicture,
                     {.size = {386, extraRows * kRewardRowHeight + 144}, .insets = {110, 40, 150, 25}});
}

void addResultHeading(Node& node, const QuickInfo& outcome)
{
    const float y = node.height() - 17.5f;
    auto* name = ui::richText(nullptr, outcome.itemName, {.box = {node.width(), 22}});
    name->setFontColor(engine::kBlack);
    ui::add(node, name, {.at = {20, y}, .anchor = ui::kLeft});

    const auto* coin = ui::sprite(node, "comm/redAndblue_l.png", {.at = {node.width() - 5, y}, .anchor = ui::kRight});
    ui::label(node, fmt::format("{}:{}", text(kCost), outcome.consumed.count),
              {.size = 20, .color = kInk, .at = {coin->box().x - 5, y}, .anchor = ui::kRight});
}

void addResultRewards(engine::Menu& menu, const QuickInfo& outcome, const ui::ArticleCallback& onTap)
{
    const auto [width, height] = menu.size();
    const float y = height - 50;
    ui::label(menu.parent(), fmt::format("{}{}", text(kExperience), outcome.exp),
              {.size = 20, .color = kInk, .at = {width / 4, y}});
    ui::label(menu.parent(), fmt::format("{}{}", text(kPetExperience), outcome.petExp),
              {.size = 20, .color = kInk, .at = {width * 3 / 4, y}});

    // Five cells are taken to fill 330, which leaves six equal gaps: a frame 386 wide gets 56 / 6,
    // or about 9.3, between and beside the cells.
    const float step = (width - 330) / 6;
    for (int index = 0; index < std::ssize(outcome.articles); ++index) {
        const int column = index % kRewardColumns;
        auto* cell = ui::reward(menu, outcome.articles[index], {.anchor = ui::kTop, .onTap = onTap});
        // Integer division picks the row before the row height is applied: index 7 lands in column
        // 2 of row 1, 75 below the first row.
        cell->setPosition({step * (column + 1) + cell->width() * (column + 0.5f),
                           y - 15 - index / kRewardColumns * kRewardRowHeight});
    }
}

} // namespace

DialogMopUp::DialogMopUp(int level) : DialogSceneComm(level)
{
    // The first dialog alive loads the sheet, before initSelf looks up any of its frames.
    if (sheetUsers++ == 0)
        engine::frameCache().loadSheet(kSheet);
}

DialogMopUp::~DialogMopUp()
{
    if (--sheetUsers == 0)
        engine::frameCache().unloadSheet(kSheet);
}

DialogMopUp* DialogMopUp::open(ui::Parent host, int level, int dailyTaskType)
{
    return ui::add(host, create(level, dailyTaskType));
}

DialogMopUp* DialogMopUp::create(int level, int dailyTaskType)
{
    auto* dialog = engine::make<DialogMopUp>(level);
    dialog->setTag(kTag);
    return dialog->initSelf(dailyTaskType) ? dialog : nullptr;
}

bool DialogMopUp::initSelf(int dailyTaskType)
{
    dailyTaskType_ = dailyTaskType;
    // The window itself is set up first, then the two conditions are tested, so the panels below
    // are built only when there is a record to count purchases from and map data to price.
    if (!initSelf("active/saodang/saodang_title.png", true, {785, 500}) || !dailyTasks().findMyDaily(dailyTaskType) ||
        !setDeputyData())
        return false;
    registrations() += dailyTasks().rsgObserve(MakeDelegate(this, &DialogMopUp::onRspQuickBack));

    const auto [width, height] = content().size();
    const float split = width * 0.6f;
    auto* background = ui::cover(content(), "commFrame/1.png", rim("commFrame/1.png", 11));
    ui::cover(*background, "commFrame/kuang2.png", rim("commFrame/kuang2.png", 40));
    ui::sprite(content(), "commFrame/light4.png", {.at = {split, height / 2}});
    initLeft(*ui::node(content(), {.size = ui::Size{split, height}}));
    initRight(*ui::node(content(), {.size = ui::Size{width - split, height}, .at = {split, 0}}));
    return true;
}

bool DialogMopUp::setDeputyData()
{
    overlay_ = VXDeputyBase::current();
    return overlay_ && overlay_->getDeputyData();
}

const VXObjDeputyData& DialogMopUp::deputyData() const
{
    // Static, because a reference is returned. The blank record lets the price and the tap handler
    // go on working after the map is gone.
    static const VXObjDeputyData blank;
    return overlay_ ? *overlay_->getDeputyData() : blank;
}

void DialogMopUp::initLeft(Node& left)
{
    resultsFrame_ = ui::panel(left, "commFrame/2.png",
                              {.size = left.size() - ui::Size{44, 66},
                               .insets = rim("commFrame/2.png", 11),
                               .tag = kResultsFrameTag,
                               .at = {left.width() / 2, left.height() / 2 + 22}});
    const ui::Rect frame = resultsFrame_->box();
    addSheetPicture(left, "saodang_result.png", {.at = {frame.x, frame.top() + 5}, .anchor = ui::kBottomLeft});
    leaveCount_ = ui::label(left, "",
                            {.size = 18,
                             .color = kInk,
                             .tag = kLeaveCountTag,
                             .at = {frame.right(), frame.top() + 5},
                             .anchor = ui::kBottomRight});
    // These two fill leaveCount_ and resultsFrame_, so they have to follow their creation. The tip
    // stays in the frame until a first answer comes.
    setLeaveCount();
    setScroll(true);
}

void DialogMopUp::initRight(Node& right)
{
    const auto [width, height] = right.size();
    const auto* heading = addSheetPicture(right, "saodang_rule.png", {.at = {15, height - 22}, .anchor = ui::kTopLeft});
    const float lineY = height * 0.31f;
    ui::add(right, CCLine::create("active/saodang/saodang_line.png", width - 10),
            {.at = {width / 2, lineY}, .anchor = ui::kMiddle});
    // The white rules read by their dark shadow on the stripe that also bears the brown price and results.
    ui::richText(right, text(kRules),
                 {.box = {width - 30, height},
                  .spacing = 5,
                  .shadow = true,
                  .at = {15, (heading->box().y + lineY) / 2},
                  .anchor = ui::kLeft});
    price_ = ui::label(right, "", {.size = 20, .color = kInk, .tag = kPriceTag, .at = {width / 2, height * 0.2f}});
    setPay();

    sweepButton_ = ui::button(right, {.skin = ui::kBtn4.withDisabled("commBtn/btn4_u.png"),
                                      .at = {width / 2, 15},
                                      .anchor = ui::kBottom,
                                      .priority = menuPriority() - 1,
                                      .sound = ui::Sound::Click,
                                      .onTap = [this] { onClickSaoDang(); }});
    addSheetPicture(*sweepButton_, "saodang_start.png", {.at = ui::kCentered});
}

void DialogMopUp::setLeaveCount()
{
    // Without the record the old text stays. The subtraction is done in 64 bits: 5 purchasable and
    // 2 bought shows 3.
    if (const auto* daily = dailyTasks().findMyDaily(dailyTaskType_))
        leaveCount_->setText(
            fmt::format("{}{}", text(kRunsToBuy), std::int64_t{daily->getCanBuyCount()} - daily->getBuyCount()));
}

void DialogMopUp::setPay()
{
    const VXObjDeputyData& data = deputyData();
    // The order of the tests matters: with no runs left even a high VIP level is told to refresh
    // or that the runs are used up, not that the sweep is free. For levels up to 2, three runs
    // show 3 * 5 = 15, multiplied in 64 bits.
    if (data.remainCount < 1)
        price_->setText(text(data.canSendRefresh ? kRefreshFirst : kNoRunsLeft));
    else if (VXGamePlayerVipMgr::getInstance()->getCurVipLv() > kHighestPayingVipLevel)
        price_->setText(text(kFreeForVips));
    else
        price_->setText(fmt::format("{}{}{}", text(kPrice), std::int64_t{data.remainCount} * kGoldPerRun, text(kGold)));
}

void DialogMopUp::setBtnState(bool enabled)
{
    sweepButton_->setEnabled(enabled);
    enabled ? sweepButton_->unselected() : sweepButton_->selected();
}

void DialogMopUp::updataShow()
{
    // Only the first update after a refresh request redraws the numbers; the exchange reads and
    // clears the flag in one step, so later updates return here.
    if (!std::exchange(refreshPending_, false))
        return;
    setPay();
    setLeaveCount();
}

// The results

void DialogMopUp::setScroll(bool girlTip)
{
    // Everything of the previous view hangs on one tagged holder, so removing that child clears
    // the tip or an old list in one go. container_ is dropped too, as it lies inside that holder.
    resultsFrame_->removeChildByTag(kResultsHolderTag);
    container_.reset();
    auto* holder = ui::node(resultsFrame_, {.size = resultsFrame_->size(), .tag = kResultsHolderTag});
    girlTip ? addGirlTip(*holder) : runScroll(*holder);
}

void DialogMopUp::runScroll(Node& holder)
{
    // The nodes are all made now, since the container's full height, each node plus a gap of 10,
    // must be known before the first one is placed. Until then they are outside the scene, kept
    // alive by the queue's references.
    unrevealed_.clear();
    unrevealedHeight_ = 0;
    for (int index = 0; index < dailyTasks().getQuickInfoCount(); ++index)
        unrevealedHeight_ += unrevealed_.emplace_back(createResultNode(index))->height() + kResultGap;

    viewSize_ = holder.size() - ui::Size{0, 10};
    container_ = ui::layer(nullptr, {.size = ui::Size{holder.width(), unrevealedHeight_}});
    ui::scroll(holder, container_, {.size = viewSize_, .at = {0, 5}, .priority = menuPriority() - 2});
    // With n results the timer fires n + 1 times: once for each node and once more to find the
    // queue empty. No results at all lead straight to the closing animation on the first tick.
    registrations().timers().every(kReveal, 1, [this](float) { onShowActive(); });
}

Node* DialogMopUp::createResultNode(int index)
{
    const QuickInfo outcome = dailyTasks().getQuickInfoByIndex(index);
    Node* node = createResultFrame(std::ssize(outcome.articles));
    addResultHeading(*node, outcome);

    // A successful run gets its rewards; a failed one shows its reason if it has one, and
    // otherwise just the heading.
    if (outcome.result) {
        auto* menu = ui::menu<CCMenuClip>(node, {.size = node->size(), .priority = menuPriority() - 1});
        menu->setClipNode(resultsFrame_);
        addResultRewards(*menu, outcome, [this](int articleId) { onClickImage(articleId); });
    } else if (!outcome.failDesc.empty()) {
        const auto [width, height] = node->size();
        ui::richText(node, outcome.failDesc,
                     {.size = 24,
                      .color = kInk,
                      .box = {width * 0.6f, height},
                      .spacing = 5,
                      .at = {width / 2, height * 0.4f},
                      .anchor = ui::kMiddle});
    }
    return node;
}

void DialogMopUp::onClickImage(int articleId) const
{
    ui::articleInfo(level() + 1)(articleId);
}

void DialogMopUp::onShowActive()
{
    if (unrevealed_.empty()) {
        registrations().timers().cancel(kReveal);
        showFinishAction();
        return;
    }

    // unrevealedHeight_ doubles as the y of the next node's bottom edge, so results fill the
    // container from the top down. Two results 140 high make 300: the first drops it to 150 and is
    // centred at 220, the second drops it to 0 and is centred at 70.
    Node& node = *unrevealed_.front();
    unrevealedHeight_ -= node.height() + kResultGap;
    ui::add(
        container_, &node,
        {.at = {container_->width() / 2, unrevealedHeight_ + node.height() / 2}, .anchor = ui::kMiddle, .scale = 0});
    node.runAction(act::sequence({act::delay(0.2f), act::scaleTo(0.3f, 1)}));
    // Popped only after it was added: the container now holds the node, which the queue had kept
    // alive until then.
    unrevealed_.pop_front();
    // As soon as the revealed part outgrows the view, the container moves so that the newest
    // result's lower edge sits at the bottom of the view. With the two results above and a view
    // 200 high, 150 revealed stays put and 300 moves it to y 0.
    if (container_->height() - unrevealedHeight_ > viewSize_.height)
        container_->runAction(act::moveTo(0.2f, {(viewSize_.width - container_->width()) / 2, -unrevealedHeight_}));
}

void DialogMopUp::showFinishAction()
{
    auto* finish = ui::node(content(), {.size = engine::winSize(), .tag = kFinishTag, .at = ui::kCentered});
    ui::colorLayer(finish, ui::dim(125));
    addSheetPicture(*finish, "saodang_light.png", {.at = ui::kCentered})
        ->runAction(act::repeatForever(act::rotateTo(1.5f, 90)));
    // These steps last 0.2 + 0.5 + 0.5 = 1.2 seconds, and the last of them calls removeAction,
    // which takes away the whole tagged node, this picture included.
    addSheetPicture(*finish, "saodang_finish.png", {.at = ui::kCentered})
        ->runAction(act::sequence({act::scaleTo(0.2f, 1.5f), act::scaleTo(0.5f, 1), act::delay(0.5f),
                                   act::call([this] { removeAction(); })}));
}

void DialogMopUp::removeAction()
{
    content().removeChildByTag(kFinishTag);
    setBtnState(true);
    setPay();
    setLeaveCount();
}

// Sweeping

void DialogMopUp::onClickSaoDang()
{
    if (!VXGamePlayerVipMgr::getInstance()->meIsVip()) {
        ui::tip(kVipOnly);
        return;
    }
    const auto* kind = dailyTasks().getDailyTaskByType(dailyTaskType_);
    if (!kind || !GameComm::hasEnoughMoney(kind->getQuickArtId(), kind->getQuickArtCnt(), true))
        return;

    const VXObjDeputyData& data = deputyData();
    if (data.remainCount > 0) {
        dailyTasks().reqQuikComplete(dailyTaskType_);
        ui::showWait();
        // Disabled until removeAction, so a sweep cannot be requested again while its results are
        // still being revealed.
        setBtnState(false);
    } else if (data.canSendRefresh) {
        CCMyPlayer::getMyPlayer()->playerStopMove(true, true);
        ui::ask({.text = data.refreshTip.value_or(""),
                 .size = VXDeputyBase::kQuestionSize,
                 .parent = this,
                 .owner = this,
                 .onOk = [this] { ClickBeSureRefresh(); }});
    } else {
        ui::tip(kNoRunsLeft);
    }
}

void DialogMopUp::ClickBeSureRefresh()
{
    // The flag is set only if requestRefresh reports success; the new numbers are then drawn by
    // updataShow.
    if (deputyData().requestRefresh(CCMyMap::shareMyMap()->getCurMapId()))
        refreshPending_ = true;
}
