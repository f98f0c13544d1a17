// The bag: using, selling and dropping what is in a cell, unlocking and arranging.

#include "proto/obj_articles.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Feature.h"
#include "server/features/Catalogue.h"
#include "server/features/Inventory.h"
#include "server/features/Pets.h"
#include "server/features/Wallet.h"

#include <algorithm>

namespace sandbox {
namespace {

using Cell = gm::rsp_bag::ObjBagCell;
using Operation = gm::req_operatebag;

constexpr int kLuckyBoxClass = 61;
constexpr int kPotionClass = 13;
constexpr int kClassChangeClass = 27;
constexpr int kClasses = 3;
constexpr int kPotionHp = 5000;
constexpr int kUnlockPriceStep = 5;

// A lucky box gives its contents in turn, by how many such boxes are left.
Items luckyContents(Session& session, int boxId, int boxesLeft)
{
    const auto box = articleRecord<vx::obj_articles_randbox>(session.server(), boxId);
    // Also keeps the remainder below from dividing by zero.
    if (box.items().empty())
        return {};
    // With 3 prizes, 5 boxes left picks row 2, 4 left picks row 1 and 3 left picks row 0, then row
    // 2 again.
    const auto& prize = box.items(boxesLeft % box.items_size()).item();
    return {{prize.articlesid(), prize.count()}};
}

// Takes the article out first and only then asks whether it can be used. A false result keeps
// onOperate from committing the removal.
bool useOne(Session& session, Inventory& inventory, int cellIndex)
{
    const auto articleId = inventory.removeFromCell(cellIndex, 1);
    if (!articleId || !findArticle(session.server(), *articleId)->can_use())
        return false;

    auto& role = session.role().record();
    switch (article::classOf(*articleId)) {
    case article::kFixedBoxClass:
        return inventory.add(boxContents(session.server(), *articleId));
    case kLuckyBoxClass:
        // Counted after this box was removed, so opening the last one passes 0.
        return inventory.add(luckyContents(session, *articleId, inventory.count(*articleId)));
    case article::kPetClass:
        hatchPet(session, *articleId);
        return true;
    case kPotionClass:
        role.set_cache_hp(role.cache_hp() + kPotionHp);
        return true;
    // The remainder wraps around, so class 2 goes back to 0.
    case kClassChangeClass:
        // The stand-in's rule: each scroll moves the role on to the next class.
        role.set_phyle(static_cast<vx::PLAYER_PHYLE>((role.phyle() + 1) % kClasses));
        return true;
    // An article of any other class is used up without a further effect.
    default:
        return true;
    }
}

// All or nothing for the inventory: if one use fails, the whole request goes uncommitted,
// including the uses before it. A count of 0 succeeds without using anything.
bool use(Session& session, Inventory& inventory, const Operation& request)
{
    for (int used = 0; used < request.count(); ++used) {
        if (!useOne(session, inventory, request.index()))
            return false;
    }
    return true;
}

// Removes first, which also yields the article id to look up. An article that cannot be sold ends
// in false and is not committed. Four at a price of 30 bring 120 coins.
bool sell(Session& session, Inventory& inventory, const Operation& request)
{
    const auto articleId = inventory.removeFromCell(request.index(), request.count());
    const auto* definition = articleId ? findArticle(session.server(), *articleId) : nullptr;
    return definition && definition->can_sell() &&
           inventory.add({{kCoins, definition->price_coin() * request.count()}});
}

bool unlock(Inventory& inventory)
{
    auto& bag = inventory.bag();
    const auto cell = std::ranges::find_if(*bag.mutable_cells(), &Cell::locked);
    // The gold is taken only once a locked cell has been found, so a fully unlocked bag costs
    // nothing.
    if (cell == bag.mutable_cells()->end() || !inventory.remove({{kGold, bag.unlock_price()}}))
        return false;
    cell->set_locked(false);
    // Each cell makes the next one dearer: after one bought for 10 the price is 15.
    bag.set_unlock_price(bag.unlock_price() + kUnlockPriceStep);
    return true;
}

bool arrange(Inventory& inventory)
{
    auto& cells = *inventory.bag().mutable_cells();
    const auto order = [&](const Cell& cell) {
        const auto* held = inventory.item(cell.articles_seq_id());
        // False sorts before true, so filled cells come first by article id, then empty ones, then
        // locked ones. The stable sort keeps cells of the same article in their order.
        return std::tuple(cell.locked(), !held, held ? held->articles_id() : 0);
    };
    std::stable_sort(cells.begin(), cells.end(), [&](const Cell& a, const Cell& b) { return order(a) < order(b); });
    // The sort carries each cell's old index along with it, so the indexes are written again to
    // match the new positions.
    for (int index = 0; index < cells.size(); ++index)
        cells[index].set_index(index);
    return true;
}

bool operate(Session& session, Inventory& inventory, const Operation& request)
{
    switch (request.action()) {
    case Operation::ACT_USE:
        return use(session, inventory, request);
    case Operation::ACT_SELL:
        return sell(session, inventory, request);
    case Operation::ACT_UNLOCK:
        return unlock(inventory);
    case Operation::ACT_ARRANGE:
        return arrange(inventory);
    default:
        return false;
    }
}

// Each request works on an Inventory of its own, and commit is called only when the whole
// operation succeeded.
void onOperate(Session& session, const Operation& request)
{
    Inventory inventory(session);
    if (operate(session, inventory, request))
        inventory.commit();
    // Closes the wait dialog even when the bag was in order.
    if (request.action() == Operation::ACT_ARRANGE)
        session.send(gm::rsp_bag());
}

void onDropPet(Session& session, const gm::req_articles_pet_drop& request)
{
    Inventory inventory(session);
    const auto articleId = inventory.removeFromCell(request.cellindex(), request.count());
    gm::rsp_articles_pet_drop answer;
    // The class is known only after the removal. For anything but a pet the removal is not
    // committed, and the client still gets an answer.
    answer.set_result(articleId && article::classOf(*articleId) == article::kPetClass);
    if (answer.result())
        inventory.commit();
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.on<gm::req_myarticles>([](Session& session, const auto&) { session.send(Inventory(session).items()); });
    server.on<gm::req_bag>([](Session& session, const auto&) { session.send(Inventory(session).bag()); });
    server.on(onOperate);
    server.on(onDropPet);
});

} // namespace
} // namespace sandbox
