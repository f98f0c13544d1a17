/*
 * Builds a row of pictures, buttons and numbers for choosing how many lucky stones to use, and
 * keeps the chosen count. The limit comes from the base rate and the stone's bonus when the row is
 * made, while the number owned is read from the bag again on each use, so it follows changes in
 * the bag. Changes to the count end in redraw, which updates the numbers and then has the forging
 * window, found by walking up the parents, refresh its chance.
 */
#include "dialogs/forge/LuckyProp.h"

#include "ControlExt/CCObjectNum.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Modal.h"
#include "dialogs/forge/DialogSceneWeapon.h"
#include "gamebase/Saturated.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/trade/GamePlayerShop.h"

#include <fmt/format.h>

using engine::Size;

namespace {

constexpr float kHeight = 27;
constexpr int kPercentUnit = 100;

const VXGamePlayerBag* bag()
{
    return findRoleData<VXGamePlayerBag>();
}

} // namespace

LuckyProp* LuckyProp::create(int level, int baseRate, int initialCount)
{
    auto* row = engine::make<LuckyProp>();
    return row->initItem(level, baseRate, initialCount) ? row : nullptr;
}

// Divides what is missing from 100 percent by the bonus and rounds up. A base of 35 with 20 a
// stone lacks 65, which makes 3 stones and a remainder, so 4. A bonus of 5 would need 13 and is
// cut to 6, and a base of 100 or more needs none. The 64-bit subtraction cannot overflow for any
// int base rate.
int LuckyProp::maxUseful(int baseRate, int bonusPerStone)
{
    if (bonusPerStone <= 0)
        return 0;
    const std::int64_t missing = std::max<std::int64_t>(0, kPercentUnit - std::int64_t{baseRate});
    const std::int64_t stones = missing / bonusPerStone + (missing % bonusPerStone != 0 ? 1 : 0);
    return static_cast<int>(std::clamp<std::int64_t>(stones, 0, kMostStones));
}

bool LuckyProp::initItem(int level, int baseRate, int initialCount)
{
    level_ = level;
    priority_ = ui::levelPriority(level);
    baseRate_ = baseRate;
    count_ = initialCount;
    if (const auto* owned = bag())
        stoneSeqId_ = owned->findSeqIdByArcticles(kStoneId);
    // The bag has its own value for a missing stone, which is turned into this class's value.
    if (stoneSeqId_ == GamePlayerBag::kNoSeqId)
        stoneSeqId_ = kNoSeqId;

    std::vector<engine::Node*> parts{ui::sprite(nullptr, "weapon/random.png")};
    // Without a template for the stone the row is just its first picture: the limit and bonus stay
    // 0, and redraw skips the label and number that were not created.
    if (const auto* stone = findTemplate<VXGameArticlesLuckyStone>(kStoneId)) {
        // The template holds hundredths of a percent and the row counts whole percents, so 1550
        // becomes 15.
        bonus_ = stone->getBl() / kPercentUnit;
        stonePrice_ = stone->getPrice();
        maxCount_ = maxUseful(baseRate_, bonus_);

        parts.push_back(ui::sprite(nullptr, "weapon/luck.png", {.scale = 0.8f}));
        auto* minusMenu = ui::menu(nullptr, {.size = ui::pictureSize("weapon/sub.png"), .priority = priority_ - 1});
        ui::button(minusMenu,
                   {.skin = {"weapon/sub.png"}, .at = ui::kCentered, .sound = ui::Sound::None, .onTap = [this] {
                        onClickMinus();
                    }});
        parts.push_back(minusMenu);
        auto* plate = ui::sprite(nullptr, "weapon/nbg.png");
        countLabel_ = ui::label(plate, "", {.size = 20, .at = ui::kCentered, .anchor = ui::kMiddle});
        parts.push_back(plate);
        // Made with the largest bonus, so that the row keeps room for its digits.
        bonusNumber_ = CCObjectNum::create("weapon/num1.png", saturated(std::int64_t{maxCount_} * bonus_));
        parts.push_back(bonusNumber_);
        auto* plusMenu = ui::menu(nullptr, {.size = ui::pictureSize("weapon/add.png"), .priority = priority_ - 1});
        ui::button(plusMenu,
                   {.skin = {"weapon/add.png"}, .at = ui::kCentered, .sound = ui::Sound::None, .onTap = [this] {
                        onClickPlus();
                    }});
        parts.push_back(plusMenu);
    }
    const float width = ui::lineUp(this, parts, {6, kHeight / 2}, 6) + 6;
    // The digits are centred on the number's bottom edge, which goes to the middle of the row; they grow rightwards.
    if (bonusNumber_) {
        // Taken before the anchor changes, since the box depends on the anchor.
        const float left = bonusNumber_->box().x;
        bonusNumber_->setAnchor({0, 0});
        bonusNumber_->setPosition({left, kHeight / 2});
    }
    setSize({width, kHeight});
    ui::panel(this, "weapon/bg10.png", {.size = size(), .anchor = ui::kBottomLeft, .z = -1});
    // Replaces the largest bonus, used above for the width, with that of the current count. The
    // row has no parent yet, so this call does not reach the forging window.
    redraw();
    return true;
}

int LuckyProp::getMaxCount() const
{
    const auto* owned = bag();
    return owned ? owned->getArticleCountById(kStoneId) : 0;
}

void LuckyProp::setCount(int count)
{
    count_ = count;
    redraw();
}

void LuckyProp::initMaxUseCount()
{
    const int owned = getMaxCount();
    if (owned > 0)
        setCount(std::min(maxCount_, owned));
}

void LuckyProp::onClickMinus()
{
    ui::play(ui::Sound::Click);
    const int owned = getMaxCount();
    // Minus at 0 wraps round to the most that can be used: with a limit of 4 and 2 owned it goes
    // to 2. With none owned it stays at 0.
    if (count_ > 0)
        --count_;
    else if (owned > 0)
        count_ = std::min(maxCount_, owned);
    redraw();
}

void LuckyProp::onClickPlus()
{
    ui::play(ui::Sound::Click);
    // Checked before the purchase offer, so no stone is offered once more of them could not
    // matter.
    if (count_ >= maxCount_)
        return;
    const int owned = getMaxCount();
    // All owned stones are already in use, so plus offers to buy one and leaves the count
    // unchanged.
    if (owned == 0 || count_ == owned) {
        if (auto* dialog = owner())
            dialog->judgeNeedQuickBuy(kStoneId, 1, shop::kQuickBuy);
        return;
    }
    ++count_;
    redraw();
}

void LuckyProp::redraw()
{
    if (countLabel_)
        countLabel_->setText(fmt::format("{}/{}", count_, maxCount_));
    if (bonusNumber_)
        bonusNumber_->ChangNum(saturated(std::int64_t{count_} * bonus_));
    if (auto* dialog = owner())
        dialog->updataLuckyPercent();
}

// Null while the row is not attached to a forging window; callers check for it.
DialogSceneWeapon* LuckyProp::owner() const
{
    for (auto* above = parent(); above; above = above->parent()) {
        if (auto* dialog = dynamic_cast<DialogSceneWeapon*>(above))
            return dialog;
    }
    return nullptr;
}
