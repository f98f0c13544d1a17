// The blessing that turns gold into coins.

#include "proto/msg_bless.pb.h"
#include "server/Feature.h"
#include "server/features/Inventory.h"
#include "server/features/Wallet.h"

namespace sandbox {
namespace {

// The same key serves onBless and the request for the role's own blessing, so both work on one
// table.
constexpr char kState[] = "blessing/mine";
constexpr int kCriticalMultiple = 2;

void onBless(Session& session, const vx::req_bless_for_coin& request)
{
    auto& state = session.role().table<vx::rsp_mybless>(kState);
    const int multiple = request.cancrit() ? kCriticalMultiple : 1;
    // The count is tested first, so nothing is exchanged once maxcount is reached. With a price of
    // 10 and a basiccoin of 500, a critical blessing gives 1000 coins for 10 gold.
    const bool blessed = state.blesscount() < state.maxcount() &&
                         exchange(session, {{kGold, state.price()}}, {{kCoins, state.basiccoin() * multiple}});
    // The bool adds 1 or 0, so a refused blessing does not count.
    state.set_blesscount(state.blesscount() + blessed);

    vx::rsp_bless_for_coin answer;
    answer.set_result(blessed);
    if (blessed && request.cancrit())
        answer.set_multiple(multiple);
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.answerWithOwn<vx::req_mybless, vx::rsp_mybless>(kState);
    server.on(onBless);
});

} // namespace
} // namespace sandbox
