#include "gamebase/GameComm.h"

#include "engine/Node.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/NotBuilt.h"

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr int kCountLabelTag = 5555;
constexpr int kEquipBadgeZ = 5;
constexpr int kSmallEquipBadge = 4;
constexpr float kSmallEquipBadgeScale = 0.7F;

// When the player has switched badges off, an existing one is taken away.
bool acceptsBadge(Node* node, int tag)
{
    if (node && setting::isOn(setting::kShieldRed)) {
        node->removeChildByTag(tag);
        return false;
    }
    return node;
}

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

Node* makeBadge(int /*count*/)
{
    // Below 1 "comm/notice_red1.png"; else "comm/notice_red.png" with the count in its centre, in the digits of
    // "shop/goldn.png" (14 x 25, from '0'), tagged kCountLabelTag.
    NOT_BUILT("Sprite");
    return Node::create();
}

Node* makeEquipBadge()
{
    // Plays frames 1 to 12, "kts%04d.png", of "comm/equip_kts.plist" for ever at 0.1 s, and drops the sheet's frames
    // from the cache.
    NOT_BUILT("Sprite");
    return Node::create();
}

Node* makeCirclingEffect(Vec2 /*center*/)
{
    // The particle system "Particles/selected.plist", repeating CCCircleMoveAct::create(3, center, 0, 720) for ever.
    NOT_BUILT("CCCircleMoveAct");
    return Node::create();
}

} // namespace

void GameComm::addNoticeRed(Node* node, int tag, int count, int placement)
{
    if (!acceptsBadge(node, tag))
        return;
    if (const auto* badge = node->childByTag(tag)) {
        if (count >= 1 && badge->childByTag(kCountLabelTag))
            NOT_BUILT("LabelAtlas"); // show the count
        return;
    }
    auto* badge = node->add(makeBadge(count), {}, tag);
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
    if (acceptsBadge(node, tag) && !node->childByTag(tag))
        node->add(makeCirclingEffect(node->center()), {}, tag)->setPosition({node->width(), node->height() / 2});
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
