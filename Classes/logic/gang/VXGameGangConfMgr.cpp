/*
 * Keeps the levels of the day's activity in a cached table and in memory, and updates both from
 * the server. load fills levels_ from the cache and then asks for what is newer than the cache's
 * stamp; the answer goes into the table first and into levels_ after it. Cached levels can
 * therefore be read before isComplete turns true.
 */
#include "logic/gang/VXGameGangConfMgr.h"

#include "gamebase/CachedTable.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "proto/msg_gang.pb.h"

namespace {

const CachedTable kTable({
    .file = "gangconf.db",
    .stampKey = "vx.rsp_gang_conf",
    .create = "CREATE TABLE IF NOT EXISTS tGangconf(   fId INTEGER PRIMARY KEY,   fValue INTEGER,   fImage TEXT,"
              "   fAward INTEGER);",
    .select = "SELECT * FROM tGangconf",
    .replace = "REPLACE INTO tGangconf(fId, fValue, fImage, fAward) VALUES(?,?,?,?)",
});

// The order of the values must match the columns in `.replace`, and load reads the same order back
// by index.
void bindRow(SQLiteQuery& row, const vx::obj_gangdayact_inf& level)
{
    row << level.dayactid() << level.dayactvalue() << level.image() << level.articlesid();
}

} // namespace

void VXGameGangConfMgr::load()
{
    handlers_.on(this, &VXGameGangConfMgr::onGangConfRsp);
    // Keeps a repeated load from doubling the rows.
    levels_.clear();
    kTable.load([this](const SQLiteResult& row) {
        levels_.push_back({row.getInt(0), row.getInt(1), row.getString(2), row.getInt(3)});
    });

    auto request = ownRequest<vx::req_gang_conf>();
    request.set_lastupdatetime(kTable.stamp());
    send(request);
}

const VXGamgGangDayActInf* VXGameGangConfMgr::getGangDayActinfByIndex(int index) const
{
    return rowAt(levels_, index);
}

const VXGamgGangDayActInf* VXGameGangConfMgr::findGangDayActinf(int dayActId) const
{
    return findRow(levels_, &VXGamgGangDayActInf::dayActId, dayActId);
}

void VXGameGangConfMgr::onGangConfRsp(const vx::rsp_gang_conf& answer)
{
    // Set before the early return, so an answer that merges nothing still completes the table.
    complete_ = true;
    if (!kTable.merge(answer.lastupdatetime(), answer.gangdayact(), bindRow))
        return;
    mergeRows(levels_, &VXGamgGangDayActInf::dayActId, answer.gangdayact(), [](const auto& level) {
        return VXGamgGangDayActInf{level.dayactid(), level.dayactvalue(), level.image(), level.articlesid()};
    });
}
