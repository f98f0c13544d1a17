/*
 * Draws the role's stored amount as a bottle and leads to buying more. The amount is read once,
 * while the window is built, and turned into one Fill that both the liquid and the plate use;
 * nothing here listens for later changes. The sprite sheet must stay loaded until both are built.
 * The add button opens the count chooser one level higher and then closes this window.
 */
#include "dialogs/forge/DialogBlood.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/items/DialogChoseCount.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/ProgressBar.h"
#include "engine/SpriteFrame.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/trade/VXGamePlayerShop.h"
#include "particles/ParticleEmitter.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr char kSheet[] = "main/bloodStore.plist";
constexpr float kLowestShownFill = 0.3f;
constexpr int kMostUnits = 99;
constexpr int kMostSurfaceFrames = 40;

// A missing frame gives an empty bar instead of null, so the callers can use the result without a
// test.
engine::ProgressBar* bar(std::string_view frame, float percentage)
{
    auto* made = engine::ProgressBar::createFromSheet(frame, percentage);
    return made ? made : engine::make<engine::ProgressBar>();
}

} // namespace

DialogBlood::Fill DialogBlood::fillOf(long long amount)
{
    // 250,000 gives 0.25, which is raised to 0.3: 30 percent, no gas, but a surface. 600,000 gives
    // 60 percent with gas and surface. A full store has gas but no surface, and an amount of 0 has
    // neither.
    float fill = std::min(1.0f, static_cast<float>(amount) / kCapacity);
    if (amount > 0 && fill < kLowestShownFill)
        fill = kLowestShownFill;
    // A negative amount is drawn as empty; the raise above applies only to positive ones.
    fill = std::max(fill, 0.0f);
    const float empty = 1 - fill;
    return {.percentage = fill * 100, .gas = empty <= 0.5f, .surface = empty > 0 && empty < 1};
}

DialogBlood* DialogBlood::create(int level)
{
    auto* store = engine::make<DialogBlood>(level);
    return store->initItem() ? store : nullptr;
}

DialogBlood* DialogBlood::open(int level)
{
    return ui::openDialog(create(level));
}

bool DialogBlood::initItem()
{
    setTag(kTag);
    auto& cache = engine::frameCache();
    cache.loadSheet(kSheet);
    const long long amount = ownRole().getAttr(attr::kCacheHp);
    const Fill fill = fillOf(amount);

    const Size window = size();
    auto* bottle = ui::add(this, engine::Sprite::createFromSheet("bottle2.png"),
                           {.at = {window.width / 2, window.height / 2}, .z = 1});
    // The liquid becomes a child of this back picture at z 0, so the bottle at z 1 is drawn over
    // it.
    auto* back = ui::add(this, engine::Sprite::createFromSheet("bottle0.png"),
                         {.at = {window.width / 2, window.height / 2}, .z = 0});
    // Without either picture there is no window. This early exit has to unload the sheet too, to
    // match the load above.
    if (!bottle || !back) {
        cache.unloadSheet(kSheet);
        return false;
    }
    auto* closeMenu = ui::menu(bottle, {.size = bottle->size()});
    ui::button(closeMenu, {.skin = ui::kCloseBtn,
                           .size = {56, 56},
                           .at = {bottle->width() - 20, bottle->height() - 30},
                           .sound = ui::Sound::None,
                           .onTap = [this] { onClickClose(); }});

    addLiquid(*back, fill);
    addPlate(*bottle, amount, fill);
    ui::add(this, engine::ParticleEmitter::create("Particles/blood.plist"), {.at = {window.width / 2, 180}, .z = 2});
    // Only now have the liquid, the plate and the surface frames all been taken from the sheet.
    cache.unloadSheet(kSheet);
    return true;
}

Node* DialogBlood::addLiquid(Node& back, const Fill& fill)
{
    auto* liquid = bar("bottle1.png", fill.percentage);
    // The fill grows only in height, starting from the bottom edge, so the liquid rises like a
    // level.
    liquid->setMidpoint({0, 0});
    liquid->setChangeRate({0, 1});
    ui::add(&back, liquid, {.at = {back.width() / 2 + 3, liquid->height() / 2 + 145}});
    if (fill.gas)
        ui::add(liquid, engine::ParticleEmitter::create("Particles/gas.plist"), {.at = {liquid->width() / 2, 0}});
    if (fill.surface) {
        const auto frames = engine::frameCache().numbered([](int n) { return fmt::format("xqcb{}.png", n); }, 0,
                                                          kMostSurfaceFrames - 1);
        if (!frames.empty()) {
            // The surface rides on top of the liquid: with a height of 200 and 30 percent it sits
            // at 60.
            auto* surface =
                ui::add(liquid, engine::make<engine::Sprite>(),
                        {.at = {liquid->width() / 2, liquid->height() * fill.percentage / 100}, .scale = 1.3f});
            surface->runAction(act::repeatForever(act::animate(frames, 0.15f)));
        }
    }
    return liquid;
}

void DialogBlood::addPlate(Node& bottle, long long amount, const Fill& fill)
{
    auto* plate = ui::add(&bottle, engine::Sprite::createFromSheet("bloodbg.png"), {.at = {bottle.width() / 2, 40}});
    if (!plate)
        return;
    // The gauge uses the same raised fill as the bottle, while the label shows the true amount:
    // 1,000 reads as 1000/1000000 beside a gauge at 30 percent.
    auto* gauge = bar("bloodbg1.png", fill.percentage);
    ui::add(plate, gauge, {.at = ui::kCentered});
    ui::label(plate, fmt::format("{:.0f}/1000000", static_cast<double>(amount)),
              {.size = 20, .at = ui::kCentered, .anchor = ui::kMiddle, .z = 2});

    auto* menu = ui::menu(plate, {.size = plate->size()});
    auto* normal = ui::node(nullptr, {.size = Size{50, 50}});
    ui::sprite(normal, "commBtn/btn8_n.png", {.at = ui::kCentered});
    ui::sprite(normal, "commBtn/add.png", {.at = ui::kCentered});
    auto* pressed = ui::node(nullptr, {.size = Size{50, 50}});
    ui::sprite(pressed, "commBtn/btn8_s.png", {.at = ui::kCentered});
    ui::sprite(pressed, "commBtn/add.png", {.at = ui::kCentered});
    auto* add = engine::MenuItemSprite::create(normal, pressed, [this] { onClickAdd(); });
    ui::add(menu, add, {.at = {plate->width(), plate->height() / 2}, .anchor = ui::kMiddle});
}

void DialogBlood::onClickClose()
{
    // The close button itself is made without a sound, so the click is played here.
    ui::play(ui::Sound::Click);
    close();
}

void DialogBlood::onClickAdd()
{
    ui::play(ui::Sound::Click);
    const auto* shop = findRoleData<VXGamePlayerShop>();
    const auto* offer = shop ? shop->getShopItemByArticlesId(shop::kQuickBuy, kArticleId) : nullptr;
    // With no shop data or no offer for the article, the window simply stays open.
    if (!offer)
        return;
    // The chooser's upper limit is what the role can pay for, but at most 99: means for 250 units
    // give 99, means for 12 give 12.
    const int most = std::min(GameComm::howManyCanBuy(offer->getPriceId(), offer->getPrice()), kMostUnits);
    if (auto* chooser = DialogChoseCount::open(nullptr, level() + 1, kArticleId, most, DialogChoseCount::kBuy)) {
        chooser->setUseData(offer->getShopId(), 0);
        chooser->setUnitPriceAndType(offer->getPrice(), offer->getPriceId());
    }
    close();
}
