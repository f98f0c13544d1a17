/*
 * Builds the arena window and turns its button taps into requests to the role's arena data object,
 * whose answers come back through the subscriptions made in the constructor. The left column is
 * stacked from the top down, and each part finds the one above by tag to learn where to start, so
 * the build order matters. The opponent list is not part of the first build; it appears once the
 * members requested in onEnter arrive. A won challenge is remembered in won_ and played as an
 * effect the next time the window is entered. Changes to the role rebuild the three upper left
 * parts, while the bottom buttons stay.
 */
#include "SceneDialog/arena/DialogSceneArena.h"

#include "ControlExt/CCObjectNum.h"
#include "ControlExt/CCTimeCountDown.h"
#include "ControlExt/items/CCFixBoxInfo.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "SceneDialog/arena/DialogArenaRecord.h"
#include "SceneDialog/arena/DialogArenaRule.h"
#include "SceneDialog/arena/DialogChallengeRank.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "dialogs/shop/DialogShop.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/SpriteFrame.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/arena/VXGamePlayerArena.h"
#include "particles/ParticleEmitter.h"
#include "proto/msg_arena.pb.h"
#include "skeleton/Skeleton.h"

#include <cstdint>

namespace act = engine::act;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kNoArticle{107};
constexpr TextId kBuy{238};
constexpr TextId kBracketOpen{288};
constexpr TextId kClearAfter{350};
constexpr TextId kTimesLeft{351};
constexpr TextId kHonourShop{352};
constexpr TextId kClearAsk{354};
constexpr TextId kNoChallenges{414};
constexpr TextId kSpend{548};
constexpr TextId kToday{569};
constexpr TextId kTimes{644};
constexpr TextId kNoPurchases{747};
constexpr TextId kBuyAsk{748};
constexpr TextId kChallenge{901};
constexpr TextId kPlaceReward{902};
constexpr TextId kDaily{903};
constexpr TextId kWinGets{905};
constexpr TextId kChange{906};
constexpr TextId kClearCoolDown{977};
constexpr TextId kRecords{978};
constexpr TextId kRanking{979};

constexpr Size kSize{890, 615};
constexpr Size kAwardSize{198.9f, 206};
constexpr Size kBottomButton{94, 40};
// The two shares add up to 844/855 of the panel's width. The remaining 11/855 is left for the
// margins and the gap between the left column and the opponent list.
constexpr float kLeftShare = 199.0f / 855;
constexpr float kRightShare = 645.0f / 855;
constexpr int kShopStart = 2;
constexpr int kGuideGroup = 30;
constexpr int kEffectZ = 2;
constexpr int kSweepFrames = 10;
constexpr float kSweepSeconds = 0.1f;
constexpr char kSweepSheet[] = "arena/saoguang.plist";
// Works out to 351 by 253.5; both price questions use it.
constexpr Size kQuestionSize{270 * 1.3f, 195 * 1.3f};
constexpr engine::Color kBrown{64, 28, 0};
// The middles of the opponent list's columns, as parts of its width.
constexpr float kColumns[] = {0.22f, 0.41f, 0.59f, 0.74f};
constexpr engine::Color kYellow{255, 237, 42};
constexpr engine::Color kGreen{43, 239, 18};

// The ids not listed fall through to the badge picture, so an unknown reward still gets an icon. A
// new article with its own picture needs a case here.
std::string_view rewardIcon(int articleId)
{
    switch (articleId) {
    case article::kCoin:
        return "comm/coin.png";
    case article::kGold:
    case 10040001:
        return "comm/redAndblue.png";
    case 10030001:
        return "comm/blue.png";
    default:
        return "arena/badge.png";
    }
}

// Takes 64 bits so that callers can add one to a stored place without overflowing an int first.
std::string numberText(std::int64_t value)
{
    return std::to_string(value);
}

const GameArticles* findArticle(int articleId)
{
    return GameArticlesMgr::getInstance()->findArticles(articleId);
}

} // namespace

