/*
 * Brings the main scene up, wakes and rests it, and tears it down. init loads sheets, subscribes
 * to the role's model and then stacks map, HUD, effects and dialog layer, in an order that the
 * later steps lean on. onEnter refreshes what depends on the current map and onExit stops the
 * per-frame work; both run again when another scene has covered this one. In between, model
 * callbacks redraw HUD items, touches on the ground become walks, and requests parked in optionals
 * are taken once by update, onEnter or onEnterTransitionDidFinish. The destructor cuts the
 * callbacks first and ends the role last.
 */
#include "Scene/SceneMain.h"

#include "ControlExt/CCPublicMsgNodeMgr.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/AppServices.h"
#include "Scene/effects/CCAtriclesFlyLayer.h"
#include "Scene/effects/CCFeiLevelEffect.h"
#include "Scene/hud/AuotFightItem.h"
#include "Scene/hud/CCMsgTipItem.h"
#include "Scene/hud/CCSystoleMenu.h"
#include "Scene/hud/CCTaskZhuizhong.h"
#include "Scene/hud/ChatStrip.h"
#include "Scene/hud/ExperienceBar.h"
#include "Scene/hud/HeadItem.h"
#include "Scene/hud/HudCommon.h"
#include "Scene/hud/WorldPtItem.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCPngMap.h"
#include "Scene/map/SheetFrames.h"
#include "SceneDialog/talk/DialogSceneTalk.h"
#include "app/bridges/CCChargeHelper.h"
#include "app/bridges/CCUmeng.h"
#include "deputy/VXDeputyBase.h"
#include "dialogs/formation/DialogBattleArea.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "dialogs/welfare/DialogFqmm.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/TextureCache.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameCommMgr.h"
#include "gamebase/GameUpdateTime.h"
#include "gamebase/Requests.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Screens.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/VXGameUser.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/achieve/VXGamePlayerAchieve.h"
#include "logic/activity/VXGameOpreationActivityMgr.h"
#include "logic/battle/VXGameFightMgr.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/map/CCVXGameMoveSync.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "logic/rewards/VXGamePlayerVipMgr.h"
#include "logic/tasks/VXGamePlayerTask.h"
#include "lua/LuaEngine.h"

#include <fmt/format.h>

using engine::Size;
using engine::Vec2;

// keyBackClicked looks for the login box under kLoginBoxTag, so the build must stop if the
// dialog's own tag ever differs.
static_assert(SceneMain::kLoginBoxTag == DialogFqmm::kTag);

namespace {

constexpr TextId kLeaveGame{535};
constexpr TextId kLeaveGuide{1002};
constexpr Size kQuestionSize{300 * 1.3f, 170 * 1.3f};

constexpr int kHudZ = 2;
constexpr int kQuestionZ = 2;
constexpr int kDialogLayerZ = 500;
// Counted among the HUD's children, not this layer's: at 100 it tops the HUD but still lies under
// the dialogs, because the HUD as a whole stands at 2.
constexpr int kMapScriptLayerZ = 100;
// A child of the main layer that the back key closes, as it does the question about leaving.
constexpr int kClosedByBackKeyTag = 1000004;

constexpr float kBadgeSeconds = 1.5f;
constexpr int kTrackerGuide = 6;
constexpr int kLowestAutoFightLevel = 15;
constexpr int kAdvancementSound = 104;
constexpr int kChannelWantsExit = 1;

// Above kDialogLayerZ, so that flying articles pass over open dialogs.
constexpr int kFlyLayerZ = 510;
constexpr int kAdvancementEffectTag = 78046;

constexpr char kMenuSheet[] = "main/menu_items.plist";
constexpr const char* kFaceSheets[] = {"talk/small_face.plist", "talk/big_face.plist", "talk/yule.plist"};

// Looks the track up by the map's file, not its id, so maps that share a file share their music.
// File 103 gives 5; a file outside the table, or a null map, gives 4.
int musicOf(const VXGameMapData* map)
{
    constexpr int kDefaultMusic = 4;
    constexpr std::pair<int, int> kMusicByFile[] = {{101, 6}, {102, 8}, {103, 5}, {201, 7}, {309, 10}};
    for (const auto& [file, music] : kMusicByFile) {
        if (map && map->file == file)
            return music;
    }
    return kDefaultMusic;
}

// The level bar comes first and holds on every map: at level 14 the answer is false even on the
// ice map. From 15 on, the ice map is allowed whatever its type, while other maps must be neither
// of the deputy type nor the prison.
bool allowsAutoFight(const VXGameMapData* map)
{
    if (!map || ownRole().getAttr(attr::kLevel) < kLowestAutoFightLevel)
        return false;
    return hud::isOnMapOf(hud::kIceMap) || (map->type != VXGameMapData::kDeputy && map->mapId != hud::kPrisonMap);
}

// Frames go before textures, since a cached frame can keep its texture in use. Frames held in
// keptFrames_ count as used and survive.
void purgeCaches()
{
    engine::frameCache().removeUnused();
    engine::textureCache().removeUnused();
}

} // namespace

