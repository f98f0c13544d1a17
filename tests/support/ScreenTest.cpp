#include "support/ScreenTest.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneMain.h"
#include "Scene/SceneTags.h"
#include "Scene/map/CCMyMap.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/DialogTip.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/GamePlayerData.h"
#include "gamebase/NotBuilt.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/activity/VXGameOpreationActivityMgr.h"
#include "logic/battle/VXGameBuffMgr.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/chat/VXGameSceneRoom.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/items/VXGameArticlesMgr.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/map/VXGameNpcMgr.h"
#include "logic/rewards/VXGamePlayerVipMgr.h"

using engine::Node;

namespace {

constexpr int kDialogLayerZ = 500;
// Both light and dark text can be read on it.
constexpr engine::Color kBackdrop{96, 128, 112};

} // namespace

void ScreenTest::enter(Setting setting)
{
    switch (setting) {
    case Setting::Nothing:
        return;
    case Setting::Bare:
        hub();
        return runBareScene();
    case Setting::LoggedIn:
        launch();
        runBareScene();
        return logIn();
    case Setting::MainScene:
        return enterMainScene();
    }
}

void ScreenTest::runBareScene()
{
    auto* scene = engine::Scene::create();
    scene->setTag(tags::kMainScene);
    auto* main = ui::colorLayer(scene, kBackdrop, {.tag = tags::kMainLayer});
    setDialogLayer(ui::layer(main, {.z = kDialogLayerZ}));

    auto& director = engine::director();
    if (director.topScene())
        director.replaceScene(scene);
    else
        director.runScene(scene);
    frames();
}

void ScreenTest::enterMainScene()
{
    enter(Setting::LoggedIn);
    NOT_BUILT("SceneLoading"); // Run it in place of these lines, until the main scene is up.
    VXGameArticlesMgr::create()->load();
    settle();
    for (const char* module :
         {"DATA_MYARTICLES", "DATA_SHOP", "DATA_TASK", "DATA_EMAIL", "DATA_PET", "DATA_FRIEND", "DATA_ENEMY",
          "DATA_ACHIEVE", "DATA_GANG", "DATA_DAILYTASK", "DATA_MARRIAGE", "DATA_EQUIP"}) {
        if (auto* data = ownPlayer().getData(module))
            data->initDefaultValue();
    }
    VXGameMapMgr::getInstance()->load();
    VXGamePlayerVipMgr::getInstance()->load();
    VXGameBuffMgr::getInstance()->onReqBuff();
    VXGameGuideMgr::getInstance()->initDefault();
    VXGameActivityMgr::getInstance()->onReqMyActivityInfos();
    VXGameOpreationActivityMgr::getInstance()->onReqMyOptAct();
    VXGameNpcMgr::getInstance()->load();
    VXGameMonsterMgr::getInstance()->load();
    auto* map = CCMyMap::shareMyMap();
    settle();
    map->presenceRoomScene(0, {}, 0);
    map->findCurRoom()->initSyncNotify();
    settle();
    for (int step = 1; step <= CCMyMap::kLoadingSteps; ++step)
        map->MapLoadingHandle(step);
    engine::director().replaceScene(SceneMain::scene());
    frames();

    settle();
    GameComm::getMainLayer()->clearGametip();
    clearSent();
}

Node& ScreenTest::mainLayer()
{
    Node* layer = runningMainLayer();
    if (!layer)
        throw std::logic_error("no scene with a main layer is running");
    return *layer;
}

void ScreenTest::showNode(Node* dialog)
{
    ASSERT_NE(dialog, nullptr) << "the screen could not be created";
    ASSERT_NE(dialogLayer(), nullptr) << "enter a setting first";
    ui::open(dialog);
    settle();
}

void ScreenTest::center(Node* widget, engine::Vec2 offset)
{
    if (widget)
        widget->setPosition(widget->position() - widget->box().center() + engine::winSize().center() + offset);
}

std::vector<std::string> ScreenTest::tips()
{
    std::vector<std::string> texts;
    for (const Node* tip : findAll("class:TipItem"))
        texts.insert(texts.begin(), static_cast<const TipItem*>(tip)->text());
    return texts;
}

bool ScreenTest::isWaiting() const
{
    return GameComm::isExistWaitDialog();
}

void ScreenTest::answerQuestion(bool ok)
{
    // A subclass has another name, but the same frame.
    for (const Node* frame : findAll("picture:commFrame/kuang3.png")) {
        if (!dynamic_cast<DialogCommon*>(frame->parent()))
            continue;
        for (const auto& child : frame->children()) {
            const bool onTheRight = child->x() > frame->width() / 2;
            if (dynamic_cast<engine::ControlButton*>(child.get()) && onTheRight == ok) {
                tap(child);
                return settle();
            }
        }
    }
    FAIL() << "no question is open";
}
