/*
 * Changes what a role owns as a transaction on the role's live tables. The constructor copies the
 * items, the bag and the role record; the methods edit the live data, commit() sends the
 * differences from the copies and takes new ones, and the destructor writes the copies back. An
 * item record holds the article id, the total count and the data, while bag cells point to it by
 * seq id and hold parts of that count. A caller stops at the first false and lets the Inventory go
 * without commit().
 */
#include "server/features/Inventory.h"

#include "gamebase/Rows.h"
#include "proto/obj_articles.pb.h"
#include "proto/obj_articlesequip.pb.h"
#include "proto/obj_myequip.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Server.h"
#include "server/features/Catalogue.h"
#include "server/features/Wallet.h"

namespace sandbox {
namespace {

constexpr int kOpenCells = 60;
constexpr int kMarriageRing = 51089999;
constexpr int kPlainFightValue = 300;

std::string newEquipData(Server& server, int articleId)
{
    const auto definition = articleRecord<vx::obj_articles_equip>(server, articleId);
    vx::obj_myequip piece;
    piece.set_fightvalue(kPlainFightValue);
    for (const auto& socket : definition.holelist()) {
        auto& hole = *piece.add_holelist();
        hole.set_holeid(socket.holeid());
        hole.set_status(socket.openlv() == 0 ? vx::HOLE_STATUS_EMPTY : vx::HOLE_STATUS_CLOSED);
    }
    return piece.SerializeAsString();
}

std::string newOrnamentData(Server& server, int articleId)
{
    const auto definition = articleRecord<vx::obj_articles_ornament>(server, articleId);
    vx::obj_mymarryring ring;
    ring.set_status(0);
    ring.set_uplv(1);
    ring.set_desc("A ring for two.");
    auto& ornament = *ring.mutable_base();
    *ornament.mutable_fightspan() = definition.fightspan();
    ornament.set_fightvalue(definition.fightvalue());
    // The marriage ring wraps the ornament as its base, so its data must be parsed as
    // obj_mymarryring; other ornaments store the base alone. The partial form serializes even when
    // required fields are unset.
    return articleId == kMarriageRing ? ring.SerializePartialAsString() : ornament.SerializePartialAsString();
}

std::string newPieceData(Server& server, int articleId)
{
    const bool isEquip = article::classOf(articleId) == article::kEquipClass;
    return isEquip ? newEquipData(server, articleId) : newOrnamentData(server, articleId);
}

bool same(const Message& left, const Message& right)
{
    return left.SerializePartialAsString() == right.SerializePartialAsString();
}

} // namespace

// The cost goes first so that the cells it empties can take the reward: with a full bag, a ticket
// traded from its own cell leaves room for the prize. On a false, commit() is skipped and the
// destructor puts back what was removed.
bool exchange(Session& session, const Items& cost, const Items& reward)
{
    Inventory inventory(session);
    if (!inventory.remove(cost) || !inventory.add(reward))
        return false;
    inventory.commit();
    return true;
}

bool give(Session& session, const Items& items)
{
    return exchange(session, {}, items);
}

bool giveBox(Session& session, int boxId)
{
    return give(session, boxContents(session.server(), boxId));
}

bool take(Session& session, const Items& items)
{
    return exchange(session, items, {});
}

Inventory::Inventory(Session& session)
    : session_(session), items_(session.role().table<gm::rsp_myarticles>("items/owned")),
      bag_(session.role().table<gm::rsp_bag>("items/bag"))
{
    // A bag without cells marks a new role. It is stocked before remember(), so that the starting
    // items belong to the snapshot and an Inventory dropped without commit() does not take them
    // away.
    if (bag_.cells().empty())
        stockNewRole();
    remember();
}

Inventory::~Inventory()
{
    // These members are references, so the assignments overwrite the role's tables. Right after a
    // commit() the copies equal the live data and nothing changes.
    items_ = itemsBefore_;
    bag_ = bagBefore_;
    session_.role().record().ParsePartialFromString(roleBefore_);
}

void Inventory::commit()
{
    // The role goes first, so that it has changed by the time the bag's answer closes the wait dialog; then the
    // items, since whoever watches the bag looks them up.
    if (session_.role().record().SerializePartialAsString() != roleBefore_)
        session_.sendRole();
    sendChangedItems();
    sendChangedCells();
    remember();
}

bool Inventory::add(const Items& items)
{
    return std::ranges::all_of(items, [this](const articleItem& wanted) { return addOne(wanted); });
}

bool Inventory::remove(const Items& items)
{
    if (std::ranges::all_of(items, [this](const articleItem& wanted) { return removeOne(wanted); }))
        return true;
    session_.tip("You cannot afford that.");
    return false;
}

// Counts what lies in cells, so a worn piece is left out. An empty cell has seq id 0, which
// matches no item because createItem() starts at 1.
int Inventory::count(int articleId) const
{
    int units = 0;
    for (const auto& cell : bag_.cells()) {
        const auto* held = item(cell.articles_seq_id());
        if (held && held->articles_id() == articleId)
            units += cell.articles_count();
    }
    return units;
}

gm::ObjMyArticles* Inventory::item(int seqId) const
{
    return findRow(*items_.mutable_my_articles_items(), &gm::ObjMyArticles::articles_seq_id, seqId);
}

gm::ObjMyArticles* Inventory::itemInCell(int cellIndex) const
{
    const auto* cell = rowAt(bag_.cells(), cellIndex);
    return cell ? item(cell->articles_seq_id()) : nullptr;
}

std::optional<int> Inventory::removeFromCell(int cellIndex, int count)
{
    auto* held = itemInCell(cellIndex);
    if (!held || count < 1 || count > bag_.cells(cellIndex).articles_count())
        return std::nullopt;

    // The units leave both the cell and the item's total. With 120 units in cells of 99 and 21,
    // taking 21 from the second frees that cell and leaves the item at 99.
    auto& cell = *bag_.mutable_cells(cellIndex);
    cell.set_articles_count(cell.articles_count() - count);
    if (cell.articles_count() == 0)
        cell.set_articles_seq_id(0);

    // Read before the erase below, which leaves held dangling.
    const int articleId = held->articles_id();
    held->set_count(held->count() - count);
    if (held->count() == 0) {
        auto& all = *items_.mutable_my_articles_items();
        all.erase(std::ranges::find(all, 0, &gm::ObjMyArticles::count));
    }
    return articleId;
}

bool Inventory::addPiece(int articleId, const std::string& data)
{
    const int seqId = createPiece(articleId);
    // Replaces the fresh data from createPiece(), so a traded piece keeps the state it was sold
    // with.
    item(seqId)->set_ex_data(data);
    return putIntoBag(seqId);
}

int Inventory::createPiece(int articleId)
{
    auto& piece = createItem(articleId);
    piece.set_count(1);
    piece.set_ex_data(newPieceData(session_.server(), articleId));
    return piece.articles_seq_id();
}

// The item record stays, with its count: this moves a piece out of the bag and does not remove it.
// The cell must exist.
void Inventory::liftFromCell(int cellIndex)
{
    bag_.mutable_cells(cellIndex)->set_articles_seq_id(0);
    bag_.mutable_cells(cellIndex)->set_articles_count(0);
}

bool Inventory::putIntoBag(int seqId)
{
    return place(seqId, 1);
}

void Inventory::stockNewRole()
{
    // A cell's index equals its position, and removeOne() and sendChangedCells() look cells up by
    // it. Indexes 0 to 59 are open, those from 60 on locked. The cells must exist before add() can
    // place anything.
    for (int index = 0; index < bag_.maxcells(); ++index) {
        auto& cell = *bag_.add_cells();
        cell.set_index(index);
        cell.set_locked(index >= kOpenCells);
    }
    add(toArticleItems(session_.server().table<vx::obj_articles_fixedbox>("items/first_items").items()));
}

bool Inventory::addOne(const articleItem& wanted)
{
    if (wanted.count < 1 || earn(session_.role(), wanted.id, wanted.count))
        return true;
    if (!findArticle(session_.server(), wanted.id)) {
        session_.server().reportFault("the catalogue lacks article " + std::to_string(wanted.id));
        return false;
    }

    // A piece has data of its own, so three rings become three records with three seq ids, each in
    // a separate cell.
    if (article::isWearable(wanted.id)) {
        for (int piece = 0; piece < wanted.count; ++piece) {
            if (!putIntoBag(createPiece(wanted.id)))
                return false;
        }
        return true;
    }

    auto* held = findRow(*items_.mutable_my_articles_items(), &gm::ObjMyArticles::articles_id, wanted.id);
    auto& stack = held ? *held : createItem(wanted.id);
    if (!place(stack.articles_seq_id(), wanted.count))
        return false;
    stack.set_count(stack.count() + wanted.count);
    return true;
}

bool Inventory::removeOne(const articleItem& wanted)
{
    if (spend(session_.role(), wanted.id, wanted.count))
        return true;
    int left = wanted.count;
    // removeFromCell() clears cells but erases none, so the loop can go on while it edits them.
    // For 120 units from cells of 99 and 50 it takes 99, then 21. If the bag runs short, the units
    // already taken stay out until the destructor restores them.
    for (const auto& cell : bag_.cells()) {
        const auto* held = itemInCell(cell.index());
        if (left > 0 && held && held->articles_id() == wanted.id) {
            const int units = std::min(left, cell.articles_count());
            removeFromCell(cell.index(), units);
            left -= units;
        }
    }
    return left == 0;
}

gm::ObjMyArticles& Inventory::createItem(int articleId)
{
    // Not the id of an item that this very change removes: the client would keep that one's kind of data.
    int seqId = 1;
    // Starts at 1 because 0 marks an empty cell. With items 1 to 3, of which 3 was removed since
    // the last commit, the next id is 4.
    for (const auto* list : {&items_, &itemsBefore_}) {
        for (const auto& held : list->my_articles_items())
            seqId = std::max(seqId, held.articles_seq_id() + 1);
    }
    auto& created = *items_.add_my_articles_items();
    created.set_articles_seq_id(seqId);
    created.set_articles_id(articleId);
    return created;
}

// Tops up the item's own cells first, then fills empty ones.
bool Inventory::place(int seqId, int count)
{
    // The first pass matches the item's cells, the second those with seq id 0. With a cell
    // capacity of 99, 20 units beside a cell of 90 split into 9 and 11. If room runs out, the
    // units already placed stay until the destructor undoes them.
    for (const int wantedSeqId : {seqId, 0}) {
        for (auto& cell : *bag_.mutable_cells()) {
            if (count == 0 || cell.locked() || cell.articles_seq_id() != wantedSeqId)
                continue;
            const int units = std::min(count, bag_.maxcellcapacity() - cell.articles_count());
            cell.set_articles_seq_id(seqId);
            cell.set_articles_count(cell.articles_count() + units);
            count -= units;
        }
    }
    if (count > 0)
        session_.tip("Your bag is full.");
    return count == 0;
}

void Inventory::sendChangedItems() const
{
    gm::rsp_myarticles changes;
    for (const auto& old : itemsBefore_.my_articles_items()) {
        // A removed item goes out as its old record with a count of 0, because leaving it out of a
        // list of changes would tell the client nothing.
        if (item(old.articles_seq_id()))
            continue;
        auto& gone = *changes.add_my_articles_items() = old;
        gone.set_count(0);
    }
    for (const auto& held : items_.my_articles_items()) {
        const auto* old =
            findRow(itemsBefore_.my_articles_items(), &gm::ObjMyArticles::articles_seq_id, held.articles_seq_id());
        if (!old || !same(*old, held))
            *changes.add_my_articles_items() = held;
    }
    if (!changes.my_articles_items().empty())
        session_.send(changes);
}

void Inventory::sendChangedCells() const
{
    // With the bag's size, in case this is the first that the client hears of it.
    auto changes = bag_;
    changes.clear_cells();
    for (const auto& cell : bag_.cells()) {
        // Relies on the snapshot having the same cells at the same indexes, as stockNewRole() laid
        // them out.
        if (!same(cell, bagBefore_.cells(cell.index())))
            *changes.add_cells() = cell;
    }
    if (!changes.cells().empty())
        session_.send(changes);
}

void Inventory::remember()
{
    itemsBefore_ = items_;
    bagBefore_ = bag_;
    roleBefore_ = session_.role().record().SerializePartialAsString();
}

} // namespace sandbox
