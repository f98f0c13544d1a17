#pragma once

// The game's bag and list of owned items: the framework's, with the questions that the screens ask.
// These look only at the usable cells, which are those in front of the first locked one.

#include "gamebase/Articles.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "gamebase/gm_articles/GamePlayerBag.h"

class VXGamePlayerArticlesList : public DataModule<VXGamePlayerArticlesList, GamePlayerArticlesList> {
public:
    // 0 when there is no such item.
    int getArticleIdBySeqId(int seqId) const;
};

// A cell that a query found. What the flag says depends on the query.
struct bagItems {
    int index = 0;
    int count = 0;
    bool flag = false;
    int articleId = 0;

    bool operator==(const bagItems&) const = default;
};

class VXGamePlayerBag : public DataModule<VXGamePlayerBag, GamePlayerBag> {
public:
    std::span<const GameBagCell> usableCells() const;
    // The usable cells that hold an owned item, with the flag off.
    std::vector<bagItems> filledCells() const;

    int getCanUseCellCount() const { return static_cast<int>(usableCells().size()); }
    int getNullCellCount() const;
    int getArticleCountById(int articleId) const;

    // These append to their list, in the order of the bag.
    int getCanTradeCount() const;
    void getCanTradeCellIndex(std::vector<int>& indexes) const;
    // The cells of an article class; of ornaments, only those that can be fed. Returns the number of usable cells.
    int findCellByType(std::vector<bagItems>& found, int articleClass) const;
    // The gems of one kind, or all for 0; flagged when the cell has enough of them to make the next gem.
    void getCanSmeltGemsCells(std::vector<bagItems>& found, int kind) const;

    // First the scrolls whose materials the bag holds, flagged; then the other scrolls; then the materials.
    void getSyntheticMaterialsCellIndex(std::vector<bagItems>& found) const;

    bool dropPet(int cellIndex, int count);
};
