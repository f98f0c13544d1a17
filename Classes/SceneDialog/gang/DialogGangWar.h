#pragma once

// The gang's enemies: the gangs it has marked, with the hours of a running war or the buttons to declare war on them
// or to drop them, and the members of all of them, each on-line one with a button that asks where that member is.
// Officers add enemies from the gang window's list of gangs.

#include "dialogs/DialogSceneComm.h"

namespace vx {
class rsp_enemy_gang;
class rsp_enemygangmember_trace;
class rsp_my_gang;
class rsp_opt_enemygang;
} // namespace vx
class DialogSceneGang;

class DialogGangWar : public DialogSceneComm {
public:
    static constexpr int kEnemyAreaTag = 60000;
    static constexpr int kMemberAreaTag = 60001;
    static constexpr int kAddTag = 60002;
    static constexpr int kWarTag = 60003;
    static constexpr int kDropTag = 60004;
    static constexpr int kTraceTag = 60005;
    static constexpr int kHelpTag = 60006;

    explicit DialogGangWar(int level);
    // Closes the dialog, unless a request is awaited; only where back-key input is on again.
    void keyBackClicked() override;
    // The window lends its list of gangs to the picker; it may close first.
    static DialogGangWar* create(int level, DialogSceneGang& window);
    // What the game opens: over the main scene's dialogs.
    static DialogGangWar* open(int level, DialogSceneGang& window);

private:
    bool initScene(DialogSceneGang& window);
    void buildFrame();
    void rebuildEnemies(const vx::rsp_enemy_gang& answer);
    void rebuildMembers(const vx::rsp_enemy_gang& answer);
    // The ids are those of the row's gang, or of the traced member and its gang.
    void ClickBtnCallBack(engine::Node& sender, int gangId = 0, int userId = 0, int playerId = 0);
    void onClickAdd();
    void onClickHelp(engine::Node& button);

    bool onRspEnemyGang(const vx::rsp_enemy_gang& answer);
    bool onRspOptEnemyGang(const vx::rsp_opt_enemygang& answer);
    void rspEnemyMemberTrace(const vx::rsp_enemygangmember_trace& answer);
    bool onRspMyGang(const vx::rsp_my_gang& answer);

    engine::WeakRef<DialogSceneGang> window_;
};
