/*
 * Changes the map as soon as the layer is initialised, then loads one stage of it in each update
 * and pops the scene after the last. stage_ is the stage to be loaded next, and it stays put while
 * another scene is on top. Leaving refreshes the talk dialog and the own figure, if they exist.
 */
#include "Scene/SceneChangeScene.h"
#include "SceneDialog/talk/DialogSceneTalk.h"

#include "Scene/SceneMain.h"
#include "Scene/SceneParts.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"

namespace {

constexpr int kStageCount = 6;
constexpr int kUpdatePriority = 1;

} // namespace

engine::Scene* SceneChangeScene::scene(int mapId, engine::Vec2 point)
{
    return sceneWith(create(mapId, point), tags::kMapChangeScene);
}

SceneChangeScene* SceneChangeScene::create(int mapId, engine::Vec2 point)
{
    auto* layer = engine::make<SceneChangeScene>();
    return layer->init(mapId, point) ? layer : nullptr;
}

bool SceneChangeScene::init(int mapId, engine::Vec2 point)
{
    view_.build(*this, 1, engine::kBlack);
    CCMyMap::shareMyMap()->ChangeMapById(mapId, point);
    if (SceneMain* main = GameComm::getMainLayer())
        main->setTrackerGuide(mapId);
    return true;
}

void SceneChangeScene::onEnter()
{
    Layer::onEnter();
    scheduleUpdate(kUpdatePriority);
}

void SceneChangeScene::onExit()
{
    unscheduleUpdate();
    if (auto* chat = DialogSceneTalk::getInstance())
        chat->refreshScenePlayerWhenChangeMap();
    // Asked for with false and tested, since there may be no own figure to reload.
    if (CCMyPlayer* figure = CCMyPlayer::getMyPlayer(false))
        figure->reloadRideSpine();
    Layer::onExit();
}

void SceneChangeScene::update(float)
{
    // A message of this frame may have put another scene on top, which is not this one's to pop.
    if (engine::director().topScene() != parent())
        return;

    CCMyMap::shareMyMap()->MapLoadingHandle(stage_);
    // Stage 6 is loaded and the scene popped in the same frame. The percentage therefore names the
    // stage about to load: after stage 1 it shows 33.3, and after stage 5 it already shows 100.
    if (stage_ == kStageCount) {
        engine::director().popScene();
        return;
    }
    ++stage_;
    view_.showPercent(static_cast<float>(stage_ * 100) / kStageCount);
}
