/*
 * Takes the scene from one map to the next and runs the map's frame. ChangeMapById clears the old
 * map and at once builds the background, the figure layer with the own figure, the walk grid and
 * the effects. MapLoadingHandle then adds the rest in steps, and its last step starts the
 * per-frame update. A battle may interrupt this at any step, in which case rspFightScene runs the
 * steps that are left. Nearly all state hangs on tileLayer_, which is null while no map is shown.
 */
#include "Scene/map/CCMyMap.h"
#include "SceneDialog/talk/DialogSceneTalk.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Place.h"
#include "Scene/SceneMain.h"
#include "Scene/farm/CCFarm.h"
#include "Scene/map/AStar.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCPngMap.h"
#include "Scene/map/MapEffects.h"
#include "Scene/map/NodeSingleton.h"
#include "Scene/map/OwnTeam.h"
#include "deputy/DeputyKinds.h"
#include "deputy/VXDeputyBase.h"
#include "engine/Director.h"
#include "engine/Environment.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "fight/LayerEnterFightEffect.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/battle/VXGameFightMgr.h"
#include "logic/chat/VXGameChatMessagePool.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/map/VXGameNpcMgr.h"
#include "logic/team/VXGameTeamMgr.h"
#include "proto/msg_npc.pb.h"
#include "proto/msg_scene.pb.h"
#include "proto/obj_scenedata.pb.h"

using engine::Vec2;
using screens::SceneKind;

namespace {

constexpr float kWindowMargin = 100;
constexpr int kDeputyZ = 9;
constexpr TextId kNoWayTo{707};

// Null for an unknown map as well as for one of another type, so callers need a single test.
const VXGameMapData* findInstancedMap(int mapId)
{
    const auto* row = VXGameMapMgr::getInstance()->findMap(mapId);
    return row && row->type == VXGameMapData::kDeputy ? row : nullptr;
}

} // namespace

CCMyMap::CCMyMap() : speed_(player().getMoveSpeed())
{
    seedRandomByClock();
    auto* npcs = VXGameNpcMgr::getInstance();
    // ClearMapData leaves these subscriptions alone, so they carry on across changes of map,
    // unlike roomObservers_, which is filled anew for each map.
    managerObservers_ += VXGameFightMgr::getInstance()->appendObserver(MakeDelegate(this, &CCMyMap::rspFightScene));
    managerObservers_ += npcs->appendRefreshDelegate(MakeDelegate(this, &CCMyMap::rspRefreshNpc));
    managerObservers_ += npcs->setMasterDelegate(MakeDelegate(this, &CCMyMap::rspMasterNpc));
    managerObservers_ += npcs->setRoleDelegate(MakeDelegate(this, &CCMyMap::rspRoleNpc));
    handlers_.on(this, &CCMyMap::rspDyMapEntry);
}

CCMyMap::~CCMyMap()
{
    // The mover may outlive the map, to which its walk calls back.
    if (mover_)
        mover_->stopAllActions();
}

// With `create` false the result is null when there is no map, so that removeMyMap does not build
// one just to clear it.
CCMyMap* CCMyMap::shareMyMap(bool create)
{
    auto* map = NodeSingleton<CCMyMap>::find();
    return map || !create ? map : NodeSingleton<CCMyMap>::keep(engine::make<CCMyMap>());
}

void CCMyMap::removeMyMap()
{
    // Its parent may hold it a little longer.
    if (auto* map = shareMyMap(false))
        map->ClearMapData();
    NodeSingleton<CCMyMap>::removeSelf();
}

CCMyPlayer& CCMyMap::player()
{
    return *CCMyPlayer::getMyPlayer();
}

int CCMyMap::mapFile() const
{
    return VXGameMapMgr::getInstance()->getMapFile(mapId_);
}

std::string CCMyMap::GetCurMapName() const
{
    const auto* row = VXGameMapMgr::getInstance()->findMap(mapId_);
    return row ? row->name : "";
}

VXGameSceneRoom* CCMyMap::findCurRoom() const
{
    return sceneRoom();
}

engine::Node* CCMyMap::getFarmLayer() const
{
    return tileLayer_ ? tileLayer_->childByTag(kFarmLayerTag) : nullptr;
}

void CCMyMap::removeFarmLayer()
{
    if (auto* farm = getFarmLayer())
        farm->removeFromParent();
}

Vec2 CCMyMap::getMapLayerPosition() const
{
    return tileLayer_ ? tileLayer_->position() : Vec2{};
}

bool CCMyMap::checkPos(Vec2 point) const
{
    // The rectangle starts 100 before the window and is 200 larger, which leaves the margin on all
    // four sides. With a window 960 wide and the tile layer at x = -500, map points with x from
    // 400 to 1560 pass.
    const engine::Rect window{{-kWindowMargin, -kWindowMargin}, engine::winSize() + engine::Size{2, 2} * kWindowMargin};
    return window.contains(point + getMapLayerPosition());
}

