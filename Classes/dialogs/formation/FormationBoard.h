#pragma once

// What the own and another player's formation dialog share: the frame, the two formations' tabs, the stages, the list
// of their effects and the strip of pets. A stage is counted from 0 in screen order; a slot is the server's number.

#include "dialogs/DialogSceneComm.h"
#include "gamebase/Text.h"

#include <functional>

namespace engine {
class Menu;
class Sprite;
} // namespace engine
class CCMenuSelectEffect;
class CCPetSprControl;
struct VXGameAreaData;

class FormationBoard : public DialogSceneComm {
public:
    static constexpr int kSoloTab = 40001;
    static constexpr int kTeamTab = 40002;
    static constexpr int kFigureTag = 50950;
    static constexpr int kFirstStageTag = 51000;
    static constexpr int kPetListTag = 62001;
    static constexpr int kFirstCellTag = 63000;
    // The role's own. It can neither take nor give a pet.
    static constexpr int kRoleSlot = 0;

    explicit FormationBoard(int level);
    ~FormationBoard() override;

    // The slot that a stage shows. Here, as on the screen, stages are numbered from 1.
    static int matchAreaIndex(int kind, int stageNumber);
    // One of VXGameAreaMgr::Kind.
    int getCurZfType() const;

    void onEnter() override;

protected:
    struct SideTab {
        int tag;
        TextId caption;
    };
    // What a cell of the strip holds; `placed` marks a pet that stands in the formation.
    struct PetCell {
        Node* head;
        bool placed;
    };

    // Null when the formation has no record of that slot.
    virtual const VXGameAreaData* findSlot(int slot) const = 0;
    // Null for an empty stage.
    virtual CCPetSprControl* createFigure(int stage, int petId) = 0;
    virtual void onClickLeftTab(int tag) = 0;
    virtual void onClickBtn(int /*tag*/) {}

    bool initPanels();
    void initLeftTab(int startTab, bool sounds);
    engine::Menu* addTabMenu(float x);
    static void fillTabMenu(engine::Menu& menu, bool leftSide, const std::vector<SideTab>& tabs, bool sounds,
                            std::function<void(int tag)> onSelect);

    void initArea();
    // Replaces the stage's figure, and returns the new one or null.
    Node* placeFigure(int stage, int petId);
    // Returns the entries, by stage.
    std::vector<Node*> showEffects(std::string_view levelPicture, int level);
    // The caption stands at height `y` of the bottom panel. Returns the first cell, or null without pets.
    Node* showPets(float y, int count, const std::function<PetCell(int position, engine::Size cell)>& cellAt);

    int stageCount() const;
    int slotOf(int stage) const { return matchAreaIndex(getCurZfType(), stage + 1); }
    // 0 for none.
    int petOn(int stage) const;
    // Null before the stages are built.
    engine::MenuItem* stageButton(int stage) const;
    // Ahead of the tabs.
    int contentPriority() const { return menuPriority() - 1; }

    int leftTab_ = engine::kNoTag;
    engine::Menu* leftTabs_ = nullptr;
    CCMenuSelectEffect* stages_ = nullptr;
    Node* bottom_ = nullptr;

private:
    Node* addPanel(engine::Size size, engine::Vec2 middle, float inset);
    void addStageToArea(int stage, int gridPosition);
    Node* createEffectEntry(int stage, int level);

    Node* stageArea_ = nullptr;
    Node* info_ = nullptr;
};