// The subscriptions are made before initSelf has built anything. The two observers follow the
// arena data and the own role; the three handlers are picked by the message type in their
// parameter.
DialogSceneArena::DialogSceneArena(int level) : DialogSceneComm(level)
{
    registrations() +=
        roleData<VXGamePlayerArena>().appendObserver(MakeDelegate(this, &DialogSceneArena::onRspArenaList));
    // The lambda drops whatever the notification carries, because onRspUpdateArena reads the
    // current state for itself.
    registrations() += ownRole().appendObserver(MakeDelegate(this, [this] { return onRspUpdateArena(); }));
    auto& handlers = registrations().handlers();
    handlers.on(this, &DialogSceneArena::onChanllengeBack);
    handlers.on(this, &DialogSceneArena::onRspClearCd);
    handlers.on(this, &DialogSceneArena::onRspBuyCount);
}

// Returns null when initSelf fails, so a half-built window is not handed out.
DialogSceneArena* DialogSceneArena::create(int level)
{
    auto* dialog = engine::make<DialogSceneArena>(level);
    return dialog->initSelf() ? dialog : nullptr;
}

DialogSceneArena* DialogSceneArena::open(int level)
{
    return ui::openDialog(create(level));
}

bool DialogSceneArena::initSelf()
{
    if (!DialogSceneComm::initSelf("arena/title.png", true, kSize))
        return false;
    // The builders below read arena_ and panel_ without a null check, so both must be set before
    // the first of them runs.
    arena_ = &ownRole().getArenaData();
    const Size contentSize = content().size();
    panel_ = ui::panel(
        content(), "commFrame/main_bg_3_1.png",
        {.size = {contentSize.width - 10, contentSize.height - 10}, .insets = {29, 29, 29, 29}, .at = ui::kCentered});
    // The order is fixed: the challenge part hangs below the rank part, the award part below the
    // challenge part, and the bottom bar is centred in what is left.
    initMyRankInfoLayer();
    initChallengeInfoLayer();
    initAwardLayer();
    initBottomMenuLayer();
    // Cleared after the first build, so the pulse of the place number and the light over the
    // rewards play on later rebuilds but not when the window opens.
    firstBuild_ = false;
    return true;
}

// Rebuilds from the top down, since each part takes its start from the one above. The bottom bar
// can stay because the parts get the same sizes from the same panel again, and the opponent list
// waits for its own event.
void DialogSceneArena::reinitSelf()
{
    initMyRankInfoLayer();
    initChallengeInfoLayer();
    initAwardLayer();
}

// won_ was set by onChanllengeBack, so the effect of a won challenge plays here on the next entry.
// The opponents are requested on each entry, and onRspArenaList takes the wait sign down again.
void DialogSceneArena::onEnter()
{
    if (won_)
        runSuccessEffect();
    ui::showWait();
    roleData<VXGamePlayerArena>().onReqArenaContent(vx::req_arena_content::TYPE_CHALLENGE_LIST);
    DialogSceneComm::onEnter();
}

// Replaces the part with this tag, which is what lets the builders run again without piling up
// layers. The top is the upper edge in panel coordinates, because the new layer is anchored at its
// top left corner.
engine::Node* DialogSceneArena::leftLayer(int tag, Size size, float top)
{
    panel().removeChildByTag(tag);
    auto* layer =
        ui::panel(panel(), "mail/bg_email.png",
                  {.size = size, .insets = {12, 12, 12, 12}, .tag = tag, .at = {6, top}, .anchor = ui::kTopLeft});
    return layer;
}

