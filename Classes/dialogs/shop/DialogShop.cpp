/*
 * Runs the shop window: a tab bar, the list of the chosen tab, a countdown and a money bar, kept
 * in step with the role's shop module by two observers. Choosing a tab discards the old list and
 * builds a new one, while an answer from the module refreshes the list in place. A named timer
 * drives the countdown; with no time left it requests the rotating goods and stops, and an answer
 * that brings time starts it again. The tab bar must be built first, because the countdown and the
 * lists are placed from its position.
 */
#include "dialogs/shop/DialogShop.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/shop/CCShopNode.h"
#include "engine/Environment.h"
#include "engine/Label.h"
#include "gamebase/Articles.h"
#include "gamebase/GameManager.h"
#include "gamebase/Saturated.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/VXGameUser.h"
#include "logic/trade/VXGamePlayerShop.h"

#include <fmt/format.h>

using engine::Color;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kFirstCaption{967};
constexpr TextId kSecondCaption{968};
constexpr TextId kHonourCaption{969};
constexpr TextId kRotatingCaption{970};
constexpr TextId kRefreshIn{233};

constexpr Size kSize{890, 615};
// The timer's name, by which startTick, stopTick and isTicking refer to the same timer.
constexpr std::string_view kTick = "refresh";
// Must stay one second, because onTick takes 1 from the remaining seconds at a call.
constexpr float kTickSeconds = 1;
constexpr int kBarAbove = 10;
constexpr Color kTabColor{143, 88, 0};
constexpr Color kSelectedTabColor{104, 46, 0};
constexpr Color kRotatingTabColor{255, 232, 74};
constexpr Color kCountdownColor{125, 255, 0};
constexpr Size kMoneyBox{160, 29};

// The start tabs' shop types, in the order of their numbers.
constexpr int kStartTypes[] = {shop::kFirstTab, shop::kSecondTab, shop::kHonour, shop::kRotating};

// When the role entered the game, by the local clock.
int localTimeAtEntry()
{
    auto* hub = GameManager::getInstance();
    const auto* account = hub ? dynamic_cast<const VXGameUser*>(hub->getGameUser()) : nullptr;
    // Without a user of the expected type the present second stands in, so about no time counts as
    // passed and the module's refresh time is used nearly as it is.
    return account ? account->getLocalTimeAtEntry() : static_cast<int>(engine::nowSeconds());
}

} // namespace

DialogShop::DialogShop(int level) : DialogSceneComm(level) {}

DialogShop::~DialogShop() = default;

DialogShop* DialogShop::create(int level, int startTab)
{
    auto* dialog = engine::make<DialogShop>(level);
    return dialog->init(startTab) ? dialog : nullptr;
}

DialogShop* DialogShop::open(int level, int startTab)
{
    return ui::openDialog(create(level, startTab));
}

