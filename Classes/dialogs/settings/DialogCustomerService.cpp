/*
 * Builds a settings page with a greeting and the lines that tell how to reach the service. Opening
 * it creates the heading, then the tabs, and activating the first tab runs onClickTab, which
 * builds the service layer. Both content layers hang below the heading's divider, so the heading
 * has to be there before a tab is activated. Each layer is built when its tab is first chosen and
 * after that is only shown or hidden.
 */
#include "dialogs/settings/DialogCustomerService.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Place.h"
#include "dialogs/settings/SettingsParts.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameUser.h"

using engine::Node;
using engine::Size;
using settings_page::kInk;

namespace {

constexpr TextId kGreeting{931};
constexpr TextId kServiceCaption{932};
constexpr TextId kTalkCaption{933};
constexpr TextId kContactLines{934};
constexpr TextId kContactNumber{937};

// The divider and the service tab share the number 300 without a clash, because the divider is
// looked up among the frame's children and the tabs are items of their own menu.
constexpr int kDividerTag = 300;
constexpr int kServiceTab = 300;
constexpr int kTalkTab = 301;

void addContacts(Node& panel)
{
    const auto addLine = [&panel](std::string_view line, float y) {
        return ui::label(panel, line,
                         {.size = 20, .color = kInk, .at = {panel.width() / 2 - 39, y}, .anchor = ui::kBottomLeft});
    };
    // Channels whose name starts with "uc" get a single line, lower on the panel, and neither the
    // further lines nor the number.
    if (ownAccount().getChannel().starts_with("uc")) {
        addLine(text(kContactLines), panel.height() / 4);
        return;
    }

    const Node* first = addLine(text(kContactLines), panel.height() / 2);
    // The spacing follows the height of the first line as drawn. At a height of 24 the step is 36,
    // and the other lines sit 36, 72 and 108 below the first.
    const float step = first->height() + 12;
    addLine(text(kContactLines + 1), first->y() - step);
    addLine(text(kContactLines + 2), first->y() - 2 * step);
    addLine(text(kContactNumber) + GameComm::getQQNumber(GameComm::getAppId()), first->y() - 3 * step);
}

} // namespace

DialogCustomerService* DialogCustomerService::create(Size size, int level)
{
    auto* page = engine::make<DialogCustomerService>(level);
    return page->initSelf(size, true) ? page : nullptr;
}

DialogCustomerService* DialogCustomerService::open(ui::Parent host, int level)
{
    return ui::add(host, create({521.2f, 423.5f}, level));
}

bool DialogCustomerService::initSelf(Size size, bool dim)
{
    DialogSetComm::initSelf(size, dim);
    settings_page::heading(*this, "set/title_service.png")->setTag(kDividerTag);
    addTabs();
    return true;
}

void DialogCustomerService::addTabs()
{
    const ui::Skin skin = ui::kSideTab.swapped();
    // One less than the page's menu priority puts the tabs ahead of its other menus.
    auto* menu = ui::menu<CCMenuSimple>(frame(), {.size = Size{52, 190},
                                                  .at = {frame().width() + 2, frame().height() / 2},
                                                  .anchor = ui::kLeft,
                                                  .priority = menuPriority() - 1});
    const auto tabs = ui::tabs(*menu, {.skin = skin,
                                       .tabs = {{kServiceTab}, {kTalkTab}},
                                       .first = {ui::pictureSize(skin.normal).width / 2 - 10, 142.5f},
                                       .step = {0, -95},
                                       .sound = ui::Sound::Click,
                                       .onSelect = [this](int tag) { onClickTab(tag); }});
    // The window opens on the service page without the tab's click.
    ui::activateTab(*menu, kServiceTab, ui::Activation::Silently);
    for (Node* tab : tabs) {
        ui::richText(tab, text(tab->tag() == kServiceTab ? kServiceCaption : kTalkCaption),
                     {.size = 24, .color = {57, 34, 14}, .box = {21, 53}, .spacing = 12, .at = ui::centered({0, -6})});
        // Hides only the tab items. The service layer, built by the activation above, belongs to
        // the frame and stays visible.
        tab->setVisible(false);
    }
}

void DialogCustomerService::onClickTab(int tag)
{
    // Any tag other than the service tab's counts as the talk page.
    const bool service = tag == kServiceTab;
    if (service && !serviceLayer_)
        initServiceLayer();
    if (!service && !talkLayer_)
        talkLayer_ = addLayerUnderDivider(frame().size() - Size{20, 50}, 0);

    // The other layer may not exist yet: on the first opening only the service layer is there, and
    // talkLayer_ is still null.
    if (serviceLayer_)
        serviceLayer_->setVisible(service);
    if (talkLayer_)
        talkLayer_->setVisible(!service);
}

Node* DialogCustomerService::addLayerUnderDivider(Size size, float gap)
{
    // Looks the divider up by its tag, so the heading must have been added before. A gap of 10
    // puts the layer's top edge 10 below the divider's position.
    const engine::Vec2 top = frame().childByTag(kDividerTag)->position() - engine::Vec2{0, gap};
    return ui::layer(frame(), {.size = size, .at = top, .anchor = ui::kTop});
}

void DialogCustomerService::initServiceLayer()
{
    // Leaves room for the heading and a margin: a frame of 521.2 by 423.5 gives a layer of 495.2
    // by 293.5.
    serviceLayer_ = addLayerUnderDivider(frame().size() - Size{26, 130}, 10);
    serviceLayer_->setZ(5);
    auto* panel = ui::panel(
        serviceLayer_, "commFrame/bg_act.png",
        {.size = serviceLayer_->size(), .source = {0, 0, 32, 27}, .insets = {10, 10, 5, 17}, .at = ui::kCentered});
    settings_page::topShade(*panel);

    const Node* girl = ui::sprite(panel, "set/girl.png", {.at = {26, 0}, .anchor = ui::kBottom});
    // The bubble starts at the right edge of the girl's picture, so that sprite has to be placed
    // first.
    auto* bubble = ui::sprite(panel, "commFrame/tip_frame.png",
                              {.at = {girl->box().right(), panel->height() - 10}, .anchor = ui::kTopLeft});
    ui::richText(bubble, text(kGreeting),
                 {.size = 20,
                  .color = kInk,
                  .box = {189.8f, 42.9f},
                  .spacing = 5,
                  .at = {32.5f, bubble->height() - 5},
                  .anchor = ui::kTopLeft});
    addContacts(*panel);
}
