// Builders for item cells that the player taps, singly and in rows. A tapped cell reports its article id.
//
//     ui::rewards(panel, fixedBoxItems(boxId), {.showOne = true, .first = {15, 10}, .gap = 15,
//                                               .onTap = ui::articleInfo(level() + 1)});
#pragma once

#include "ControlExt/ui/Buttons.h"
#include "gamebase/Articles.h"

#include <functional>
#include <span>
#include <vector>

namespace ui {

using ArticleCallback = std::function<void(int articleId)>;

// A callback that opens the article's popup, without buttons, in the middle of the screen.
ArticleCallback articleInfo(int level, bool compare = false, bool dim = true);

struct RewardOptions {
    bool showOne = false; // Whether a count of 1 is shown.
    bool highlight = false;
    std::optional<int> tag{}; // Left out, the article id.
    At at{};
    std::optional<Vec2> anchor{};
    std::optional<int> z{};
    std::optional<float> scale{};
    std::optional<int> priority{}; // Left out, as for a menu.
    Sound sound = Sound::None;
    ArticleCallback onTap{};
    // In place of `onTap`, for a caller that places something by the tapped cell. A cell with neither takes no touches.
    engine::MenuCallback onTapCell{};
};
// One cell as a menu item; it finds or gets its menu as a `button` does.
engine::MenuItemSprite* reward(Parent parent, articleItem item, const RewardOptions& options = {});

struct RewardsOptions {
    bool showOne = false;
    bool highlight = false;
    Vec2 first{};               // Where the first cell stands,
    float gap = 0;              // and the space between two cells;
    std::optional<Vec2> step{}; // or else how far on each next one stands.
    int columns = 0;            // Makes a grid that fills downwards.
    Vec2 anchor = kBottomLeft;
    float scale = 1;
    std::optional<int> priority{}; // Left out, as for a menu.
    Sound sound = Sound::None;
    ArticleCallback onTap{}; // Without one the cells take no touches.
};
// A row of cells in one menu: the parent if that is one, else a new one of its size. Articles that the catalogue lacks
// are left out.
std::vector<engine::MenuItemSprite*> rewards(Parent parent, std::span<const articleItem> items,
                                             const RewardsOptions& options = {});

} // namespace ui
