#pragma once

// What a role owns: its currencies, its items and the bag's cells. The free functions do for most features:
//
//     if (take(session, {{kCoins, 500}, {kTicket, 1}})) giveBox(session, kPrizeBox);
//
// Each does all or nothing, and tells the client what changed. A failure sends a tip.

#include "gamebase/Articles.h"
#include "gamebase/gm_articles/msg_articlesbag.pb.h"
#include "gamebase/gm_articles/msg_myarticles.pb.h"

#include <optional>

namespace sandbox {

class Role;
class Session;

using Items = std::vector<articleItem>;

// Appends to a repeated field of records that have an `articlesid` and a `count`.
template <class Records>
void addArticleItems(Records& records, const Items& items)
{
    for (const auto& item : items) {
        auto& record = *records.Add();
        record.set_articlesid(item.id);
        record.set_count(item.count);
    }
}

bool give(Session& session, const Items& items);
// The contents of a fixed box, not the box.
bool giveBox(Session& session, int boxId);
bool take(Session& session, const Items& items);
// Takes the one and gives the other.
bool exchange(Session& session, const Items& cost, const Items& reward);

// Several changes as one: commit() tells the client of them, and without it they are undone.
// A step that fails may leave a part done, so give up at the first false.
class Inventory {
public:
    explicit Inventory(Session& session);
    ~Inventory();
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    void commit();

    bool add(const Items& items);
    bool remove(const Items& items);
    // The units of an article in the bag.
    int count(int articleId) const;

    // Null when there is none. Valid until an item is added or removed.
    gm::ObjMyArticles* item(int seqId) const;
    gm::ObjMyArticles* itemInCell(int cellIndex) const;
    // Gives the article id; nothing when the cell holds fewer.
    std::optional<int> removeFromCell(int cellIndex, int count);
    // Adds one piece of equipment or one ornament with the given data.
    bool addPiece(int articleId, const std::string& data);

    // Pieces that are owned but lie in no cell, because they are worn.
    int createPiece(int articleId);
    void liftFromCell(int cellIndex);
    bool putIntoBag(int seqId);

    const gm::rsp_myarticles& items() const { return items_; }
    gm::rsp_bag& bag() const { return bag_; }

private:
    void stockNewRole();
    bool addOne(const articleItem& wanted);
    bool removeOne(const articleItem& wanted);
    gm::ObjMyArticles& createItem(int articleId);
    bool place(int seqId, int count);
    void sendChangedItems() const;
    void sendChangedCells() const;
    void remember();

    Session& session_;
    gm::rsp_myarticles& items_;
    gm::rsp_bag& bag_;
    gm::rsp_myarticles itemsBefore_;
    gm::rsp_bag bagBefore_;
    std::string roleBefore_;
};

} // namespace sandbox
