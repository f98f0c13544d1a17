/*
 * Chooses the template class for an article by the class number in its id, and searches the
 * finished templates for pet skill books. A class without a row in the table is left to the base
 * catalogue, so a new kind needs its row here to get its own type.
 */
#include "logic/items/VXGameArticlesMgr.h"

#include "gamebase/Rows.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGameArticlesEquip.h"

namespace {

// Gives every kind the same function signature, so that the table can hold plain function pointers
// and be constexpr.
template <class Kind>
std::unique_ptr<GameArticles> make()
{
    return std::make_unique<Kind>();
}

struct KindFactory {
    int articleClass;
    std::unique_ptr<GameArticles> (*create)();
};

constexpr KindFactory kKinds[] = {
    {11, make<VXGameArticlesLuckyStone>},   {12, make<VXGameArticlesGem>},      {18, make<VXGameArticlesPetExp>},
    {19, make<VXGameArticlesPetSkillBook>}, {21, make<VXGameArticlesPet>},      {23, make<VXGameArticlesPetSoul>},
    {24, make<VXGameArticlesFarmBuff>},     {25, make<VXGameArticlesFarmSeed>}, {30, make<VXGameArticlesMakeScroll>},
    {35, make<VXGameArticlesPetStarStone>}, {50, make<VXGameArticlesEquip>},    {51, make<VXGameArtcilesJewelry>},
    {60, make<VXGameArticlesFixedBox>},     {61, make<VXGameArticlesRandBox>},
};

} // namespace

std::unique_ptr<GameArticles> VXGameArticlesMgr::createArticles(int articleId) const
{
    const auto* kind = findRow(kKinds, &KindFactory::articleClass, getArticlesClassID(articleId));
    return kind ? kind->create() : GameArticlesMgr::createArticles(articleId);
}

std::optional<std::string> VXGameArticlesMgr::getPetSkillBookDesc(int skillId, int skillLevel)
{
    // The cast also gives null when there is no catalogue yet.
    const auto* catalogue = dynamic_cast<const VXGameArticlesMgr*>(getInstance());
    if (!catalogue)
        return std::nullopt;

    const GameArticles* first = nullptr;
    // Ids are compared explicitly, so the answer does not depend on the order of templates(): of
    // matching books 7 and 3, 3 wins.
    for (const auto& [id, articles] : catalogue->templates()) {
        const auto* book = dynamic_cast<const VXGameArticlesPetSkillBook*>(articles.get());
        if (book && book->skillId == skillId && book->skillLevel == skillLevel &&
            (!first || id < first->getArticlesID()))
            first = book;
    }
    return first ? std::optional(first->getDesc()) : std::nullopt;
}