void DialogSceneArena::initMyRankInfoLayer()
{
    const auto [panelWidth, panelHeight] = panel().size();
    auto* layer = leftLayer(kRankLayerTag, {panelWidth * kLeftShare, panelHeight * 0.347f}, panelHeight - 4);
    const auto [width, height] = layer->size();

    auto* title = ui::sprite(layer, "arena/mine_rank.png", {.at = {8, height - 8}, .anchor = ui::kTopLeft});
    // Places are stored from zero: a stored 0 is shown as 1. Widening before the addition keeps
    // the largest int from overflowing.
    auto* place = ui::label(
        layer, numberText(std::int64_t{arena_->place} + 1),
        {.size = 24, .color = kBrown, .at = {title->box().right() + 8, title->box().center().y}, .anchor = ui::kLeft});
    // On a rebuild the number swells to one and a half times its size and settles back, which
    // draws the eye to a changed place.
    if (!firstBuild_)
        place->runAction(act::sequence({act::scaleTo(0.2f, 1.5f), act::scaleTo(0.5f, 1)}));
    // Opened one level above this window, as the record and ranking windows are.
    ui::button(layer, {.skin = ui::kHelpBtn,
                       .at = {width - 5, title->box().center().y},
                       .anchor = ui::kRight,
                       .sound = ui::Sound::Click,
                       .onTap = [this] { DialogArenaRule::open(this, level() + 1); }});

    auto* fight = ui::panel(layer, "commFrame/bg_act.png",
                            {.size = {width * 3 / 4, 26}, .insets = {8, 8, 8, 8}, .at = {width / 2, height * 0.62f}});
    // The icon and the number are made without a parent, and lineUp puts them into the strip side
    // by side. 13 is the middle of the 26 high strip and 6 is the gap between the pieces.
    ui::lineUp(
        fight,
        {ui::sprite(nullptr, "arena/fight.png"), ui::label(nullptr, numberText(ownRole().getAttr(attr::kFightValue)),
                                                           {.size = 24, .color = kYellow, .shadow = true})},
        {4, 13}, 6);
    ui::sprite(layer, "commFrame/line4.png", {.stretch = {width - 20, 0}, .at = {width / 2, height * 0.48f}});

    auto* honour = ui::sprite(layer, "arena/mine_honour.png", {.at = {8, height * 0.36f}, .anchor = ui::kLeft});
    ui::button(layer, {.skin = ui::kBtn3,
                       .size = {92, 35},
                       .insets = {12, 12, 12, 12},
                       .caption = text(kHonourShop),
                       .color = kBrown,
                       .at = {width - 5, honour->box().center().y},
                       .anchor = ui::kRight,
                       .sound = ui::Sound::Click,
                       .onTap = [this] { onClickHonourShop(); }});
    auto* badgeStrip =
        ui::panel(layer, "commFrame/bg_act.png",
                  {.size = {width * 5 / 8, 26}, .insets = {8, 8, 8, 8}, .at = {width / 2, height * 0.14f}});
    ui::lineUp(badgeStrip,
               {ui::sprite(nullptr, "arena/badge.png", {.scale = 0.8f}),
                ui::label(nullptr, numberText(arena_->honor), {.size = 24, .color = kYellow, .shadow = true})},
               {4, 13}, 6);
}

// Called from the full rebuild and also alone, when the cool-down ends or its price is unknown. It
// finds the rank part by tag, so it can be replaced without touching its neighbours.
void DialogSceneArena::initChallengeInfoLayer()
{
    const auto [panelWidth, panelHeight] = panel().size();
    const auto* above = panel().childByTag(kRankLayerTag);
    // Starts one unit below the bottom edge of the rank part; without that part it would start at
    // the top of the panel.
    const float top = above ? above->box().y - 1 : panelHeight - 4;
    auto* layer = leftLayer(kChallengeLayerTag, {panelWidth * kLeftShare, panelHeight * 0.162f}, top);
    const auto [width, height] = layer->size();

    // The markup spells out the same colours as the constants: #401c00 is 64, 28, 0 as in kBrown,
    // and #2bef12 is 43, 239, 18 as in kGreen. A change of one needs a change of the other.
    const std::string markup = "{c #401c00}" + text(kToday) + text(kChallenge) + "{/c} {c #2bef12}" +
                               numberText(arena_->challengeCount) + " {/c}{c #401c00}" + text(kTimes) + "{/c}";
    // The count is light green among dark words on a light layer.
    ui::richText(layer, markup,
                 {.size = 22, .box = {width, 0}, .shadow = true, .at = {width / 2, height - 10}, .anchor = ui::kTop});

    // One button has two jobs: with challenges left it clears the cool-down, with none left it
    // buys more. The choice is fixed when the layer is built, so the caption and the action agree,
    // and the click methods check the live data again.
    const bool canChallenge = arena_->challengeCount != 0;
    auto* button = ui::button(layer, {.skin = ui::kBtn3,
                                      .size = {70, 35},
                                      .insets = {12, 12, 12, 12},
                                      .caption = text(canChallenge ? kClearCoolDown : kBuy),
                                      .color = kBrown,
                                      .at = {width - 5, 19},
                                      .anchor = ui::kRight,
                                      .sound = ui::Sound::None,
                                      .onTap = [this, canChallenge] {
                                          if (canChallenge)
                                              onClickClearCD();
                                          else
                                              onClickBuyCount();
                                      }});

    auto* strip = ui::panel(layer, "commFrame/bg_act.png",
                            {.size = {width * 5 / 8, 28},
                             .insets = {8, 8, 8, 8},
                             .at = {4, button->box().center().y},
                             .anchor = ui::kLeft});
    // A running cool-down shows a red clock. At zero or below, the strip shows the challenge word
    // in green instead.
    const int left = arena_->getCoolDown();
    if (left > 0) {
        auto* countDown = CCTimeCountDown::create(left, 0, 1, CCTimeCountDown::kClock, 22, {255, 0, 0}, true);
        // release() gives up this side's hold on the delegate, so it is not destroyed at the end
        // of the statement while the countdown still needs it.
        countDown->setDelegate(MakeDelegate(this, [this] { onCDCutDownFinish(); }).release());
        ui::lineUp(strip, {ui::sprite(nullptr, "arena/colock.png"), countDown}, {4, 14}, 4);
    } else {
        ui::label(strip, text(kChallenge),
                  {.size = 24, .color = kGreen, .shadow = true, .at = ui::kCentered, .anchor = ui::kMiddle});
    }
}

