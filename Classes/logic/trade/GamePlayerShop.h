#pragma once

// The server's shop: the goods of all its tabs, fetched once per login and then kept current, and buying from it.
// VXGamePlayerShop sorts the goods into the tabs.

#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"

namespace vx {
class objshop;
class rsp_shop;
class rsp_shop_buy;
} // namespace vx

// The tabs, numbered as vx::SHOPTYPE.
namespace shop {
enum : int { kFirstTab = 1, kSecondTab, kRotating, kHonour, kQuickBuy, kHalfPrice };
}

class GamePlayerShopItem {
public:
    static constexpr int kUnlimited = -1;

    int getShopId() const { return shopId_; }
    void setShopId(int id) { shopId_ = id; }
    int getArticleId() const { return articleId_; }
    void setArticleId(int id) { articleId_ = id; }
    int getshopType() const { return shopType_; }
    void setShopType(int tab) { shopType_ = tab; }
    // The currency.
    int getPriceId() const { return priceId_; }
    void setPriceId(int id) { priceId_ = id; }
    // The price before a discount.
    int getBackPrice() const { return backPrice_; }
    void setBackPrice(int price) { backPrice_ = price; }
    int getPrice() const { return price_; }
    void setPrice(int price) { price_ = price; }
    // The units left, or kUnlimited.
    int getCount() const { return count_; }
    void setCount(int count) { count_ = count; }
    // 1 is sold singly, 2 is hot, 4 is new.
    int getSellStatus() const { return sellStatus_; }
    void setSellStatus(int status) { sellStatus_ = status; }
    long getEndTime() const { return endTime_; }
    void setEndTime(long time) { endTime_ = time; }

private:
    int shopId_ = 0;
    int articleId_ = 0;
    int shopType_ = 0;
    int priceId_ = 0;
    int backPrice_ = 0;
    int price_ = 0;
    int count_ = kUnlimited;
    int sellStatus_ = 0;
    long endTime_ = 0;
};

class GamePlayerShop : public GamePlayerData {
public:
    static constexpr std::string_view kTypeName = "DATA_SHOP";
    enum Event { kGoodsArrived = 0, kBought = 1 };
    // What the last answer carried when it named no tab.
    static constexpr int kAllTypes = 0;

    bool initDefaultValue() override;
    virtual void reqShopItemsByType(int /*tab*/) {}
    // Checks nothing and shows no wait dialog; the answer closes the caller's.
    bool buyShopItem(int shopId, int count, int tab);

    // The seconds until the rotating tab changes, as last reported.
    int getRefreshTime() const { return refreshTime_; }
    // The tab of the last answer, or kAllTypes.
    int getLastAnswerType() const { return lastAnswerType_; }

    // One observer per event, which gets the shop.
    Subscription regObserver(Observer<GamePlayerShop> delegate, int event)
    {
        return observers_.set(event, std::move(delegate));
    }
    bool delObserver(int event);

protected:
    // Appends an entry.
    GamePlayerShopItem& createNewShopItem(const vx::objshop& record);
    // After the first answer, and for each later one.
    virtual void assignShopItem() {}
    virtual void updateShopItem(const vx::rsp_shop& /*answer*/) {}

    std::vector<std::unique_ptr<GamePlayerShopItem>> entries_;

private:
    void onRespShop(const vx::rsp_shop& answer);
    void onRespShopBuy(const vx::rsp_shop_buy& answer);

    int refreshTime_ = 0;
    int lastAnswerType_ = kAllTypes;
    KeyedObservers<int, GamePlayerShop> observers_;
    Handlers handlers_;
};