SceneMain::SceneMain()
{
    // Done here and not after init, because init already runs the map script and adds event
    // buttons, while scene() attaches the layer to its scene only once init has returned.
    AppServices::get()->setMainScene(this);
}

SceneMain::~SceneMain()
{
    CCVXGameMoveSync::onRemove();
    DialogSceneTalk::removeDialogSceneTalk();
    saveOldTipVectorToFile();
    // From here on no push or model change can call back into this layer, whose widgets are
    // released step by step below.
    handlers_.clear();
    subscriptions_.clear();

    // Whatever stands on the scene goes while the model that it watches is still there.
    tipQueue_.clear();
    // The bar was built on hud_, so it goes before the HUD's children are removed.
    expBar_.reset();
    headItem_.reset();
    tracker_.reset();
    hud_->removeAllChildren();
    CCPublicMsgNodeMgr::removeSelf();
    for (const char* sheet : kFaceSheets)
        engine::frameCache().unloadSheet(sheet);
    dialogs_->removeAllChildren();
    removeAllChildren();

    // Must stay last: it ends the role whose data the widgets above were watching.
    clearAllData();
}

void SceneMain::clearAllData()
{
    // The argument false goes with the null check: there may be no figure, and then there is no
    // ride observer to take off. The observer has to come off before the next line removes the
    // figure.
    if (auto* figure = CCMyPlayer::getMyPlayer(false))
        figure->onDelRideObserver();
    CCMyPlayer::removeMyPlayer();
    CCMyMap::removeMyMap();
    GameComm::removeAllDialogScene();
    // Cleared before endRole, so that nothing run by the end of the role finds this layer through
    // AppServices. The presence call also precedes endRole, as it still needs the own player id.
    AppServices::get()->setMainScene(nullptr);
    ownAccount().presenceZone(true, ownPlayerId(), nullptr);
    AppServices::get()->endRole();
}

engine::Scene* SceneMain::scene()
{
    auto* scene = engine::Scene::create();
    scene->setTag(tags::kMainScene);
    scene->addChild(create(), {}, tags::kMainLayer);
    return scene;
}

SceneMain* SceneMain::create()
{
    auto* layer = engine::make<SceneMain>();
    return layer->init() ? layer : nullptr;
}

