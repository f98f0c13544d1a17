/*
 * Builds the result of a battle from the server's finish message, in one go in the constructor.
 * Each loot gets an article of its own, copied from the catalogue's template, and is kept only if
 * that template exists. The look-ups rely on this and read a loot's article without testing it.
 */
#include "logic/battle/VXGameFightFinish.h"

#include "engine/Log.h"
#include "gamebase/Rows.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "proto/msg_fight.pb.h"

namespace {

// Creates a fresh article of the same id and carries over the flags, texts and price one by one. A
// property added to GameArticles that should reach the loot has to be copied here too.
std::unique_ptr<GameArticles> copyOf(const GameArticles& original)
{
    auto copy = GameArticlesMgr::getInstance()->createArticles(original.getArticlesID());
    copy->setCanSell(original.canSell());
    copy->setConst(original.isConst());
    copy->setCanTrade(original.canTrade());
    copy->setCanUse(original.canUse());
    copy->setCanWear(original.canWear());
    copy->setArticlesID(original.getArticlesID());
    copy->setDesc(original.getDesc());
    copy->setImage(original.getImage());
    copy->setName(original.getName());

    int gold = 0;
    int coin = 0;
    original.getPrice(gold, coin);
    copy->setPrice(gold, coin);
    return copy;
}

} // namespace

bool VXGameFightObjLoots::setArticles(int articleId, int articleCount, const std::optional<std::string>& extendData)
{
    // The count is stored even when the article is not found; the return value tells whether the
    // loot is usable.
    count = articleCount;
    const auto* original = findTemplate(articleId);
    articles_ = original ? copyOf(*original) : nullptr;
    // Extra data belongs to this one loot, so it goes on the copy and the shared template stays as
    // it was.
    if (articles_ && extendData)
        articles_->setExtendData(*extendData);
    return articles_ != nullptr;
}

VXGameFightFinish::VXGameFightFinish(const vx::rsp_fight_finish& message)
    : userId_(message.userid()), playerId_(message.playerid()), battleId_(message.battleid())
{
    setRet(message.ret());
    setType(message.type());
    // Without the field escapeIndex_ stays kNobody, so position 0 is not mistaken for a fighter
    // that fled.
    if (message.has_escapeindex())
        setEscapeIndex(message.escapeindex());
    for (const auto& loot : message.loots())
        addObjLoots(loot);
    for (const auto& tip : message.tips())
        addTip(tip);
}

void VXGameFightFinish::addObjLoots(const vx::objloots& record)
{
    VXGameFightObjLoots loot;
    const auto extendData = record.has_extdata() ? std::optional(record.extdata()) : std::nullopt;
    if (loot.setArticles(record.articlesid(), record.count(), extendData))
        loots_.push_back(std::move(loot));
    else
        engine::log("[er] loot {} is not in the catalogue", record.articlesid());
}

const VXGameFightObjLoots* VXGameFightFinish::getFightObjLoots(int index) const
{
    return rowAt(loots_, index);
}

const VXGameFightObjLoots* VXGameFightFinish::getFightObjLootsbyArtId(int articleId) const
{
    // Dereferences the article unchecked, which holds because addObjLoots is the only way into
    // loots_.
    const auto idOf = [](const VXGameFightObjLoots& loot) { return loot.getArticles()->getArticlesID(); };
    return findRow(loots_, idOf, articleId);
}

const std::string* VXGameFightFinish::getTip(int index) const
{
    return rowAt(tips_, index);
}
