#pragma once

// The game's item catalogue, which gives each article the template class of its kind.

#include "gamebase/Articles.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"

#include <optional>

class VXGameArticlesMgr : public GameArticlesMgr {
public:
    // Makes the catalogue, which then lives until GameArticlesMgr::destroy.
    static VXGameArticlesMgr* create() { return new VXGameArticlesMgr; }

    std::unique_ptr<GameArticles> createArticles(int articleId) const override;

    static int getArticlesClassID(int articleId) { return article::classOf(articleId); }
    // The description of the book that teaches a pet skill; of several such books, the one with the lowest id.
    static std::optional<std::string> getPetSkillBookDesc(int skillId, int skillLevel);

private:
    VXGameArticlesMgr() = default;
};
