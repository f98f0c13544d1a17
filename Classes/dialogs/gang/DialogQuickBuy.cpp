/*
 * A compact dialog that takes a gang name, shows the price of founding and sends the request.
 * initItem lays the parts out from top to bottom, each placed by the edges of the one before, so
 * their order matters. The price and its currency come from the gang module through priceText, and
 * onClickConfirm sends the name.
 */
#include "dialogs/gang/DialogQuickBuy.h"

#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Prompts.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "logic/gang/VXGamePlayerGang.h"

#include <fmt/format.h>

namespace {

constexpr TextId kPrice{368};
constexpr TextId kGold{308};
constexpr TextId kCoins{315};
constexpr TextId kConfirm{109};

constexpr engine::Size kPanel{357, 250};
constexpr engine::Size kArea{330, 120};

} // namespace

DialogQuickBuy::DialogQuickBuy() : Modal(ui::Priority{kPriority}, ui::dim(125)) {}

// The level has no effect on the dialog, which takes its touch priority from kPriority and hands
// the same value to its controls.
DialogQuickBuy* DialogQuickBuy::create(int)
{
    auto* dialog = engine::make<DialogQuickBuy>();
    return dialog->initItem() ? dialog : nullptr;
}

DialogQuickBuy* DialogQuickBuy::open(int level)
{
    return ui::openDialog(create(level));
}

std::string DialogQuickBuy::priceText()
{
    const auto& gang = roleData<VXGamePlayerGang>();
    // Any price type other than Gold is labelled as coins.
    const bool gold = gang.getCreatePriceType() == VXGamePlayerGang::PriceType::Gold;
    return fmt::format("{}{}{}", text(kPrice), gang.getCreatePrice(), text(gold ? kGold : kCoins));
}

bool DialogQuickBuy::initItem()
{
    auto* panel = ui::node(this, {.size = kPanel, .at = ui::kCentered});
    ui::panel(panel, "roleinfo/bagk.png", {.size = {340, 190}, .at = ui::kCentered});
    // The title carries the close handler. If it cannot be created, the dialog is still built,
    // without it.
    if (auto* title = CCWinTitleNode::create(
            "gang/cjbp.png",
            [this] {
                ui::play(ui::Sound::Click);
                close();
            },
            kPriority)) {
        ui::add(panel, title, {.at = {kPanel.width / 2, kPanel.height}, .anchor = ui::kTop});
    }

    auto* area = ui::node(panel, {.size = kArea, .at = {10, 60}});
    ui::sprite(area, "roleinfo/banmianbg.png", {.stretch = {327, 119}, .at = ui::kCentered});
    auto* caption = ui::sprite(area, "rank/bhmc.png", {.at = {15, kArea.height - 20}, .anchor = ui::kTopLeft});
    // The box starts 10 to the right of the caption picture and is centred on its height, so it
    // follows the picture's size.
    nameBox_ = ui::editBox(area, {.size = {180, 40},
                                  .fontSize = 16,
                                  .maxLength = kNameLength,
                                  .at = {caption->box().right() + 10, caption->box().center().y},
                                  .anchor = ui::kLeft,
                                  .priority = kPriority});

    const std::string price = priceText();
    // The label's height must be known in advance, so the lines the price needs are counted first,
    // with 324 passed as the width. Two lines give a box 32 high; the minimum of one keeps the box
    // from having no height.
    const float lines =
        static_cast<float>(std::max(1, GameComm::CalTextLength(price, static_cast<int>(kArea.width) - 6, 7)));
    auto* priceLabel = ui::label(area, price,
                                 {.size = 14,
                                  .box = {kArea.width - 30, 16 * lines},
                                  .align = engine::Align::Center,
                                  .at = {kArea.width / 2, nameBox_->box().y - 6},
                                  .anchor = ui::kTop});
    // Hangs 4 below the price label, so a price of more lines pushes this rule down.
    ui::sprite(area, "roleinfo/aoline.png", {.stretch = {320, 0}, .at = {kArea.width / 2, priceLabel->box().y - 4}});

    auto* bottom = ui::node(panel, {.size = ui::Size{kArea.width, 60}, .at = {13, 5}});
    ui::sprite(bottom, "roleinfo/fgttl.png", {.stretch = {327, 50}, .at = ui::kCentered});
    auto* confirm = ui::button(bottom, {.skin = ui::kTeamBtn,
                                        .caption = text(kConfirm),
                                        .fontSize = 17,
                                        .priority = kPriority,
                                        .sound = ui::Sound::None,
                                        .onTap = [this] { onClickConfirm(); }});
    // Placed after creation because the height of the button is part of its position.
    confirm->setPosition({kArea.width / 2, 7 + confirm->height() / 2});
    return true;
}

void DialogQuickBuy::onClickConfirm()
{
    ui::play(ui::Sound::Click);
    // With an empty name the tap does nothing beyond the click sound, and the dialog stays open.
    if (nameBox_->text().empty())
        return;
    roleData<VXGamePlayerGang>().sendMSgCreateGang(nameBox_->text());
    close();
}