bool SceneMain::init()
{
    GameCommMgr::getInstance();
    // This writes the stamps that loading has gathered.
    GameUpdateTime::removeSelf();
    keepSheet(kMenuSheet);
    AppServices::get()->setSystemTime(GameComm::getCurServerTime());
    loadOldTipVectorToMemory();
    // Subscribing comes before any widget exists, so a callback that can fire early has to check
    // its widget, as onWordMsgReceive does with chatStrip_.
    observeModel();
    registerPushes();

    hud_ = ui::layer(this, {.z = kHudZ});
    // Before the map, whose script or guide may add a button.
    menu_ = CCSystoleMenu::create();
    // Needs hud_ and menu_ from the lines above: createUIByLua hangs the script's layer on the
    // HUD.
    addMap();
    buildHud();
    flyLayer_ = add(CCAtriclesFlyLayer::create(), kFlyLayerZ);
    for (const char* sheet : kFaceSheets)
        keepSheet(sheet);

    resumeBattle();
    setBackKeyEnabled(true);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    CCMyPlayer::getMyPlayer()->resetPlayerData();

    dialogs_ = ui::layer(this, {.z = kDialogLayerZ});
    setDialogLayer(dialogs_);
    // The box hangs on this layer and not on dialogs_, which is why keyBackClicked checks for it
    // separately from the count of open dialogs.
    if (ownRole().getLoginBoxId() != 0)
        DialogFqmm::open(this, ownRole().getLoginBoxId());

    CCMyPlayer::getMyPlayer()->onRegRideObserver();
    // Move sync is started only when walk paths are not reported.
    if (!GameComm::reportsWalkPaths())
        CCVXGameMoveSync::getInstance()->onActive();
    return true;
}

// Loads a sheet and holds a reference to each of its frames, which is what spares them in
// purgeCaches. A sheet that is missing or fails to load is passed over silently and init goes on.
void SceneMain::keepSheet(std::string_view plist)
{
    auto& cache = engine::frameCache();
    if (!engine::files::exists(plist) || !cache.loadSheet(plist))
        return;
    for (auto* frame : cache.framesOfSheet(plist))
        keptFrames_.emplace_back(frame);
}

void SceneMain::observeModel()
{
    // Each token goes into subscriptions_, and clearing that in the destructor ends them all. A
    // new observer whose token is not added there could outlive the layer it calls.
    auto& bag = roleData<VXGamePlayerBag>();
    bag.initDefaultValue();
    subscriptions_ += bag.appendObserver(MakeDelegate(this, &SceneMain::onBagDataBack));
    subscriptions_ += ownRole().appendObserver(MakeDelegate(this, &SceneMain::onPlayerObjRsp));
    VXGameFightMgr::getInstance()->regMsgHandler();
    joinChatRooms();

    auto& pets = roleData<VXGamePlayerPet>();
    subscriptions_ += pets.appendObserver(MakeDelegate(this, &SceneMain::onRspOptPet));
    subscriptions_ += pets.appendAddPetDelegate(MakeDelegate(this, &SceneMain::onRspOptPet));
    subscriptions_ += VXGamePlayerVipMgr::getInstance()->regObserver(MakeDelegate(this, &SceneMain::onRspMyVip));
    subscriptions_ += roleData<VXGamePlayerAchieve>().appendObserver(MakeDelegate(this, &SceneMain::onAchieveComplete));
    subscriptions_ += roleData<VXGamePlayerTask>().appendObserver(MakeDelegate(this, &SceneMain::onTaskRsp));
}

void SceneMain::joinChatRooms()
{
    auto& rooms = roleData<VXGamePlayerRoomList>();
    rooms.presence(room::kWorld, GameChatRoomList::Presence::In);
    rooms.retriveChatContext(room::kWorld);
    // These two rooms fetch their past lines as the world room does; team, friend and enemy below
    // are only added.
    for (const char* name : {room::kTianlai, room::kGang}) {
        rooms.appendRoom(name);
        rooms.retriveChatContext(name);
    }
    for (const char* name : {room::kTeam, room::kFriend, room::kEnemy})
        rooms.appendRoom(name);
    subscriptions_ += rooms.appendChatMsgObserver(MakeDelegate(this, &SceneMain::onWordMsgReceive));
    // Lines that onWordMsgReceive held back while history was coming in are laid out here in one
    // go.
    subscriptions_ += rooms.appendHistoryObserver(MakeDelegate([this] {
        if (chatStrip_)
            chatStrip_->layOutHeld();
    }));
}

