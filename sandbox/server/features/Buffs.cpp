// The buff definitions.

#include "proto/msg_buff.pb.h"
#include "server/Feature.h"

namespace sandbox {
namespace {

const Feature feature([](Server& server) { server.answerWith<vx::req_buff, vx::rsp_buff>("buffs/table"); });

} // namespace
} // namespace sandbox
