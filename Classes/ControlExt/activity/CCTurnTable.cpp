/*
 * Builds a wheel of prizes with a start button, a price line and a button for ten turns, and plays
 * the run that shows what was won. A tap on start only sends a request; the run begins when the
 * turn manager's notification reaches onStartTurnBack. That lays a cover over the host, moves the
 * highlight through steps worked out in advance, reveals the prize and lifts the cover when the
 * reveal ends. cover_ doubles as the sign that a run is in progress, and points_ ties the
 * manager's prize indices to places on the wheel.
 */
#include "ControlExt/activity/CCTurnTable.h"
#include "dialogs/script/DialogByLua.h"
#include "script/VXCallLua.h"

#include "ControlExt/CCCoverLayer.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/settings/DialogPassWordLock.h"
#include "dialogs/settings/LockDialogs.h"
#include "dialogs/welfare/DilaogTenTimeTurn.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/CharMapLabel.h"
#include "engine/Director.h"
#include "engine/Environment.h"
#include "gamebase/Articles.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/activity/VXGameTurnTableMgr.h"
#include "skeleton/Skeleton.h"

namespace act = engine::act;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kNotEnough{122};
constexpr TextId kYouWon{457};
constexpr TextId kTenTurns{1272};
constexpr TextId kUnderAppealTip{50, TextTable::Help};
constexpr TextId kProtectedTip{51, TextTable::Help};

constexpr int kStepSound = 95;
constexpr int kPrizeSound = 96;
constexpr int kFewestLaps = 3;
constexpr char kTenTurnsCost[] = "optactTenTimeTurntableCostCount";

VXGameTurnTableMgr& wheelState()
{
    return *VXGameTurnTableMgr::getInstance();
}

int parameter(const char* name)
{
    return VXGameConf::getInstance()->getParam(name);
}

Node* scriptDialog()
{
    return DialogByLua::shareDialogLua();
}

// What the cover and the prize are shown on.
Node* host()
{
    Node* dialog = scriptDialog();
    return dialog ? dialog : runningMainLayer();
}

void addSweepLight(Node& wheel)
{
    std::vector<engine::SpriteFrame*> frames;
    for (int number = 1; number <= 4; ++number)
        frames.push_back(engine::SpriteFrame::create(formatText("activeNew/turnTable/qiusaoguang%04d.png", number),
                                                     engine::Rect{0, 0, 180, 180}));
    // The light plays its four frames, fades out, stays dark for five seconds and fades in again,
    // for as long as the wheel exists.
    ui::sprite(wheel, "activeNew/turnTable/qiusaoguang0001.png", {.at = ui::kCentered})
        ->runAction(act::repeatForever(
            act::sequence({act::animate(frames, 0.1f), act::fadeOut(0.1f), act::delay(5), act::fadeIn(0.1f)})));
}

engine::Action* revealAnimation()
{
    constexpr char kSheet[] = "pet/cwcx.plist";
    // The sheet has to be in the cache while the frames are looked up by name; once the animation
    // holds them, the sheet is dropped again.
    engine::frameCache().loadSheet(kSheet);
    auto* animation =
        act::animate(engine::frameCache().numbered([](int n) { return formatText("cwcx%04d.png", n); }, 1, 10), 0.1f);
    engine::frameCache().unloadSheet(kSheet);
    return animation;
}

Node* freeTurnsNumber(int turns)
{
    constexpr char kDigits[] = "activeNew/turnTable/num_turn.png";
    // The strip holds ten digits of equal width, so a picture 200 wide gives cells of 20.
    const Size strip = ui::pictureSize(kDigits);
    return engine::CharMapLabel::create(std::to_string(turns), kDigits, {strip.width / 10, strip.height});
}

} // namespace

// The cover and the reveal are children of the host, not of this node, so they would stay behind
// when the wheel goes. The reveal's last action also calls back into this object, which is another
// reason to take it down here.
CCTurnTable::~CCTurnTable()
{
    removeCoverLayer();
    if (reveal_)
        reveal_->removeFromParent();
}

CCTurnTable::CCTurnTable(int level) : level_(ui::boundedLevel(level)) {}

CCTurnTable* CCTurnTable::create(int level)
{
    auto* table = engine::make<CCTurnTable>(level);
    return table->initSelf() ? table : nullptr;
}

