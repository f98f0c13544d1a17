/*
 * Sorts the shop's goods into tabs and applies later answers to them. The goods belong to
 * entries_, while tabs_ holds plain pointers to them, so whatever removes a good from entries_
 * must drop its pointer too. An answer for the rotating tab replaces that tab's goods; any other
 * only changes counts.
 */
#include "logic/trade/VXGamePlayerShop.h"

#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "proto/msg_shop.pb.h"

#include <unordered_map>
#include <unordered_set>

namespace {

const RegisterDataModule<VXGamePlayerShop> kPrototype;

} // namespace

void VXGamePlayerShop::reqShopItemsByType(int tab)
{
    if (!vx::SHOPTYPE_IsValid(tab))
        return;
    setShopIsChanged(tab, true);
    auto request = ownRequest<vx::req_shop>();
    request.set_shoptype(static_cast<vx::SHOPTYPE>(tab));
    send(request);
}

const GamePlayerShopItem* VXGamePlayerShop::getShopItem(int tab, int index) const
{
    // The rows are themselves pointers, so a row that was found is dereferenced once more to reach
    // the good.
    const auto* entry = rowAt(goodsOf(tab), index);
    return entry ? *entry : nullptr;
}

const GamePlayerShopItem* VXGamePlayerShop::getShopItemByArticlesId(int tab, int articleId) const
{
    const auto* entry = findRow(goodsOf(tab), &GamePlayerShopItem::getArticleId, articleId);
    return entry ? *entry : nullptr;
}

const GamePlayerShopItem* VXGamePlayerShop::getShopItemByShopId(int shopId) const
{
    const auto* entry = findRow(entries_, &GamePlayerShopItem::getShopId, shopId);
    return entry ? entry->get() : nullptr;
}

const GamePlayerShopItem* VXGamePlayerShop::getShopItemByShopId(int tab, int shopId) const
{
    const auto* entry = findRow(goodsOf(tab), &GamePlayerShopItem::getShopId, shopId);
    return entry ? *entry : nullptr;
}

void VXGamePlayerShop::setShopIsChanged(int tab, bool changed)
{
    // Marking a tab outside the range ends in the erase, which does nothing because such a tab is
    // never inserted.
    if (changed && tab >= shop::kFirstTab && tab <= shop::kRotating)
        changedTabs_.insert(tab);
    else
        changedTabs_.erase(tab);
}

void VXGamePlayerShop::assignShopItem()
{
    // Without this a second call would file the goods twice.
    tabs_.clear();
    for (const auto& entry : entries_)
        tabs_[entry->getshopType()].push_back(entry.get());
}

void VXGamePlayerShop::updateShopItem(const vx::rsp_shop& answer)
{
    if (answer.shoptype() == vx::SHOPTYPE_ROTATING)
        return replaceRotatingGoods(answer);
    // Every good of each shop id, whatever its tab, found once for the whole answer.
    std::unordered_map<int, std::vector<GamePlayerShopItem*>> byShopId;
    for (const auto& entry : entries_)
        byShopId[entry->getShopId()].push_back(entry.get());
    for (const auto& record : answer.item())
        updateCount(record, byShopId);
}

void VXGamePlayerShop::replaceRotatingGoods(const vx::rsp_shop& answer)
{
    // What the rotating tab held goes whole, whatever type its records named.
    auto& goods = tabs_[shop::kRotating];
    // The addresses are collected before the erase, which destroys the goods and leaves the tab's
    // pointers dangling until the clear. Matching by address spares goods of the same shop id in
    // other tabs.
    const std::unordered_set<const GamePlayerShopItem*> held(goods.begin(), goods.end());
    std::erase_if(entries_, [&](const auto& entry) { return held.contains(entry.get()); });
    goods.clear();
    for (const auto& record : answer.item())
        goods.push_back(&createNewShopItem(record));
}

// Here, unlike in a list of new goods, a record without a count means sold out.
void VXGamePlayerShop::updateCount(const vx::objshop& record,
                                   const std::unordered_map<int, std::vector<GamePlayerShopItem*>>& byShopId)
{
    // A shop id on sale in two tabs gets the new count in both. An unknown one changes no good.
    if (const auto* goods = findValue(byShopId, record.shopid()))
        for (auto* good : *goods)
            good->setCount(record.count());
    setShopIsChanged(record.shoptype(), true);
}

const VXGamePlayerShop::Goods& VXGamePlayerShop::goodsOf(int tab) const
{
    // Static because a reference to it is returned. Using find keeps a lookup from adding an empty
    // entry for an unknown tab.
    static const Goods kNone;
    const auto found = tabs_.find(tab);
    return found == tabs_.end() ? kNone : found->second;
}
