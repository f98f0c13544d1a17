/*
 * Shows the cached announcements first and then replaces them with the server's. The handler is
 * registered before the request goes out, and the list in memory is filled from the table at start
 * and from the answer later, in the same order of fields.
 */
#include "logic/notices/VXGameSetNoticeMgr.h"

#include "app/bridges/JavaBridges.h"
#include "gamebase/CachedTable.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "proto/msg_announ.pb.h"

namespace {

const CachedTable kTable({
    .file = "setNotice.db",
    .stampKey = "vx.req_announcement", // stored under the request's name, and never sent
    .create = "CREATE TABLE IF NOT EXISTS tNotice (   fId INTEGER PRIMARY KEY,   fTitle TEXT,   fContent TEXT,"
              "   fBeginTime INTEGER,   fEndTime INTEGER);",
    .select = "SELECT * FROM tNotice ",
    .replace = "INSERT INTO tNotice( fId ,fTitle, fContent,fBeginTime,fEndTime  ) VALUES( ?,?,?,?,?);",
    .clear = "delete from tNotice ",
});

} // namespace

void VXGameSetNoticeMgr::initDefaultData()
{
    handlers_.on(this, &VXGameSetNoticeMgr::onRspNotice);
    loadFromDb();
    reqNotice();
}

void VXGameSetNoticeMgr::reqNotice()
{
    vx::req_announcement request;
    // The stamp is 0 whatever the cache holds, so the request does not depend on what was stored.
    request.set_updatetime(0);
    request.set_channel(QvNativePhoneUtils::getChannel());
    send(request);
}

NoticeInfo VXGameSetNoticeMgr::getNoticeInfo(int index) const
{
    const auto* notice = rowAt(notices_, index);
    return notice ? *notice : NoticeInfo{};
}

void VXGameSetNoticeMgr::loadFromDb()
{
    clearAllData();
    kTable.load([this](const SQLiteResult& row) {
        // Column 0 is only the row's place in the list and is not read; the title starts at column
        // 1.
        notices_.push_back({row.getString(1), row.getString(2), row.getInt(3), row.getInt(4)});
    });
}

void VXGameSetNoticeMgr::onRspNotice(const vx::rsp_announcement& answer)
{
    // Set for an empty answer too: isComplete means that the server has replied, not that there
    // are notices.
    loaded_ = true;
    if (!answer.annoucement().empty())
        clearAllData();

    int position = 0;
    // The key is the item's place in the answer, counted 0, 1, 2, so two items of one answer
    // cannot clash in the plain INSERT. The counter is shared by reference and moves on with each
    // row bound.
    const auto bindRow = [&position](SQLiteQuery& row, const auto& item) {
        row << position++ << item.title() << item.content() << item.begintime() << item.endtime();
    };
    // An answer without a time is passed on as having no stamp, rather than as a stamp of 0.
    const auto stamp = answer.has_updatetime() ? std::optional(answer.updatetime()) : std::nullopt;
    if (!kTable.replaceAll(stamp, answer.annoucement(), bindRow))
        return;
    for (const auto& item : answer.annoucement())
        notices_.push_back({item.title(), item.content(), item.begintime(), item.endtime()});
}
