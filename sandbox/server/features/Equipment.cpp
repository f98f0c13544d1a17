// Wearing pieces, and forging the worn equipment.

#include "server/features/Equipment.h"

#include "gamebase/Rows.h"
#include "proto/msg_gameconf.pb.h"
#include "proto/msg_playerequip.pb.h"
#include "proto/obj_articles.pb.h"
#include "proto/obj_articlesequip.pb.h"
#include "proto/obj_myequip.pb.h"
#include "server/Feature.h"
#include "server/features/Catalogue.h"

namespace sandbox {
namespace {

// These gains are added to the stored fight value with each step, so a changed constant does not
// alter what a piece has already gained.
constexpr int kLevelFightValue = 30;
constexpr int kStarFightValue = 80;
// The stand-in throws no dice: an up-star succeeds when its chance is at least even.
constexpr int kEvenChance = 5000;

// A game parameter, 0 when the table lacks it.
int parameter(Session& session, std::string_view name)
{
    const auto& table = session.server().table<gm::rsp_game_conf>("parameters/table").obj();
    const auto* row = findRow(table, &gm::gameconf_obj::confkey, std::string(name));
    // Zero therefore cannot be told from a parameter that is set to 0.
    return row ? row->confvalue() : 0;
}

// It lists every slot; an empty one has the sequence id 0.
vx::rsp_equips& wornList(Session& session)
{
    return session.role().table<vx::rsp_equips>("items/worn");
}

vx::obj_equip_item* findSlot(Session& session, int slot)
{
    return findRow(*wornList(session).mutable_item(), &vx::obj_equip_item::type, slot);
}

// The world's list names only the articles; the pieces are made when the role first asks what it wears.
void dressNewRole(Session& session)
{
    Inventory inventory(session);
    for (auto& slot : *wornList(session).mutable_item()) {
        // An article without a sequence id marks a piece not yet made. Once the id is set the slot
        // is skipped, so asking again makes no second piece.
        if (slot.articlesid() != 0 && slot.articlesseqid() == 0)
            slot.set_articlesseqid(inventory.createPiece(slot.articlesid()));
    }
    inventory.commit();
}

// Puts what the slot holds into the bag, and `piece` (or nothing) in its place.
bool replaceWorn(Inventory& inventory, vx::obj_equip_item& slot, const gm::ObjMyArticles* piece)
{
    // When the old piece finds no place in the bag, the slot is left as it was. An empty slot
    // skips this step.
    if (slot.articlesseqid() != 0 && !inventory.putIntoBag(slot.articlesseqid()))
        return false;
    // Both ids change together, and both become 0 for an empty slot.
    slot.set_articlesseqid(piece ? piece->articles_seq_id() : 0);
    slot.set_articlesid(piece ? piece->articles_id() : 0);
    return true;
}

bool putOn(Session& session, Inventory& inventory, int cellIndex)
{
    const auto* piece = inventory.itemInCell(cellIndex);
    if (!piece || !article::isWearable(piece->articles_id()))
        return false;
    // The subclass in the article's id is also the number of the slot it is worn in.
    auto* slot = findSlot(session, article::subClassOf(piece->articles_id()));
    // The piece leaves its cell first, so the old one can take that place and a swap works even
    // with a full bag. The piece is still read afterwards, so lifting must empty the cell without
    // destroying the item.
    inventory.liftFromCell(cellIndex);
    // replaceWorn has to be the last step that can fail: it writes straight to the role's table,
    // which does not wait for the inventory's commit.
    return slot && replaceWorn(inventory, *slot, piece);
}

bool takeOff(Session& session, Inventory& inventory, int slotNumber)
{
    auto* slot = findSlot(session, slotNumber);
    return slot && replaceWorn(inventory, *slot, nullptr);
}

// Any act other than mounting is handled as taking off. A refused request gets no answer; after a
// successful one the whole list is sent.
void onSetEquip(Session& session, const vx::req_set_equip& request)
{
    Inventory inventory(session);
    const bool done = request.act() == vx::req_set_equip::ACT_MOUNT
                          ? putOn(session, inventory, request.bagcellindex())
                          : takeOff(session, inventory, request.demounttype());
    if (!done)
        return;
    inventory.commit();
    session.send(wornList(session));
}

// One operation on one worn piece.
struct Forge {
    Session& session;
    Inventory& inventory;
    const vx::req_equip_operate& request;
    // The rules for this kind of article, with one row for each level and star.
    vx::obj_articles_equip definition;
    // The state of the piece itself, which forge reads from ex_data before run and writes back
    // after it.
    vx::obj_myequip piece;

    // The result tells whether the operation took place. A star-up that was paid for but missed is
    // still true, with its outcome in the answer. On false, forge commits nothing, so the steps
    // may stop halfway.
    bool run(vx::rsp_equip_operate& answer)
    {
        switch (request.optype()) {
        case vx::OPERATE_TYPE_STRENGTHEN:
            return strengthen();
        case vx::OPERATE_TYPE_UP_STAR:
        case vx::OPERATE_TYPE_UP_STAR_WITH_ITEM:
            return upStar(answer);
        case vx::OPERATE_TYPE_INLAY:
            return inlay();
        case vx::OPERATE_TYPE_REMOVE_GEM:
            return removeGem();
        default:
            return false;
        }
    }