int CCTurnTable::menuPriority() const
{
    return ui::levelPriority(level_) - 1;
}

bool CCTurnTable::initSelf()
{
    turnObserver_ =
        wheelState().appendObserver(MakeDelegate(this, &CCTurnTable::onStartTurnBack), VXGameTurnTableMgr::kTurn);

    Node* wheel = ui::sprite(this, "activeNew/turnTable/bg_turn.png");
    // This node takes the size of the wheel's picture, so points computed from center() and
    // width() fit both the menu on the wheel and the highlight, which is a child of this node.
    setSize(wheel->size());
    wheel->setPosition(center());

    Node* menu = ui::menu(wheel, {.size = size(), .priority = menuPriority()});
    addPrizes(*menu);
    const Node* start = addStartButton(*menu);
    addSweepLight(*wheel);
    addCostLine(*wheel, *start);
    addTenTurnsButton(*wheel);
    return true;
}

void CCTurnTable::addPrizes(Node& menu)
{
    const int count = wheelState().getTurntableArticleCount();
    // Pulls the circle in by half a cell, so that the icons stay within the edge of the wheel.
    const float radius = width() / 2 - ui::pictureSize(kArticleCell).height / 2;
    for (int i = 0; i < count; ++i) {
        // Whole degrees, so the circle of an awkward count does not close evenly.
        const float angle = engine::toRadians(static_cast<float>(i * (360 / count)));
        // With sine for x and cosine for y, prize 0 sits at the top and the rest follow clockwise.
        // The order must stay that of the manager's items, because the gain position is later used
        // as an index into points_.
        points_.push_back(center() + Vec2{std::sin(angle), std::cos(angle)} * radius);

        const VXGameTurnItem& prize = *wheelState().getTurnItemByIndex(i);
        auto* icon =
            CCArticleWithCount::create(prize.articleId, prize.count, kArticleCell, kCountDigits, false, i % 3 == 0);
        // The closure keeps its own copy of the id, so a tap does not depend on the manager's item
        // still being there.
        auto* item = ui::button(menu, {.size = icon->size(),
                                       .tag = prize.articleId,
                                       .at = points_.back(),
                                       .sound = ui::Sound::None,
                                       .onTap = [this, id = prize.articleId] { onClickImage(id); }});
        ui::add(item, icon, {.at = ui::kCentered});
    }
}

Node* CCTurnTable::addStartButton(Node& menu)
{
    // Both looks have the same area, a quarter of the wheel's width and height, and only the
    // picture inside shrinks to 0.8 when pressed. The button therefore keeps its size and centre
    // in either state.
    const auto look = [this](float scale) {
        Node* area = ui::node(nullptr, {.size = size() * 0.25f});
        ui::sprite(area, "activeNew/turnTable/start.png", {.at = ui::kCentered, .scale = scale});
        return area;
    };
    auto* button =
        engine::MenuItemSprite::create(look(1), look(0.8f), [this](engine::MenuItem& item) { onClickStart(item); });
    return ui::add(menu, button, {.at = ui::kCentered});
}

void CCTurnTable::addCostLine(Node& wheel, const Node& startButton)
{
    const int freeTurns = wheelState().getFreeTime();
    const char* currency = wheelState().getCostArticleId() == article::kUserGold ? "comm/blue_s.png" : "comm/red_s.png";
    // While free turns remain, the line shows their number beside its own picture; otherwise it
    // shows the price beside the currency's picture.
    Node* picture = ui::sprite(nullptr, freeTurns > 0 ? "activeNew/turnTable/leave_count.png" : currency,
                               {.anchor = ui::kBottomLeft});
    Node* number =
        freeTurns > 0 ? freeTurnsNumber(freeTurns) : ui::label(nullptr, std::to_string(wheelState().getCostCount()));

    // Both parts are created without a parent because the line's width is needed before it can be
    // placed. A picture 30 wide and a number 40 wide give a line of 75, with the number starting
    // at 35.
    const float numberX = picture->width() + 5;
    Node* line = ui::node(wheel, {.size = Size{numberX + (number ? number->width() : 0), picture->height()},
                                  .at = {width() / 2, startButton.box().y - 1.5f * picture->height()},
                                  .anchor = ui::kMiddle});
    line->addChild(picture);
    ui::add(line, number, {.at = {numberX, 0}, .anchor = ui::kBottomLeft});
}

