// The pet formations. A role keeps both in one record, the one that another player gets to see.

#include "gamebase/Rows.h"
#include "proto/msg_zf.pb.h"
#include "server/Feature.h"
#include "server/features/Inventory.h"
#include "server/features/Pets.h"

namespace sandbox {
namespace {

// The values are matched against the zftype column of the cost table, so their order matters.
enum CostType { kUpgrade, kBrush };
// Position, within a cost row, of the material that locked slots use up.
constexpr int kLockMaterial = 1;

// Both formations share the one level in this record.
vx::rsp_queryplayerzf& formationsOf(Role& role)
{
    return role.table<vx::rsp_queryplayerzf>("formations/own");
}

// A pet that has left the role has left its slot too.
auto& slotsOf(Session& session, vx::PBZFTYPE kind)
{
    auto& formations = formationsOf(session.role());
    auto& slots = kind == vx::PBZFTYPE_SOLO ? *formations.mutable_aloneitem() : *formations.mutable_teamitem();
    const auto& pets = petsOf(session.server(), session.role()).pets();
    // The clean-up writes to the stored record, so whoever goes through slotsOf sees only pets the
    // role still has; 0 marks an empty slot.
    for (auto& slot : slots) {
        if (!findRow(pets, &vx::obj_mypet::petseqid, slot.petid()))
            slot.set_petid(0);
    }
    return slots;
}

// The price depends on the current level and the type of action. Where the table has no row for a
// level, payment fails, and that is also where upgrades end.
bool pay(Session& session, CostType type, int lockedSlots = 0)
{
    const auto& costs = session.server().table<vx::rsp_zfupgrade>("formations/costs").zfupgrade();
    const auto keyOf = [](const vx::obj_zfupgrade& row) { return std::pair(row.zflevel(), row.zftype()); };
    const auto* cost = findRow(costs, keyOf, std::pair<int, int>(formationsOf(session.role()).level(), type));
    if (!cost)
        return false;
    Items items;
    // Each locked slot adds one to the second material: counts of 10 and 2 with three slots locked
    // become 10 and 5.
    for (int i = 0; i < cost->articlesid_size(); ++i)
        items.push_back({cost->articlesid(i), cost->articlescount(i) + (i == kLockMaterial ? lockedSlots : 0)});
    return take(session, items);
}

// Sends the slots as they stand afterwards, also on a refusal, so the client can drop what it had
// assumed.
template <class Answer>
void sendSlots(Session& session, vx::PBZFTYPE kind, bool result)
{
    Answer answer;
    answer.set_type(kind);
    answer.set_result(result);
    answer.set_tip("");
    *answer.mutable_item() = slotsOf(session, kind);
    session.send(answer);
}

void onGet(Session& session, const vx::req_getmyzf& request)
{
    vx::rsp_getmyzf answer;
    answer.set_type(request.type());
    answer.set_level(formationsOf(session.role()).level());
    *answer.mutable_item() = slotsOf(session, request.type());
    session.send(answer);
}

// The answer has no result field set; a refusal shows in the level staying the same.
void onUpgrade(Session& session, const vx::req_upgradezf& request)
{
    auto& formations = formationsOf(session.role());
    if (pay(session, kUpgrade))
        formations.set_level(formations.level() + 1);

    vx::rsp_upgradezf answer;
    answer.set_type(request.type());
    answer.set_level(formations.level());
    answer.set_tip("");
    session.send(answer);
}

// The stand-in throws no dice: each open slot moves on to the next effect.
void onBrush(Session& session, const vx::req_brushzf& request)
{
    // The request holds a flag for each slot position, where 1 means locked. The number of ones
    // sets the extra price.
    const bool paid = pay(session, kBrush, static_cast<int>(std::ranges::count(request.index(), 1)));
    const int effectCount = session.server().table<vx::rsp_zfeffect>("formations/effects").zfeffect_size();
    for (auto& slot : slotsOf(session, request.type())) {
        const int* lock = rowAt(request.index(), slot.index());
        // A slot beyond the end of the flags counts as open. With 8 effects, effect 3 becomes 4, 8
        // wraps round to 1, and a slot at 0 starts with 1.
        if (paid && !(lock && *lock == 1))
            slot.set_randzfid(slot.randzfid() % effectCount + 1);
    }
    sendSlots<vx::rsp_brushzf>(session, request.type(), paid);
}

void onChange(Session& session, const vx::req_changezf& request)
{
    auto& slots = slotsOf(session, request.type());
    for (const auto& item : request.item()) {
        // The pet ids are written as they come. sendSlots goes through slotsOf again, which sets
        // any id that is not among the role's pets back to 0.
        if (auto* slot = rowAt(slots, item.index()))
            slot->set_petid(item.petreqid());
    }
    sendSlots<vx::rsp_changezf>(session, request.type(), true);
}

// Another player's slots name the kinds of their pets.
void onQuery(Session& session, const vx::req_queryplayerzf& request)
{
    Role* other = session.server().accounts().findRole(request.toplayerid());
    if (!other)
        return;
    // A copy, because the ids are replaced below: the stored slots hold the sequence ids of the
    // pets, the answer holds their kinds.
    auto answer = formationsOf(*other);
    answer.set_touserid(request.touserid());
    answer.set_toplayerid(request.toplayerid());
    const auto& pets = petsOf(session.server(), *other).pets();
    for (auto* slots : {answer.mutable_aloneitem(), answer.mutable_teamitem()}) {
        for (auto& slot : *slots) {
            const auto* pet = findRow(pets, &vx::obj_mypet::petseqid, slot.petid());
            slot.set_petid(pet ? pet->petid() : 0);
        }
    }
    session.send(answer);
}

// The cost table given to the client is also the one pay charges from.
const Feature feature([](Server& server) {
    server.answerWith<vx::req_zfeffect, vx::rsp_zfeffect>("formations/effects");
    server.answerWith<vx::req_zfupgrade, vx::rsp_zfupgrade>("formations/costs");
    server.on(onGet);
    server.on(onUpgrade);
    server.on(onBrush);
    server.on(onChange);
    server.on(onQuery);
});

} // namespace
} // namespace sandbox
