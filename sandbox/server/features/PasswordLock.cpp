// The role's password lock. It guards nothing here, and its password lasts only until the stand-in stops.

#include "proto/msg_fight.pb.h"
#include "proto/msg_passwordlock.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Feature.h"

namespace sandbox {
namespace {

// Moves a role's password lock between four states, whose numbers are stored in the record's
// passstate, so their order matters. Setting a password locks, the right password unlocks, and an
// unlocked lock can take a new password or be cancelled. An appeal leads from locked to under
// appeal, and a reappeal leads back. Each handler names the state it starts from, and change()
// leaves the record alone in any other.
enum State { kNoLock, kLocked, kUnlocked, kUnderAppeal };

struct Lock {
    std::optional<std::string> password;
};

// Moves the lock on, if it is in the state `from`.
bool change(Session& session, State from, State to)
{
    auto& record = session.role().record();
    if (record.passstate() != from)
        return false;
    record.set_passstate(to);
    session.sendRole();
    return true;
}

void onSet(Session& session, const vx::req_setpassword& request)
{
    // The password is stored only once the state has moved, so a request in the wrong state cannot
    // replace the one in use.
    if (change(session, kNoLock, kLocked))
        session.role().state<Lock>().password = request.passwordlock();
}

void onChange(Session& session, const vx::req_chancepassword& request)
{
    if (change(session, kUnlocked, kLocked))
        session.role().state<Lock>().password = request.newpassword();
}

void onUnlock(Session& session, const vx::req_unlock& request)
{
    const auto& password = session.role().state<Lock>().password;
    // Without a stored password there is nothing to compare, and the request goes straight to the
    // change of state.
    if (password && *password != request.password())
        session.tip("That is not the lock's password.");
    else
        change(session, kLocked, kUnlocked);
}

void onAppeal(Session& session, const vx::req_appeal&)
{
    vx::rsp_appeal period;
    period.set_timestart("today");
    period.set_timeout("three days on");
    session.send(period);
    change(session, kLocked, kUnderAppeal);
}

const Feature feature([](Server& server) {
    server.on(onSet);
    server.on(onChange);
    server.on(onUnlock);
    server.on(onAppeal);
    server.on<vx::req_reappeal>([](Session& session, const auto&) { change(session, kUnderAppeal, kLocked); });
    server.on<vx::req_cancel_lock>([](Session& session, const auto&) { change(session, kUnlocked, kNoLock); });
    server.accept<vx::req_setfriendlypk>();
});

} // namespace
} // namespace sandbox
