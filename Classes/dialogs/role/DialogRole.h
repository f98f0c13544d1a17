#pragma once

// The character window. A column of heads runs down its left edge: the player, then each pet. Choosing a head rebuilds
// the window for that figure: a figure panel on the left, a content panel on the right and a column of tabs at the
// right edge. The player has attributes, bag, skills and mount; a pet has attributes, feed, skills, up-star and
// nurture, and its figure panel can switch the window to inheritance.

#include "dialogs/DialogSceneComm.h"
#include "dialogs/pets/CCPetOperateBagNode.h"

#include <vector>

class CCMenuSimple;
class CCStar;
class CCSkillItem;
struct VXGamePetData;
struct VXGameRideItemInfo;
namespace engine {
class ControlButton;
class MenuItem;
class ScrollView;
class TableView;
} // namespace engine
namespace gm {
class rsp_bag;
}
namespace vx {
class rsp_elevate_skill;
class rsp_mypet;
class rsp_operate_pet;
class rsp_pet_inherit_price;
} // namespace vx

class DialogRole : public DialogSceneComm {
public:
    static constexpr int kTag = 1110004;

    // eDialogSceneTabId. 9 is a state, not a button.
    enum eDialogSceneTabId {
        kAttrTab = 0,
        kBagTab = 1,
        kSkillTab = 2,
        kRideTab = 3,
        kPetAttrTab = 4,
        kPetFeedTab = 5,
        kPetSkillTab = 6,
        kPetUpStarTab = 7,
        kPetNurtureTab = 8,
        kInheritState = 9,
    };
    // eDialogSceneType
    enum eDialogSceneType { kOnPlayer = 0, kOnPet = 1 };
    enum Mode { kPlayerMode, kPetMode };

    // Tags in the right-hand panel.
    static constexpr int kSkillMenuTag = 2000010;
    static constexpr int kSkillDescTag = 2000011;
    static constexpr int kRidePropertyTag = 2000080;
    static constexpr int kPetSkillMenuTag = 2000020;
    static constexpr int kStarRowTag = 2000030;
    static constexpr int kBagTableTag = 2000001;
    static constexpr int kBagRowMenuTag = 2000002;
    static constexpr int kFreeCellsTag = 2000003;
    // Red notices.
    static constexpr int kHeadNotice = 1000002;
    static constexpr int kSkillNotice = 90022;
    static constexpr int kPetSkillNotice = 90023;
    static constexpr int kUpStarNotice = 90024;
    static constexpr int kNurtureNotice = 90025;
    static constexpr int kFeedNotice = 90026;
    // Bag views.
    static constexpr int kEquipmentFirst = 0;
    static constexpr int kBagOrder = 1;

    explicit DialogRole(int level);
    ~DialogRole() override;
    // The pet sequence id counts only on a pet. Null when the frame cannot be made.
    static DialogRole* create(int level, int sceneType, int startTab, int petSeqId = 0);
    // Shows it on the main scene, as the menu, the heads and the task jumps do.
    static DialogRole* open(int level, int sceneType, int startTab, int petSeqId = 0);
    // The open window, if there is one.
    static DialogRole* find();

    void JumpTabToPetInterface(int tab);
    void setGuideClickPosition() override;
    void keyBackClicked() override;
    bool isPetCanUpSkill(int petSeqId) const;

    void onClickChangeHead(engine::MenuItem& head);
    void onClickChangeTab(engine::MenuItem& button);
    void onClickInheirtBtn_In_PetFigureLayer();
    void onClickRideCallBack(const VXGameRideItemInfo* ride);

    // The bag tab.
    void initBagArticles(int viewType, const void* unused = nullptr);
    void onChangeBagType(engine::MenuItem& item);
    void onClickBagArticlesItem(engine::MenuItem& item);
    void onClickZhengLiBtn();
    void onClickPaiMaiBtn();
    void onUnlockCellCallBack(int button);
    int bagRowCount() const;
    engine::Size bagRowSize(int row) const;
    void fillBagRow(engine::Node& cell, int row);

    // The skill tab.
    void onClickPlayerSkillItem(engine::MenuItem& item);
    bool onSkillUpGradeCallBack(const vx::rsp_elevate_skill& answer);
    void refreshNoticeInSkill();
    void refreshNoticeOnPlayerSkillTab();

    // The pet tabs.
    bool onClicpPetExpDan(const CCPetOperateBagNode::Selection& selection);
    bool onUpStarDelegate(const CCPetOperateBagNode::Selection& selection);
    bool onSwallowDelegate(const CCPetOperateBagNode::Selection& selection);
    void onClickPetSkillItem(engine::MenuItem& item);
    bool choosePetCallBack(const VXGamePetData& pet);
    void onClickInHeirtButton();
    void playFeedEffect();
    void playUpStarEffect();
    void playNurtureEffect();
    void playSkillEffect();

