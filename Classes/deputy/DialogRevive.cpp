/*
 * Shows the fallen player a dimmed window that counts down to the revival and offers an immediate
 * one for a price. It closes when the clock runs out, on the close button, or after the revive
 * button has sent its script command, and its destructor reports the end through onClose_.
 */
#include "deputy/DialogRevive.h"

#include "ControlExt/CCTimeCountDown.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "deputy/ActivityBanner.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "script/VXTaskLua.h"

#include <fmt/format.h>

namespace {

// The script command that asks to be revived.
constexpr int kReviveCommand = 23;
constexpr TextId kRevivalIn{712};
constexpr TextId kRevivingNow{776};
constexpr TextId kNeeds{777};
constexpr engine::Color kRed{255, 0, 0};
constexpr float kFontSize = 18;

void addPrice(engine::Node& background, const engine::Node& button)
{
    const auto& parameters = *VXGameConf::getInstance();
    // The item and its count come from the game's parameters. If the item has no template, the
    // price line is left out, while the button stays.
    const auto* article = findTemplate(parameters.getParam("gangwarrevivearticlesid"));
    if (!article)
        return;
    const std::string price = fmt::format("{}{}{}{}", text(kRevivingNow), text(kNeeds),
                                          parameters.getParam("gangwarrevivearticlescount"), article->getName());
    ui::label(background, price,
              {.size = kFontSize, .color = kRed, .at = {button.x(), button.box().y - 6.5f}, .anchor = ui::kTop});
}

} // namespace

DialogRevive::DialogRevive() : Modal(ui::Priority{-130}, ui::dim(125)) {}

DialogRevive::~DialogRevive()
{
    // Reported here and not in the tap handlers, so that a dialog removed together with its host
    // reports as well. The handler is optional.
    if (onClose_)
        onClose_->Invoke(nullptr);
}

DialogRevive* DialogRevive::create(int seconds)
{
    auto* dialog = engine::make<DialogRevive>();
    dialog->initItem(seconds);
    return dialog;
}

DialogRevive* DialogRevive::open(ui::Parent host, int seconds)
{
    return ui::add(host, create(seconds), {.z = kDialogZ});
}

void DialogRevive::initItem(int seconds)
{
    auto* background = ui::sprite(this, "comm/deadbg.png", {.at = ui::kCentered, .scale = 1.3f});
    ui::sprite(background, "comm/dead.png",
               {.at = {background->width() / 2, background->height() - 25}, .anchor = ui::kTop});
    auto* plate = ui::colorLayer(background, {58, 27, 7}, {.size = ui::Size{208, 45.5f}, .at = ui::centered({0, 26})});
    // Running out of time just closes the dialog; no revive command is sent from here.
    deputy::addCaptionedCountDown(*plate, kRevivalIn, kFontSize, kRed,
                                  *deputy::createClock(seconds, kFontSize, kRed, [this] { close(); }));
    addButtons(*background);
}

void DialogRevive::addButtons(Node& background)
{
    const auto [width, height] = background.size();
    auto* menu = ui::menu(background, {.size = background.size()});
    const auto* revive = ui::button(menu, {.skin = {"vip/take_n.png", "vip/take_s.png"},
                                           .picture = "comm/revive.png",
                                           .at = {width / 2, 140},
                                           .sound = ui::Sound::Click,
                                           .onTap = [this] { onClickReviveBtn(); }});
    ui::button(menu, {.skin = {"gang/close.png"},
                      .at = {width - 52, height - 91},
                      .anchor = ui::kTopRight,
                      .sound = ui::Sound::Click,
                      .onTap = [this] { onClickCloseBtn(); }});
    // The price hangs just below the button, so it is added once the button has its place.
    addPrice(background, *revive);
}

void DialogRevive::onClickReviveBtn()
{
    // The command is sent without waiting for an answer; the dialog closes at once, whatever comes
    // of it.
    VXTaskLua::shareTaskLua()->sendMsgCommand(kReviveCommand, "");
    close();
}
