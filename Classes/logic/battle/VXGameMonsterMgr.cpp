/*
 * Keeps monsters and monster types in two maps, each backed by an SQLite table, and brings both up
 * to date from the server. load() fills the maps from the cache first and then sends each table's
 * stamp, so lookups can be served before an answer comes. An answer goes through merge() first,
 * and the maps follow just when it returns true. Rows are bound and read by position, so the
 * column lists, the bind functions and the read functions must keep one order.
 */
#include "logic/battle/VXGameMonsterMgr.h"

#include "gamebase/CachedTable.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "logic/map/NameColor.h"
#include "proto/msg_monster.pb.h"

#include <fmt/format.h>

namespace {

// IF NOT EXISTS leaves a table already on disk as it is, so a column added to this text does not
// reach it through this statement. A new column also needs a mark in VALUES, eleven now, and a
// value in bindType().
const CachedTable kTypes({
    .file = "monster.db",
    .stampKey = "vx.rsp_monstertype",
    .create = "CREATE TABLE IF NOT EXISTS tMonsterType(   fMonsterType INTEGER PRIMARY KEY,   fMonsterName TEXT,"
              "   fFileName INTEGER,   fActSkillId INTEGER,   fAttackId INTEGER,   fMaxQuality INTEGER,"
              "   fClass      INTEGER,   fFeature    INTEGER,   fFeatureDesc  TEXT,   fSound  TEXT,"
              "   fAttactType  INTEGER);",
    .select = "SELECT * FROM tMonsterType",
    .replace = "REPLACE INTO tMonsterType(fMonsterType, fMonsterName, fFileName, fActSkillId, fAttackId, fMaxQuality, "
               "fClass, fFeature, fFeatureDesc, fSound,fAttactType) VALUES(?,?,?,?,?,?,?,?,?,?,?)",
});

// Shares its file with the types but has a stamp key of its own. Columns 5 to 17 hold the thirteen
// attributes, between the span type and the colour.
const CachedTable kMonsters({
    .file = "monster.db",
    .stampKey = "vx.rsp_monster",
    .create = "CREATE TABLE IF NOT EXISTS tMonster(   fMonsterId INTEGER PRIMARY KEY,   fMonsterType INTEGER,"
              "   fMonsterName TEXT,   fMonsterLevel    INTEGER,   fFSpanType       INTEGER,"
              "   fMonsterHP       INTEGER,   fMonsterSP       INTEGER,   fMonsterSpeed    INTEGER,"
              "   fMonsterPAttAck  INTEGER,   fMonsterPArmor   INTEGER,   fMonsterMAttAck  INTEGER,"
              "   fMonsterMArmor   INTEGER,   fMonsterPHit     INTEGER,   fMonsterPDodge   INTEGER,"
              "   fMonsterPCrit    INTEGER,   fMonsterPAvoidCrit  INTEGER,   fMonsterPBlock      INTEGER,"
              "   fMonsterPAvoidBlock INTEGER,   fNameColor          TEXT);",
    .select = "SELECT * FROM tMonster",
    .replace = "REPLACE INTO tMonster(fMonsterId, fMonsterType, fMonsterName,fMonsterLevel,fFSpanType,fMonsterHP,"
               "fMonsterSP,fMonsterSpeed,fMonsterPAttAck,fMonsterPArmor,fMonsterMAttAck,fMonsterMArmor,fMonsterPHit,"
               "fMonsterPDodge,fMonsterPCrit,fMonsterPAvoidCrit,fMonsterPBlock,fMonsterPAvoidBlock, fNameColor) "
               "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
});

using Span = VXGameFightAttrSpan;

engine::Color monsterNameColor(std::string_view text)
{
    // substr() stops at the end of the text, so a short or empty one does not throw here.
    return parseNameColor(text.substr(0, kNameColorLength));
}

void bindType(SQLiteQuery& row, const vx::obj_monstertype& item)
{
    row << item.monstertype() << item.name() << item.filename() << item.activeskillid() << item.attackid()
        << item.maxquality() << item.class_() << item.feature() << item.featuredesc() << item.sound()
        << item.attacktype();
}

std::string colourText(engine::Color colour)
{
    // Two hex digits a channel, padded with zero: 255, 128, 10 gives ff800a.
    return fmt::format("{:02x}{:02x}{:02x}", colour.r, colour.g, colour.b);
}

// A row without a colour keeps the one held, in the file as in memory.
void bindMonster(SQLiteQuery& row, const vx::obj_monster& item, const VXGameMonsterItem* held)
{
    const Span span(item.fightspan());
    row << item.monsterid() << item.monstertype() << item.name() << item.level() << span.type;
    // The list must have one attribute for each attribute column, in the table's order.
    // readMonster() walks the same list, which keeps writing and reading in step.
    for (const auto attribute : kSpanColumnOrder)
        row << span.*attribute;
    // REPLACE writes the whole row anew, so a colour left out would be lost from the file. The
    // held one is turned back into text instead.
    row << (item.has_namecolor() || !held ? item.namecolor() : colourText(held->nameColor));
}

VXGameMonsterTypeItem readType(const SQLiteResult& row)
{
    // Fills the struct by position, so the order here follows its fields as well as the columns.
    return {row.getInt(0), row.getString(1), row.getInt(2),    row.getInt(3),    row.getInt(4), row.getInt(5),
            row.getInt(6), row.getInt(7),    row.getString(8), row.getString(9), row.getInt(10)};
}

VXGameMonsterTypeItem toType(const vx::obj_monstertype& item)
{
    return {item.monstertype(), item.name(),       item.filename(),  item.activeskillid(),
            item.attackid(),    item.maxquality(), item.class_(),    item.feature(),
            item.featuredesc(), item.sound(),      item.attacktype()};
}

VXGameMonsterItem readMonster(const SQLiteResult& row)
{
    int column = 4;
    // Any stored number other than kPercentages reads as kValues.
    Span span(row.getInt(column++) == Span::kPercentages ? Span::kPercentages : Span::kValues);
    for (const auto attribute : kSpanColumnOrder)
        span.*attribute = row.getInt(column++);
    // After the loop column stands at 18, the colour: 4 was the span type, and the thirteen
    // attributes took 5 to 17.
    return {row.getInt(0), row.getInt(1), row.getString(2),
            row.getInt(3), span,          monsterNameColor(row.getString(column))};
}

template <class Request>
void requestChanges(const CachedTable& table)
{
    auto request = ownRequest<Request>();
    request.set_lastupdatetime(table.stamp());
    send(request);
}

} // namespace

