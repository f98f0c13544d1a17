/*
 * Runs the market window: one click handler swaps three tab layers inside a shared frame, and an
 * observer redraws the balance whenever the role reports a change. initSelf() builds the
 * background, the tab bar and the balance, and activates the start tab last, since onClickTab()
 * needs the bar and the start filter. The buy and own-listing layers are dropped and built anew on
 * a switch, while the put-up layer is kept and only hidden.
 */
#include "dialogs/trade/DialogSceneTrade.h"

#include "ControlExt/CCHelpLayer.h"
#include "ControlExt/CCMenuExt.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/trade/CCTradeListBaseLayer.h"
#include "dialogs/trade/CCTradePutLayer.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGamePlayer.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kBuyCaption{988};
constexpr TextId kPutCaption{989};
constexpr TextId kMineCaption{990};
constexpr TextId kHelp{29, TextTable::Help};

constexpr Size kSize{890, 615};
constexpr Size kTabLayerSize{850.2f, 509.6f};
constexpr Size kBarSize{890, 37.7f};
constexpr Vec2 kBarAt{15.3f, 522.2f};
constexpr Size kBalanceSize{214, 35.1f};
constexpr Vec2 kBalanceAt{598, 33.8f};
// Subtracted from the dialog's touch priority, as lower numbers take touches first; the bar so
// stays ahead of the tab content.
constexpr int kBarAbove = 10;
constexpr int kHelpZ = 2;

} // namespace

engine::Node* DialogSceneTrade::createPriceNode(int amount, Size size)
{
    const std::string_view icon = "comm/blue.png";
    const Size iconSize = ui::pictureSize(icon);
    // The node is as high as the icon, not as the size asked for; the plate is centred on the
    // icon's middle line and may reach beyond the node.
    auto* node = ui::node(nullptr, {.size = Size{size.width, iconSize.height}});
    ui::sprite(node, icon, {.at = {0, iconSize.height / 2}, .anchor = ui::kLeft});
    // The plate gets what the icon and a gap of 4 leave: with an icon 40 wide, a width of 214
    // gives 214 - 40 - 4 = 170.
    const Size box{size.width - iconSize.width - 4, size.height};
    auto* plate = ui::panel(
        node, "trade/bg_price.png",
        {.size = box, .insets = {20, 9, 20, 9}, .at = {size.width, iconSize.height / 2}, .anchor = ui::kRight});
    ui::label(plate, std::to_string(amount), {.size = 22, .at = ui::kCentered, .anchor = ui::kMiddle});
    return node;
}

DialogSceneTrade::DialogSceneTrade(int level) : DialogSceneComm(level)
{
    registrations() += ownRole().appendObserver(MakeDelegate(this, [this] { return onRspUpdateMoney(); }));
}

DialogSceneTrade::~DialogSceneTrade() = default;

DialogSceneTrade* DialogSceneTrade::create(int level, int startFilter, int startTab)
{
    auto* dialog = engine::make<DialogSceneTrade>(level);
    if (!dialog->initSelf(startFilter, startTab))
        return nullptr;
    dialog->setTag(kDialogTag);
    return dialog;
}

DialogSceneTrade* DialogSceneTrade::open(int level, int startFilter, int startTab)
{
    return ui::openDialog(create(level, startFilter, startTab));
}

bool DialogSceneTrade::initSelf(int startFilter, int startTab)
{
    if (!DialogSceneComm::initSelf("trade/title.png", true, kSize))
        return false;
    // Must be stored before a tab is activated below, because the buy tab reads it when it is
    // built.
    startFilter_ = startFilter;
    setBackKeyEnabled(true);

    ui::panel(
        frame(), "commFrame/main_bg_3.png",
        {.size = {858.2f, 509.6f}, .insets = {29, 130, 29, 130}, .at = {kSize.width / 2, 12}, .anchor = ui::kBottom});
    buildTabBar();
    // The tag is how onRspUpdateMoney() finds this node again to replace it.
    ui::add(frame(), createPriceNode(ownRole().getAttr(attr::kGoldUser), kBalanceSize),
            {.tag = kBalanceTag, .at = kBalanceAt});

    const int tab = startTab == kBuyTab ? kBuyTab : startTab == kPutTab ? kPutTab : kMineTab;
    ui::activateTab(*tabBar_, tab);
    return true;
}

