/*
 * Lets the player pick one gang from a list and ask for it to be added to the enemies. The list
 * travels by value from open through create into gangs_, and initItem draws one row for each
 * entry. Taps on the buttons and rows all end in ClickCallBack, where a row merely records its id
 * in selected_ and the OK button turns that id into the request.
 */
#include "dialogs/gang/DialogAddEnemyGang.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/ScrollView.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "proto/msg_gang.pb.h"

namespace {

constexpr TextId kChooseFirst{801};
constexpr engine::Size kPanel{360, 430};
constexpr float kListHeight = 335;
// Five rows of 67 are visible at once. The list's 335 and the bar's 65 make 400, which leaves the
// top 30 of the 430-high panel to the header.
constexpr float kRowHeight = kListHeight / 5;
constexpr float kBarHeight = 65;
constexpr engine::Color kInk{107, 67, 39};

} // namespace

DialogAddEnemyGang::DialogAddEnemyGang(int level) : Modal(ui::Level{level}) {}

DialogAddEnemyGang* DialogAddEnemyGang::create(int level, std::vector<VXGamePlayerObjGang> gangs)
{
    auto* dialog = engine::make<DialogAddEnemyGang>(level);
    // initItem builds the rows from gangs_, so the list must be in place before it runs, or the
    // grid would come out empty.
    dialog->gangs_ = std::move(gangs);
    return dialog->initItem() ? dialog : nullptr;
}

DialogAddEnemyGang* DialogAddEnemyGang::open(ui::Parent host, int level, std::vector<VXGamePlayerObjGang> gangs)
{
    return ui::add(host, create(level, std::move(gangs)), {.z = 2});
}

bool DialogAddEnemyGang::initItem()
{
    auto& panel = *ui::framedPanel(this, {.size = kPanel, .at = ui::kCentered}).frame;
    const int priority = touchPriority();
    ui::button(panel, {.skin = ui::kCloseBtn,
                       .tag = kCloseTag,
                       .at = {kPanel.width, kPanel.height},
                       .anchor = ui::kTopRight,
                       .z = 2,
                       .priority = priority,
                       .sound = ui::Sound::None,
                       .onTap = [this] { ClickCallBack(kCloseTag, 0); }});

    const float headerTop = kPanel.height;
    // The two header strips are 180 wide and meet at the panel's middle, x 180, so together they
    // span its width of 360.
    ui::sprite(panel, "achieve/nameBg.png",
               {.rect = engine::Rect{0, 0, 180, 30}, .at = {kPanel.width / 2, headerTop}, .anchor = ui::kTopRight});
    ui::sprite(panel, "achieve/nameBg.png",
               {.rect = engine::Rect{470, 0, 180, 30}, .at = {kPanel.width / 2, headerTop}, .anchor = ui::kTopLeft});
    ui::sprite(panel, "achieve/title6.png", {.at = {kPanel.width / 4, headerTop - 15}});
    ui::sprite(panel, "achieve/title15.png", {.at = {kPanel.width * 3 / 4, headerTop - 15}});
    ui::sprite(panel, "achieve/line.png", {.at = {kPanel.width / 2, headerTop - 15}});

    auto* bar = ui::colorLayer(panel, ui::kBarBrown, {.size = ui::Size{kPanel.width, kBarHeight}});
    auto* menu = ui::menu(bar, {.size = bar->size(), .priority = priority});
    ui::button(menu, {.skin = ui::kBtn2,
                      .picture = "commBtn/cancel.png",
                      .tag = kCloseTag,
                      .at = {kPanel.width / 4, kBarHeight / 2},
                      .sound = ui::Sound::None,
                      .onTap = [this] { ClickCallBack(kCloseTag, 0); }});
    ui::button(menu, {.skin = ui::kBtn2,
                      .picture = "commBtn/sure.png",
                      .tag = kOkTag,
                      .at = {kPanel.width * 3 / 4, kBarHeight / 2},
                      .sound = ui::Sound::None,
                      .onTap = [this] { ClickCallBack(kOkTag, 0); }});

    const VXGamePlayerObjGang* own = roleData<VXGamePlayerGang>().getMyGang();
    // A player without a gang counts as power 0, so a gang with a positive fight value is then
    // drawn in red. Equal power keeps the plain ink.
    const int ownPower = own ? own->fightValue : 0;
    const int count = static_cast<int>(gangs_.size());
    auto* grid = ui::node(nullptr, {.size = ui::Size{kPanel.width, kRowHeight * static_cast<float>(count)}});
    auto* rows = ui::menu<CCMenuSimple>(grid, {.size = grid->size(), .priority = priority});
    for (int i = 0; i < count; ++i) {
        const VXGamePlayerObjGang& gang = gangs_[i];
        const int gangId = gang.gangId;
        // Rows are placed from the top down while y grows upwards. With 7 gangs the grid is 469
        // high, so row 0 is centred at 435.5 and row 6 at 33.5.
        auto* row = ui::button(
            rows, {.size = ui::Size{kPanel.width, kRowHeight},
                   .tag = kGangTag,
                   .at = {kPanel.width / 2, rows->height() - kRowHeight / 2 - kRowHeight * static_cast<float>(i)},
                   .sound = ui::Sound::None,
                   .onTap = [this, gangId] { ClickCallBack(kGangTag, gangId); }});
        ui::stripe(*row, i, ui::kTanRows);
        ui::label(row, gang.name,
                  {.size = 22, .color = kInk, .at = {kPanel.width / 4, kRowHeight / 2}, .anchor = ui::kMiddle});
        ui::label(row, std::to_string(gang.fightValue),
                  {.size = 22,
                   .color = gang.fightValue > ownPower ? engine::kRed : kInk,
                   .at = {kPanel.width * 3 / 4, kRowHeight / 2},
                   .anchor = ui::kMiddle});
    }
    auto* view = ui::scroll(
        panel, grid, {.size = ui::Size{kPanel.width, kListHeight}, .at = {0, kBarHeight}, .priority = priority - 2});
    // This has to come last, because the scroll view is itself built around the grid that holds
    // the rows.
    rows->setClipNode(view);
    return true;
}

void DialogAddEnemyGang::ClickCallBack(int tag, int gangId)
{
    // The buttons are made with no sound of their own, so the click is played once, here.
    ui::play(ui::Sound::Click);
    switch (tag) {
    case kCloseTag:
        return close();
    case kGangTag:
        // A later tap replaces the earlier choice; nothing is sent until OK.
        selected_ = gangId;
        return;
    case kOkTag:
        // OK without a choice shows a tip and leaves the dialog open, so that the player can still
        // pick a row.
        if (selected_ == kNone)
            return ui::tip(kChooseFirst);
        roleData<VXGamePlayerGang>().sendMsgOptEnemyGang(selected_, vx::req_opt_enemygang::OPT_ADD);
        return close();
    default:
        return;
    }
}
