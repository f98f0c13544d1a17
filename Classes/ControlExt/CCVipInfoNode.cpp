/*
 * Takes one snapshot of the VIP record and lays out a background, a title above it, the amounts
 * and bar across it and the outlook below. Later changes to the record do not reach a node already
 * made.
 */
#include "ControlExt/CCVipInfoNode.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/ui/Basics.h"
#include "gamebase/Text.h"
#include "logic/rewards/VXGamePlayerVipMgr.h"

#include <fmt/format.h>

#include <cmath>

namespace {

constexpr TextId kCurrentLevel{258};
constexpr TextId kTopUpMore{259};
constexpr TextId kToReach{260};
constexpr TextId kHighestReached{264};
constexpr int kHighestLevel = 10;
constexpr float kBarMargin = 47;

std::string outlook(const VXGamePlayerMyVip& vip)
{
    if (vip.getCurVipLv() == kHighestLevel)
        return text(kHighestReached);
    // Both numbers are widened before the arithmetic, so it cannot overflow an int. With 500
    // needed and 120 reached, the text names 380 and the next level.
    return fmt::format("{}{}{}{}", text(kTopUpMore), static_cast<long long>(vip.getNeedAmt()) - vip.getAmt(),
                       text(kToReach), vip.getCurVipLv() + 1LL);
}

} // namespace

CCVipInfoNode* CCVipInfoNode::create()
{
    auto* node = engine::make<CCVipInfoNode>();
    node->initSelf();
    return node;
}

void CCVipInfoNode::initSelf()
{
    const auto* record = VXGamePlayerVipMgr::getInstance()->getMyVip();
    // Without a record a default one is shown.
    const VXGamePlayerMyVip vip = record ? *record : VXGamePlayerMyVip{};
    const int amount = vip.getAmt();
    const int needed = vip.getNeedAmt();

    // First, because all later positions use the size taken from this picture.
    setSize(ui::sprite(this, "vip/exp_bgnew.png", {.anchor = ui::kBottomLeft})->size());
    auto* title = ui::richText(this, fmt::format("{}{{c #ffff00}}VIP{}{{/c}}", text(kCurrentLevel), vip.getCurVipLv()),
                               {.size = 20, .box = {width(), 20}, .anchor = ui::kBottom});
    title->setPosition({width() / 2, height() + title->height() / 2});
    if (needed != 0)
        ui::add(this, CCLableWithStroke::create(fmt::format("{}/{}", amount, needed), 20),
                {.at = ui::kCentered, .z = 1});
    auto* footer = ui::label(this, outlook(vip), {.size = 20});
    footer->setPosition({width() / 2, -footer->height()});

    // The full bar also covers a need of 0. The division is reached only with 0 < amount < needed,
    // so its divisor is positive.
    if (amount >= needed)
        addBar(1);
    else if (amount > 0)
        addBar(static_cast<double>(amount) / needed);
}

void CCVipInfoNode::addBar(double share)
{
    constexpr std::string_view kPicture = "vip/exp.png";
    // Whole units only: a width of 300 leaves 206 between the margins, and a share of 0.5 gives
    // 103.
    const engine::Size size{std::trunc(std::trunc(width() - 2 * kBarMargin) * share), ui::pictureSize(kPicture).height};
    ui::panel(this, kPicture,
              {.size = size, .insets = {8, 0, 30, size.height}, .at = {kBarMargin, height() / 2}, .anchor = ui::kLeft});
    ui::sprite(this, "vip/exp_guang.png", {.at = {kBarMargin + size.width, height() / 2}});
}
