// The skill tables, and raising the role's skills.

#include "gamebase/Rows.h"
#include "proto/msg_player_skill.pb.h"
#include "server/Feature.h"
#include "server/features/Inventory.h"

namespace sandbox {
namespace {

bool payForLevel(Session& session, const vx::obj_myskill& skill)
{
    const auto& costs = session.server().table<vx::rsp_obj_upgrade_skill>("skills/costs").skills();
    const auto keyOf = [](const vx::obj_skill_upgrade& row) { return std::pair(row.skillid(), row.lv()); };
    const auto* cost = findRow(costs, keyOf, std::pair(skill.skillid(), skill.skilllv()));
    const bool hasNextLevel = cost && findRow(costs, keyOf, std::pair(skill.skillid(), skill.skilllv() + 1));
    return hasNextLevel && take(session, {{article::kCoin, cost->coin()}, {article::kExperience, cost->exp()}});
}

void onElevate(Session& session, const vx::req_elevate_skill& request)
{
    auto& own = session.role().table<vx::rsp_skill>("skills/own");
    auto* skill = findRow(*own.mutable_skills(), &vx::obj_myskill::skillid, request.skillid());

    vx::rsp_elevate_skill answer;
    answer.set_result(skill && payForLevel(session, *skill));
    if (answer.result()) {
        skill->set_skilllv(skill->skilllv() + 1);
        *answer.mutable_skill() = *skill;
    }
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.answerWith<vx::req_obj_skill, vx::rsp_obj_skill>("skills/table");
    server.answerWith<vx::req_obj_upgrade_skill, vx::rsp_obj_upgrade_skill>("skills/costs");
    server.answerWithOwn<vx::req_skill, vx::rsp_skill>("skills/own");
    server.on(onElevate);
});

} // namespace
} // namespace sandbox
