#pragma once

// The last thing that a battle shows: victory or defeat, and what was won or lost. Once it is complete, a tap or a
// timer pops the fight scene. FightResultPanels.cpp holds the panels.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"
#include "gamebase/Text.h"

#include <span>

class FightResultDialog : public ui::Modal {
public:
    static constexpr int kBackgroundTag = 30000;

    explicit FightResultDialog(int level) : Modal(ui::Level{level}, ui::dim(125)) {}
    static FightResultDialog* create(int level);
    // On `host`, the battle's handler.
    static FightResultDialog* open(ui::Parent host, int level);

    // Does nothing until the panels are complete.
    void CloseDialog();
    void ccTouchEnded(const engine::Touch&) override { CloseDialog(); }

private:
    struct Loot {
        int id = 0;
        std::string name;
        int count = 0;
    };
    struct Overlay {
        const char* headline;
        const char* event;
        const char* outcome;
    };

    bool initItem();
    void readOutcome();
    void createTitle();
    void createLeftInfo();
    void createRightInfo();
    // False when it has opened an overlay, which brings its own timer.
    bool createVictoryPanel();
    void allowClosing(float secondsUntilItCloses);

    const Loot* findLoot(int articleId) const;
    // 0 without that loot.
    int countOf(int articleId) const;
    bool isAgainstPlayer() const;
    bool isPlunder() const;

    void initLeft_Fail_Normal_Plunder();
    void initLeft_Fail_GangWar();
    void initLeft_Fail_Ice_Plunder();
    void initLeft_Vector_GangWar();
    void createLiansha(int streak);

    bool initRight_Fail_Normal();
    bool initRight_Vector_GangWar();
    bool initRight_Vector_Normal_Plunder();
    bool initRight_Vector_Normal_PK();
    bool initRight_Vector_Ice_Plunder();
    bool initRight_Vector_Ice_Normal();
    bool initRight_Vector_Normal();

    // Each hangs from `top`, its upper edge's middle, and returns the middle of its lower edge.
    engine::Vec2 addVictoryHeading(float y = 530);
    engine::Vec2 addHeadingRow(engine::Vec2 top, TextId heading);
    engine::Vec2 addValueRow(engine::Vec2 top, const std::string& name, int count, float countX = 300);
    void addGangWarRows(engine::Vec2 top);
    void addRewardGrid(engine::Vec2 top, float cellHeight, std::span<const int> skippedIds);
    void addRewardCell(const Loot& loot, engine::Rect place);

    void showDoubleBingpo(bool triple, int amount);
    void showFanshe(bool toWin, int amount);
    void showCreateDtNpc();
    // Returns the last of the three pictures.
    Node* showOverlay(const Overlay& pictures);

    // Copied, because the next battle's records may replace these while the dialog is up.
    bool won_ = false;
    int kind_ = 0;
    std::vector<Loot> loots_;

    Node* background_ = nullptr;
    bool closable_ = false;
};
