/*
 * Holds the cells of the bag and sends the operations on them. The first gm::rsp_bag creates the
 * cells, and that one and later ones write sequence ids, counts and locks into them. A cell knows
 * only a sequence id, so searches by article or kind look the item up in GamePlayerArticlesList.
 * The operations change nothing locally; the cells change when an answer arrives.
 */
#include "gamebase/gm_articles/GamePlayerBag.h"

#include "gamebase/Articles.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "gamebase/gm_articles/msg_articlesbag.pb.h"

#include <climits>

namespace {

// Far more than any bag has; it only bounds what a wrong answer can make us allocate.
constexpr int kMaxCells = 4096;
constexpr const char* kContainer = "bag";

using Operation = gm::req_operatebag;

Operation operation(Operation::OpAct action)
{
    auto request = ownRequest<Operation>();
    request.set_action(action);
    return request;
}

bool sendCellOperation(Operation::OpAct action, int cellIndex, int count)
{
    auto request = operation(action);
    request.set_name(kContainer);
    request.set_index(cellIndex);
    request.set_count(count);
    return send(request);
}

} // namespace

// Looked up on each call, so the result follows the item list: an occupied cell gives kNoArticle
// until its item has arrived there.
int GameBagCell::getArticlesId() const
{
    const auto* item = roleData<GamePlayerArticlesList>().findMyArticles(seqId_);
    return item ? item->articlesId : kNoArticle;
}

bool GamePlayerBag::initDefaultValue()
{
    handlers_.on(this, &GamePlayerBag::onRespBag);
    handlers_.on([this](const gm::rsp_articles_pet_drop&) { onRespDropPet(); });
    send(ownRequest<gm::req_bag>());
    return true;
}

const GameBagCell* GamePlayerBag::getCell(int index) const
{
    return rowAt(cells_, index);
}

const GameBagCell* GamePlayerBag::findbagCell(int seqId) const
{
    return findRow(cells_, &GameBagCell::getArticlesSeqId, seqId);
}

const GameBagCell* GamePlayerBag::findBagCellByArticlesId(int articleId) const
{
    return findRow(cells_, &GameBagCell::getArticlesId, articleId);
}

// An empty cell also reports kNoArticle, so searching for that value would find one and return its
// sequence id; hence the early null.
int GamePlayerBag::findSeqIdByArcticles(int articleId) const
{
    const auto* cell = articleId == GameBagCell::kNoArticle ? nullptr : findBagCellByArticlesId(articleId);
    return cell ? cell->getArticlesSeqId() : kNoSeqId;
}

bool GamePlayerBag::isExistArticlesLike(int kind) const
{
    return std::ranges::any_of(cells_, [kind](const GameBagCell& cell) {
        const int articleId = cell.getArticlesId();
        // kindOf is reached only with the id of an item that was found.
        return !cell.isEmpty() && articleId != GameBagCell::kNoArticle && article::kindOf(articleId) == kind;
    });
}

int GamePlayerBag::getArticlesCount(int seqId) const
{
    return countUnits(cells_, [seqId](const GameBagCell& cell) { return cell.getArticlesSeqId() == seqId; });
}

int GamePlayerBag::countUnits(std::span<const GameBagCell> cells,
                              const std::function<bool(const GameBagCell&)>& matches)
{
    // Summed in 64 bits and clamped at the end: two cells of 2,000,000,000 units give
    // 4,000,000,000, returned as 2,147,483,647 where int has 32 bits.
    long long units = 0;
    for (const auto& cell : cells) {
        if (matches(cell))
            units += cell.getArticlesCount();
    }
    return static_cast<int>(std::clamp<long long>(units, INT_MIN, INT_MAX));
}

bool GamePlayerBag::useArticles(int cellIndex, int count)
{
    return sendCellOperation(Operation::ACT_USE, cellIndex, count);
}

bool GamePlayerBag::sellArticles(int cellIndex, int count)
{
    return sendCellOperation(Operation::ACT_SELL, cellIndex, count);
}

bool GamePlayerBag::unlockCell()
{
    return send(operation(Operation::ACT_UNLOCK));
}

bool GamePlayerBag::arrange()
{
    auto request = operation(Operation::ACT_ARRANGE);
    request.set_name(kContainer);
    return send(request);
}

void GamePlayerBag::onRespBag(const gm::rsp_bag& answer)
{
    screens::closeWait();
    // Has to come before the records are applied, since rowAt finds no cell in a bag that has none
    // yet.
    if (!isComplete())
        createCells(answer);
    if (answer.has_unlock_price())
        unlockPrice_ = answer.unlock_price();

    // Cells that the answer does not list keep their contents, and a record whose index lies
    // outside the bag is skipped. The lock changes only when the record states it.
    for (const auto& record : answer.cells()) {
        auto* cell = rowAt(cells_, record.index());
        if (!cell)
            continue;
        cell->setArticlesSeqId(record.articles_seq_id());
        cell->setArticlesCount(record.articles_count());
        if (record.has_locked())
            cell->setLocked(record.locked());
    }
    // Told last, so observers find the cells already updated. An answer with only a new unlock
    // price reaches none of them.
    if (!answer.cells().empty())
        observers_.notify(answer);
}

// Runs once, because setComplete closes the isComplete test in onRespBag; the vector therefore
// never grows afterwards and cell pointers hold. Each cell's index equals its position. A maxcells
// of 5000 makes 4096 cells, and 0 or less makes none.
void GamePlayerBag::createCells(const gm::rsp_bag& answer)
{
    for (int index = 0; index < std::min(answer.maxcells(), kMaxCells); ++index)
        cells_.emplace_back(index);
    cellCapacity_ = answer.maxcellcapacity();
    setComplete();
}