// The first two entries of rewards are amounts, of coins and of badges. The third is an article id
// for the box, so it is looked up and shown by name instead of being printed as a number.
void DialogSceneArena::initAwardLayer()
{
    const float panelHeight = panel().height();
    const auto* above = panel().childByTag(kChallengeLayerTag);
    const float top = above ? above->box().y - 2 : panelHeight - 4;
    auto* layer = leftLayer(kAwardLayerTag, kAwardSize, top);
    const auto [width, height] = layer->size();

    auto* first = ui::label(layer, text(kPlaceReward),
                            {.size = 22, .color = kBrown, .at = {width / 2, height - 6}, .anchor = ui::kTop});
    auto* second = ui::label(layer, text(kDaily),
                             {.size = 22, .color = kBrown, .at = {width / 2, first->box().y - 2}, .anchor = ui::kTop});

    const Size boxSize = ui::pictureSize("arena/btn_box.png");
    const Size rowSize{width * 0.8f, boxSize.height + 4};
    // The space under the second heading, less three rows, is split into four equal gaps. With the
    // heading's lower edge at 140 and rows 40 high, the gap is (140 - 120) / 4 = 5, the row tops
    // are 135, 90 and 45, and 5 remains below the last row.
    const float gap = (second->box().y - 3 * rowSize.height) / 4;
    // May be null for an id the catalogue does not know; the third row then shows a fallback text.
    const auto* box = findArticle(arena_->rewards[2]);
    for (int row = 0; row < 3; ++row) {
        const float y = second->box().y - gap * (row + 1) - rowSize.height * row;
        auto* strip = ui::panel(layer, "arena/bg_award.png",
                                {.size = rowSize, .insets = {8, 8, 8, 8}, .at = {width / 2, y}, .anchor = ui::kTop});
        const float middle = rowSize.height / 2;
        if (row < 2) {
            ui::sprite(strip, row == 0 ? "arena/coin.png" : "arena/badge.png",
                       {.at = {5, middle}, .anchor = ui::kLeft});
            ui::label(strip, numberText(arena_->rewards[row]),
                      {.size = 20, .color = kBrown, .at = {57, middle}, .anchor = ui::kLeft});
        } else {
            // An unknown article becomes 0, which onClickRewardBox takes as nothing to show. The
            // id is captured by value, so the tap does not depend on later changes to rewards.
            const int articleId = box ? arena_->rewards[2] : 0;
            ui::button(strip, {.skin = {"arena/btn_box.png", "arena/btn_box.png"},
                               .at = {5, middle},
                               .anchor = ui::kLeft,
                               .priority = menuPriority() - 1,
                               .sound = ui::Sound::None,
                               .onTap = [this, articleId] { onClickRewardBox(articleId); }});
            auto* name = ui::label(strip, box ? box->getName() : text(kNoArticle),
                                   {.size = 20, .color = kBrown, .at = {57, middle}, .anchor = ui::kLeft});
            // A long name is shrunk to stay on its row.
            const float room = rowSize.width - 57 - 4;
            // The row is 198.9 * 0.8 = 159.12 wide, which leaves 98.12 for the name. A name 120
            // wide is scaled to about 0.82, and its left anchor keeps it starting at 57.
            if (name->width() > room)
                name->setScale(room / name->width());
        }
        if (!firstBuild_)
            sweep(*strip);
    }
}

