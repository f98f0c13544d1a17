#pragma once

// The items that the role owns, in the bag or worn, by the sequence id under which the server knows each instance.

#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/gm_articles/GameArticles.h"

#include <map>

namespace gm {
class ObjMyArticles;
class rsp_myarticles;
} // namespace gm

struct GamePlayerArticlesItem {
    int seqId = 0;
    int articlesId = 0;
    int count = 0;
    std::unique_ptr<GamePlayerArticlesData> data; // null when the catalogue had no template

    // Null when the item has no data of that kind.
    template <class Data>
    Data* dataAs() const
    {
        return dynamic_cast<Data*>(data.get());
    }
};

class GamePlayerArticlesList : public DataModule<GamePlayerArticlesList> {
public:
    static constexpr std::string_view kTypeName = "DATA_MYARTICLES";

    bool initDefaultValue() override;

    // Null when there is none. Valid until an answer removes the item.
    const GamePlayerArticlesItem* findMyArticles(int seqId) const;
    // Every owned item, in ascending order of sequence id.
    const std::map<int, GamePlayerArticlesItem>& getItems() const { return items_; }
    // The instance of that article with the lowest sequence id.
    const GamePlayerArticlesItem* findMyArticlesById(int articleId) const;

    // The data of an owned item; null when there is no such item or its data is of another kind.
    template <class Data>
    Data* findData(int seqId) const
    {
        const auto* item = findMyArticles(seqId);
        return item ? item->dataAs<Data>() : nullptr;
    }

    void onReplaceIntoMyArticles(const gm::ObjMyArticles& record);
    void onRemoveMyArticles(int seqId) { items_.erase(seqId); }

private:
    void onRespMyArticles(const gm::rsp_myarticles& answer);

    std::map<int, GamePlayerArticlesItem> items_;
    Handlers handlers_;
};
