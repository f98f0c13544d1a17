// The order in which the singletons are removed: with the main scene, when a session ends while it is still loading,
// and at exit.

#include "app/GameAppTeardown.h"
#include "ControlExt/CCPublicMsgNodeMgr.h"

#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "app/GameApp.h"
#include "dialogs/DialogTip.h"
#include "dialogs/script/DialogByLua.h"
#include "engine/Audio.h"
#include "gamebase/CCCommStr.h"
#include "gamebase/GameCommMgr.h"
#include "gamebase/GameManager.h"
#include "gamebase/GamePlayerData.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/GameVersion.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/activity/VXGameActivityNewMgr.h"
#include "logic/activity/VXGameCityMasterMgr.h"
#include "logic/activity/VXGameFestivalActMgr.h"
#include "logic/activity/VXGameOpreationActivityMgr.h"
#include "logic/activity/VXGameTurnTableMgr.h"
#include "logic/battle/VXGameBuffMgr.h"
#include "logic/battle/VXGameFightMgr.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "logic/chat/VXGameChatMessagePool.h"
#include "logic/farm/VXGameFarmConfMgr.h"
#include "logic/farm/VXGameFarmMgr.h"
#include "logic/gang/VXGameGangConfMgr.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/items/VXGameMakeArticlesMgr.h"
#include "logic/items/VXGameOrnamentSmelitMgr.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/map/VXGameNpcMgr.h"
#include "logic/mentoring/VXGameTeacherMgr.h"
#include "logic/notices/VXGameSetNoticeMgr.h"
#include "logic/pets/VXGameAreaMgr.h"
#include "logic/pets/VXGamePetExpMgr.h"
#include "logic/query/VXGameQueryInfoMgr.h"
#include "logic/redwar/VXGameRedWarMgr.h"
#include "logic/rewards/VXGameCDKeyMgr.h"
#include "logic/rewards/VXGameCheckInMgr.h"
#include "logic/rewards/VXGameCycleChargeMgr.h"
#include "logic/rewards/VXGameFundMgr.h"
#include "logic/rewards/VXGameMixChargeMgr.h"
#include "logic/rewards/VXGameOnLineMgr.h"
#include "logic/rewards/VXGamePlayerVipMgr.h"
#include "logic/rides/VXRideSpineMgr.h"
#include "logic/rides/VXRideThread.h"
#include "logic/team/VXGameTeamMgr.h"
#include "logic/trade/VXGameDbdrMgr.h"
#include "lua/LuaEngine.h"
#include "script/VXCallLua.h"
#include "script/VXTaskLua.h"

namespace {

// The removals shared by the main scene's end, a session that ends while loading, and the exit. A
// manager added here goes in all three cases; one that must outlive a session belongs in
// removeManagersAtExit alone.
void removeWorldManagers()
{
    CCCommStr::removeCommStr();
    VXGameFightMgr::removeSelf();
    VXGameMapMgr::removeSelf();
    VXGameNpcMgr::removeSelf();
    VXGameMonsterMgr::removeSelf();
    VXGameTeamMgr::removeSelf();
    VXTaskLua::removeTaskLua();
    VXGameSkillMgr::removeSelf();
    VXGamePlayerVipMgr::removeSelf();
    GameVersion::removeSelf();
    VXGameGangConfMgr::removeSelf();
    VXGameCheckInMgr::removeSelf();
    VXGameQueryInfoMgr::removeSelf();
}

} // namespace

// Leaves standing what serves the application rather than a role, such as VXGameActivityMgr and
// VXGameAudioManager, which go at exit. CCMyPlayer and CCMyMap are not removed here either;
// removeSessionData and the application's destructor do that for their own cases.
void removeRoleAndManagers()
{
    GameArticlesMgr::destroy();
    removeWorldManagers();
    VXGameMakeArticlesMgr::removeSelf();
    VXGameCityMasterMgr::removeSelf();
    DialogTip::removeSelf();
    DialogByLua::removeSelf();
    VXCallLua::removeSelf();
    VXGameBuffMgr::removeSelf();

    // GameManager itself stays and only its player is reset, so that the next role does not start
    // with the last one's data.
    GameManager::getInstance()->resetGamePlayer();
    // Asks for an existing pool, so that none is made just to be emptied. The pool outlives the
    // role; only its messages go.
    if (auto* chatPool = VXGameChatMessagePool::existing())
        chatPool->clearMessagePool();

    GameCommMgr::removeSelf();
    VXGameGuideMgr::removeSelf();
    VXGameTurnTableMgr::removeSelf();
    VXGameFundMgr::removeSelf();
    VXGameDbdrMgr::removeSelf();
    VXGameOpreationActivityMgr::removeSelf();
    VXGameCycleChargeMgr::removeSelf();
    VXGameAreaMgr::removeSelf();
    VXGameTeacherMgr::removeSelf();
    VXGamePetExpMgr::removeSelf();
    VXGameActivityNewMgr::removeSelf();
    VXGameMixChargeMgr::removeSelf();
    VXGameFarmConfMgr::removeSelf();
    VXGameFarmMgr::removeSelf();
    VXGameFestivalActMgr::removeSelf();
    VXGameRedWarMgr::removeSelf();
}

