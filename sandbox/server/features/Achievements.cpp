// Achievements, their point awards and the titles.

#include "gamebase/Rows.h"
#include "proto/msg_achieve.pb.h"
#include "proto/msg_plunder.pb.h"
#include "server/Feature.h"
#include "server/features/Inventory.h"

namespace sandbox {
namespace {

vx::rsp_myachieve& progressOf(Session& session)
{
    return session.role().table<vx::rsp_myachieve>("achieve/mine");
}

// Joins the role's progress with the shared table by achievement id. Progress whose achievement is
// no longer in the table is skipped, so it earns neither points nor a title.
std::vector<vx::obj_achieve> finishedBy(Session& session)
{
    const auto& all = session.server().table<vx::rsp_achieve>("achieve/table").achieve();
    std::vector<vx::obj_achieve> finished;
    for (const auto& item : progressOf(session).achieveitems()) {
        const auto* achieve = findRow(all, &vx::obj_achieve::achieveid, item.achieveid());
        if (achieve && item.status() == vx::obj_myachieve_item::ACHIEVE_STATUS_FINISH)
            finished.push_back(*achieve);
    }
    return finished;
}

// Awards are claimed strictly in order: the index asked for must equal awardindex, which then
// moves on by one, so the same award cannot be claimed twice. Points are summed afresh from all
// finished achievements and are not spent: 10 and 20 make 30, which meets a need of 25 and still
// counts towards the next award.
void onClaim(Session& session, const vx::req_myachieveaward& request)
{
    int points = 0;
    for (const auto& achieve : finishedBy(session))
        points += achieve.achievevalue();
    const auto& awards = session.server().table<vx::rsp_achieve_award>("achieve/awards").awards();
    const auto* award = findRow(awards, &vx::obj_achieve_award::index, request.index());
    auto& mine = progressOf(session);

    vx::rsq_myachieveaward answer;
    if (!award || request.index() != mine.awardindex() || points < award->needachievevalue()) {
        answer.set_result(vx::rsq_myachieveaward::RESULT_FAIL);
    } else if (!giveBox(session, award->boxid())) {
        answer.set_result(vx::rsq_myachieveaward::RESULT_FULL);
    } else {
        answer.set_result(vx::rsq_myachieveaward::RESULT_OK);
        mine.set_awardindex(request.index() + 1);
    }
    session.send(answer);
}

void onSetTitle(Session& session, const vx::req_settitle& request)
{
    const auto finished = finishedBy(session);
    // Title 0 needs no achievement; another title must belong to a finished one.
    const bool allowed = request.titleid() == 0 || findRow(finished, &vx::obj_achieve::titleid, request.titleid());
    if (allowed)
        progressOf(session).set_titleid(request.titleid());

    vx::rsq_settitle answer;
    answer.set_result(allowed ? vx::rsq_settitle::RESULT_OK : vx::rsq_settitle::RESULT_FAILG);
    // Read back from the progress, so a refusal tells the client the title that still holds.
    answer.set_titleid(progressOf(session).titleid());
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.answerWith<vx::req_achieve, vx::rsp_achieve>("achieve/table");
    server.answerWith<vx::req_achieve_award, vx::rsp_achieve_award>("achieve/awards");
    server.answerWith<vx::req_plunder_title, vx::rsp_plunder_title>("achieve/plunder_titles");
    server.answerWithOwn<vx::req_myachieve, vx::rsp_myachieve>("achieve/mine");
    server.on(onClaim);
    server.on(onSetTitle);
});

} // namespace
} // namespace sandbox
