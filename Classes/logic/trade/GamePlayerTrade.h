#pragma once

// The market, where players put items up for sale: the listings last asked for, and putting up, buying and withdrawing.
// The screens show the wait dialog for these requests; each answer closes it.

#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/gm_articles/GameArticles.h"

#include <optional>

namespace vx {
class obj_tradedata;
class rsp_oper_trade;
class rsp_puttrade;
class rsp_tradedata;
} // namespace vx

class GamePlayerTradeItem {
public:
    explicit GamePlayerTradeItem(const vx::obj_tradedata& record);

    // The seller.
    int getUserId() const { return userId_; }
    int getPlayerId() const { return playerId_; }

    int getTradeId() const { return tradeId_; }
    int getArticleId() const { return articleId_; }
    int getCount() const { return count_; }
    // 0 is coins, any other value bought gold.
    int getPriceType() const { return priceType_; }
    // Of the whole listing.
    int getPrice() const { return price_; }
    int getNeedPlayerLv() const { return needPlayerLevel_; }
    int getFightValue() const { return fightValue_; }
    // The seconds that were left when it was listed.
    int getEndTime() const { return endTime_; }
    int getClientOpt() const { return clientOption_; }
    bool hasPasswd() const { return !password_.empty(); }
    // Null without one.
    const char* getPasswd() const { return hasPasswd() ? password_.c_str() : nullptr; }

    // Null when the listing came without data, or the catalogue lacks the article.
    GamePlayerArticlesData* getData() const { return data_.get(); }
    bool setExData(const std::string& bytes);

private:
    int userId_;
    int playerId_;
    int tradeId_;
    int articleId_;
    int count_;
    int priceType_;
    int price_;
    int needPlayerLevel_;
    int fightValue_;
    int endTime_;
    int clientOption_;
    std::string password_;
    std::unique_ptr<GamePlayerArticlesData> data_;
};

// It is never complete: nothing waits for it.
class GamePlayerTrade : public GamePlayerData {
public:
    static constexpr std::string_view kTypeName = "DATA_TRADE";
    enum GAME_DELEGATE_TYPE { kPutUp = 0, kOperated = 1 };

    using GamePlayerData::initDefaultValue;
    // Drops the listings and asks for them anew.
    bool initDefaultValue(bool onlyOwn);
    bool reqMyTradeItems() { return initDefaultValue(true); }

    bool consignItem(int count, int priceType, int price, int time, int cellIndex, bool announce,
                     std::optional<std::string> password = {});
    bool takeOffItem(int tradeId);
    bool buyItem(int tradeId, const std::string& password = "");

    int getTradeItemCount() const { return static_cast<int>(entries_.size()); }
    // Null when there is none. Valid until the listings change.
    const GamePlayerTradeItem* getTradeItemByIndex(int index) const;
    const GamePlayerTradeItem* getTradeItemByTradeId(int tradeId) const;
    bool deleteTradeByTradeId(int tradeId);

    // These observers get the module whenever an answer changed the listings.
    Subscription regDataServers(Observer<GamePlayerTrade> delegate) { return dataObservers_.add(std::move(delegate)); }
    bool delDataServers(const GameDelegateBase* delegate) { return dataObservers_.remove(delegate); }
    // One delegate per type, which gets the module after a success.
    Subscription regServers(Observer<GamePlayerTrade> delegate, GAME_DELEGATE_TYPE type);
    bool delServers(GAME_DELEGATE_TYPE type);

protected:
    void registerHandlers();
    const std::vector<GamePlayerTradeItem>& entries() const { return entries_; }

private:
    void onTradeData(const vx::rsp_tradedata& answer);
    void onOperTrade(const vx::rsp_oper_trade& answer);
    void onPutTrade(const vx::rsp_puttrade& answer);
    void reportTrade(std::string_view eventId) const;

    std::vector<GamePlayerTradeItem> entries_;
    int lastArticleId_ = 0;
    bool buyPending_ = false;
    KeyedObservers<GAME_DELEGATE_TYPE, GamePlayerTrade> eventDelegates_;
    ObserverList<GamePlayerTrade> dataObservers_;
    Handlers handlers_;
};
