/*
 * Keeps the trade listings received from the server and sends the requests to put up, buy and
 * withdraw. Listings are added and replaced in onTradeData, which also removes those marked as
 * gone; onOperTrade drops one the server no longer knows. Data observers hear of changes to the
 * list, event delegates of operations that succeeded. lastArticleId_ and buyPending_ carry facts
 * from a request to its answer, where the analytics report needs them.
 */
#include "logic/trade/GamePlayerTrade.h"

#include "app/bridges/CCUmeng.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "proto/msg_trade.pb.h"

#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int kListingGone = 1;

// Buying and withdrawing share this message and differ in the operation type, so their answers
// arrive in one handler too.
vx::req_oper_trade operation(vx::TRADEOPERTYPE type, int tradeId)
{
    auto request = ownRequest<vx::req_oper_trade>();
    request.set_tradeid(tradeId);
    request.set_oper(type);
    return request;
}

} // namespace

// A missing price type or level requirement counts as 1. The extra data is read in the body, once
// articleId_ is set, because that id selects the data's type.
GamePlayerTradeItem::GamePlayerTradeItem(const vx::obj_tradedata& record)
    : userId_(record.userid()), playerId_(record.playerid()), tradeId_(record.tradeid()),
      articleId_(record.articlesid()), count_(record.count()),
      priceType_(record.has_pricetype() ? record.pricetype() : 1), price_(record.price()),
      needPlayerLevel_(record.has_needplayerlv() ? record.needplayerlv() : 1), fightValue_(record.fightvalue()),
      endTime_(record.endtime()), clientOption_(record.clientopt()), password_(record.passwd())
{
    if (record.has_exdata())
        setExData(record.exdata());
}

bool GamePlayerTradeItem::setExData(const std::string& bytes)
{
    // Without a data type for the article data_ stays as it was; bytes that fail to parse give
    // false too, but the new object is already in place.
    auto data = createArticlesData(articleId_);
    if (!data)
        return false;
    data_ = std::move(data);
    return data_->parseFromString(bytes);
}

bool GamePlayerTrade::initDefaultValue(bool onlyOwn)
{
    // The chat's attachment panel takes the listings' handler over while it is shown.
    registerHandlers();
    auto request = ownRequest<vx::req_tradedata>();
    request.set_isreqmine(onlyOwn);
    send(request);
    // Dropped so that listings of all players and the own ones, as chosen by onlyOwn, do not stay
    // mixed after a switch.
    entries_.clear();
    return true;
}

bool GamePlayerTrade::consignItem(int count, int priceType, int price, int time, int cellIndex, bool announce,
                                  std::optional<std::string> password)
{
    auto request = ownRequest<vx::req_puttrade>();
    request.set_count(count);
    request.set_pricetype(priceType);
    request.set_price(price);
    request.set_time(time);
    request.set_bagcellindex(cellIndex);
    if (announce)
        request.set_chat(true);
    if (password)
        request.set_passwd(std::move(*password));

    // Noted now, because the article may have left the cell when the answer comes. An empty cell
    // keeps the former id.
    if (const auto* cell = roleData<GamePlayerBag>().getCell(cellIndex))
        lastArticleId_ = cell->getArticlesId();
    return send(request);
}

bool GamePlayerTrade::takeOffItem(int tradeId)
{
    return send(operation(vx::TRADEOPERTYPE_WITHDRAW, tradeId));
}

bool GamePlayerTrade::buyItem(int tradeId, const std::string& password)
{
    auto request = operation(vx::TRADEOPERTYPE_BUY, tradeId);
    request.set_passwd(password);
    if (const auto* entry = getTradeItemByTradeId(tradeId))
        lastArticleId_ = entry->getArticleId();
    // Tells onOperTrade that the next answer belongs to a purchase; takeOffItem leaves it unset.
    buyPending_ = true;
    return send(request);
}

const GamePlayerTradeItem* GamePlayerTrade::getTradeItemByIndex(int index) const
{
    return rowAt(entries_, index);
}

