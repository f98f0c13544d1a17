// The rewards for being there: the check-in calendar, whose day never ends, and the awards for time on line.

#include "gamebase/Rows.h"
#include "proto/msg_checkin.pb.h"
#include "proto/msg_online.pb.h"
#include "server/Feature.h"
#include "server/features/Inventory.h"
#include "server/features/Wallet.h"

namespace sandbox {
namespace {

const Items kCheckInReward{{kCoins, 1000}};
const Items kMakeUpPrice{{kGold, 10}};
constexpr int kSecondsPerAward = 60;

// Today's check-in is free, an earlier missed day costs the make-up price, and a later day is
// refused. With dayindex 4, day 4 costs nothing, day 2 costs 10 gold and day 5 fails.
void onCheckIn(Session& session, const vx::req_checkin& request)
{
    auto& calendar = session.role().table<vx::rsp_mycheckin>("rewards/check_in");
    const int day = request.checkindex();
    auto* state = day <= calendar.dayindex() ? rowAt(*calendar.mutable_status(), day) : nullptr;

    vx::rsp_checkin answer;
    answer.set_checkindex(day);
    // The exchange stands last in the condition, so nothing is paid or given for a day that is
    // closed or already has state 1.
    answer.set_result(state && *state != 1 &&
                      exchange(session, day == calendar.dayindex() ? Items{} : kMakeUpPrice, kCheckInReward));
    if (answer.result())
        *state = 1;
    answer.set_tip(answer.result() ? "You have checked in." : "You cannot check in on that day.");
    session.send(answer);
}

// The wait starts afresh with each connection.
struct OnlineWait {
    std::optional<int> since;
};

// The role's table must hold at least one row, since the first is taken without a check.
vx::obj_online& awardOf(Session& session)
{
    return *session.role().table<vx::rsp_online>("rewards/my_online").mutable_objs(0);
}

int secondsLeft(Session& session)
{
    auto& since = session.state<OnlineWait>().since;
    // The first call on a connection starts the clock and later calls keep it. With a start at
    // 1000 and a wait of 60, 15 seconds are left at 1045 and 0 from 1060 on.
    since = since.value_or(session.server().now());
    return std::max(*since + awardOf(session).remaintime() - session.server().now(), 0);
}

void sendAward(Session& session)
{
    vx::rsp_online answer;
    // Works on a copy. The stored remaintime must stay the full wait, because secondsLeft
    // subtracts the elapsed time from it.
    auto& award = *answer.add_objs() = awardOf(session);
    award.set_remaintime(secondsLeft(session));
    if (award.status() == vx::obj_online::STA_DO && award.remaintime() == 0)
        award.set_status(vx::obj_online::STA_FINISH);
    session.send(answer);
}

void onTakeAward(Session& session, const vx::req_online_award& request)
{
    const auto& rows = session.server().table<vx::rsp_online_mem>("rewards/online").obj();
    const auto rowOf = [&](int index) { return findRow(rows, &vx::rsp_online_mem_online_obj::index, index); };
    auto& award = awardOf(session);
    // A request for any award but the current one finds no row and so fails.
    const auto* row = request.indexid() == award.indexid() ? rowOf(award.indexid()) : nullptr;

    // The client's countdown may be a second ahead.
    const bool due = award.status() != vx::obj_online::STA_DRAW && secondsLeft(session) <= 1;
    vx::rsp_online_award answer;
    answer.set_result(row && due && giveBox(session, row->boxid()));
    answer.set_tip(answer.result() ? "The reward is in your bag." : "There is nothing to claim.");
    session.send(answer);
    if (!answer.result())
        return;

    // Moves on to the next award with a fresh wait. Clearing the start makes sendAward below begin
    // the count again at the full 60 seconds. After the last award STA_DRAW bars further claims.
    if (rowOf(award.indexid() + 1)) {
        award.set_indexid(award.indexid() + 1);
        award.set_remaintime(kSecondsPerAward);
        session.state<OnlineWait>().since.reset();
    } else {
        award.set_status(vx::obj_online::STA_DRAW);
    }
    sendAward(session);
}

const Feature feature([](Server& server) {
    server.answerWithOwn<vx::req_mycheckin, vx::rsp_mycheckin>("rewards/check_in");
    server.on(onCheckIn);

    server.answerWith<vx::req_online_mem, vx::rsp_online_mem>("rewards/online");
    server.on<vx::req_online>([](Session& session, const vx::req_online&) { sendAward(session); });
    server.on(onTakeAward);
});

} // namespace
} // namespace sandbox
