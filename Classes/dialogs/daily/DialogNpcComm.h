#pragma once

// The talk window of an NPC whose script drives an activity. The script fills it through the task script host; this
// window adds what needs the program: an activity's collect-and-hand-in step, leaving the prison, and the challenge
// of the city master. A script that the server sent runs in the sandbox for outside scripts, also when a button runs
// it again; a packaged one runs as it is.

#include "ControlExt/ui/Place.h"
#include "engine/Layer.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"

#include <optional>
#include <string>

namespace engine {
class MenuItem;
}
namespace vx {
class rsp_dbdr_collect;
class rsp_dbdr_over;
class rsp_leave_prison;
} // namespace vx

class DialogNpcComm : public engine::Layer {
public:
    static constexpr int kCollectKind = 1;
    static constexpr int kTouchPriority = -128;
    // Shorter texts are not taken for a script.
    static constexpr std::size_t kShortestScript = 10;

    DialogNpcComm() = default;
    ~DialogNpcComm() override;
    static DialogNpcComm* create(int npcId, const std::optional<std::string>& script);
    // In the NPC dialog slot of `host`, the map's parent.
    static DialogNpcComm* open(ui::Parent host, int npcId, const std::optional<std::string>& script);
    bool initItem(int npcId, const std::optional<std::string>& script);

    void setDialogType(int kind) { activityKind_ = kind; }
    void setDialogParam(int activityId) { activityId_ = activityId; }
    int activityKind() const { return activityKind_; }
    int activityId() const { return activityId_; }
    bool isContentFixed() const { return contentFixed_; }
    const std::string& scriptPath() const { return scriptPath_; }

    void createNextTip();
    void ClickBtn(engine::MenuItem& button);

    // The unit and number of a remaining prison time.
    static std::pair<int, int> prisonTime(int seconds);
    static std::string leaveCaption(int cost);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

private:
    bool initAllItem();
    bool runScript();
    void callClick(int tag);
    void onRspLeavePrison(const vx::rsp_leave_prison& answer);
    bool onRspDbdrCollect(const vx::rsp_dbdr_collect& answer);
    bool onRspDbdrOver(const vx::rsp_dbdr_over& answer);
    void dropStep();
    void closeSelf();

    int npcId_ = 0;
    std::string folder_;
    std::string scriptPath_;
    std::optional<std::string> scriptText_;
    int activityKind_ = 0;
    int activityId_ = 0;
    bool contentFixed_ = false;
    Handlers handlers_;
    Subscription collectObserver_;
    Subscription finishObserver_;
};
