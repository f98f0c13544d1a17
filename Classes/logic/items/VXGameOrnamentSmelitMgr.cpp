/*
 * Fills a list of rows from a SQLite cache and keeps both up to date from server answers. At the
 * start the list is emptied and loaded from the cache, and a request goes out with the cache's
 * stamp. The answer passes through the cache first, bound by bindRow, and then into the list,
 * converted by toItem. The finders scan that list and return pointers into it, so a reload or a
 * merge can leave such a pointer dangling.
 */
#include "logic/items/VXGameOrnamentSmelitMgr.h"

#include "gamebase/CachedTable.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "proto/msg_ornament_smelit.pb.h"

namespace {

// loadFromDb reads SELECT * by position, so the column order of the create statement matters: the
// blob is column 8 and fMarryLv column 9. The ten names in the replace statement must stay in the
// order in which bindRow binds them.
const CachedTable kTable({
    .file = "smelit.db",
    .stampKey = "vx.rsp_ornament_smelit",
    .create = "CREATE TABLE IF NOT EXISTS tSmelit(   fArticleId INTEGER ,   fClass INTEGER ,   fName TEXT ,"
              "   fDesc TEXT ,   fColor TEXT ,   fIcon TEXT ,   fSellPrice INTEGER ,   fTradePrice INTEGER ,"
              "   fSpan BLOB,   fMarryLv INTEGER,CONSTRAINT pKey PRIMARY KEY ( fArticleId,fClass, fMarryLv ));",
    .select = "SELECT * FROM tSmelit",
    .replace = "REPLACE INTO tSmelit( fArticleId, fClass, fName, fDesc, fColor, fIcon,fSellPrice, fTradePrice, fSpan,"
               " fMarryLv) VALUES(?,?,?,?,?,?,?,?,?,?)",
});

void bindRow(SQLiteQuery& row, const vx::obj_ornament_smelit& record)
{
    row << record.articlesid() << record.class_() << record.name() << record.desc() << record.color() << record.icon()
        << record.sellprice() << record.tradeprice() << SQLiteBlob{record.obj().SerializePartialAsString()}
        << record.marryringlv();
}

VXGameOrnamentSmelitItem toItem(const vx::obj_ornament_smelit& record)
{
    return {record.articlesid(),  record.class_(),
            record.name(),        record.desc(),
            record.color(),       record.icon(),
            record.sellprice(),   record.tradeprice(),
            record.marryringlv(), VXGameFightAttrSpan(record.obj())};
}

// These must be the three primary key columns of tSmelit, or a record could replace a row in the
// cache and yet be added beside it in the list.
auto keyOf(const VXGameOrnamentSmelitItem& row)
{
    return std::tuple(row.articleId, row.smelitClass, row.marryLevel);
}

} // namespace

bool VXGameOrnamentSmelitItem::setExtendData(const std::string& bytes)
{
    vx::obj_fightspan record;
    if (!record.ParseFromString(bytes))
        return false;
    span = record;
    return true;
}

VXGameOrnamentSmelitMgr::VXGameOrnamentSmelitMgr()
{
    // Registered here and not in initDefaultData, which runs again at each login.
    handlers_.on(this, &VXGameOrnamentSmelitMgr::onRspOrnamentSmelit);
}

void VXGameOrnamentSmelitMgr::initDefaultData()
{
    complete_ = false;
    rows_.clear();
    loadFromDb();
    reqOrnamentSmelit();
}

void VXGameOrnamentSmelitMgr::reqOrnamentSmelit()
{
    vx::req_ornament_smelit request;
    request.set_updatetime(kTable.stamp());
    send(request);
}

const VXGameOrnamentSmelitItem* VXGameOrnamentSmelitMgr::findItem(int articleId, int smelitClass, int marryLevel) const
{
    for (const auto& row : rows_) {
        if (row.articleId == articleId && row.smelitClass == smelitClass &&
            (marryLevel < 1 || row.marryLevel == marryLevel))
            return &row;
    }
    return nullptr;
}

const VXGameOrnamentSmelitItem* VXGameOrnamentSmelitMgr::findHighestItem(int articleId, int aboveClass,
                                                                         long long upToClass, int marryLevel) const
{
    const VXGameOrnamentSmelitItem* highest = nullptr;
    for (const auto& row : rows_) {
        if (row.articleId != articleId || row.smelitClass <= aboveClass || row.smelitClass > upToClass ||
            (marryLevel >= 1 && row.marryLevel != marryLevel))
            continue;
        // The strict comparison keeps the earliest row of equal classes. With aboveClass 2 and
        // upToClass 5, rows of classes 2, 4, 4 and 6 give the first 4.
        if (!highest || row.smelitClass > highest->smelitClass)
            highest = &row;
    }
    return highest;
}

int VXGameOrnamentSmelitMgr::getMaxClass(int articleId) const
{
    int highest = 0;
    for (const auto& row : rows_) {
        if (row.articleId == articleId)
            highest = std::max(highest, row.smelitClass);
    }
    return highest;
}

void VXGameOrnamentSmelitMgr::loadFromDb()
{
    kTable.load([this](const SQLiteResult& row) {
        rows_.push_back({row.getInt(0), row.getInt(1), row.getString(2), row.getString(3), row.getString(4),
                         row.getString(5), row.getInt(6), row.getInt(7), row.getInt(9)});
        rows_.back().setExtendData(std::string(row.getBlob(8).bytes));
    });
}

void VXGameOrnamentSmelitMgr::onRspOrnamentSmelit(const vx::rsp_ornament_smelit& answer)
{
    // Set before the merge is tried, so an answer that merge turns down still ends the wait of the
    // loading step that polls isComplete.
    complete_ = true;
    const auto stamp = answer.has_updatetime() ? std::optional(answer.updatetime()) : std::nullopt;
    if (!kTable.merge(stamp, answer.obj(), bindRow))
        return;
    mergeRows(rows_, keyOf, answer.obj(), toItem);
}
