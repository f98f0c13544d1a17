// The farm's message board. The own farm's latest messages are kept in a file per role, and the server is told how far
// that file goes, so that it sends only newer ones.

#include "logic/farm/VXGameFarmMgr.h"

#include "engine/Files.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/SQLiteDB.h"
#include "proto/msg_family.pb.h"

#include <fmt/format.h>

#include <filesystem>

namespace {

// Caps both the list in memory, in addOwnMessage, and the rows of the table, in writeMessages.
constexpr int kMaxMessages = 100;

constexpr char kCreate[] =
    "CREATE TABLE IF NOT EXISTS tFarmMsg(fIndex INTEGER, fTime INTEGER, fStr TEXT, PRIMARY KEY(fIndex));";
// An INTEGER primary key is SQLite's rowid, so the plain scan runs by ascending fIndex.
// readMessages reads the columns by their position in kCreate, and deleteOldest takes the first
// row as the oldest.
constexpr char kSelect[] = "SELECT * FROM tFarmMsg";
constexpr char kReplace[] = "REPLACE INTO tFarmMsg(fIndex, fTime, fStr) VALUES(?, ?, ?)";
constexpr char kDelete[] = "delete from tFarmMsg  where fIndex = ?";

using Message = VXGameFarmMgr::Event_info;

// A missing file or table is created, and a corrupt file started afresh.
bool openMessageFile(SQLiteDB& db)
{
    if (ownUserId() == 0 || ownPlayerId() == 0)
        return false;

    const auto path = engine::files::writablePath() + fmt::format("{}_{}.db", ownUserId(), ownPlayerId());
    const auto open = [&] { return db.open(path) && db.exec(kCreate); };
    if (open())
        return true;
    // Only a corrupt file may be deleted; after another failure its messages stay on disk.
    if (!db.isCorrupt())
        return false;
    db.close();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return open();
}

// By ascending index.
std::vector<Message> readMessages(SQLiteDB& db)
{
    std::vector<Message> messages;
    auto select = db.query(kSelect);
    for (auto row = select.query(); row.fetch_row();)
        messages.push_back({row.getInt(0), row.getInt(1), row.getString(2), true});
    return messages;
}

// False also when the table is empty.
bool deleteOldest(SQLiteDB& db)
{
    auto select = db.query(kSelect);
    auto row = select.query();
    return row.fetch_row() && (db.query(kDelete) << row.getInt(0)).exec();
}

bool writeMessages(SQLiteDB& db, const std::vector<Message>& messages)
{
    // Counts the rows as they will be after each insert. With 99 stored and three new ones it
    // reaches 100, 101 and 102, so the second and the third each push out the oldest row.
    auto rows = std::ssize(readMessages(db));
    if (!db.begin())
        return false;
    for (const auto& message : messages) {
        if (++rows > kMaxMessages && !deleteOldest(db))
            return false;
        if (!(db.query(kReplace) << message.index << message.time << message.text).exec())
            return false;
    }
    return db.commit();
}

} // namespace

void VXGameFarmMgr::onReq_msg(int saveIndex)
{
    auto request = ownRequest<vx::req_msg>();
    if (saveIndex >= 0)
        request.set_saveindex(saveIndex);
    send(request);
}

void VXGameFarmMgr::loadMsgFromDB()
{
    if (SQLiteDB db; openMessageFile(db))
        ownMessages_ = readMessages(db);
}

// A visited farm's events are kept as text alone and never stored. The own farm's need an index,
// the key of the table; those without one are skipped.
void VXGameFarmMgr::onRsp_msg(const vx::rsp_msg& answer)
{
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;

    for (const auto& event : answer.event()) {
        if (shown_.isOther)
            shown_.messages.push_back({.text = event.event()});
        else if (event.has_index())
            addOwnMessage({event.index(), event.has_time() ? event.time() : farm::kUnknown, event.event()});
    }
    observers_.notify(kMessagesArrived, answer);
}

void VXGameFarmMgr::addOwnMessage(Event_info message)
{
    // A negative index could not be acknowledged, as onReq_msg would take it for a request. A
    // known index is a message sent again, and the first copy stays.
    if (message.index < 0 || findRow(ownMessages_, &Event_info::index, message.index))
        return;
    ownMessages_.push_back(std::move(message));
    setisNeedSaveMsg(true);
    if (std::ssize(ownMessages_) > kMaxMessages)
        ownMessages_.erase(ownMessages_.begin());
}

// When opening or writing fails, the flag and the unsaved marks stay as they were, so the next
// call tries the same messages again.
void VXGameFarmMgr::saveMsgToDB()
{
    if (!getisNeedSaveMsg())
        return;

    std::vector<Message> unsaved;
    std::ranges::remove_copy_if(ownMessages_, std::back_inserter(unsaved), &Message::saved);
    // The server drops what is acknowledged, so nothing counts as saved before the commit.
    if (SQLiteDB db; unsaved.empty() || !openMessageFile(db) || !writeMessages(db, unsaved))
        return;

    for (auto& message : ownMessages_)
        message.saved = true;
    // The copy keeps the order of arrival, so after storing 7, 8 and 9 the server is told 9.
    onReq_msg(unsaved.back().index);
    setisNeedSaveMsg(false);
}
