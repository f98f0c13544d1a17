// The feature dialogs that the model opens, or tells of a change.

#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Place.h"
#include "ControlExt/ui/Prompts.h"
#include "SceneDialog/rank/DialogQueryInfo.h"
#include "SceneDialog/talk/DialogSceneTalk.h"
#include "SceneDialog/team/DialogSceneTeam.h"
#include "dialogs/settings/LockDialogs.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Screens.h"

namespace {

// Implements the `screens::Dialogs` interface by forwarding to the concrete dialogs, so code that
// calls the interface needs none of their headers.
class FeatureDialogs : public screens::Dialogs {
public:
    void openUnlockPassword(int level, engine::Size size, std::string_view prompt, int zOrder) override
    {
        DialogUnLockPassWord::open(runningMainLayer(), level, size, prompt, zOrder);
    }

    void openLinkedArticle(int level, int articleId) override
    {
        auto* popup =
            CCArticlesInfoLayer::createArticleInfo(level, articleId, CCArticlesInfoLayer::kCatalogue, false, true);
        // Added to no parent, the popup merely gets its position here, and `ui::open` shows it. In
        // a 960 by 640 window that is {430, 270}.
        ui::open(ui::add(nullptr, popup, {.at = engine::winSize().center() - engine::Vec2{50, 50}}));
    }

    void openLinkedEquip(int level, GamePlayerArticlesData& data) override
    {
        // No popup may come back, and its height is needed for the position, so the check precedes
        // both uses. A popup 400 high is shifted 200 down from the centre.
        if (auto* popup =
                CCArticlesInfoLayer::createNonConstInfo(level, &data, CCArticlesInfoLayer::kOtherPlayer, false, false))
            ui::open(
                ui::add(nullptr, popup, {.at = engine::winSize().center() - engine::Vec2{150, popup->height() / 2}}));
    }

    void openQueryInfo(int level, QueryView view) override { DialogQueryInfo::open(level, static_cast<int>(view)); }
    void onEnterTeamSuccess(int refreshKind) override
    {
        // The cast gives null if no team window is open or the tag belongs to another type; the
        // news is then dropped.
        if (auto* window = dynamic_cast<DialogSceneTeam*>(GameComm::getSceneLayer(DialogSceneTeam::kTag)))
            window->onEnterTeamSuccess(refreshKind);
    }
    void playerLeaveGang() override
    {
        if (auto* chat = DialogSceneTalk::getInstance())
            chat->playerLeaveGang();
    }
};

// Must stay above `provided`: objects in one source file are constructed in order and destroyed in
// reverse, so the dialogs outlive their registration.
FeatureDialogs featureDialogs;
const screens::Provide<screens::Dialogs> provided(featureDialogs);

} // namespace
