/*
 * Holds the experience table in memory and works out from it which level a pet reaches. A request
 * first fills the rows from the cache and then sends the cache's stamp; the answer either leaves
 * those rows standing or replaces them. The calculations walk the rows in stored order and count
 * on ascending levels.
 */
#include "logic/pets/VXGamePetExpMgr.h"

#include "gamebase/CachedTable.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "proto/msg_pet.pb.h"

#include <algorithm>
#include <limits>

namespace {

const CachedTable kTable({
    .file = "exp.db",
    .stampKey = "vx.rsp_pet_exp_lv",
    .create = "create table if not exists tExp(fLv integer primary key, fExp integer);",
    .select = "SELECT * FROM tExp",
    .replace = "REPLACE INTO tExp(fLv,fExp) VALUES(?,?)",
    .clear = "DELETE FROM tExp;",
});

void bindRow(SQLiteQuery& row, const vx::rsp_pet_exp_lv::exp_lv& record)
{
    row << record.lv() << record.exp();
}

int largestNeed(const std::vector<VXGamePetExpItem>& rows)
{
    // The largest of an empty range is undefined, so no rows give 0, which getReachLv takes as
    // having no table.
    return rows.empty() ? 0 : std::ranges::max(rows, {}, &VXGamePetExpItem::exp).exp;
}

} // namespace

VXGamePetExpMgr::VXGamePetExpMgr()
{
    handlers_.on(this, &VXGamePetExpMgr::onRspData);
}

const VXGamePetExpItem* VXGamePetExpMgr::getPetExpItemByLv(int level) const
{
    return findRow(rows_, &VXGamePetExpItem::level, level);
}

int VXGamePetExpMgr::getPetExpByLv(int level) const
{
    // A running maximum: with needs of 10, 30 and 20 for levels 1 to 3, level 3 gives 30.
    int largest = 0;
    for (const auto& row : rows_) {
        largest = std::max(largest, row.exp);
        if (row.level == level)
            break;
    }
    return largest;
}

std::int64_t VXGamePetExpMgr::levelsLike(int level, int direction) const
{
    if (getPetExpItemByLv(level))
        return 1;
    // Starts with the levels left in the range of int, this one included. That count can exceed an
    // int, hence the 64 bits.
    std::int64_t run = direction > 0 ? std::int64_t{std::numeric_limits<int>::max()} - level + 1
                                     : std::int64_t{level} - std::numeric_limits<int>::min() + 1;
    // The nearest held level in that direction ends the run: if the table holds 5 and 10, level 7
    // gives 3 going up (7, 8, 9) and 2 going down (7, 6).
    for (const auto& row : rows_) {
        const std::int64_t distance = direction > 0 ? std::int64_t{row.level} - level : std::int64_t{level} - row.level;
        if (distance > 0)
            run = std::min(run, distance);
    }
    return run;
}

int VXGamePetExpMgr::getReachLv(int level, int heldExp, int addedExp) const
{
    const std::int64_t largest = largestNeed(rows_);
    if (largest <= 0)
        return level;
    const auto* current = getPetExpItemByLv(level);
    // What is left after leaving the current level. A level that is missing or needs 0 is charged
    // the largest need.
    auto rest = std::int64_t{addedExp} + heldExp - (current && current->exp != 0 ? current->exp : largest);
    if (rest < 0)
        return level;

    int reached = level;
    for (const auto& row : rows_) {
        if (row.level <= level)
            continue;
        rest -= row.exp;
        reached = row.level;
        if (rest < 1)
            return reached;
    }
    // Rounded up. With needs of 100, 200 and 300 for levels 1 to 3, 1000 points at level 1 leave
    // 400 past the table, which is 2 more levels: 5.
    const auto levelsBeyond = (rest + largest - 1) / largest;
    return static_cast<int>(std::min<std::int64_t>(reached + levelsBeyond, std::numeric_limits<int>::max()));
}

void VXGamePetExpMgr::onReqData()
{
    // The manager outlives a login that is given up while loading.
    complete_ = false;
    loadFromDB();

    auto request = ownRequest<vx::req_pet_exp_lv>();
    request.set_updatetime(kTable.stamp());
    send(request);
}

void VXGamePetExpMgr::loadFromDB()
{
    // The load appends, so a second request would otherwise double the rows.
    rows_.clear();
    kTable.load([this](const SQLiteResult& row) { rows_.push_back({row.getInt(0), row.getInt(1)}); });
}

void VXGamePetExpMgr::onRspData(const vx::rsp_pet_exp_lv& answer)
{
    complete_ = true;
    // An empty answer keeps the rows loaded from the cache.
    if (answer.obj().empty())
        return;
    rows_.clear();
    if (!kTable.replaceAll(answer.updatetime(), answer.obj(), bindRow))
        return;
    mergeRows(rows_, &VXGamePetExpItem::level, answer.obj(), [](const auto& record) {
        return VXGamePetExpItem{record.lv(), record.exp()};
    });
}
