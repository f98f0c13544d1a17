/*
 * Advances LoadingSteps from the frame update, shows the progress, and moves on to the main scene
 * once the steps are finished and the own figure is ready. The layer is also the World that the
 * steps call back, which is how they reach the map and the figure. paused_ holds back both the
 * steps and the final scene change, while the progress display goes on.
 */
#include "Scene/SceneLoading.h"

#include "Scene/Edition.h"
#include "Scene/SceneMain.h"
#include "Scene/SceneParts.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "app/bridges/CCChargeHelper.h"
#include "app/bridges/JavaBridges.h"
#include "device/Analytics.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/loading/VXGameParticleManager.h"

namespace {

constexpr int kLastStepWithoutFigure = 4;

// The mark over players who are in a fight.
void cacheFightAnimation()
{
    constexpr const char* kName = "animation_fight";
    // The cache outlives this scene, so a later loading finds the animation and does not build it
    // again.
    if (engine::animationCache().find(kName))
        return;
    std::vector<engine::SpriteFrame*> frames;
    for (const char* picture : {"comm/fight1.png", "comm/fight2.png", "comm/fight2.png"})
        frames.push_back(engine::SpriteFrame::create(picture, engine::Rect{0, 0, 70, 76}));
    engine::animationCache().add(kName, engine::Animation::create(frames, 0.2f));
}

void reportRole()
{
    // The profile name joins both ids: user 12 with player 345 becomes 12_345.
    const VXGamePlayer& role = ownRole();
    umeng::MobClickCpp::profileSignIn(fmt::format("{}_{}", role.getUserId(), role.getPlayerId()),
                                      QvNativePhoneUtils::getChannel());
    umeng::MobClickCpp::setUserLevel(role.getAttr(attr::kLevel));

    GameComm::savePlayerInfoTo3rd();
    CCChargeHelper& channel = *CCChargeHelper::getInst();
    if (const auto feature = channel.need3rdsubmitServerRoleInfoData()) {
        engine::log("pClassName = {} \npMethodName = {}", feature->className, feature->methodName);
        channel.submitServerRoleInfoData(*feature);
    }
}

} // namespace

engine::Scene* SceneLoading::scene()
{
    return sceneWith(create(), tags::kLoadingScene);
}

SceneLoading* SceneLoading::create()
{
    auto* layer = engine::make<SceneLoading>();
    return layer->init() ? layer : nullptr;
}

bool SceneLoading::init()
{
    view_.build(*this, backgroundScale(), Edition::current().loading.labelColor);
    scheduleUpdate();
    cacheFightAnimation();
    setBackKeyEnabled(true);
    return true;
}

void SceneLoading::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // A scene that the server has pushed over this one must not start the loading afresh when it goes.
    if (steps_.counter() == 0)
        LoadingSteps::loadCatalogue();
}

void SceneLoading::update(float)
{
    // Drawn before this frame's step, so it shows what earlier frames achieved. The division is
    // between integers and rounds down: 3 steps of 8 would show 37.
    view_.showPercent(static_cast<float>(steps_.counter() * 100 / LoadingSteps::kStepCount));
    if (!steps_.isFinished())
        sendMsg();
    else if (!paused_ && isOwnFigureReady())
        finish();
}

void SceneLoading::sendMsg()
{
    if (paused_)
        return;
    // Read before advance, which can move the counter. In the condition below advance must stay on
    // the left: with the operands swapped, a counter above 4 would short-circuit the test and no
    // further step would be taken. The figure is asked for when a step was not taken, or once the
    // counter has passed 4.
    const bool early = steps_.counter() <= kLastStepWithoutFigure;
    // Making the own figure starts the decoding of its pictures.
    if (!steps_.advance() || !early)
        CCMyPlayer::getMyPlayer();
}

void SceneLoading::finish()
{
    // Stops the updates first, so that finish cannot run a second time before the scene is
    // replaced.
    unscheduleUpdate();
    reportRole();
    VXGameParticleManager::getInstance()->preLoadResource();
    engine::director().replaceScene(SceneMain::scene());
}

bool SceneLoading::isOwnFigureReady()
{
    // The count has to fall below zero; zero still means waiting.
    return CCMyPlayer::getMyPlayer()->getPendingPictureCount() < 0;
}

void SceneLoading::enterSceneRoom()
{
    CCMyMap::shareMyMap()->presenceRoomScene(0, {}, 0);
}

void SceneLoading::loadMapStage(int stage)
{
    CCMyMap::shareMyMap()->MapLoadingHandle(stage);
}

void SceneLoading::keyBackClicked()
{
    // The question itself serves as the state. The first press finds none, pauses and asks; a
    // second press finds it, removes it and lets the loading go on.
    paused_ = !childByTag(kExitQuestionTag);
    if (paused_)
        askToLeave(*this, [this](bool ok) { leaveGame(ok); });
    else
        removeChildByTag(kExitQuestionTag);
}

void SceneLoading::leaveGame(bool ok)
{
    // Only a refusal resumes the loading; after consent it stays paused while the game quits.
    if (ok)
        quitGame();
    else
        paused_ = false;
}
