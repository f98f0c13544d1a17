// The home farm. Crops grow only while somebody is on their farm, and wait at the stage that needs care.

#include "server/features/Farm.h"

#include "proto/msg_family.pb.h"
#include "proto/msg_family_bag.pb.h"
#include "proto/msg_operationactivity.pb.h"
#include "proto/obj_articles.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Feature.h"
#include "server/features/Catalogue.h"
#include "server/features/Inventory.h"

#include <algorithm>
#include <set>

namespace sandbox {
namespace {

constexpr char kBag[] = "farm/bag";
constexpr char kPrices[] = "farm/land_prices";
constexpr char kRecipes[] = "farm/recipes";
constexpr char kGuards[] = "farm/guards";
constexpr char kExchangesMade[] = "farm/exchanges_made";
// Costs of this article class are paid from the farm bag, other costs from the ordinary inventory.
constexpr int kProduceClass = 26;
constexpr int kGuardSeconds = 600;

// The farm a session looks at. enterFarm writes it and hostOf reads it; nothing here resets it
// when the player leaves the map.
struct Visit {
    int ownerPlayerId = 0;
};

// Gives a pointer to the first match, or null. It points into the rows themselves, so writes
// through it change them, and they must outlive it.
template <class Rows, class Test>
auto* findIf(Rows& rows, Test test)
{
    const auto found = std::ranges::find_if(rows, test);
    return found == rows.end() ? nullptr : &*found;
}

template <class Answer>
void sendResult(Session& session, bool result)
{
    Answer answer;
    answer.set_result(result);
    session.send(answer);
}

// Farms

vx::rsp_family& farmOf(Role& owner)
{
    auto& farm = owner.table<vx::rsp_family>("farm/state");
    farm.set_hostuserid(owner.userId());
    farm.set_hostplayerid(owner.playerId());
    farm.set_familyname(owner.record().nickname() + "'s farm");
    return farm;
}

// Falls back to the session's own role when the noted id belongs to nobody, so callers always have
// a farm to work on.
Role& hostOf(Session& session)
{
    Role* host = session.server().accounts().findRole(session.state<Visit>().ownerPlayerId);
    return host ? *host : session.role();
}

bool isOnFarm(Session& session)
{
    return session.role().record().mapid() == kFarmMapId;
}

// A notice about the farm that carries its numbers, and no land, buff or guard yet.
vx::rsp_family noticeOf(vx::rsp_family farm)
{
    // The farm came in by value, so clearing these fields leaves the stored one whole.
    farm.clear_landinfo();
    farm.clear_buff();
    farm.clear_guardtime();
    return farm;
}

// Reaches everyone who sees this farm, its owner included when at home. The map is checked as
// well, because a session's noted farm outlasts its stay there.
void tellVisitors(Server& server, const vx::rsp_family& notice)
{
    for (Session* session : server.players()) {
        if (isOnFarm(*session) && hostOf(*session).playerId() == notice.hostplayerid())
            session->send(notice);
    }
}

void tellOfLand(Server& server, const vx::rsp_family& farm, const vx::obj_land_info& land)
{
    auto notice = noticeOf(farm);
    *notice.add_landinfo() = land;
    tellVisitors(server, notice);
}

// The farm bag

int countInBag(Session& session, int articleId)
{
    const auto* item = findIf(session.role().table<vx::rsp_family_bag>(kBag).items(),
                              [&](const auto& held) { return held.articlesid() == articleId; });
    return item ? item->count() : 0;
}

// False, and nothing changes, when that would leave less than none. Empty entries stay, to keep their sequence id.
bool changeBag(Session& session, int articleId, int change)
{
    // With 3 in the bag, a change of -4 is refused and one of -3 leaves an entry of 0. Checking
    // before the entry is looked up means a refusal adds no row.
    if (countInBag(session, articleId) + change < 0)
        return false;

    auto& bag = session.role().table<vx::rsp_family_bag>(kBag);
    auto* item = findIf(*bag.mutable_items(), [&](const auto& held) { return held.articlesid() == articleId; });
    if (!item) {
        item = bag.add_items();
        // The size already includes the new entry, so the third one gets id 3. This keeps ids
        // apart only as long as entries are not removed; onUseItem finds its article by this id.
        item->set_articlesseqid(bag.items_size());
        item->set_articlesid(articleId);
    }
    item->set_count(item->count() + change);

    // The notice carries the one entry that changed, with its new total and not the difference.
    vx::rsp_family_bag notice;
    *notice.add_items() = *item;
    session.send(notice);
    return true;
}

// Lands

vx::obj_family_seed seedOn(Server& server, const vx::obj_land_info& land)
{
    return articleRecord<vx::obj_family_seed>(server, land.seedinfo().seedarticleid());
}

bool isAt(const vx::obj_land_info& land, vx::SEED_STAGE stage)
{
    // An unset stage reads as the default value, so a bare land has to be told apart by its
    // missing seed info.
    return land.has_seedinfo() && land.seedinfo().stage() == stage;
}

// The two stages in which time runs. In any other stage passSecond leaves the land alone until a
// player acts.
bool isGrowing(const vx::obj_land_info& land)
{
    return isAt(land, vx::SEED_STAGE_YOUNG) || isAt(land, vx::SEED_STAGE_GROWING);
}

void beginStage(Server& server, vx::obj_land_info& land, vx::SEED_STAGE stage)
{
    // Keep this copy for the whole method, since info points into it.
    const auto seed = seedOn(server, land);
    const auto* info = findIf(seed.stageinfos(), [&](const auto& held) { return held.stage() == stage; });
    // The stage must be set before the time, because isGrowing reads it from the land. A stage
    // that waits for a player gets time 0.
    land.mutable_seedinfo()->set_stage(stage);
    land.mutable_seedinfo()->set_time(info && isGrowing(land) ? info->time() : 0);
}

bool plant(Session& session, vx::obj_land_info& land, int seedId)
{
    const auto seed = articleRecord<vx::obj_family_seed>(session.server(), seedId);
    // The land must be open, bare and of the seed's type. changeBag takes the seed out of the bag,
    // so it comes last, when nothing else can refuse.
    if (!land.is_open() || land.has_seedinfo() || !seed.has_seedtype() || seed.seedtype() != land.landtype() ||
        !changeBag(session, seedId, -1))
        return false;
    // beginStage looks up the stage times by this id, so it has to be in place first.
    land.mutable_seedinfo()->set_seedarticleid(seedId);
    beginStage(session.server(), land, vx::SEED_STAGE_YOUNG);
    return true;
}

bool care(Session& session, vx::obj_land_info& land)
{
    if (!isAt(land, vx::SEED_STAGE_NEEDS_CARE))
        return false;
    beginStage(session.server(), land, vx::SEED_STAGE_GROWING);
    return true;
}

bool harvest(Session& session, vx::rsp_family& farm, vx::obj_land_info& land)
{
    if (!isAt(land, vx::SEED_STAGE_RIPE))
        return false;
    // Taken before the seed info is cleared below, as the box and the experience still depend on
    // it.
    const auto seed = seedOn(session.server(), land);
    for (const auto& [articleId, count] : boxContents(session.server(), seed.boxid()))
        changeBag(session, articleId, count);
    land.clear_seedinfo();
    // The list of thieves belongs to one crop. Were it kept, those players could not steal from
    // the next one.
    land.clear_blacklist();
    session.tip("The harvest is in the store.");

    farm.set_familyexp(farm.familyexp() + seed.gainexp());
    // What exceeds the threshold carries over: 90 plus 25 against a threshold of 100 gives one
    // level and leaves 15.
    if (farm.familyexp() >= farm.familyupexp()) {
        farm.set_familyexp(farm.familyexp() - farm.familyupexp());
        farm.set_familylv(farm.familylv() + 1);
    }
    return true;
}

// A thief gets one of each article in the box, whatever its count, and the owner's later harvest
// is not reduced. The land's blacklist limits this: each player steals once per crop, and with a
// stealcount of 3 the fourth thief is refused.
bool steal(Session& session, vx::obj_land_info& land)
{
    const auto seed = seedOn(session.server(), land);
    if (!isAt(land, vx::SEED_STAGE_RIPE) || land.blacklist_size() >= seed.stealcount() ||
        findIf(land.blacklist(), [&](const auto& thief) { return thief.playerid() == session.playerId(); }))
        return false;
    for (const auto& item : boxContents(session.server(), seed.boxid()))
        changeBag(session, item.id, 1);
    auto& thief = *land.add_blacklist();
    thief.set_userid(session.userId());
    thief.set_playerid(session.playerId());
    return true;
}

// The price row is found by land type and index together. Payment is the last test, so a land that
// is already open or needs a higher farm level costs nothing.
bool buy(Session& session, const vx::rsp_family& farm, vx::obj_land_info& land)
{
    const auto* row = findIf(session.server().table<vx::rsp_family_buy_conf>(kPrices).item(), [&](const auto& held) {
        return held.type() == land.landtype() && held.index() == land.index();
    });
    if (!row || land.is_open() || farm.familylv() < row->needlv() ||
        !take(session, {{row->buyarticleid(), row->buyarticlecount()}}))
        return false;
    land.set_is_open(true);
    return true;
}

bool operate(Session& session, vx::rsp_family& farm, vx::obj_land_info& land, const vx::req_opt_seed& request)
{
    const bool visiting = farm.hostplayerid() != session.playerId();
    // The owner may do everything except steal, and a visitor may do nothing else. The steps below
    // rely on this and don't ask again whose farm it is.
    if (visiting != (request.opt() == vx::OPT_TYPE_STEAL))
        return false;
    switch (request.opt()) {
    case vx::OPT_TYPE_PLANT:
        return !request.seeditem().empty() && plant(session, land, request.seeditem(0).articlesid());
    case vx::OPT_TYPE_CARE:
        return care(session, land);
    case vx::OPT_TYPE_HARVEST:
        return harvest(session, farm, land);
    case vx::OPT_TYPE_STEAL:
        return steal(session, land);
    case vx::OPT_TYPE_BUY_LAND:
        return buy(session, farm, land);
    }
    return false;
}

// The farm is the one the session looks at, not always its own. The result goes to the player who
// asked; the changed land then goes to everyone on the farm, along with the farm's numbers, so a
// level gained by a harvest shows too.
void onOperate(Session& session, const vx::req_opt_seed& request)
{
    auto& farm = farmOf(hostOf(session));
    auto* land = findIf(*farm.mutable_landinfo(), [&](const auto& held) {
        return held.landtype() == request.landtype() && held.index() == request.placeindex();
    });
    const bool done = land && operate(session, farm, *land, request);
    sendResult<vx::rsp_opt_seed>(session, done);
    if (done)
        tellOfLand(session.server(), farm, *land);
}

void passSecond(Server& server, vx::rsp_family& farm)
{
    farm.set_guardtime(std::max(farm.guardtime() - 1, 0));
    for (auto& land : *farm.mutable_landinfo()) {
        if (!isGrowing(land))
            continue;
        // A stage that starts with time 5 ends on the fifth call. The stage is changed only then,
        // and visitors hear of the land only then.
        land.mutable_seedinfo()->set_time(land.seedinfo().time() - 1);
        if (land.seedinfo().time() > 0)
            continue;
        // Adding one relies on the stages being numbered in the order a crop passes through them.
        beginStage(server, land, static_cast<vx::SEED_STAGE>(land.seedinfo().stage() + 1));
        tellOfLand(server, farm, land);
    }
}

void onSecond(Server& server)
{
    // A set, so that a farm with three people on it still ages by one second and not three.
    std::set<Role*> hosts;
    for (Session* session : server.players()) {
        if (isOnFarm(*session))
            hosts.insert(&hostOf(*session));
    }
    for (Role* host : hosts)
        passSecond(server, farmOf(*host));
}

// The rest of the farm's panel

void onCreate(Session& session, const vx::req_create_family&)
{
    session.role().record().set_familyflag(1);
    session.sendRole();
    sendResult<vx::rsp_create_family>(session, true);
}

// Fills the level into a copy, so the stored table keeps only the exchange counts. The level is
// that of the role's own farm, even during a visit.
void onOwnInfo(Session& session, const vx::req_self_family_info&)
{
    auto info = session.role().table<vx::rsp_self_family_info>(kExchangesMade);
    info.set_familylv(farmOf(session.role()).familylv());
    session.send(info);
}

// The board of the farm shown: the visited owner's on a visit, the role's own at home. An acknowledgement of stored
// messages is answered by a board with nothing new on it, so that no request of the client waits for ever.
void onBoard(Session& session, const vx::req_msg& request)
{
    if (!request.has_saveindex()) {
        session.send(hostOf(session).table<vx::rsp_msg>("farm/board"));
        return;
    }
    vx::rsp_msg nothingNew;
    nothingNew.set_userid(session.userId());
    nothingNew.set_playerid(session.playerId());
    session.send(nothingNew);
}

// A prop only shows its effect.
void onUseItem(Session& session, const vx::req_use_item& request)
{
    const auto* item = findIf(session.role().table<vx::rsp_family_bag>(kBag).items(),
                              [&](const auto& held) { return held.articlesseqid() == request.seqid(); });
    // An unknown sequence id becomes article 0. With no such article in the bag, changeBag refuses
    // it and the client gets a plain failure.
    const int articleId = item ? item->articlesid() : 0;
    const bool used = changeBag(session, articleId, -1);
    sendResult<vx::rsp_use_item>(session, used);
    if (!used)
        return;

    const auto prop = articleRecord<vx::obj_family_buff_item>(session.server(), articleId);
    // The buff lives only in this notice and is not stored, so a player who enters later won't see
    // it. It shows on the farm being visited, though the prop came from the player's own bag.
    auto notice = noticeOf(farmOf(hostOf(session)));
    auto& buff = *notice.add_buff();
    buff.set_buffid(prop.buffid());
    buff.set_time(prop.time());
    tellVisitors(session.server(), notice);
}

// Whoever is asked agrees at once.
void onHireGuard(Session& session, const vx::req_buy_guard& request)
{
    const auto* guard = findIf(session.server().table<vx::rsp_guard_list>(kGuards).infos(),
                               [&](const auto& held) { return held.playerid() == request.guardplayerid(); });
    if (!guard || !take(session, {{guard->moneyid(), guard->moneycount()}}))
        return;
    // The guard goes to the role's own farm, also when hired during a visit. Hiring again sets the
    // time back to 600 seconds and does not add to it.
    auto& farm = farmOf(session.role());
    farm.set_guardtime(kGuardSeconds);
    auto notice = noticeOf(farm);
    // noticeOf has cleared the guard time, so it must be set again here.
    notice.set_guardtime(kGuardSeconds);
    tellVisitors(session.server(), notice);
}

void onRecipes(Session& session, const vx::req_opt_synthesis& request)
{
    const auto& recipes = session.server().table<vx::rsp_opt_synthesis>(kRecipes);
    if (request.optid() == recipes.optid())
        session.send(recipes);
}

// Adds a row with count 0 on first use, so the caller can compare and raise the count without a
// null check.
vx::obj_exchange_count& timesMade(Session& session, int exchangeId)
{
    auto& counts = *session.role().table<vx::rsp_self_family_info>(kExchangesMade).mutable_excinfo();
    if (auto* held = findIf(counts, [&](const auto& count) { return count.exchangeid() == exchangeId; }))
        return *held;
    auto& added = *counts.Add();
    added.set_exchangeid(exchangeId);
    added.set_exchangecount(0);
    return added;
}

bool makeExchange(Session& session, const vx::obj_opt_synthesis& recipe)
{
    auto& made = timesMade(session, recipe.synthesisid());
    Items produce;
    Items others;
    // Splits the costs by where they are kept: produce in the farm bag, the rest in the inventory
    // that exchange works on.
    for (const auto& cost : toArticleItems(recipe.costarticles()))
        (article::classOf(cost.id) == kProduceClass ? produce : others).push_back(cost);

    // The produce is only counted here, and taken once the exchange has gone through. If a recipe
    // asks for 5 and the bag holds 4, it is refused before any other article is spent.
    if (made.exchangecount() == recipe.maxcount() ||
        findIf(produce, [&](const auto& cost) { return countInBag(session, cost.id) < cost.count; }) ||
        !exchange(session, others, {{recipe.target().articlesid(), recipe.target().count()}}))
        return false;
    for (const auto& cost : produce)
        changeBag(session, cost.id, -cost.count);
    made.set_exchangecount(made.exchangecount() + 1);
    return true;
}

void onExchange(Session& session, const vx::req_family_exchange& request)
{
    const auto* recipe = findIf(session.server().table<vx::rsp_opt_synthesis>(kRecipes).synthesislist(),
                                [&](const auto& held) { return held.synthesisid() == request.exchangeid(); });
    const bool made = recipe && makeExchange(session, *recipe);
    // The counts are sent before the result, and after a refusal too.
    onOwnInfo(session, {});
    sendResult<vx::rsp_family_exchange>(session, made);
}

// The price, guard and recipe tables shown to the client are the same ones the handlers charge by.
// The call each second is what makes crops grow and guard time run out.
const Feature feature([](Server& server) {
    server.answerWith<vx::req_family_conf, vx::rsp_family_conf>("farm/conf");
    server.answerWith<vx::req_family_buy_conf, vx::rsp_family_buy_conf>(kPrices);
    server.answerWith<vx::req_visit_list, vx::rsp_visit_list>("farm/neighbours");
    server.answerWith<vx::req_guard_list, vx::rsp_guard_list>(kGuards);
    server.answerWithOwn<vx::req_family_bag, vx::rsp_family_bag>(kBag);
    server.accept<vx::req_agree_guard>();
    server.on(onCreate);
    server.on(onOwnInfo);
    server.on(onBoard);
    server.on(onOperate);
    server.on(onUseItem);
    server.on(onHireGuard);
    server.on(onRecipes);
    server.on(onExchange);
    server.everySecond(onSecond);
});

} // namespace

std::string enterFarm(Session& session, int ownerPlayerId)
{
    // Must be noted first, since hostOf reads it on the next line. Unlike the notices, the data
    // returned holds the farm with all its lands.
    session.state<Visit>().ownerPlayerId = ownerPlayerId;
    return farmOf(hostOf(session)).SerializeAsString();
}

} // namespace sandbox
