/*
 * Keeps three tables in memory: the maps by id, the exits between maps and the positions of NPCs.
 * load fills them from the local database and then sends the server each table's stamp to ask for
 * changes. An answer is first merged into the database and, when that returns true, into memory as
 * well, so that both hold the same rows. The answers also set the received flags on which
 * isComplete depends. The find methods return pointers into these containers.
 */
#include "logic/map/VXGameMapMgr.h"

#include "gamebase/CachedTable.h"
#include "gamebase/GameManager.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Text.h"
#include "proto/msg_map.pb.h"
#include "proto/msg_scene.pb.h"

namespace {

// Rows are read by column position, as the select takes all columns. The order must therefore
// agree in the create statement, the replace list, bindMap and readMap. CREATE TABLE IF NOT EXISTS
// leaves an existing table as it is, so a changed column list does not reach a database file that
// already has the table.
const CachedTable kMaps({
    .file = "mapdata.db",
    .stampKey = "vx.rsp_map",
    .create = "CREATE TABLE IF NOT EXISTS tMaps(   fMapId INTEGER PRIMARY KEY ,   fType INTEGER ,   fMapName TEXT ,"
              "   fMapFile TEXT ,   fMapAttr INTEGER,   fMapOriginX  INTEGER,   fMapOriginY  INTEGER,"
              "   fMapMinLv    INTEGER,   fMapMaxLv    INTEGER,   fMapTaskId   INTEGER,   fMapTaskName TEXT,"
              "   fMapIndex    INTEGER,   fMapX        INTEGER,   fMapY        INTEGER,   fSuitMinLv   INTEGER,"
              "   fSuitMaxLv   INTEGER,   fWorldAttr   INTEGER,   fWorldTip    TEXT);",
    .select = "SELECT * FROM tMaps",
    .replace = "REPLACE INTO tMaps(fMapId, fType, fMapName, fMapFile, fMapAttr, fMapOriginX, fMapOriginY, fMapMinLv, "
               "fMapMaxLv, fMapTaskId, fMapTaskName, fMapIndex, fMapX, fMapY, fSuitMinLv, fSuitMaxLv, fWorldAttr, "
               "fWorldTip) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
});

// Shares its file with the two other tables but has its own stamp key, so each table is brought up
// to date separately. The key is the pair of map ids: there is one exit at most from one map to
// another, and the way back is a row of its own.
const CachedTable kEntries({
    .file = "mapdata.db",
    .stampKey = "vx.rsp_mapentry",
    .create = "CREATE TABLE IF NOT EXISTS tMapEntry(   fMapId INTEGER,   fToMapId INTEGER,   fPtX  INTEGER,"
              "   fPtY  INTEGER,   fToPtX  INTEGER,   fToPtY  INTEGER,CONSTRAINT pKey PRIMARY KEY (fMapId,fToMapId));",
    .select = "SELECT * FROM tMapEntry",
    .replace = "REPLACE INTO tMapEntry(fMapId, fToMapId, fPtX,fPtY, fToPtX,fToPtY) VALUES(?,?,?,?,?,?)",
});

// Keyed by map and NPC together, so an NPC may stand on several maps, but only once on each.
const CachedTable kMapNpcs({
    .file = "mapdata.db",
    .stampKey = "vx.rsp_mapnpc",
    .create = "CREATE TABLE IF NOT EXISTS tMapNpc(   fMapId INTEGER,   fNpcId INTEGER,   fPtX  INTEGER,"
              "   fPtY  INTEGER,   fDir  INTEGER,CONSTRAINT pKey PRIMARY KEY (fMapId,fNpcId));",
    .select = "SELECT * FROM tMapNpc",
    .replace = "REPLACE INTO tMapNpc(fMapId, fNpcId, fPtX,fPtY, fDir) VALUES(?,?,?,?,?)",
});

// Writes a point as two columns, x before y, so a single << in a bind function fills two
// placeholders. readPoint is the reverse and takes the given column and the one after it.
SQLiteQuery& operator<<(SQLiteQuery& row, const vx::obj_point& point)
{
    return row << point.point_x() << point.point_y();
}

engine::Vec2 toPoint(const vx::obj_point& point)
{
    return {point.point_x(), point.point_y()};
}

engine::Vec2 readPoint(const SQLiteResult& row, int column)
{
    return {row.getInt(column), row.getInt(column + 1)};
}

void bindMap(SQLiteQuery& row, const vx::obj_map& item)
{
    // These seventeen values fill the eighteen placeholders of the replace statement, because the
    // origin point takes two.
    row << item.mapid() << item.type() << item.mapname() << item.mapfile() << item.mapattr() << item.originpoint()
        << item.minlv() << item.maxlv() << item.maintaskid() << item.maintaskname() << item.mapindex()
        << item.worldmapx() << item.worldmapy() << item.suitminlv() << item.suitmaxlv() << item.worldmapattr()
        << item.worldmaptip();
}

void bindEntry(SQLiteQuery& row, const vx::obj_mapentry& item)
{
    row << item.mapid() << item.tomapid() << item.point() << item.topoint();
}

void bindMapNpc(SQLiteQuery& row, const vx::obj_mapnpc& item)
{
    row << item.mapid() << item.npcid() << item.point() << item.direction();
}

VXGameMapData readMap(const SQLiteResult& row)
{
    // The initializers must follow the order of the struct's fields, not that of the columns, so
    // the numbers jump: file comes from column 3 before name from 2, and maxLevel from 8 before
    // minLevel from 7. The origin takes columns 5 and 6, which is why minLevel is at 7.
    return {
        .mapId = row.getInt(0),
        .type = row.getInt(1),
        .file = leadingInt(row.getString(3)),
        .name = row.getString(2),
        .attr = row.getInt(4),
        .origin = readPoint(row, 5),
        .maxLevel = row.getInt(8),
        .minLevel = row.getInt(7),
        .mainTaskId = row.getInt(9),
        .mainTaskName = row.getString(10),
        .index = row.getInt(11),
        .worldX = row.getInt(12),
        .worldY = row.getInt(13),
        .suitMinLevel = row.getInt(14),
        .suitMaxLevel = row.getInt(15),
        .worldAttr = row.getInt(16),
        .worldTip = row.getString(17),
    };
}

VXGameMapData toMap(const vx::obj_map& item)
{
    // Has to give the same map as bindMap followed by readMap would. Otherwise a map would look
    // different in the session that receives it and in a later one that reads it from the cache.
    // For that reason the file goes through leadingInt here too.
    return {
        .mapId = item.mapid(),
        .type = item.type(),
        .file = leadingInt(item.mapfile()),
        .name = item.mapname(),
        .attr = item.mapattr(),
        .origin = toPoint(item.originpoint()),
        .maxLevel = item.maxlv(),
        .minLevel = item.minlv(),
        .mainTaskId = item.maintaskid(),
        .mainTaskName = item.maintaskname(),
        .index = item.mapindex(),
        .worldX = item.worldmapx(),
        .worldY = item.worldmapy(),
        .suitMinLevel = item.suitminlv(),
        .suitMaxLevel = item.suitmaxlv(),
        .worldAttr = item.worldmapattr(),
        .worldTip = item.worldmaptip(),
    };
}

// The same pair as the table's primary key, so lookups and merges in memory tell rows apart just
// as the database does.
std::pair<int, int> entryKey(const VXGameMapEntry& entry)
{
    return {entry.mapId, entry.toMapId};
}

std::pair<int, int> mapNpcKey(const VXGameMapNpc& npc)
{
    return {npc.mapId, npc.npcId};
}

// Serves the three tables alike, as each of their request types has a last update time to fill.
// Adding a table needs a request type with that setter.
template <class Request>
void requestChanges(const CachedTable& table)
{
    Request request;
    request.set_lastupdatetime(table.stamp());
    send(request);
}

} // namespace

