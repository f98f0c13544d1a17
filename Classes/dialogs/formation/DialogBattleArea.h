#pragma once

// The role's two pet formations: pets are dragged onto the stages, the level is raised, and the random effects are
// rolled again with chosen stages locked. What a drop does is in DialogBattleAreaDrops.cpp.

#include "dialogs/formation/FormationBoard.h"
#include "dialogs/formation/PetControls.h"
#include "logic/pets/VXGameAreaMgr.h"

class DialogBattleArea : public FormationBoard {
public:
    static constexpr int kPetsTab = 40503;
    static constexpr int kUpgradeTab = 40504;
    static constexpr int kBrushTab = 40505;
    static constexpr int kUpgradeButton = 40551;
    static constexpr int kBrushButton = 40552;

    explicit DialogBattleArea(int level);
    static DialogBattleArea* create(int level, int startTab);
    // On top of the main scene's dialogs.
    static DialogBattleArea* open(int level, int startTab);
    bool initItem(int startTab);

    // Whether the pets' tab is shown.
    bool isRightTBArea() const { return rightTab_ == kPetsTab; }
    // A figure from that stage, or that place in the pet list, was dropped at a point of the world.
    void boundItemPos(engine::Vec2 point, BattleAreaControlType source, int sourceIndex);
    void removeGuide();

    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    static constexpr int kNoStage = -1;
    static constexpr int kMostSoloPets = 3;

    const VXGameAreaData* findSlot(int slot) const override;
    CCPetSprControl* createFigure(int stage, int petId) override;

    void initLayout(int startTab);
    void addGuide();
    void initRightTab();
    void initRight();
    void switchLock(int stage, bool locked);
    void initBottom();
    TextId bottomTip() const;
    void addPetList(float y);
    void addCosts(float y);
    void refreshNotice();
    void addEffToStage();
    bool isLocked(int stage) const;

    void onClickLeftTab(int tag) override;
    void onClickRightTab(int tag);
    void onClickBtn(int tag) override;
    void onClickStage(int stage);
    void onClickArticle(const Node& slot);
    void onClickHelpBtn(const Node& menu);
    void onRspBattleAreaData(VXGameAreaMgr::Event event);

    void dropOnStage(int stage, BattleAreaControlType source, int sourceIndex);
    void dropOffStage(engine::Vec2 point, int stage);
    void updateBattle(BattleAreaControlType source, int sourceIndex, BattleAreaControlType target, int targetIndex);
    void switchStagePet(int fromStage, int movedPet, int toStage, int petInReturn);
    void addBodyToStage(int stage, int petId, bool animate);
    void selectStage(int stage);

    engine::Menu* rightTabs_ = nullptr;
    int rightTab_ = kPetsTab;
    bool rebuildStages_ = true;
    int selectedStage_ = kNoStage;
    engine::WeakRef<Node> guide_;
};
