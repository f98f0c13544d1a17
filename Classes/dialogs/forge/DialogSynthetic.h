#pragma once

// Turns a number of one material into a better article by the synthesis rule that names the material: material and
// target side by side, how many syntheses, and a sentence on what is spent and what is made.

#include "dialogs/DialogSetComm.h"
#include "engine/EditBox.h"

class CCArticleWithCount;
class CCRichText;
struct VXGameSynthesisRule;
namespace engine {
class Label;
}

class DialogSynthetic : public DialogSetComm, public engine::EditBoxDelegate {
public:
    static constexpr int kEditTag = 600;

    explicit DialogSynthetic(int level) : DialogSetComm(level) {}
    // Null when no rule names the material, or the rule needs none of it.
    static DialogSynthetic* create(int level, int materialId, int owned);
    static DialogSynthetic* open(int level, int materialId, int owned);

    void onClickMinus();
    void onClickPlus();
    void onClickMax();
    void onClickSure();
    void editBoxTextChanged(engine::EditBox& box, const std::string& text) override;

    int count() const { return count_; }
    int maxCount() const { return max_; }
    // The sentence, as mark-up.
    std::string spliceRichTip() const;

private:
    using DialogSetComm::initSelf;
    bool initSelf(int materialId, int owned);
    void addIcons();
    void addCountControls(engine::Node& panel);
    void redraw();

    int targetId_ = 0;
    int materialId_ = 0;
    int need_ = 0;
    int owned_ = 0;
    int count_ = 0;
    int max_ = 0;
    CCArticleWithCount* targetIcon_ = nullptr;
    engine::Label* countLabel_ = nullptr;
    CCRichText* tip_ = nullptr;
};