void VXGameMonsterMgr::load()
{
    handlers_.on(this, &VXGameMonsterMgr::rspResUpdate);
    handlers_.on(this, &VXGameMonsterMgr::rspDataUpdate);
    // Destroys the rows, so pointers handed out by the find methods end here.
    monsters_.clear();
    types_.clear();
    kMonsters.load([this](const SQLiteResult& row) { monsters_[row.getInt(0)] = readMonster(row); });
    kTypes.load([this](const SQLiteResult& row) { types_[row.getInt(0)] = readType(row); });
    requestChanges<vx::req_monstertype>(kTypes);
    requestChanges<vx::req_monster>(kMonsters);
}

const VXGameMonsterItem* VXGameMonsterMgr::findMonsterItemById(int monsterId) const
{
    return findValue(monsters_, monsterId);
}

const VXGameMonsterTypeItem* VXGameMonsterMgr::findMonsterType(int typeId) const
{
    return findValue(types_, typeId);
}

void VXGameMonsterMgr::rspResUpdate(const vx::rsp_monstertype& answer)
{
    // Set before the merge, so isComplete() counts the answer even when merge() returns false and
    // the map stays as it was.
    typesReceived_ = true;
    if (!kTypes.merge(answer.lastupdatetime(), answer.items(), bindType))
        return;
    for (const auto& item : answer.items())
        types_[item.monstertype()] = toType(item);
}

void VXGameMonsterMgr::rspDataUpdate(const vx::rsp_monster& answer)
{
    monstersReceived_ = true;
    const auto bind = [this](SQLiteQuery& row, const vx::obj_monster& item) {
        // The map is changed further down, after merge(), so the row found here still has the
        // colour from before this answer.
        bindMonster(row, item, findMonsterItemById(item.monsterid()));
    };
    if (!kMonsters.merge(answer.lastupdatetime(), answer.items(), bind))
        return;
    for (const auto& item : answer.items()) {
        // Makes an entry for a new id but edits a known one in place, since an answer without a
        // colour must leave the old colour standing.
        auto& monster = monsters_[item.monsterid()];
        monster.monsterId = item.monsterid();
        monster.monsterType = item.monstertype();
        monster.setMonsterName(item.name());
        monster.level = item.level();
        monster.fightSpan = item.fightspan();
        if (item.has_namecolor())
            monster.nameColor = monsterNameColor(item.namecolor());
    }
}
