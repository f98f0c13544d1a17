/*
 * Sends the steps of a wedding and the ring upgrades, and keeps the data around them: the ring
 * levels, cached in a local database, and the wedding grades with their prices, held only in
 * memory. initDefaultValue registers the handlers, reads the cached rings and then asks for both
 * sets of data. Answers to a wedding step or an upgrade are not stored; they go on to the
 * observers after their tip, if there is one, has been shown.
 */
#include "logic/marriage/VXGamePlayerMarriage.h"

#include "app/bridges/CCUmeng.h"
#include "gamebase/CachedTable.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "proto/msg_marry.pb.h"

namespace {

using Ring = VXGamePlayerObjMarryRingConf;
using RingRecord = vx::rsp_marry_ring_conf::obj_conf;

const RegisterDataModule<VXGamePlayerMarriage> registration;

const CachedTable kRingTable({
    .file = "marryring.db",
    .stampKey = "vx.rsp_marry_ring_conf",
    .create = "CREATE TABLE IF NOT EXISTS tMarry(   fLv INTEGER PRIMARY KEY,   fLikenum INTEGER,   fRingname TEXT,"
              "   fPicturename TEXT,   fSpan BLOB,   fItem BLOB);",
    .select = "SELECT * FROM tMarry",
    .replace = "REPLACE INTO tMarry(fLv, fLikenum, fRingname, fPicturename, fSpan, fItem) VALUES(?,?,?,?,?,?)",
});

void bindRow(SQLiteQuery& row, const RingRecord& record)
{
    // The span and the item are nested messages, so they are stored as serialized bytes in the
    // BLOB columns. readRow parses them back from columns 4 and 5.
    row << record.lv() << record.likenum() << record.ringname() << record.picturename()
        << SQLiteBlob{record.span().SerializeAsString()} << SQLiteBlob{record.item().SerializeAsString()};
}

RingRecord readRow(const SQLiteResult& row)
{
    // Rebuilds the server's record and not a Ring, so cached rows and fresh answers share one
    // conversion, toRing.
    RingRecord record;
    record.set_lv(row.getInt(0));
    record.set_likenum(row.getInt(1));
    record.set_ringname(row.getString(2));
    record.set_picturename(row.getString(3));
    row.getBlob(4).parseInto(*record.mutable_span());
    row.getBlob(5).parseInto(*record.mutable_item());
    return record;
}

Ring toRing(const RingRecord& record)
{
    Ring ring;
    ring.setLv(record.lv());
    ring.setLikeNum(record.likenum());
    ring.setRingName(record.ringname());
    ring.setPictureName(record.picturename());
    ring.setFightSpan(record.span());
    ring.setArticles(record.item());
    return ring;
}

} // namespace

void VXGamePlayerObjMarryRingConf::setArticles(const vx::obj_articlesitem& record)
{
    articles_ = {record.articlesid(), record.count()};
}

bool VXGamePlayerMarriage::initDefaultValue()
{
    handlers_.on(this, &VXGamePlayerMarriage::rspMarry);
    handlers_.on(this, &VXGamePlayerMarriage::rspMarryReady);
    handlers_.on(this, &VXGamePlayerMarriage::rspUpMarryRing);
    handlers_.on(this, &VXGamePlayerMarriage::onRspRingConf);
    loadRingConf();
    // The result covers this request alone; whether the ring table's request was sent does not
    // show in it.
    return send(ownRequest<vx::req_marry_ready>());
}

bool VXGamePlayerMarriage::reqMarry(int userId, int playerId, vx::MARRY_STATUS step, int grade)
{
    auto request = ownRequest<vx::req_marry>();
    // The ids go out as a pair or not at all: a user id of 7 with a player id of kNone leaves both
    // fields unset.
    if (userId != kNone && playerId != kNone) {
        request.set_marryuserid(userId);
        request.set_marryplayerid(playerId);
    }
    request.set_sta(step);
    if (grade != kNone) {
        request.set_grade(grade);
        // Kept for rspMarry, which takes the grade for its statistics event from here and not from
        // the answer.
        requestedGrade_ = grade;
    }
    return send(request);
}

