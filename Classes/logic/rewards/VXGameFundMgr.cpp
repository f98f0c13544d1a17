/*
 * Asks the server for the role's fund and keeps the latest answer, which replaces the purchase
 * flag and the whole day list before the observers are told.
 */
#include "logic/rewards/VXGameFundMgr.h"

#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "proto/msg_fund.pb.h"

VXGameFundMgr::VXGameFundMgr()
{
    handlers_.on([this](const vx::rsp_buy_fund&) { onRspBuyFund(); });
    handlers_.on(this, &VXGameFundMgr::onRspMyFundInfo);
}

void VXGameFundMgr::reqMyFundInfo()
{
    send(ownRequest<vx::req_myfund>());
}

void VXGameFundMgr::reqBuyFund()
{
    send(ownRequest<vx::req_buy_fund>());
}

VXGameFundItem VXGameFundMgr::getFundItemByIndex(int index) const
{
    const auto* row = rowAt(rows_, index);
    // Returned as a copy, so it stays usable after the next answer clears rows_.
    return row ? *row : VXGameFundItem{};
}

void VXGameFundMgr::onRspMyFundInfo(const vx::rsp_myfund& answer)
{
    bought_ = answer.fundflag() != 0;
    rows_.clear();
    for (const auto& item : answer.items())
        rows_.push_back({item.dayindex(), item.boxid()});
    observers_.notify(answer);
}
