// The stack of scenes and the main scene, as the model sees them. They keep no state, and so are in place for as long
// as the library is loaded.

#include "ControlExt/ui/Place.h"
#include "Scene/AppServices.h"
#include "Scene/SceneChangeScene.h"
#include "Scene/SceneLogin.h"
#include "Scene/SceneMain.h"
#include "Scene/effects/CCAtriclesFlyLayer.h"
#include "Scene/effects/CCFightValueEffect.h"
#include "deputy/VXDeputyBase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Screens.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"

using screens::SceneKind;

namespace {

// A script's own display of gains.
constexpr int kScriptGainsTag = 20000;

// The director is asked anew on each call, so an answer holds just for the moment in which it is
// given.
class SceneStack : public screens::Scenes {
public:
    SceneKind running() const override
    {
        // A scene is known by its tag alone. One with none of the four tags below counts as Other,
        // while None is kept for a director that runs no scene at all.
        const auto* scene = engine::director().runningScene();
        if (!scene)
            return SceneKind::None;
        switch (scene->tag()) {
        case tags::kMainScene:
            return SceneKind::Main;
        case tags::kFightScene:
            return SceneKind::Fight;
        case tags::kMapChangeScene:
            return SceneKind::MapChange;
        case tags::kLoadingScene:
            return SceneKind::Loading;
        default:
            return SceneKind::Other;
        }
    }

    bool hasMainLayer() const override { return runningMainLayer(); }

    void popToMainScene() override
    {
        GameComm::onControlActive(false);
        engine::director().popToRootScene();
    }

    void pushMapChange(int mapId, engine::Vec2 point) override
    {
        engine::director().pushScene(SceneChangeScene::scene(mapId, point));
    }

    void showChannelLogin(bool logIn) override
    {
        SceneLogin& layer = AppServices::get()->backToChannelLogin();
        layer.setChannelLogin();
        // In the new scene's first frame: the old one still has to say goodbye on the game server's connection.
        if (logIn)
            layer.runAction(engine::act::call([&layer] { layer.login(); }));
    }
};

// Most calls pass quietly over a missing main scene: the questions answer false and the requests
// are dropped.
class RunningMainScene : public screens::MainScene {
public:
    bool exists() const override { return scene(); }
    // Stands for both tests at once, so onDeputyEvent and flyArticle can reach through scene()
    // after it without asking about null again.
    bool hasHud() const override { return scene() && scene()->getOtherLayer(); }
    bool hasPendingMapChange() const override { return scene() && scene()->hasPendingMapChange(); }

    void setPendingMapChange(int mapId, engine::Vec2 point) override
    {
        // Without a main scene the request is lost and not kept for a later one, so
        // hasPendingMapChange goes on answering false.
        if (scene())
            scene()->setPendingMapChange(mapId, point);
    }

    bool onDeputyEvent(const std::string& data) override
    {
        // The order matters, since getDeputy can be asked only once hasHud has shown that there is
        // a scene. True means that the event was handed on, and says nothing of what came of it.
        if (!hasHud() || !scene()->getDeputy())
            return false;
        scene()->getDeputy()->onEventHandle(data);
        return true;
    }

    void setCancelAutoFight() override
    {
        if (scene())
            scene()->setCancelAutoFight();
    }

    void playerContinueMoveWhenRiding() override
    {
        if (scene())
            scene()->playerContinueMoveWhenRiding();
    }

    void createTaskEffect(int banner) override
    {
        if (scene())
            scene()->createTaskEffect(banner);
    }

    void showActivityTip(int activityId, bool remove) override
    {
        if (scene())
            scene()->showActivityTip(activityId, remove, SceneMain::kActivityNotice);
    }

    void flyArticle(int articleId) override
    {
        const auto* article = findTemplate(articleId);
        if (!hasHud() || !article)
            return;
        // While a script layer shows gains of its own, the article stays on the ground, or the
        // player would see the same gain twice. With no script layer, or one without that child,
        // it flies.
        const auto* scriptLayer = scene()->getOtherLayer()->childByTag(SceneMain::kMapScriptLayerTag);
        if (!scriptLayer || !scriptLayer->childByTag(kScriptGainsTag))
            scene()->getFlyLayer()->addArticlesItem(*article);
    }

    void showFightValueChange(int from, int to) override
    {
        constexpr int kEffectTag = 1300000;
        // Needs the main layer to be running, which hasMainLayer can tell beforehand.
        engine::Node* layer = runningMainLayer();
        // An effect stays for two seconds. A second change within that time would otherwise roll
        // its digits on top of the first.
        layer->removeChildByTag(kEffectTag);
        ui::add(layer, CCFightValueEffect::create("roleinfo/zl0.png", from, to),
                {.tag = kEffectTag, .at = {scene()->width() / 2, 190}, .anchor = ui::kBottom, .z = 1000});
    }

private:
    // These objects outlive the main scenes they speak for, so the pointer is fetched for each use
    // and not kept.
    static SceneMain* scene() { return GameComm::getMainLayer(); }
};

// The two objects must stand above their Provide objects. Within a file, construction follows the
// order of declaration and destruction reverses it, so each Provide refers to an object that is
// alive from its beginning to its end.
SceneStack sceneStack;
RunningMainScene runningMainScene;
const screens::Provide<screens::Scenes> providedStack(sceneStack);
const screens::Provide<screens::MainScene> providedMainScene(runningMainScene);

} // namespace
