/*
 * Runs the treasure dig from one button: dig, wait for the answer, show what was found, and offer
 * to buy more digs when none are left. onClickWabao starts an animation whose end sends the
 * request, and onRspWabao refreshes the count and hands over to showTheResult. While this runs a
 * cover layer lies over the dialog and the button is disabled; endEffects undoes both, and each
 * way out of a dig has to come through it or close the dialog. The counts are always renewed in
 * the order initData, initLevelCount, initBtnMenu, because the later two read what the first one
 * stores.
 */
#include "dialogs/daily/DialogWabao.h"

#include "ControlExt/CCCoverLayer.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "dialogs/daily/DialogBuyDaily.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Environment.h"
#include "engine/MenuItem.h"
#include "engine/ProgressBar.h"
#include "gamebase/GameManager.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Saturated.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "proto/msg_slts.pb.h"
#include "skeleton/Skeleton.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kLeft{288};
constexpr TextId kCount{919};
constexpr TextId kDig{918};
constexpr TextId kBuy{238};
constexpr TextId kLevelTooLow{193};
constexpr TextId kNoTeam{774};
constexpr TextId kTooSoon{1024};

constexpr engine::Color kInk{25, 3, 5};
constexpr float kWaitSeconds = 20;
constexpr char kWaitTimer[] = "wabao wait";

VXGamePlayerDailyTask& dailyTasks()
{
    return roleData<VXGamePlayerDailyTask>();
}

} // namespace

// Both answers are subscribed to here, before setUp runs, because setUp can already start a dig or
// open the purchase.
DialogWabao::DialogWabao(int level) : DialogSetComm(level), level_(level)
{
    registrations().handlers().on(this, &DialogWabao::onRspWabao);
    registrations() += dailyTasks().rsgObserve(MakeDelegate(this, &DialogWabao::onRspBuyCountBack));
}

DialogWabao::~DialogWabao() = default;

DialogWabao* DialogWabao::create(int level)
{
    auto* dialog = engine::make<DialogWabao>(level);
    const Size window = engine::winSize();
    if (!dialog->initSelf({window.width * 0.25f, window.height * 0.15f}, false) || !dialog->setUp())
        return nullptr;
    return dialog;
}

DialogWabao* DialogWabao::open(int level)
{
    return ui::openDialog(create(level));
}

bool DialogWabao::ccTouchBegan(const engine::Touch& /*touch*/)
{
    // The dialog claims no touches itself; during a dig the cover layer does the blocking.
    return false;
}

bool DialogWabao::setUp()
{
    auto& panel = frame();
    panel.setY(1.5f * panel.height());
    auto* bottom = ui::panel(panel, "commFrame/bg_bottom.png",
                             {.size = {panel.width(), 45},
                              .source = {{0, 0}, {30, 30}},
                              .insets = {{10, 10}, {10, 10}},
                              .anchor = ui::kBottomLeft});
    ui::sprite(bottom, "commFrame/light2.png",
               {.stretch = {panel.width(), 0}, .at = {panel.width() / 2, bottom->height()}});
    initData();
    initLevelCount();
    initBtnMenu();
    // Opening the dialog counts as the first press: with digs left it starts digging at once, with
    // none left but purchases open it goes straight to buying. A disabled button means neither is
    // possible.
    if (auto* item = button(); item && item->isEnabled())
        item->activate();
    return true;
}

void DialogWabao::initData()
{
    auto& tasks = dailyTasks();
    for (int i = 0; i < tasks.getDailyTaskCount(); ++i) {
        const auto* definition = tasks.getDailyTaskByIndex(i);
        if (!definition || definition->getDailyClass() != GamePlayerDailyTaskItem::kTreasureDig)
            continue;
        // A definition counts only if the role has a record for it. The loop runs on after a
        // match, so the last matching type would win. With 5 runs in all and 2 done, 3 digs are
        // left.
        if (const auto* record = tasks.getMyDailyTaskType(definition->getDailyTaskType())) {
            dailyType_ = definition->getDailyTaskType();
            digsLeft_ = saturatedDifference(record->getAllCount(), record->getDoCount());
        }
    }
}

void DialogWabao::initLevelCount()
{
    const auto caption = fmt::format("{}{}( {} )", text(kLeft), text(kCount), digsLeft_);
    auto& panel = frame();
    // The label is reused on later calls, so a refresh changes its text and does not stack a
    // second one on top.
    if (auto* label = panel.childByTag<engine::Label>(kCountTag))
        return label->setText(caption);
    ui::label(panel, caption,
              {.size = 22,
               .color = kInk,
               .tag = kCountTag,
               .at = {panel.width() / 2, panel.height() - 10},
               .anchor = ui::kTop});
}

