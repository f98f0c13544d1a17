// What a role can claim: VIP rewards, gift codes, the login boxes, the fund and the two top-up events.

#include "gamebase/Rows.h"
#include "proto/msg_accruedcharge.pb.h"
#include "proto/msg_cdkey.pb.h"
#include "proto/msg_fund.pb.h"
#include "proto/msg_optact_cyclecharge.pb.h"
#include "proto/msg_receivebox.pb.h"
#include "proto/msg_vip.pb.h"
#include "server/Feature.h"
#include "server/features/Inventory.h"
#include "server/features/Wallet.h"

#include <set>

namespace sandbox {
namespace {

constexpr char kGiftCode[] = "WELCOME";
constexpr int kGiftBox = 60010001;
constexpr int kFundPrice = 1000;

// Kept in the role's state, so each role of an account claims for itself.
struct Claimed {
    bool giftCode = false;
    std::set<int> boxes;
};

// Needs both the level's row in the world's table, which names the box, and the role's own row,
// which tells whether it was claimed. The role's table is sent back after a refusal as well, so
// the client shows the true flags.
void onVipAward(Session& session, const vx::req_myvipaward& request)
{
    const auto& levels = session.server().table<vx::rsp_vip>("rewards/vip_levels").vip();
    const auto* level = findRow(levels, &vx::obj_vip::viplv, request.viplv());
    auto& mine = session.role().table<vx::rsp_myvip>("rewards/my_vip");
    auto* state = findRow(*mine.mutable_myvipitem(), &vx::obj_myvip_item::viplv, request.viplv());

    vx::rsq_myvipaward answer;
    if (!level || !state || state->awardflag() != 0) {
        answer.set_result(vx::rsq_myvipaward::RESULT_FAIL);
    } else if (!giveBox(session, level->boxid())) {
        answer.set_result(vx::rsq_myvipaward::RESULT_BAG_FULL);
    } else {
        answer.set_result(vx::rsq_myvipaward::RESULT_OK);
        state->set_awardflag(1);
        session.tip("The welfare is in your bag.");
    }
    session.send(answer);
    session.send(mine);
}

void onGiftCode(Session& session, const vx::req_cdkey_award& request)
{
    auto& claimed = session.role().state<Claimed>().giftCode;
    vx::rsp_cdkey_award answer;
    // The order matters: the box is given only when the code fits and was not used before.
    answer.set_result(request.cdkey() == kGiftCode && !claimed && giveBox(session, kGiftBox));
    // Once true it stays true, so a refused second try does not open the code again.
    claimed = claimed || answer.result();
    session.tip(answer.result() ? "The gift is in your bag." : "That code is not valid.");
    session.send(answer);
}

void onReceiveBox(Session& session, const vx::req_receivebox& request)
{
    auto& claimed = session.role().state<Claimed>().boxes;
    vx::rsp_receivebox answer;
    // The box is noted as claimed only after it was given; a failed giveBox leaves it open for
    // another try.
    answer.set_result(!claimed.contains(request.boxid()) && giveBox(session, request.boxid()));
    if (answer.result())
        claimed.insert(request.boxid());
    answer.set_tip(answer.result() ? "The gift is in your bag." : "There is nothing to claim.");
    session.send(answer);
}

void onBuyFund(Session& session, const vx::req_buy_fund&)
{
    auto& fund = session.role().table<vx::rsp_myfund>("rewards/fund");
    vx::rsp_buy_fund answer;
    // The flag is looked at first, so a role that has the fund does not pay a second time.
    answer.set_result(fund.fundflag() == 0 && take(session, {{kBoughtGold, kFundPrice}}));
    if (answer.result())
        fund.set_fundflag(1);
    session.send(answer);
    session.send(fund);
}

void onAccruedAward(Session& session, const vx::req_awardaccruedcharge& request)
{
    auto& event = session.role().table<vx::rsp_myaccruedcharge>("rewards/accrued");
    auto* tier = findRow(*event.mutable_objs(), &vx::obj_accruedcharge::amt, request.amt());
    // A tier opens once the role's charges reach its amount: with 300 charged, a tier of 100 can
    // be claimed and one of 500 cannot. The mark is set only when the box was given.
    if (tier && !tier->hasaward() && tier->amt() <= event.chargenum() && giveBox(session, tier->boxid()))
        tier->set_hasaward(true);
    // There is no separate result; the client sees from the tier's mark whether the claim went
    // through.
    session.send(event);
}

// Returns the role's own table by reference, so what restartCycle sets is what later requests
// read.
vx::rsp_mycycle_charge& cycleOf(Session& session)
{
    return session.role().table<vx::rsp_mycycle_charge>("rewards/my_cycle");
}

// Begins a cycle at index 0 and day 1. Class 0 stands for no choice, so passing it clears the
// cycle and lets onChooseCycle accept a new one.
void restartCycle(Session& session, int chargeClass)
{
    auto& cycle = cycleOf(session);
    cycle.set_chargeclass(chargeClass);
    cycle.set_index(0);
    cycle.set_finish(false);
    cycle.set_currentday(1);
    session.send(cycle);
}

void onChooseCycle(Session& session, const vx::req_choose_cycle_charge_class& request)
{
    vx::rsp_choose_cycle_charge_class answer;
    // A class can be chosen only while none is; changing it in the middle of a cycle is refused.
    answer.set_result(cycleOf(session).chargeclass() == 0);
    session.send(answer);
    if (answer.result())
        restartCycle(session, request.chargeclass());
}

void onCycleAward(Session& session, const vx::req_cycle_charge_award&)
{
    const auto& cycle = cycleOf(session);
    const auto& rows = session.server().table<vx::rsp_cycle_charge_conf>("rewards/cycle").obj();
    // The class and the index together name a row: a cycle of class 2 at index 3 fits only the row
    // with both. One key function serves the rows and the role's cycle, which are different types
    // with the same two fields.
    const auto keyOf = [](const auto& row) { return std::pair(row.chargeclass(), row.index()); };
    const auto* row = findRow(rows, keyOf, keyOf(cycle));

    vx::rsp_cycle_charge_award answer;
    answer.set_result(row && giveBox(session, row->boxid()));
    session.send(answer);
    // The award ends the cycle. It is cleared only after the box was given, so a failed claim
    // keeps the class and the index.
    if (answer.result())
        restartCycle(session, 0);
}

// The tables are answered under the same names that the handlers above use: the world's with
// answerWith, the role's own with answerWithOwn. A handler and its query must keep the same name
// to speak of the same table.
const Feature feature([](Server& server) {
    server.answerWith<vx::req_vip, vx::rsp_vip>("rewards/vip_levels");
    server.answerWith<vx::req_vip_privilege, vx::rsp_vip_privilege>("rewards/vip_privileges");
    server.answerWithOwn<vx::req_myvip, vx::rsp_myvip>("rewards/my_vip");
    server.on(onVipAward);

    server.on(onGiftCode, Gate::GameInClear);
    server.on(onReceiveBox);

    server.answerWithOwn<vx::req_myfund, vx::rsp_myfund>("rewards/fund");
    server.on(onBuyFund);

    server.answerWithOwn<vx::req_myaccruredcharge, vx::rsp_myaccruedcharge>("rewards/accrued");
    server.on(onAccruedAward);

    server.answerWith<vx::req_cycle_charge_conf, vx::rsp_cycle_charge_conf>("rewards/cycle");
    server.answerWithOwn<vx::req_mycycle_charge, vx::rsp_mycycle_charge>("rewards/my_cycle");
    server.on(onChooseCycle);
    server.on(onCycleAward);
});

} // namespace
} // namespace sandbox
