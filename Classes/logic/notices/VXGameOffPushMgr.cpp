/*
 * Asks the server for the notification schedule and stores the answer in a local table. Whenever
 * that table is emptied or replaced, the rows queued in the push service's own database are
 * deleted as well, so that it does not go on showing the old schedule. No schedule is held in
 * memory.
 */
#include "logic/notices/VXGameOffPushMgr.h"

#include "app/bridges/JavaBridges.h"
#include "engine/Files.h"
#include "gamebase/CachedTable.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "proto/msg_offpush.pb.h"

namespace {

// The copy for the push service reads these columns by position.
const CachedTable kTable({
    .file = "offpush.db",
    .stampKey = "vx.rsp_offpush",
    .create = "CREATE TABLE IF NOT EXISTS tPush(   overrideid TEXT PRIMARY KEY,   times TEXT,   vibrate TEXT,"
              "   warningtone TEXT,   duration TEXT,   start INTEGER,   type TEXT,   title TEXT,   content TEXT,"
              "   url TEXT);",
    .replace =
        "REPLACE INTO tPush(overrideid, times, vibrate, warningtone, duration, start, type, title, content, url) "
        "VALUES(?,?,?,?,?,?,?,?,?,?)",
    .clear = "DELETE FROM tPush;",
});

void bindRow(SQLiteQuery& row, const vx::obj_offpush_item& item)
{
    // The values are bound by position, so their order has to stay that of the column list in the
    // table's replace statement.
    row << item.overrideid() << item.times() << item.vibrate() << item.warningtone() << item.duration() << item.start()
        << item.type() << item.title() << item.content() << item.url();
}

void clearSchedule(std::optional<int> stamp)
{
    kTable.clear(stamp);
    VXGameOffPushMgr::dropQueuedNotifications();
}

} // namespace

VXGameOffPushMgr::VXGameOffPushMgr()
{
    handlers_.on(this, &VXGameOffPushMgr::onRspOffPush);
}

void VXGameOffPushMgr::onReqOffPush()
{
    // No row is read; this finds a corrupt file before its stamp is sent.
    kTable.load(nullptr);

    auto request = ownRequest<vx::req_offpush>();
    // The stamp tells the server which schedule the device already holds.
    request.set_updatetime(kTable.stamp());
    request.set_channel(QvNativePhoneUtils::getChannel());
    request.set_appid(GameComm::getAppId());
    send(request);
}

void VXGameOffPushMgr::clearOffPushDB()
{
    // No stamp is passed on, since this clearing does not come from an answer that would bring
    // one.
    clearSchedule(std::nullopt);
}

void VXGameOffPushMgr::dropQueuedNotifications()
{
    const std::string path = GameComm::getNotifyDBPath();
    SQLiteDB database;
    // Without the file there is no queue to empty, so a missing one is simply passed over.
    if (engine::files::isFile(path) && database.open(path))
        database.exec("DELETE FROM notify;");
}

void VXGameOffPushMgr::onRspOffPush(const vx::rsp_offpush& answer)
{
    received_ = true;
    // A delete order empties the table under the answer's stamp. Otherwise the queue is dropped
    // only once the new rows are stored; if that fails, it stays as it was.
    if (answer.opt() == vx::rsp_offpush::OPT_DELETE)
        clearSchedule(answer.updatetime());
    else if (kTable.replaceInFile(answer.updatetime(), answer.items(), bindRow))
        dropQueuedNotifications();
}
