#pragma once

// The gang's tasks and its rewards for the day's activity. Above, the tasks that came with the role's gang, each with
// its reward and a button that follows the role's own task of the same id; below, the gang's activity of the day on a
// bar with a box for each level, to be taken once the gang has reached it.

#include "dialogs/DialogSceneComm.h"

namespace vx {
class rsp_accept_gangtask;
class rsp_my_gang;
class rsp_receive_gangactaward;
} // namespace vx
namespace engine {
class Menu;
}
class GamePlayerTask;
struct VXGamgGangDayActInf;

class DialogGangTask : public DialogSceneComm {
public:
    static constexpr int kTaskAreaTag = 70000;
    static constexpr int kAcceptTag = 70001;
    static constexpr int kHandInTag = 70002;
    static constexpr int kActivityAreaTag = 70003;
    static constexpr int kTakeBoxTag = 70004;
    static constexpr int kShowBoxTag = 70005;

    explicit DialogGangTask(int level);
    // Closes the dialog, unless a request is awaited; only where back-key input is on again.
    void keyBackClicked() override;
    // Null when building fails.
    static DialogGangTask* create(int level);
    // What the game opens: over the main scene's dialogs.
    static DialogGangTask* open(int level);

    void initTaskList();
    void initActivity();

private:
    bool initItem();
    void buildHeader();
    void addTaskRow(engine::Node& rows, int index, float rowHeight);
    void addBox(engine::Node& layer, engine::Menu& menu, int index, const VXGamgGangDayActInf& level, float x,
                int value);
    void ClickCallBack(engine::Node& sender);
    void showBoxContents(engine::Node& button);

    bool onRspMyGang(const vx::rsp_my_gang& answer);
    bool onRspReceiveGangAward(const vx::rsp_receive_gangactaward& answer);
    bool onRspReceiveGangTask(const vx::rsp_accept_gangtask& answer);
    bool onRspTask();
};