void CCMyMap::presenceRoomScene(int mapId, Vec2 point, int fromMapId, int toUserId, int toPlayerId)
{
    const auto* from = findInstancedMap(fromMapId);
    const auto* to = findInstancedMap(mapId);
    // Only a move between two instanced maps of different modes is refused here, before the server
    // is asked. If either map is unknown or of another type, the request goes out.
    if (from && to && !GameComm::isSameMapMode(fromMapId, mapId)) {
        screens::tip(fmt::format("{} {} {}", from->name, text(kNoWayTo), to->name));
        return;
    }

    auto& rooms = roleData<VXGamePlayerRoomList>();
    // Done at the first request of this map object only; the exchange sets the flag in the same
    // step.
    if (!std::exchange(chatRoomsStarted_, true)) {
        rooms.initDefaultValue();
        VXGameChatMessagePool::getInstance()->onActive();
    }

    vx::obj_scenedata place;
    place.set_mapid(mapId);
    place.mutable_point()->set_point_x(wholePart(point.x));
    place.mutable_point()->set_point_y(wholePart(point.y));
    if (fromMapId != 0)
        place.set_from_mapid(fromMapId);
    rooms.presence(room::kScene, GameChatRoomList::Presence::In, place.SerializeAsString(), toUserId, toPlayerId);
}

void CCMyMap::ChangeMapById(int mapId, Vec2 point)
{
    if (mapId < 1)
        return;
    // Must be set before the map is built, because mapFile, which picks the files to load, reads
    // it.
    mapId_ = mapId;
    ChangeMapByName(mapId, point);
    VXGameTeamMgr::getInstance()->refreshTeam();
    // Has to follow ChangeMapByName, whose ClearMapData would drop the new subscriptions again.
    initObserver();
    ownRole().setAttr(attr::kMapId, mapId);
    checkWithTrigger();
}

void CCMyMap::ChangeMapByName(int mapId, Vec2 point)
{
    // The direction also tells whether the mover walks, so this makes the new map start at rest.
    direction_ = facing::kAtRest;
    player().setOpacity(255);
    // Must precede MapInitByName, which overwrites the pointers to the layers: the old background
    // would otherwise remain a child of the map with nothing left to remove it by.
    ClearMapData();
    player().destroyLvUp();
    player().setStatus(0);
    MapInitByName(mapId, point);
    player().changeRelation();
    onCombineAllEntrys();
}

void CCMyMap::MapInitByName(int mapId, Vec2 point)
{
    loaded_ = false;
    loadingStep_ = 0;
    const int file = mapFile();
    tileLayer_ = add(CCPngMap::create(file, mapfile::tileCounts(file), mapfile::kTileSize));
    // Without a background the map stays empty. The figure layer and the mover are still null from
    // ClearMapData, MapLoadingHandle skips steps 1 to 5, and step 6 marks the map as loaded
    // without scheduling the update.
    if (!tileLayer_) {
        engine::log("MapInitBy Name, mapid = {}", mapId);
        return;
    }

    figureLayer_ =
        ui::layer(tileLayer_, {.size = tileLayer_->size(), .tag = kFigureLayerTag, .z = tileLayer_->childCount() + 1});
    mover_ = ui::add(figureLayer_, &player(), {.anchor = CCMyPlayer::kAnchor});

    tileLayer_->initTilePosition(point);
    InitMapAllowWalkPoint(file);
    // The path finder is made from the grid, so the grid has to be ready. ClearMapData drops the
    // two in the opposite order.
    pathFinder_ = AStar::creat(grid_);
    setMapPosition(point);
    initMapEffect();
    checkMapEffect();
    addPendingMembers();
    seedRandomByClock();
    // The chat is told of a change of map only from the second map on.
    if (!std::exchange(firstMap_, false))
        if (auto* chat = DialogSceneTalk::getInstance())
            chat->refreshScenePlayerWhenChangeMap();
}

void CCMyMap::InitMapAllowWalkPoint(int file)
{
    const std::string name = fmt::format("map/{}/point.txt", file);
    const bool cached = engine::files::exists(name);
    // point.txt holds a finished grid, which spares working it out from the polygons. Bytes that
    // give no grid for this map lead on to the polygons.
    if (auto grid = WalkGrid::fromBytes(tileLayer_->size(), mapfile::read(name))) {
        engine::log("----------------->Load Point By Txt<-----------------");
        grid_ = std::move(*grid);
        return;
    }

    if (!cached)
        engine::log("----------------->Have No Txt<-----------------");
    const WalkPolygons polygons = InitMapPolygonInfo(file);
    grid_ = WalkGrid(tileLayer_->size(), polygons);
    // Stored only if there was no file before and at least one polygon was found. A map whose
    // polygons could not be read therefore does not leave an empty grid behind for later visits,
    // and an existing file is never overwritten.
    if (!cached && !polygons.polygons.empty())
        engine::files::writePath(engine::files::writablePath() + "Resources/" + name, grid_.bytes());
}

