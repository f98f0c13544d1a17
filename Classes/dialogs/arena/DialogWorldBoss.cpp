/*
 * Shows the world boss with his health, state, countdowns and fight button on the left, and a
 * ranking on the right. The layout is built empty; entering the scene sends two requests, whose
 * answers fill the two sides separately. Each frame adds to two clocks: one repeats both requests
 * at the interval the server gave, the other counts the labels down once a second. The countdown
 * labels keep their remaining seconds in their tags, and the parts of the left side are found
 * again by tag, so tags here are working state and not mere names.
 */
#include "dialogs/arena/DialogWorldBoss.h"

#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "dialogs/DialogCommon.h"
#include "engine/Actions.h"
#include "engine/MenuItem.h"
#include "engine/ProgressBar.h"
#include "engine/ScrollView.h"
#include "engine/Touch.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameCommMgr.h"
#include "gamebase/Requests.h"
#include "gamebase/Saturated.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/msg_comm.pb.h"
#include "logic/map/VXGameNpcMgr.h"
#include "proto/msg_klw.pb.h"
#include "script/VXTaskLua.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kNotEnough{122};
constexpr TextId kBoss{708};
constexpr TextId kEndsIn{709};
constexpr TextId kFallen{710};
constexpr TextId kEnded{711};
constexpr TextId kCoolDown{712};
constexpr TextId kNotYet{717};
constexpr TextId kOpensIn{718};
constexpr TextId kTenThousand{731};
constexpr TextId kOnlyCaptain{1137};

// Together these name the ranking, both in the request and when picking its answer out of others.
constexpr char kNameSpace[] = "activing";
constexpr char kRankName[] = "klw";
constexpr int kFightCode = 5;
// The fight button's tag doubles as its mode: 1 starts the fight, -1 means a cool-down is running
// and a tap asks about clearing it.
constexpr int kFightTag = 1;
constexpr int kCoolingTag = -1;
constexpr float kRowHeight = 39;
constexpr int kQuestionTag = 42020;
constexpr int kQuestionZ = 5;
constexpr engine::Color kBrown{96, 56, 30};
constexpr engine::Color kRed{255, 65, 64};

// Before the opening the bar is full whatever health the answer carries; once the event is over it
// is empty. Only the open and reviving states use the real share.
double barPercent(int status, int curhp, int sumhp)
{
    switch (status) {
    case DialogWorldBoss::kNotOpen:
        return 100;
    case DialogWorldBoss::kOpen:
    case DialogWorldBoss::kReviving:
        return DialogWorldBoss::percentOf(curhp, sumhp);
    default:
        return 0;
    }
}

engine::Color rowColor(int row)
{
    switch (row) {
    case 0:
        return {255, 255, 0};
    case 1:
        return {241, 232, 203};
    case 2:
        return {22, 134, 69};
    default:
        return {93, 63, 29};
    }
}

} // namespace

DialogWorldBoss::DialogWorldBoss(int level) : Modal(ui::Level{level}) {}

DialogWorldBoss::~DialogWorldBoss()
{
    // Clears the map's NPC selection when the dialog goes. The map may already be gone by then.
    if (auto* map = CCMyMap::shareMyMap(false))
        map->setSelectNpc(-1);
}

DialogWorldBoss* DialogWorldBoss::create(int level)
{
    auto* dialog = engine::make<DialogWorldBoss>(level);
    // The layout has to exist before the handlers are registered, because they use left_ and list_
    // without checking them.
    dialog->buildLayout();
    dialog->registrations() +=
        GameCommMgr::getInstance()->appendObserver(MakeDelegate(dialog, &DialogWorldBoss::onRspBossRank));
    dialog->registrations().handlers().on(dialog, &DialogWorldBoss::onRspPlayerBoss);
    return dialog;
}

DialogWorldBoss* DialogWorldBoss::open(int level, int bossId)
{
    auto* dialog = create(level);
    // Serves until an answer brings an NPC id of its own; the fight command uses whichever came
    // last.
    dialog->setBossId(bossId);
    return ui::openDialog(dialog);
}

// Turning the health into a double before multiplying keeps the fraction and avoids overflow: as
// an int, curhp * 100 would overflow above 21474836. A total of 0 gives 0 instead of a division by
// zero.
double DialogWorldBoss::percentOf(int curhp, int sumhp)
{
    return sumhp > 0 ? static_cast<double>(curhp) * 100 / sumhp : 0;
}

