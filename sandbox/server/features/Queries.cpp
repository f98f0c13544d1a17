// Looking at another role, or at a pet or an item of theirs.

#include "gamebase/Rows.h"
#include "gamebase/gm_articles/msg_myarticles.pb.h"
#include "proto/msg_player_skill.pb.h"
#include "proto/msg_playerequip.pb.h"
#include "proto/msg_presence.pb.h"
#include "proto/msg_query_info.pb.h"
#include "proto/msg_rank.pb.h"
#include "server/Feature.h"
#include "server/features/Pets.h"
#include "server/features/Rankings.h"

namespace sandbox {
namespace {

// Answers a client's look at another role, pet or item with a message built from the target's own
// tables. Handlers find the target by player id, by its place in a ranking or by the owner's name.
// A target that is not found travels on as a null pointer, and the sending functions turn it into
// an answer with a false result, so the client still gets a reply. Pets are read through petsOf(),
// which brings their attributes up to date first.
constexpr int kWithFormations = 0;

// The role that the row at that place of the ranking shows, the asking role's own row counted.
Role* rankedRole(Session& session, const vx::req_query_rankplayer& request)
{
    // The rankings are built anew for the asking session, so its own row shifts the places just as
    // in the list it was sent. They are held by value here because the row found below points into
    // them.
    const auto rankings = rankingsFor(session);
    const auto& rows =
        request.type() == vx::req_query_rankplayer::FIGHTVALUE ? rankings.playerfv() : rankings.playerlv();
    const auto* row = rowAt(rows, request.place());
    return row ? session.server().accounts().findRole(row->playerid()) : nullptr;
}

// Looks among the items the role owns, by sequence id; an item that is not there gives an empty
// string.
std::string dataOfItem(Role& role, int seqId)
{
    const auto& owned = role.table<gm::rsp_myarticles>("items/owned").my_articles_items();
    const auto* item = findRow(owned, &gm::ObjMyArticles::articles_seq_id, seqId);
    return item ? item->ex_data() : "";
}

// Copies the fight value and attributes as they stand, so the pet should come from petsOf().
vx::obj_query_pet describe(const vx::obj_mypet& pet, const Role& owner)
{
    vx::obj_query_pet shown;
    shown.set_petid(pet.petid());
    shown.set_level(pet.level());
    shown.set_quality(pet.quality());
    shown.set_nickname(pet.nickname());
    shown.set_ownername(owner.record().nickname());
    shown.set_fightvalue(pet.fightvalue());
    shown.set_wuxing(pet.wuxing());
    *shown.mutable_totalspan() = pet.span();
    for (const auto& cell : pet.cells()) {
        // Skill id 0 marks an empty cell, which is also what dropping a skill leaves behind.
        if (cell.skillid() == 0)
            continue;
        auto& skill = *shown.add_passiveskill();
        skill.set_skillid(cell.skillid());
        skill.set_skilllv(cell.skilllv());
    }
    return shown;
}

vx::obj_query_playerattr describe(Server& server, const vx::ObjPlayer& role)
{
    vx::obj_query_playerattr shown;
    shown.set_targetuserid(role.userid());
    shown.set_targetplayerid(role.playerid());
    shown.set_nickname(role.nickname());
    shown.set_sexy(role.sexy());
    shown.set_phyle(role.phyle());
    shown.set_level(role.level());
    shown.set_fightvalue(role.fightvalue());
    const auto& withSpan = role.has_fightspan() ? role : server.table<vx::ObjPlayer>("account/new_role");
    *shown.mutable_fightspan() = withSpan.fightspan();
    // A resident without a span of its own borrows a new role's, but keeps the life that its record gives it.
    if (!role.has_fightspan() && role.has_hp())
        shown.mutable_fightspan()->set_hp(role.hp());
    return shown;
}

// Query type 0 offers the role's formations as well; the rankings' details leave it out, which the game takes as 1.
void sendPlayer(Session& session, Role* role, std::optional<int> queryType = std::nullopt)
{
    vx::rsp_query_player answer;
    answer.set_result(role != nullptr);
    // Left unset rather than zero when there is no type, since 0 has a meaning of its own.
    if (queryType)
        answer.set_querytype(*queryType);
    if (role) {
        *answer.mutable_playerattr() = describe(session.server(), role->record());
        *answer.mutable_skills() = role->table<vx::rsp_skill>("skills/own").skills();
        for (const auto& pet : petsOf(session.server(), *role).pets())
            *answer.add_pets() = describe(pet, *role);
        for (const auto& slot : role->table<vx::rsp_equips>("items/worn").item()) {
            auto& piece = *answer.add_equipments();
            piece.set_articlesid(slot.articlesid());
            // The extra data is kept with the owned item and not read from the worn slot, so the
            // slot's sequence id leads to it.
            piece.set_extdata(dataOfItem(*role, slot.articlesseqid()));
        }
    }
    session.send(answer);
}

// The owner is used only when there is a pet. Both callers find the pet through its owner, so a
// pet here implies an owner.
void sendPet(Session& session, Role* owner, const vx::obj_mypet* pet)
{
    vx::rsp_query_pet answer;
    answer.set_result(pet != nullptr);
    if (pet)
        *answer.mutable_pet() = describe(*pet, *owner);
    session.send(answer);
}

void onPet(Session& session, const vx::req_query_pet& request)
{
    Role* owner = session.server().accounts().findRole(request.targetplayerid());
    const auto* pet =
        owner ? findRow(petsOf(session.server(), *owner).pets(), &vx::obj_mypet::petseqid, request.targetseqid())
              : nullptr;
    sendPet(session, owner, pet);
}

// The pets' ranking names each pet by its name and its owner's.
void onRankedPet(Session& session, const vx::req_query_rankpet& request)
{
    const auto rankings = rankingsFor(session);
    const auto* row = rowAt(rankings.pet(), request.place());
    // A missing row, an unknown owner and a pet that no longer bears the listed name all end in a
    // null pet, and so in the same negative answer.
    Role* owner = row ? session.server().accounts().findRoleByName(row->ownername()) : nullptr;
    const auto* pet =
        owner ? findRow(petsOf(session.server(), *owner).pets(), &vx::obj_mypet::nickname, row->nickname()) : nullptr;
    sendPet(session, owner, pet);
}

void onArticles(Session& session, const vx::req_query_articles& request)
{
    Role* owner = session.server().accounts().findRole(request.targetplayerid());
    vx::rsp_query_articles answer;
    // The result tells whether the role was found, not the item: a known role without that item
    // gives true and empty data. The ids are echoed from the request.
    answer.set_result(owner != nullptr);
    answer.set_targetuserid(request.targetuserid());
    answer.set_targetplayerid(request.targetplayerid());
    answer.set_targetarticlesid(request.targetarticlesid());
    if (owner)
        answer.set_extdata(dataOfItem(*owner, request.targetseqid()));
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.on<vx::req_query_onlineplayer>([](Session& session, const auto& request) {
        sendPlayer(session, session.server().accounts().findRole(request.targetplayerid()), kWithFormations);
    });
    server.on<vx::req_query_rankplayer>(
        [](Session& session, const auto& request) { sendPlayer(session, rankedRole(session, request)); });
    server.on(onPet);
    server.on(onRankedPet);
    server.on(onArticles);
});

} // namespace
} // namespace sandbox
