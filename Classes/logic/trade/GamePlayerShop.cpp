/*
 * Fetches the shop's goods and passes on what the server answers to list and purchase requests.
 * The handlers are registered before the first request goes out. The first list answer creates the
 * entries and marks the data complete; later ones go to updateShopItem, which a derived class
 * fills in.
 */
#include "logic/trade/GamePlayerShop.h"

#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "proto/msg_shop.pb.h"

namespace {

constexpr TextId kBoughtTip{250};

} // namespace

bool GamePlayerShop::initDefaultValue()
{
    handlers_.on(this, &GamePlayerShop::onRespShop);
    handlers_.on(this, &GamePlayerShop::onRespShopBuy);
    send(ownRequest<vx::req_shop>());
    return true;
}

bool GamePlayerShop::buyShopItem(int shopId, int count, int tab)
{
    // The number is cast to the protobuf enum below, so one outside it is refused before anything
    // is sent.
    if (!vx::SHOPTYPE_IsValid(tab))
        return false;
    auto request = ownRequest<vx::req_shop_buy>();
    request.set_shopid(shopId);
    request.set_count(count);
    request.set_shoptype(static_cast<vx::SHOPTYPE>(tab));
    return send(request);
}

bool GamePlayerShop::delObserver(int event)
{
    // Read before clearing, because the result says whether there was an observer.
    const bool held = observers_.has(event);
    observers_.clear(event);
    return held;
}

GamePlayerShopItem& GamePlayerShop::createNewShopItem(const vx::objshop& record)
{
    // Entries are held by pointer, so the returned reference stays valid when the list grows.
    auto& entry = *entries_.emplace_back(std::make_unique<GamePlayerShopItem>());
    entry.setShopId(record.shopid());
    entry.setArticleId(record.articleid());
    entry.setShopType(record.shoptype());
    entry.setPriceId(record.priceid());
    entry.setBackPrice(record.backprice());
    entry.setPrice(record.price());
    // Without a count the entry stays at kUnlimited, not 0.
    if (record.has_count())
        entry.setCount(record.count());
    entry.setSellStatus(record.sellstatus());
    entry.setEndTime(record.endtime());
    return entry;
}

void GamePlayerShop::onRespShop(const vx::rsp_shop& answer)
{
    screens::closeWait();
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;

    if (isComplete()) {
        updateShopItem(answer);
    } else {
        for (const auto& record : answer.item())
            createNewShopItem(record);
        assignShopItem();
        setComplete();
    }
    lastAnswerType_ = answer.has_shoptype() ? answer.shoptype() : kAllTypes;
    // An answer without a remaining time keeps the one reported before.
    if (answer.has_remaintime())
        refreshTime_ = answer.remaintime();
    engine::log("SHOP ENDTIME = {}", refreshTime_);
    observers_.notify(kGoodsArrived, *this);
}

void GamePlayerShop::onRespShopBuy(const vx::rsp_shop_buy& answer)
{
    screens::closeWait();
    if (answer.result()) {
        observers_.notify(kBought, *this);
        screens::tip(text(kBoughtTip));
    } else if (answer.has_tip()) {
        screens::tip(answer.tip());
    }
}
