// Weddings, divorces and the marriage ring.

#include "gamebase/Rows.h"
#include "proto/msg_marry.pb.h"
#include "proto/obj_myequip.pb.h"
#include "server/Feature.h"
#include "server/features/Equipment.h"
#include "server/features/Friends.h"
#include "server/features/Scene.h"
#include "server/features/Wallet.h"

namespace sandbox {
namespace {

// The same id as kMarriageRing in Inventory.cpp, which gives this article the obj_mymarryring data
// that upgradeRing() parses. The two must change together.
constexpr int kRing = 51089999;
constexpr int kRingSlot = 8;

const vx::rsp_marry_ready& prices(Server& server)
{
    return server.table<vx::rsp_marry_ready>("marriage/grades");
}

// Writes one side of the bond; wed() and divorce() call it twice with the roles swapped.
void bind(Server& server, Role& role, const Role& other, vx::FRIEND_RELATION relation)
{
    // Starts from the friendship as it stands, so that its other fields survive; without one it
    // starts from a blank record.
    auto bond = friendship(role, other.playerId()).value_or(vx::obj_friend_buddydata());
    bond.set_relation(relation);
    bond.set_marrytime(server.now());
    setFriendship(server, role, other, bond);

    // The role's own record repeats the relation, and payForProposal() reads it there to see who
    // is single.
    role.record().mutable_playerfriend()->set_relation(relation);
    role.record().mutable_playerfriend()->set_nickname(other.record().nickname());
    // The rest needs a session; without one, just the stored records change.
    if (Session* session = server.sessionOf(role.playerId())) {
        session->sendRole();
        // The ring of the vows is worn at once.
        if (relation != vx::FRIEND_RELATION_NONE && give(*session, {{kRing, 1}}))
            wearFromBag(*session, kRing);
    }
}

void wed(Server& server, Role& proposer, Role& partner)
{
    // The order of the arguments matters: the proposer's side gets SPOUSE_SECOND and the partner's
    // SPOUSE_FIRST.
    bind(server, proposer, partner, vx::FRIEND_RELATION_SPOUSE_SECOND);
    bind(server, partner, proposer, vx::FRIEND_RELATION_SPOUSE_FIRST);

    // A copy, so that the marriers of one wedding do not pile up in the table.
    auto show = server.table<vx::rsp_firework>("marriage/fireworks");
    show.set_tip(proposer.record().nickname() + " and " + partner.record().nickname() + " are married!");
    for (const Role* role : {&proposer, &partner}) {
        auto& marrier = *show.add_marrier();
        marrier.set_phyle(role->record().phyle());
        marrier.set_sexy(role->record().sexy());
    }
    server.broadcast(show);
}

void divorce(Server& server, Role& first, Role& second)
{
    bind(server, first, second, vx::FRIEND_RELATION_NONE);
    bind(server, second, first, vx::FRIEND_RELATION_NONE);
}

// The parameter other is the counterpart of whoever receives the answer. The flag active is true
// for the one who took the step and false for the one who is told of it.
vx::rsp_marry stepAnswer(const vx::req_marry& request, const Role& other, bool done, bool active)
{
    vx::rsp_marry answer;
    answer.set_marryuserid(other.userId());
    answer.set_marryplayerid(other.playerId());
    answer.set_sta(request.sta());
    answer.set_grade(request.grade());
    answer.set_result(done ? vx::rsp_marry::RES_OK : vx::rsp_marry::RES_FAIL);
    answer.set_active(active);
    return answer;
}

bool payForProposal(Session& session, const Role& partner, int grade)
{
    const auto* row = findRow(prices(session.server()).item(), &vx::rsp_marry_ready::obj_ready::lv, grade);
    const auto isSingle = [](const Role& role) { return role.record().playerfriend().relation() == 0; };
    // take() stands last so that && reaches it after the checks: an unknown grade, a married party
    // or a partner who is no friend costs nothing.
    return row && isSingle(session.role()) && isSingle(partner) && friendship(session.role(), partner.playerId()) &&
           take(session, {{row->articlesid(), row->count()}});
}

bool takeStep(Session& session, Role& partner, const vx::req_marry& request)
{
    Server& server = session.server();
    switch (request.sta()) {
    case vx::MARRY_STATUS_PROPOSE:
        if (!payForProposal(session, partner, request.grade()))
            return false;
        // A resident accepts at once. For another player nothing is bound yet: onMarry() passes
        // the step on, and the wedding waits for that player's MARRY_STATUS_ACCEPT.
        if (isResident(server, partner))
            wed(server, session.role(), partner);
        return true;
    case vx::MARRY_STATUS_ACCEPT:
        // Here the session's role is the one who accepts, so partner goes first, as the proposer.
        wed(server, partner, session.role());
        return true;
    case vx::MARRY_STATUS_DIVORCE_ALONE:
        // Parting alone costs coins; once they are paid it goes on as an agreed divorce, which is
        // free.
        if (!take(session, {{kCoins, prices(server).devorceprice()}}))
            return false;
        [[fallthrough]];
    case vx::MARRY_STATUS_AGREE_DIVORCE:
        divorce(server, session.role(), partner);
        return true;
    case vx::MARRY_STATUS_ASK_DIVORCE:
        // As with a proposal, another player's consent comes later, as MARRY_STATUS_AGREE_DIVORCE.
        if (isResident(server, partner))
            divorce(server, session.role(), partner);
        return true;
    // Other steps, such as a refusal, change no records but count as done, so that onMarry() still
    // tells the partner.
    default:
        return true;
    }
}

// What the step did, in words: a resident answers at once, another player later.
std::string doneTip(Server& server, const Role& partner, vx::MARRY_STATUS step)
{
    const std::string& name = partner.record().nickname();
    // The same test as in takeStep(), so that the words match what happened.
    const bool atOnce = isResident(server, partner);
    switch (step) {
    case vx::MARRY_STATUS_PROPOSE:
        return atOnce ? name + " said yes: you are married." : "Your proposal is on its way to " + name + ".";
    case vx::MARRY_STATUS_ACCEPT:
        return "You are married to " + name + ".";
    case vx::MARRY_STATUS_REFUSE:
        return "You turned " + name + "'s proposal down.";
    case vx::MARRY_STATUS_ASK_DIVORCE:
        return atOnce ? name + " agreed: you are divorced." : "Your wish to part is on its way to " + name + ".";
    case vx::MARRY_STATUS_DIVORCE_ALONE:
    case vx::MARRY_STATUS_AGREE_DIVORCE:
        return "You and " + name + " are divorced.";
    default:
        return "You stay married to " + name + ".";
    }
}

void onMarry(Session& session, const vx::req_marry& request)
{
    Role* partner = session.server().accounts().findRole(request.marryplayerid());
    if (!partner)
        return session.tip("There is no such player.");
    const bool done = takeStep(session, *partner, request);
    auto answer = stepAnswer(request, *partner, done, true);
    answer.set_tip(done ? doneTip(session.server(), *partner, request.sta()) : "That is not possible now.");
    session.send(answer);
    // This is how a proposal, a refusal or a wish to part reaches a partner with a session: the
    // same step and grade, now with the sender's ids. A failed step is reported to the sender
    // alone.
    if (Session* other = session.server().sessionOf(partner->playerId()); other && done)
        other->send(stepAnswer(request, session.role(), true, false));
}

bool upgradeRing(Session& session)
{
    Inventory inventory(session);
    gm::ObjMyArticles* piece = wornPiece(session, inventory, kRingSlot);
    vx::obj_mymarryring ring;
    if (!piece || !ring.ParsePartialFromString(piece->ex_data()))
        return false;
    // The live item is raised before the price is paid, because remove() may erase an item and
    // leave piece dangling. A return before commit() restores the old level.
    ring.set_uplv(ring.uplv() + 1);
    piece->set_ex_data(ring.SerializePartialAsString());

    const auto& levels = session.server().table<vx::rsp_marry_ring_conf>("marriage/rings").obj();
    // The row of the new level holds its price: a ring of level 1 looks up level 2. Without such a
    // row the upgrade fails.
    const auto* next = findRow(levels, &vx::rsp_marry_ring_conf::obj_conf::lv, ring.uplv());
    if (!next || !inventory.remove({{next->item().articlesid(), next->item().count()}}))
        return false;
    inventory.commit();
    return true;
}

void onRingOrAdvertisement(Session& session, const vx::req_up_marry_ring& request)
{
    // Any option but the ring upgrade pays the advertisement price in coins.
    const bool done = request.opt() == vx::OPT_SOME_UPGRADE_RING
                          ? upgradeRing(session)
                          : take(session, {{kCoins, prices(session.server()).marryadprice()}});
    vx::rsp_up_marry_ring answer;
    answer.set_opt(request.opt());
    answer.set_result(done);
    answer.set_tip(done ? "Done." : "That is not possible now.");
    session.send(answer);
}

const Feature feature([](Server& server) {
    // prices() and upgradeRing() charge by these same tables, so a price edited there changes both
    // what is answered and what is paid.
    server.answerWith<vx::req_marry_ready, vx::rsp_marry_ready>("marriage/grades");
    server.answerWith<vx::req_marry_ring_conf, vx::rsp_marry_ring_conf>("marriage/rings");
    server.on(onMarry);
    server.on(onRingOrAdvertisement);
});

} // namespace
} // namespace sandbox