// Called by returnToLogin when the loading scene is up, so no main scene is there to do this work.
// The cause decides on four managers: a lost server also removes the turntable, guide and fund
// managers but keeps VXGameAreaMgr, while a relogin removes VXGameAreaMgr and keeps the other
// three. Everything else on the list goes in both cases.
void GameApp::removeSessionData(Cause cause)
{
    GameArticlesMgr::destroy();
    removeWorldManagers();
    VXGameMakeArticlesMgr::removeSelf();
    VXGameCityMasterMgr::removeSelf();
    if (cause == Cause::ServerLost) {
        VXGameTurnTableMgr::removeSelf();
        VXGameGuideMgr::removeSelf();
    }
    DialogTip::removeSelf();
    DialogByLua::removeSelf();
    VXCallLua::removeSelf();
    VXGameBuffMgr::removeSelf();
    if (cause == Cause::ServerLost)
        VXGameFundMgr::removeSelf();

    GameManager::getInstance()->resetGamePlayer();

    GameCommMgr::removeSelf();
    VXGameCycleChargeMgr::removeSelf();
    if (cause == Cause::Relogin)
        VXGameAreaMgr::removeSelf();
    VXGameTeacherMgr::removeSelf();
    VXGameActivityNewMgr::removeSelf();
    VXGameMixChargeMgr::removeSelf();
    VXGameFestivalActMgr::removeSelf();

    // The farm's configuration holds the role's depository, and asks for it only once.
    VXGameFarmConfMgr::removeSelf();
    VXGameFarmMgr::removeSelf();

    // What the main scene would have cleared; left behind, they keep the next login from entering its map.
    if (auto* chatPool = VXGameChatMessagePool::existing())
        chatPool->clearMessagePool();
    CCMyPlayer::removeMyPlayer();
    CCMyMap::removeMyMap();
}

// Runs from the destructor after the scenes and the break node are gone, but while the hub still
// exists. DialogTip, DialogByLua and VXCallLua are not on this list, because the destructor
// removes them itself once the hub is gone.
void GameApp::removeManagersAtExit()
{
    VXGameConf::release();
    GameSetConf::removeSelf();
    CCPublicMsgNodeMgr::removeSelf();
    GameArticlesMgr::destroy();

    // Playback ends before VXGameAudioManager is removed below.
    engine::audio::end();
    lua::LuaEngine::end();

    // A session that ended earlier may have removed these already, for instance when the player
    // quits from the login scene. Each removal therefore has to cope with there being no instance.
    removeWorldManagers();
    VXGameAudioManager::removeSelf();
    VXGameMakeArticlesMgr::removeSelf();
    // Launch asks for this one and no session's end removes it, so it stays through every return
    // to login.
    VXGameActivityMgr::removeSelf();
    VXGameCityMasterMgr::removeSelf();
    VXGameOnLineMgr::removeSelf();
    VXGameBuffMgr::removeSelf();
    VXGameSetNoticeMgr::removeSelf();
    VXGameCDKeyMgr::removeSelf();
    VXGameTurnTableMgr::removeSelf();
    VXGameOrnamentSmelitMgr::removeSelf();
    VXGameGuideMgr::removeSelf();
    VXGameFundMgr::removeSelf();
    VXGameDbdrMgr::removeSelf();
    GameCommMgr::removeSelf();
    // Released at exit only; the session paths reset the current player through GameManager
    // instead.
    GamePlayerDataPool::release();
    VXGameCycleChargeMgr::removeSelf();
    VXGameAreaMgr::removeSelf();
    VXGamePetExpMgr::removeSelf();
    VXGameActivityNewMgr::removeSelf();
    VXGameMixChargeMgr::removeSelf();
    VXGameFarmConfMgr::removeSelf();
    VXGameFarmMgr::removeSelf();
    VXGameFestivalActMgr::removeSelf();
    VXGameRedWarMgr::removeSelf();
    // The thread goes first, while VXRideSpineMgr still exists. Neither is touched when a session
    // ends.
    VXRideThread::destroy();
    VXRideSpineMgr::destroy();
}
