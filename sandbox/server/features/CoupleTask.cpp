// The married couple's daily task, which the marriage NPC starts with a script command.

#include "proto/msg_vxcmd.pb.h"
#include "server/Feature.h"
#include "server/features/Commands.h"
#include "server/features/Tasks.h"

namespace sandbox {
namespace {

constexpr int kCoupleCommand = vx::VXCMD_8;
constexpr int kCoupleTask = 701;

void onCoupleTask(Session& session, const vx::req_vxcmd& request)
{
    if (request.cmdid() != kCoupleCommand || request.param() != "dailytype=7")
        return;
    const bool started = startTask(session, kCoupleTask);
    answerCommand(session, request, started, started ? "Enjoy your walk." : "There is no walk left for today.");
}

const Feature feature([](Server& server) { server.on(onCoupleTask); });

} // namespace
} // namespace sandbox
