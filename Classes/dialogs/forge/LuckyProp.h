#pragma once

// The row of lucky stones on the star-up tab: how many stones go into the next attempt, out of those that can still
// matter, and what they add to the chance. Tapping plus past the stones owned offers to buy one.

#include "engine/Node.h"

class CCObjectNum;
class DialogSceneWeapon;
namespace engine {
class Label;
}

class LuckyProp : public engine::Node {
public:
    static constexpr int kStoneId = 11000001;
    static constexpr int kMostStones = 6;
    static constexpr int kNoSeqId = -1;

    // The base rate is in percent.
    static LuckyProp* create(int level, int baseRate, int initialCount);

    // The stones that can raise the base rate to 100 percent, from 0 to 6; none when a stone adds nothing.
    static int maxUseful(int baseRate, int bonusPerStone);

    void setCount(int count);
    // Takes as many as can matter of the stones owned, when the bag holds any.
    void initMaxUseCount();
    // The stones owned; 0 when the bag holds none.
    int getMaxCount() const;

    int count() const { return count_; }
    int maxCount() const { return maxCount_; }
    int bonusPerStone() const { return bonus_; }
    int baseRate() const { return baseRate_; }

    void onClickMinus();
    void onClickPlus();

private:
    bool initItem(int level, int baseRate, int initialCount);
    void redraw();
    // The forging window that holds the row, also while it is being built and not yet shown.
    DialogSceneWeapon* owner() const;

    int priority_ = 0;
    int level_ = 0;
    int baseRate_ = 0;
    int count_ = 0;
    int maxCount_ = 0;
    int stoneSeqId_ = kNoSeqId;
    int bonus_ = 0;
    int stonePrice_ = 0;
    engine::Label* countLabel_ = nullptr;
    CCObjectNum* bonusNumber_ = nullptr;
};
