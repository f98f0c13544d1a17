/*
 * Runs the countdown to the role's next online award and finds the box it gives. At login
 * initDefaultData drops the old award, loads the cached box table and sends two requests: one
 * answer updates the table, the other sets award_ and starts a one-second timer. The box queries
 * join the two, matching the award's index and the role's level against table_. A claim goes out
 * for award_ and its answer only notifies the observers, so the award itself changes with the next
 * state answer or through setStatus.
 */
#include "logic/rewards/VXGameOnLineMgr.h"

#include "app/bridges/CCUmeng.h"
#include "gamebase/CachedTable.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/items/ArticleKinds.h"
#include "proto/msg_online.pb.h"

namespace {

constexpr char kCountdown[] = "countdown";

const CachedTable kTable({
    .file = "online.db",
    .stampKey = "vx.rsp_online_mem",
    .create = "CREATE TABLE IF NOT EXISTS tOnline(   fMinLevel INTEGER ,   fMaxLevel INTEGER ,   fIndex INTEGER ,"
              "   fBoxId INTEGER ,CONSTRAINT pKey PRIMARY KEY (fMinLevel,fMaxLevel, fIndex ));",
    .select = "SELECT * FROM tOnline",
    .replace = "REPLACE INTO tOnline(fMinLevel, fMaxLevel, fIndex, fBoxId) VALUES(?,?,?,?)",
});

void bindRow(SQLiteQuery& row, const vx::rsp_online_mem_online_obj& award)
{
    // The order has to match the column list of the replace statement, whose placeholders are
    // filled by position.
    row << award.minlevel() << award.maxlevel() << award.index() << award.boxid();
}

// The same three columns as the primary key of tOnline, so that rows in memory and in the cache
// are matched alike.
std::tuple<int, int, int> keyOf(const VXGameOnLineMgr::AwardRow& row)
{
    return {row.minLevel, row.maxLevel, row.index};
}

} // namespace

void VXGameOnLineMgr::initDefaultData()
{
    stateLoaded_ = false;
    tableLoaded_ = false;
    award_.reset();
    // Without this, the last role's timer would go on ticking into the new login.
    timers_.cancel(kCountdown);

    handlers_.on(this, &VXGameOnLineMgr::onRspMyOnline);
    handlers_.on(this, &VXGameOnLineMgr::onRspTakeAward);
    handlers_.on(this, &VXGameOnLineMgr::onRspOnlineAward);
    // The load appends without looking for duplicates, so a second login would otherwise double
    // the rows.
    table_.clear();
    kTable.load([this](const SQLiteResult& row) {
        table_.push_back({row.getInt(0), row.getInt(1), row.getInt(2), row.getInt(3)});
    });
    reqOnlineAward();
    reqMyOnline();
}

void VXGameOnLineMgr::reqOnlineAward()
{
    vx::req_online_mem request;
    request.set_updatetime(kTable.stamp());
    send(request);
}

void VXGameOnLineMgr::reqMyOnline()
{
    send(ownRequest<vx::req_online>());
}

void VXGameOnLineMgr::reqTakeAward(int)
{
    if (!award_)
        return;
    screens::showWait();
    // Kept apart from award_, which a new state answer may replace before the claim is answered;
    // the analytics event needs the index that was asked for.
    lastAskedIndex_ = award_->index;
    auto request = ownRequest<vx::req_online_award>();
    request.set_indexid(award_->index);
    send(request);
}

void VXGameOnLineMgr::setStatus(int status)
{
    if (award_)
        award_->status = status;
}

const VXGameArticlesFixedBox* VXGameOnLineMgr::getBox() const
{
    if (!award_)
        return nullptr;
    const int level = ownPlayer().getAttr(attr::kLevel);
    for (const auto& row : table_) {
        // Both ends of the level range count: a row for 10 to 19 serves levels 10 and 19, but not
        // 20.
        if (row.minLevel <= level && level <= row.maxLevel && row.index == award_->index)
            return findTemplate<VXGameArticlesFixedBox>(row.boxId);
    }
    return nullptr;
}

int VXGameOnLineMgr::getAwardCount() const
{
    const auto* box = getBox();
    return box ? box->getItemCount() : 0;
}

VXGameOnLineMgr::AwardPoint VXGameOnLineMgr::getAwardItem(int index) const
{
    const auto* box = getBox();
    const auto* item = box ? box->getItemByIndex(index) : nullptr;
    return item ? AwardPoint{item->id, item->count} : AwardPoint{};
}

const VXGameOnLineMgr::AwardRow* VXGameOnLineMgr::findAwardItem(int minLevel, int maxLevel, int index) const
{
    return findRow(table_, keyOf, std::tuple(minLevel, maxLevel, index));
}

void VXGameOnLineMgr::countDown()
{
    // A missing award reads as kAllTaken and so gives kNoIndex, which is why award_ can be
    // dereferenced inside.
    if (getNextCanTakeIndex() != kNoIndex) {
        // Raising the value to at least 1 first keeps the result from going below zero: 3 becomes
        // 2, while 1, 0 and negative values all become 0. At 0 the timer is cancelled below.
        award_->remainSeconds = std::max(award_->remainSeconds, 1) - 1;
        if (award_->remainSeconds > 0)
            return;
    }
    timers_.cancel(kCountdown);
}

void VXGameOnLineMgr::onRspMyOnline(const vx::rsp_online& answer)
{
    stateLoaded_ = true;
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;
    // The last entry wins when there are several, and an empty list leaves the current award as it
    // was.
    for (const auto& award : answer.objs())
        award_ = Award{award.indexid(), award.remaintime(), award.status()};
    timers_.every(kCountdown, 1.0F, [this](float) { countDown(); });
    observers_.notify(kStateChanged, *this);
}

void VXGameOnLineMgr::onRspTakeAward(const vx::rsp_online_award& answer)
{
    screens::closeWait();
    if (answer.has_tip())
        screens::tip(answer.tip());
    if (!answer.result())
        return;
    auto attributes = CCUmeng::playerAttributes();
    CCUmeng::setAttrOnlineIndex(attributes, lastAskedIndex_);
    CCUmeng::event("vxev_online", attributes);
    observers_.notify(kAwardTaken, *this);
}

void VXGameOnLineMgr::onRspOnlineAward(const vx::rsp_online_mem& answer)
{
    tableLoaded_ = true;
    const auto stamp = answer.has_updatetime() ? std::optional(answer.updatetime()) : std::nullopt;
    if (!kTable.merge(stamp, answer.obj(), bindRow))
        return;
    // Reached only when the cache took the merge, so table_ follows what the cache holds.
    mergeRows(table_, keyOf, answer.obj(), [](const auto& row) {
        return decltype(table_)::value_type{row.minlevel(), row.maxlevel(), row.index(), row.boxid()};
    });
}
