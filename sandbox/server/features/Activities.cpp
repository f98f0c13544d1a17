// The activities of the calendar, the rewards of the activity score, the hand-in step, and the city master.

#include "engine/Environment.h"
#include "gamebase/Rows.h"
#include "proto/msg_activity.pb.h"
#include "proto/msg_citymaster.pb.h"
#include "server/Feature.h"
#include "server/features/Inventory.h"
#include "server/features/Wallet.h"

#include <ctime>

namespace sandbox {
namespace {

constexpr int kPointsPerTier = 20;
constexpr int kTierBox = 60010001;
const Items kHandInReward{{kCoins, 3000}};

const vx::rsp_dbdr_collect& handInStep(Session& session)
{
    return session.server().table<vx::rsp_dbdr_collect>("activity/hand_in");
}

constexpr int kOpenNow = 1;
constexpr int kNotOpenYet = 0;

bool isOver(int status)
{
    return status != kOpenNow && status != kNotOpenYet;
}

// Where an activity stands at this hour of the stand-in's day, so that the list of activities tells the same story as
// the calendar, which reads the same windows of the plan: open while one of them holds the hour. Outside them it waits
// for its next window, later today or, the day's being over, tomorrow; one that the table has over for the day (the
// city master takes no challenges today) stays over. An activity without windows keeps its table's state.
void setStatusesByThePlan(Session& session, vx::rsp_myactivity& mine)
{
    const std::tm local = engine::toLocalTime(session.server().now());
    const int ofDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const auto& plans = session.server().table<vx::rsp_activityplan>("activity/plans").activityplans();
    for (auto& activity : *mine.mutable_activityinf()) {
        if (!activity.has_status() || isOver(activity.status()))
            continue;
        bool planned = false;
        bool open = false;
        for (const auto& plan : plans) {
            if (plan.actid() != activity.activityid())
                continue;
            planned = true;
            open = open || (plan.begintick() <= ofDay && ofDay <= plan.endtick());
        }
        if (planned)
            activity.set_status(open ? kOpenNow : kNotOpenYet);
    }
}

void onMine(Session& session, const vx::req_myactivity& request)
{
    auto& mine = session.role().table<vx::rsp_myactivity>("activity/mine");
    setStatusesByThePlan(session, mine);
    session.sendTable(request, mine);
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
    server.on(onMine);
    server.answerWith<vx::req_activityplan, vx::rsp_activityplan>("activity/plans");
    server.on(onTier);
    server.on(onCollect);
    server.on(onHandIn);
    server.on(onChallenge);
});

} // namespace
} // namespace sandbox
