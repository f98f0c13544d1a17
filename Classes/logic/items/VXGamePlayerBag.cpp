/*
 * Answers questions about the bag by narrowing its cells in stages. usableCells cuts the bag at
 * the first locked cell, filledCells copies what is left into plain bagItems records, and the
 * trade, class, gem and crafting queries filter those copies. Because the records are copies,
 * setting a flag on one leaves the bag alone, and a record goes stale once the bag changes.
 * Article templates supply what a cell itself does not know, such as whether its article can be
 * traded.
 */
#include "logic/items/VXGamePlayerBag.h"

#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/msg_articlesbag.pb.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/VXGameArtcilesJewelry.h"

namespace {

const RegisterDataModule<VXGamePlayerArticlesList> kListPrototype;
const RegisterDataModule<VXGamePlayerBag> kBagPrototype;

constexpr int kScrollClass = 30;
constexpr int kMaterialKind = 1017;
constexpr int kScrollMaterials = 2;
constexpr int kGemsPerUpgrade = 3;

bool canBeFed(int ornamentId)
{
    const auto* ornament = findTemplate<VXGameArtcilesJewelry>(ornamentId);
    return ornament && ornament->getCanSmelt();
}

bool hasNextGem(int gemId)
{
    const auto* gem = findTemplate<VXGameArticlesGem>(gemId);
    return gem && gem->getNextGemArticlesId() > 0;
}

// Only whether the materials are there counts, not how many.
bool canCraft(int scrollId, const std::vector<bagItems>& materials)
{
    const auto* scroll = findTemplate<VXGameArticlesMakeScroll>(scrollId);
    if (!scroll || std::ssize(materials) < kScrollMaterials)
        return false;
    // The minimum keeps the index within a scroll that lists fewer than two materials. One listed
    // material without a matching cell is enough to refuse the scroll.
    for (int index = 0; index < std::min(scroll->getMaterialItemCount(), kScrollMaterials); ++index) {
        if (!findRow(materials, &bagItems::articleId, scroll->getMaterialItemByIndex(index).id))
            return false;
    }
    return true;
}

} // namespace

int VXGamePlayerArticlesList::getArticleIdBySeqId(int seqId) const
{
    const auto* item = findMyArticles(seqId);
    return item ? item->articlesId : 0;
}

std::span<const GameBagCell> VXGamePlayerBag::usableCells() const
{
    const auto all = cells();
    // A view, not a copy. Cells that are open, open, locked, open give the first two, and without
    // a locked cell the view covers the whole bag.
    return {all.begin(), std::ranges::find_if(all, &GameBagCell::isLocked)};
}

std::vector<bagItems> VXGamePlayerBag::filledCells() const
{
    std::vector<bagItems> filled;
    for (const auto& cell : usableCells()) {
        // An empty cell is not asked for its article; it is dropped along with a filled one whose
        // article id comes back as kNoArticle.
        const int articleId = cell.isEmpty() ? GameBagCell::kNoArticle : cell.getArticlesId();
        if (articleId != GameBagCell::kNoArticle)
            filled.push_back({cell.getIndex(), cell.getArticlesCount(), false, articleId});
    }
    return filled;
}

int VXGamePlayerBag::getNullCellCount() const
{
    return static_cast<int>(std::ranges::count_if(usableCells(), &GameBagCell::isEmpty));
}

int VXGamePlayerBag::getArticleCountById(int articleId) const
{
    return countUnits(usableCells(),
                      [articleId](const GameBagCell& cell) { return cell.getArticlesId() == articleId; });
}

int VXGamePlayerBag::getCanTradeCount() const
{
    std::vector<int> indexes;
    getCanTradeCellIndex(indexes);
    return static_cast<int>(indexes.size());
}

void VXGamePlayerBag::getCanTradeCellIndex(std::vector<int>& indexes) const
{
    for (const auto& cell : filledCells()) {
        // An article without a template counts as not tradable.
        const auto* articles = findTemplate(cell.articleId);
        if (cell.count > 0 && articles && articles->canTrade())
            indexes.push_back(cell.index);
    }
}

int VXGamePlayerBag::findCellByType(std::vector<bagItems>& found, int articleClass) const
{
    for (auto cell : filledCells()) {
        if (article::classOf(cell.articleId) != articleClass)
            continue;
        // The smelting check applies to ornaments alone; cells of other classes are taken as they
        // are.
        if (articleClass == article::kOrnamentClass && !canBeFed(cell.articleId))
            continue;
        cell.flag = true;
        found.push_back(cell);
    }
    return getCanUseCellCount();
}

void VXGamePlayerBag::getCanSmeltGemsCells(std::vector<bagItems>& found, int kind) const
{
    for (auto cell : filledCells()) {
        if (article::classOf(cell.articleId) != article::kGemClass)
            continue;
        if (kind != 0 && article::kindOf(cell.articleId) != kind)
            continue;
        // Each cell is judged by itself: two cells with 2 of the same gem stay unflagged although
        // the bag holds 4, while one cell with 3 is flagged if the gem has a successor. Unflagged
        // gems are listed too.
        cell.flag = cell.count >= kGemsPerUpgrade && hasNextGem(cell.articleId);
        found.push_back(cell);
    }
}

void VXGamePlayerBag::getSyntheticMaterialsCellIndex(std::vector<bagItems>& found) const
{
    std::vector<bagItems> scrolls;
    std::vector<bagItems> materials;
    for (const auto& cell : filledCells()) {
        if (cell.count < 1)
            continue;
        if (article::classOf(cell.articleId) == kScrollClass)
            scrolls.push_back(cell);
        else if (article::kindOf(cell.articleId) == kMaterialKind)
            materials.push_back(cell);
    }

    // This has to wait until the loop above has seen the whole bag, since a scroll may lie in
    // front of its materials.
    for (auto& scroll : scrolls)
        scroll.flag = canCraft(scroll.articleId, materials);
    // Stable, so both groups keep the order of the bag: scrolls flagged no, yes, no, yes come out
    // as 2, 4, 1, 3.
    std::ranges::stable_partition(scrolls, &bagItems::flag);
    found.insert(found.end(), scrolls.begin(), scrolls.end());
    found.insert(found.end(), materials.begin(), materials.end());
}

bool VXGamePlayerBag::dropPet(int cellIndex, int count)
{
    auto request = ownRequest<gm::req_articles_pet_drop>();
    request.set_cellindex(cellIndex);
    request.set_count(count);
    return send(request);
}