WalkPolygons CCMyMap::InitMapPolygonInfo(int file) const
{
    return mapfile::parsePolygons(mapfile::read(fmt::format("map/{0}/{0}.txt", file)), tileLayer_->height());
}

void CCMyMap::initMapEffect()
{
    const auto records = mapfile::parseEffects(mapfile::read(fmt::format("map/{}/mapEffect.txt", mapFile())));
    effects_ = std::make_unique<MapEffects>(*tileLayer_, records);
}

void CCMyMap::checkMapEffect()
{
    // Called on loading and again while the player walks, as the moving camera brings other
    // effects into the window. The pointer is null between ClearMapData and initMapEffect.
    if (effects_)
        effects_->showVisible([this](Vec2 point) { return checkPos(point); });
}

void CCMyMap::ParseTransPoint()
{
    const std::string content = mapfile::read(fmt::format("map/{}/transparent.txt", mapFile()));
    seeThroughRegions_ = mapfile::parseSeeThroughRegions(content, tileLayer_->height());
    // seeThroughRegions_ has to stay sorted by key, so code that adds a region later must sort
    // again.
    std::ranges::sort(seeThroughRegions_, {}, &VXMapTileTrans::key);
}

void CCMyMap::MapLoadingHandle(int step)
{
    // Once the map is loaded, any step becomes 0, which runs nothing. Steps that still arrive
    // after rspFightScene has completed the loading thus do not create things twice.
    loadingStep_ = loaded_ ? 0 : step;
    if (loadingStep_ == kLoadingSteps)
        finishLoading();
    else if (tileLayer_)
        runLoadingStep(loadingStep_);
}

void CCMyMap::runLoadingStep(int step)
{
    constexpr void (CCMyMap::*kSteps[])() = {&CCMyMap::ParseTransPoint, &CCMyMap::InitTransferInfo,
                                             &CCMyMap::ParseAndCreateTrigger, &CCMyMap::InitNpcInfo,
                                             &CCMyMap::ParseAndCreateMonster};
    // Step 1 runs the first entry of the table and step 5 the last; other numbers are ignored.
    // Step 6 goes to finishLoading instead.
    if (step >= 1 && step <= std::ssize(kSteps))
        (this->*kSteps[step - 1])();
}

void CCMyMap::finishLoading()
{
    if (tileLayer_) {
        updataNpc();
        checkWithTrigger();
        veilPlayers();
        scheduleUpdate();
        // A journey that crosses several maps goes on from here, now that the exits and NPCs of
        // this map exist.
        if (player().isTravelling())
            player().MoveByPath();
    }
    VXGameFarmMgr::getInstance()->clearFarmMgrData();
    if (auto* scene = GameComm::getMainLayer()) {
        scene->createUIByLua(mapId_);
        createDeputy();
    }
    // Set last, so that checkWithWin answers false and isLoaded stays false while the steps above
    // still run.
    loaded_ = true;
    loadingStep_ = 0;
}

void CCMyMap::createDeputy()
{
    if (!screens::mainScene().hasHud() || !findInstancedMap(mapId_))
        return;
    auto* overlay = createDeputyFor(mapId_);
    if (!overlay)
        return;
    overlay->setMapId(mapId_);
    // ClearMapData finds the overlay by this tag, so both places must use the same one.
    GameComm::getMainLayer()->getOtherLayer()->addChild(overlay, kDeputyZ, SceneMain::kDeputyTag);

    auto& rooms = roleData<VXGamePlayerRoomList>();
    // The overlay comes late in the loading, so it is given what the room list holds by now: the
    // deputy record if there is one, otherwise the room records in their order. They may be
    // cleared only after that.
    if (const auto* record = rooms.getDeputyData()) {
        overlay->onEventHandle(record);
    } else {
        for (int index = 0; index < rooms.getRoomDataCount(); ++index)
            overlay->onEventHandle(*rooms.getRoomDataByIndex(index));
    }
    rooms.clearRoomData();
}

