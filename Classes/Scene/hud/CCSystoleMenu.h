#pragma once

// The main scene's function buttons, in three rows around the screen, and the toggle in the lower right corner that
// folds them away. A button's tag is its id. What each one opens is in MenuActions.cpp.

#include "engine/Menu.h"

#include <array>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace menuButton {
enum : int {
    kRole = 1001,
    kFormation,
    kHome,
    kBag,
    kForge,
    kAchieve,
    kTeam,
    kGang,
    kTrade,
    kShop,
    kSettings,
    kMail,
    kRanks,
    kMarriage,
    kArena,
    kWelfare,
    kSupport = 1018,
    kDaily = 1020,
    kNewServer = 1028,
    kAccruedCharge,
    kFestival,
    // Higher ids in a guide group name no button of the menu.
    kLastFixed = 1999,
    // These two are entries of the support pop-up.
    kFund = 61025,
    kCycleCharge = 61030,
};
} // namespace menuButton

class CCSystoleMenuItemImage : public engine::MenuItemSprite {
public:
    enum class Row { None = -1, Bottom, Right, Top };

    using MenuItemSprite::MenuItemSprite;
    // From two frames of the menu's sheet. Without a window of the game clock it is always shown.
    static CCSystoleMenuItemImage* create(std::string_view normal, std::string_view selected,
                                          engine::MenuCallback callback, int start = 0, int end = 0);

    Row row = Row::None;
    // Where it stands while the menu is unfolded.
    engine::Vec2 home;
    int start = 0;
    int end = 0;
};

class CCSystoleMenu : public engine::Menu {
public:
    using Button = CCSystoleMenuItemImage;

    static CCSystoleMenu* create();
    bool initSelf();

    // A button of the fixed set; `animate` flies it in from the middle of the screen.
    void appendMenuItem(int id, bool animate) { appendMenuItems({&id, 1}, animate); }
    // Each in turn, as `appendMenuItem` would, but every button moves once for all of them.
    void appendMenuItems(std::span<const int> ids, bool animate);
    // A top-row button that is shown from `start` to `end` by the game clock.
    void appendMenuItemByLua(int id, int start, int end);
    // Only top-row buttons can be removed.
    void hideMenuItem(int id);
    // Null when there is none.
    Button* findMenuItemByIndex(int id) const;

    bool isFolded() const { return folded_; }
    // False while it folds or unfolds, and while a button flies in.
    bool acceptsTouches() const { return acceptsTouches_; }
    void showMenuWhenGuide();
    void onActiveForGuide();

    // In MenuBadges.cpp.
    void recountBadges();

    bool ccTouchBegan(const engine::Touch& touch) override;
    void removeChild(engine::Node* child, bool cleanUp = true) override;
    void removeAllChildren(bool cleanUp = true) override;

private:
    Button* makeButton(int id, int start = 0, int end = 0);
    void addButton(Button& button);
    std::vector<Button*> buttons() const;
    std::vector<Button*> buttonsOf(Button::Row row) const;
    // The buttons of a row, in child order.
    std::vector<Button*>& row(Button::Row row) const;
    void forget(const Button& button);

    class BottomRow;
    engine::Vec2 topOfRightColumn(const Button& button) const;
    engine::Vec2 makeRoomInTopRow(const Button& button);
    const Button* leftmostOfTopRow() const;
    float leftOf(const Button* neighbour, const Button& button) const;
    void addAtEndOfTopRow(Button& button);
    void flyIn(Button& button);
    void MenuItemEffectFinish();

    void checkMenuItemTime();
    void searchFromTempArray();

    void onClickToggleButton();
    void setFolded(bool folded, float seconds);
    void actionFinish(engine::Node& button);

    // In MenuActions.cpp.
    void onMenuItemClickCallBack(engine::MenuItem& button);

    engine::Ref<engine::MenuItemToggle> toggle_;
    bool folded_ = false;
    bool acceptsTouches_ = true;
    int flyingCount_ = 0;
    // Buttons whose window has not begun.
    std::vector<engine::Ref<Button>> pending_;
    std::unordered_set<int> pendingIds_;
    // The buttons by id and by row, while they are children.
    std::unordered_map<int, Button*> byId_;
    mutable std::array<std::vector<Button*>, 3> rows_;
    // The leftmost of the top row, while it is known.
    mutable const Button* leftmost_ = nullptr;
};
