#pragma once

// The verdict on a script's command. The client shows its tip either way, so a tip is never empty.

#include "proto/msg_vxcmd.pb.h"
#include "server/Session.h"

#include <string>

namespace sandbox {

inline void answerCommand(Session& session, const vx::req_vxcmd& request, bool result, std::string tip)
{
    vx::rsp_vxcmd answer;
    answer.set_cmdid(request.cmdid());
    answer.set_result(result);
    answer.set_tip(std::move(tip));
    session.send(answer);
}

} // namespace sandbox