void CCMyMap::ClearMapData()
{
    exits_.clear();
    effects_.reset();
    unscheduleUpdate();
    roomObservers_.clear();
    if (const auto* scene = GameComm::getMainLayer(); scene && scene->getOtherLayer())
        scene->getOtherLayer()->removeChildByTag(SceneMain::kDeputyTag);

    seeThroughRegions_.clear();
    triggers_.clear();
    cancelGathering();
    // The maps from tag and user id hold plain pointers to the figures in these lists, so each
    // must be emptied together with its list.
    npcs_.clear();
    npcOfTag_.clear();
    members_.clear();
    memberOfUser_.clear();
    transfers_.clear();
    monsters_.clear();
    onTransfer_ = false;
    pathFinder_.reset();
    grid_ = {};

    // Stops the mover and the camera, so it has to run while mover_ and tileLayer_ are still set.
    haltWalk(false);
    dropPath();
    mover_.reset();
    // The farm layer is found through the tile layer and must be cleared before that is removed.
    if (auto* farm = dynamic_cast<CCFarm*>(getFarmLayer()))
        farm->clearFarmData();
    // The own figure lives on, with the animations of its title and its mount.
    if (auto* figure = CCMyPlayer::getMyPlayer(false); figure && figureLayer_)
        figureLayer_->removeChild(figure, false);
    // The figure layer is a child of this one and goes with it; resetting the references below
    // lets go of the nodes.
    removeChild(tileLayer_);
    tileLayer_.reset();
    figureLayer_.reset();
    transferLayer_.reset();
    removeChildByTag(kGuidanceTag);
}

void CCMyMap::initObserver()
{
    // Without a scene room nothing is observed on this map, until ChangeMapById calls this again.
    auto* room = findCurRoom();
    if (!room)
        return;

    roomObservers_ += room->insertMemberObserverAtFront(MakeDelegate([this](const GameChatRoom::MemberEvent& event) {
        if (auto* member = dynamic_cast<VXGameSceneRoomMember*>(event.member))
            memberObserverCallBack(event.kind, *member);
    }));
    roomObservers_ += room->regMemberMoveObserver(MakeDelegate([this](const VXGameSceneRoom::MemberMove& move) {
        if (move.positions)
            onReceivePlayerPointFromServer(*move.positions);
        else if (move.path)
            memberMoveObserverCallBack(*move.path);
    }));
    if (!GameComm::reportsWalkPaths())
        roomObservers_ += room->regCaptainMoveObserver(MakeDelegate(this, &CCMyMap::onReceiveCaptainPointsFromServer));
}

void CCMyMap::update(float seconds)
{
    updateFigures(seconds);
    const bool inMainScene = screens::scenes().running() == SceneKind::Main;
    if (inMainScene)
        checkWithMemberAndNpc();
    player().update(seconds);
    // What follows depends on where the player and the camera are, so it is left out while the
    // player stands.
    if (!isWalking())
        return;

    checkWithTrigger();
    tileLayer_->onPlayerMoveIng();
    // An exit that takes effect ends the frame here, before the remaining checks use the current
    // map.
    if (checkWithTransfer())
        return;
    if (inMainScene)
        checkWithBuilding(mover_, false);
    checkMapEffect();
}

void CCMyMap::hideOtherLayer(bool hide)
{
    if (parent()) {
        for (const auto& sibling : parent()->children()) {
            if (sibling != this)
                sibling->setVisible(!hide);
        }
    }
    // These layers lie on the tile layer, which stays visible, so they are hidden one by one.
    // Either may be null.
    for (Node* layer : {figureLayer_.get(), transferLayer_.get()}) {
        if (layer)
            layer->setVisible(!hide);
    }
}

void CCMyMap::rspFightScene(VXGameFightMgr& battle)
{
    screens::closeWait();
    // Comes before the early return, so that walks and dialogs end even if the fight scene is
    // already running.
    stopForBattle();

    const SceneKind running = screens::scenes().running();
    if (running == SceneKind::Fight)
        return;
    if (running == SceneKind::MapChange && loaded_)
        engine::director().popToRootScene();
    // Makes up the steps that are left: if step 2 was the last, it runs 3, 4, 5 and 6. The count
    // is kept in a local variable because step 6 sets loadingStep_ back to 0.
    for (int step = loadingStep_ + 1; running == SceneKind::MapChange && !loaded_ && step <= kLoadingSteps; ++step)
        MapLoadingHandle(step);
    if (const VXGameFightScene* announced = battle.getFightScene())
        LayerEnterFightEffect::open(mainSceneLayer(), announced->getSceneType());
}

void CCMyMap::stopForBattle()
{
    player().setInBattle(true);
    haltWalk(true);
    // A patrol survives the battle, whereas any other journey ends and loses its chosen task and
    // NPC.
    if (player().isTravelling() && !player().isPatrolling()) {
        player().endTravel();
        player().setSelectTask(CCMyPlayer::kNone);
        setSelectNpc(kNoNpc);
    }
    closeNpcDialog();
    endWalksOfTeam();
    // Comes after haltWalk, so the place reported is the one where the figure has stopped. Without
    // a scene room, a follower of a team reports nothing.
    if (findCurRoom() || !isTeamFollower())
        reportPosition();
}
