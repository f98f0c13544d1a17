// The shop and the exchange formulas. Every role has its own stock and its own counts.

#include "gamebase/Rows.h"
#include "proto/msg_dbdr.pb.h"
#include "proto/msg_shop.pb.h"
#include "server/Feature.h"
#include "server/features/Inventory.h"

namespace sandbox {
namespace {

constexpr int kUnlimited = -1;

vx::rsp_shop& goods(Session& session)
{
    return session.role().table<vx::rsp_shop>("trade/shop");
}

void sendTab(Session& session, vx::SHOPTYPE tab)
{
    vx::rsp_shop answer;
    answer.set_shoptype(tab);
    if (tab == vx::SHOPTYPE_ROTATING)
        answer.set_remaintime(goods(session).remaintime());
    for (auto entry : goods(session).item()) {
        // In an update, a missing count would read as sold out.
        if (!entry.has_count())
            entry.set_count(kUnlimited);
        if (entry.shoptype() == tab)
            *answer.add_item() = entry;
    }
    session.send(answer);
}

void onShop(Session& session, const vx::req_shop& request)
{
    if (request.has_shoptype())
        sendTab(session, request.shoptype());
    else
        session.send(goods(session));
}

bool buy(Session& session, vx::objshop& entry, int count)
{
    if (count < 1 || count > (entry.has_count() ? entry.count() : article::kMaxStack))
        return false;
    if (!exchange(session, {{entry.priceid(), entry.price() * count}}, {{entry.articleid(), count}}))
        return false;
    if (entry.has_count()) {
        entry.set_count(entry.count() - count);
        sendTab(session, entry.shoptype());
    }
    return true;
}

void onBuy(Session& session, const vx::req_shop_buy& request)
{
    auto* entry = findRow(*goods(session).mutable_item(), &vx::objshop::shopid, request.shopid());
    vx::rsp_shop_buy answer;
    answer.set_result(entry && buy(session, *entry, request.count()));
    if (!answer.result())
        answer.set_tip("The purchase failed.");
    session.send(answer);
}

vx::rsp_formulainfo& formulas(Session& session, int activityId)
{
    return session.role().table<vx::rsp_formulainfo>(activityId != 0 ? "trade/event_formulas" : "trade/formulas");
}

void onFormulas(Session& session, const vx::req_formulainfo& request)
{
    auto answer = formulas(session, request.actid());
    if (request.has_actid())
        answer.set_actid(request.actid());
    session.send(answer);
}

void onExchange(Session& session, const vx::req_exchange_item& request)
{
    auto& list = *formulas(session, request.actid()).mutable_inf();
    auto* formula = findRow(list, &vx::obj_formulainfo::index, request.index());

    vx::rsp_exchange_item answer;
    answer.set_index(request.index());
    answer.set_actid(request.actid());
    answer.set_res(formula && formula->alreadcount() < formula->maxcount() &&
                   exchange(session, toArticleItems(formula->materiallist()),
                            {{formula->awarditem().articlesid(), formula->awarditem().count()}}));
    answer.set_tip(answer.res() ? "Exchanged." : "The exchange failed.");
    if (answer.res()) {
        formula->set_alreadcount(formula->alreadcount() + 1);
        answer.set_alreadcount(formula->alreadcount());
    }
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.on(onShop);
    server.on(onBuy);
    server.on(onFormulas);
    server.on(onExchange);
});

} // namespace
} // namespace sandbox