void CCTurnTable::addTenTurnsButton(Node& wheel)
{
    auto* button = ui::button(wheel, {.skin = ui::kBtn6,
                                      .size = {180, 55},
                                      .at = {width() / 2, -40},
                                      .priority = menuPriority(),
                                      .sound = ui::Sound::None,
                                      .onTap = [this] { onClickTenTime(); }});
    Node* line = ui::node(nullptr);
    const float lineWidth = ui::lineUp(
        line,
        {ui::label(nullptr, text(kTenTurns), {.color = engine::kBlack}), ui::sprite(nullptr, "comm/blue_s.png"),
         ui::label(nullptr, std::to_string(parameter(kTenTurnsCost)), {.color = engine::kBlack})},
        {});
    ui::add(button, line, {.at = button->center() - Vec2{lineWidth / 2, 0}});
    ui::sprite(button, "activeNew/turnTable/nineSale.png",
               {.at = {button->width(), button->height()}, .anchor = ui::kTopRight});
}

void CCTurnTable::onClickStart(Node& button)
{
    if (points_.empty())
        return;
    if (auto* flash =
            ui::add(button, engine::Skeleton::create("spine/start.json", "spine/start.atlas"), {.at = button.center()}))
        flash->play("animation", false);

    VXGameTurnTableMgr& state = wheelState();
    // The price matters only when no free turn is left. Nothing moves yet: the highlight waits for
    // the manager's kTurn notification.
    if (state.getFreeTime() > 0 || GameComm::hasEnoughMoney(state.getCostArticleId(), state.getCostCount(), true))
        state.reqStartTurn();
}

void CCTurnTable::onClickTenTime()
{
    // Ten turns are held back by the role's password lock. A locked role is asked to unlock, a
    // role with no lock or an opened one goes on, and every other state ends in a tip.
    const int lock = ownRole().getPassState();
    if (lock == kLocked)
        return DialogUnLockPassWord::demand();
    if (lock != kNoLock && lock != kUnlocked)
        return ui::tip(lock == kUnderAppeal ? kUnderAppealTip : kProtectedTip);

    // The price is one article and its count, both read from the game's parameters. If the role
    // has too few, the tip names the article, provided that the catalogue knows it.
    const articleItem cost{parameter("optactTurntableCostArtid"), parameter(kTenTurnsCost)};
    if (GameComm::JudgeArticlesIsEoungh({&cost, 1}))
        DilaogTenTimeTurn::open(level_ + 1);
    else if (const auto* costArticle = findTemplate(cost.id))
        ui::tip(costArticle->getName() + text(kNotEnough));
}

void CCTurnTable::onClickImage(int articleId)
{
    CCArticlesInfoLayer::openCentered(
        CCArticlesInfoLayer::createArticleInfo(level_ + 1, articleId, CCArticlesInfoLayer::kCatalogue, false, true));
}

// Called for each kTurn notification. cover_ stays set until the reveal is over, so a notification
// that arrives during a run is ignored instead of starting a second sequence on the same
// highlight.
void CCTurnTable::onStartTurnBack()
{
    // A cover without a run would never be lifted.
    if (points_.empty() || cover_)
        return;
    addCoverLayer();
    runEffect();
}

void CCTurnTable::runEffect()
{
    // Created once, on the point that matches the initial current_ of 0. Later runs reuse it and
    // set out from the cell where it last stopped.
    if (!highlight_)
        highlight_ = ui::sprite(this, "activeNew/turnTable/select.png", {.at = points_.front(), .z = 3});
    setMoveCnt(wheelState().getGainPosition());

    std::vector<engine::Action*> steps;
    // The whole run is laid out here, before the first step is shown. By the end of the loop
    // current_ is already the winning cell, while the highlight still has every move ahead of it.
    while (stepsDone_ < totalSteps_) {
        // Counted before the delay is computed, so progress runs from just above 0 to exactly 1,
        // and totalSteps_ is never 0 when it is used as the divisor.
        ++stepsDone_;
        steps.insert(steps.end(),
                     {act::place(nextPoint()), act::call(&onPlayerTurntableSound), act::delay(calculateDelayTime())});
    }
    steps.push_back(act::call([this] { showRelust(); }));
    highlight_->runAction(act::sequence(steps));
}

