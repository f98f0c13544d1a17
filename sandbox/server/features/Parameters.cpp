// The game parameters.

#include "proto/msg_gameconf.pb.h"
#include "server/Feature.h"

namespace sandbox {
namespace {

const Feature feature([](Server& server) {
    server.answerWith<gm::req_game_conf, gm::rsp_game_conf>("parameters/table");
});

} // namespace
} // namespace sandbox
