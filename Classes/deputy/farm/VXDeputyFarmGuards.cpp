// The guards page: the players who can be hired, or the time that the hired one has left.

#include "deputy/farm/VXDeputyFarm.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/CCTimeCountDown.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "gamebase/Rows.h"
#include "gamebase/Text.h"
#include "logic/farm/VXGameFarmConfMgr.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "proto/msg_family.pb.h"

namespace {

constexpr TextId kRefresh{143};
constexpr TextId kTimeLeft{1071};
constexpr TextId kHire{1253};
constexpr TextId kNobodyForHire{1268};
constexpr TextId kGuardOnDuty{1269};

constexpr int kLightTag = 560;
constexpr int kHireTag = 561;
constexpr int kRefreshTag = 562;
constexpr int kButtonsTag = 569;
constexpr int kGuardTimeTag = 575;

// Sets the height of a row, and in renewGuardList the length from which the table takes touches.
constexpr int kRowsInView = 10;
constexpr float kNameX = 74;
constexpr float kFightValueX = 202;
constexpr float kPriceX = 314;

void requestGuards()
{
    VXGameFarmMgr::getInstance()->onReq_guard_list();
}

void addSelectionLight(engine::Node& cell)
{
    // Lies above the row's button, which has z -2, and below the texts. The tag is how
    // clickEmployList finds it again.
    ui::panel(cell, "farm/select.png", {.size = cell.size(), .tag = kLightTag, .at = ui::kCentered, .z = -1});
}

} // namespace

void VXDeputyFarm::initGuard()
{
    // Each opening starts with the first row selected, and fillGuardRow lights it.
    selectedGuard_ = 0;
    addTitle("farm/employ.png");

    const float middle = kPanelSize.width / 2;
    auto* header = ui::header(content_, {.size = {kPanelSize.width - 18, 39},
                                         .columns = {{kNameX, "achieve/title23.png"},
                                                     {kFightValueX, "achieve/title25.png"},
                                                     {kPriceX, "achieve/title41.png"}},
                                         .dividers = {147, 261},
                                         .at = {middle, 495 + 19.5f}});
    header->setCapInsets({175, 0, 500, 39});
    header->setOpacity(102);

    auto* frame = ui::panel(content_, "commFrame/1.png",
                            {.size = {header->width(), 430}, .at = {middle, 495 + 2}, .anchor = ui::kTop});
    const auto view = frame->size() - ui::Size{0, 2};
    // The frame is 430 high and the view 428, so a row gets 42 after the fraction is cut off, and
    // ten rows take 420.
    table_ = ui::table(nullptr, {.size = view,
                                 .rowSize = {view.width, static_cast<int>(view.height / kRowsInView)},
                                 .priority = kTablePriority,
                                 .count = [this] { return std::ssize(guards_); },
                                 .fill = [this](Node& cell, int index) { fillGuardRow(cell, index); }});
    frame->addChild(table_);
    addGuardButtons();

    // Later openings show the list already held; the refresh button is there to ask for another.
    if (!std::exchange(guardsRequested_, true))
        requestGuards();
    // This order matters. The first call shows or hides the table and enables the hire button by
    // the guard's time alone; the second then looks at whether the table is visible and disables
    // the button again if there is nobody to hire.
    guardEmployCutDown();
    renewGuardList();
}

void VXDeputyFarm::addGuardButtons()
{
    auto* menu = ui::menu(content_, {.tag = kButtonsTag, .priority = kMenuPriority});
    // x counts from the middle of the panel: the hire button ends at 199 - 25 = 174 and the
    // refresh button begins at 224.
    const auto add = [&](TextId caption, int tag, float x, ui::Vec2 anchor, engine::MenuCallback onTap) {
        return ui::button(menu, {.skin = ui::kBtn6.withDisabled("commBtn/btn6_u.png"),
                                 .caption = text(caption),
                                 .fontSize = 33,
                                 .color = kInk,
                                 .tag = tag,
                                 .at = {kPanelSize.width / 2 + x, 9},
                                 .anchor = anchor,
                                 .sound = ui::Sound::Click,
                                 .onTap = std::move(onTap)});
    };
    hireButton_ = add(kHire, kHireTag, -25, ui::kBottomRight, [this] { hireSelectedGuard(); });
    refreshButton_ = add(kRefresh, kRefreshTag, 25, ui::kBottomLeft, [] { requestGuards(); });
}

void VXDeputyFarm::hireSelectedGuard()
{
    // Without a guard at the selected index, as in an empty list, no request is sent.
    if (const auto* guard = rowAt(guards_, selectedGuard_))
        VXGameFarmMgr::getInstance()->onReq_buy_guard(guard->userId, guard->playerId);
}

void VXDeputyFarm::refreshGuardList(const vx::rsp_guard_list& answer)
{
    // An answer that comes after the player has changed pages is dropped, because the table and
    // the button it would renew are no longer on show.
    if (page_ != kGuards)
        return;

    guards_.clear();
    for (const auto& info : answer.infos())
        guards_.push_back(
            {info.userid(), info.playerid(), info.name(), info.fightvalue(), info.moneyid(), info.moneycount()});
    // Rows read guards_ by index, so the table has to be reloaded as soon as the list is replaced.
    table_->reloadData();
    table_->scrollToTop();
    renewGuardList();
}