bool VXGamePlayerMarriage::reqUpMarryRing(vx::OPT_SOME action)
{
    auto request = ownRequest<vx::req_up_marry_ring>();
    request.set_opt(action);
    return send(request);
}

const WeddingGrade* VXGamePlayerMarriage::getObjReadyByIndex(int index) const
{
    return rowAt(grades_, index);
}

const WeddingGrade* VXGamePlayerMarriage::getObjReadyByLv(int grade) const
{
    // Compares the lv of each grade, which need not match its position in the list, so a level is
    // no substitute for the index of getObjReadyByIndex.
    return findRow(grades_, &WeddingGrade::lv, grade);
}

const Ring* VXGamePlayerMarriage::getRingConfByIndex(int index) const
{
    return rowAt(rings_, index);
}

const Ring* VXGamePlayerMarriage::getRingConfByLv(int level) const
{
    return findRow(rings_, &Ring::getLv, level);
}

void VXGamePlayerMarriage::loadRingConf()
{
    // The cached rows are in place before the request goes out, so the answer is merged into them.
    loadDataFromDB();
    auto request = ownRequest<vx::req_marry_ring_conf>();
    request.set_updatetime(kRingTable.stamp());
    send(request);
}

void VXGamePlayerMarriage::loadDataFromDB()
{
    kRingTable.load([this](const SQLiteResult& row) { rings_.push_back(toRing(readRow(row))); });
}

void VXGamePlayerMarriage::onRspRingConf(const vx::rsp_marry_ring_conf& answer)
{
    // Set ahead of the merge, so the ring table counts as loaded even if the merge returns false
    // and the cached rows stay in use.
    ringTableLoaded_ = true;
    if (!kRingTable.merge(answer.updatetime(), answer.obj(), bindRow))
        return;
    // The level identifies a ring here just as it does in the database, where it is the primary
    // key.
    mergeRows(rings_, &Ring::getLv, answer.obj(), [](const auto& record) { return toRing(record); });
}

void VXGamePlayerMarriage::rspMarry(const vx::rsp_marry& answer)
{
    if (answer.has_tip())
        screens::tip(answer.tip());
    // Without a grade from an earlier reqMarry no event is sent, but the observers are notified
    // either way.
    if (requestedGrade_) {
        auto attributes = CCUmeng::playerAttributes();
        CCUmeng::setAttrMarryGrade(attributes, *requestedGrade_);
        CCUmeng::event("vxev_marry", attributes);
    }
    marryObservers_.notify(answer);
}

void VXGamePlayerMarriage::rspMarryReady(const vx::rsp_marry_ready& answer)
{
    // Comes before the account check, so an answer that names another account still completes this
    // part of loading, while its grades and prices are ignored.
    setComplete();
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;

    // The grades are replaced as a whole, not merged by level as the rings are. Pointers from
    // getObjReadyByIndex and getObjReadyByLv end here.
    grades_.clear();
    // The values are matched to WeddingGrade's fields by position alone. The first seven fields
    // are all int, so a swapped pair would still compile.
    for (const auto& item : answer.item())
        grades_.push_back({item.lv(), item.articlesid(), item.count(), item.adtime(), item.boxnum(), item.likenum(),
                           item.ringlv(), item.name()});
    // A price that the answer leaves out keeps its former value, which is 0 at the start.
    if (answer.has_marryadprice())
        advertisementPrice_ = answer.marryadprice();
    if (answer.has_devorceprice())
        divorcePrice_ = answer.devorceprice();
}

void VXGamePlayerMarriage::rspUpMarryRing(const vx::rsp_up_marry_ring& answer)
{
    if (answer.has_tip())
        screens::tip(answer.tip());
    ringObserver_.notify(answer);
}