    bool onBagDataCallBack(const gm::rsp_bag& answer);
    bool onPetDataOperate(const vx::rsp_operate_pet& answer);
    bool onPetAddCallBack(const vx::rsp_mypet& answer);
    void onInHeirtCostBack(const vx::rsp_pet_inherit_price& answer);

    int currentTab() const { return currentTab_; }
    Mode mode() const { return mode_; }
    int selectedHead() const { return selectedHead_; }
    int bagViewType() const { return bagViewType_; }
    const std::vector<int>& bagCells() const { return bagCells_; }
    engine::Node& rightPanel() const { return *rightPanel_; }
    engine::Node& figureArea() const { return *figureArea_; }
    CCMenuSimple& tabColumn() const { return *tabColumn_; }
    CCMenuSimple& headColumn() const { return *headColumn_; }
    engine::ScrollView& headView() const { return *headView_; }

private:
    using DialogSceneComm::initSelf;
    bool initSelf(int sceneType, int startTab, int petSeqId);
    void initObserver();
    void buildHeadColumn(int sceneType, int petSeqId);
    engine::MenuItem* makeHead(int tag, const std::string& picture);
    // What a pet's badge needs to know besides the pet, the same for every pet: what the bag holds and what is open.
    struct Holdings {
        bool skillBooks = false;
        bool starStones = false;
        bool cultivationItems = false;
        bool petExpItems = false;
        bool petSkillsOpen = false;
        bool upStarOpen = false;
        bool nurtureOpen = false;
    };
    static Holdings holdings();
    engine::MenuItem* addPetHead(const VXGamePetData& pet, const Holdings& held);
    bool canUpSkill(const VXGamePetData& pet, const Holdings& held) const;
    void activateHead(engine::MenuItem& head);
    bool petNeedsAttention(const VXGamePetData& pet, const Holdings& held) const;
    void refreshHeadBadges();
    void removePetHead();
    void putAfterPlayer(const std::vector<engine::Node*>& added);
    void emptyAreas();
    void buildTabButtons(bool pet, int selectTab, bool takeGuide);
    void refreshTabNotice(engine::Node& button, int tab, const VXGamePetData* pet);
    void guideOnPetTabs();
    void initRoleImage(int kind);
    void prepareRightPanel();

    void initAttrInterface(bool player);
    void initPlayerBagInterface();
    void initPlayerSkillInterface();
    void initRideInterface();
    void initPetFeedInterface();
    void initPetSkillInterface();
    void initPetUpStarInterface();
    void initPetNurtureInterface();
    void initPetInHeirt();

    // What the pet tabs add; see DialogRolePets.cpp.
    engine::Node* makePetFigure();
    void refreshPetStrip();
    void onPetFed();
    void onPetStarRaised();
    // False without a chosen cell on the pet skill tab.
    bool onPetSkillChanged(bool withEffect);
    void onPetNurtured();
    void onPetInherited();
    CCPetOperateBagNode* addPetStrip(int tab, int tag, CCPetOperateBagNode::Delegate delegate);
    void addPetAttrBox(engine::Node& panel, const engine::Node& title, engine::Node* box, int tag);
    CCStar* starRow() const;
    void guideOnPetSkillTab(CCMenuSimple& menu, const VXGamePetData& pet);
    bool bagHoldsBook() const;
    void initMidNode();
    void layOutPriceRow(float spare);
    engine::ControlButton* inheritButton() const;
    void sureToInHeirt(int giving, int receiving);

    engine::Node* addBagViewSwitch(engine::Node& panel, float labelY);
    void addBagButton(engine::Node& panel, engine::Vec2 at, std::string_view caption, void (DialogRole::*onTap)());
    engine::MenuItem* makeBagCell(int position);
    void refreshFreeCells();
    engine::TableView* bagTable() const;
    CCSkillItem* selectedSkillItem() const;

    int sceneType_ = kOnPlayer;
    int startTab_ = 0;
    Mode mode_ = kPlayerMode;
    int currentTab_ = -1;
    int previousPet_ = 0;
    int selectedHead_ = -1;
    int lastQuality_ = 0;
    int bagViewType_ = kBagOrder;
    std::vector<int> bagCells_;
    bool firstHead_ = true;
    bool firstTab_ = true;
    bool figureBuiltBefore_ = false;

    engine::Ref<engine::Node> rightPanel_;
    engine::Ref<engine::Node> figureArea_;
    engine::Ref<engine::Node> middleArea_;
    engine::Ref<CCMenuSimple> tabColumn_;
    engine::Ref<CCMenuSimple> headColumn_;
    engine::Ref<engine::ScrollView> headView_;
};
