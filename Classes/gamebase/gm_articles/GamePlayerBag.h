#pragma once

// The role's bag: a fixed row of cells, each with some units of one owned item (GamePlayerArticlesList), and the
// requests that act on a cell. Their results come back as changed cells and items.

#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"

#include <span>

namespace gm {
class rsp_bag;
}

class GameBagCell {
public:
    static constexpr int kNoArticle = -1;

    explicit GameBagCell(int index = 0) : index_(index) {}

    int getIndex() const { return index_; }
    void setIndex(int index) { index_ = index; }
    // Below 1 for an empty cell.
    int getArticlesSeqId() const { return seqId_; }
    void setArticlesSeqId(int seqId) { seqId_ = seqId; }
    int getArticlesCount() const { return count_; }
    void setArticlesCount(int count) { count_ = count; }
    bool isLocked() const { return locked_; }
    void setLocked(bool locked) { locked_ = locked; }

    bool isEmpty() const { return seqId_ < 1; }
    // That of the owned item in the cell, or kNoArticle.
    int getArticlesId() const;

private:
    int index_;
    int seqId_ = 0;
    int count_ = 0;
    bool locked_ = true;
};

class GamePlayerBag : public DataModule<GamePlayerBag> {
public:
    static constexpr std::string_view kTypeName = "DATA_BAG";
    static constexpr int kNoSeqId = -1;

    bool initDefaultValue() override;

    // Locked cells included. The first answer fixes their number, so pointers to cells last as long as the bag.
    std::span<const GameBagCell> cells() const { return cells_; }
    int getCellCount() const { return static_cast<int>(cells_.size()); }
    // Null outside the bag.
    const GameBagCell* getCell(int index) const;
    int getCellCapacity() const { return cellCapacity_; }
    int getUnlockPrice() const { return unlockPrice_; }

    // The first cell that matches, locked or not; null, or kNoSeqId, when none does.
    const GameBagCell* findbagCell(int seqId) const;
    const GameBagCell* findBagCellByArticlesId(int articleId) const;
    int findSeqIdByArcticles(int articleId) const;
    // `kind` as article::kindOf gives it.
    bool isExistArticlesLike(int kind) const;
    // The units of one owned item over all cells.
    int getArticlesCount(int seqId) const;

    bool useArticles(int cellIndex, int count);
    bool sellArticles(int cellIndex, int count);
    bool unlockCell();
    bool arrange();
    // The server has no such operation.
    bool throwArticles(int /*cellIndex*/, int /*count*/) { return true; }

    // The observers get each gm::rsp_bag that lists a cell.
    Subscription appendObserver(Observer<gm::rsp_bag> delegate) { return observers_.add(std::move(delegate)); }
    bool removeObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

protected:
    // The units in those of `cells` that `matches`. The sum saturates.
    static int countUnits(std::span<const GameBagCell> cells, const std::function<bool(const GameBagCell&)>& matches);

private:
    void onRespBag(const gm::rsp_bag& answer);
    void createCells(const gm::rsp_bag& answer);
    // The outcome of a drop shows in the changed cells.
    void onRespDropPet() {}

    std::vector<GameBagCell> cells_;
    int cellCapacity_ = 0;
    int unlockPrice_ = 0;
    ObserverList<gm::rsp_bag> observers_;
    Handlers handlers_;
};