// Anything below one second reads as ended, whatever the status. Otherwise the time has three
// fields: 3725 seconds give 01:02:05 and 125 give 00:02:05.
std::string DialogWorldBoss::activityTime(int status, int seconds)
{
    if (seconds < 1)
        return text(kEnded);
    const std::string prefix = text(status == kNotOpen ? kOpensIn : kEndsIn);
    if (seconds >= 3600)
        return fmt::format("{}{:02}:{:02}:{:02}", prefix, seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return fmt::format("{}00:{:02}:{:02}", prefix, seconds / 60, seconds % 60);
}

// Shortens only the third column, and only above one million: 1234567 becomes 123 plus the
// ten-thousands text, cut and not rounded, while 1000000 stays as it is.
std::string DialogWorldBoss::rankCell(int column, const std::string& cell)
{
    if (column != 2)
        return cell;
    char* end = nullptr;
    const long long value = std::strtoll(cell.c_str(), &end, 10);
    // When strtoll reads no digits it leaves end at the start, so a cell that is not a number is
    // passed through unchanged.
    if (end == cell.c_str() || value <= 1000000)
        return cell;
    return fmt::format("{}{}", value / 10000, text(kTenThousand));
}

void DialogWorldBoss::buildLayout()
{
    auto* panel =
        ui::panel(this, "commFrame/bg.png",
                  {.size = {789, 499}, .insets = {{220, 65}, {150, 30}}, .tag = kPanelTag, .at = ui::kCentered});
    closeOnTouchEndedOutside(*panel);
    const auto [width, height] = panel->size();
    ui::sprite(panel, "active/bsTt.png", {.at = {width / 2, height - 16}});
    ui::button(panel,
               {.skin = ui::kCloseBtn, .at = {width - 20, height - 20}, .sound = ui::Sound::None, .onTap = [this] {
                    ClickCloseBtn();
                }});
    ui::cornerFlowers(*panel);

    // Holds everything the boss answers change; the tags given here are how onRspPlayerBoss and
    // applyFightButton find the parts again.
    left_ = ui::layer(panel, {.size = Size{383.5f, 425.1f}, .tag = kLeftTag, .at = {19.5f, 29.9f}});
    const auto [leftWidth, leftHeight] = left_->size();
    ui::sprite(left_, "active/line.png", {.stretch = {0, leftHeight}, .at = {leftWidth, leftHeight / 2}});
    // The red caption carries a dark shadow over the window's light body.
    auto* hpLabel =
        ui::label(left_, fmt::format("Boss{}", text(kBoss)),
                  {.size = 24, .color = kRed, .shadow = true, .at = {20, leftHeight - 8}, .anchor = ui::kLeft});
    ui::panel(left_, "set/volume_bg.png",
              {.size = {265, 24},
               .insets = {{10, 8}, {32, 6}},
               .tag = kHpFrameTag,
               .at = {hpLabel->box().right() + 10, leftHeight - 8},
               .anchor = ui::kLeft});
    ui::panel(left_, "active/boss_bg.png",
              {.size = {202.8f, 202.8f},
               .insets = {{20, 20}, {160, 160}},
               .tag = kPictureTag,
               .at = {leftWidth / 2, leftHeight - 140}});
    ui::panel(
        left_, "active/hitbg.png",
        {.size = {331.5f, 91}, .insets = {{20, 20}, {290, 50}}, .tag = kTextPanelTag, .at = {leftWidth / 2, 110.5f}});
    // Hidden until an answer reports a running cool-down.
    auto* coolDown = ui::panel(left_, "active/bg_act_info.png",
                               {.size = {331.5f, 36},
                                .insets = {{10, 10}, {310, 16}},
                                .visible = false,
                                .tag = kCoolDownPanelTag,
                                .at = {leftWidth / 2, 46}});
    ui::label(coolDown, text(kCoolDown), {.size = 20, .color = kBrown, .at = {10, 18}, .anchor = ui::kLeft});

    auto* menu = ui::menu(left_, {.size = Size{leftWidth, 50}, .tag = kFightMenuTag, .at = {0, -27}});
    // Starts disabled, so no fight can be asked for before the first answer has told the state.
    auto* fight = ui::button(menu, {.skin = ui::kBtn2.withDisabled("commBtn/btn2_u.png"),
                                    .picture = "active/ljzd.png",
                                    .enabled = false,
                                    .tag = kFightTag,
                                    .at = {leftWidth / 2, 25},
                                    .sound = ui::Sound::None,
                                    .onTap = [this] { ClickFightBtn(); }});
    fightButton_ = fight;

    // The ranking starts 10 right of the left part: 19.5 + 383.5 + 10 = 413. With its width of 351
    // it ends at 764, inside the panel's 789.
    const float right = 19.5f + leftWidth + 10;
    auto* header = ui::node(panel, {.size = Size{351, 39}, .at = {right, height - 80}});
    ui::sprite(header, "achieve/nameBg.png", {.stretch = {351, 39}, .at = ui::kCentered});
    ui::sprite(header, "achieve/line.png", {.at = {114.4f, 19.5f}});
    ui::sprite(header, "achieve/line.png", {.at = {224.9f, 19.5f}});
    auto* area = ui::panel(
        panel, "commFrame/3.png",
        {.size = {351, 360.1f}, .insets = {{10, 10}, {16, 16}}, .at = {right, height - 80}, .anchor = ui::kTopLeft});
    // Emptied and refilled with each ranking answer, while the frame around it stays.
    list_ = ui::node(area, {.size = area->size(), .tag = kListTag});
}

void DialogWorldBoss::onEnter()
{
    Modal::onEnter();
    onReqBossRank();
    onReqPlayerBoss();
    scheduleUpdate();
}

void DialogWorldBoss::onExit()
{
    // Stops the frame clock before the base class leaves, the reverse of onEnter, where it starts
    // last.
    unscheduleUpdate();
    Modal::onExit();
}

void DialogWorldBoss::onReqPlayerBoss()
{
    send(ownRequest<vx::req_player_klw>());
}

void DialogWorldBoss::onReqBossRank()
{
    GameCommMgr::getInstance()->onReqCommRank(kNameSpace, kRankName);
}

void DialogWorldBoss::requestAll()
{
    onReqBossRank();
    onReqPlayerBoss();
}

// Brings the left side in line with one answer. Parts are created when first needed and then
// updated, or removed and built again, so it may run any number of times while the dialog is open.
void DialogWorldBoss::onRspPlayerBoss(const vx::rsp_player_klw& answer)
{
    // Both clocks restart, so the new countdowns get a full first second and the next poll counts
    // from this answer.
    pollMilliseconds_ = 0;
    secondMilliseconds_ = 0;
    // These fields are optional: one that is missing keeps the value of an earlier answer.
    if (answer.has_reqcdtime())
        pollInterval_ = answer.reqcdtime();
    if (answer.has_cdarticlesid())
        priceId_ = answer.cdarticlesid();
    if (answer.has_cdarticlescount())
        priceCount_ = answer.cdarticlescount();
    const auto& boss = answer.klw();
    status_ = boss.status();

    auto* frame = left_->childByTag(kHpFrameTag);
    // The bar and its label are laid over the frame at the first answer; later answers only change
    // their values.
    if (!bar_ && frame) {
        if (auto* bar = engine::ProgressBar::create("active/blood.png")) {
            ui::add(left_, bar, {.tag = kBarTag, .at = frame->box().center()});
            bar_ = bar;
        }
        // The white share reads over a dark shadow on the bar and its light groove.
        percent_ =
            ui::label(left_, "", {.size = 20, .shadow = true, .tag = kPercentTag, .at = frame->box().center(), .z = 1});
    }
    const double percent = barPercent(status_, boss.curhp(), boss.sumhp());
    if (bar_) {
        // A refill started by an earlier reviving answer may still be running and would go on
        // moving the bar away from the new value.
        bar_->stopAllActions();
        bar_->setPercentage(static_cast<float>(percent));
    }
    if (percent_)
        percent_->setText(fmt::format("{:.2f}%", percent));

    if (boss.has_npcid()) {
        bossId_ = boss.npcid();
        replaceBoss();
    }

    auto* picture = left_->childByTag(kPictureTag);
    // The overlay and its text share the tag.
    while (left_->childByTag(kOverlayTag))
        left_->removeChildByTag(kOverlayTag);
    // Its tag holds the seconds left and not kOverlayTag, so the loop above does not reach it.
    if (reviveLabel_)
        reviveLabel_->removeFromParent();
    // While the boss can be fought there is no overlay. The head is at depth 1, so the overlay at
    // 2 dims it and the captions at 3 stay readable.
    if (picture && (status_ == kNotOpen || status_ == kReviving || status_ == kOver)) {
        auto* overlay =
            ui::sprite(left_, "active/boss_bg1.png",
                       {.stretch = picture->size(), .tag = kOverlayTag, .at = picture->box().center(), .z = 2});
        const TextId caption = status_ == kNotOpen ? kNotYet : status_ == kReviving ? kFallen : kEnded;
        auto* label = ui::label(left_, text(caption), {.size = 24, .at = picture->box().center(), .z = 3});
        label->setTag(kOverlayTag);
        overlay->setTag(kOverlayTag);
        if (status_ == kReviving) {
            const int revive = boss.revivetime();
            // The seconds go into the tag as well as the text; tick counts the tag down.
            reviveLabel_ = ui::label(
                left_, fmt::format("{}", revive),
                {.size = 20, .tag = revive, .at = {label->box().right() + 8, label->y()}, .anchor = ui::kLeft, .z = 3});
            // The bar fills to 100 over exactly the reviving time. With no time left there is
            // nothing to animate.
            if (bar_ && revive > 0)
                bar_->runAction(act::progressTo(static_cast<float>(revive), 100));
            if (percent_)
                percent_->setText(text(kFallen));
        }
    }

    if (boss.has_activeendtime() && picture) {
        const int seconds = boss.activeendtime();
        // Created at the first answer with an end time and kept; later ones only set its text and
        // tag, which puts the local countdown right.
        if (!activityLabel_) {
            // Midway between the picture's frame and the text panel below it.
            const auto* panel = left_->childByTag(kTextPanelTag);
            const float below = panel ? (picture->box().y + panel->box().top()) / 2 : picture->box().y - 12;
            activityLabel_ = ui::label(left_, "", {.size = 20, .color = kBrown, .at = {picture->x(), below}});
        }
        activityLabel_->setText(activityTime(status_, seconds));
        activityLabel_->setTag(seconds);
    }

    if (answer.has_playerklwinf()) {
        // Removed by tag and built anew, because the text and with it the scrolled height can
        // differ between answers.
        left_->removeChildByTag(kTextTag);
        if (auto* panel = left_->childByTag(kTextPanelTag)) {
            const Size view = panel->size() - Size{26, 6.5f};
            auto* text = ui::richText(nullptr, answer.playerklwinf(),
                                      {.size = 20, .color = {246, 237, 209}, .box = {view.width - 5, 0}, .spacing = 3});
            ui::scroll(left_, text,
                       {.size = view,
                        .tag = kTextTag,
                        .at = panel->box().center(),
                        .anchor = ui::kMiddle,
                        .priority = touchPriority() - 2});
        }
    }
    // Comes last because the button also depends on status_, taken from this answer above.
    applyFightButton(answer);
}

// Draws the head and name plate for bossId_. The old ones go first, so an unknown NPC leaves the
// picture empty instead of showing the previous boss.
void DialogWorldBoss::replaceBoss()
{
    left_->removeChildByTag(kHeadTag);
    left_->removeChildByTag(kNamePlateTag);
    const auto* npc = VXGameNpcMgr::getInstance()->findNpcItemById(bossId_);
    auto* picture = left_->childByTag(kPictureTag);
    if (!npc || !picture)
        return;
    const auto head = npc->type == VXGameNpcItem::kPerson ? fmt::format("npc/npc_{}/head.png", npc->file)
                                                          : fmt::format("monster/monster_{}/head.png", npc->file);
    ui::sprite(left_, head, {.tag = kHeadTag, .at = picture->box().center(), .z = 1, .scale = 1.3f});
    // Made without a parent to learn its width, from which the plate is sized; only then is it put
    // on the plate.
    auto* name = ui::label(nullptr, npc->name, {.size = 20, .color = kBrown});
    auto* plate = ui::panel(left_, "active/name_bg.png",
                            {.size = {name->width() + 10.4f, 22.1f},
                             .insets = {{8, 6}, {44, 10}},
                             .tag = kNamePlateTag,
                             .at = {picture->x(), picture->box().top() + 8},
                             .z = 1});
    ui::add(plate, name, {.at = ui::kCentered});
}

// Sets the fight button to one of three modes: barred, cooling down, or ready. The mode is kept in
// the button's tag, where ClickFightBtn reads it.
void DialogWorldBoss::applyFightButton(const vx::rsp_player_klw& answer)
{
    auto* button = fightButton();
    auto* panel = left_->childByTag(kCoolDownPanelTag);
    if (!button || !panel)
        return;
    if (!answer.cando()) {
        button->setEnabled(false);
    } else if (answer.has_cdtime() && answer.cdtime() > 0) {
        panel->setVisible(true);
        if (coolDownLabel_)
            coolDownLabel_->removeFromParent();
        coolDownLabel_ = ui::label(panel, fmt::format("{}", answer.cdtime()),
                                   {.size = 20,
                                    .color = kRed,
                                    .tag = answer.cdtime(),
                                    .at = {panel->width() - 10, panel->height() / 2},
                                    .anchor = ui::kRight});
        // The button stays usable during the cool-down, but a tap now opens the question. That
        // needs the price article in the catalogue, else it is disabled.
        button->setTag(kCoolingTag);
        const auto* catalogue = GameArticlesMgr::getInstance();
        button->setEnabled(catalogue && catalogue->findArticles(priceId_));
    } else {
        panel->setVisible(false);
        if (coolDownLabel_)
            coolDownLabel_->removeFromParent();
        button->setTag(kFightTag);
        button->setEnabled(true);
    }
    // Overrules all cases above: with 30 seconds of cool-down and a reviving boss, the button has
    // the cooling tag but is disabled.
    if (status_ != kOpen)
        button->setEnabled(false);
}

// Drives polling and countdowns from the frame time. Once the event is over both stop, so the last
// answer stays on show.
void DialogWorldBoss::update(float seconds)
{
    if (status_ == kOver)
        return;
    // Covers the time before the first answer as well as an interval of zero or less, which would
    // otherwise send requests almost every frame.
    if (pollInterval_ < 1)
        pollInterval_ = kDefaultPoll;
    const int milliseconds = static_cast<int>(seconds * 1000);
    pollMilliseconds_ += milliseconds;
    // Multiplied in 64 bits, because a large interval in seconds could overflow an int once turned
    // into milliseconds.
    if (pollMilliseconds_ > std::int64_t{pollInterval_} * 1000) {
        requestAll();
        pollMilliseconds_ = 0;
    }
    secondMilliseconds_ += milliseconds;
    // Fires at 1000 milliseconds or more: frames of 16.7 count as 16 each, so the 63rd brings the
    // sum to 1008. A single long frame gives one tick, not several.
    if (secondMilliseconds_ > 999) {
        secondMilliseconds_ = 0;
        tick();
    }
}

// Takes one second off each countdown present. Those that run out ask the server for the new state
// instead of guessing it.
void DialogWorldBoss::tick()
{
    if (auto* label = reviveLabel_.get()) {
        const int left = saturatedDifference(label->tag(), 1);
        // Zero is still shown for a second: a tag of 1 becomes 0 and is displayed, and the next
        // tick reaches -1, removes the label and sends the requests.
        if (left < 0) {
            label->removeFromParent();
            requestAll();
        } else {
            label->setTag(left);
            label->setText(fmt::format("{}", left));
        }
    }
    if (auto* label = activityLabel_.get()) {
        const int was = label->tag();
        const int left = saturatedDifference(was, 1);
        // Unlike the other two, this one ends on reaching zero, so the text changes to ended at
        // once. The label stays, and while its tag remains at zero or below each further tick asks
        // again; the saturated difference keeps the tag from wrapping.
        if (was == 1 || left < 0) {
            label->setText(text(kEnded));
            if (auto* button = fightButton())
                button->setEnabled(false);
            requestAll();
        } else {
            label->setText(activityTime(status_, left));
        }
        label->setTag(left);
    }
    if (auto* label = coolDownLabel_.get()) {
        const int left = saturatedDifference(label->tag(), 1);
        if (left < 0) {
            if (auto* panel = left_->childByTag(kCoolDownPanelTag))
                panel->setVisible(false);
            label->removeFromParent();
            // Frees the button at once without waiting for the reply; the answer to the request
            // below then sets its mode anew through applyFightButton.
            if (auto* button = fightButton()) {
                button->setTag(kFightTag);
                button->setEnabled(true);
            }
            requestAll();
        } else {
            label->setTag(left);
            label->setText(fmt::format("{}", left));
        }
    }
}

// Rebuilds the ranking from scratch. Answers for other rankings arrive here too and leave the list
// untouched.
bool DialogWorldBoss::onRspBossRank(const gm::rsp_comm_rank& answer)
{
    if (answer.namespace_() != kNameSpace || answer.name() != kRankName)
        return true;
    list_->removeAllChildren();
    const auto [width, height] = list_->size();
    for (int column = 0; column < answer.title_size(); ++column) {
        // Picks the title picture and its place by column. The titles sit 19.5 above the list,
        // outside the scrolled part, so they stay put while the rows move.
        const auto [number, x] = column == 0   ? std::pair{9, 42.0f}
                                 : column == 1 ? std::pair{1, 135.0f}
                                 : column == 2 ? std::pair{31, 225.0f}
                                               : std::pair{9, 1000.0f};
        ui::sprite(list_, fmt::format("achieve/title{}.png", number), {.at = {x * 1.3f, height + 19.5f}});
    }
    const int rows = answer.rows_size();
    auto* container = ui::node(nullptr, {.size = Size{width, kRowHeight * static_cast<float>(rows)}});
    const float containerHeight = container->height();
    for (int row = 0; row < rows; ++row) {
        // Row centres are counted down from the top: with 10 rows the container is 390 high, row 0
        // lies at 370.5 and row 9 at 19.5.
        const float y = containerHeight - (static_cast<float>(row) + 0.5f) * kRowHeight;
        ui::panel(container, row % 2 == 0 ? "commFrame/1.png" : "commFrame/2.png",
                  {.size = {width, kRowHeight}, .insets = {{11, 11}, {14, 14}}, .at = {width / 2, y}});
        const auto& cells = answer.rows(row).colvalue();
        for (int column = 0; column < cells.size(); ++column) {
            // The same places as the titles, so cells line up under them: 54.6, 175.5 and 292.5
            // after scaling. A fourth column would land at 1300, far outside the list's width of
            // 351.
            const float x = column == 0 ? 42 : column == 1 ? 135 : column == 2 ? 225 : 1000;
            ui::label(container, rankCell(column, cells.Get(column)),
                      {.size = 24, .color = rowColor(row), .shadow = row < 3, .at = {x * 1.3f, y}});
        }
    }
    ui::scroll(list_, container, {.size = list_->size(), .priority = touchPriority() - 2});
    return true;
}

void DialogWorldBoss::ClickCloseBtn()
{
    ui::play(ui::Sound::Click);
    close();
}

// Does one of two things, depending on the button's tag: sends the fight command, or asks about
// the cool-down.
void DialogWorldBoss::ClickFightBtn()
{
    ui::play(ui::Sound::Click);
    // Comes before the tag is looked at, so a team member who is not captain gets neither the
    // fight nor the question.
    if (ownRole().isHasTeam() && !ownRole().isCaptain())
        return ui::tip(kOnlyCaptain);
    auto* button = fightButton();
    if (!button)
        return;
    if (button->tag() == kFightTag) {
        if (status_ != kOpen)
            return;
        const auto* map = CCMyMap::shareMyMap(false);
        // The map id is 0 when no map is present; the boss is the one named by the latest answer
        // or by open.
        VXTaskLua::shareTaskLua()->sendMsgCommand(
            kFightCode, fmt::format("mapid={}&npcid={}&type=4&actid=3", map ? map->getCurMapId() : 0, bossId_));
        return;
    }
    // Copied so that the handler keeps the price from the moment of asking, even if a later answer
    // changes the members while the question is open.
    const int priceId = priceId_;
    const int priceCount = priceCount_;
    auto* question =
        ui::ask({.text = "are you sure  paying 100 coin to clear CD at once?",
                 .size = {390, 260},
                 .level = 0,
                 .parent = this,
                 .tag = kQuestionTag,
                 .owner = this,
                 .onOk = [priceId, priceCount] {
                     const articleItem price{priceId, priceCount};
                     if (GameComm::JudgeArticlesIsEoungh(std::span(&price, 1)))
                         return;
                     const auto* catalogue = GameArticlesMgr::getInstance();
                     const auto* article = catalogue ? catalogue->findArticles(priceId) : nullptr;
                     ui::tip(fmt::format("{}{}", article ? article->getName() : std::string(), text(kNotEnough)));
                 }});
    question->setZ(kQuestionZ);
}
