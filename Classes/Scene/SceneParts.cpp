/*
 * Small helpers that wrap a layer in a scene, draw a random text from a table, end the application
 * and ask whether to leave.
 */
#include "Scene/SceneParts.h"

#include "ControlExt/ui/Prompts.h"
#include "app/bridges/CCUmeng.h"
#include "dialogs/DialogCommon.h"
#include "engine/Environment.h"
#include "gamebase/CCCommStr.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"

namespace {

constexpr TextId kLeaveQuestion{535};
constexpr int kExitQuestionZ = 2;

} // namespace

engine::Scene* sceneWith(engine::Node* layer, int sceneTag)
{
    auto* scene = engine::Scene::create();
    scene->setTag(sceneTag);
    scene->addChild(layer, 0, tags::kMainLayer);
    return scene;
}

std::string randomText(TextTable table)
{
    const int count = CCCommStr::getCommStr()->getStrCount(static_cast<int>(table));
    // Ids within a table count from 1, so a table of 5 entries yields 1 to 5.
    return count > 0 ? text(TextId{engine::randomBelow(count) + 1, table}) : std::string();
}

void quitGame()
{
    CCUmeng::signOffAndEnd();
    GameComm::exitApp();
}

void askToLeave(engine::Node& layer, std::function<void(bool ok)> leaveGame)
{
    // Cancel calls leaveGame as well, with false. Each handler holds its own copy, because the
    // answer comes after this call has returned.
    ui::ask({.text = text(kLeaveQuestion),
             .size = kExitQuestionSize,
             .parent = &layer,
             .tag = kExitQuestionTag,
             .onOk = [leaveGame] { leaveGame(true); },
             .onCancel = [leaveGame] { leaveGame(false); }})
        ->setZ(kExitQuestionZ);
}
