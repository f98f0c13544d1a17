// Renaming the own role, for a fee.

#include "proto/msg_player_rename.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Feature.h"
#include "server/features/Wallet.h"

namespace sandbox {
namespace {

constexpr int kFee = 100;

// The name is looked up before the fee is taken, so a taken name costs nothing. The search does
// not leave out the role itself, so its present name counts as taken too.
bool rename(Session& session, const std::string& nickname)
{
    if (session.server().accounts().findRoleByName(nickname)) {
        session.tip("That name is taken.");
        return false;
    }
    // The last check, because it takes the fee; after it the renaming goes through.
    if (!spend(session.role(), kGold, kFee)) {
        session.tip("Not enough rubies.");
        return false;
    }
    session.role().record().set_nickname(nickname);
    session.sendRole();
    return true;
}

void onRename(Session& session, const vx::req_player_rename& request)
{
    vx::rsp_player_rename answer;
    answer.set_result(rename(session, request.nickname()));
    session.send(answer);
}

const Feature feature([](Server& server) { server.on(onRename); });

} // namespace
} // namespace sandbox