// Plays a light once over a reward row and then removes it. It runs separately for each row of a
// rebuild, so the sheet is loaded and unloaded again for each one.
void DialogSceneArena::sweep(engine::Node& row)
{
    auto& frames = engine::frameCache();
    frames.loadSheet(kSweepSheet);
    // The frames are looked up by name, from saoguang0001.png to saoguang0010.png, while the sheet
    // is loaded. After the unload the code works from this list alone.
    const auto sweepFrames =
        frames.numbered([](int index) { return formatText("saoguang%04d.png", index); }, 1, kSweepFrames);
    frames.unloadSheet(kSweepSheet);
    // Without frames there is no light; front() below needs at least one.
    if (sweepFrames.empty())
        return;
    auto* light = ui::add(row, engine::Sprite::create(sweepFrames.front()), {.at = ui::kCentered});
    light->runAction(act::sequence({act::animate(sweepFrames, kSweepSeconds),
                                    act::call([this](engine::Node& node) { endShaoguangEffect(node); })}));
}

// Runs once, from initSelf. The bar has no tag and nothing removes an earlier one, so a second
// call would add a second pair of buttons.
void DialogSceneArena::initBottomMenuLayer()
{
    const auto [panelWidth, panelHeight] = panel().size();
    const float width = panelWidth * kLeftShare;
    const Size buttonSize = kBottomButton;
    const auto* above = panel().childByTag(kAwardLayerTag);
    // The lower edge of the award part is also the height of the free space beneath it. With 100
    // free, the 40 high bar sits at (100 - 40) / 2 = 30.
    const float space = above ? above->box().y : panelHeight;
    auto* bar = ui::node(panel(), {.size = Size{width, buttonSize.height},
                                   .at = {6, (space - buttonSize.height) / 2},
                                   .anchor = ui::kBottomLeft});
    ui::button(bar, {.skin = ui::kBtn3,
                     .size = kBottomButton,
                     .insets = {12, 12, 12, 12},
                     .caption = text(kRecords),
                     .color = kBrown,
                     .at = {0, buttonSize.height / 2},
                     .anchor = ui::kLeft,
                     .sound = ui::Sound::Click,
                     .onTap = [this] { DialogArenaRecord::open(this, level() + 1); }});
    ui::button(bar, {.skin = ui::kBtn3,
                     .size = kBottomButton,
                     .insets = {12, 12, 12, 12},
                     .caption = text(kRanking),
                     .color = kBrown,
                     .at = {width, buttonSize.height / 2},
                     .anchor = ui::kRight,
                     .sound = ui::Sound::Click,
                     .onTap = [this] { DialogChallengeRank::open(this, level() + 1); }});
}

// Rebuilds the whole opponent list from the member list held by the arena data. It is called when
// new members have arrived, both after entering and after a tap on the change button.
void DialogSceneArena::initEnemyListLayer()
{
    panel().removeChildByTag(kEnemyListTag);
    // The button it pointed to belonged to the list just removed. addEnemyRow sets it again with
    // the first row, and it stays null when there are no opponents.
    firstChallenge_ = nullptr;
    const auto [panelWidth, panelHeight] = panel().size();
    const Size size{panelWidth * kRightShare, panelHeight - 8};
    auto* layer = ui::node(
        panel(),
        {.size = size, .tag = kEnemyListTag, .at = {panelWidth - 4 - size.width, 4}, .anchor = ui::kBottomLeft});

    // The header takes the top 36 units, so its middle lies 18 below the upper edge, and the body
    // further down gets the height less 36. These three numbers must change together.
    auto* header = ui::header(layer, {.size = {size.width, 36},
                                      .columns = {{.x = size.width * kColumns[0], .picture = "achieve/title9.png"},
                                                  {.x = size.width * kColumns[1], .picture = "achieve/title23.png"},
                                                  {.x = size.width * kColumns[2], .picture = "achieve/title8.png"},
                                                  {.x = size.width * kColumns[3], .picture = "achieve/title25.png"}},
                                      .dividers = {size.width * 0.3f, size.width * 0.52f, size.width * 0.66f},
                                      .dividerHeight = 35,
                                      .at = {size.width / 2, size.height - 18}});
    // The menu ends 13 units before the right edge, and 4.5 centres its 27 high button in the 36
    // high header.
    auto* change = ui::menu(header, {.size = Size{73, 27}, .at = {size.width - 13 - 73, 4.5f}});
    ui::button(change, {.skin = ui::kBtn3,
                        .size = {73, 27},
                        .insets = {12, 10, 12, 10},
                        .caption = text(kChange),
                        .fontSize = 18,
                        .color = kBrown,
                        .at = {36.5f, 13.5f},
                        .sound = ui::Sound::Click,
                        .onTap = [this] { onClickChange(); }});

    auto* body = ui::panel(layer, "commFrame/bg_act.png",
                           {.size = {size.width, size.height - 36}, .insets = {8, 8, 8, 8}, .anchor = ui::kBottomLeft});
    const auto& enemies = roleData<VXGamePlayerArena>().getMemberList();
    for (int i = 0; i < std::ssize(enemies); ++i)
        addEnemyRow(*body, enemies[i], i);
}

