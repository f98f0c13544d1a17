// The update server: nothing is ever due.

#include "proto/msg_update.pb.h"
#include "server/Feature.h"

namespace sandbox {
namespace {

const Feature feature([](Server& server) {
    server.answerWith<vx::req_update, vx::rsp_update>("update/answer", Gate::Update);
});

} // namespace
} // namespace sandbox
