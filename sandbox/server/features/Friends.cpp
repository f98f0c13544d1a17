// Friends, gifts, the black list and enemies.

#include "server/features/Friends.h"

#include "gamebase/Rows.h"
#include "gamebase/gm_friend/msg_friend.pb.h"
#include "proto/msg_blacklist.pb.h"
#include "proto/msg_pushmsg.pb.h"
#include "server/Feature.h"
#include "server/features/Inventory.h"
#include "server/features/Scene.h"

namespace sandbox {
namespace {

using Notice = gm::rsp_sync_roster;
using Operation = gm::req_operatefriend;

// Likes grow by this much for each article given, so a gift of 3 articles adds 30.
constexpr int kLikesPerGift = 10;

// Hands out the stored list itself, not a copy: what callers add, change or erase through it stays
// in the role's table.
auto& roster(Role& role)
{
    return *role.table<gm::rsp_roster>("friends/roster").mutable_buddys();
}

auto& enemies(Role& role)
{
    return *role.table<gm::rsp_enemy>("friends/enemies").mutable_buddys();
}

// Removes the first entry with this id. An id that is not in the list changes nothing, so callers
// need not look first.
template <class Players>
void erasePlayer(Players& players, int playerId)
{
    const auto found = std::ranges::find(players, playerId, &Players::value_type::playerid);
    if (found != players.end())
        players.erase(found);
}

// The result points into the stored roster and is null when there is no entry. Don't use it after
// that entry has been erased.
gm::ObjBuddy* findBuddy(Role& owner, int playerId)
{
    return findRow(roster(owner), &gm::ObjBuddy::playerid, playerId);
}

// Adds to a stored entry what its role's record says. An enemy's profile is the first fields of a friend's.
gm::ObjBuddy withProfile(Server& server, gm::ObjBuddy buddy)
{
    // The entry came in by value, so the profile goes only into the copy that is sent and the
    // stored one stays as it was. If no role has the id, the entry goes out as stored.
    const Role* role = server.accounts().findRole(buddy.playerid());
    if (!role)
        return buddy;
    vx::obj_friend_buddydata profile;
    // The stored bytes are read first so that fields not set below, such as the likes, survive the
    // rewrite.
    profile.ParseFromString(buddy.buddydata());
    profile.set_phyle(role->record().phyle());
    profile.set_sexy(role->record().sexy());
    profile.set_level(role->record().level());
    profile.set_fightvalue(role->record().fightvalue());
    profile.set_openfamily(true);
    buddy.set_buddydata(profile.SerializeAsString());
    buddy.set_nickname(role->record().nickname());
    // An online flag stored with the entry wins; otherwise it is worked out now.
    if (!buddy.has_online())
        buddy.set_online(isOnline(server, *role));
    return buddy;
}

template <class Answer, class Buddies>
void sendList(Session& session, const Buddies& buddies)
{
    Answer answer;
    for (const auto& buddy : buddies)
        *answer.add_buddys() = withProfile(session.server(), buddy);
    session.send(answer);
}

void push(Server& server, const Role& owner, Notice::SYNC_METHOD method, const gm::ObjBuddy& buddy)
{
    Notice notice;
    notice.set_result(Notice::SYNC_RET_SUCCESS);
    notice.set_method(method);
    *notice.mutable_buddy() = withProfile(server, buddy);
    // An owner without a session gets no notice. The roster is already changed or about to be, and
    // the next roster request shows it.
    if (Session* session = server.sessionOf(owner.playerId()))
        session->send(notice);
}

// Updates the owner's entry for the other role, or adds one. Only the owner's side changes, so a
// bond between two roles takes two calls.
void setStatus(Server& server, Role& owner, const Role& other, gm::BUDDY_STATUS status)
{
    gm::ObjBuddy* held = findBuddy(owner, other.playerId());
    gm::ObjBuddy& buddy = held ? *held : *roster(owner).Add();
    buddy.set_userid(other.userId());
    buddy.set_playerid(other.playerId());
    buddy.set_status(status);
    // `held` was looked up before the row was added, so it still tells a new entry from an old
    // one.
    push(server, owner, held ? Notice::SYNC_UPDATE : Notice::SYNC_ADD, buddy);
}

void drop(Server& server, Role& owner, const Role& other)
{
    // The notice needs the entry's contents, so it goes out before the entry is erased.
    if (const gm::ObjBuddy* buddy = findBuddy(owner, other.playerId()))
        push(server, owner, Notice::SYNC_DELETE, *buddy);
    erasePlayer(roster(owner), other.playerId());
}

void befriend(Server& server, Role& first, Role& second)
{
    setStatus(server, first, second, gm::BUDDY_STATUS_FRIEND);
    setStatus(server, second, first, gm::BUDDY_STATUS_FRIEND);
}

void askFor(Server& server, Role& asker, Role& other)
{
    // With a resident the asker gets two notices: first the request sent, then the friendship,
    // which updates the same entry.
    setStatus(server, asker, other, gm::BUDDY_STATUS_REQUEST_SENT);
    if (isResident(server, other))
        befriend(server, asker, other);
    else
        setStatus(server, other, asker, gm::BUDDY_STATUS_REQUEST_RECEIVED);
}

void onOperate(Session& session, const Operation& request)
{
    Server& server = session.server();
    Role* other = server.accounts().findRole(request.buddy_playerid());
    // An unknown player, or the role itself, is ignored without an answer.
    if (!other || other == &session.role())
        return;
    if (request.action() == Operation::ACT_ADD) {
        askFor(server, session.role(), *other);
    } else if (request.action() == Operation::ACT_AGREE) {
        befriend(server, session.role(), *other);
    } else {
        // Whatever is neither an addition nor an agreement ends the bond, on both rosters. Each
        // owner is told of its own loss.
        drop(server, session.role(), *other);
        drop(server, *other, session.role());
    }
}

void onAddByName(Session& session, const gm::req_add_friend_by_name& request)
{
    using Refusal = gm::rsp_add_friend_by_name;
    Role* other = session.server().accounts().findRoleByName(request.nickname());
    // On success there is no answer of this type; the roster notices from askFor take its place.
    if (other && other != &session.role() && isOnline(session.server(), *other))
        return askFor(session.server(), session.role(), *other);
    Refusal refusal;
    refusal.set_res(other ? Refusal::RESULT_NOT_ONLINE : Refusal::RESULT_NICK_ERR);
    session.send(refusal);
}

void onGift(Session& session, const gm::req_friend_sendgift& request)
{
    Server& server = session.server();
    const Role* other = server.accounts().findRole(request.buddy_playerid());
    auto bond = friendship(session.role(), request.buddy_playerid());
    // The article is taken last, so nothing is lost when the role is unknown or is not a confirmed
    // friend.
    const bool given = other && bond && take(session, {{request.articlesid(), request.articlescount()}});
    if (given) {
        // With 5 likes, a gift of 2 articles makes 25. `bond` is a copy, so the sum counts only
        // once setFriendship has stored it, and only on the giver's roster.
        bond->set_likenum(bond->likenum() + kLikesPerGift * request.articlescount());
        setFriendship(server, session.role(), *other, *bond);
    }
    gm::rsp_friend_sendgift answer;
    answer.set_result(given ? gm::rsp_friend_sendgift::RESULT_OK : gm::rsp_friend_sendgift::RESULT_FAIL);
    answer.set_tip(given ? "Your gift was well received." : "The gift could not be sent.");
    session.send(answer);
}

void onBlackList(Session& session, const vx::req_opt_blacklist& request)
{
    auto& blackList = session.role().table<vx::rsp_myblacklist>("friends/black_list");
    // The player is removed whatever is asked. For an addition this keeps a second entry from
    // appearing; for other options it is the whole work.
    erasePlayer(*blackList.mutable_list(), request.player().playerid());
    if (request.opt() == vx::req_opt_blacklist::OPT_ADD)
        *blackList.add_list() = request.player();
    session.send(blackList);
}

void onDeleteEnemy(Session& session, const gm::req_delenemy& request)
{
    // Points into the stored list, so the answer and the notice below must be done with it before
    // the entry is erased.
    const auto* enemy = findRow(enemies(session.role()), &gm::ObjBuddy::playerid, request.buddy_playerid());
    gm::rsp_delenemy answer;
    answer.set_result(enemy ? gm::rsp_delenemy::RET_SUCCESS : gm::rsp_delenemy::RET_FAIL);
    session.send(answer);
    if (!enemy)
        return;

    gm::rsp_sync_enemy notice;
    notice.set_result(gm::rsp_sync_enemy::SYNC_RET_SUCCESS);
    notice.set_method(gm::rsp_sync_enemy::SYNC_DELETE);
    *notice.mutable_buddy() = *enemy;
    session.send(notice);
    erasePlayer(enemies(session.role()), request.buddy_playerid());
}

const Feature feature([](Server& server) {
    // A generic lambda names no request type, so it is given here; the handlers below have it in
    // their signatures.
    server.on<gm::req_roster>(
        [](Session& session, const auto&) { sendList<gm::rsp_roster>(session, roster(session.role())); });
    server.on<gm::req_enemy>(
        [](Session& session, const auto&) { sendList<gm::rsp_enemy>(session, enemies(session.role())); });
    server.answerWithOwn<vx::req_myblacklist, vx::rsp_myblacklist>("friends/black_list");
    server.on<vx::req_call>([](Session& session, const auto&) { session.tip("Your call has gone out."); });
    server.on(onOperate);
    server.on(onAddByName);
    server.on(onGift);
    server.on(onBlackList);
    server.on(onDeleteEnemy);
});

} // namespace

// Gives a copy of the bond, or nothing when there is no entry, the request is still open, or the
// data cannot be parsed. Changes to the copy must go back through setFriendship.
std::optional<vx::obj_friend_buddydata> friendship(Role& owner, int playerId)
{
    const gm::ObjBuddy* buddy = findBuddy(owner, playerId);
    vx::obj_friend_buddydata bond;
    if (!buddy || buddy->status() != gm::BUDDY_STATUS_FRIEND || !bond.ParseFromString(buddy->buddydata()))
        return std::nullopt;
    return bond;
}

void setFriendship(Server& server, Role& owner, const Role& other, const vx::obj_friend_buddydata& bond)
{
    // Without an entry nothing is stored or sent; this never makes a new friend.
    if (gm::ObjBuddy* buddy = findBuddy(owner, other.playerId())) {
        buddy->set_buddydata(bond.SerializeAsString());
        push(server, owner, Notice::SYNC_UPDATE, *buddy);
    }
}

} // namespace sandbox
