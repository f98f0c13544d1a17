/*
 * Builds the item table sent to clients from the world's catalogue, on first use, and keeps it in
 * the server's state. Each entry becomes a definition whose ext_data holds the serialized record
 * of its kind; for gear that record is computed here, level by level and star by star. Requests,
 * findArticle and boxContents all read this one table, so the costs the client is shown are those
 * the forge charges.
 */
#include "server/features/Catalogue.h"

#include "gamebase/Rows.h"
#include "server/Feature.h"
#include "server/catalogue.pb.h"
#include "server/features/Wallet.h"

namespace sandbox {
namespace {

constexpr int kMaxLevel = 60;
constexpr int kMaxStars = 10;
constexpr int kHoles = 5;
constexpr int kLevelsPerHole = 5;
constexpr int kWhetstone = 10080001;
constexpr int kStarDust = 10090001;
// A colour for every ten levels.
constexpr const char* kColours[] = {"NC_255_255_255", "NC_90_200_80", "NC_70_150_240", "NC_190_100_240",
                                    "NC_250_150_40",  "NC_240_70_60", "NC_250_215_70"};

template <class Step>
void addCost(Step& step, int articleId, int count)
{
    auto& cost = *step.add_itemlist();
    cost.set_articlesid(articleId);
    cost.set_count(count);
}

// Each level adds a tenth of the base.
vx::obj_fightspan atLevel(const vx::obj_fightspan& base, int level)
{
    // Integer arithmetic drops the fraction: a base of 25 at level 3 gives 25 + 75 / 10 = 32, and
    // a base below 10 gains nothing at level 1.
    const auto grown = [level](int value) { return value + value * level / 10; };
    auto span = base;
    span.set_hp(grown(base.hp()));
    span.set_fightspeed(grown(base.fightspeed()));
    span.set_physicalattack(grown(base.physicalattack()));
    span.set_physicalarmor(grown(base.physicalarmor()));
    span.set_magicarmor(grown(base.magicarmor()));
    return span;
}

vx::obj_articles_equip equipRecord(const world::Article& entry)
{
    vx::obj_articles_equip record;
    record.set_phyle(0);
    record.set_maxlv(kMaxLevel);
    record.set_maxstarlv(kMaxStars);
    // The forge uses a piece's level as an index into this list, so the rows must start at 0 and
    // follow without gaps. The star list below is indexed the same way.
    for (int level = 0; level <= kMaxLevel; ++level) {
        auto& step = *record.add_levellist();
        step.set_lv(level);
        step.set_name(entry.name());
        step.set_desc(entry.desc());
        // Level 60 takes index 6, the last of the seven colours. A maximum level of 70 or more
        // needs another colour, or this reads past the array.
        step.set_color(kColours[level / 10]);
        step.set_image(entry.image());
        *step.mutable_initfightspan() = atLevel(entry.gear(), level);
        // A row holds the price of leaving its level, not of reaching it: going from 25 to 26
        // costs 13000 coins and 3 whetstones.
        addCost(step, kCoins, 500 * (level + 1));
        addCost(step, kWhetstone, 1 + level / 10);
    }
    for (int stars = 0; stars <= kMaxStars; ++stars) {
        auto& step = *record.add_upstarlist();
        step.set_lv(stars);
        step.set_bl(500 * stars);
        // The chance is in ten-thousandths and falls with the stars: 5500 at five stars, 4600 at
        // six, 1000 at ten.
        step.set_succbl(10000 - 900 * stars);
        addCost(step, kCoins, 2000 * (stars + 1));
        addCost(step, kStarDust, stars + 1);
    }
    for (int index = 0; index < kHoles; ++index) {
        auto& hole = *record.add_holelist();
        hole.set_holeid(index);
        // The holes open at levels 0, 5, 10, 15 and 20.
        hole.set_openlv(index * kLevelsPerHole);
        hole.set_needbuy(false);
    }
    return record;
}

std::string recordOf(const world::Article& entry)
{
    if (entry.has_gear())
        return equipRecord(entry).SerializeAsString();

    // At most one of them is set, and the others are empty.
    const Message* records[] = {&entry.stone(),    &entry.gem(),      &entry.pill(),      &entry.book(),
                                &entry.pet(),      &entry.soul(),     &entry.farm_buff(), &entry.seed(),
                                &entry.scroll(),   &entry.ornament(), &entry.box(),       &entry.star_stone(),
                                &entry.lucky_box()};
    std::string bytes;
    // An unset record adds no bytes, so the result is just the bytes of the one that is set. The
    // partial form also accepts a record that lacks required fields.
    for (const Message* record : records)
        record->AppendPartialToString(&bytes);
    return bytes;
}

void define(gm::ObjArticles& definition, const world::Article& entry)
{
    definition.set_id(entry.id());
    definition.set_name(entry.name());
    definition.set_desc(entry.desc());
    definition.set_image(entry.image());
    definition.set_price_coin(entry.coin());
    definition.set_price_gold(entry.gold());
    definition.set_can_sell(entry.has_coin());
    definition.set_can_trade(entry.has_gold());
    definition.set_can_use(entry.usable() || entry.has_box() || entry.has_lucky_box());
    definition.set_can_wear(article::isWearable(entry.id()));
    definition.set_level(entry.level());
    // The bytes do not tell their own type, so a reader must pick the message that fits the
    // article's class.
    definition.set_ext_data(recordOf(entry));
}

const gm::rsp_articles& catalogue(Server& server)
{
    auto& table = server.state<gm::rsp_articles>();
    // Only an empty table is filled; later calls return the same rows, and findArticle hands out
    // pointers into them.
    if (table.articles_items().empty()) {
        for (const auto& entry : server.table<world::Catalogue>("items/catalogue").article())
            define(*table.add_articles_items(), entry);
    }
    return table;
}

void onArticles(Session& session, const gm::req_articles& request)
{
    session.sendTable(request, catalogue(session.server()));
}

const Feature feature([](Server& server) { server.on(onArticles); });

} // namespace

const gm::ObjArticles* findArticle(Server& server, int articleId)
{
    return findRow(catalogue(server).articles_items(), &gm::ObjArticles::id, articleId);
}

std::vector<articleItem> boxContents(Server& server, int boxId)
{
    // The class is checked before parsing, since the bytes of another kind could be misread as a
    // box.
    if (article::classOf(boxId) != article::kFixedBoxClass)
        return {};
    return toArticleItems(articleRecord<vx::obj_articles_fixedbox>(server, boxId).items());
}

} // namespace sandbox
