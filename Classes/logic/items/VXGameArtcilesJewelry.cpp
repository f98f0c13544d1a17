/*
 * Supplies ornaments with their values from records and with their name, description, icon, price
 * and colour from the smelting table. The template creates the matching object for the role's own
 * piece, and parseFromString then fills that object. Template and piece each look up the table
 * with their own smelting class, so the same article can look different in each. The marriage ring
 * wraps the ordinary ornament record and adds a state, a text and a level. Its spliceDesc needs
 * the parsed state and the friend list, so it must run after both have arrived.
 */
#include "logic/items/VXGameArtcilesJewelry.h"

#include "engine/Environment.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "logic/items/VXGameOrnamentSmelitMgr.h"
#include "proto/obj_articlesequip.pb.h"
#include "proto/obj_friend_buddydata.pb.h"
#include "proto/obj_myequip.pb.h"

#include <ctime>
#include <fmt/format.h>
#include <optional>

namespace {

constexpr int kTopClass = 4;
// By display number; an ornament shows neither sp (1) nor magic attack (4).
constexpr int kShownAttributes[] = {0, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};

constexpr TextId kWeddingDay{650};
constexpr TextId kFirstSpouse{651};
constexpr TextId kSecondSpouse{652};
constexpr TextId kVow{653};

// Null when the table has no such row. Only the marriage ring's icon is looked up with a
// marryLevel other than 0.
const VXGameOrnamentSmelitItem* smeltingRow(int articleId, int smelitClass, int marryLevel = 0)
{
    return VXGameOrnamentSmelitMgr::getInstance()->getItem(articleId, smelitClass, marryLevel);
}

struct Partner {
    std::string nickname;
    // Whether the partner, rather than the role, comes first in the ring's text.
    bool namedFirst = false;
    std::time_t weddingTime = 0;
};

std::optional<Partner> findPartner()
{
    const auto& roster = roleData<VXGamePlayerFriend>();
    int userId = 0;
    int playerId = 0;
    // checkMarried has to run first, since it fills the two ids that the look-up uses. The result
    // is also null when the role is married but the spouse is not found in the list.
    const auto* spouse = roster.checkMarried(userId, playerId) ? roster.getFriendByUserId(userId, playerId) : nullptr;
    if (!spouse)
        return std::nullopt;
    return Partner{spouse->getNickname(), spouse->getRelation() == vx::FRIEND_RELATION_SPOUSE_FIRST,
                   spouse->getMarryTime()};
}

std::string localDate(std::time_t time)
{
    const std::tm date = engine::toLocalTime(time);
    // tm counts years from 1900 and months from 0: 124, 0 and 5 become 2024-01-05.
    return fmt::format("{}-{:02}-{:02}", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday);
}

} // namespace

bool VXGameArtcilesJewelry::setExtendData(const std::string& bytes)
{
    vx::obj_articles_ornament record;
    if (!record.ParseFromString(bytes))
        return false;
    if (record.has_fightvalue())
        fightValue_ = record.fightvalue();
    // Taken even when the record lacks it, which then resets it to the default; the optional
    // fields around it keep their values.
    needPlayerLevel_ = record.playerlv();
    if (record.has_fightspan())
        span_ = record.fightspan();
    if (record.has_maxlv())
        maxStrongLevel_ = record.maxlv();
    if (record.has_exp())
        fixExp_ = record.exp();
    if (record.has_cansmelting())
        canSmelt_ = record.cansmelting();
    if (record.has_quality())
        quality_ = record.quality();
    if (record.has_smelitclass())
        smelitClass_ = record.smelitclass();
    if (record.has_smelitlv())
        smelitLevel_ = record.smelitlv();
    return true;
}

std::unique_ptr<GamePlayerArticlesData> VXGameArtcilesJewelry::createPlayerData() const
{
    // The class must fit the bytes that follow: a ring's record has the ornament record nested
    // inside, so the ordinary class would read it wrongly.
    if (getArticlesID() == article::kMarriageRing)
        return std::make_unique<VXGamePlayerArticlesMarryJewelryData>();
    return std::make_unique<VXGamePlayerArticlesJewelryData>();
}

std::string VXGameArtcilesJewelry::getName() const
{
    const auto* row = smeltingRow(getArticlesID(), smelitClass_);
    return row ? row->name : GameArticles::getName();
}

std::string VXGameArtcilesJewelry::getDesc() const
{
    const auto* row = smeltingRow(getArticlesID(), smelitClass_);
    return row ? row->desc : GameArticles::getDesc();
}

std::string VXGameArtcilesJewelry::getImage() const
{
    const auto* row = smeltingRow(getArticlesID(), smelitClass_);
    return row ? row->icon : GameArticles::getImage();
}

