/*
 * Fills and answers queries on the farm tables, the farm bag and the map layout. The layout is
 * read at construction; load then takes the land purchase table from the local cache and requests
 * whichever answers are still outstanding. The handlers merge each answer into the rows held and
 * set the flags that stop load from asking again. Bag changes are passed on to observers once the
 * bag is up to date.
 */
#include "logic/farm/VXGameFarmConfMgr.h"

#include "engine/Files.h"
#include "gamebase/CachedTable.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/items/ArticleKinds.h"
#include "proto/msg_family.pb.h"
#include "proto/msg_family_bag.pb.h"

#include <algorithm>
#include <climits>
#include <span>

namespace {

// The column order is relied on in two more places: bindBuyConf fills the placeholders in this
// order, and loadBuyConfFromDB reads the columns by number. The primary key makes REPLACE
// overwrite the row of the same land.
const CachedTable kBuyConf({
    .file = "farm.db",
    .stampKey = "vx.rsp_family_buy_conf",
    .create = "CREATE TABLE IF NOT EXISTS tBuyConf(fBuyType INTEGER, fBuyIndex INTEGER, fInitOpen INTEGER, "
              "fNeedLv INTEGER, fArtId INTEGER, fArtCnt INTEGER, PRIMARY KEY(fBuyType, fBuyIndex));",
    .select = "SELECT * FROM tBuyConf",
    .replace = "REPLACE INTO tBuyConf(fBuyType, fBuyIndex, fInitOpen, fNeedLv, fArtId, fArtCnt) VALUES(?,?,?,?,?,?)",
});

void bindBuyConf(SQLiteQuery& row, const vx::obj_family_buy& item)
{
    row << item.type() << item.index() << item.initopen() << item.needlv() << item.buyarticleid()
        << item.buyarticlecount();
}

// Type and index together name a land, as in the table's primary key; an index alone repeats
// between types.
std::pair<int, int> landKey(const VXGameFarmBuyConfData& row)
{
    return {row.landType, row.index};
}

// Counts come from the server, so their sum may not fit.
int addCounts(int a, int b)
{
    // Widened before adding, since an overflowing int sum is undefined. INT_MAX and 1 give
    // INT_MAX.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

engine::Vec2 pointAt(std::span<const engine::Vec2> points, int index)
{
    const auto* point = rowAt(points, index);
    return point ? *point : engine::Vec2{};
}

} // namespace

VXGameFarmConfMgr::VXGameFarmConfMgr()
{
    handlers_.on(this, &VXGameFarmConfMgr::onRspFamilyConf);
    handlers_.on(this, &VXGameFarmConfMgr::onRspFarmBuyConf);
    handlers_.on(this, &VXGameFarmConfMgr::onRspFamilyBag);
    loadMapRange();
}

void VXGameFarmConfMgr::load()
{
    if (!buyConfReceived_) {
        // The cached rows can serve until the answer comes. Calling load again before then reads
        // them afresh, without doubling them, because the list is cleared first.
        loadBuyConfFromDB();
        onReqFarmBuyConf();
    }
    if (!confReceived_)
        onReqFamilyConf();
    if (!bagReceived_)
        onReqFamilyBag();
}

void VXGameFarmConfMgr::onReqFarmBuyConf()
{
    auto request = ownRequest<vx::req_family_buy_conf>();
    // Tells the server how recent the cached table is.
    request.set_updatetime(kBuyConf.stamp());
    send(request);
}

void VXGameFarmConfMgr::onReqFamilyConf()
{
    send(ownRequest<vx::req_family_conf>());
}

void VXGameFarmConfMgr::onReqFamilyBag()
{
    send(ownRequest<vx::req_family_bag>());
}

const VXGameFarmBuyConfData* VXGameFarmConfMgr::getBuyConfByIndex(int position) const
{
    // A position in the list, unlike the index in getBuyConfByTypeIdx, which is the land's own
    // number.
    return rowAt(buyConf_, position);
}

const VXGameFarmBuyConfData* VXGameFarmConfMgr::getBuyConfByTypeIdx(int landType, int index) const
{
    return findRow(buyConf_, landKey, std::pair{landType, index});
}

const VXGameFarmExCondition* VXGameFarmConfMgr::getExchConditionById(int exchangeId) const
{
    return conditionIndex_.find(exchangeId);
}

const VXGameFarmBagObj* VXGameFarmConfMgr::getFarmBagObjBySeqId(int seqId) const
{
    return findRow(bag_, &VXGameFarmBagObj::seqId, seqId);
}

const VXGameFarmBagObj* VXGameFarmConfMgr::getFarmBagObjByCntSeq(int position) const
{
    return rowAt(bag_, position);
}

// An article may lie in several bag items with different sequence ids: items of 3 and 4 give 7. An
// article that is not held gives 0.
int VXGameFarmConfMgr::getFarmBagArtCntByArtId(int articleId) const
{
    int count = 0;
    for (const auto& item : bag_) {
        if (item.articleId == articleId)
            count = addCounts(count, item.count);
    }
    return count;
}

// Goes through the bag once, so it suits callers that need the counts of many articles.
std::unordered_map<int, int> VXGameFarmConfMgr::getFarmBagArtCounts() const
{
    std::unordered_map<int, int> counts;
    for (const auto& item : bag_) {
        int& count = counts[item.articleId];
        count = addCounts(count, item.count);
    }
    return counts;
}

// Gives copies, which outlast the next bag answer, unlike the pointers from the other lookups.
std::vector<VXGameFarmBagObj> VXGameFarmConfMgr::getBagItemVecByType(int articleClass) const
{
    std::vector<VXGameFarmBagObj> items;
    std::ranges::copy_if(bag_, std::back_inserter(items),
                         [&](const auto& item) { return article::classOf(item.articleId) == articleClass; });
    return items;
}

// An article without a seed template belongs to no land type.
static bool isSeedOfLandType(int articleId, int landType)
{
    const auto* seed = findTemplate<VXGameArticlesFarmSeed>(articleId);
    return seed && seed->getseedtype() == landType;
}

std::vector<VXGameArticlesItem> VXGameFarmConfMgr::getBagSeedItemByLandType(int landType) const
{
    // One pass: each article keeps the place of its first item, and its later items add to that count.
    std::vector<VXGameArticlesItem> seeds;
    std::unordered_map<int, std::size_t> placeOf;
    for (const auto& item : bag_) {
        if (!isSeedOfLandType(item.articleId, landType))
            continue;
        // seeds.size() is the place the article will get if it is new. Items (5, 2), (8, 1), (5,
        // 4), as article and count, give (5, 6), (8, 1).
        const auto [place, first] = placeOf.try_emplace(item.articleId, seeds.size());
        if (first)
            seeds.push_back({item.articleId, addCounts(0, item.count)});
        else
            seeds[place->second].count = addCounts(seeds[place->second].count, item.count);
    }
    return seeds;
}

bool VXGameFarmConfMgr::hasBagSeedForLandType(int landType) const
{
    // Stops at the first matching item.
    return std::ranges::any_of(bag_, [&](const auto& item) { return isSeedOfLandType(item.articleId, landType); });
}

engine::Vec2 VXGameFarmConfMgr::getFishPosByIndex(int index) const
{
    return pointAt(layout_.fishPoints, index);
}

engine::Vec2 VXGameFarmConfMgr::getAnimalPosByIndex(int index) const
{
    return pointAt(layout_.animalPoints, index);
}

std::string VXGameFarmConfMgr::getMoneyImageByArticleId(int articleId)
{
    switch (articleId) {
    case article::kCoin:
        return "comm/coin.png";
    case article::kGold:
        return "comm/red_s.png";
    case article::kUserGold:
        return "comm/blue_s.png";
    default:
        return "";
    }
}

void VXGameFarmConfMgr::loadMapRange()
{
    // A file that cannot be read counts as empty text, which leaves both area lists empty.
    layout_ = FarmLayout::parse(engine::files::read("farm/farm.txt").value_or(""));
}

void VXGameFarmConfMgr::loadBuyConfFromDB()
{
    buyConf_.clear();
    kBuyConf.load([this](const SQLiteResult& row) {
        // Same field order as VXGameFarmBuyConfData, with the last two columns forming the price.
        buyConf_.push_back(
            {row.getInt(0), row.getInt(1), row.getInt(2), row.getInt(3), {row.getInt(4), row.getInt(5)}});
    });
}

void VXGameFarmConfMgr::onRspFarmBuyConf(const vx::rsp_family_buy_conf& answer)
{
    if (kBuyConf.merge(answer.updatetime(), answer.item(), bindBuyConf)) {
        mergeRows(buyConf_, landKey, answer.item(), [](const auto& item) {
            const articleItem price{item.buyarticleid(), item.buyarticlecount()};
            return decltype(buyConf_)::value_type{item.type(), item.index(), item.initopen(), item.needlv(), price};
        });
    }
    // Set whatever merge returned, so load does not ask again.
    buyConfReceived_ = true;
}

void VXGameFarmConfMgr::onRspFamilyConf(const vx::rsp_family_conf& answer)
{
    // An answer for another account leaves the flag unset, so the next load asks again.
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;

    confReceived_ = true;
    // A value that the answer leaves out keeps what it had, which is kUnknown at first.
    if (answer.has_openlv())
        setOpenLv(answer.openlv());
    if (answer.has_openarticleid())
        setOpenArticleId(answer.openarticleid());
    if (answer.has_openarticlecount())
        setOpenArticleCnt(answer.openarticlecount());
    if (answer.has_buy_gardener_art_id())
        setBuyGardenerArtId(answer.buy_gardener_art_id());
    if (answer.has_buy_gardener_art_cnt())
        setBuyGardenerArtCnt(answer.buy_gardener_art_cnt());
    if (answer.has_maxmaintain())
        setMaxMaintain(answer.maxmaintain());
    // Conditions that the answer does not name stay. Rows must not be removed here:
    // conditionIndex_ counts on a list that only grows.
    mergeRows(conditions_, &VXGameFarmExCondition::exchangeId, answer.condition(), [](const auto& condition) {
        return VXGameFarmExCondition{condition.exchangeid(), condition.familylv()};
    });
}

void VXGameFarmConfMgr::onRspFamilyBag(const vx::rsp_family_bag& answer)
{
    bagReceived_ = true;
    if (!GameComm::isMineAccount(answer.userid(), answer.playerid()))
        return;

    {
        // Lives in its own block, so the index is gone before observers run.
        RowIndex bag(bag_, &VXGameFarmBagObj::seqId);
        for (const auto& item : answer.items()) {
            // A count of 0 means that the item is used up and its row goes; another count updates
            // the row or adds one.
            if (item.count() == 0)
                bag.eraseAll(item.articlesseqid());
            else
                bag.merge({item.articlesseqid(), item.articlesid(), item.count()});
        }
    }
    // Comes last, so observers that query the bag find the new counts.
    observers_.notify(kBagChanged, answer);
}