bool VXGameMapMgr::load()
{
    if (!GameManager::getInstance())
        return false;

    // The order matters: the handlers are in place before a request goes out, and the cache is
    // read before an answer can add to it. loadFromDb clears the containers, so running it after
    // an answer would drop what that answer put into memory.
    handlers_.on(this, &VXGameMapMgr::rspMapData);
    handlers_.on(this, &VXGameMapMgr::rspMapEntry);
    handlers_.on(this, &VXGameMapMgr::rspMapNpc);
    loadFromDb();
    reqMapData();
    reqMapEntry();
    reqMapNpc();
    return true;
}

const VXGameMapData* VXGameMapMgr::findMap(int mapId) const
{
    return findValue(maps_, mapId);
}

int VXGameMapMgr::getMapFile(int mapId) const
{
    const auto* map = findMap(mapId);
    // For an unknown map the id doubles as the file number: map 12 without a row gives 12.
    return map ? map->file : mapId;
}

int VXGameMapMgr::getMapType(int mapId) const
{
    const auto* map = findMap(mapId);
    return map ? map->type : kUnknownMapType;
}

bool VXGameMapMgr::isFieldMap(int mapId) const
{
    const auto* map = findMap(mapId);
    // An unknown map is no field map, so false does not prove that the map is a city.
    return map && map->type != VXGameMapData::kCity;
}

