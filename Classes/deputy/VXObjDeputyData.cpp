/*
 * Keeps the latest server record about the player's map in plain fields and sends the request for
 * a refresh. In apply the goals are replaced each time, while a scalar or a tip changes only if
 * the record carries it, so a partial record leaves earlier values standing. requestRefresh
 * decides by what apply stored last.
 */
#include "deputy/VXObjDeputyData.h"

#include "ControlExt/ui/Prompts.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "proto/msg_deputy.pb.h"

namespace {

constexpr TextId kCannotPay{119};

} // namespace

void VXObjDeputyData::apply(const vx::obj_deputy_data& record)
{
    setTraces(record);
    if (record.has_refreshtip())
        setRefreshTip(record.refreshtip());
    if (record.has_cansendrefresh())
        canSendRefresh = record.cansendrefresh();
    if (record.has_refresharticlesid())
        refreshArticlesId = record.refresharticlesid();
    if (record.has_refresharticlescount())
        refreshArticlesCount = record.refresharticlescount();
    if (record.has_exittip())
        setExitTip(record.exittip());
    if (record.has_remaincount())
        remainCount = record.remaincount();
}

void VXObjDeputyData::setTraces(const vx::obj_deputy_data& record)
{
    traces.clear();
    for (const auto& trace : record.trace())
        traces.push_back({trace.tracetip(), trace.type(), trace.npcid(), trace.x(), trace.y()});
}

bool VXObjDeputyData::requestRefresh(int mapId) const
{
    // Refused without a word; only a shortage shows a tip.
    if (!canSendRefresh)
        return false;
    const articleItem price[] = {{refreshArticlesId, refreshArticlesCount}};
    // An id of 0 or less skips the check, whatever count is stored.
    if (refreshArticlesId > 0 && !GameComm::JudgeArticlesIsEoungh(price)) {
        ui::tip(kCannotPay);
        return false;
    }

    auto request = ownRequest<vx::req_refresh_deputy>();
    request.set_mapid(mapId);
    send(request);
    return true;
}