void SceneMain::addMap()
{
    auto* map = CCMyMap::shareMyMap();
    createUIByLua(map->getCurMapId());
    map->createDeputy();
    addChild(map, 0);
}

void SceneMain::buildHud()
{
    noticeMenu_ = ui::menu(hud_, {.tag = kNoticeMenuTag});
    initHeadMenu();
    expBar_ = std::make_unique<ExperienceBar>(*hud_);
    CCPublicMsgNodeMgr::getInstance()->addMsgNodeToLayer(this);
    buildChatStrip();

    // The menu is filled before it joins the HUD.
    initMenu();
    hud_->addChild(menu_, 1);

    // Half its own size in from the top right corner: on a HUD of 960 by 640, an item of 100 by 80
    // is placed at (910, 600).
    worldItem_ = WorldPtItem::create("main/world.png");
    ui::add(hud_, worldItem_.get(),
            {.tag = kWorldItemTag,
             .at = {hud_->width() - worldItem_->width() / 2, hud_->height() - worldItem_->height() / 2}});
    tracker_ = CCTaskZhuizhong::create();
    ui::add(hud_, tracker_.get(), {.tag = kTrackerTag, .at = {0, hud_->height() / 2 - tracker_->height() / 2 + 50}});
}

void SceneMain::initHeadMenu()
{
    headItem_ = HeadItem::create("main/frame.png");
    const auto [width, height] = headItem_->size();
    ui::add(hud_, headItem_.get(), {.at = {width / 2 + 5, hud_->height() - height / 2}});

    autoFightItem_ = AuotFightItem::create();
    // Starts 5 to the right of the head frame's edge: a frame 200 wide is centred at 105, so this
    // item is placed at 105 + 100 + 5 = 210.
    ui::add(hud_, autoFightItem_.get(),
            {.at = {headItem_->x() + width / 2 + 5, hud_->height() - autoFightItem_->height()}});
}

// Rebuilds the menu from two sources: buttons unlocked by finished guides, and buttons of running
// events. Guide buttons beyond kLastFixed are left out, and a finished guide without a group adds
// nothing. The unlocked ids are gathered first so that the menu is laid out once, without
// animation.
void SceneMain::initMenu()
{
    const auto* guides = VXGameGuideMgr::getInstance();
    std::vector<int> unlocked;
    for (const int guideId : guides->finishedGuides()) {
        const auto* group = guides->getGuideGroupById(guideId);
        if (!group)
            continue;
        for (const int id : group->buttonIds) {
            if (id <= menuButton::kLastFixed)
                unlocked.push_back(id);
        }
    }
    menu_->appendMenuItems(unlocked, false);

    const auto* events = VXGameOpreationActivityMgr::getInstance();
    for (int index = 0; index < events->getObjMyOptActCount(); ++index) {
        if (const auto* event = events->findObjMyOptActByIndex(index); event->isOn())
            GameComm::addMenuItemByLuaToMainLayer(event->getButtonId(), event->getBeginTime(), event->getEndTime());
    }
}

void SceneMain::resumeBattle()
{
    if (const int battleId = ownRole().getAttr(attr::kBattleId); battleId > 0) {
        VXGameFightMgr::getInstance()->sendMsgReqFightScene(battleId);
        // Zeroed once the request is out, so the same battle is not asked for twice. With battle
        // 57 the first call sends 57; a second finds 0 and sends nothing.
        ownRole().setAttr(attr::kBattleId, 0);
    }
}

void SceneMain::createUIByLua(int mapId)
{
    // The old map's layer goes before the checks below, so moving to a map without a script leaves
    // no stale buttons behind.
    hud_->removeChildByTag(kMapScriptLayerTag);
    const auto* map = VXGameMapMgr::getInstance()->findMap(mapId);
    if (!map)
        return;
    // The folder is the map's file and the name carries its id: map 12 with file 103 reads
    // map/103/map_ui_12.lua.
    const std::string script = fmt::format("map/{}/map_ui_{}.lua", map->file, mapId);
    if (!engine::files::exists(script))
        return;
    // Added before the script runs, so that the script can find the layer by its tag.
    ui::layer(hud_, {.tag = kMapScriptLayerTag, .z = kMapScriptLayerZ});
    lua::LuaEngine::shared().executeFile(script);
}

