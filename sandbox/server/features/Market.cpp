// The players' market. Listings do not age.

#include "gamebase/Rows.h"
#include "proto/msg_trade.pb.h"
#include "server/Feature.h"
#include "server/features/Catalogue.h"
#include "server/features/Inventory.h"
#include "server/features/Wallet.h"

namespace sandbox {
namespace {

using Listing = vx::obj_tradedata;
using Outcome = vx::rsp_oper_trade;

constexpr int kListingSeconds = 3 * 24 * 3600 - 1;
constexpr int kListingGone = 1;

// One list shared by all sessions, returned by reference: putUp() adds to it and onOperate()
// erases from it.
auto& listings(Session& session)
{
    return *session.server().table<vx::rsp_tradedata>("trade/market").mutable_tradeitems();
}

// A buyer learns only that there is a password.
Listing shown(Listing listing)
{
    // The parameter is a copy, so the stored listing keeps the password that handOver() compares.
    if (!listing.passwd().empty())
        listing.set_passwd("*");
    return listing;
}

constexpr int kFirstTradeId = 5;

void announce(Session& session, const Listing& listing)
{
    vx::rsp_tradedata notice;
    *notice.add_tradeitems() = shown(listing);
    session.send(notice);
}

void onListings(Session& session, const vx::req_tradedata& request)
{
    vx::rsp_tradedata answer;
    for (const auto& listing : listings(session)) {
        if (!request.isreqmine() || listing.playerid() == session.playerId())
            *answer.add_tradeitems() = shown(listing);
    }
    session.send(answer);
}

int nextTradeId(Session& session)
{
    // The client reads the numbers below this as filters of its market lists.
    int id = kFirstTradeId;
    // With listings 5 and 9 the next id is 10; an empty market starts at 5.
    for (const auto& listing : listings(session))
        id = std::max(id, listing.tradeid() + 1);
    return id;
}

bool putUp(Session& session, const vx::req_puttrade& request)
{
    Inventory inventory(session);
    const auto* held = inventory.itemInCell(request.bagcellindex());
    const auto* definition = held ? findArticle(session.server(), held->articles_id()) : nullptr;
    if (!definition || !definition->can_trade() || request.price() < 1)
        return false;

    // Filled in before the removal, which may erase the item that held points to.
    Listing listing;
    listing.set_tradeid(nextTradeId(session));
    listing.set_userid(session.userId());
    listing.set_playerid(session.playerId());
    listing.set_articlesid(definition->id());
    listing.set_needplayerlv(definition->level());
    listing.set_exdata(held->ex_data());
    listing.set_count(request.count());
    listing.set_pricetype(request.pricetype());
    listing.set_price(request.price());
    listing.set_passwd(request.passwd());
    listing.set_endtime(kListingSeconds);
    // This checks the count as well: less than 1, or more than the cell holds, gives nothing. The
    // listing joins the market after the removal is committed, so a failure leaves the goods in
    // the bag and the market unchanged.
    if (!inventory.removeFromCell(request.bagcellindex(), request.count()))
        return false;
    inventory.commit();
    *listings(session).Add() = listing;
    return true;
}

void onPutUp(Session& session, const vx::req_puttrade& request)
{
    vx::rsp_puttrade answer;
    answer.set_result(putUp(session, request));
    session.send(answer);
}

bool receive(Inventory& inventory, const Listing& listing)
{
    // Equipment and ornaments carry data that belongs to the single piece, and addPiece() keeps
    // it. Stacked articles have none and are added by count.
    if (listing.exdata().empty())
        return inventory.add({{listing.articlesid(), listing.count()}});
    return inventory.addPiece(listing.articlesid(), listing.exdata());
}

void paySeller(Server& server, const Listing& listing, const articleItem& price)
{
    // A seller with a session is paid through give(), which also tells the client; otherwise the
    // sum goes straight into the stored role.
    if (Session* seller = server.sessionOf(listing.playerid()))
        give(*seller, {price});
    else if (Role* role = server.accounts().findRole(listing.playerid()))
        earn(*role, price.id, price.count);
}

Outcome::TRADE_RES handOver(Session& session, const Listing& listing, const vx::req_oper_trade& request)
{
    const bool buying = request.oper() == vx::TRADEOPERTYPE_BUY;
    // A buyer must not be the owner, and any other operation, which takes the listing back, is for
    // the owner. An owner who buys gives true == true, a stranger who withdraws gives false ==
    // false, and both fail.
    if (buying == (listing.playerid() == session.playerId()))
        return Outcome::RES_FAIL;
    if (buying && request.passwd() != listing.passwd()) {
        session.tip("Wrong password.");
        return Outcome::RES_PASSWD_ERR;
    }

    Inventory inventory(session);
    const articleItem price{listing.pricetype() == 0 ? kCoins : kBoughtGold, listing.price()};
    if (buying && !inventory.remove({price}))
        return Outcome::RES_LACK_MONEY;
    // When the bag is full the price has already been removed; returning without commit() gives it
    // back.
    if (!receive(inventory, listing))
        return Outcome::RES_BAG_FULL;
    inventory.commit();
    // Paid after commit(), so a failed purchase pays nobody. The first check keeps buyer and
    // seller apart; were they one role, the destructor of inventory would overwrite the payment
    // with its snapshot.
    if (buying)
        paySeller(session.server(), listing, price);
    return Outcome::RES_OK;
}

void onOperate(Session& session, const vx::req_oper_trade& request)
{
    auto& all = listings(session);
    const auto listing = std::ranges::find(all, request.tradeid(), &Listing::tradeid);

    Outcome answer;
    answer.set_oper(request.oper());
    answer.set_tradeid(request.tradeid());
    answer.set_result(listing == all.end() ? Outcome::RES_NOT_EXIT : handOver(session, *listing, request));
    session.send(answer);
    if (answer.result() != Outcome::RES_OK)
        return;
    // The listing goes out marked as gone and is erased last, because announce() still reads it.
    listing->set_clientopt(kListingGone);
    announce(session, *listing);
    all.erase(listing);
}

const Feature feature([](Server& server) {
    server.on(onListings);
    server.on(onPutUp);
    server.on(onOperate);
});

} // namespace
} // namespace sandbox
