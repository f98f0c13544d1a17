/*
 * Shows what a box holds in a bubble with a title, a line and up to two rows of named cells.
 * `create` runs `initSelf`, which draws the frame and then lets `addContents` look the box up and
 * fill it. A bubble that is not upright is mirrored, and its contents move down to make room for
 * the tail. An unknown box leaves the frame without cells, and any touch closes the popup.
 */
#include "ControlExt/items/CCFixBoxInfo.h"

#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/ui/Basics.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/items/ArticleKinds.h"

namespace {

constexpr engine::Size kSize{350, 320};
// Of the bubble's tail.
constexpr float kTailHeight = 25;
// Slots 0 to 2 form the top row; all later ones go into the bottom row, which does not wrap.
constexpr int kTopRowSlots = 3;
constexpr float kCellGap = 39;

const ArticlesBox* findBox(int boxId, bool fixed)
{
    if (fixed)
        return findTemplate<VXGameArticlesFixedBox>(boxId);
    return findTemplate<VXGameArticlesRandBox>(boxId);
}

} // namespace

CCFixBoxInfo::CCFixBoxInfo(int level) : Modal(ui::Priority{ui::levelPriority(level) - 1})
{
    // The base is built from a priority one below that of the level, so the level has to be set
    // separately.
    setLevel(level);
}

CCFixBoxInfo* CCFixBoxInfo::create(int level, std::string_view title, int boxId, int kind, bool upright)
{
    auto* popup = engine::make<CCFixBoxInfo>(level);
    popup->initSelf(title, boxId, kind, upright);
    return popup;
}

void CCFixBoxInfo::initSelf(std::string_view title, int boxId, int kind, bool upright)
{
    setSize(kSize);
    ui::cover(*this, "commFrame/bg_box.png")->setScaleY(upright ? 1 : -1);

    const float drop = upright ? 0 : kTailHeight;
    // Upright the top is at 320; mirrored it is at 295, below the tail.
    const float top = height() - drop;
    if (!title.empty()) {
        ui::richText(
            this, title,
            {.size = 20, .box = {width(), 16}, .spacing = 5, .at = {width() / 2, top - 15}, .anchor = ui::kTop});
    }
    ui::sprite(this, "commFrame/line.png", {.rotation = 90, .at = {width() / 2, top - 44}});
    addContents(boxId, kind == kFixedBox, drop);
}

void CCFixBoxInfo::addContents(int boxId, bool fixed, float drop)
{
    const ArticlesBox* box = findBox(boxId, fixed);
    if (!box)
        return;

    int slot = 0;
    for (const articleItem& item : box->items()) {
        const auto* article = item.id > 0 ? findTemplate(item.id) : nullptr;
        if (article) {
            const bool topRow = slot < kTopRowSlots;
            const auto column = static_cast<float>(topRow ? slot : slot - kTopRowSlots);
            auto* cell = add(CCArticleWithCount::create(item.id, item.count, kArticleCell, {}, true, true));
            // With a cell 80 wide, slots 1 and 4 both stand in column 1 at x 158, at heights 195
            // and 78, or 170 and 53 when mirrored.
            cell->setPosition({(cell->width() + kCellGap) * column + kCellGap, (topRow ? 195 : 78) - drop});
            ui::richText(this, "{c #ff00f2}" + article->getName() + "{/c}",
                         {.size = 18,
                          .box = {73, 19},
                          .at = {cell->x() + cell->width() / 2, cell->y() - (fixed ? 9 : 7)},
                          .anchor = ui::kTop});
        }
        // A fixed box keeps the place of an entry that cannot be shown, a random one closes the
        // gap: in a list whose second entry is unknown, the third lands in slot 2 or slot 1.
        if (article || fixed)
            ++slot;
    }
}

bool CCFixBoxInfo::ccTouchBegan(const engine::Touch&)
{
    close();
    return true;
}

engine::Sprite* CCFixBoxInfo::createSelectEffect()
{
    return CCArticleWithCount::createSelectEffect();
}