void SceneMain::onEnter()
{
    // The scene is about to be covered again, and all of the rest is for the map that it will come back to.
    if (pendingMapChange_)
        return Layer::onEnter();

    showActivityNotices();
    updateLevelBox();
    purgeCaches();
    VXGameAudioManager::getInstance()->playMusic(musicOf(hud::currentMap()));
    resumeTravel();

    const bool instanced = hud::isOnInstancedMap();
    // On instanced maps the overlay returned by getDeputy shows the party instead;
    // refreshPartyDisplay makes the same choice.
    tracker_->setVisible(!instanced);
    if (!instanced)
        tracker_->initAllItems();
    CCMyMap::shareMyMap()->updataNpc();
    worldItem_->updataPt(0);
    scheduleUpdate();

    // Despite the name, this runs on every entry without a pending map change, not just the first
    // after login.
    addGuideWhenLogin();
    // The exchange empties the request, so a guide is started on one entry only. An id of 0 is
    // consumed without effect.
    if (const auto guide = std::exchange(trackerGuide_, std::nullopt); guide && *guide != 0)
        tracker_->onActiveGuide(*guide);
    restoreChatWindow();

    headItem_->initBuffMenu();
    autoFightItem_->setVisible(allowsAutoFight(hud::currentMap()));
    updatePrisonState();
    traceMarkedTask();
    Layer::onEnter();
}

void SceneMain::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // Emptied before the push. Otherwise onEnter would return early again when the player comes
    // back, and the same change would be pushed over and over.
    if (const auto change = std::exchange(pendingMapChange_, std::nullopt))
        screens::scenes().pushMapChange(change->mapId, change->point);
    else
        CCMyMap::shareMyMap()->initDyMapEntry();
}

// Also runs when a battle or another map is pushed on top, so it only quiets the scene: widgets
// and subscriptions stay for the return, and onEnter schedules update again.
void SceneMain::onExit()
{
    purgeCaches();
    flyLayer_->stopAllEffect();
    Layer::onExit();
    unscheduleUpdate();
    removeChildByTag(kNpcDialogTag);
    if (auto* figure = CCMyPlayer::getMyPlayer(false))
        figure->setZDXLVisible(false);
}

void SceneMain::update(float seconds)
{
    jumpSceneDialog();
    // Carries on the clock that init set from the server's time, by the length of each frame.
    AppServices::get()->addSystemTime(seconds);
    worldItem_->updataPt(seconds);
    worldItem_->updataTime(seconds);
    if (auto* deputy = hud_->childByTag(kDeputyTag))
        deputy->update(seconds);

    // Badges are recounted every 1.5 seconds rather than every frame. The rest is dropped, not
    // carried over: after a single frame of 4 seconds there is one recount and the count starts
    // from 0.
    badgeSeconds_ += seconds;
    if (badgeSeconds_ >= kBadgeSeconds) {
        badgeSeconds_ = 0;
        msgTipItem_->updata();
        menu_->recountBadges();
    }
}

void SceneMain::jumpSceneDialog()
{
    // Any id is consumed, but only kFormationDialog opens something; an empty optional never
    // equals it. Clearing first lets the opened dialog park a new request for the next frame.
    if (std::exchange(pendingDialog_, std::nullopt) == kFormationDialog)
        DialogBattleArea::open(1, 0);
}

// Guides

void SceneMain::addGuideWhenLogin()
{
    // Until guide 6 is finished, the level guides have their turn; afterwards the tracker is told
    // to go on with 0.
    if (VXGameGuideMgr::getInstance()->isInMyFinishList(kTrackerGuide))
        tracker_->onActiveGuide(0);
    else
        addLevelGuide();
}

