#pragma once

// The rankings as a role is shown them: the world's, with the role in its place. A ranked row that is tapped names
// the role or the pet that it shows.

namespace vx {
class rsp_rank_all;
}

namespace sandbox {

class Session;

vx::rsp_rank_all rankingsFor(Session& session);

} // namespace sandbox
