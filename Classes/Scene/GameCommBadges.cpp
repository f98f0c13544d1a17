/*
 * Hangs small marks on nodes owned by others: a red badge with or without a number, an animated
 * equipment badge, and a particle spark that circles the node. A mark is a child found again by
 * the caller's tag, so nothing is stored here between calls, and the tag must not belong to
 * another child of that node. The add methods first pass through acceptsBadge, which can remove a
 * mark as well as refuse one. The positions depend on the host's size at the time of the call and
 * do not follow a later resize.
 */
#include "gamebase/GameComm.h"

#include "ControlExt/OrbitActions.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/CharMapLabel.h"
#include "engine/Sprite.h"
#include "gamebase/GameSetConf.h"
#include "particles/ParticleEmitter.h"

#include <fmt/format.h>

using engine::CharMapLabel;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr int kCountLabelTag = 5555;
constexpr Size kDigitSize{14, 25};

constexpr char kEquipBadgeSheet[] = "comm/equip_kts.plist";
constexpr int kEquipBadgeFrames = 12;
constexpr float kEquipBadgeFrameSeconds = 0.1F;
constexpr int kEquipBadgeZ = 5;
constexpr int kSmallEquipBadge = 4;
constexpr float kSmallEquipBadgeScale = 0.7F;

// When the player has switched badges off, an existing one is taken away.
bool acceptsBadge(Node* node, int tag)
{
    // The setting hides badges when it is on, so a mark disappears at the next attempt to add it,
    // not at the moment the player changes the setting.
    if (node && setting::isOn(setting::kShieldRed)) {
        node->removeChildByTag(tag);
        return false;
    }
    return node;
}

// For a host of 100 by 80 and a badge of 20 by 20, placement 0 gives (90, 70), 1 gives (90, 40)
// and 3 gives (0, 70). Other values, 2 among them, fall to the default position.
Vec2 badgePosition(int placement, Size host, Size badge)
{
    switch (placement) {
    case 0:
        return {host.width - badge.width / 2, host.height - badge.height / 2};
    case 1:
        return {host.width - badge.width / 2, host.height / 2};
    case 3:
        return {0, host.height - badge.height / 2};
    default:
        return {};
    }
}

// The placement numbers differ from those of badgePosition: 1 has no case here, while 2 and 4 do.
// For a host of 100 by 80 and an offset of (10, 10), 0 gives (95, 70), 2 gives (90, 10), 3 gives
// (54, 70) and 4 gives (85, 5).
Vec2 equipBadgePosition(int placement, Size host, Vec2 offset)
{
    const float x = host.width - offset.x;
    switch (placement) {
    case 0:
        return {x + 5, host.height - offset.y};
    case 2:
        return {x, offset.y};
    case 3:
        return {x - 36, host.height - offset.y};
    case kSmallEquipBadge:
        return {x - 5, offset.y - 5};
    default:
        return {};
    }
}

// Null when the picture is missing.
Node* makeBadge(int count)
{
    if (count < 1)
        return engine::Sprite::create("comm/notice_red1.png");

    auto* badge = engine::Sprite::create("comm/notice_red.png");
    auto* label = CharMapLabel::create(std::to_string(count), "shop/goldn.png", kDigitSize);
    // If the digits cannot be made, the badge is still returned, without a number.
    if (badge && label) {
        label->setAnchor(engine::kAnchorCenter);
        label->setPosition(badge->center());
        badge->addChild(label, {}, kCountLabelTag);
    }
    return badge;
}

Node* makeEquipBadge()
{
    auto& cache = engine::frameCache();
    // The sheet is needed just while the frames are collected and the action is built from them,
    // so it is unloaded before returning.
    cache.loadSheet(kEquipBadgeSheet);
    const auto frames = cache.numbered([](int n) { return fmt::format("kts{:04}.png", n); }, 1, kEquipBadgeFrames);

    auto* badge = engine::Sprite::create();
    if (!frames.empty())
        badge->runAction(engine::act::repeatForever(engine::act::animate(frames, kEquipBadgeFrameSeconds)));
    cache.unloadSheet(kEquipBadgeSheet);
    return badge;
}

// Null when the particle file is missing.
Node* makeCirclingEffect(Vec2 start, Vec2 center)
{
    auto* spark = engine::ParticleEmitter::create("Particles/selected.plist");
    if (!spark)
        return nullptr;
    spark->setPosition(start);
    spark->runAction(engine::act::repeatForever(CCCircleMoveAct::create(3, center, 0, 720)));
    return spark;
}

} // namespace

void GameComm::addNoticeRed(Node* node, int tag, int count, int placement)
{
    if (!acceptsBadge(node, tag))
        return;
    // An existing badge keeps its place and picture. Its number changes only if it was made with a
    // label and the new count is at least 1.
    if (const auto* badge = node->childByTag(tag)) {
        if (auto* label = badge->childByTag<CharMapLabel>(kCountLabelTag); label && count >= 1)
            label->setText(std::to_string(count));
        return;
    }
    if (auto* badge = node->add(makeBadge(count), {}, tag))
        badge->setPosition(badgePosition(placement, node->size(), badge->size()));
}

void GameComm::addEquipNoticeRed(Node* node, int tag, int placement, Vec2 offset)
{
    if (!acceptsBadge(node, tag) || node->childByTag(tag))
        return;
    auto* badge = node->add(makeEquipBadge(), kEquipBadgeZ, tag);
    badge->setPosition(equipBadgePosition(placement, node->size(), offset));
    if (placement == kSmallEquipBadge)
        badge->setScale(kSmallEquipBadgeScale);
}

void GameComm::addNoticeEffect(Node* node, int tag)
{
    // The spark starts at the middle of the right edge: for a host of 100 by 80 that is (100, 40).
    if (acceptsBadge(node, tag) && !node->childByTag(tag))
        node->addChild(makeCirclingEffect({node->width(), node->height() / 2}, node->center()), {}, tag);
}

void GameComm::removeNoticeRed(Node* node, int tag)
{
    if (node)
        node->removeChildByTag(tag);
}

void GameComm::removeNoticeEffect(Node* node, int tag)
{
    removeNoticeRed(node, tag);
}