// Builds one opponent's row and returns it. Rows are counted down from the top: in a body 500
// high, row 0 has its lower edge at 398 and row 1 at 296.
engine::Node* DialogSceneArena::addEnemyRow(engine::Node& body, const VXArenaMember& enemy, int index)
{
    const auto [bodyWidth, bodyHeight] = body.size();
    const Size size{bodyWidth - 4, kRowHeight};
    auto* row =
        ui::node(body, {.size = size, .at = {4, bodyHeight - (index + 1) * kRowHeight}, .anchor = ui::kBottomLeft});
    // The plate is 98 high in a row of 102 and raised by 2, so neighbouring plates are 4 apart.
    ui::panel(row, "mail/bg_email.png",
              {.size = {size.width, 98}, .insets = {12, 12, 12, 12}, .at = {0, 2}, .anchor = ui::kBottomLeft});

    auto* win = ui::sprite(row, "arena/bg_upwin.png", {.at = {size.width, size.height}, .anchor = ui::kTopRight});
    ui::lineUp(win,
               {ui::label(nullptr, text(kWinGets), {.size = 18, .color = kBrown}),
                ui::sprite(nullptr, rewardIcon(enemy.advanceReward.id), {.scale = 0.6f}),
                ui::label(nullptr, formatText("X%d", enemy.advanceReward.count), {.size = 18, .color = kBrown})},
               {6, win->height() / 2}, 3);

    const std::string head =
        formatText("role/role_%d/head.png", GameComm::getHeadBySexAndPhyle(enemy.sex, enemy.phyle));
    const float headHeight = ui::pictureSize(head).height;
    // Both sides of the frame come from the head picture's height plus 10, which leaves a border
    // of 5 around a square head.
    ui::sprite(row, "set/bg_tx.png", {.stretch = {headHeight + 10, headHeight + 10}, .at = {50, 48}});
    ui::sprite(row, head, {.at = {50, 48}});

    // The texts are anchored left, so they start 20 units before the column's middle to sit
    // roughly under the header picture.
    const auto at = [&](int column) { return Vec2{size.width * kColumns[column] - 20, 48}; };
    ui::label(row, numberText(std::int64_t{enemy.place} + 1),
              {.size = 26, .color = kBrown, .at = at(0), .anchor = ui::kLeft});
    ui::label(row, enemy.nickname, {.size = 20, .color = kBrown, .at = at(1), .anchor = ui::kLeft});
    ui::label(row, numberText(enemy.level), {.size = 24, .color = kBrown, .at = at(2), .anchor = ui::kLeft});
    ui::label(row, numberText(enemy.fightValue), {.size = 24, .color = kBrown, .at = at(3), .anchor = ui::kLeft});

    auto* menu = ui::menu(row, {.size = Size{44, 55}, .at = {size.width - 20 - 44, 3}});
    // Makes a new holder on each call, because the menu item needs one node for its normal and one
    // for its pressed look. The holder has a fixed size, so the item keeps its touch area even
    // when the skeleton could not be created.
    auto skeletonNode = [] {
        auto* holder = engine::Node::create();
        holder->setSize({44, 55});
        if (auto* skeleton =
                ui::add(holder, engine::Skeleton::create("spine/challenge.json", "spine/challenge.atlas", 1),
                        {.at = {22, 27.5f}}))
            skeleton->play("animation", true);
        return holder;
    };
    // The ids are copied because enemy refers to an entry of the member list, which may have been
    // replaced by the time of the tap. The tap looks the opponent up again and does nothing if it
    // is gone.
    const int userId = enemy.userId;
    const int playerId = enemy.playerId;
    auto* item =
        engine::MenuItemSprite::create(skeletonNode(), skeletonNode(), [this, userId, playerId](engine::Node&) {
            const auto& list = roleData<VXGamePlayerArena>().getMemberList();
            const auto found = std::ranges::find_if(list, [&](const VXArenaMember& member) {
                return member.userId == userId && member.playerId == playerId;
            });
            if (found != list.end())
                onClickChallengeEnemy(*found);
        });
    ui::add(menu, item, {.at = {22, 27.5f}});
    // The rows are added from index 0, so the first item made is the one of the top opponent.
    if (!firstChallenge_)
        firstChallenge_ = item;
    return row;
}

