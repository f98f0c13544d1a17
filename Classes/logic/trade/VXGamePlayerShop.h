#pragma once

// The game's shop: the goods by tab, and how later answers change them.

#include "logic/trade/GamePlayerShop.h"

#include <set>
#include <unordered_map>
#include <vector>

using VXGamePlayerShopItem = GamePlayerShopItem;

class VXGamePlayerShop : public DataModule<VXGamePlayerShop, GamePlayerShop> {
public:
    // Also marks the tab as changed.
    void reqShopItemsByType(int tab) override;

    int getAllShopItemCount() const { return static_cast<int>(entries_.size()); }
    int getShopItemCount(int tab) const { return static_cast<int>(goodsOf(tab).size()); }
    // Null when there is none. The goods of the rotating tab last only until its next answer.
    const GamePlayerShopItem* getShopItem(int tab, int index) const;
    const GamePlayerShopItem* getShopItemByArticlesId(int tab, int articleId) const;
    const GamePlayerShopItem* getShopItemByShopId(int shopId) const;
    // In the tab's own list: two tabs may sell goods of one shop id.
    const GamePlayerShopItem* getShopItemByShopId(int tab, int shopId) const;

    // Whether a screen should draw the tab anew. Only the first three tabs have the mark.
    bool getShopIsChanged(int tab) const { return changedTabs_.contains(tab); }
    void setShopIsChanged(int tab, bool changed);

private:
    using Goods = std::vector<const GamePlayerShopItem*>;

    void assignShopItem() override;
    void updateShopItem(const vx::rsp_shop& answer) override;
    void replaceRotatingGoods(const vx::rsp_shop& answer);
    void updateCount(const vx::objshop& record,
                     const std::unordered_map<int, std::vector<GamePlayerShopItem*>>& byShopId);
    const Goods& goodsOf(int tab) const;

    std::map<int, Goods> tabs_;
    std::set<int> changedTabs_;
};