void SceneMain::addLevelGuide()
{
    const int level = ownRole().getAttr(attr::kLevel);
    // The lookup yields a group, not a yes or no, and null means that no guide is due. That case
    // has to stay cheap, since onPlayerObjRsp asks on every change of the role.
    if (const auto* group = VXGameGuideMgr::getInstance()->isFinishGuideGroup(VXGameGuideMgr::kLevelReached, level)) {
        DialogGuideLayer::open(group);
        menu_->onActiveForGuide();
    }
}

void SceneMain::appendMenuItemByButtonId(int id, bool animate)
{
    menu_->appendMenuItem(id, animate);
}

void SceneMain::appendMenuItemByButtonId(std::span<const int> ids, bool animate)
{
    menu_->appendMenuItems(ids, animate);
}

// Travel

void SceneMain::resumeTravel()
{
    auto* figure = CCMyPlayer::getMyPlayer();
    // A chosen task wins over auto fight, and auto fight on this map wins over travelling to
    // another. The id is copied before the tracker's selection is cleared, so gotoDoTask still
    // gets it.
    if (const int taskId = figure->getSelectTask(); taskId != CCMyPlayer::kNone) {
        setSelectTaskItem(CCMyPlayer::kNone);
        figure->gotoDoTask(taskId);
    } else if (figure->isAutoFightingHere()) {
        figure->GotoTheRounds();
    } else if (figure->isAutoFighting()) {
        AuotFightItem::gotoFinalMap();
    }
}

void SceneMain::playerContinueMoveWhenRiding()
{
    resumeTravel();
    // The leg under way is planned anew; the route's next point lies on another map.
    if (CCMyPlayer::getMyPlayer()->isTravelling())
        CCMyMap::shareMyMap()->continueMoveWhenRiding();
}

void SceneMain::setCancelAutoFight()
{
    if (autoFightItem_)
        autoFightItem_->setCancel();
}

void SceneMain::setSelectTaskItem(int index)
{
    if (tracker_)
        tracker_->setSelectItem(index, false);
}

void SceneMain::traceMarkedTask()
{
    const auto& tasks = roleData<VXGamePlayerTask>();
    for (int index = 0; index < tasks.getTaskCount(); ++index) {
        // Testing a mark also clears it, and the loop stops at the first one found. With tasks 2
        // and 5 marked, this entry traces 2 and the next entry traces 5.
        if (auto* task = tasks.getTaskItemByIndex(index); std::exchange(task->doTrace, false)) {
            tracker_->gotoDoTrace(task->getTaskId());
            return;
        }
    }
}

void SceneMain::ccTouchEnded(const engine::Touch& touch)
{
    if (!hud_->isVisible())
        return;
    auto* figure = CCMyPlayer::getMyPlayer();
    const bool reachable = CCMyMap::shareMyMap()->findPathByAstar(figure, touch.location, true, true, false, true);
    // The errand is dropped only for a walk that can start. A touch on unreachable ground shows a
    // red mark and leaves the errand as it was.
    if (reachable)
        figure->forgetErrand();
    showClickMark(touch.location, reachable);
}

void SceneMain::showClickMark(engine::Vec2 location, bool reachable)
{
    constexpr int kMarkTag = 78041;
    constexpr engine::Color kUnreachable{255, 0, 0};

    Node* ground = CCMyMap::shareMyMap()->getPngMap();
    if (!ground)
        return;
    // One sprite is kept on the ground and reused, so repeated touches move the mark instead of
    // piling up new ones.
    Node* mark = ground->childByTag(kMarkTag);
    if (!mark)
        mark = ground->add(engine::Sprite::create(), 2, kMarkTag);

    namespace act = engine::act;
    const SheetFrames sheet("main/clickEff.plist");
    mark->stopAllActions();
    // Turns the touch into the ground's own coordinates and lifts it by 20: a touch at (400, 300)
    // with the ground at (-250, -100) gives (650, 420). As a child of the ground, the mark then
    // scrolls with the map.
    mark->setPosition(location - ground->position() + engine::Vec2{0, 20});
    mark->setColor(reachable ? engine::kWhite : kUnreachable);
    // The fade-in of no length is needed because the previous run left this same sprite faded out.
    mark->runAction(
        act::sequence({act::fadeIn(0), act::animate(sheet.numbered("clickeff{}.png", 0, 39), 0.1f), act::fadeOut(0)}));
}

