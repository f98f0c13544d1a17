// The notice board.

#include "proto/msg_announ.pb.h"
#include "server/Feature.h"

namespace sandbox {
namespace {

const Feature feature([](Server& server) {
    server.answerWith<vx::req_announcement, vx::rsp_announcement>("announcements/board");
});

} // namespace
} // namespace sandbox
