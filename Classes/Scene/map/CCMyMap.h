#pragma once

// The world of the main scene: the current map with its background, walk grid, figures, triggers, exits and effects. It
// loads a map in steps, walks the own figure and the camera, and moves the other players as the server reports them.
// The node itself stays at (0, 0); what scrolls is its tile layer.

#include "Scene/map/Facing.h"
#include "Scene/map/MapFiles.h"
#include "Scene/map/MapPaths.h"
#include "engine/Node.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

class AStar;
class CCMemberControl;
class CCMonsterControl;
class CCMyPlayer;
class CCNpcControl;
class CCPngMap;
class MapEffects;
class MapTransfer;
class VXGameFightMgr;
class VXGamePlayerTaskItem;
class VXGameSceneRoom;
class VXGameSceneRoomMember;

namespace gm {
class obj_room_member;
}
namespace vx {
class obj_master_npc;
class obj_refrechnpc;
class obj_role_npc;
class obj_team;
class rsp_dy_mapentry;
class rsp_master_npc;
class rsp_optnpc;
class rsp_playerpos;
class rsp_role_npc;
class rsp_scene_onmove;
class rsp_teamleader_move;
} // namespace vx

class CCMyMap : public engine::Node {
public:
    static constexpr int kNoNpc = -1;
    static constexpr int kLoadingSteps = 6;

    // Children of the tile layer.
    static constexpr int kFigureLayerTag = 77502;
    static constexpr int kTransferLayerTag = 77503;
    static constexpr int kSelectionMarkTag = 80000;
    static constexpr int kFarmLayerTag = 99999;
    // A child of the map, and one of its parent.
    static constexpr int kGuidanceTag = 90000;
    static constexpr int kNpcDialogTag = 12000;

    // Tags in the figure layer. Another player has the user id, which may equal one of these: use FindNpc and its like.
    static constexpr int npcTag(int npcId) { return static_cast<int>(npcId * 256u + 1); }
    static constexpr int monsterTag(int monsterId) { return static_cast<int>(monsterId * 256u + 3); }

    // An edge of the graph in which routes across maps are searched.
    struct Exit {
        int mapId = 0;
        int toMapId = 0;
        engine::Vec2 point;
    };

    CCMyMap();
    ~CCMyMap() override;
    static CCMyMap* shareMyMap(bool create = true);
    static void removeMyMap();

    // Entering and loading (CCMyMap.cpp)

    // Asks the server for a map. The last two name the owner of the copy that is entered.
    void presenceRoomScene(int mapId, engine::Vec2 point, int fromMapId, int toUserId = -1, int toPlayerId = -1);
    // Switches once the server has agreed. The steps 1 to 6 of MapLoadingHandle follow.
    void ChangeMapById(int mapId, engine::Vec2 point);
    void MapLoadingHandle(int step);
    void createDeputy();

    // 0 before the first map.
    int getCurMapId() const { return mapId_; }
    int GetCurMapId() const { return getCurMapId(); }
    std::string GetCurMapName() const;
    bool isLoaded() const { return loaded_; }
    // These are null while no map is shown.
    CCPngMap* getPngMap() const { return tileLayer_; }
    engine::Node* getFigureLayer() const { return figureLayer_; }
    engine::Node* getFarmLayer() const;
    void removeFarmLayer();
    // What is added to a point of the map to get its place in the window.
    engine::Vec2 getMapLayerPosition() const;
    VXGameSceneRoom* findCurRoom() const;

    // Whether it lies in the window or at most 100 pixels outside.
    bool checkPos(engine::Vec2 point) const;
    bool checkWithWin(const engine::Node* node) const { return loaded_ && node && checkPos(node->position()); }

    void update(float seconds) override;
    void onActive(bool active) { active ? timers().resume() : timers().pause(); }
    // Leaves only the background and the effects.
    void hideOtherLayer(bool hide);

    // Walking and the camera (CCMyMapWalking.cpp)