const VXGameMapEntry* VXGameMapMgr::findMapEntry(int mapId, int toMapId) const
{
    return findRow(entries_, entryKey, std::pair{mapId, toMapId});
}

int VXGameMapMgr::getMapEntrysCount(int mapId) const
{
    // Counts the exits that lead out of the map; those that lead into it are not included.
    return static_cast<int>(std::ranges::count(entries_, mapId, &VXGameMapEntry::mapId));
}

bool VXGameMapMgr::getMapEntrysInfo(int index, int& mapId, engine::Vec2& point) const
{
    // The index runs over the whole list, so getMapEntrysCount, which counts the exits of one map,
    // is not its bound. On failure mapId and point keep the caller's values.
    const auto* entry = rowAt(entries_, index);
    if (!entry)
        return false;
    mapId = entry->mapId;
    point = entry->point;
    return true;
}

const VXGameMapNpc* VXGameMapMgr::findMapNpc(int mapId, int npcId) const
{
    return findRow(mapNpcs_, mapNpcKey, std::pair{mapId, npcId});
}

engine::Vec2 VXGameMapMgr::getNpcPoint(int mapId, int npcId) const
{
    const auto* npc = findMapNpc(mapId, npcId);
    // An unknown NPC gives a default point and no sign of failure. A caller that must know the
    // difference should use findMapNpc.
    return npc ? npc->point : engine::Vec2{};
}

void VXGameMapMgr::onReqConveryToMap(int toMapId, int x, int y, bool free)
{
    auto request = ownRequest<vx::req_scene_transmit>();
    request.set_tomapid(toMapId);
    request.mutable_topoint()->set_point_x(x);
    request.mutable_topoint()->set_point_y(y);
    request.set_free(free);
    send(request);
}

void VXGameMapMgr::loadFromDb()
{
    // The two vectors are only appended to below, so without clearing them a second load would
    // hold each row twice. Pointers handed out earlier end here.
    entries_.clear();
    mapNpcs_.clear();
    maps_.clear();
    kMaps.load([this](const SQLiteResult& row) { maps_[row.getInt(0)] = readMap(row); });
    kMapNpcs.load([this](const SQLiteResult& row) {
        mapNpcs_.push_back({row.getInt(0), row.getInt(1), readPoint(row, 2), row.getInt(4)});
    });
    kEntries.load([this](const SQLiteResult& row) {
        entries_.push_back({row.getInt(0), row.getInt(1), readPoint(row, 2), readPoint(row, 4)});
    });
}

void VXGameMapMgr::reqMapData()
{
    requestChanges<vx::req_map>(kMaps);
}

void VXGameMapMgr::reqMapEntry()
{
    requestChanges<vx::req_mapentry>(kEntries);
}

void VXGameMapMgr::reqMapNpc()
{
    requestChanges<vx::req_mapnpc>(kMapNpcs);
}

void VXGameMapMgr::rspMapData(const vx::rsp_map& answer)
{
    // Set before the merge is tried, so an answer whose merge returns false still counts as
    // received and cannot hold up isComplete.
    mapsReceived_ = true;
    if (!kMaps.merge(answer.lastupdatetime(), answer.items(), bindMap))
        return;
    // Replaces a map that is known and adds one that is not. Maps that the answer does not mention
    // stay as they are.
    for (const auto& item : answer.items())
        maps_[item.mapid()] = toMap(item);
}

void VXGameMapMgr::rspMapEntry(const vx::rsp_mapentry& answer)
{
    entriesReceived_ = true;
    if (!kEntries.merge(answer.lastupdatetime(), answer.items(), bindEntry))
        return;
    // The vector has no key of its own, so entryKey is handed over to match the answer's rows with
    // those already held.
    mergeRows(entries_, entryKey, answer.items(), [](const auto& item) {
        return VXGameMapEntry{item.mapid(), item.tomapid(), toPoint(item.point()), toPoint(item.topoint())};
    });
}

void VXGameMapMgr::rspMapNpc(const vx::rsp_mapnpc& answer)
{
    mapNpcsReceived_ = true;
    if (!kMapNpcs.merge(answer.lastupdatetime(), answer.items(), bindMapNpc))
        return;
    mergeRows(mapNpcs_, mapNpcKey, answer.items(), [](const auto& item) {
        return VXGameMapNpc{item.mapid(), item.npcid(), toPoint(item.point()), item.direction()};
    });
}
