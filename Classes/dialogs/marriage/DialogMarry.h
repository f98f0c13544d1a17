#pragma once

// The marriage NPC's panel: proposing, the find-a-partner notice and the wedding rules for the unmarried; the couple
// task, the ring upgrade and divorce for the married. Each choice checks the conditions first.

#include "ControlExt/ui/Place.h"
#include "dialogs/marriage/NpcTalkPanel.h"
#include "gamebase/Observers.h"

class VXGamePlayerTaskItem;

class DialogMarry : public NpcTalkPanel {
public:
    static constexpr int kMarriageRing = 51089999;

    // The outcomes of the check; 0 and 11 let the player go on.
    enum Condition {
        kMayMarry = 0,
        kNoTeammate = 1,
        kTeamTooLarge = 2,
        kSameSex = 3,
        kTeammateTaken = 4,
        kNotFriends = 5,
        kRules = 7,
        kMarriedNoTeam = 8,
        kMarriedOtherTeammate = 9,
        kMarriedTeamTooLarge = 10,
        kWithPartner = 11,
        kNoCoupleTask = 12,
    };

    static DialogMarry* create(int npcId);
    // In the slot of the NPC dialogs on `host`.
    static DialogMarry* open(ui::Parent host, int npcId);

    // Remembers the teammate's ids for codes 0 and 11.
    int checkMarryCondition();
    int partnerUserId() const { return partnerUser_; }
    int partnerPlayerId() const { return partnerPlayer_; }

private:
    bool initItem(int npcId);
    void showMenu();
    void initJustRich(int code);
    void initTask();
    const VXGamePlayerTaskItem* finishedCoupleTask() const;
    void addRewards(engine::Node& box, const VXGamePlayerTaskItem& task, float buttonLeft);

    void onPropose();
    void onNotice();
    void onCoupleTask();
    void onHandIn();
    void onUpRing();
    void onDivorce();
    void onRspTask();
    engine::Node* host() const;

    int taskId_ = 0;
    int partnerUser_ = 0;
    int partnerPlayer_ = 0;
};
