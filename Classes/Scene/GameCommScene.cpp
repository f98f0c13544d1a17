/*
 * Looks up the layers of the running scene and forwards requests to them: dialogs, the guide, the
 * menu and the map. Layers are reached by tag through the director, through the dialog container
 * registered with setDialogLayer, or through AppServices. These lookups can come back null, for
 * example before the main scene exists, so the callers here test the result before using it.
 */
#include "gamebase/GameComm.h"

#include "Scene/AppServices.h"
#include "Scene/SceneMain.h"
#include "Scene/hud/CCSystoleMenu.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCPngMap.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Screens.h"

namespace {

constexpr int kGuideLayerZ = 1000;
constexpr int kFormationGuide = 37;

engine::Node* childOfMainLayer(int tag)
{
    const auto* layer = runningMainLayer();
    return layer ? layer->childByTag(tag) : nullptr;
}

// Held weakly, so this does not keep the container alive after its scene. The functions below
// treat null as having no main scene.
engine::WeakRef<engine::Node> mainSceneDialogs;

} // namespace

engine::Node* runningMainLayer()
{
    const auto* scene = engine::director().runningScene();
    return scene ? scene->childByTag(tags::kMainLayer) : nullptr;
}

void setDialogLayer(engine::Node* layer)
{
    mainSceneDialogs = layer;
}

engine::Node* dialogLayer()
{
    return mainSceneDialogs;
}

engine::Node* mainSceneLayer()
{
    return mainSceneDialogs ? mainSceneDialogs->parent() : nullptr;
}

// Comes from AppServices, not from the running scene, so it can differ from runningMainLayer while
// another scene is on top.
SceneMain* GameComm::getMainLayer()
{
    const AppServices* app = AppServices::get();
    return app ? app->getMainScene() : nullptr;
}

engine::Node* GameComm::getSceneLayer(int tag)
{
    const auto* container = dialogLayer();
    return container ? container->childByTag(tag) : nullptr;
}

void GameComm::addDialogSceneToMainLayer(engine::Node* layer)
{
    // The z order is one more than the number of dialogs present: with three open, the new one
    // gets 4.
    if (auto* container = dialogLayer())
        container->addChild(layer, container->childCount() + 1);
}

void GameComm::removeDialogScene(int tag)
{
    if (auto* container = dialogLayer())
        container->removeChildByTag(tag);
}

void GameComm::removeAllDialogScene()
{
    if (auto* container = dialogLayer())
        container->removeAllChildren();
}

bool GameComm::isExistWaitDialog()
{
    return childOfMainLayer(tags::kWaitDialog);
}

void GameComm::showTip(engine::Node* /*unusedLayer*/, std::string_view text)
{
    screens::tip(text);
}

void GameComm::addMenuItemByLuaToMainLayer(int id, int value, int endTime)
{
    // The test of getMainLayer comes before the use of AppServices, because a main layer implies
    // that the services exist. An entry whose end time has been reached is not added.
    if (id != 0 && getMainLayer() && AppServices::get()->getSystemTime() < endTime)
        getMainLayer()->getMenu()->appendMenuItemByLua(id, value, endTime);
}

void GameComm::onControlActive(bool active)
{
    auto* map = CCMyMap::shareMyMap(false);
    if (!map)
        return;
    map->setPlayersActive(active);
    map->onActive(active);
    if (auto* tileLayer = map->getPngMap())
        tileLayer->onActive(active);
}

void GameComm::addGuideLayer(engine::Node* layer)
{
    auto* host = runningMainLayer();
    if (!layer || !host)
        return;
    // Open dialogs are cleared only if the guide goes onto the main scene; a guide shown elsewhere
    // leaves them alone.
    if (host->parent()->tag() == tags::kMainScene)
        removeAllDialogScene();
    host->addChild(layer, kGuideLayerZ);
}

bool GameComm::isExistGuideLayer()
{
    return childOfMainLayer(tags::kGuideLayer);
}

DialogGuideLayer* GameComm::getGuideLayer()
{
    // A child that has the guide's tag but another type counts as no guide.
    return dynamic_cast<DialogGuideLayer*>(childOfMainLayer(tags::kGuideLayer));
}

void GameComm::toDoNextGuide(bool flag)
{
    if (auto* guide = getGuideLayer())
        guide->onNextGuide(flag);
}

void GameComm::createPetBuZhenGuide()
{
    // The strong reference keeps the guide alive for the second call below, even if onNextGuide
    // takes it out of the scene.
    const engine::Ref<DialogGuideLayer> guide = getGuideLayer();
    if (!guide || guide->getCurGuideId() != kFormationGuide || !getMainLayer())
        return;
    // The button is looked up before the guide advances, so a missing button leaves the guide at
    // its present step.
    if (const auto* button = getMainLayer()->getMenu()->findMenuItemByIndex(menuButton::kFormation)) {
        guide->onNextGuide(true);
        guide->onReceiveClickPosition(button->position(), button->size(), false);
    }
}
