/*
 * Turns the record bytes of each item kind into the values of its template, and looks up single
 * entries in the lists that came with them. Each setExtendData parses first and gives up before it
 * changes a value. Fields tested with has_ keep their earlier value when the record lacks them,
 * while the others take the message's default. Lists are replaced as a whole. The kinds built on
 * ArticlesWithRecord parse through parseRecord, which also keeps the record for getExtendData.
 */
#include "logic/items/ArticleKinds.h"

#include "gamebase/Rows.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "proto/obj_articles.pb.h"

namespace {

articleItem itemAt(const std::vector<articleItem>& items, int index)
{
    // Returns a copy, so the caller's item outlives a later change of the list.
    const auto* item = rowAt(items, index);
    return item ? *item : articleItem{};
}

} // namespace

bool VXGameArticlesLuckyStone::setExtendData(const std::string& bytes)
{
    // Nothing is copied out: getBl and getPrice read the kept record each time, so both fall to 0
    // after a failed parse.
    return parseRecord(bytes) != nullptr;
}

int VXGameArticlesLuckyStone::getBl() const
{
    return getExtendData() ? getExtendData()->bl() : 0;
}

// Overloads the getPrice of the base that fills gold and coin; the using-declaration in the class
// keeps that one visible.
int VXGameArticlesLuckyStone::getPrice() const
{
    return getExtendData() ? getExtendData()->gold() : 0;
}

bool VXGameArticlesGem::setExtendData(const std::string& bytes)
{
    vx::obj_articles_gem record;
    if (!record.ParseFromString(bytes))
        return false;
    // Not tested with has_: a record without a span resets the attributes to the default ones,
    // unlike the fields below.
    setFightSpan(record.fightspan());
    if (record.has_advancedgemid())
        nextGemId_ = record.advancedgemid();
    if (record.has_count())
        count = record.count();
    if (record.has_rate())
        rate = record.rate();
    // Also replaced without a test, so a record with no items empties the list.
    materials_ = toArticleItems(record.itemlist());
    if (record.has_level())
        gemLevel = record.level();
    if (record.has_embedlv())
        embedLevel = record.embedlv();
    return true;
}

articleItem VXGameArticlesGem::getArticleItemByIndex(int index) const
{
    return itemAt(materials_, index);
}

bool VXGameArticlesPetExp::setExtendData(const std::string& bytes)
{
    vx::obj_pet_exp_bolus record;
    if (!record.ParseFromString(bytes))
        return false;
    exp_ = record.exp();
    return true;
}

bool VXGameArticlesPetSkillBook::setExtendData(const std::string& bytes)
{
    vx::obj_pet_skill_book record;
    if (!record.ParseFromString(bytes))
        return false;
    // The skill and its level come from each record, while the two values below survive a record
    // that lacks them.
    skillId = record.skillid();
    skillLevel = record.skilllv();
    if (record.has_bookexp())
        bookExp = record.bookexp();
    if (record.has_detachprice())
        detachPrice = record.detachprice();
    return true;
}

bool VXGameArticlesPet::setExtendData(const std::string& bytes)
{
    vx::obj_articles_pet record;
    if (!record.ParseFromString(bytes))
        return false;
    // Only the pet's id is taken unconditionally; a second record without a level or star leaves
    // the earlier ones standing.
    petId = record.petid();
    if (record.has_lv())
        petLevel = record.lv();
    if (record.has_star())
        star = record.star();
    if (record.has_fightvalue())
        fightValue = record.fightvalue();
    if (record.has_dropcount())
        dropCount = record.dropcount();
    return true;
}

bool VXGameArticlesPetSoul::setExtendData(const std::string& bytes)
{
    vx::obj_articles_pet_soul record;
    if (!record.ParseFromString(bytes))
        return false;
    count = record.count();
    exp = record.exp();
    return true;
}

bool VXGameArticlesPetStarStone::setExtendData(const std::string& bytes)
{
    vx::obj_up_pet_star record;
    if (!record.ParseFromString(bytes))
        return false;
    starExp = record.starexp();
    return true;
}

bool VXGameArticlesFarmBuff::setExtendData(const std::string& bytes)
{
    // The pointer belongs to this object and ends with the next parseRecord.
    const auto* record = parseRecord(bytes);
    if (!record)
        return false;
    buffId_ = record->buffid();
    toWho_ = record->towho();
    // Stays at -1 until a record or settime gives a time, so -1 tells a missing time from one of
    // 0.
    if (record->has_time())
        time_ = record->time();
    return true;
}

bool VXGameArticlesFarmSeed::setExtendData(const std::string& bytes)
{
    const auto* record = parseRecord(bytes);
    if (!record)
        return false;
    seedType_ = record->seedtype();
    gainExp_ = record->gainexp();
    boxId_ = record->boxid();
    stealCount_ = record->stealcount();
    stealPercent_ = record->stealpercent();
    // Without this, a second record would add its stages behind those of the first.
    stages_.clear();
    for (const auto& stage : record->stageinfos())
        stages_.push_back({stage.stage(), stage.image(), stage.effect(), stage.time()});
    return true;
}

std::string VXGameArticlesFarmSeed::getImageByStage(int stage) const
{
    // Searched by stage number, not by position: with stages 1 and 3 listed, asking for 2 gives
    // the empty name.
    const auto* found = findRow(stages_, &Stage::stage, stage);
    return found ? found->image : "";
}

int VXGameArticlesFarmSeed::getTimeByStage(int stage) const
{
    const auto* found = findRow(stages_, &Stage::stage, stage);
    return found ? found->time : 0;
}

bool VXGameArticlesMakeScroll::setExtendData(const std::string& bytes)
{
    vx::obj_ornament_make_scroll record;
    if (!record.ParseFromString(bytes))
        return false;
    targetId_ = record.targetarticlesid();
    if (record.has_succpercent())
        succPercent_ = record.succpercent();
    // Replaced as a whole, so getMaterialItemCount and the index look-up both follow the last
    // record.
    materials_ = toArticleItems(record.material());
    return true;
}

articleItem VXGameArticlesMakeScroll::getMaterialItemByIndex(int index) const
{
    return itemAt(materials_, index);
}

const VXGameArticlesItem* ArticlesBox::getItemByIndex(int index) const
{
    // Points into the list, so it must not be kept across another setExtendData.
    return rowAt(items_, index);
}

bool ArticlesBox::getItem(int index, int& articleId, int& count) const
{
    const auto* item = getItemByIndex(index);
    // Leaves both outputs as they were; the caller must look at the result before using them.
    if (!item)
        return false;
    articleId = item->id;
    count = item->count;
    return true;
}

bool VXGameArticlesFixedBox::setExtendData(const std::string& bytes)
{
    const auto* record = parseRecord(bytes);
    if (!record)
        return false;
    items_ = toArticleItems(record->items());
    return true;
}

bool VXGameArticlesRandBox::setExtendData(const std::string& bytes)
{
    const auto* record = parseRecord(bytes);
    if (!record)
        return false;
    items_.clear();
    // Takes only the id and count of each entry; whatever else an entry holds is reached through
    // getExtendData.
    for (const auto& entry : record->items())
        items_.push_back({entry.item().articlesid(), entry.item().count()});
    return true;
}

std::vector<articleItem> fixedBoxItems(int boxId)
{
    // The list is copied, so it stays valid when the template is parsed again.
    const auto* box = findTemplate<VXGameArticlesFixedBox>(boxId);
    return box ? box->items() : std::vector<articleItem>{};
}
