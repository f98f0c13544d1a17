/*
 * Builds a small dialog with two choices, a player count and a stake, and turns them into one
 * request for a new dice room. The buttons and tabs write playerCount_ and stake_ and the create
 * button reads both, so these two fields carry the choice from tap to request. The purse must
 * cover the stake times a configured multiple, and the note on the dialog is made from the same
 * parameter. Once the request is out the dialog closes without waiting for an answer.
 */
#include "dialogs/redwar/DialogCreateRedWar.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/redwar/DialogRedWarRoom.h"
#include "gamebase/GameComm.h"
#include "gamebase/Saturated.h"
#include "gamebase/VXGameConf.h"
#include "logic/redwar/VXGameRedWarMgr.h"

#include <fmt/format.h>

#include <cstdint>

namespace {

constexpr TextId kCreate{1237};
constexpr TextId kPlayers{1241};
constexpr TextId kStake{1242};
constexpr TextId kNoteBefore{1243};
constexpr TextId kNoteAfter{57, TextTable::Game};

constexpr char kChipMultiple[] = "redwar_chip_multiple";
constexpr engine::Size kSize{445, 280};
constexpr engine::Color kBrown{104, 49, 0};
// Indexed by tab tag, so the order here is the order of the tabs. The first entry equals the
// initial stake_ in the header, which is why the dialog can start with tab 0 selected.
constexpr int kStakes[] = {50, 100, 300, 500};

} // namespace

DialogCreateRedWar::DialogCreateRedWar(int level) : Modal(ui::Level{level}, ui::dim(150)) {}

DialogCreateRedWar* DialogCreateRedWar::create(int level)
{
    auto* dialog = engine::make<DialogCreateRedWar>(level);
    dialog->buildLayout();
    return dialog;
}

DialogCreateRedWar* DialogCreateRedWar::open(ui::Parent lobby, int level)
{
    return ui::add(lobby, create(level));
}

// Tags 0 to 2 give 50, 100 and 300. Any other tag, the fourth tab's 3 as well as a negative or
// larger one, gives 500, so the table is not read out of bounds.
int DialogCreateRedWar::stakeOf(int tag)
{
    return tag >= 0 && tag < 3 ? kStakes[tag] : kStakes[3];
}

void DialogCreateRedWar::buildLayout()
{
    auto* frame = ui::panel(this, "bonus/bonus_bg_1.png", {.size = kSize, .at = ui::kCentered});
    const auto [width, height] = frame->size();
    ui::panel(frame, "commFrame/kuang2.png", {.size = {width - 20, height - 50}, .at = {width / 2, height / 2 - 10}});
    ui::panel(frame, "commFrame/kuang.png", {.size = {width - 40, 140}, .at = {width / 2, height - 110}});
    ui::sprite(frame, "commFrame/titlebg.png", {.at = {width / 2, height - 8}});
    ui::sprite(frame, "bonus/bonus_create.png", {.at = {width / 2, height - 8}});
    ui::button(frame,
               {.skin = ui::kCloseBtn, .at = {width - 14, height - 14}, .sound = ui::Sound::Click, .onTap = [this] {
                    close();
                }});

    // Rows are measured down from the top of the frame: with its height of 280 the player count
    // sits at 210 and the stake at 145.
    const float countRow = height - 70;
    ui::label(frame, text(kPlayers), {.color = kBrown, .at = {30, countRow}, .anchor = ui::kLeft});
    ui::button(frame, {.skin = ui::kBtn8,
                       .picture = "commBtn/sub.png",
                       .at = {170, countRow},
                       .sound = ui::Sound::Click,
                       .onTap = [this] { changeCount(-1); }});
    auto* plate = ui::sprite(frame, "NewTask/ntask_pro2.png", {.at = {250, countRow}});
    countLabel_ = ui::label(plate, fmt::format("{}", playerCount_),
                            {.at = {plate->size().width / 2, plate->size().height / 2}, .anchor = ui::kMiddle});
    ui::button(frame, {.skin = ui::kBtn8,
                       .picture = "commBtn/add.png",
                       .at = {330, countRow},
                       .sound = ui::Sound::Click,
                       .onTap = [this] { changeCount(1); }});

    const float stakeRow = height - 135;
    ui::label(frame, text(kStake), {.color = kBrown, .at = {30, stakeRow}, .anchor = ui::kLeft});
    auto* stakes = ui::menu<CCMenuSimple>(
        frame, {.size = engine::Size{300, 50}, .at = {110, stakeRow - 25}, .priority = touchPriority() - 2});
    std::vector<ui::Tab> tabs;
    for (int tag = 0; tag < 4; ++tag)
        tabs.push_back({tag, fmt::format("{}", kStakes[tag])});
    ui::tabs(*stakes, {.skin = {"NewTask/ntask_kuang2.png", "NewTask/ntask_kuang3.png"},
                       .size = {60, 38},
                       .tabs = tabs,
                       .color = kBrown,
                       .first = {30, 25},
                       .step = {72, 0},
                       .sound = ui::Sound::Click,
                       .onSelect = [this](int tag) { stake_ = stakeOf(tag); }});
    ui::selectTab(*stakes, 0);

    const int multiple = VXGameConf::getInstance()->getParam(kChipMultiple);
    ui::label(frame, fmt::format("{}{}{}", text(kNoteBefore), multiple, text(kNoteAfter)),
              {.size = 20, .color = kBrown, .at = {width / 2, 80}, .anchor = ui::kMiddle});
    ui::button(frame, {.skin = ui::kBtn6,
                       .caption = text(kCreate),
                       .shadow = true,
                       .at = {width / 2, 35},
                       .sound = ui::Sound::Click,
                       .onTap = [this] { onClickSure(); }});
}

void DialogCreateRedWar::changeCount(int step)
{
    // The count opens at 6, so a first tap on plus leaves it at 6, and at 2 a tap on minus stays
    // at 2. The request therefore carries a count from 2 to 6.
    playerCount_ = std::clamp(playerCount_ + step, kFewestPlayers, kMostPlayers);
    if (countLabel_)
        countLabel_->setText(fmt::format("{}", playerCount_));
}

// A purse that falls short gets a tip and the dialog stays open, so a lower stake can still be
// picked. The cost is multiplied in 64 bits first: a stake of 500 with a multiple of 5,000,000
// makes 2,500,000,000, more than an int can hold.
void DialogCreateRedWar::onClickSure()
{
    // No purse holds more than the largest int, so a cost beyond it is refused as such.
    const int cost = saturated(std::int64_t{stake_} * VXGameConf::getInstance()->getParam(kChipMultiple));
    const articleItem needed[] = {{DialogRedWarRoom::kCurrency, cost}};
    if (!GameComm::JudgeArticlesIsEoungh(needed))
        return ui::tip(DialogRedWarRoom::notEnoughText());
    VXGameRedWarMgr::getInstance()->onReqCreateRedWarRoom(DialogRedWarRoom::kCurrency, playerCount_, stake_);
    close();
}
