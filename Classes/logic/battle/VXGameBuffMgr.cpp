/*
 * Keeps the buff definitions in memory, filled first from the local table and then from the
 * server's answer. onReqBuff loads the cached rows and sends their stamp; onRspBuff merges what
 * comes back into both the table and the list. The id index holds positions in the list, so it is
 * rebuilt after each change.
 */
#include "logic/battle/VXGameBuffMgr.h"

#include "gamebase/CachedTable.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "proto/msg_buff.pb.h"

namespace {

const CachedTable kTable({
    .file = "buff.db",
    .stampKey = "vx.rsp_buff",
    .create = "CREATE TABLE IF NOT EXISTS tBuff(   fBuffId INTEGER PRIMARY KEY,   fAttr INTEGER,   fDesc  TEXT,"
              "   fIcon  TEXT);",
    .select = "SELECT * FROM tBuff",
    .replace = "REPLACE INTO tBuff(fBuffId, fAttr, fDesc, fIcon) VALUES(?,?,?,?)",
});

void bindRow(SQLiteQuery& row, const vx::obj_buff& item)
{
    row << item.buffid() << item.attr() << item.desc() << item.icon();
}

} // namespace

VXGameBuffMgr::VXGameBuffMgr()
{
    // Registered here rather than in onReqBuff, so expiry notices get through even before the
    // table is requested.
    handlers_.on(this, &VXGameBuffMgr::onRspBuffExpired);
}

void VXGameBuffMgr::onReqBuff()
{
    handlers_.on(this, &VXGameBuffMgr::onRspBuff);
    // loadFromDb appends, so a second request without this would double the rows.
    buffs_.clear();
    loadFromDb();
    indexBuffs();

    vx::req_buff request;
    request.set_lastupdatetime(kTable.stamp());
    send(request);
}

const VXGameObjBuff* VXGameBuffMgr::getBuffById(int buffId) const
{
    const auto found = positions_.find(buffId);
    return found == positions_.end() ? nullptr : &buffs_[found->second];
}

const VXGameObjBuff* VXGameBuffMgr::getBuffByIndex(int index) const
{
    return rowAt(buffs_, index);
}

void VXGameBuffMgr::loadFromDb()
{
    kTable.load([this](const SQLiteResult& row) {
        buffs_.push_back({row.getInt(0), row.getInt(1), row.getString(2), row.getString(3)});
    });
}

void VXGameBuffMgr::indexBuffs()
{
    positions_.clear();
    // try_emplace keeps the first position when an id occurs twice.
    for (std::size_t position = 0; position < buffs_.size(); ++position)
        positions_.try_emplace(buffs_[position].buffId, position);
}

void VXGameBuffMgr::onRspBuff(const vx::rsp_buff& answer)
{
    // Set before the merge, so an answer that leaves the list as it was still counts as complete.
    complete_ = true;
    if (!kTable.merge(answer.lastupdatetime(), answer.items(), bindRow))
        return;
    mergeRows(buffs_, &VXGameObjBuff::buffId, answer.items(), [](const vx::obj_buff& item) {
        return VXGameObjBuff{item.buffid(), item.attr(), item.desc(), item.icon()};
    });
    indexBuffs();
}

void VXGameBuffMgr::onRspBuffExpired(const vx::rsp_buff_expired& notice)
{
    expiryObservers_.notify(notice);
}
