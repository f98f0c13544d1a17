// The meridian table.

#include "proto/msg_nadismgr.pb.h"
#include "server/Feature.h"

namespace sandbox {
namespace {

// Sets the result to whether the client's update time differs from the table's. It works on a
// copy, so the server's table stays unchanged.
void onTable(Session& session, const vx::req_nadis_table& request)
{
    auto table = session.server().table<vx::rsp_nadis_table>("meridians/table");
    table.set_result(request.updatetime() != table.updatetime());
    session.sendTable(request, table);
}

const Feature feature([](Server& server) { server.on(onTable); });

} // namespace
} // namespace sandbox