void VXGameArtcilesJewelry::getPrice(int& gold, int& coin) const
{
    const auto* row = smeltingRow(getArticlesID(), smelitClass_);
    // The base then fills both outputs, so they are set on either path.
    if (!row)
        return GameArticles::getPrice(gold, coin);
    gold = row->tradePrice;
    coin = row->sellPrice;
}

std::string VXGameArtcilesJewelry::getColor() const
{
    const auto* row = smeltingRow(getArticlesID(), smelitClass_);
    // Unlike the name and icon, the colour has no value in the base to fall back on.
    return row ? row->color : "";
}

bool VXGamePlayerArticlesJewelryData::parseFromString(const std::string& bytes)
{
    vx::obj_myornament record;
    if (!record.ParseFromString(bytes))
        return false;
    // Fills what a ring and an ordinary ornament share; the total experience below is read for
    // ordinary ornaments only.
    applyBase(record);
    if (record.has_all_exp())
        allExp_ = record.all_exp();
    return true;
}

void VXGamePlayerArticlesJewelryData::applyBase(const vx::obj_myornament& record)
{
    // Replaced each time, so attributes that a new record no longer has do not linger, while the
    // fields below keep their values when absent.
    span_ = record.fightspan();
    if (record.has_fightvalue())
        fightValue_ = record.fightvalue();
    if (record.has_exp())
        exp_ = record.exp();
    if (record.has_lv())
        level_ = record.lv();
    if (record.has_smelitclass())
        smelitClass_ = record.smelitclass();
}

std::string VXGamePlayerArticlesJewelryData::getName() const
{
    // Uses the class of this piece, not that of its template, so smelting changes the name the
    // player sees.
    const auto* row = smeltingRow(articlesId, smelitClass_);
    return row ? row->name : GamePlayerArticlesData::getName();
}

std::string VXGamePlayerArticlesJewelryData::getDesc() const
{
    const auto* row = smeltingRow(articlesId, smelitClass_);
    return row ? row->desc : GamePlayerArticlesData::getDesc();
}

std::string VXGamePlayerArticlesJewelryData::getImage() const
{
    const auto* row = smeltingRow(articlesId, smelitClass_);
    return row ? row->icon : GamePlayerArticlesData::getImage();
}

std::string VXGamePlayerArticlesJewelryData::getColor() const
{
    const auto* row = smeltingRow(articlesId, smelitClass_);
    return row ? row->color : "";
}

bool VXGamePlayerArticlesJewelryData::isReachMaxLv() const
{
    // Both limits count: a piece at the top level but in class 3 can still go on.
    return level_ >= article::kTopOrnamentLevel && smelitClass_ >= kTopClass;
}

int VXGamePlayerArticlesJewelryData::getFightSpanValueCount() const
{
    // An attribute of 0 is not counted, nor one missing from kShownAttributes: with numbers 0, 1
    // and 5 set, the count is 2.
    const auto isSet = [this](int number) { return span_.getFightAttr(number) != 0; };
    return static_cast<int>(std::ranges::count_if(kShownAttributes, isSet));
}

int VXGamePlayerArticlesJewelryData::getMaxLv() const
{
    // The limit is held by the template, not the piece; an id without an ornament template gives
    // 0.
    const auto* ornament = findTemplate<VXGameArtcilesJewelry>(articlesId);
    return ornament ? ornament->getMaxStrongLv() : 0;
}

bool VXGamePlayerArticlesMarryJewelryData::parseFromString(const std::string& bytes)
{
    vx::obj_mymarryring record;
    if (!record.ParseFromString(bytes))
        return false;
    // The nested record goes through the same step as an ordinary ornament, so the inherited
    // getters work for a ring too.
    applyBase(record.base());
    state_ = record.status();
    if (record.has_desc())
        desc_ = record.desc();
    if (record.has_uplv())
        upLevel_ = record.uplv();
    return true;
}

std::string VXGamePlayerArticlesMarryJewelryData::getImage() const
{
    // Tries the row of the ring's own level first. The fallback looks for the row with marryLevel
    // 0, and then takes the icon of the base.
    const auto* row = smeltingRow(articlesId, getSmelitClass(), upLevel_);
    return row ? row->icon : VXGamePlayerArticlesJewelryData::getImage();
}

void VXGamePlayerArticlesMarryJewelryData::spliceDesc()
{
    // With state 0 the friend list is not searched. In that case, and when no spouse is found, the
    // text from the record stays.
    const auto partner = state_ != 0 ? findPartner() : std::nullopt;
    if (!partner)
        return;
    auto first = ownPlayer().getNickname();
    auto second = partner->nickname;
    // The role is put first by default; if the partner is marked as the first spouse, the two
    // names change places.
    if (partner->namedFirst)
        std::swap(first, second);
    // Built afresh and not appended, so a second call with the same data gives the same text.
    desc_ = fmt::format("{}{}.{}{}, {}{},{}.", text(kWeddingDay), localDate(partner->weddingTime), text(kFirstSpouse),
                        first, text(kSecondSpouse), second, text(kVow));
}
