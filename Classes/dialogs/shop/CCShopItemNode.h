#pragma once

// One good of the shop: its icon, name, kind, price, and on the rotating tab the units left. A tap on the icon shows
// the item; elsewhere it opens the count chooser for buying. It keeps the shop id only.

#include "ControlExt/ui/Lists.h"
#include "engine/Layer.h"

class GamePlayerShopItem;

class CCShopItemNode : public engine::Layer {
public:
    // The most units that one purchase of an unlimited good takes.
    static constexpr int kMaxUnits = 99;

    explicit CCShopItemNode(int level);
    // Null without a good.
    static CCShopItemNode* create(const GamePlayerShopItem* good, int level, engine::Size size);

    // How many units one purchase may take: what the player can pay, within the units left.
    static int maxUnits(const GamePlayerShopItem& good);

    int shopId() const { return shopId_; }
    // The tab whose list holds the good; at first the good's own shop type.
    void setTab(int tab) { tab_ = tab; }
    void onMenuItemCallBack();
    void onClickImage();

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

private:
    bool init(const GamePlayerShopItem& good, engine::Size size);
    const GamePlayerShopItem* good() const;

    int level_;
    int shopId_ = 0;
    int tab_ = 0;
    ui::CellTap tap_;
};