void VXDeputyFarm::renewGuardList()
{
    // Up to ten guards fit into view and need no scrolling; from the eleventh on the table takes
    // touches.
    table_->setTouchEnabled(std::ssize(guards_) > kRowsInView);
    // A hidden table means that a guard is on duty. The button and the tip then follow from
    // guardEmployCutDown and must not be overwritten by the state of the list.
    if (!table_->isVisible())
        return;
    hireButton_->setEnabled(!guards_.empty());
    girlTip(guards_.empty() ? std::optional(kNobodyForHire) : std::nullopt);
}

void VXDeputyFarm::refreshGuardTime()
{
    if (page_ == kGuards)
        guardEmployCutDown();
}

void VXDeputyFarm::guardEmployCutDown()
{
    // This method runs again for each change of the time, and as the clock's delegate, so the old
    // line is removed first to keep a second clock from appearing over it.
    content_->removeChildByTag(kGuardTimeTag);
    const int secondsLeft = VXGameFarmMgr::getInstance()->getguardtime();
    const bool onDuty = secondsLeft > 0;
    // Hiring, refreshing and the list are offered only while nobody is on duty; a time of 0 or
    // less counts as nobody.
    hireButton_->setEnabled(!onDuty);
    refreshButton_->setEnabled(!onDuty);
    table_->setVisible(!onDuty);
    girlTip(onDuty ? std::optional(kGuardOnDuty) : std::nullopt);
    if (!onDuty)
        return;

    auto* line = ui::node(content_, {.tag = kGuardTimeTag});
    auto* clock = CCTimeCountDown::create(secondsLeft, 0, 1, CCTimeCountDown::kClock, 30, kInk);
    clock->setDelegate(MakeDelegate(this, &VXDeputyFarm::guardEmployCutDown));
    // The label's place depends on the clock's width, so the clock is created first. With a clock
    // 100 wide, the label is at (398 - 100) / 2 - 5 = 144 and the clock at 144 + 100 + 5 = 249.
    const auto* label = ui::label(
        line, text(kTimeLeft), {.size = 30, .color = kInk, .at = {(kPanelSize.width - clock->width()) / 2 - 5, 154}});
    ui::add(line, clock, {.at = {label->x() + clock->width() + 5, 154}, .anchor = ui::kMiddle});
}

void VXDeputyFarm::fillGuardRow(Node& cell, int index)
{
    const Guard& guard = guards_[index];
    const float middle = cell.height() / 2;
    // The columns use the same x values as the header, which keeps them under their titles.
    ui::label(cell, guard.name, {.color = kInk, .at = {kNameX, middle}});
    ui::label(cell, std::to_string(guard.fightValue), {.color = kInk, .at = {kFightValueX, middle}});
    // Without a picture for the currency, neither the icon nor the amount is shown.
    if (const auto picture = VXGameFarmConfMgr::getMoneyImageByArticleId(guard.moneyId); !picture.empty()) {
        // Made before the price, which moves left by half the icon's width to leave room for it:
        // with an icon 30 wide the price is placed at 299 instead of 314, and the icon follows at
        // its right edge.
        auto* icon = ui::sprite(cell, picture, {.anchor = ui::kLeft});
        const auto* price = ui::label(cell, std::to_string(guard.moneyCount),
                                      {.color = kInk, .at = {kPriceX - icon->width() / 2, middle}});
        icon->setPosition({price->box().right(), middle});
    }

    auto* menu = ui::menu<CCMenuSimple>(cell, {.size = cell.size(), .z = -2, .priority = kMenuPriority});
    menu->setKeepSelection(false);
    menu->setClipNode(table_);
    auto* item = ui::button(menu, {.skin = {"farm/nomal.png"},
                                   .size = cell.size(),
                                   .tag = index,
                                   .at = ui::kCentered,
                                   .sound = ui::Sound::Click,
                                   .onTap = [this, index] { clickEmployList(index); }});
    // Odd rows hide the background for a striped look. The item itself stays, as it carries the
    // tap.
    if (index % 2 == 1)
        item->setOpacity(0);
    // A cell may be filled again later, so the light is derived from selectedGuard_ and not left
    // to clickEmployList alone.
    if (index == selectedGuard_)
        addSelectionLight(cell);
}

void VXDeputyFarm::clickEmployList(int index)
{
    // Without this return a second light would be added to the same row.
    if (index == selectedGuard_)
        return;
    // A row without a cell at the moment has no light to remove or add; fillGuardRow decides on it
    // when the row is next filled.
    if (auto* old = table_->cellAtIndex(selectedGuard_))
        old->removeChildByTag(kLightTag);
    if (auto* cell = table_->cellAtIndex(index))
        addSelectionLight(*cell);
    selectedGuard_ = index;
}