void DialogSceneTrade::buildTabBar()
{
    const int priority = touchPriority() - kBarAbove;
    tabBar_ = ui::menu<CCMenuSimple>(frame(), {.size = kBarSize, .at = kBarAt, .priority = priority});
    const Size tabSize = ui::pictureSize("commBtn/pagemenu1.png");
    float x = 0;
    for (const auto& [tag, caption] :
         {std::pair{kBuyTab, kBuyCaption}, {kPutTab, kPutCaption}, {kMineTab, kMineCaption}}) {
        auto* normal = CCCombinationSprite::create("commBtn/pagemenu1.png", text(caption), {143, 88, 0}, 24);
        auto* selected = CCCombinationSprite::create("commBtn/pagemenu2.png", text(caption), {104, 46, 0}, 24);
        // The tag is copied into the handler under its own name; a structured binding cannot be
        // captured directly before C++20, and the loop variable is gone by the time of a tap.
        auto* item = engine::MenuItemSprite::create(normal, selected, [this, tag = tag] { onClickTab(tag); });
        ui::add(tabBar_, item, {.tag = tag, .at = {x, 0}, .anchor = ui::kBottomLeft});
        x += tabSize.width + 8;
    }

    // The help button has a menu of its own, so that tabBar_ holds nothing but tabs.
    helpMenu_ = ui::menu(frame(), {.size = kBarSize, .at = kBarAt, .priority = priority});
    const Size help = ui::pictureSize(ui::kHelpBtn.normal);
    // No sound here, since onClickHelp() plays the click itself.
    ui::button(helpMenu_, {.skin = ui::kHelpBtn,
                           .at = {kBarSize.width - 30 - help.width / 2, kBarSize.height / 2},
                           .sound = ui::Sound::None,
                           .onTap = [this](engine::MenuItem& button) { onClickHelp(button); }});
}

void DialogSceneTrade::onClickTab(int tab)
{
    // The exchange returns true just once, so the tab opened with the dialog is silent and later
    // ones are heard.
    if (!std::exchange(firstActivation_, false))
        ui::play(ui::Sound::Tab);
    ui::selectTab(*tabBar_, tab);
    if (buyLayer_)
        buyLayer_->removeFromParent();
    if (mineLayer_)
        mineLayer_->removeFromParent();
    // These are plain pointers to layers that have just left the frame, so they are cleared before
    // anything can use them again.
    buyLayer_ = nullptr;
    mineLayer_ = nullptr;
    // Hidden rather than removed, so a half-filled listing form is still there when the player
    // comes back.
    if (putLayer_)
        putLayer_->setVisible(false);

    switch (tab) {
    case kBuyTab: {
        const int filter = startFilter_ == kNoFilter ? CCTradeListBaseLayer::kAll : startFilter_;
        // The start filter serves one opening of the buy tab. Started with filter 5, the first
        // visit shows 5 and later visits show everything.
        startFilter_ = CCTradeListBaseLayer::kAll;
        buyLayer_ = CCTradeBuyLayer::create(level(), kTabLayerSize, filter);
        placeTab(buyLayer_);
        break;
    }
    case kPutTab:
        if (putLayer_) {
            putLayer_->setVisible(true);
            break;
        }
        // Built on the first visit. If creation fails the reference stays null, placeTab() adds
        // nothing, and the next tap on the tab tries again.
        putLayer_ = CCTradePutLayer::create(level(), kTabLayerSize);
        placeTab(putLayer_.get());
        break;
    default:
        mineLayer_ = CCTradeMineLayer::create(level(), kTabLayerSize);
        placeTab(mineLayer_);
        break;
    }
}

void DialogSceneTrade::placeTab(engine::Node* layer)
{
    // Centres the layer across the frame: one 850.2 wide starts at (890 - 850.2) / 2 = 19.9. A
    // null layer leaves the tab empty.
    if (layer)
        ui::add(frame(), layer, {.at = {(kSize.width - layer->width()) / 2, 15}});
}

bool DialogSceneTrade::onRspUpdateMoney()
{
    auto* old = frame().childByTag(kBalanceTag);
    // The position is read before the old node is removed, so the new balance appears in exactly
    // the same place.
    const Vec2 at = old ? old->position() : kBalanceAt;
    if (old)
        old->removeFromParent();
    ui::add(frame(), createPriceNode(ownRole().getAttr(attr::kGoldUser), kBalanceSize), {.tag = kBalanceTag, .at = at});
    return true;
}

void DialogSceneTrade::onClickHelp(engine::Node& button)
{
    ui::play(ui::Sound::Click);
    auto* help = CCHelpLayer::create(level() + 1, kHelp);
    // The button's lower left corner in frame coordinates. The help panel ends at that x on its
    // right and is level with the top of the bar, 522.2 + 37.7 = 559.9.
    const Vec2 corner = frame().toLocal(button.toWorld({0, 0}));
    ui::add(frame(), help,
            {.at = {corner.x - help->width(), kBarAt.y + kBarSize.height - help->height()}, .z = kHelpZ});
}

void DialogSceneTrade::keyBackClicked()
{
    // The back key does nothing while a wait dialog is up, so the market cannot be closed by it in
    // the middle of a request.
    if (GameComm::isExistWaitDialog())
        return;
    ui::play(ui::Sound::Close);
    close();
}