const GamePlayerTradeItem* GamePlayerTrade::getTradeItemByTradeId(int tradeId) const
{
    return findRow(entries_, &GamePlayerTradeItem::getTradeId, tradeId);
}

bool GamePlayerTrade::deleteTradeByTradeId(int tradeId)
{
    // The result tells onOperTrade whether the list changed and its observers need a call.
    const auto found = std::ranges::find(entries_, tradeId, &GamePlayerTradeItem::getTradeId);
    if (found == entries_.end())
        return false;
    entries_.erase(found);
    return true;
}

Subscription GamePlayerTrade::regServers(Observer<GamePlayerTrade> delegate, GAME_DELEGATE_TYPE type)
{
    return eventDelegates_.set(type, std::move(delegate));
}

bool GamePlayerTrade::delServers(GAME_DELEGATE_TYPE type)
{
    const bool held = eventDelegates_.has(type);
    eventDelegates_.clear(type);
    return held;
}

void GamePlayerTrade::registerHandlers()
{
    handlers_.on(this, &GamePlayerTrade::onTradeData);
    handlers_.on(this, &GamePlayerTrade::onOperTrade);
    handlers_.on(this, &GamePlayerTrade::onPutTrade);
}

void GamePlayerTrade::onTradeData(const vx::rsp_tradedata& answer)
{
    screens::closeWait();
    // Two requests in quick succession are both answered in full: a listing that is known already is replaced, not
    // added again.
    std::unordered_map<int, std::size_t> known;
    known.reserve(entries_.size() + static_cast<std::size_t>(answer.tradeitems_size()));
    // Maps each trade id to its row. The rows must not move while the answer is read, which is why
    // removals wait until after the loop.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        known.emplace(entries_[i].getTradeId(), i);
    std::unordered_set<int> gone;
    for (const auto& record : answer.tradeitems()) {
        if (record.clientopt() == kListingGone) {
            gone.insert(record.tradeid());
            continue;
        }
        // The last record for an id decides: gone and then listed again keeps it, listed and then
        // gone removes it.
        gone.erase(record.tradeid());
        if (const auto found = known.find(record.tradeid()); found != known.end()) {
            entries_[found->second] = GamePlayerTradeItem(record);
        } else {
            // The size before appending is the new row's position: with four rows held, the fifth
            // gets index 4.
            known.emplace(record.tradeid(), entries_.size());
            entries_.emplace_back(record);
        }
    }
    if (!gone.empty())
        std::erase_if(entries_, [&gone](const auto& entry) { return gone.contains(entry.getTradeId()); });
    dataObservers_.notify(*this);
}

void GamePlayerTrade::onOperTrade(const vx::rsp_oper_trade& answer)
{
    screens::closeWait();
    // Reset whatever the result, so that a refused purchase does not make a later withdrawal count
    // as one.
    const bool wasPurchase = std::exchange(buyPending_, false);
    if (answer.result() == vx::rsp_oper_trade::RES_OK) {
        if (wasPurchase)
            reportTrade("vxev_trade_buy");
        // The list itself is not touched on success; the delegate learns that the operation went
        // through.
        eventDelegates_.notify(kOperated, *this);
    } else if (answer.result() == vx::rsp_oper_trade::RES_NOT_EXIT && deleteTradeByTradeId(answer.tradeid())) {
        // Reached when the listing no longer existed and was still held here, so the views must
        // drop its row.
        dataObservers_.notify(*this);
    }
}

void GamePlayerTrade::onPutTrade(const vx::rsp_puttrade& answer)
{
    screens::closeWait();
    // A refusal just closes the wait dialog, with neither a report nor an event.
    if (!answer.result())
        return;
    reportTrade("vxev_trade_put");
    eventDelegates_.notify(kPutUp, *this);
}

void GamePlayerTrade::reportTrade(std::string_view eventId) const
{
    auto attributes = CCUmeng::playerAttributes();
    // The id noted by the latest consignItem or buyItem that found its article.
    CCUmeng::setAttrArticleId(attributes, lastArticleId_);
    CCUmeng::event(eventId, attributes);
}
