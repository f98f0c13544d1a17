#pragma once

// The item catalogue: one template per article id, cached in "articles.db". It is the first table of a login.
// Unlike the other managers it is not made on first use; see VXGameArticlesMgr::create.

#include "gamebase/GameBaseDataMgr.h"
#include "gamebase/Handlers.h"
#include "gamebase/gm_articles/GameArticles.h"

#include <unordered_map>

namespace gm {
class rsp_articles;
}

class GameArticlesMgr : public GameBaseDataMgr {
public:
    // Null while there is no catalogue.
    static GameArticlesMgr* getInstance() { return instance_; }
    static void destroy();

    // Reads the cache and asks for what has changed.
    bool load() override;

    // Null for an unknown id. Answers update a template in place, so the pointer lasts as long as the catalogue.
    GameArticles* findArticles(int articleId) const;
    // A blank template of the class that serves the id.
    virtual std::unique_ptr<GameArticles> createArticles(int articleId) const;

protected:
    using Templates = std::unordered_map<int, std::unique_ptr<GameArticles>>;

    // Becomes the instance, in place of an earlier one.
    GameArticlesMgr();

    const Templates& templates() const { return templates_; }

private:
    void loadFromDB();
    void onArticlesResp(const gm::rsp_articles& answer);
    GameArticles& findOrCreate(int articleId);

    static inline GameArticlesMgr* instance_ = nullptr;

    Templates templates_;
    Handlers handlers_;
};

// The template of an article; null without a catalogue, for an unknown id, and for an article of another kind.
//
//     if (const auto* box = findTemplate<VXGameArticlesFixedBox>(boxId)) ...
template <class Kind = GameArticles>
Kind* findTemplate(int articleId)
{
    const auto* catalogue = GameArticlesMgr::getInstance();
    return catalogue ? dynamic_cast<Kind*>(catalogue->findArticles(articleId)) : nullptr;
}
