/*
 * Holds the NPC table in memory by id, filled from the local database and then from the server's
 * answer. Both ways go through put, which turns the colour text into a colour. Notices about NPCs
 * are not stored but passed on to the observers. Their handlers are registered in the constructor,
 * the one for the table's answer in load, before the request is sent.
 */
#include "logic/map/VXGameNpcMgr.h"

#include "gamebase/CachedTable.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "logic/map/NameColor.h"
#include "proto/msg_npc.pb.h"

namespace {

const CachedTable kTable({
    .file = "mapdata.db",
    .stampKey = "vx.rsp_npc",
    .create = "CREATE TABLE IF NOT EXISTS tNpc(   fId INTEGER PRIMARY KEY,   fName TEXT,   fLevel INTEGER,"
              "   fFilename INTEGER,   fType INTEGER,   fNameColor TEXT);",
    .select = "SELECT * FROM tNpc",
    .replace = "REPLACE INTO tNpc(fId, fName, fLevel, fFilename, fType, fNameColor) VALUES(?,?,?,?,?,?)",
});

void bindRow(SQLiteQuery& row, const vx::obj_npc& item)
{
    // The order is that of the column list in the replace statement, and load reads the same
    // columns back by position, 0 to 5.
    row << item.npcid() << item.ncpname() << item.level() << item.filename() << item.type() << item.namecolor();
}

} // namespace

void VXGameNpcItem::setNpcNameColor(std::string_view digits)
{
    nameColor = parseNameColor(digits);
}

VXGameNpcMgr::VXGameNpcMgr()
{
    handlers_.on(this, &VXGameNpcMgr::onRefreshNpc);
    handlers_.on(this, &VXGameNpcMgr::onMasterNpc);
    handlers_.on(this, &VXGameNpcMgr::onRoleNpc);
}

void VXGameNpcMgr::load()
{
    handlers_.on(this, &VXGameNpcMgr::onNpcDataRsp);
    npcs_.clear();
    kTable.load([this](const SQLiteResult& row) {
        // The empty braces leave the colour at its default until put sets it from the text in
        // column 5.
        put({row.getInt(0), row.getString(1), row.getInt(2), row.getInt(3), row.getInt(4), {}}, row.getString(5));
    });

    auto request = ownRequest<vx::req_npc>();
    request.set_lastupdatetime(kTable.stamp());
    send(request);
}

const VXGameNpcItem* VXGameNpcMgr::findNpcItemById(int npcId) const
{
    return findValue(npcs_, npcId);
}

void VXGameNpcMgr::onNpcDataRsp(const vx::rsp_npc& answer)
{
    // Marks the table as received even when the merge below returns false.
    received_ = true;
    if (!kTable.merge(answer.lastupdatetime(), answer.items(), bindRow))
        return;
    for (const auto& item : answer.items())
        put({item.npcid(), item.ncpname(), item.level(), item.filename(), item.type(), {}}, item.namecolor());
}

void VXGameNpcMgr::put(VXGameNpcItem npc, std::string_view nameColor)
{
    npc.setNpcNameColor(nameColor);
    // A held id has its item overwritten in place, a new id gets an item of its own.
    auto& held = npcs_[npc.npcId];
    held = std::move(npc);
}