void DialogWabao::initBtnMenu()
{
    auto& panel = frame();
    panel.removeChildByTag(kMenuTag);
    // A type of -1 means that initData found no record, so there is nothing to buy either.
    const auto* record = dailyType_ == -1 ? nullptr : dailyTasks().getMyDailyTaskType(dailyType_);
    const bool digging = digsLeft_ > 0;
    // Buying is offered only at zero digs. With 1 of 3 purchases used the button buys; with 3 of 3
    // used it is disabled and the dialog is marked to close after the current result.
    const bool buying = !digging && record && record->getBuyCount() < record->getCanBuyCount();
    if (!digging && !buying)
        closeWhenDone_ = true;

    // The menu is built without a parent so that it can take the button's size, which is then used
    // to centre it. The callback holds the choice made now, so the menu must be rebuilt whenever
    // the counts change.
    auto* menu = ui::menu(nullptr, {});
    auto* item = ui::button(menu, {.skin = ui::kBtn3.withDisabled("commBtn/btn3_u.png"),
                                   .caption = text(buying ? kBuy : kDig),
                                   .color = kInk,
                                   .enabled = digging || buying,
                                   .anchor = ui::kBottomLeft,
                                   .sound = ui::Sound::None,
                                   .onTap = [this, buying] { buying ? onClickBuy() : onClickWabao(); }});
    menu->setSize(item->size());
    ui::add(panel, menu,
            {.tag = kMenuTag, .at = {panel.width() / 2 - item->width() / 2, 10}, .anchor = ui::kBottomLeft, .z = 1});
    // Must follow each rebuild, since the former button went away with the old menu.
    button_ = item;
}

void DialogWabao::onClickWabao()
{
    ui::play(ui::Sound::Click);
    const auto* definition = dailyTasks().getDailyTaskByType(dailyType_);
    if (definition && ownRole().getAttr(attr::kLevel) < definition->getLv())
        return ui::tip(kLevelTooLow);
    if (ownRole().isHasTeam())
        return ui::tip(kNoTeam);
    // After a monster was found, the next dig has to wait until more than kKillPause seconds have
    // passed since its report; exactly kKillPause is still too soon.
    if (monsterPending_ && engine::nowSeconds() - lastKillReport_ <= kKillPause)
        return ui::tip(kTooSoon);
    monsterPending_ = false;
    // The player is stopped before the effect is laid out, because its height is measured from
    // where the player stands.
    if (auto* player = CCMyPlayer::getMyPlayer(false))
        player->playerStopMove(true, true);
    startRunEffect();
    if (auto* item = button())
        item->setEnabled(false);
}

void DialogWabao::startRunEffect()
{
    // An existing cover is kept, so endEffects has just one to remove.
    if (!childByTag(kCoverTag)) {
        auto* cover = CCCoverLayer::create(level_ + 1, engine::kTransparent);
        ui::add(this, cover, {.tag = kCoverTag, .z = 3});
    }
    auto& panel = frame();
    if (effects_)
        effects_->removeFromParent();
    float height = 0;
    // The effect fills the gap between the panel's top edge and the player. With the player at
    // 400, the panel at 150 and a panel height of 100 it is 150 high; a player below the top edge
    // would give a negative height, hence the limit at 0.
    if (auto* player = CCMyPlayer::getMyPlayer(false); player && player->parent())
        height = player->toWorld({}).y - panel.toWorld({}).y - panel.height();
    effects_ = ui::layer(panel, {.size = Size{panel.width(), std::max(height, 0.0f)}, .at = {0, panel.height()}});

    if (auto* digging = engine::Skeleton::create("task/wabao.json", "task/wabao.atlas")) {
        digging->play("wabao", true);
        digging->setTimeScale(1.5f);
        ui::add(effects_, digging, {.at = effects_->center()});
    }
    auto* progress =
        ui::node(effects_, {.size = Size{171, 40}, .at = {effects_->width() / 2, 10}, .anchor = ui::kBottom});
    auto* caption = ui::sprite(progress, "task/discovering.png", {.at = {171.0f / 2, 40}, .anchor = ui::kTop});
    const ui::Rect box = caption->box();
    for (const float step : {12.0f, 24.0f, 36.0f})
        ui::sprite(progress, "task/point.png", {.at = {box.right() + step, box.y + 2}, .anchor = ui::kBottomLeft});
    auto* background = ui::sprite(progress, "task/percent_bg.png", {.at = {171.0f / 2, 0}, .anchor = ui::kBottom});
    if (auto* bar = engine::ProgressBar::create("task/percent.png")) {
        ui::add(background, bar, {.at = ui::kCentered});
        // The request goes out only when the bar is full, so the dig lasts kDigSeconds however
        // quickly the server answers.
        bar->runAction(act::sequence({act::progressFromTo(kDigSeconds, 0, 100), act::call([this] { reqDiscover(); })}));
    }
}

void DialogWabao::reqDiscover()
{
    send(ownRequest<vx::req_vxslts>());
    ui::showWait();
    awaiting_ = true;
    // Set after each request so that a lost answer cannot leave the cover in place; onRspWabao
    // cancels it.
    timers().after(kWaitTimer, kWaitSeconds, [this] { onWaitEnded(); });
}

void DialogWabao::onWaitEnded()
{
    // The wait dialog is gone and no answer came: the cover would swallow every touch for good.
    if (!std::exchange(awaiting_, false))
        return;
    endEffects();
}

