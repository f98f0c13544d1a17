#pragma once

// The exchange: formulas that turn a list of materials into one article, a limited number of times. There is a plain
// list, in bands by player level, and a list of the running event. An activity id of 0 means the plain list.

#include "gamebase/Articles.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

#include <array>
#include <optional>

namespace google::protobuf {
class MessageLite;
}
namespace vx {
class rsp_exchange_item;
class rsp_formulainfo;
} // namespace vx

class VXGameExchangeItem {
public:
    // Its band.
    int getPlayerLv() const { return playerLevel_; }
    void setPlayerLv(int level) { playerLevel_ = level; }
    // Its id within its list.
    int getIndex() const { return index_; }
    void setIndex(int index) { index_ = index; }
    int getMaxCount() const { return maxCount_; }
    void setMaxCount(int count) { maxCount_ = count; }
    int getAlreadCount() const { return usedCount_; }
    void setAlreadCount(int count) { usedCount_ = count; }

    const std::vector<articleItem>& materials() const { return materials_; }
    int getMaterialCount() const { return static_cast<int>(materials_.size()); }
    // Null outside the list.
    const VXGameArticlesItem* getMaterialByIndex(int index) const;
    void clearMaterialArticles() { materials_.clear(); }
    void setMaterialArticleWithCount(int articleId, int count) { materials_.push_back({articleId, count}); }

    // What it gives; null until set.
    const VXGameArticlesItem* getExchangeItem() const { return award_ ? &*award_ : nullptr; }
    void setExchangeArticleWithCount(int articleId, int count) { award_ = {articleId, count}; }

private:
    int playerLevel_ = 0;
    int index_ = 0;
    std::vector<articleItem> materials_;
    std::optional<articleItem> award_;
    int maxCount_ = 0;
    int usedCount_ = 0;
};

class VXGameDbdrMgr : public Singleton<VXGameDbdrMgr> {
public:
    enum List { kPlain = 0, kActivity = 1 };

    VXGameDbdrMgr();

    // Both show the wait dialog.
    void reqFormulaData(int activityId);
    void reqExchangeArticle(int index, int activityId);

    // That of the last answer with an event's formulas; -1 before.
    int getOptActivityId() const { return activityId_; }
    void setOptActivityId(int id) { activityId_ = id; }

    // Null when there is none. Valid until the next list arrives.
    int getExchangeItemCntByLv(int band) const;
    const VXGameExchangeItem* getExchangeItem(int band, int position) const;
    // Those of the band, in order, as getExchangeItem gives them position by position.
    std::vector<const VXGameExchangeItem*> getExchangeItemsByLv(int band) const;
    const VXGameExchangeItem* getExchangeItem(int index) const;
    int getActItemCount() const { return static_cast<int>(formulas_[kActivity].size()); }
    const VXGameExchangeItem* getActItemByIndex(int position) const;
    const VXGameExchangeItem* getActItem(int index) const;
    VXGameExchangeItem* findExchangeItem(int index, int activityId);

    // The observers of a list get each answer that changed it, a vx::rsp_formulainfo or a vx::rsp_exchange_item,
    // as a google::protobuf::MessageLite.
    Subscription regObserver(Observer<google::protobuf::MessageLite> delegate, List list)
    {
        return observers_[list].add(std::move(delegate));
    }
    bool delObserver(const GameDelegateBase* delegate);

private:
    void onRspFormulaData(const vx::rsp_formulainfo& answer);
    void onRspExchangeArticle(const vx::rsp_exchange_item& answer);

    std::array<std::vector<VXGameExchangeItem>, 2> formulas_;
    std::array<ObserverList<google::protobuf::MessageLite>, 2> observers_;
    int activityId_ = -1;
    Handlers handlers_;
};
