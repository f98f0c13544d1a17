// The market, the shop, titles, pets and mounts.

#include "app/lists/ListCase.h"

#include "dialogs/shop/DialogShop.h"
#include "dialogs/trade/DialogSceneTrade.h"
#include "proto/msg_shop.pb.h"
#include "proto/msg_trade.pb.h"

#include <map>

namespace listcases {

namespace {

// The market: the answer to the market's request holds every listing; pushes add listings and take them off.

constexpr int kBouquet = 20000001;
constexpr int kListingGone = 1;

// Every listing is of bouquets; a row is told apart by its price.
const std::map<std::string, int> kPrices{{"Ashwood", 4101}, {"Birchley", 4202}, {"Cobbleton", 4303},
                                         {"Dunmore", 4404}, {"Elmstead", 4505}, {"Fernhill", 4606},
                                         {"Greystone", 4707}, {"Juniper", 4909}};

void addListing(vx::rsp_tradedata& answer, const Row& row, bool gone)
{
    auto& listing = *answer.add_tradeitems();
    listing.set_tradeid(500 + row.id);
    listing.set_userid(kFirstUserId + row.id);
    listing.set_playerid(kFirstPlayerId + row.id);
    listing.set_articlesid(kBouquet);
    listing.set_count(1);
    listing.set_pricetype(1);
    listing.set_price(kPrices.at(row.name));
    listing.set_needplayerlv(1);
    listing.set_fightvalue(0);
    listing.set_endtime(86400);
    if (gone)
        listing.set_clientopt(kListingGone);
}

void serveMarket(ScreenTest& test, const Rows& before, const Rows& after)
{
    vx::rsp_tradedata whole;
    for (const Row& row : after)
        addListing(whole, row, false);
    test.answer<vx::req_tradedata>(whole);
    if (before.empty() && after.empty())
        return;
    vx::rsp_tradedata changes;
    for (const Row& row : removed(before, after))
        addListing(changes, row, true);
    for (const Row& row : changed(before, after))
        addListing(changes, row, false);
    for (const Row& row : added(before, after))
        addListing(changes, row, false);
    test.push(changes);
}

const ListCase market{
    .name = "market",
    .screen = "DialogSceneTrade",
    .serve = serveMarket,
    .open = [](ScreenTest&) { DialogSceneTrade::open(1, DialogSceneTrade::kNoFilter, DialogSceneTrade::kBuyTab); },
    .count =
        [](ScreenTest& test) {
            return countWithin(test, test.find("class:DialogSceneTrade"), "class:CCTradeItemNode");
        },
    .shownAs = [](const Row& row) { return std::to_string(kPrices.at(row.name)); },
};

// The shop's rotating tab: each answer holds the tab's whole stock; the shop asks for it when its countdown ends.

vx::rsp_shop rotatingGoods(const Rows& rows)
{
    vx::rsp_shop answer;
    answer.set_userid(GameTest::kUserId);
    answer.set_playerid(GameTest::kPlayerId);
    answer.set_shoptype(vx::SHOPTYPE_ROTATING);
    answer.set_remaintime(3600);
    for (const Row& row : rows) {
        auto& good = *answer.add_item();
        good.set_shopid(800 + row.id);
        good.set_articleid(kBouquet);
        good.set_shoptype(vx::SHOPTYPE_ROTATING);
        good.set_priceid(10030001);
        good.set_price(kPrices.at(row.name));
        good.set_count(5);
    }
    return answer;
}

const ListCase shop{
    .name = "shop",
    .screen = "DialogShop",
    .serve =
        [](ScreenTest& test, const Rows&, const Rows& after) {
            test.answer<vx::req_shop>(rotatingGoods(after));
            test.push(rotatingGoods(after));
        },
    .open = [](ScreenTest&) { DialogShop::open(1, DialogShop::kRotatingTab); },
    .count = [](ScreenTest& test) { return countWithin(test, test.find("class:DialogShop"), "class:CCShopItemNode"); },
    .shownAs = [](const Row& row) { return std::to_string(kPrices.at(row.name)); },
};

} // namespace

std::vector<ListCase> tradeCases()
{
    return {market, shop};
}

} // namespace listcases
