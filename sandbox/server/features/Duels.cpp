// Battles against other players on the map: the attack, the friendly duel and the robbery. A resident in reach is
// fought at once; anybody else, or a player already in a battle, is refused, and the client tips why.

#include "proto/msg_battle.pb.h"
#include "proto/msg_fight.pb.h"
#include "proto/msg_plunder.pb.h"
#include "proto/msg_presence.pb.h"
#include "server/Feature.h"
#include "server/features/Battles.h"

namespace sandbox {

namespace {

// The battle against another role: it stands as a role on the other side, and the stronger one wins.
BattlePlan duelWith(Session& session, const vx::ObjPlayer& other, int kind)
{
    const bool stronger = session.role().record().fightvalue() > other.fightvalue();
    BattlePlan plan;
    plan.kind = kind;
    plan.seed = static_cast<std::uint32_t>(other.playerid());
    plan.noEscape = true;
    plan.mostRounds = 3;
    const int head = static_cast<int>(other.phyle()) == 1 ? 0 : static_cast<int>(other.phyle()) == 0 ? 2 : 4;
    plan.enemies = {{.index = 13,
                     .type = 1,
                     .memberId = static_cast<int>(other.sexy()) == 1 ? head : head + 1,
                     .name = other.nickname(),
                     .hp = stronger ? 1 : 99999,
                     .maxHp = std::max(1, other.hp()),
                     .attack = stronger ? 1 : 99999,
                     .userId = other.userid(),
                     .playerId = other.playerid(),
                     .level = other.level(),
                     .power = other.fightvalue()}};
    return plan;
}

const vx::ObjPlayer* residentInReach(Session& session, int userId, int playerId)
{
    for (const auto& resident : session.server().table<vx::rsp_presence>("account/residents").players()) {
        if (resident.userid() == userId && resident.playerid() == playerId &&
            resident.mapid() == session.role().record().mapid())
            return &resident;
    }
    return nullptr;
}

// The answers name the outcome by number: for the fights 1 gone, 2 busy, 4 nothing to tell; for the robbery 0 under
// way, 1 gone, 2 busy.
template <class Answer>
void fight(Session& session, int victimUserId, int victimPlayerId, int kind)
{
    const auto* victim = residentInReach(session, victimUserId, victimPlayerId);
    const int outcome = !victim ? 1 : isInBattle(session) ? 2 : 0;
    Answer answer;
    answer.set_userid(session.userId());
    answer.set_playerid(session.playerId());
    if constexpr (std::is_same_v<Answer, vx::rsp_plunder>)
        answer.set_result(outcome);
    else
        answer.set_ret(static_cast<vx::PK_RESULT>(outcome == 0 ? vx::PK_RESULT_SILENT : outcome));
    session.send(answer);
    if (outcome == 0)
        startBattle(session, duelWith(session, *victim, kind));
}

void onAttack(Session& session, const vx::req_battle_pk& request)
{
    fight<vx::rsp_battle_pk>(session, request.victimuserid(), request.victimplayerid(), vx::rsp_fight_scene::PK);
}

void onDuel(Session& session, const vx::req_battle_friendlypk& request)
{
    fight<vx::rsp_battle_friendlypk>(session, request.victimuserid(), request.victimplayerid(),
                                     vx::rsp_fight_scene::NORMAL);
}

void onRobbery(Session& session, const vx::req_plunder& request)
{
    fight<vx::rsp_plunder>(session, request.targetuserid(), request.targetplayerid(), vx::rsp_fight_scene::PLUNDER);
}

const Feature feature([](Server& server) {
    server.on(onAttack);
    server.on(onDuel);
    server.on(onRobbery);
});

} // namespace
} // namespace sandbox