// Ignored while a guide layer is up. With no challenges left the player gets a hint and no request
// is sent; otherwise the result comes back through onChanllengeBack.
void DialogSceneArena::onClickChallengeEnemy(const VXArenaMember& enemy)
{
    if (GameComm::isExistGuideLayer())
        return;
    ui::play(ui::Sound::Click);
    if (arena_->challengeCount == 0) {
        ui::tip(kNoChallenges);
        return;
    }
    roleData<VXGamePlayerArena>().onReqChallenge(enemy.userId, enemy.playerId);
}

// First step of a purchase: false asks for the price, and onRspBuyCount turns the answer into a
// question. Nothing is sent while challenges remain or when no purchases are left.
void DialogSceneArena::onClickBuyCount()
{
    if (arena_->challengeCount != 0)
        return;
    if (arena_->remainBuyCount < 1) {
        ui::tip(kNoPurchases);
        return;
    }
    roleData<VXGamePlayerArena>().onReqChallengeCount(false);
    ui::showWait();
}

// First step of clearing the cool-down, built like onClickBuyCount: false asks for the price,
// which onRspClearCd puts to the player. Without a running cool-down nothing is sent.
void DialogSceneArena::onClickClearCD()
{
    // The button is built without a sound of its own, so the click is played here, even when the
    // tap has no further effect.
    ui::play(ui::Sound::Click);
    if (arena_->getCoolDown() < 1)
        return;
    roleData<VXGamePlayerArena>().onReqCoolDown(false);
    ui::showWait();
}

// Second step, run when the player agrees to the price: true makes the purchase.
void DialogSceneArena::onBuyChallengeTimes()
{
    roleData<VXGamePlayerArena>().onReqChallengeCount(true);
}

// Second step of clearing the cool-down, run from the question that onRspClearCd opens.
void DialogSceneArena::onReqClearCDTime()
{
    roleData<VXGamePlayerArena>().onReqCoolDown(true);
    ui::showWait();
}

// Sends the same request as onEnter, so the answer takes the same path through onRspArenaList and
// rebuilds the list.
void DialogSceneArena::onClickChange()
{
    roleData<VXGamePlayerArena>().onReqArenaContent(vx::req_arena_content::TYPE_CHALLENGE_LIST);
    ui::showWait();
}

void DialogSceneArena::onClickHonourShop()
{
    DialogShop::open(level(), kShopStart);
    close();
}

void DialogSceneArena::onClickRewardBox(int articleId)
{
    if (articleId == 0)
        return;
    // The popup gets its position before it has a parent; the main layer then takes it in. It is
    // therefore not a child of this window.
    if (auto* popup = CCFixBoxInfo::create(level() + 1, text(kPlaceReward), articleId, 0, true))
        GameComm::addDialogSceneToMainLayer(ui::add(nullptr, popup, {.at = {100, 100}}));
}

// Rebuilding reads the cool-down again, so the clock gives way to the green word once nothing is
// left of it.
void DialogSceneArena::onCDCutDownFinish()
{
    initChallengeInfoLayer();
}

// Ends the wait for any event of the arena data, but rebuilds the list just for newly arrived
// members. The list comes before the guide step, because that step needs the new first challenge
// button.
bool DialogSceneArena::onRspArenaList(const GamePlayerArena::Event& kind)
{
    ui::closeWait();
    if (kind == GamePlayerArena::kMembersArrived)
        initEnemyListLayer();
    // The guide step is done at most once per window. While no guide layer exists the flag stays
    // set, so a later event can still do it; once one exists the flag is cleared, even if the
    // guide is at another group.
    if (pendingGuide_ && GameComm::isExistGuideLayer()) {
        auto* guide = GameComm::getGuideLayer();
        if (guide && guide->getCurGuideId() == kGuideGroup) {
            GameComm::toDoNextGuide(true);
            // Empty lists leave no button to point at. The guide gets the button's place in world
            // coordinates, since it is not part of this window's tree.
            if (firstChallenge_)
                guide->onReceiveClickPosition(firstChallenge_->toWorld({}), firstChallenge_->size(), true);
        }
        pendingGuide_ = false;
    }
    return true;
}

