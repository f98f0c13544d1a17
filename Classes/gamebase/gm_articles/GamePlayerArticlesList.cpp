/*
 * Mirrors the role's owned items from the server's answers. initDefaultValue asks for them, and
 * onRespMyArticles then stores or removes one item per record, so a later answer need only list
 * what changed.
 */
#include "gamebase/gm_articles/GamePlayerArticlesList.h"

#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/gm_articles/msg_myarticles.pb.h"

bool GamePlayerArticlesList::initDefaultValue()
{
    handlers_.on(this, &GamePlayerArticlesList::onRespMyArticles);
    send(ownRequest<gm::req_myarticles>());
    return true;
}

const GamePlayerArticlesItem* GamePlayerArticlesList::findMyArticles(int seqId) const
{
    const auto found = items_.find(seqId);
    return found == items_.end() ? nullptr : &found->second;
}

// A linear search; the map is ordered by sequence id, so the first hit is the lowest one.
const GamePlayerArticlesItem* GamePlayerArticlesList::findMyArticlesById(int articleId) const
{
    for (const auto& [seqId, item] : items_) {
        if (item.articlesId == articleId)
            return &item;
    }
    return nullptr;
}

void GamePlayerArticlesList::onReplaceIntoMyArticles(const gm::ObjMyArticles& record)
{
    auto& item = items_[record.articles_seq_id()];
    item.seqId = record.articles_seq_id();
    item.articlesId = record.articles_id();
    item.count = record.count();
    // Data is made once per item and then parsed into again, so a pointer from findData outlives
    // updates. If none could be made, the next record for the item tries again.
    if (!item.data)
        item.data = createArticlesData(item.articlesId);
    if (item.data)
        item.data->parseFromString(record.ex_data());
}

void GamePlayerArticlesList::onRespMyArticles(const gm::rsp_myarticles& answer)
{
    if (!GameComm::isMineAccount(answer.user_id(), answer.player_id()))
        return;
    // A count of 0 means the item is gone: sequence id 7 with count 3 is stored, and a later 7
    // with count 0 erases it.
    for (const auto& record : answer.my_articles_items()) {
        if (record.count() != 0)
            onReplaceIntoMyArticles(record);
        else
            onRemoveMyArticles(record.articles_seq_id());
    }
    setComplete();
}
