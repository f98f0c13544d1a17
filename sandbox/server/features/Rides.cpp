// Mounts: their table, and riding, leaving and dropping the role's own.

#include "proto/msg_ride.pb.h"
#include "server/Feature.h"
#include "server/features/Scene.h"

#include <algorithm>

namespace sandbox {
namespace {

void onOperate(Session& session, const vx::req_operate_ride& request)
{
    auto& mounts = *session.role().table<vx::rsp_myride>("rides/own").mutable_rides();
    const auto chosen = std::ranges::find(mounts, request.rideid(), &vx::obj_myride::rideid);
    const bool mounting = request.type() == vx::RIDEOPERATE_TYPE_RIDE;

    vx::rsp_operate_ride answer;
    answer.set_type(request.type());
    // An expired mount is refused only for riding; it can still be left or dropped.
    answer.set_result(chosen != mounts.end() && !(mounting && chosen->life() == vx::obj_myride::MYRIDELIFE_EXPIRE));
    if (!answer.result()) {
        answer.set_tip("You cannot ride that mount.");
    } else if (request.type() == vx::RIDEOPERATE_TYPE_DROP) {
        *answer.add_rides() = *chosen;
        mounts.erase(chosen);
    } else {
        // All are put to rest before one is ridden, so at most one mount has the riding status.
        // The figure that others see is looked up by that status.
        for (auto& mount : mounts)
            mount.set_status(vx::obj_myride::MYRIDESTATUS_REST);
        if (mounting)
            chosen->set_status(vx::obj_myride::MYRIDESTATUS_RIDING);
        *answer.mutable_rides() = mounts;
    }
    session.send(answer);
    // Tells the players on the same map, who would otherwise keep seeing the old mount.
    showChange(session.server(), session.role());
}

const Feature feature([](Server& server) {
    server.answerWith<vx::req_rides, vx::rsp_rides>("rides/table");
    server.answerWithOwn<vx::req_myride, vx::rsp_myride>("rides/own");
    server.on(onOperate);
});

} // namespace
} // namespace sandbox