    const WalkGrid& getWalkGrid() const { return grid_; }
    bool isBarrier(engine::Vec2 point) const { return grid_.isBarrier(point); }
    bool checkIsPointInMap(engine::Vec2 point) const;
    // Open ground near the own player and off the exits; the player's own place when none is found.
    engine::Vec2 getRandPoint() const;

    // Plans a walk, reports it and starts it. With `teamRule` a follower of a team is refused.
    bool findPathByAstar(engine::Node* node, engine::Vec2 point, bool inScreen, bool cameraFollows, bool cameraFree,
                         bool teamRule);
    // The first point is where the node starts.
    void MoveByPath(MapPath path, engine::Node* node, float delay);
    void MoveEnd();
    void stopMove();
    // Stops the mover and the camera where they are. The path is kept, and nothing arrives.
    void haltWalk(bool stand);
    void continueMoveWhenRiding();
    // Tells the server where the own figure has stopped.
    void reportPosition() const;
    void clearAutoDistance() { patrolDistance_ = 0; }

    static int ParseDirection(engine::Vec2 from, engine::Vec2 to) { return facing::between(from, to); }
    int getDirection() const { return direction_; }
    void setDirection(int direction) { direction_ = direction; }
    bool isWalking() const { return facing::isWalking(direction_); }
    bool isCameraFree() const { return cameraFree_; }
    void setCameraFree(bool free) { cameraFree_ = free; }
    // A speed below 1 stands for the own player's.
    void SetMoveSpeed(int speed);
    int GetMoveSpeed() const { return speed_; }

    // Puts the own figure and the camera there.
    void setMapPosition(engine::Vec2 point);
    // For the camera of a plot.
    void SetMapAndNodePosition(engine::Vec2 mapPosition, engine::Vec2 moverPosition);
    void setPrePosition() { prePosition_ = getMapLayerPosition(); }
    engine::Vec2 getPrePosition() const { return prePosition_; }

    // Other players and monsters (CCMyMapFigures.cpp)

    const std::vector<engine::Ref<CCMemberControl>>& getMembers() const { return members_; }
    // Both are null unless the player is in the scene room and has a figure.
    VXGameSceneRoomMember* findMember(int userId, int playerId) const;
    CCMemberControl* findMemberControl(int userId) const;
    void AddMember(VXGameSceneRoomMember& member);
    void delMember(const VXGameSceneRoomMember& member);
    void updateMember(VXGameSceneRoomMember& member);
    // The member gets a figure when the next map is shown.
    void apppendChangeMember(const gm::obj_room_member& member);
    void hideAllGangName(bool hide);
    // Pauses or resumes the figures of all players.
    void setPlayersActive(bool active);

    std::vector<CCMonsterControl*> getMonsters() const;
    CCMonsterControl* FindMonster(int monsterId) const;
    void AddMonster(int monsterId, int pictureSet, engine::Vec2 point, int taskId);
    // With a monster id of 0, all of that task.
    void deleteMonster(int taskId, int monsterId);
    // Removes the monsters of the finished tasks.
    void updataMonster();

    // Sorts the figures in the window by depth.
    void checkWithMemberAndNpc();
    // Makes a figure, or the body of a monster, half transparent behind a building or on an exit.
    void checkWithBuilding(engine::Node* node, bool isMonster) const;

    // NPCs (CCMyMapNpcs.cpp)

    const std::vector<engine::Ref<CCNpcControl>>& getNpcs() const { return npcs_; }
    // Both may give null.
    CCNpcControl* FindNpc(int npcId) const;
    bool IsExitNpc(int npcId) const { return FindNpc(npcId) != nullptr; }
    CCNpcControl* AddNpc(int npcId, engine::Vec2 point);
    void deleteNpc(int npcId);
    // Recomputes the task marks.
    void updataNpc();
    // A serialised vx::obj_refrechnpc, and a serialised vx::obj_master_npc.
    void onMapAddTempNpc(const std::string& bytes);
    void onMapAddCityNpc(const std::string& bytes);

