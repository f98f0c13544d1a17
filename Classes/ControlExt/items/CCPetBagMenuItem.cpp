/*
 * Builds a bag cell and keeps count of how many of its pieces are selected. Every selection call
 * that changes something goes through select(), which updates the count, the mark and the label
 * together and returns the change in worth, so an owner can keep a running total by adding up the
 * results. initSelf() has to run first, because select() uses the mark it creates without a null
 * test.
 */
#include "ControlExt/items/CCPetBagMenuItem.h"

#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/ui/Basics.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/VXGameArtcilesJewelry.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

namespace {

// Tries one template type after another and takes the first that matches; an article of no such
// type is worth 0, so selecting it changes no total.
int unitValueOf(int articleId)
{
    if (const auto* book = findTemplate<VXGameArticlesPetSkillBook>(articleId))
        return book->bookExp;
    if (const auto* stone = findTemplate<VXGameArticlesPetStarStone>(articleId))
        return stone->starExp;
    if (const auto* ornament = findTemplate<VXGameArtcilesJewelry>(articleId))
        return ornament->getFixExp();
    if (const auto* pill = findTemplate<VXGameArticlesPetExp>(articleId))
        return pill->getExp();
    return 0;
}

} // namespace

CCPetBagMenuItem* CCPetBagMenuItem::create(int level, std::string_view picture, int articleId, int ownedCount,
                                           engine::MenuCallback callback)
{
    auto* cell = engine::make<CCPetBagMenuItem>(callback);
    cell->initSelf(level, picture, articleId, ownedCount);
    cell->setEnabled(static_cast<bool>(callback));
    return cell;
}

void CCPetBagMenuItem::initSelf(int level, std::string_view picture, int articleId, int ownedCount)
{
    level_ = level;
    articleId_ = articleId;
    ownedCount_ = ownedCount;
    unitValue_ = unitValueOf(articleId);

    setSize(ui::sprite(this, kArticleCell, {.anchor = ui::kBottomLeft})->size());
    if (!picture.empty())
        picture_ = ui::sprite(this, picture, {.at = ui::kCentered, .scale = kArticlePictureScale});
    // A count of 0 gets no label, so select() has to test the pointer.
    if (ownedCount != 0) {
        countLabel_ =
            ui::label(this, std::to_string(ownedCount), {.size = 20, .at = {width() / 2, 3}, .anchor = ui::kBottom});
    }
    cutMark_ = ui::sprite(this, "pet/cut.png", {.visible = false, .at = {width(), height()}, .anchor = ui::kTopRight});
}

int CCPetBagMenuItem::changeSelNumber()
{
    return select(selectedCount_ == 0 ? ownedCount_ : 0);
}

int CCPetBagMenuItem::selectAll()
{
    return articleId_ != 0 ? select(ownedCount_) : 0;
}

int CCPetBagMenuItem::clearData()
{
    return articleId_ != 0 ? select(0) : 0;
}

int CCPetBagMenuItem::select(int count)
{
    // Widened before multiplying, since count times worth can exceed an int. With 5 pieces worth
    // 20 each, selecting gives (5 - 0) * 20 = 100 and letting go gives -100.
    const long long change = (static_cast<long long>(count) - selectedCount_) * unitValue_;
    selectedCount_ = count;
    cutMark_->setVisible(count != 0);
    if (countLabel_)
        countLabel_->setText(count != 0 ? fmt::format("{}/{}", count, ownedCount_) : std::to_string(ownedCount_));
    return static_cast<int>(std::clamp<long long>(change, -INT_MAX, INT_MAX));
}
