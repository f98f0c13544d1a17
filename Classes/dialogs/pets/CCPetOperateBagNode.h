#pragma once

// The strip at the bottom of the pet tabs that consume bag items (feed, pet skills, up-star, nurture): the items of the
// tab's kind, each selected or let go whole with a touch, a select-all toggle and the button that sends the operation.
// Each change of the selection is reported to the owner, which previews what the operation would give.

#include "engine/Node.h"
#include "gamebase/Saturated.h"

#include <cstdint>
#include <functional>
#include <vector>

class CCMenuSimple;
class CCPetBagMenuItem;
struct PetOperateArticles;
namespace engine {
class ControlButton;
class ScrollView;
} // namespace engine

class CCPetOperateBagNode : public engine::Node {
public:
    // The role window's tab ids that have a strip.
    enum Tab { kFeed = 5, kSkills = 6, kUpStar = 7, kNurture = 8 };

    // What the owner is told: {code, value}.
    enum Code { kSelected = 1, kDeselected = 2, kAllSelected = 3, kAllCleared = 4 };
    struct Selection {
        int code = 0;
        int value = 0;
    };
    using Delegate = std::function<bool(const Selection&)>;

    static constexpr int kMinCells = 8;
    static constexpr int kNoCell = -1;

    // The delegate may be empty.
    static CCPetOperateBagNode* create(int level, int tab, int petSeqId, Delegate delegate);

    void refresh();
    void setGuideClickPosition();
    // The tab's rule for whether the selection may change; a refusal shows its tip.
    bool isCanClickBtn() const;
    void setSelectedSkillCell(int index) { skillCell_ = index; }
    int selectedSkillCell() const { return skillCell_; }
    // The sum of the changes is kept whole, and read as the int nearest to it.
    int totalValue() const { return saturated(total_); }

    void onClickArticlesItem(CCPetBagMenuItem& item);
    void onClickSelAll();
    void onClickPetOperateBtn();

    CCMenuSimple& itemMenu() const { return *menu_; }
    std::vector<CCPetBagMenuItem*> items() const;
    engine::ControlButton& selectAllButton() const { return *selectAll_; }
    engine::ControlButton& operateButton() const { return *operate_; }

private:
    bool initSelf(int level, int tab, int petSeqId, Delegate delegate);
    bool lists(int articleId) const;
    std::string iconOf(int articleId) const;
    void tell(Code code, int value) const;
    bool skillCellAllows() const;
    void send(int type, const std::vector<PetOperateArticles>& items) const;

    int level_ = 0;
    int priority_ = 0;
    int tab_ = kFeed;
    int petSeqId_ = 0;
    int skillCell_ = kNoCell;
    std::int64_t total_ = 0;
    bool allSelected_ = false;
    CCMenuSimple* menu_ = nullptr;
    engine::ScrollView* view_ = nullptr;
    engine::ControlButton* selectAll_ = nullptr;
    engine::ControlButton* operate_ = nullptr;
    Delegate delegate_;
};
