/*
 * Turns article items into tappable cells inside a menu. rewards() settles on one menu, then calls
 * reward() for each item and moves the finished cell to its slot, as the slot depends on the
 * cell's size. reward() passes through menuIn() as well, which hands an existing menu straight
 * back, so a row shares a single one.
 */
#include "ControlExt/items/Rewards.h"

#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"

namespace ui {
namespace {

engine::Node* menuIn(Parent parent, std::optional<int> z, std::optional<int> priority)
{
    engine::Node* host = parent.get();
    if (!host || dynamic_cast<engine::Menu*>(host))
        return host;
    return menu(host, {.size = host->size(), .z = z, .priority = priority});
}

Vec2 cellPosition(const RewardsOptions& options, int index, Size cell)
{
    // A row stays level unless the caller gave a step. With cells 80 wide and a gap of 15, the
    // third cell (index 2) stands 190 to the right of the first.
    const Vec2 step = options.step.value_or(Vec2{cell.width + options.gap, -cell.height - options.gap});
    if (options.columns > 0)
        return gridPoint(index, options.columns, options.first, step);
    return options.first + Vec2{step.x, options.step ? step.y : 0} * static_cast<float>(index);
}

} // namespace

ArticleCallback articleInfo(int level, bool compare, bool dim)
{
    return [=](int articleId) {
        CCArticlesInfoLayer::openCentered(
            CCArticlesInfoLayer::createArticleInfo(level, articleId, CCArticlesInfoLayer::kCatalogue, compare, dim));
    };
}

engine::MenuItemSprite* reward(Parent parent, articleItem item, const RewardOptions& options)
{
    auto* cell = CCArticleWithCount::create(item.id, item.count, kArticleCell, {}, options.showOne, options.highlight);
    auto* made = engine::MenuItemSprite::create(cell, nullptr);
    // When both callbacks are set, onTap wins. It is captured by value because the options may be
    // a temporary that is gone before the tap.
    if (options.onTap)
        made->setCallback(withSound(options.sound, [onTap = options.onTap, item] { onTap(item.id); }));
    else if (options.onTapCell)
        made->setCallback(withSound(options.sound, options.onTapCell));
    made->setEnabled(options.onTap != nullptr || static_cast<bool>(options.onTapCell));
    // Set before the placement is applied, so that a tag in the options can still replace it.
    made->setTag(item.id);
    return add(menuIn(parent, options.z, options.priority), made, placementOf(options));
}

std::vector<engine::MenuItemSprite*> rewards(Parent parent, std::span<const articleItem> items,
                                             const RewardsOptions& options)
{
    engine::Node* host = menuIn(parent, {}, options.priority);
    std::vector<engine::MenuItemSprite*> cells;
    for (const articleItem& item : items) {
        if (!findTemplate(item.id))
            continue;
        auto* cell = reward(host, item,
                            {.showOne = options.showOne,
                             .highlight = options.highlight,
                             .anchor = options.anchor,
                             .scale = options.scale,
                             .sound = options.sound,
                             .onTap = options.onTap});
        // Indexed by the cells made so far, not by the item, so a skipped article leaves no hole.
        cell->setPosition(cellPosition(options, static_cast<int>(cells.size()), cell->box().size()));
        cells.push_back(cell);
    }
    return cells;
}

} // namespace ui
