// The kinds of daily task, and a role's runs of them. The day never ends here.

#include "gamebase/Rows.h"
#include "proto/msg_dailytask.pb.h"
#include "server/Feature.h"
#include "server/features/Inventory.h"
#include "server/features/Tasks.h"
#include "server/features/Wallet.h"

#include <fmt/format.h>

namespace sandbox {
namespace {

using Record = vx::obj_mydailytasktype;

// completeRun pays this list and onKinds announces it, so the award shown is the one given.
const Items kRewardOfARun{{kExperience, 800}, {kCoins, 2000}, {10080001, 1}};

vx::rsp_mydailytasktype& recordsOf(Session& session)
{
    return session.role().table<vx::rsp_mydailytasktype>("tasks/my_dailies");
}

// The pointer leads into the role's own table, so changes made through it show in recordsOf. It is
// null for a kind the role has no record of.
Record* recordOf(Session& session, int type)
{
    return findRow(*recordsOf(session).mutable_mydailytasktype(), &Record::dailytasktype, type);
}

const vx::rsp_dailytasktype& kinds(Session& session)
{
    return session.server().table<vx::rsp_dailytasktype>("tasks/daily_kinds");
}

void countRun(Record& record)
{
    record.set_docount(record.docount() + 1);
    // The points are worked out anew from the run count, so rounding does not add up: with 10
    // points over 4 runs the value goes 2, 5, 7, 10. max prevents a division by zero, and min caps
    // the value when more runs are done than allcount.
    const int points = record.allactvalue() * record.docount() / std::max(record.allcount(), 1);
    record.set_actvalue(std::min(points, record.allactvalue()));
}

void onKinds(Session& session, const vx::req_dailytasktype& request)
{
    vx::obj_dailytask_award award;
    addArticleItems(*award.mutable_award(), kRewardOfARun);
    // The awards go into a copy, and the shared table stays without them.
    auto table = kinds(session);
    for (auto& kind : *table.mutable_dailytasktype())
        kind.set_award(award.SerializeAsString());
    session.sendTable(request, table);
}

void onBuy(Session& session, const vx::req_buydailytask& request)
{
    auto* record = recordOf(session, request.dailytasktype());
    vx::rsp_buydailytask answer;
    // Payment is the last condition, so nothing is taken when the record is missing or the
    // purchases are used up.
    answer.set_result(record && record->buycount() < record->canbuycount() &&
                      take(session, {{record->buyarticlesid(), record->buyarticlescount()}}));
    answer.set_desc(answer.result() ? "You have one more run." : "No run could be bought.");
    if (answer.result()) {
        record->set_buycount(record->buycount() + 1);
        // taskcount is what is left and allcount the total, so a bought run raises both. The
        // points for the larger total are worked out when the next run is counted.
        record->set_taskcount(record->taskcount() + 1);
        record->set_allcount(record->allcount() + 1);
        session.send(recordsOf(session));
    }
    session.send(answer);
}

bool completeRun(Session& session, const vx::obj_dailytasktype& kind, Record& record, vx::obj_quikcomplete_item& line)
{
    // The number is read before countRun raises it, so the first run is called Run 1.
    line.set_itemname(fmt::format("Run {}", record.docount() + 1));
    line.set_result(exchange(session, {{kind.quikarticlesid(), kind.quikarticlescount()}}, kRewardOfARun));
    if (!line.result()) {
        line.set_faildesc("You cannot pay, or your bag is full.");
        // The failed line stays in the answer as its last item and tells the client why the series
        // stopped.
        return false;
    }
    line.set_consumearticlesid(kind.quikarticlesid());
    line.set_consumearticlescount(kind.quikarticlescount());
    addArticleItems(*line.mutable_outarticles(), kRewardOfARun);
    // Using up a run here is also what brings the loop in onQuickComplete to its end.
    record.set_taskcount(record.taskcount() - 1);
    countRun(record);
    return true;
}

void onQuickComplete(Session& session, const vx::req_quikcomplete_dailytask& request)
{
    const int type = request.dailytasktype();
    const auto* kind = findRow(kinds(session).dailytasktype(), &vx::obj_dailytasktype::dailytasktype, type);
    auto* record = recordOf(session, type);

    vx::rsp_quikcomplete_dailytask answer;
    // Runs are completed until none is left or one fails. With three left and the means for two,
    // the answer has two good lines and a failed one. An unknown kind, or one that cannot be
    // completed quickly, gives an empty answer.
    for (bool going = kind && record && kind->canquikcomplete() == 1; going && record->taskcount() > 0;)
        going = completeRun(session, *kind, *record, *answer.add_items());
    session.send(recordsOf(session));
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.on(onKinds);
    server.answerWithOwn<vx::req_mydailytasktype, vx::rsp_mydailytasktype>("tasks/my_dailies");
    server.answerWith<vx::req_mywelfare, vx::rsp_mywelfare>("tasks/welfare");
    server.on(onBuy);
    server.on(onQuickComplete);
});

} // namespace

bool beginDailyRun(Session& session, int dailyType, int taskId)
{
    auto* record = recordOf(session, dailyType);
    if (!record || record->taskcount() < 1)
        return false;
    // The run is used up at its start, but it counts towards the points only in endDailyRun. A run
    // that is begun and not ended is therefore spent without points.
    record->set_taskcount(record->taskcount() - 1);
    record->set_taskid(taskId);
    session.send(recordsOf(session));
    return true;
}

void endDailyRun(Session& session, int dailyType)
{
    // A kind without a record is ignored, and nothing is sent.
    if (auto* record = recordOf(session, dailyType)) {
        countRun(*record);
        session.send(recordsOf(session));
    }
}

} // namespace sandbox
