/*
 * Keeps the article templates in memory, filled first from the local SQLite cache and then from
 * the server's answer. load registers the answer handler, reads the cached rows and sends the
 * stamp of that cache; onArticlesResp merges the answer into the table and applies the same
 * records to the templates. Both routes go through findOrCreate, so an id has one template however
 * often it arrives.
 */
#include "gamebase/gm_articles/GameArticlesMgr.h"

#include "gamebase/CachedTable.h"
#include "gamebase/Requests.h"
#include "gamebase/Singleton.h"
#include "gamebase/gm_articles/msg_articles.pb.h"

namespace {

// The column order here is shared: readRow reads by position because of SELECT *, and bindRow
// follows the list in `.replace`. A new column has to be added in all of these places at the same
// position.
const CachedTable kTable({
    .file = "articles.db",
    .stampKey = "gm.rsp_articles",
    .create = "CREATE TABLE IF NOT EXISTS tArticles (   fId INTEGER PRIMARY KEY,   fName TEXT,   fDesc TEXT,"
              "   fImage TEXT,   fIsConst INTEGER,   fCanUse INTEGER,   fCanSell INTEGER,   fCanWear INTEGER,"
              "   fCanTrade INTEGER,   fPriceGold INTEGER,   fPriceCoin INTEGER,   fTypeName TEXT,   fLevel INTEGER,"
              "   fData BLOB);",
    .select = "SELECT * FROM tArticles",
    .replace = "REPLACE INTO tArticles(fId, fName, fDesc, fImage, fIsConst, fCanUse,fCanSell,fCanWear,fCanTrade,"
               "fPriceGold,fPriceCoin, fTypeName, fLevel,fData) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
});

// Streams one value per placeholder, 14 in all, in the order of the REPLACE column list.
void bindRow(SQLiteQuery& row, const gm::ObjArticles& record)
{
    row << record.id() << record.name() << record.desc() << record.image() << record.is_const() << record.can_use()
        << record.can_sell() << record.can_wear() << record.can_trade() << record.price_gold() << record.price_coin()
        << record.typename_() << record.level() << SQLiteBlob{record.ext_data()};
}

// Column 0, the id, is missing here because loadFromDB has already used it to pick the template.
void readRow(GameArticles& articles, const SQLiteResult& row)
{
    articles.setName(row.getString(1));
    articles.setDesc(row.getString(2));
    articles.setImage(row.getString(3));
    articles.setConst(row.getInt(4) != 0);
    articles.setCanUse(row.getInt(5) != 0);
    articles.setCanSell(row.getInt(6) != 0);
    articles.setCanWear(row.getInt(7) != 0);
    articles.setCanTrade(row.getInt(8) != 0);
    articles.setPrice(row.getInt(9), row.getInt(10));
    articles.setTypeName(row.getString(11));
    articles.setLevel(row.getInt(12));
    articles.setExtendData(std::string(row.getBlob(13).bytes));
}

// Works on a template that may already hold cached values, so an optional field is written only
// when the record carries it. A record with just a name and a level leaves description, image and
// flags as they were.
void applyRecord(GameArticles& articles, const gm::ObjArticles& record)
{
    articles.setName(record.name());
    if (record.has_desc())
        articles.setDesc(record.desc());
    if (record.has_image())
        articles.setImage(record.image());
    if (record.has_typename_())
        articles.setTypeName(record.typename_());
    if (record.has_is_const())
        articles.setConst(record.is_const());
    if (record.has_can_sell())
        articles.setCanSell(record.can_sell());
    if (record.has_can_use())
        articles.setCanUse(record.can_use());
    if (record.has_can_wear())
        articles.setCanWear(record.can_wear());
    if (record.has_can_trade())
        articles.setCanTrade(record.can_trade());
    if (record.has_level())
        articles.setLevel(record.level());
    if (record.has_ext_data())
        articles.setExtendData(record.ext_data());
    // An absent price reads as 0, which keeps the held one.
    articles.setPrice(record.price_gold(), record.price_coin());
}

} // namespace

// The earlier instance has to go before instance_ is set; the other way round, destroy would
// delete the object under construction.
GameArticlesMgr::GameArticlesMgr()
{
    destroy();
    instance_ = this;
    detail::noteSingletonMade(&destroy);
}

void GameArticlesMgr::destroy()
{
    detail::noteSingletonRemoved(&destroy);
    // The pointer is cleared before the delete runs, so getInstance already gives null during
    // destruction. Without an instance this deletes null, which does nothing.
    delete std::exchange(instance_, nullptr);
}

bool GameArticlesMgr::load()
{
    handlers_.on(this, &GameArticlesMgr::onArticlesResp);
    loadFromDB();

    gm::req_articles request;
    request.set_lastupdatetime(kTable.stamp());
    send(request);
    return true;
}

GameArticles* GameArticlesMgr::findArticles(int articleId) const
{
    const auto found = templates_.find(articleId);
    return found == templates_.end() ? nullptr : found->second.get();
}

std::unique_ptr<GameArticles> GameArticlesMgr::createArticles(int /*articleId*/) const
{
    return std::make_unique<GameArticles>();
}

void GameArticlesMgr::loadFromDB()
{
    kTable.load([this](const SQLiteResult& row) { readRow(findOrCreate(row.getInt(0)), row); });
}

void GameArticlesMgr::onArticlesResp(const gm::rsp_articles& answer)
{
    // Set before the merge result is looked at: the catalogue counts as complete even when merge
    // returns false and the templates stay as the cache left them.
    setComplete();
    if (!kTable.merge(answer.lastupdatetime(), answer.articles_items(), bindRow))
        return;
    for (const auto& record : answer.articles_items())
        applyRecord(findOrCreate(record.id()), record);
}

GameArticles& GameArticlesMgr::findOrCreate(int articleId)
{
    // operator[] leaves a null pointer under a new id, which is the sign to build the template.
    // createArticles is virtual, so a derived catalogue chooses the class by id.
    auto& articles = templates_[articleId];
    if (!articles) {
        articles = createArticles(articleId);
        articles->setArticlesID(articleId);
    }
    return *articles;
}