bool DialogSceneArena::onRspUpdateArena()
{
    ui::closeWait();
    reinitSelf();
    return true;
}

// Only stores the result. The effect is left to onEnter, which shows placesGained_ if the
// challenge was won.
bool DialogSceneArena::onChanllengeBack(const vx::rsp_arena_challenge& answer)
{
    won_ = answer.win();
    placesGained_ = answer.changeplace();
    return true;
}

// Receives the price asked for by onClickBuyCount and shows it together with the purchases still
// left. An article missing from the catalogue has no name to show, so no question is opened.
bool DialogSceneArena::onRspBuyCount(const vx::rsp_arena_buychallenge& answer)
{
    ui::closeWait();
    const auto* price = findArticle(answer.articlesid());
    if (!price)
        return true;
    ui::ask({.text = formatText("%s%d%s%s(%s%s%d)", text(kSpend), answer.articlescount(), price->getName(),
                                text(kBuyAsk), text(kBracketOpen), text(kTimesLeft), arena_->remainBuyCount),
             .size = kQuestionSize,
             .level = 0,
             .parent = parent(),
             .owner = this,
             .onOk = [this] { onBuyChallengeTimes(); }});
    return true;
}

bool DialogSceneArena::onRspClearCd(const vx::rsp_arena_cooldown& answer)
{
    ui::closeWait();
    const auto* price = findArticle(answer.articlesid());
    // With no known article there is nothing to ask, so the challenge part is redrawn from the
    // current count and cool-down.
    if (!price) {
        initChallengeInfoLayer();
        return true;
    }
    ui::ask({.text = formatText("%s%d%s%s%s", text(kSpend), answer.articlescount(), price->getName(), text(kClearAfter),
                                text(kClearAsk)),
             .size = kQuestionSize,
             .level = level() + 1,
             .parent = parent(),
             .owner = this,
             .onOk = [this] { onReqClearCDTime(); }});
    return true;
}

void DialogSceneArena::runSuccessEffect()
{
    // Cleared first, so the effect plays once for each won challenge and not again on a later
    // entry.
    won_ = false;
    const Size window = engine::winSize();
    // The overlay is a child of the content but must cover the window. Subtracting the content's
    // position moves its corner back to the parent's origin: for content at (35, 12) it stands at
    // (-35, -12).
    auto* overlay =
        ui::colorLayer(content(), engine::kBlack.withAlpha(125),
                       {.size = window, .tag = kSuccessEffectTag, .at = Vec2{} - content().position(), .z = kEffectZ});
    ui::add(overlay, engine::ParticleEmitter::create("Particles/bg.plist"), {.at = ui::kCentered});

    auto* upPlace = ui::sprite(nullptr, "arena/TTF_upPlace.png");
    auto* digits = CCObjectNum::create("arena/num_place.png", placesGained_, 1);
    auto* place = ui::sprite(nullptr, "arena/place.png");
    // The 20 stands for the two gaps of 10 that lineUp puts between three pieces. Pieces 80, 40
    // and 30 wide give 170, and the line is centred by that width.
    const float width = upPlace->width() + digits->width() + place->width() + 20;
    const float height = std::max({upPlace->height(), digits->height(), place->height()});
    auto* line = ui::node(overlay, {.size = Size{width, height}, .at = ui::kCentered, .anchor = ui::kMiddle});
    ui::lineUp(line, {upPlace, digits, place}, {0, height / 2}, 10);
    // The line grows and shrinks around its middle for 0.4 seconds and rests for one more, then
    // the whole overlay goes.
    line->runAction(act::sequence(
        {act::scaleTo(0.2f, 1.5f), act::scaleTo(0.2f, 1), act::delay(1), act::call([this] { endUpPlaceEffect(); })}));
}

// Removing the overlay by its tag also takes away the particles and the line, which are its
// children.
void DialogSceneArena::endUpPlaceEffect()
{
    content().removeChildByTag(kSuccessEffectTag);
}

void DialogSceneArena::endShaoguangEffect(engine::Node& light)
{
    light.removeFromParent();
}
