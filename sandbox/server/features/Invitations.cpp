// The role's invitation to friends, with what it has earned.

#include "proto/msg_spread.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Feature.h"

namespace sandbox {
namespace {

constexpr int kShareLevel = 40;

void onSpreadInfo(Session& session, const vx::req_mine_spread_info&)
{
    auto answer = session.server().table<vx::rsp_mine_spread_info>("invite/spread");
    answer.set_canspread(session.role().record().level() >= kShareLevel);
    session.send(answer);
}

const Feature feature([](Server& server) { server.on(onSpreadInfo); });

} // namespace
} // namespace sandbox
