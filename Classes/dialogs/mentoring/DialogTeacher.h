#pragma once

// The mentoring NPC's panel: an apprentice looks for a master or leaves one; a player of level 50 or more takes the
// teammate as apprentice or lists the apprentices.

#include "ControlExt/ui/Place.h"
#include "dialogs/DialogSceneComm.h"
#include "dialogs/marriage/NpcTalkPanel.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"

class DialogTeacher : public NpcTalkPanel {
public:
    static constexpr int kMasterLevel = 50;

    DialogTeacher();
    static DialogTeacher* create(int npcId);
    // In the slot of the NPC dialogs on `host`.
    static DialogTeacher* open(ui::Parent host, int npcId);

private:
    bool initItem(int npcId);
    void showApprenticeChoices();
    void showMasterChoices();
    void askFirst(TextId intro, int tag, TextId caption, std::function<void()> onTap);
    void initJustRich(TextId text);

    void onFindMaster();
    void onMyMaster();
    void onLeaveMaster();
    void onTakeApprentice();
    void onMyApprentices();

    int level_ = 0;
};

// The master's apprentices, with their level, fight value and profit, and a button to release one.
class DialogMyStudents : public DialogSceneComm {
public:
    static constexpr int kQuestionTag = 30003;

    explicit DialogMyStudents(int level);
    // Over the master's dialog that it is opened from.
    static DialogMyStudents* open(ui::Parent host, int level);
    static DialogMyStudents* create(int level);

private:
    bool initItem();
    void initContainer();
    void onRelease(int userId, int playerId);

    engine::Node* list_ = nullptr;
};