// Expects target to be an index into points_. A target behind the current cell is moved on by one
// lap, so the distance is never negative. With 12 cells, current_ 10, target 3 and 3 laps, the
// total is 15 + 36 - 10 = 41 steps, and (10 + 41) % 12 is 3 again.
void CCTurnTable::setMoveCnt(int target)
{
    const int count = static_cast<int>(points_.size());
    const int laps = kFewestLaps + engine::randomBelow(2);
    totalSteps_ = (target < current_ ? target + count : target) + laps * count - current_;
}

Vec2 CCTurnTable::nextPoint()
{
    current_ = (current_ + 1) % static_cast<int>(points_.size());
    return points_[current_];
}

// Speeds up over the first tenth of the run, and slows down over the last fifth.
float CCTurnTable::calculateDelayTime() const
{
    constexpr float kFastest = 0.025f;
    // The three pieces meet without a jump: the delay falls from 0.25 at the start to 0.025 at a
    // tenth, holds there until 0.8, and climbs back to 0.25 at the end (1.125 + 0.025 - 0.9).
    const float progress = static_cast<float>(stepsDone_) / static_cast<float>(totalSteps_);
    if (progress < 0.1f)
        return 0.25f - 2.25f * progress;
    return progress < 0.8f ? kFastest : 1.125f * progress + kFastest - 0.9f;
}

void CCTurnTable::onPlayerTurntableSound()
{
    VXGameAudioManager::getInstance()->playEffect(kStepSound);
}

void CCTurnTable::showRelust()
{
    // A prize that the catalogue lacks only loses its tip. The reveal must still run, since its
    // end is what lifts the cover.
    if (const auto* prize = findTemplate(wheelState().getGainTurnItem().articleId))
        ui::tip(text(kYouWon) + prize->getName());
    showSelectImageEffect();
}

void CCTurnTable::showSelectImageEffect()
{
    VXGameAudioManager::getInstance()->playEffect(kPrizeSound);
    reveal_ = ui::add(host(), engine::Sprite::create(), {.at = engine::winSize().center()});
    reveal_->setSize({420, 400});
    ui::colorLayer(reveal_, ui::dim(125), {.at = ui::kCentered});
    // The closing call sits in this sequence, one second after the animation, so the cover stays
    // up until the reveal has played out.
    ui::add(reveal_, engine::Sprite::create(), {.at = ui::kCentered})
        ->runAction(act::sequence({revealAnimation(), act::delay(1), act::call([this] { onRemoveImageEffect(); })}));

    const VXGameTurnItem prize = wheelState().getGainTurnItem();
    ui::add(reveal_, CCArticleWithCount::create(prize.articleId, prize.count), {.at = ui::kCentered});
}

// Ends the run. The counters are reset and the cover lifted before the script is called, so that
// the wheel is ready for another turn by then.
void CCTurnTable::onRemoveImageEffect()
{
    reveal_->removeFromParent();
    clearAllData();
    removeCoverLayer();
    // Keep this last: removeFromParent can free the wheel, and the script's reInit may rebuild the
    // dialog that holds it, so no member should be used afterwards.
    if (auto* dialog = DialogByLua::shareDialogLua())
        VXCallLua::sharedHD()->callLuaFunction(dialog->getFilePath(), "reInit");
    else
        removeFromParent();
}

void CCTurnTable::addCoverLayer()
{
    cover_ = ui::add(host(), CCCoverLayer::create(level_ + 1, engine::kTransparent));
}

void CCTurnTable::removeCoverLayer()
{
    // cover_ is emptied first, while the strong reference keeps the node alive through its
    // removal. A second call finds null and does nothing, as when the destructor follows a
    // finished run.
    if (const engine::Ref<Node> cover = std::exchange(cover_, nullptr).get())
        cover->removeFromParent();
}

void CCTurnTable::clearAllData()
{
    // current_ is left alone, because the next run counts its steps from the cell under the
    // highlight. A stepsDone_ left over from the last run would cut the next one short.
    totalSteps_ = 0;
    stepsDone_ = 0;
}
