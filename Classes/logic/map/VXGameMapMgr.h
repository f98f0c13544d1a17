#pragma once

// The server's tables of the maps, of the exits between them and of where the NPCs stand, cached in "mapdata.db".

#include "engine/Geometry.h"
#include "gamebase/Handlers.h"
#include "gamebase/Singleton.h"

#include <map>
#include <string>
#include <vector>

namespace vx {
class rsp_map;
class rsp_mapentry;
class rsp_mapnpc;
} // namespace vx

struct VXGameMapData {
    enum Type { kCity = 1, kOutdoor = 2, kDeputy = 3 };
    enum Attribute { kPk = 2, kPlunder = 4, kTeamEnter = 8, kInGangWar = 16 };
    static constexpr int kClosedOnWorldMap = 1;

    int mapId = 0;
    int type = 0;
    int file = 0; // names the folder of the map's files
    std::string name;
    int attr = 0;
    engine::Vec2 origin;
    int maxLevel = 0;
    int minLevel = 0;
    int mainTaskId = 0;
    std::string mainTaskName;
    int index = 0;
    int worldX = 0;
    int worldY = 0;
    int suitMinLevel = 0;
    int suitMaxLevel = 0;
    int worldAttr = 0;
    std::string worldTip;

    bool has(Attribute attribute) const { return (attr & attribute) != 0; }
};

struct VXGameMapEntry {
    int mapId = 0;
    int toMapId = 0;
    engine::Vec2 point;
    engine::Vec2 toPoint;
};

struct VXGameMapNpc {
    int mapId = 0;
    int npcId = 0;
    engine::Vec2 point;
    int direction = 0;
};

// The rows that it hands out are valid until the next load or answer.
class VXGameMapMgr : public Singleton<VXGameMapMgr> {
public:
    static constexpr int kUnknownMapType = -1;

    // Reads the cache and asks for what has changed. False without a hub.
    bool load();
    bool isComplete() const { return mapsReceived_ && entriesReceived_ && mapNpcsReceived_; }

    const std::map<int, VXGameMapData>& maps() const { return maps_; }
    const VXGameMapData* findMap(int mapId) const;
    // The id itself for an unknown map.
    int getMapFile(int mapId) const;
    int getMapType(int mapId) const;
    bool isFieldMap(int mapId) const;

    const std::vector<VXGameMapEntry>& entries() const { return entries_; }
    const VXGameMapEntry* findMapEntry(int mapId, int toMapId) const;
    int getMapEntrysCount(int mapId) const;
    // The index counts the exits of all maps.
    bool getMapEntrysInfo(int index, int& mapId, engine::Vec2& point) const;

    const std::vector<VXGameMapNpc>& mapNpcs() const { return mapNpcs_; }
    const VXGameMapNpc* findMapNpc(int mapId, int npcId) const;
    engine::Vec2 getNpcPoint(int mapId, int npcId) const;

    void onReqConveryToMap(int toMapId, int x, int y, bool free);

private:
    void loadFromDb();
    void reqMapData();
    void reqMapEntry();
    void reqMapNpc();
    void rspMapData(const vx::rsp_map& answer);
    void rspMapEntry(const vx::rsp_mapentry& answer);
    void rspMapNpc(const vx::rsp_mapnpc& answer);

    std::vector<VXGameMapEntry> entries_;
    std::vector<VXGameMapNpc> mapNpcs_;
    std::map<int, VXGameMapData> maps_;
    bool mapsReceived_ = false;
    bool entriesReceived_ = false;
    bool mapNpcsReceived_ = false;
    Handlers handlers_;
};
