/*
 * Keeps the VIP levels, the role's own VIP record and the privileges, each filled by its own
 * server answer. load registers the handlers, shows the cached levels at once and then asks for
 * all three. Level rows are merged by level over the cached ones, while the role's record and the
 * privileges are replaced whole. Only a new record for this role notifies the observers.
 */
#include "logic/rewards/VXGamePlayerVipMgr.h"

#include "gamebase/CachedTable.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "proto/msg_vip.pb.h"

namespace {

const CachedTable kTable({
    .file = "vipdata.db",
    .stampKey = "vx.rsp_vip",
    .create = "CREATE TABLE IF NOT EXISTS tVips (   fVipLv INTEGER PRIMARY KEY,   fDesc TEXT,   fBoxId INTEGER);",
    .select = "SELECT * FROM tVips",
    .replace = "REPLACE INTO tVips(fVipLv, fDesc, fBoxId) VALUES(?,?,?)",
});

void bindRow(SQLiteQuery& row, const vx::obj_vip& level)
{
    // Positional, like the replace statement: level, description, box.
    row << level.viplv() << level.desc() << level.boxid();
}

std::pair<int, int> keyOf(const VXGameVipPrivilege& privilege)
{
    // Level comes first, as in the pair that getPrivilegeByVipLv searches for; the struct declares
    // its fields the other way round.
    return {privilege.vipLevel, privilege.privilegeId};
}

} // namespace

bool VXGamePlayerMyVip::isHadTakeAward(int level) const
{
    const auto found = taken_.find(level);
    // A level that isn't listed gives false here, the same as one whose reward is still to be
    // taken.
    return found != taken_.end() && found->second;
}

bool VXGamePlayerMyVip::canTakeAward() const
{
    // True as soon as one listed level has an untaken reward; an empty list gives false.
    return std::ranges::any_of(taken_, [](const auto& level) { return !level.second; });
}

void VXGamePlayerVipMgr::load()
{
    handlers_.on(this, &VXGamePlayerVipMgr::onRspVipData);
    handlers_.on(this, &VXGamePlayerVipMgr::onRspMyVipData);
    handlers_.on([this](const vx::rsq_myvipaward&) { onRspMyVipAward(); });
    handlers_.on(this, &VXGamePlayerVipMgr::onRspVipPrivilege);

    levels_.clear();
    // The column numbers follow the create statement, because the select takes every column in
    // table order.
    kTable.load([this](const SQLiteResult& row) { createVip(row.getInt(0), row.getString(1), row.getInt(2)); });

    auto request = ownRequest<vx::req_vip>();
    request.set_lastupdatetime(kTable.stamp());
    send(request);
    send(ownRequest<vx::req_myvip>());
    send(ownRequest<vx::req_vip_privilege>());
}

const VXGamePlayerVipItem* VXGamePlayerVipMgr::getVipItem(int level) const
{
    const auto found = levels_.find(level);
    return found == levels_.end() ? nullptr : &found->second;
}

const VXGameVipPrivilege* VXGamePlayerVipMgr::getPrivilegeByVipLv(int level, int privilegeId) const
{
    return findRow(privileges_, keyOf, std::pair(level, privilegeId));
}

bool VXGamePlayerVipMgr::takeWeals(int level)
{
    auto request = ownRequest<vx::req_myvipaward>();
    request.set_viplv(level);
    return send(request);
}

void VXGamePlayerVipMgr::createVip(int level, std::string_view desc, int boxId)
{
    // Indexing adds the level if it is new, so cached and received rows can share this path.
    auto& row = levels_[level];
    row.setVipLv(level);
    row.setDesc(desc);
    row.setBoxId(boxId);
}

void VXGamePlayerVipMgr::onRspVipData(const vx::rsp_vip& answer)
{
    // Set before the merge, so that an answer the cache turns away still counts as received and
    // isComplete() isn't held up.
    tableReceived_ = true;
    if (!kTable.merge(answer.lastupdatetime(), answer.vip(), bindRow))
        return;
    for (const auto& level : answer.vip())
        createVip(level.viplv(), level.desc(), level.boxid());
}

void VXGamePlayerVipMgr::onRspMyVipData(const vx::rsp_myvip& answer)
{
    recordReceived_ = true;
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;
    // Starts from an empty record, so levels that the new answer leaves out are forgotten instead
    // of keeping their old flag.
    auto& record = myVip_.emplace();
    record.setCurVipLv(answer.viplv());
    record.setAmt(answer.amt());
    record.setNeedAmt(answer.needamt());
    for (const auto& level : answer.myvipitem())
        record.setVipData(level.viplv(), level.awardflag());
    observers_.notify(*this);
}

void VXGamePlayerVipMgr::onRspVipPrivilege(const vx::rsp_vip_privilege& answer)
{
    // Cleared first, or privileges missing from the new answer would stay in the list.
    privileges_.clear();
    mergeRows(privileges_, keyOf, answer.objs(), [](const auto& privilege) {
        return decltype(privileges_)::value_type{privilege.privilegeid(), privilege.viplv(), privilege.value()};
    });
}
