#pragma once

// The achievements of the role by category, with their state, progress, the title that each grants and its points;
// across the bottom the points gathered against the next points award, that award's box and its take button.

#include "dialogs/DialogSceneComm.h"
#include "gamebase/Observers.h"

#include <string>

namespace engine {
class Label;
class MenuItem;
class ProgressBar;
} // namespace engine
struct AchieveEvent;
class VXGamePlayerAchieveItem;

class DialogAchieve : public DialogSceneComm {
public:
    static constexpr int kTag = 1110003;

    explicit DialogAchieve(int level) : DialogSceneComm(level) {}
    static DialogAchieve* create(int level);
    static DialogAchieve* open(int level);
    bool initItem();

    // The state column's text of an achievement that is not finished, for the categories other than the story.
    static std::string percentText(int count, int needNum);

    int selectedCategory() const { return category_; }
    engine::MenuItem* takeButton() const { return takeButton_; }
    engine::ProgressBar* pointsBar() const { return bar_; }

    void setGuideClickPosition() override;
    void keyBackClicked() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;

private:
    void buildFrame();
    void buildRewardStrip();
    void onChangeAchieveType(int tag);
    void initAchieveItem(int category);
    // `position` is the achievement's place in the module's whole list, counted from 1: it picks the row's stripe, and
    // the story's chapters are numbered by it.
    void addRow(engine::Node& list, const VXGamePlayerAchieveItem& achieve, int position, int row, int& finished);
    std::string stateText(const VXGamePlayerAchieveItem& achieve, int position, int finished) const;
    void initAchieveAward();
    void updateBar();
    void onClickGetAchieveAward(int index);
    void onClickArticlesItem(engine::Node& icon, int articleId);
    bool achieveObserver(const AchieveEvent& event);
    void rebuildIfPending();

    engine::Node* listHost_ = nullptr;
    engine::Node* reward_ = nullptr;
    engine::ProgressBar* bar_ = nullptr;
    engine::Label* points_ = nullptr;
    engine::MenuItem* takeButton_ = nullptr;
    int category_ = -1;
    int needValue_ = 0;
    bool firstSelection_ = true;
    bool rebuildPending_ = false;
};
