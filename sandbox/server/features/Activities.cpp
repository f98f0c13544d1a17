// The activities of the calendar, the rewards of the activity score, the hand-in step, and the city master.

#include "gamebase/Rows.h"
#include "proto/msg_activity.pb.h"
#include "proto/msg_citymaster.pb.h"
#include "server/Feature.h"
#include "server/features/Inventory.h"
#include "server/features/Wallet.h"

namespace sandbox {
namespace {

constexpr int kPointsPerTier = 20;
constexpr int kTierBox = 60010001;
const Items kHandInReward{{kCoins, 3000}};

const vx::rsp_dbdr_collect& handInStep(Session& session)
{
    return session.server().table<vx::rsp_dbdr_collect>("activity/hand_in");
}

void onTier(Session& session, const vx::req_recieve_myact& request)
{
    auto& mine = session.role().table<vx::rsp_myactivity>("activity/mine");
    auto* state = rowAt(*mine.mutable_actstatus(), request.actseq());

    vx::rsp_recieve_myact answer;
    answer.set_actseq(request.actseq());
    answer.set_result(state && *state == 0 && mine.actvalue() >= kPointsPerTier * (request.actseq() + 1) &&
                      giveBox(session, kTierBox));
    if (answer.result())
        *state = 1;
    answer.set_tip(answer.result() ? "The reward is in your bag." : "There is nothing to claim.");
    session.send(answer);
}

void onCollect(Session& session, const vx::req_dbdr_collect& request)
{
    auto answer = handInStep(session);
    answer.set_activityid(request.activityid());
    session.send(answer);
}

void onHandIn(Session& session, const vx::req_dbdr_over& request)
{
    const auto& step = handInStep(session);
    vx::rsp_dbdr_over answer;
    answer.set_activityid(request.activityid());
    answer.set_result(exchange(session, {{step.articlesid(), step.articlescount()}}, kHandInReward));
    answer.set_desc(answer.result() ? "Just what I needed." : "That is not enough.");
    if (answer.result())
        addArticleItems(*answer.mutable_award(), kHandInReward);
    session.send(answer);
}

void onChallenge(Session& session, const vx::req_citymaster_challenge&)
{
    session.tip("The city master takes no challenges today.");
    vx::rsp_citymaster_challenge answer;
    answer.set_result(false);
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.answerWithOwn<vx::req_myactivity, vx::rsp_myactivity>("activity/mine");
    server.answerWith<vx::req_activityplan, vx::rsp_activityplan>("activity/plans");
    server.on(onTier);
    server.on(onCollect);
    server.on(onHandIn);
    server.on(onChallenge);
});

} // namespace
} // namespace sandbox