std::string DialogShop::countdownText(int seconds)
{
    // Expects zero or more, which the code that sets remaining_ ensures. 90061 seconds give
    // 25:01:01.
    return fmt::format("{:02d}:{:02d}:{:02d}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

bool DialogShop::init(int startTab)
{
    if (!DialogSceneComm::initSelf("shop/titlenew.png", true, kSize))
        return false;
    module_ = &roleData<VXGamePlayerShop>();
    // Both observers are in place before init can send its request, so the answer finds a
    // listener.
    registrations() += module_->regObserver(MakeDelegate(this, &DialogShop::onShopRsp), GamePlayerShop::kGoodsArrived);
    registrations() += module_->regObserver(MakeDelegate(this, [this] { return onRspBuy(); }), GamePlayerShop::kBought);

    const Size inner{kSize.width - 10, kSize.height - 10};
    background_ = ui::panel(frame(), "commFrame/main_bg_3.png",
                            {.size = inner, .insets = {29, 130, 29, 130}, .at = ui::kCentered});

    const Size tab = ui::pictureSize("commBtn/pagemenu1.png");
    // Room for four tabs and the three gaps of 8 between them, which make the 24.
    const Size barSize{4 * tab.width + 24, tab.height};
    tabBar_ = ui::menu<CCMenuSimple>(background_, {.size = barSize,
                                                   .tag = kTabBarTag,
                                                   .at = {8, inner.height - barSize.height - 10},
                                                   .priority = touchPriority() - kBarAbove});
    float x = 0;
    for (const auto& [type, caption] : {std::pair{shop::kFirstTab, kFirstCaption},
                                        {shop::kSecondTab, kSecondCaption},
                                        {shop::kHonour, kHonourCaption},
                                        {shop::kRotating, kRotatingCaption}}) {
        engine::Sprite* normal = nullptr;
        engine::Sprite* selected = nullptr;
        // The rotating tab looks the same in both states, yet the item needs two sprites, one for
        // each state.
        if (type == shop::kRotating) {
            normal = CCCombinationSprite::create("shop/shop_half.png", text(caption), kRotatingTabColor, 24);
            selected = CCCombinationSprite::create("shop/shop_half.png", text(caption), kRotatingTabColor, 24);
        } else {
            normal = CCCombinationSprite::create("commBtn/pagemenu1.png", text(caption), kTabColor, 24);
            selected = CCCombinationSprite::create("commBtn/pagemenu2.png", text(caption), kSelectedTabColor, 24);
        }
        // The init capture copies the type into the callback, which outlives the loop's pair.
        auto* item = engine::MenuItemSprite::create(normal, selected, [this, type = type] { initShopByType(type); });
        // The shop type serves as the item's tag, and activateTab and selectTab are given that
        // type to pick the tab.
        ui::add(tabBar_, item, {.tag = type, .at = {x, 0}, .anchor = ui::kBottomLeft});
        x += item->width() + 8;
    }
    // A start tab outside 0 to 3 activates nothing, so the window opens without a list until a tab
    // is tapped.
    if (startTab >= 0 && startTab < std::ssize(kStartTypes))
        ui::activateTab(*tabBar_, kStartTypes[startTab]);

    buildCountdown();
    startTick();
    // The refresh time is counted from the role's entry, so the seconds since then come off: 3600
    // with 600 passed leaves 3000. The subtraction runs in 64 bits before it is brought back to an
    // int.
    const std::int64_t sinceEntry = static_cast<std::int64_t>(engine::nowSeconds()) - localTimeAtEntry();
    remaining_ = saturated(module_->getRefreshTime() - sinceEntry);
    if (remaining_ < 1) {
        remaining_ = 0;
        requestRotatingGoods();
    }
    showCountdown();

    auto* bottom = ui::node(background_, {.size = Size{inner.width, inner.height * 0.163f}, .tag = kBottomBarTag});
    ui::sprite(bottom, "commFrame/light2.png", {.at = {bottom->width() / 2, bottom->height() - 5}, .anchor = ui::kTop});
    updateMoney();
    return true;
}

void DialogShop::buildCountdown()
{
    const Vec2 barAt = tabBar_->position();
    const Size strip{background_->width() / 2, tabBar_->height()};
    auto* node =
        ui::node(background_, {.size = strip, .tag = kCountdownTag, .at = {barAt.x + tabBar_->width() + 5, barAt.y}});
    // Clock, lead text and digits are laid out from left to right, with x taken from the right
    // edge of the one before, so a longer text pushes the digits along.
    auto* clock = ui::sprite(node, "login/normal.png", {.at = {50, strip.height / 2}, .anchor = ui::kLeft});
    auto* lead = ui::label(node, text(kRefreshIn),
                           {.size = 22,
                            .color = kCountdownColor,
                            .at = {clock->x() + clock->width() + 8, strip.height / 2},
                            .anchor = ui::kLeft});
    countdownLabel_ = ui::label(node, countdownText(0),
                                {.size = 22,
                                 .color = kCountdownColor,
                                 .tag = kCountdownLabelTag,
                                 .at = {lead->x() + lead->width() + 5, strip.height / 2},
                                 .anchor = ui::kLeft});
}

void DialogShop::initShopByType(int shopType)
{
    // The first activation makes no sound, which keeps the window quiet when init opens the start
    // tab; later ones click.
    if (!std::exchange(firstActivation_, false))
        ui::play(ui::Sound::Click);
    ui::selectTab(*tabBar_, shopType);
    // The old list has to go before the new one takes the same tag, because onShopRsp finds the
    // list by that tag.
    if (auto* old = background_->childByTag(kShopNodeTag))
        old->removeFromParent();
    const Size size{background_->width() - 16, background_->height() * 0.771f};
    if (auto* node = CCShopNode::create(shopType, level(), size)) {
        const Vec2 barAt = tabBar_->position();
        // Puts the list's top edge at the lower edge of the tab bar.
        ui::add(background_, node, {.tag = kShopNodeTag, .at = {barAt.x, barAt.y - size.height}});
    }
}

bool DialogShop::isTicking() const
{
    // The cast is needed because registrations() is not callable on a const dialog; the call just
    // asks whether the timer exists.
    return const_cast<DialogShop*>(this)->registrations().timers().has(kTick);
}

void DialogShop::startTick()
{
    registrations().timers().every(kTick, kTickSeconds, [this](float) { onTick(); });
}

void DialogShop::stopTick()
{
    registrations().timers().cancel(kTick);
}

void DialogShop::requestRotatingGoods()
{
    module_->reqShopItemsByType(shop::kRotating);
    ui::showWait();
}

void DialogShop::showCountdown()
{
    if (countdownLabel_)
        countdownLabel_->setText(countdownText(remaining_));
}

void DialogShop::onTick()
{
    // From 1, one tick shows 00:00:00 and the next sends the request. The return keeps remaining_
    // from falling below 0, and the timer rests until onShopRsp starts it.
    if (remaining_ < 1) {
        requestRotatingGoods();
        stopTick();
        return;
    }
    --remaining_;
    showCountdown();
}

bool DialogShop::onShopRsp(GamePlayerShop& module)
{
    module_ = &static_cast<VXGamePlayerShop&>(module);
    // A countdown still running is left alone; the module's time is taken over just when this one
    // has run out.
    if (remaining_ < 1) {
        // A shop that reports no time left would be asked again every second.
        remaining_ = std::max(module_->getRefreshTime(), 0);
        if (remaining_ >= 1)
            startTick();
        else
            stopTick();
        showCountdown();
    }
    // Without an open tab there is no list to refresh, but the countdown above has been handled by
    // then.
    auto* node = dynamic_cast<CCShopNode*>(background_->childByTag(kShopNodeTag));
    if (!node)
        return true;
    const int type = node->shopType();
    const int answered = module_->getLastAnswerType();
    // The open list is renewed when its type is marked as changed, or when the answer was for that
    // type or for all types.
    if (module_->getShopIsChanged(type) || answered == type || answered == GamePlayerShop::kAllTypes) {
        node->updateItemList(type);
        node->reloadTable();
        // Cleared after the list has taken up the change. Marks of other types stay, and their
        // lists are built afresh when their tab is chosen.
        module_->setShopIsChanged(type, false);
    }
    return true;
}

bool DialogShop::onRspBuy()
{
    // A purchase redraws the money here; the list of goods is renewed through onShopRsp.
    updateMoney();
    return true;
}

void DialogShop::updateMoney()
{
    auto* bar = background_->childByTag(kBottomBarTag);
    if (!bar)
        return;
    // The first call makes the holder and later calls empty and refill it, so the amounts do not
    // pile up over each other.
    engine::Node* money = bar->childByTag(kMoneyTag);
    if (money)
        money->removeAllChildren();
    else
        money = ui::node(bar, {.size = bar->size(), .tag = kMoneyTag});

    const auto& role = ownRole();
    const struct {
        std::string_view icon;
        int amount;
        std::optional<int> tag;
    } amounts[] = {
        {"comm/blue.png", role.getAttr(attr::kGoldUser), {}},
        {"comm/red.png", role.getAttr(attr::kGoldSys), {}},
        {"arena/badge.png", role.getArenaData().honor, kHonourLabelTag},
    };
    const float middle = money->height() / 2;
    float x = 25;
    for (const auto& [icon, amount, tag] : amounts) {
        auto* picture = ui::sprite(money, icon, {.at = {x, middle}, .anchor = ui::kLeft});
        auto* box = ui::panel(money, "commFrame/input1.png",
                              {.size = kMoneyBox,
                               .insets = {5, 5, 10, 10},
                               .at = {x + picture->width() + 2, middle},
                               .anchor = ui::kLeft});
        ui::label(box, std::to_string(amount), {.size = 20, .tag = tag, .at = ui::kCentered, .anchor = ui::kMiddle});
        // The next icon starts 15 past this box, so the spacing follows the width of each icon.
        x = box->x() + kMoneyBox.width + 15;
    }
}
