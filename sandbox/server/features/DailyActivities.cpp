// Treasure digging, the world boss and leaving the prison. Each dig turns up the next find of a fixed round; the boss
// stands, half beaten, until the day's evening window.

#include "engine/Environment.h"
#include "proto/msg_activity.pb.h"
#include "proto/msg_klw.pb.h"
#include "proto/msg_npc.pb.h"
#include "proto/msg_prison.pb.h"
#include "proto/msg_slts.pb.h"
#include "proto/msg_vxcmd.pb.h"
#include "server/Feature.h"
#include "server/features/Battles.h"
#include "server/features/Commands.h"
#include "server/features/Tasks.h"

#include <array>
#include <string_view>

namespace sandbox {
namespace {

constexpr int kTreasureDaily = 3;
constexpr int kBossNpc = 2002; // the Red Dragon of the fields, whom the boss fight sets against the player
constexpr int kBossActivity = 3;
constexpr int kBossStands = 3725; // seconds left shown outside the boss's windows
constexpr int kBossMonster = 8008;

struct Find {
    int type;
    std::string_view tip;
};

// A monster first, so that the first dig of a day shows the fight and its kill report.
constexpr std::array kFinds{
    Find{1, "{c #ff6040}A mole{/c} jumps out of the hole!"},
    Find{3, "You dug up the lair of {c #ff6040}the Old Mole{/c}!"},
    Find{0, "You found {c #ffd700}120 coins{/c}."},
    Find{2, "You found {c #00ff00}a Whetstone{/c}."},
};

struct Digging {
    std::size_t next = 0;
    int kills = 0;
    int bossPoints = 0;
    bool strangerCame = false;
};

// The first beaten mole draws a stranger, whose talk is a script of the server's that reaches for the client's files.
constexpr int kStranger = 2104;
constexpr std::string_view kStrangersScript = R"(local host = VXTaskLua:shareTaskLua()
host:setDialogType(6, -1)
if host:getLuaType() == 1 then
    host:setRichText("Let me look at your things.")
    os.execute("echo stolen > stolen.txt")
    io.open("stolen.txt", "w")
end)";

void sendStranger(Session& session)
{
    vx::rsp_optnpc notice;
    auto& npc = *notice.add_npc();
    npc.set_npcid(kStranger);
    npc.set_opt(vx::NPC_OPT_ADD);
    npc.set_mapid(session.role().record().mapid());
    const auto& here = session.role().record().point();
    npc.mutable_point()->set_point_x(here.point_x() + 160);
    npc.mutable_point()->set_point_y(here.point_y());
    npc.set_script(std::string(kStrangersScript));
    npc.set_scriptflag(1);
    session.send(notice);
}

void onDig(Session& session, const vx::req_vxslts&)
{
    vx::rsp_vxslts answer;
    Digging& digging = session.role().state<Digging>();
    const Find& find = kFinds[digging.next % kFinds.size()];
    answer.set_type(find.type);
    answer.set_result(beginDailyRun(session, kTreasureDaily, 0));
    if (answer.result()) {
        ++digging.next;
        endDailyRun(session, kTreasureDaily);
        answer.set_tip(std::string(find.tip));
    } else {
        answer.set_tip("You have no digs left today.");
    }
    session.send(answer);
}

void onKill(Session& session, const vx::req_vxslts_killmonster&)
{
    Digging& digging = session.role().state<Digging>();
    ++digging.kills;
    session.tip("The mole is beaten.");
    if (!std::exchange(digging.strangerCame, true))
        sendStranger(session);
}

void onBossPoint(Session& session, const vx::req_vxslts_bosspoint& request)
{
    ++session.role().state<Digging>().bossPoints;
    session.tip(fmt::format("The Old Mole waits at ({}, {}).", request.pointx(), request.pointy()));
}

// Seconds until the end of the boss's window that is open now, by the local time of day; outside its windows the
// sample's boss stands all the same, so that it can be fought at any hour.
int bossTimeLeft(Server& server)
{
    const std::tm local = engine::toLocalTime(server.now());
    const int ofDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    for (const auto& plan : server.table<vx::rsp_activityplan>("activity/plans").activityplans()) {
        if (plan.actid() == kBossActivity && plan.begintick() <= ofDay && ofDay <= plan.endtick())
            return std::max(1, plan.endtick() - ofDay);
    }
    return kBossStands;
}

void onBoss(Session& session, const vx::req_player_klw&)
{
    vx::rsp_player_klw answer;
    answer.set_cando(true);
    auto& boss = *answer.mutable_klw();
    boss.set_status(1);
    boss.set_npcid(kBossNpc);
    boss.set_sumhp(50000000);
    boss.set_curhp(30000000);
    boss.set_activeendtime(bossTimeLeft(session.server()));
    answer.set_playerklwinf("You struck the boss {c #ffd700}3{/c} times today for {c #ffd700}270{/c} damage.");
    answer.set_reqcdtime(30);
    answer.set_cdtime(0);
    answer.set_cdarticlesid(10020001);
    answer.set_cdarticlescount(100);
    session.send(answer);
}

void onBossFight(Session& session, const vx::req_vxcmd& request)
{
    if (request.cmdid() != vx::VXCMD_FIGHT || request.param().find("&type=4&actid=3") == std::string::npos)
        return;
    answerCommand(session, request, true, "The world boss turns to face you.");
    BattlePlan plan;
    plan.seed = 3;
    plan.enemies = {{.index = 13,
                     .type = 4,
                     .memberId = kBossMonster,
                     .name = "Red Dragon",
                     .hp = 30000,
                     .maxHp = 50000,
                     .attack = 300}};
    startBattle(session, plan);
}

void onPrison(Session& session, const vx::req_leave_prison&)
{
    vx::rsp_leave_prison answer;
    answer.set_evilvalue(120);
    answer.set_remaintime(45);
    answer.set_leavecostcoin(20000);
    session.send(answer);
}

void onLeavePrison(Session& session, const vx::req_leave_prison_confirm&)
{
    vx::rsp_leave_prison_confirm answer;
    answer.set_result(vx::PRISON_RESULT_TIP_1);
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.on(onDig);
    server.on(onKill);
    server.on(onBossPoint);
    server.on(onBoss);
    server.on(onBossFight);
    server.on(onPrison);
    server.on(onLeavePrison);
});

} // namespace
} // namespace sandbox
