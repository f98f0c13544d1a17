// Gangs. Every role has a copy of its gang to itself, and starts as the chairman of the sample one.

#include "server/features/Gang.h"

#include "gamebase/Rows.h"
#include "proto/msg_gang.pb.h"
#include "proto/msg_gangwar.pb.h"
#include "server/Feature.h"
#include "server/features/Inventory.h"
#include "server/features/Scene.h"
#include "server/features/Tasks.h"
#include "server/features/Wallet.h"

namespace sandbox {
namespace {

using Member = vx::obj_gang_member;
using Operation = vx::req_opt_gang;

// The same key is used in two places: in a role's own tables through gangOf, and in the server's
// tables for the residents' badge.
constexpr char kMine[] = "gang/mine";
constexpr int kNewGangSize = 20;
constexpr int kWarSeconds = 24 * 3600;
// Indexed by the distance of a rank from the chairman's, so the order must follow the GANG_CLASS
// values, and a new rank needs a name here.
constexpr const char* kRankNames[] = {"Chairman", "Deputy", "Elder", "Steward", "Veteran", "Member"};

// Null when the player is not in the gang. The result points into the gang's list, so erasing that
// member ends its use.
Member* findMember(vx::rsp_my_gang& gang, int playerId)
{
    return findRow(*gang.mutable_member(), &Member::playerid, playerId);
}

// Writes the role's name, level and power as they are now; later changes to the role do not reach
// the row. The gang's own record must be in place first, because the row takes its id from there.
void enrol(vx::rsp_my_gang& gang, const Role& role, vx::GANG_CLASS rank)
{
    Member& member = *gang.add_member();
    member.set_action(Member::ACTION_ADD_MEMBER);
    member.set_gangid(gang.mygang().gangid());
    member.set_userid(role.userId());
    member.set_playerid(role.playerId());
    member.set_nickname(role.record().nickname());
    member.set_sexy(role.record().sexy());
    member.set_phyle(role.record().phyle());
    member.set_lv(role.record().level());
    member.set_fightvalue(role.record().fightvalue());
    member.set_class_(rank);
    member.set_ismember(true);
    // The gang keeps its chairman's name apart from the member rows, so it is set here along with
    // the rank.
    if (rank == vx::GANG_CLASS_CHAIRMAN)
        gang.mutable_mygang()->set_chairmanname(member.nickname());
}

vx::rsp_my_gang& gangOf(Role& role)
{
    auto& gang = role.table<vx::rsp_my_gang>(kMine);
    // A gang that does not list its own role yet gets it as chairman on first use. Reach the gang
    // through this function, so that the role's own row can be relied on. A role without a gang is
    // left without one.
    if (gang.has_mygang() && !findMember(gang, role.playerId()))
        enrol(gang, role, vx::GANG_CLASS_CHAIRMAN);
    return gang;
}

// Points into the server's shared list, or is null for an unknown id. Copy the record before
// changing it for one role.
const vx::obj_gang* findListed(Server& server, int gangId)
{
    return findRow(server.table<vx::rsp_gang_list>("gang/list").ganglist(), &vx::obj_gang::gangid, gangId);
}

template <class Answer>
void reply(Session& session, bool done, const std::string& tip)
{
    Answer answer;
    answer.set_result(done);
    answer.set_tip(tip);
    session.send(answer);
}

// Sends the whole gang again, after what `notice` removes. The log is left out, because the client appends it.
void publish(Session& session, vx::rsp_my_gang notice = {})
{
    auto& gang = gangOf(session.role());
    // Counted afresh each time, and only rows marked as members: 4 rows of which one is an
    // applicant give 3.
    if (gang.has_mygang())
        gang.mutable_mygang()->set_hasmember(static_cast<int>(std::ranges::count_if(gang.member(), &Member::ismember)));
    // Merging appends the current rows after those already in the notice, so a removal comes
    // before what remains. Where the stored gang has no value, as after quit, the notice keeps its
    // own.
    notice.MergeFrom(gang);
    // Clears only the copy that is sent; the stored log stays.
    notice.clear_events();
    session.send(notice);
    showChange(session.server(), session.role());
}

// Expects a role without a gang, which both callers check, since the member list is added to and
// not emptied here.
void enter(Session& session, const vx::obj_gang& record, vx::GANG_CLASS rank)
{
    auto& gang = gangOf(session.role());
    *gang.mutable_mygang() = record;
    // Set after the record is copied, because the copy would overwrite it.
    gang.mutable_mygang()->set_action(vx::obj_gang::ACTION_ADD_GANG);
    // If the record's chairman has a role, that role gets a row as well, before the one who
    // enters.
    if (const Role* chairman = session.server().accounts().findRoleByName(record.chairmanname()))
        enrol(gang, *chairman, vx::GANG_CLASS_CHAIRMAN);
    enrol(gang, session.role(), rank);
    publish(session);
}

void quit(Session& session)
{
    auto& gang = gangOf(session.role());
    vx::rsp_my_gang notice;
    notice.mutable_mygang()->set_action(vx::obj_gang::ACTION_DEL_GANG);
    // The id must be read before the gang is cleared below, or the notice would not say which gang
    // is gone.
    notice.mutable_mygang()->set_gangid(gang.mygang().gangid());
    // The gang and all that hangs on it go together. Were the gang's record to stay without
    // members, gangOf would enrol the role as chairman again. The price of founding is not
    // cleared, and onCreate reads it from here.
    gang.clear_mygang();
    gang.clear_member();
    gang.clear_events();
    gang.clear_actaward();
    gang.clear_myenemygang();
    publish(session, notice);
}

// The player must be in the gang: the search result is used unchecked, and onOperate has found the
// member beforehand. The id comes by value, so it outlives the erased row.
void dismiss(Session& session, int playerId)
{
    auto& members = *gangOf(session.role()).mutable_member();
    const auto member = std::ranges::find(members, playerId, &Member::playerid);
    vx::rsp_my_gang notice;
    (*notice.add_member() = *member).set_action(Member::ACTION_DEL_MEMBER);
    // Erased only after the row was copied into the notice, which marks it as removed.
    members.erase(member);
    publish(session, notice);
}

void onCreate(Session& session, const vx::req_create_gang& request)
{
    const auto& gang = gangOf(session.role());
    // The coins are asked for only when the role has no gang, so a refusal on that ground costs
    // nothing.
    if (gang.has_mygang() || !take(session, {{kCoins, gang.createprice()}}))
        return reply<vx::rsp_create_gang>(session, false, "You cannot found a guild now.");
    vx::obj_gang record;
    record.set_gangid(session.playerId());
    record.set_name(request.name());
    record.set_maxmember(kNewGangSize);
    // The client gets the whole gang first and the result after it.
    enter(session, record, vx::GANG_CLASS_CHAIRMAN);
    reply<vx::rsp_create_gang>(session, true, "The guild is founded.");
}

void onJoin(Session& session, const vx::req_join_gang& request)
{
    const vx::obj_gang* listed = findListed(session.server(), request.gangid());
    if (!listed || gangOf(session.role()).has_mygang())
        return reply<vx::rsp_join_gang>(session, false, "You cannot join that guild.");
    // The listed record is copied into the role's own gang, so later edits there do not touch the
    // server's list. Nobody has to agree: the role is a member at once.
    enter(session, *listed, vx::GANG_CLASS_MEMBER);
    reply<vx::rsp_join_gang>(session, true, "Welcome to " + listed->name() + ".");
}

void onEdit(Session& session, const vx::req_edit_gang& request)
{
    auto& gang = gangOf(session.role());
    // Without a gang the request is dropped, with neither an answer nor a notice.
    if (!gang.has_mygang())
        return;
    // Only what the request carries is changed. A request with just a new announcement leaves the
    // auto-agree setting alone, where an unchecked read would put it back to its default.
    if (request.has_content())
        gang.mutable_mygang()->set_announcement(request.content());
    if (request.has_autoagree())
        gang.mutable_mygang()->set_autoagree(request.autoagree());
    publish(session);
    reply<vx::rsp_edit_gang>(session, true, "Saved.");
}

void promote(Session& session, Member& target, const Operation& request)
{
    auto& gang = gangOf(session.role());
    // Every operation that reaches this point makes the target a full member, which is how an
    // applicant is admitted.
    target.set_ismember(true);
    if (request.type() == Operation::OPT_APPOINT)
        target.set_class_(request.class_());
    if (request.type() == Operation::OPT_PASS) {
        // The two ranks and the chairman's name change together, so the gang keeps one chairman.
        // The own row can be used unchecked because gangOf has seen to it that it exists.
        findMember(gang, session.playerId())->set_class_(vx::GANG_CLASS_MEMBER);
        target.set_class_(vx::GANG_CLASS_CHAIRMAN);
        gang.mutable_mygang()->set_chairmanname(target.nickname());
    }
    publish(session);
}

void onOperate(Session& session, const Operation& request)
{
    Member* target = findMember(gangOf(session.role()), request.objplayerid());
    // Leaving needs no target, so it is sorted out before the target is checked. Disbanding and
    // leaving do the same, as the gang is the role's own copy.
    if (request.type() == Operation::OPT_DELETE || request.type() == Operation::OPT_EXIT)
        quit(session);
    else if (!target || target->playerid() == session.playerId())
        return reply<vx::rsp_opt_gang>(session, false, "There is no such member.");
    else if (request.type() == Operation::OPT_FIRED || request.type() == Operation::OPT_REFUSE)
        dismiss(session, target->playerid());
    else
        promote(session, *target, request);
    reply<vx::rsp_opt_gang>(session, true, "Done.");
}

void onInvite(Session& session, const vx::req_invite_joingang& request)
{
    vx::rsp_invite_joingang answer;
    answer.set_tip("The invitation was sent.");
    session.send(answer);

    vx::rsp_push_invite_joingang invitation;
    invitation.set_gangid(request.gangid());
    invitation.set_tip(session.role().record().nickname() + " invites you to " +
                       gangOf(session.role()).mygang().name());
    invitation.set_sendinvite_userid(session.userId());
    invitation.set_sendinvite_playerid(session.playerId());
    // A guest without a session gets no invitation; the answer to the inviter is the same either
    // way.
    if (Session* guest = session.server().sessionOf(request.invite_playerid()))
        guest->send(invitation);
}

void onEnemyGangs(Session& session, const vx::req_enemy_gang&)
{
    Server& server = session.server();
    vx::rsp_enemy_gang answer;
    for (const auto& enemy : gangOf(session.role()).myenemygang()) {
        // The role's gang stores only the ids of its enemies and the end of each war; the rest
        // comes from the server's list. An enemy that is not listed is left out.
        const vx::obj_gang* listed = findListed(server, enemy.enemygangid());
        if (!listed)
            continue;
        auto& row = *answer.add_enemygan();
        row.set_gangid(listed->gangid());
        row.set_name(listed->name());
        row.set_chairmanname(listed->chairmanname());
        row.set_gangranking(listed->gangranking());
        row.set_hasmember(listed->hasmember());
        // The stored value is a moment and the client gets the seconds left: an end at 5000 gives
        // 600 when it is 4400. A war that is over, or was never declared, gives 0 and not a
        // negative number.
        row.set_endwartime(std::max(0, enemy.warendtime() - server.now()));
        for (const auto& member : server.table<vx::rsp_enemy_gang>("gang/rivals").enemymember()) {
            if (member.gangid() == listed->gangid())
                *answer.add_enemymember() = member;
        }
    }
    session.send(answer);
}

void onChangeEnemy(Session& session, const vx::req_opt_enemygang& request)
{
    using Enemy = vx::obj_myenemy_gang;
    auto& enemies = *gangOf(session.role()).mutable_myenemygang();
    // The old entry goes first in every case, so declaring war on a known enemy replaces its row
    // and does not add a second.
    if (const auto held = std::ranges::find(enemies, request.enemygangid(), &Enemy::enemygangid); held != enemies.end())
        enemies.erase(held);

    vx::rsp_my_gang notice;
    const bool removed = request.type() == vx::req_opt_enemygang::OPT_DEL;
    // A removed enemy is written only into the notice. A new one goes into the stored list, from
    // which publish copies it into the notice.
    Enemy& enemy = removed ? *notice.add_myenemygang() : *enemies.Add();
    enemy.set_action(removed ? Enemy::ACTION_DEL_ENEMYGANG : Enemy::ACTION_ADD_ENEMYGANG);
    enemy.set_enemygangid(request.enemygangid());
    // A war declared at 1000 ends at 87400. An enemy without a war has 0.
    enemy.set_warendtime(request.type() == vx::req_opt_enemygang::OPT_WAR ? session.server().now() + kWarSeconds : 0);
    publish(session, notice);
    reply<vx::rsp_opt_enemygang>(session, true, "Done.");
    // The enemy list has changed; the client is sent the new one, as after its own request.
    onEnemyGangs(session, vx::req_enemy_gang());
}

void onTrace(Session& session, const vx::req_enemygangmember_trace& request)
{
    vx::rsp_enemygangmember_trace answer;
    answer.set_memberuserid(request.memberuserid());
    answer.set_memberplayerid(request.memberplayerid());
    answer.set_result(0);
    answer.set_desc("Last seen in the town.");
    session.send(answer);
}

void onTakeAward(Session& session, const vx::req_receive_gangactaward& request)
{
    using Award = vx::obj_mygangdayact_inf;
    auto& gang = gangOf(session.role());
    const auto& levels = session.server().table<vx::rsp_gang_conf>("gang/day_levels").gangdayact();
    const auto* level = findRow(levels, &vx::obj_gangdayact_inf::dayactid, request.dayactid());
    // Three things must hold: the level exists, the gang's activity has reached it, and it has not
    // been taken yet. For a level at 60, an activity of 59 is too little and 60 is enough.
    const bool due = level && gang.mygang().dayactvalue() >= level->dayactvalue() &&
                     !findRow(gang.actaward(), &Award::dayactid, request.dayactid());
    // The box is given only when the award is due. If it cannot be given, the award is not marked
    // as taken and can be asked for again.
    if (!due || !giveBox(session, level->articlesid()))
        return reply<vx::rsp_receive_gangactaward>(session, false, "That award cannot be taken.");

    Award& award = *gang.add_actaward();
    award.set_dayactid(request.dayactid());
    award.set_status(Award::DAYACTAWARD_STATUS_AWARW);
    publish(session);
    reply<vx::rsp_receive_gangactaward>(session, true, "The award is yours.");
}

void onAcceptTask(Session& session, const vx::req_accept_gangtask& request)
{
    const bool started = startTask(session, request.taskid());
    reply<vx::rsp_accept_gangtask>(session, started, started ? "The task is yours." : "That task cannot be taken.");
}

void onWarState(Session& session, const vx::req_gang_war& request)
{
    // A copy, because the table is the server's and the two values set below hold for this role
    // alone.
    auto answer = session.server().table<vx::rsp_gang_war>("gang/war");
    answer.mutable_gangwar()->set_gangid(request.gangid());
    answer.mutable_gangwar()->set_enroll(gangOf(session.role()).mygang().gangwarenroll());
    session.send(answer);
}

void onEnrolForWar(Session& session, const vx::req_gangwar_enroll&)
{
    auto& gang = gangOf(session.role());
    if (!gang.has_mygang())
        return;
    // Kept in the role's own gang, where onWarState reads it back.
    gang.mutable_mygang()->set_gangwarenroll(true);
    publish(session);
    reply<vx::rsp_gangwar_enroll>(session, true, "The guild is enrolled.");
}

// The list of gangs, in which the role's own gang is named with its own chairman, members and their power.
void onList(Session& session, const vx::req_gang_list& request)
{
    // Copied so that one role's view of its gang does not end up in the shared list.
    vx::rsp_gang_list list = session.server().table<vx::rsp_gang_list>("gang/list");
    const auto& mine = gangOf(session.role());
    if (mine.has_mygang()) {
        for (auto& listed : *list.mutable_ganglist()) {
            if (listed.gangid() != mine.mygang().gangid())
                continue;
            listed.set_chairmanname(mine.mygang().chairmanname());
            listed.set_hasmember(static_cast<int>(std::ranges::count_if(mine.member(), &Member::ismember)));
            // Applicants add nothing: members of 300 and 200 beside an applicant of 400 make 500.
            int power = 0;
            for (const auto& member : mine.member())
                power += member.ismember() ? member.fightvalue() : 0;
            listed.set_fightvalue(power);
        }
    }
    session.sendTable(request, list);
}

const Feature feature([](Server& server) {
    server.answerWith<vx::req_gang_conf, vx::rsp_gang_conf>("gang/day_levels");
    server.on(onList);
    // Sends the gang as it is stored, log included, which publish leaves out.
    server.on<vx::req_my_gang>([](Session& session, const auto&) { session.send(gangOf(session.role())); });
    server.on(onAcceptTask);
    server.on(onCreate);
    server.on(onJoin);
    server.on(onEdit);
    server.on(onOperate);
    server.on(onInvite);
    server.on(onEnemyGangs);
    server.on(onChangeEnemy);
    server.on(onTrace);
    server.on(onTakeAward);
    server.on(onWarState);
    server.on(onEnrolForWar);
});

} // namespace

vx::obj_scenemember_gang gangBadge(Server& server, Role& role)
{
    // A resident is looked up in the server's gang and is not enrolled by that. Any other role has
    // its own copy.
    auto& gang = isResident(server, role) ? server.table<vx::rsp_my_gang>(kMine) : gangOf(role);
    const Member* member = findMember(gang, role.playerId());
    vx::obj_scenemember_gang badge;
    // An applicant is shown like a role without a gang.
    if (!member || !member->ismember()) {
        badge.set_cleanup(true);
        return badge;
    }
    badge.set_gangid(gang.mygang().gangid());
    badge.set_name(gang.mygang().name());
    // The chairman's rank gives index 0, \"Chairman\"; the next one gives 1, \"Deputy\".
    badge.set_memberclass(kRankNames[member->class_() - vx::GANG_CLASS_CHAIRMAN]);
    return badge;
}

} // namespace sandbox