// The role and its party

void SceneMain::onPlayerObjRsp()
{
    auto& role = ownRole();
    addLevelGuide();
    headItem_->refreshData();
    if (role.isHpSent() && role.isHasTeam())
        refreshPartyDisplay();

    expBar_->updateColor();
    // A change rolls the bar and may bring the advancement effect, while a lowered value makes it
    // jump.
    if (role.getExpChange() == VXGamePlayer::ExpChange::Changed)
        onRankChanged();
    else if (role.getExpChange() == VXGamePlayer::ExpChange::Lowered)
        expBar_->jump();

    updateLevelBox();
    // Comes last because the branches above read the change. Left standing, it would play again at
    // the next notice about something else, such as health.
    role.clearExpChange();
}

void SceneMain::onRankChanged()
{
    const auto& role = ownRole();
    expBar_->roll();
    // The figure's shown level still being behind, say 29 against 30, is the sign that the party
    // display is out of date.
    if (role.isHasTeam() && CCMyPlayer::getMyPlayer()->getShownLevel() < role.getAttr(attr::kLevel))
        refreshPartyDisplay();
    if (role.getAttr(attr::kFeilv) > role.getPreviousFeilv()) {
        VXGameAudioManager::getInstance()->playEffect(kAdvancementSound);
        // An effect still playing is taken off first, so two advances in quick succession do not
        // overlap.
        GameComm::removeDialogScene(kAdvancementEffectTag);
        GameComm::addDialogSceneToMainLayer(
            ui::add(nullptr, CCFeiLevelEffect::create(dialogLayer()->size()), {.tag = kAdvancementEffectTag}));
    }
}

void SceneMain::onRoomMemberUpdata(const VXGameSceneRoomMember& member)
{
    if (ownRole().isInMyTeam(member.getUserId(), member.getPlayerId()))
        refreshPartyDisplay();
}

void SceneMain::refreshPartyDisplay()
{
    // On an instanced map the overlay is rebuilt only while its team tab is the one selected; with
    // another tab open, or no overlay, nothing is redrawn.
    if (!hud::isOnInstancedMap())
        tracker_->initAllItems();
    else if (auto* deputy = getDeputy(); deputy && deputy->isTeamAllowed() && deputy->isTeamTabSelected())
        deputy->initDeputy();
}

VXDeputyBase* SceneMain::getDeputy() const
{
    return hud_->childByTag<VXDeputyBase>(kDeputyTag);
}

// Chat

void SceneMain::buildChatStrip()
{
    chatStrip_ = hud_->add(ChatStrip::create([this](bool expanded) { msgContentChangeSize(expanded); }));
    msgTipItem_ = hud_->add(CCMsgTipItem::create());
    placeMsgTipItem();
}

void SceneMain::onWordMsgReceive(const GameRoomChatMsg& message)
{
    if (!chatStrip_)
        return;
    // Of a room's history the strip lays out only the last lines, once all of it has come.
    if (roleData<VXGamePlayerRoomList>().isTakingHistory())
        chatStrip_->hold(message);
    else
        chatStrip_->append(message);
    // Lines of this type count as new only once the room's history is in. Without that test, old
    // lines fetched at login would be announced as public messages.
    const bool isNewTianlai =
        message.type == gm::CHAT_TYPE_TIANLAI && roleData<VXGamePlayerRoomList>().hasTianlaiHistory();
    if (message.type >= gm::CHAT_TYPE_SYSTEM || isNewTianlai)
        CCPublicMsgNodeMgr::getInstance()->appendMsg(&message);
}