void DialogWabao::endEffects()
{
    // May be called when the effects are already gone, as after a timeout followed by a late
    // answer.
    if (effects_) {
        effects_->removeFromParent();
        effects_ = nullptr;
    }
    removeChildByTag(kCoverTag);
    // With no digs and no purchases left the button stays disabled.
    if (auto* item = button(); item && !closeWhenDone_)
        item->setEnabled(true);
}

void DialogWabao::onRspWabao(const vx::rsp_vxslts& answer)
{
    ui::closeWait();
    awaiting_ = false;
    timers().cancel(kWaitTimer);
    // A refusal leaves the counts and the button as they are and only clears the effects, so the
    // player can try again.
    if (!answer.result()) {
        endEffects();
        ui::tip(answer.tip());
        return;
    }
    // For a boss the client chooses the place: a random point of the current map, cut to whole
    // coordinates. Without a map it sends map 0 and point 0, 0.
    if (answer.type() == kBoss) {
        auto request = ownRequest<vx::req_vxslts_bosspoint>();
        const auto* map = CCMyMap::shareMyMap(false);
        const Vec2 point = map ? map->getRandPoint() : Vec2{};
        request.set_mapid(map ? map->getCurMapId() : 0);
        request.set_pointx(static_cast<int>(point.x));
        request.set_pointy(static_cast<int>(point.y));
        send(request);
    }
    tip_ = answer.tip();
    lastKind_ = answer.type();
    initData();
    initLevelCount();
    initBtnMenu();
    // initBtnMenu has just made a new button that may be enabled; it stays off until endEffects
    // has run.
    if (auto* item = button())
        item->setEnabled(false);
    showTheResult();
}

void DialogWabao::showTheResult()
{
    // The effects are missing when the answer comes after onWaitEnded has cleared them, so an
    // empty layer is put at the panel's top edge.
    if (!effects_)
        effects_ = ui::layer(frame(), {.size = Size{frame().width(), 0}, .at = {0, frame().height()}});
    effects_->removeAllChildren();
    auto* text = ui::richText(nullptr, tip_, {.size = 22, .box = {engine::winSize().width, 0}});
    // The frame leaves 44 beside the text and is never narrower than 147: a text 80 wide gives
    // 147, one 200.6 wide gives 244.
    const float width = std::max(147.0f, static_cast<float>(static_cast<int>(text->width() + 44)));
    auto* box = ui::node(effects_, {.size = Size{width, 32}, .at = effects_->center(), .anchor = ui::kMiddle});
    ui::panel(box, "task/frame_award.png",
              {.size = {width, 32}, .insets = {{20, 5}, {10, 10}}, .anchor = ui::kBottomLeft});
    ui::add(box, text, {.at = {width / 2, 16 - 2}, .anchor = ui::kMiddle});
    // The box grows, shrinks back, stays a second and fades, 1.7 seconds in all, before the button
    // comes back.
    box->runAction(act::sequence({act::scaleTo(0.2f, 1.8f), act::scaleTo(0.2f, 1), act::delay(1), act::fadeOut(0.3f),
                                  act::call([this] { endEffects(); })}));

    if (lastKind_ != kMonster) {
        if (closeWhenDone_)
            close();
        return;
    }
    // From here the next dig is held back by the pause in onClickWabao. The report below goes out
    // after 1.55 seconds, just before the button returns at 1.7, so the pause is already counted
    // from this monster.
    monsterPending_ = true;
    const Vec2 top{effects_->width() / 2, effects_->height() + 30};
    // Hangs on the panel, not on effects_, so that clearing the effects cannot take the pending
    // report with it. Its positions therefore have the effect layer's own position added.
    auto* fight = ui::sprite(frame(), "comm/fight3.png", {.at = effects_->position() + top, .z = 2});
    const Vec2 above = effects_->position() + effects_->center() + Vec2{0, 60};
    fight->runAction(act::sequence({act::moveTo(0.3f, above), act::rotateTo(0.25f, -30), act::rotateTo(0.25f, 30),
                                    act::rotateTo(0.25f, 0), act::fadeOut(0.5f),
                                    act::call([this] { reqKillMonster(); }), act::removeSelf()}));
}

void DialogWabao::reqKillMonster()
{
    // The time of the report, not of the find, starts the pause before the next dig.
    lastKillReport_ = engine::nowSeconds();
    send(ownRequest<vx::req_vxslts_killmonster>());
    // With a monster the closing waits until here, so that the report is sent first.
    if (closeWhenDone_)
        close();
}

void DialogWabao::onClickBuy()
{
    ui::play(ui::Sound::Click);
    // Opened one level above this dialog. The result comes back through onRspBuyCountBack, not
    // through a return value.
    DialogBuyDaily::open(level_ + 1, dailyType_);
}

bool DialogWabao::onRspBuyCountBack()
{
    ui::closeWait();
    // With new runs in the record digsLeft_ rises above 0, and the rebuilt button changes from
    // buying to digging. The next dig still needs a press.
    initData();
    initLevelCount();
    initBtnMenu();
    return true;
}