    int getSelectNpc() const { return selectedNpc_; }
    void setSelectNpc(int npcId);
    bool checkNearByNpc(int npcId) const;
    // False when the own player is not near.
    bool showNpcDialog(int npcId, std::optional<std::string> script = std::nullopt);
    void closeNpcDialog();

    // Triggers and exits (CCMyMapExits.cpp)

    void checkWithTrigger();
    const std::vector<engine::Ref<MapTransfer>>& getTransfers() const { return transfers_; }
    bool isMapEntry(engine::Vec2 point) const { return transferAt(point) != nullptr; }
    // Tells the player why not.
    bool canEnterTransfer(int mapId);
    // Applies the exits that came with the map.
    void initDyMapEntry();
    const std::vector<Exit>& getComEntrysArray() const { return exits_; }
    // Teleports, for a charm or as a VIP.
    void conveyToMap(int mapId);

    // Teams and the server's moves (CCMyMapTeams.cpp)

    void memberFlashMoveCallBack(int userId, int playerId, engine::Vec2 point);
    void stopTeamMove();
    // Walks the figure up to the mover.
    void MemberFollow(CCMemberControl* figure) const;

private:
    class TeamMember;

    struct PlayerIds {
        int userId;
        int playerId;

        auto operator<=>(const PlayerIds&) const = default;
    };

    struct Monster {
        engine::Ref<CCMonsterControl> figure;
        int taskId;
    };

    static CCMyPlayer& player();
    int mapFile() const;

    void ChangeMapByName(int mapId, engine::Vec2 point);
    void MapInitByName(int mapId, engine::Vec2 point);
    void InitMapAllowWalkPoint(int file);
    WalkPolygons InitMapPolygonInfo(int file) const;
    void initMapEffect();
    void checkMapEffect();
    void ParseTransPoint();
    void runLoadingStep(int step);
    void finishLoading();
    void ClearMapData();
    void initObserver();
    void rspFightScene(VXGameFightMgr& battle);
    void stopForBattle();

    void AstarPointOptimization(MapPath& path) const;
    void reportWalk(const MapPath& path);
    void Run();
    void EachMoveEnd();
    void ParsePath(engine::Vec2 point);
    void dropPath();

    void addFigure(engine::Node& figure, engine::Vec2 anchor, engine::Vec2 point, int tag);
    CCMemberControl* figureOf(int userId) const;
    void memberObserverCallBack(int kind, VXGameSceneRoomMember& member);
    void addPendingMembers();
    void veilPlayers() const;
    void updateFigures(float seconds);
    void ParseAndCreateMonster();
    std::vector<engine::Node*> figuresInWindow();
    void findFiguresInRoom();
    bool isVeiled(engine::Vec2 point) const;

    void InitNpcInfo();
    CCNpcControl* placeNpc(CCNpcControl* npc, int npcId, engine::Vec2 point);
    void cancelGathering() const;
    void rspRefreshNpc(const vx::rsp_optnpc& notice);
    void showRefreshedNpc(const vx::obj_refrechnpc& record, int effect, std::optional<engine::Vec2> point);
    void rspMasterNpc(const vx::rsp_master_npc& notice);
    void showMasterNpc(const vx::obj_master_npc& record);
    void rspRoleNpc(const vx::rsp_role_npc& notice);
    bool applyRoleNpc(const vx::obj_role_npc& record);
    void markNpc(int npcId, int status, bool gather = false);
    void markNpcsOfTask(const VXGamePlayerTaskItem& task);
    void addStoryNpc();
    void selectedEffect(engine::Vec2 point);

    void ParseAndCreateTrigger();
    void startPlot(const MapTrigger& trigger);
    void InitTransferInfo();
    MapTransfer* addTransfer(int toMapId, engine::Vec2 point, engine::Vec2 toPoint, int z);
    MapTransfer* transferAt(engine::Vec2 point) const;
    bool checkWithTransfer();
    bool canFollowersEnter(int mapId) const;
    void rspDyMapEntry(const vx::rsp_dy_mapentry& notice);
    void createDyMapEntry(const std::string& bytes);
    void onCombineAllEntrys();