void SceneMain::msgContentChangeSize(bool expanded)
{
    // The strip that calls this is built before the tracker, so the tracker may not be there yet.
    if (tracker_)
        tracker_->setnHide(expanded);
    placeMsgTipItem();
}

void SceneMain::HideAllItem(bool hidden)
{
    tracker_->setnHide(hidden);
    showChat(!hidden);
}

void SceneMain::menuHideChat()
{
    ui::play(ui::Sound::Click);
    showChat(!chatStrip_->isVisible());
}

void SceneMain::showChat(bool shown)
{
    chatStrip_->setVisible(shown);
    placeMsgTipItem();
}

void SceneMain::placeMsgTipItem()
{
    // Sits on the strip's top edge, or at 25 when the strip is hidden: a strip at 30 with a height
    // of 120 gives 150. The position is not bound to the strip, so each change of its size or
    // visibility has to call this.
    msgTipItem_->setPosition({0, chatStrip_->isVisible() ? chatStrip_->y() + chatStrip_->height() : 25});
}

// The fight scene borrows the chat window.
void SceneMain::restoreChatWindow()
{
    auto* chat = DialogSceneTalk::getInstance();
    // Nothing to do when the window is closed, has no parent or is already in this scene's dialog
    // layer. While a guide is up it is left where it is.
    if (!chat || !chat->isOpen() || !chat->parent() || chat->parent() == dialogs_ || GameComm::isExistGuideLayer())
        return;
    // Holds the window between leaving its old parent and being opened here, when that parent may
    // have been its last owner.
    const engine::Ref<DialogSceneTalk> keep(chat);
    chat->removeFromParent(false);
    ui::open(chat);
}

// Leaving

void SceneMain::keyBackClicked()
{
    // The order is the priority, and one press does one thing. A second press takes back a
    // question that the first one raised, and a wait dialog swallows the key.
    if (childByTag(kGuideExitQuestionTag))
        return removeChildByTag(kGuideExitQuestionTag);
    if (GameComm::isExistGuideLayer())
        return askOverMap(kGuideExitQuestionTag, kLeaveGuide, [this] { clickExitGuider(); });
    if (GameComm::isExistWaitDialog())
        return;
    for (const int tag : {kClosedByBackKeyTag, kLeaveQuestionTag}) {
        if (childByTag(tag))
            return removeChildByTag(tag);
    }
    // These handle the key themselves.
    if (dialogs_->childCount() > 0 || childByTag(kLoginBoxTag))
        return;

    // When the channel has a logout of its own, it takes the place of the game's question and
    // answers through LoginOutCallBack.
    auto& channel = *CCChargeHelper::getInst();
    if (const auto exit = channel.needLogout3rdAccont())
        channel.logout3rdAccount(*exit, &SceneMain::LoginOutCallBack);
    else
        askOverMap(kLeaveQuestionTag, kLeaveGame, &SceneMain::SureToLeaveGame);
}

void SceneMain::askOverMap(int tag, TextId question, std::function<void()> onOk)
{
    // The question is parented to this layer under its own tag, so keyBackClicked can find it and
    // it does not count as an open dialog in dialogs_.
    ui::ask({.text = text(question), .size = kQuestionSize, .parent = this, .tag = tag, .onOk = std::move(onOk)})
        ->setZ(kQuestionZ);
}

void SceneMain::clickExitGuider()
{
    removeChildByTag(tags::kGuideLayer);
}

void SceneMain::SureToLeaveGame()
{
    // Signing off has to come first, as exitApp ends the program.
    CCUmeng::signOffAndEnd();
    GameComm::exitApp();
}

void SceneMain::LoginOutCallBack(int result, void* /*data*/)
{
    // With any other result the player simply stays in the game.
    if (result == kChannelWantsExit)
        SureToLeaveGame();
}

void SceneMain::menuCloseCallback()
{
    ui::play(ui::Sound::Click);
    // Leaves at once, without the question that the back key asks.
    SureToLeaveGame();
}
