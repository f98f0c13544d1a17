// The time-limited events: their list, the seven-day goals, the festival and the prize wheel.

#include "gamebase/Rows.h"
#include "proto/msg_festival.pb.h"
#include "proto/msg_operationactivity.pb.h"
#include "proto/msg_sevenday.pb.h"
#include "server/Feature.h"
#include "server/features/Inventory.h"

namespace sandbox {
namespace {

// These two events get extra data in the list that onEvents sends; the others go out as the table
// has them, with new times.
constexpr int kRankRewardEvent = 1009;
constexpr int kShopBannerEvent = 1017;
constexpr int kFestivalEvent = 5021;
constexpr int kWeekSeconds = 7 * 24 * 3600;
constexpr int kRewardWaiting = 2;
constexpr int kRewardTaken = 3;
// Shares no factor with the number of slots, so that every slot comes up in turn.
constexpr int kWheelStride = 7;

// Works on a copy of the table. The times are set afresh for each request, from a week ago to a
// week ahead, so a listed event is always halfway through its run.
void onEvents(Session& session, const vx::req_myoptact&)
{
    auto& server = session.server();
    auto answer = server.table<vx::rsp_myoptact>("activity/events");
    for (auto& event : *answer.mutable_objs()) {
        event.set_begintime(server.now() - kWeekSeconds);
        event.set_endtime(server.now() + kWeekSeconds);
        if (event.optid() == kRankRewardEvent)
            event.set_optdata(server.table<vx::obj_daycharge_reward>("activity/rank_rewards").SerializeAsString());
        if (event.optid() == kShopBannerEvent)
            event.set_optdata(server.table<vx::obj_optact_adshop>("activity/shop_banners").SerializeAsString());
    }
    session.send(answer);
}

// The goal is a row of the role's own table, so the new status stays there. The answer holds just
// the goal that was taken, and goes out empty when nothing was given.
void onSevenDayAward(Session& session, const vx::req_award& request)
{
    auto& goals = *session.role().table<vx::rsp_my_seven_day>("activity/seven_days").mutable_items();
    vx::rsp_my_seven_day answer;
    auto* goal = findRow(goals, &vx::obj_sevenday::activityid, request.activityid());
    // giveBox hands out the reward, so it has to come last: a goal that isn't reached gives
    // nothing, and a box that can't be given leaves the goal open for another try.
    if (goal && goal->status() == vx::SEVEN_DAY_STATUS_REACHED && giveBox(session, goal->award())) {
        goal->set_status(vx::SEVEN_DAY_STATUS_TAKEN);
        *answer.add_items() = *goal;
    }
    session.send(answer);
}

// Returns a reference into the role's table; what the handlers change through it is kept.
vx::rsp_my_festival& festivalOf(Session& session)
{
    return session.role().table<vx::rsp_my_festival>("activity/festival");
}

const vx::rsp_opt_synthesis& festivalRecipes(Session& session)
{
    return session.server().table<vx::rsp_opt_synthesis>("activity/festival_recipes");
}

// Farm.cpp has a handler for the same request and its own id to check. Each stays silent when the
// id is not its own.
void onRecipes(Session& session, const vx::req_opt_synthesis& request)
{
    if (request.optid() == kFestivalEvent)
        session.send(festivalRecipes(session));
}

void onFestivalAward(Session& session, const vx::req_festival_award& request)
{
    vx::rsp_my_festival answer;
    auto* goal = findRow(*festivalOf(session).mutable_items(), &vx::obj_festival::activityid, request.activityid());
    if (goal && goal->status() == kRewardWaiting && giveBox(session, goal->award())) {
        goal->set_status(kRewardTaken);
        *answer.add_items() = *goal;
    }
    session.send(answer);
}

// Uses the recipe once, whatever the count.
void onFestivalExchange(Session& session, const vx::req_festival_synthesis& request)
{
    const int id = request.synthesisid();
    const auto* recipe = findRow(festivalRecipes(session).synthesislist(), &vx::obj_opt_synthesis::synthesisid, id);
    auto* uses = findRow(*festivalOf(session).mutable_infos(), &vx::obj_syn_info::synthesisid, id);

    vx::rsp_festival_synthesis answer;
    answer.set_synthesisid(id);
    // A recipe without a row in the role's infos is refused. The count rises by one per use, so a
    // limit of 3 allows the uses at counts 0, 1 and 2 and stops at 3. The exchange takes the costs
    // and must stay the last test.
    answer.set_result(recipe && uses && uses->count() != recipe->maxcount() &&
                      exchange(session, toArticleItems(recipe->costarticles()),
                               {{recipe->target().articlesid(), recipe->target().count()}}));
    if (answer.result()) {
        uses->set_count(uses->count() + 1);
        answer.set_synthesiscount(uses->count());
    }
    session.send(answer);
}

vx::rsp_operationactivity& wheelOf(Session& session)
{
    return session.role().table<vx::rsp_operationactivity>("activity/wheel");
}

// The slot that a turn made with this score wins.
const vx::obj_optact_turntable_item& slotAt(const vx::obj_optact_turntable& wheel, int score)
{
    // With ten slots, scores 0, 1, 2 and 3 land on positions 0, 7, 4 and 1. The wheel needs at
    // least one slot, since their number is the divisor.
    return wheel.items(score * kWheelStride % wheel.items_size());
}

void onTurn(Session& session, const vx::req_optact_turntable_click&)
{
    auto& wheel = *wheelOf(session).mutable_turntable();
    const auto& slot = slotAt(wheel, wheel.score());
    // A free turn is an exchange with an empty price, so both kinds of turn take the same path
    // below.
    const Items price = wheel.freecount() > 0 ? Items{} : Items{{wheel.costarticlesid(), wheel.costcount()}};

    vx::rsp_optact_turntable_click answer;
    answer.set_result(exchange(session, price, {{slot.articlesid(), slot.count()}}));
    answer.set_rewardindex(slot.index());
    if (answer.result()) {
        // A paid turn finds the free count at 0 already, and the lower bound keeps it there. The
        // score moves only after a turn that went through, so a refused one offers the same slot
        // again.
        wheel.set_freecount(std::max(wheel.freecount() - 1, 0));
        wheel.set_score(wheel.score() + 1);
    }
    session.send(answer);
    session.send(wheelOf(session));
}

// Ten turns cost nine and leave the free turns untouched.
void onTenTurns(Session& session, const vx::req_optact_turntable_tentime_click&)
{
    constexpr int kTurns = 10;
    constexpr int kTurnsPaid = 9;
    auto& wheel = *wheelOf(session).mutable_turntable();
    Items prizes;
    for (int turn = 0; turn < kTurns; ++turn) {
        // Looks ahead over the next ten scores, so the prizes are those that ten single turns
        // would win. The score itself moves on only once the exchange has succeeded.
        const auto& slot = slotAt(wheel, wheel.score() + turn);
        prizes.push_back({slot.articlesid(), slot.count()});
    }

    vx::rsp_optact_turntable_tentime_click answer;
    answer.set_result(exchange(session, {{wheel.costarticlesid(), wheel.costcount() * kTurnsPaid}}, prizes));
    if (answer.result()) {
        addArticleItems(*answer.mutable_itemlist(), prizes);
        wheel.set_score(wheel.score() + kTurns);
    }
    session.send(answer);
    session.send(wheelOf(session));
}

// The request names the award by its position; it is paid for with score.
void onScoreAward(Session& session, const vx::req_optact_turntable_draw& request)
{
    auto& wheel = *wheelOf(session).mutable_turntable();
    const auto* award = rowAt(wheelOf(session).award().items(), request.scoretype());

    vx::rsp_optact_turntable_draw answer;
    answer.set_result(award && wheel.score() >= award->scoretype() && giveBox(session, award->boxid()));
    if (answer.result())
        wheel.set_score(wheel.score() - award->scoretype());
    session.tip(answer.result() ? "The reward is in your bag." : "There is nothing to claim.");
    session.send(answer);
    session.send(wheelOf(session));
}

// The table names must stay the same as in onSevenDayAward, festivalOf and wheelOf, or the client
// would be shown other data than the handlers change.
const Feature feature([](Server& server) {
    server.on(onEvents);

    server.answerWithOwn<vx::req_my_seven_day, vx::rsp_my_seven_day>("activity/seven_days");
    server.on(onSevenDayAward);

    server.answerWithOwn<vx::req_my_festival, vx::rsp_my_festival>("activity/festival");
    server.on(onRecipes);
    server.on(onFestivalAward);
    server.on(onFestivalExchange);

    server.answerWithOwn<vx::req_operationactivity, vx::rsp_operationactivity>("activity/wheel");
    server.on(onTurn);
    server.on(onTenTurns);
    server.on(onScoreAward);
});

} // namespace
} // namespace sandbox