    std::optional<TeamMember> teamMember(const vx::obj_team& team, int index);
    std::vector<TeamMember> followersOf(const vx::obj_team& team);
    void memberFollowDeal(const vx::obj_team& team, engine::Vec2 start, const MapPath& path);
    void memberFollowDeal(const vx::obj_team& team, const TeamMember& follower, const TeamMember& ahead);
    void memberFollowDeal(const vx::obj_team& team, engine::Vec2 point);
    void memberMoveObserverCallBack(const vx::rsp_scene_onmove& notice);
    void onReceivePlayerPointFromServer(const vx::rsp_playerpos& notice);
    void onReceiveCaptainPointsFromServer(const vx::rsp_teamleader_move& notice);
    void moveToReportedPoint(CCMemberControl& figure, const vx::obj_team& team, engine::Vec2 point);
    void leadAlong(CCMemberControl& leader, const vx::obj_team& team, engine::Vec2 start, const MapPath& path);
    void stopAt(CCMemberControl& leader, const vx::obj_team& team, engine::Vec2 point, bool watched);
    void rejoinCaptain(const vx::obj_team& team, int index);
    void putFollowersAt(const vx::obj_team& team, engine::Vec2 point);
    void flashOwnPlayer(engine::Vec2 point);
    void flashOtherPlayer(CCMemberControl& figure, const VXGameSceneRoomMember& member, engine::Vec2 point);
    void jumpTo(engine::Vec2 point);
    void endWalksOfTeam();

    int mapId_ = 0;
    int loadingStep_ = 0;
    bool loaded_ = false;
    bool chatRoomsStarted_ = false;
    bool firstMap_ = true;

    engine::Ref<CCPngMap> tileLayer_;
    engine::Ref<engine::Node> figureLayer_;
    engine::Ref<engine::Node> transferLayer_;
    WalkGrid grid_;
    std::unique_ptr<AStar> pathFinder_;
    std::unique_ptr<MapEffects> effects_;
    std::vector<VXMapTileTrans> seeThroughRegions_; // sorted by key
    std::vector<MapTrigger> triggers_;
    std::vector<engine::Ref<MapTransfer>> transfers_;
    std::vector<Exit> exits_;
    // Set from the frame in which the mover steps on an exit until one finds it on none, so that a step acts once.
    bool onTransfer_ = false;

    std::vector<engine::Ref<CCMemberControl>> members_;
    // The version of the scene room's members (0 without a room) of which each figure last learnt whether its player
    // is in the room; none once a figure has come since.
    std::optional<std::uint64_t> figuresKnowRoom_;
    // The first figure of each user id, and of each NPC's tag, in the lists.
    std::unordered_map<int, CCMemberControl*> memberOfUser_;
    std::vector<PlayerIds> pendingMembers_;
    std::vector<engine::Ref<CCNpcControl>> npcs_;
    std::unordered_map<int, CCNpcControl*> npcOfTag_;
    std::vector<Monster> monsters_;
    // The figures of the last depth sorting, by height, as they were collected and as they were sorted.
    std::vector<std::pair<float, engine::Node*>> depthSortedFrom_;
    std::vector<std::pair<float, engine::Node*>> depthOrder_;
    int selectedNpc_ = kNoNpc;

    // The own figure, unless a plot walks another node.
    engine::Ref<engine::Node> mover_;
    MapPath path_;
    std::size_t pathIndex_ = 1; // of the point at which the current segment ends
    int direction_ = facing::kAtRest;
    int speed_;
    // Where the tile layer and the mover are at the end of the current segment.
    engine::Vec2 mapPosition_;
    engine::Vec2 moverPosition_;
    engine::Vec2 prePosition_;
    bool cameraFollows_ = true;
    bool cameraFree_ = false;
    float patrolDistance_ = 0; // walked since the last report

    Subscriptions roomObservers_;
    Subscriptions managerObservers_;
    Handlers handlers_;
};
