/*
 * Answers an owned item's texts from its template, looked up by article id at each call, and
 * creates blank data for new instances.
 */
#include "gamebase/gm_articles/GameArticles.h"

#include "gamebase/gm_articles/GameArticlesMgr.h"

std::string GamePlayerArticlesData::getName() const
{
    const auto* articles = findTemplate(articlesId);
    return articles ? articles->getName() : "";
}

std::string GamePlayerArticlesData::getDesc() const
{
    const auto* articles = findTemplate(articlesId);
    return articles ? articles->getDesc() : "";
}

std::string GamePlayerArticlesData::getImage() const
{
    const auto* articles = findTemplate(articlesId);
    return articles ? articles->getImage() : "";
}

void GameArticles::setPrice(int gold, int coin)
{
    // After prices of 10 gold and 20 coins, setPrice(0, 50) leaves 10 and 50.
    if (gold > 0)
        goldPrice_ = gold;
    if (coin > 0)
        coinPrice_ = coin;
}

void GameArticles::getPrice(int& gold, int& coin) const
{
    gold = goldPrice_;
    coin = coinPrice_;
}

std::unique_ptr<GamePlayerArticlesData> GameArticles::createPlayerData() const
{
    return std::make_unique<GamePlayerArticlesData>();
}

std::unique_ptr<GamePlayerArticlesData> createArticlesData(int articleId)
{
    const auto* articles = findTemplate(articleId);
    if (!articles)
        return nullptr;
    // The virtual call lets the template's kind choose the data class. The id is set here because
    // that call leaves it at 0.
    auto data = articles->createPlayerData();
    data->articlesId = articleId;
    return data;
}
