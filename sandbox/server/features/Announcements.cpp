// The notice board.

#include "proto/msg_announ.pb.h"
#include "proto/msg_offpush.pb.h"
#include "server/Feature.h"

namespace sandbox {
namespace {

// Both requests are bound to tables by name, so the notice board needs no handler and keeps no
// state.
const Feature feature([](Server& server) {
    server.answerWith<vx::req_announcement, vx::rsp_announcement>("announcements/board");
    server.answerWith<vx::req_offpush, vx::rsp_offpush>("announcements/push_schedule");
});

} // namespace
} // namespace sandbox