    bool strengthen()
    {
        // The maximum is tested first, then the row of the present level gives the price: level 4
        // costs 2500 coins and one whetstone.
        if (piece.equiplv() >= definition.maxlv() ||
            !inventory.remove(toArticleItems(definition.levellist(piece.equiplv()).itemlist())))
            return false;
        piece.set_equiplv(piece.equiplv() + 1);
        piece.set_fightvalue(piece.fightvalue() + kLevelFightValue);
        for (auto& hole : *piece.mutable_holelist()) {
            // Only the hole that opens exactly at the new level is touched, so reaching level 5
            // opens hole 1. Testing for lower levels too would mark holes that hold a gem as
            // empty.
            if (definition.holelist(hole.holeid()).openlv() == piece.equiplv())
                hole.set_status(vx::HOLE_STATUS_EMPTY);
        }
        return true;
    }

    bool upStar(vx::rsp_equip_operate& answer)
    {
        if (piece.starlv() >= definition.maxstarlv())
            return false;
        const auto& step = definition.upstarlist(piece.starlv());
        // The paid star-up costs a price in place of the step's materials.
        auto cost = request.optype() == vx::OPERATE_TYPE_UP_STAR_WITH_ITEM
                        ? std::vector<articleItem>{{parameter(session, "equipUpStarArticles"),
                                                    parameter(session, "equipUpStar") * piece.starlv()}}
                        : toArticleItems(step.itemlist());
        // Both ways of paying start from the same chance.
        int chance = step.succbl();
        for (const int stoneId : request.luckstoneid()) {
            // Each stone named is added to the cost and raises the chance by its bl. At six stars
            // the chance is 4600, so a stone worth 500 makes it 5100 and the star-up succeeds.
            cost.push_back({stoneId, 1});
            chance += articleRecord<vx::obj_luck_stone>(session.server(), stoneId).bl();
        }
        // Everything is paid before the outcome is settled, so a miss costs the materials and the
        // stones as well.
        if (!inventory.remove(cost))
            return false;

        answer.set_upstar(chance >= kEvenChance);
        if (answer.upstar()) {
            piece.set_starlv(piece.starlv() + 1);
            piece.set_fightvalue(piece.fightvalue() + kStarFightValue);
        }
        return true;
    }

    bool inlay()
    {
        auto* hole = rowAt(*piece.mutable_holelist(), request.holeid());
        // The gem is taken before the checks below; if one of them fails, the removal is not
        // committed.
        const auto gemId = inventory.removeFromCell(request.gemcellindex(), 1);
        if (!hole || !gemId || article::classOf(*gemId) != article::kGemClass)
            return false;
        // A filled hole first gives its old gem back. A hole that is not open yet is neither empty
        // nor filled, so removeGem refuses it and the inlay fails.
        if (hole->status() != vx::HOLE_STATUS_EMPTY && !removeGem())
            return false;
        hole->set_status(vx::HOLE_STATUS_FILLED);
        hole->set_articlesid(*gemId);
        return true;
    }

    bool removeGem()
    {
        auto* hole = rowAt(*piece.mutable_holelist(), request.holeid());
        // The gem is added to the bag as the last condition, so only a filled hole yields one, and
        // the gem stays in its hole when the bag cannot take it.
        if (!hole || hole->status() != vx::HOLE_STATUS_FILLED || !inventory.add({{hole->articlesid(), 1}}))
            return false;
        hole->set_status(vx::HOLE_STATUS_EMPTY);
        hole->clear_articlesid();
        return true;
    }
};

bool forge(Session& session, const vx::req_equip_operate& request, vx::rsp_equip_operate& answer)
{
    Inventory inventory(session);
    const auto* worn = wornPiece(session, inventory, request.equiptype());
    if (!worn || article::classOf(worn->articles_id()) != article::kEquipClass)
        return false;

    Forge work{session, inventory, request,
               articleRecord<vx::obj_articles_equip>(session.server(), worn->articles_id())};
    // A piece whose data cannot be parsed is refused before anything is paid.
    if (!work.piece.ParseFromString(worn->ex_data()) || !work.run(answer))
        return false;
    // The piece is looked up again because run has added and removed items since the first lookup,
    // and the earlier pointer may no longer hold.
    wornPiece(session, inventory, request.equiptype())->set_ex_data(work.piece.SerializeAsString());
    inventory.commit();
    return true;
}

void onOperate(Session& session, const vx::req_equip_operate& request)
{
    vx::rsp_equip_operate answer;
    answer.set_optype(request.optype());
    // forge also writes the star-up's outcome into this answer, so it must run before the answer
    // is sent.
    answer.set_result(forge(session, request, answer));
    session.send(answer);
}

void onEquips(Session& session, const vx::req_equips&)
{
    // New roles are dressed first, so the list that goes out already carries the sequence ids.
    dressNewRole(session);
    session.send(wornList(session));
}

const Feature feature([](Server& server) {
    server.on(onEquips);
    server.on(onSetEquip);
    server.on(onOperate);
});

} // namespace

// The piece belongs to the inventory that is passed in, so whoever changes it must commit that
// same inventory. Null when there is no such slot or the inventory has no item for it.
gm::ObjMyArticles* wornPiece(Session& session, const Inventory& inventory, int slot)
{
    const auto* worn = findSlot(session, slot);
    return worn ? inventory.item(worn->articlesseqid()) : nullptr;
}

bool wearFromBag(Session& session, int articleId)
{
    Inventory inventory(session);
    const auto& cells = inventory.bag().cells();
    for (int index = 0; index < cells.size(); ++index) {
        const auto* piece = inventory.itemInCell(index);
        // Only the first cell with this article is tried; if that piece cannot be put on, the
        // search ends.
        if (!piece || piece->articles_id() != articleId)
            continue;
        if (!putOn(session, inventory, index))
            return false;
        inventory.commit();
        session.send(wornList(session));
        // Returning at once also keeps the loop from going on over a bag that putOn has just
        // changed.
        return true;
    }
    return false;
}

} // namespace sandbox
