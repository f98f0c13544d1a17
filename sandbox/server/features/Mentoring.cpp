// Masters and apprentices.

#include "proto/msg_mentoring.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Feature.h"
#include "server/features/Scene.h"

namespace sandbox {
namespace {

// Keeps the bond between a master and an apprentice as one table for each role, and sends a role
// its whole table after a change. A proposal goes through onStep, which either binds the two roles
// at once or passes an offer on to the other client. The apprentice's acceptance comes back
// through the same handler with the two sides reversed. onRelease edits the asking role's own
// table, then confirms.
constexpr char kBonds[] = "mentoring/mine";
constexpr int kLeaveMaster = 1;

// One table serves both directions: its players are the role's apprentices, its master fields name
// the role's master. The reference lets callers edit the stored table in place.
vx::rsp_myapprentice& bondsOf(Role& role)
{
    return role.table<vx::rsp_myapprentice>(kBonds);
}

// A role without a session gets no message, but its table has already changed and is what a later
// req_myapprentice reads.
void publish(Server& server, Role& role)
{
    if (Session* session = server.sessionOf(role.playerId()))
        session->send(bondsOf(role));
}

// The order of the two roles decides who becomes the master. The apprentice's entry is a copy of
// its record at this moment.
void bind(Server& server, Role& master, Role& pupil)
{
    auto& entry = *bondsOf(master).add_players();
    entry.set_userid(pupil.userId());
    entry.set_playerid(pupil.playerId());
    entry.set_nickname(pupil.record().nickname());
    entry.set_sexy(pupil.record().sexy());
    entry.set_phyle(pupil.record().phyle());
    entry.set_level(pupil.record().level());
    entry.set_fightvalue(pupil.record().fightvalue());
    entry.set_profit(0);
    entry.set_status(0);
    publish(server, master);

    bondsOf(pupil).set_mastername(master.record().nickname());
    bondsOf(pupil).set_masteruserid(master.userId());
    bondsOf(pupil).set_masterplayerid(master.playerId());
    publish(server, pupil);
}

// A proposal reaches the apprentice as an offer; an acceptance or a refusal is answered by the bonds it changed alone.
void onStep(Session& session, const vx::req_mentoring& request)
{
    Server& server = session.server();
    Role* other = server.accounts().findRole(request.assistplayerid());
    if (!other || request.opttype() == vx::OPT_REFUSE)
        return;
    // An acceptance is sent by the apprentice, so the other role is the master here; in the
    // resident's case below the sender is the master.
    if (request.opttype() == vx::OPT_ACCEPT)
        return bind(server, *other, session.role());
    if (isResident(server, *other))
        return bind(server, session.role(), *other);

    vx::rsp_mentoring offer;
    // The offer names the sender, so a reply that repeats this player id leads back to the
    // proposing master.
    offer.set_assistuserid(session.userId());
    offer.set_assistplayerid(session.playerId());
    offer.set_opttype(vx::OPT_ASK);
    if (Session* pupil = server.sessionOf(other->playerId()))
        pupil->send(offer);
}

void onRelease(Session& session, const vx::req_remove_mentoring& request)
{
    auto& bonds = bondsOf(session.role());
    auto& pupils = *bonds.mutable_players();
    // Searched before the type is known, but used only when an apprentice is dismissed; an id that
    // matches nobody leaves the table as it was.
    const auto pupil = std::ranges::find(pupils, request.apprenticeplayerid(), &vx::obj_apprentice::playerid);
    if (request.type() == kLeaveMaster) {
        bonds.clear_mastername();
        bonds.set_masteruserid(0);
        bonds.set_masterplayerid(0);
    } else if (pupil != pupils.end()) {
        pupils.erase(pupil);
    }
    session.send(bonds);

    vx::rsp_remove_mentoring answer;
    answer.set_type(request.type());
    answer.set_result(1);
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.answerWithOwn<vx::req_myapprentice, vx::rsp_myapprentice>(kBonds);
    server.on<vx::req_mentoring_ad>([](Session& session, const auto&) { session.tip("Your notice is posted."); });
    server.on(onStep);
    server.on(onRelease);
});

} // namespace
} // namespace sandbox
