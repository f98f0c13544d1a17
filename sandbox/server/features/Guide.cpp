// The new-player guide: its groups, and those that a role has finished.

#include "proto/msg_guide.pb.h"
#include "server/Feature.h"

namespace sandbox {
namespace {

constexpr char kFinished[] = "guide/finished";

void onReport(Session& session, const vx::req_myguide_report& request)
{
    session.role().table<vx::rsp_my_guide>(kFinished).add_finishedguide()->set_guideid(request.guideid());
}

const Feature feature([](Server& server) {
    server.answerWith<vx::req_guide_content, vx::rsp_guide_content>("guide/groups");
    server.answerWithOwn<vx::req_my_guide, vx::rsp_my_guide>(kFinished);
    server.on(onReport);
});

} // namespace
} // namespace sandbox
