// The home farm.

#include "proto/msg_family.pb.h"
#include "proto/msg_family_bag.pb.h"
#include "server/Feature.h"

namespace sandbox {
namespace {

const Feature feature([](Server& server) {
    server.answerWith<vx::req_family_conf, vx::rsp_family_conf>("farm/conf");
    server.answerWith<vx::req_family_buy_conf, vx::rsp_family_buy_conf>("farm/land_prices");
    server.answerWithOwn<vx::req_family_bag, vx::rsp_family_bag>("farm/bag");
});

} // namespace
} // namespace sandbox
