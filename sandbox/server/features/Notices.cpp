// Now and then the world announces something: a system notice, a rumour or a broadcast, which the client scrolls
// across its broadcast bar over whatever is open. So they come seldom, and never in the first minutes of a visit.

#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "server/Feature.h"

namespace sandbox {
namespace {

constexpr double kFirstNoticeSeconds = 5 * 60;
constexpr double kNoticeEverySeconds = 15 * 60;

struct Turn {
    int next = 0;
};

void announce(Session& session)
{
    const auto& notices = session.server().table<gm::rsp_room_chatcontext>("chat/notices").msgs();
    if (notices.empty())
        return;
    int& next = session.state<Turn>().next;
    session.send(notices[next % notices.size()]);
    next = (next + 1) % notices.size();
    session.after(kNoticeEverySeconds, announce);
}

const Feature feature([](Server& server) {
    server.onEnter([](Session& session) { session.after(kFirstNoticeSeconds, announce); });
});

} // namespace
} // namespace sandbox
