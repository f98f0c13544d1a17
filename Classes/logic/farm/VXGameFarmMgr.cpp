/*
 * Runs the home farm: sends the player's requests, asks for confirmation before opening a farm or
 * buying land, and holds the state of the farm being shown. Requests sent through sendAndWait
 * raise a wait dialog that the handler of the answer closes. Planting and buying change nothing
 * here by themselves; lands, buffs and values change when a vx::rsp_family arrives, and observers
 * are told afterwards. Between answers a timer counts the remaining seconds down. Prices and level
 * conditions come from VXGameFarmConfMgr.
 */
#include "logic/farm/VXGameFarmMgr.h"

#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/farm/VXGameFarmConfMgr.h"
#include "logic/items/ArticleKinds.h"
#include "logic/map/VXGameMapMgr.h"
#include "proto/msg_family.pb.h"
#include "proto/msg_family_bag.pb.h"

#include <climits>

namespace {

constexpr TextId kLevelNeeded{1224};
constexpr TextId kBuyLandFor{1228};
constexpr TextId kBuyLandQuestion{1229};
constexpr TextId kOpenFarmQuestion{1230};
constexpr TextId kNoFreeLand{1273};

constexpr engine::Size kQuestionSize{390, 233.99998f};
constexpr unsigned kGuardQuestionTags = 1'000'000;
constexpr int kDebuffId = 3;
constexpr float kSaveInterval = 30;

std::pair<int, int> landKey(const VXGameFarmItemInfo& land)
{
    return {land.landType, land.index};
}

// The type fills the upper 32 bits and the index the lower: type 2, index 3 gives 0x200000003.
// Both pass through a 32-bit unsigned type first, so a negative index cannot spill into the type's
// half.
std::uint64_t landPositionKey(int landType, int index)
{
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(landType)) << 32 | static_cast<std::uint32_t>(index);
}

// Null while the purchase table has no row for the land, so callers must check.
const VXGameFarmBuyConfData* purchaseRow(int landType, int index)
{
    return VXGameFarmConfMgr::getInstance()->getBuyConfByTypeIdx(landType, index);
}

// Refuses when the seed is unknown, when the blacklist has reached the seed's steal count, or when
// the own role is already on it. With a steal count of 3, a third entry closes the land to others.
bool mayStealFrom(const vx::obj_land_info& record, int seedId)
{
    const auto* seed = findTemplate<VXGameArticlesFarmSeed>(seedId);
    if (!seed || record.blacklist_size() >= seed->getstealcount())
        return false;
    return std::ranges::none_of(record.blacklist(), [](const vx::obj_black_player& thief) {
        return GameComm::isMineAccount(thief.userid(), thief.playerid());
    });
}

// Runs on below zero and stops at INT_MIN, where another step would overflow.
void countDown(int& seconds)
{
    if (seconds != INT_MIN)
        --seconds;
}

void playClick()
{
    VXGameAudioManager::getInstance()->playEffect(VXGameAudioManager::kEffectClick);
}

screens::Question question(std::string words, std::function<void(bool)> onAnswer)
{
    return {.text = std::move(words), .size = kQuestionSize, .aboveSiblings = true, .onAnswer = std::move(onAnswer)};
}

// Meant for requests whose answer handler closes the wait; otherwise the dialog would stay up.
void sendAndWait(const google::protobuf::MessageLite& request)
{
    screens::showWait();
    send(request);
}

// Closes the wait dialog whomever the answer is for, and tells whether that is the own role.
template <class Answer>
bool endWait(const Answer& answer)
{
    screens::closeWait();
    return GameComm::isMineAccount(answer.userid(), answer.playerid());
}

} // namespace

// False without a purchase row. The level compared is that of the farm being shown, as the last
// vx::rsp_family gave it.
bool VXGameFarmItemInfo::isCanExpand() const
{
    const auto* row = purchaseRow(landType, index);
    return row && VXGameFarmMgr::getInstance()->getfamilylv() >= row->needLevel && !open;
}

std::string VXGameFarmItemInfo::getExpandCost() const
{
    const auto* row = purchaseRow(landType, index);
    if (!row)
        return "";
    // The count stands on its own when the catalogue does not name the article.
    const auto* currency = findTemplate(row->price.id);
    // No space between the parts: a count of 500 gives 500 followed at once by the article's name.
    return fmt::format("{}{}", row->price.count, currency ? currency->getName() : std::string());
}

VXGameFarmMgr::VXGameFarmMgr()
{
    clearFarmMgrData();
    loadMsgFromDB();

    handlers_.on(this, &VXGameFarmMgr::onRsp_create_family);
    handlers_.on(this, &VXGameFarmMgr::onRsp_family);
    handlers_.on(this, &VXGameFarmMgr::onRsp_msg);
    handlers_.on(this, &VXGameFarmMgr::onRsp_visit_list);
    handlers_.on(this, &VXGameFarmMgr::onRsp_family_exchange);
    handlers_.on(this, &VXGameFarmMgr::onRsp_guard_list);
    handlers_.on(this, &VXGameFarmMgr::onRsp_guard_notice);
    handlers_.on(this, &VXGameFarmMgr::onRsp_self_family_info);
    // What these two have changed arrives as a vx::rsp_family.
    handlers_.on([](const vx::rsp_use_item&) { screens::closeWait(); });
    handlers_.on([](const vx::rsp_opt_seed&) { screens::closeWait(); });

    timers_.every("saveMsgToDB", kSaveInterval, [this](float) { saveMsgToDB(); });
    timers_.every("startTimeCutDown", 1, [this](float) { startTimeCutDown(); });
}

// Forgets the farm being shown. The role's own level and exchange counts are kept outside shown_
// and stay.
void VXGameFarmMgr::clearFarmMgrData()
{
    engine::log("###########clearFarmMgrData");
    shown_ = {};
}

// Requests

void VXGameFarmMgr::onReq_create_family()
{
    sendAndWait(ownRequest<vx::req_create_family>());
}

void VXGameFarmMgr::onReq_self_family_info()
{
    sendAndWait(ownRequest<vx::req_self_family_info>());
}

void VXGameFarmMgr::onReq_visit_list()
{
    sendAndWait(ownRequest<vx::req_visit_list>());
}

void VXGameFarmMgr::onReq_guard_list()
{
    sendAndWait(ownRequest<vx::req_guard_list>());
}

void VXGameFarmMgr::onReq_buy_guard(int guardUserId, int guardPlayerId)
{
    auto request = ownRequest<vx::req_buy_guard>();
    request.set_guarduserid(guardUserId);
    request.set_guardplayerid(guardPlayerId);
    send(request);
}

void VXGameFarmMgr::onReq_buy_gardener()
{
    send(ownRequest<vx::req_buy_gardener>());
}

void VXGameFarmMgr::onReq_use_item(int seqId, int x, int y)
{
    auto request = ownRequest<vx::req_use_item>();
    request.set_seqid(seqId);
    // A negative coordinate means none, and the field is left out of the request; 0 is a valid
    // place and is sent.
    if (x >= 0)
        request.set_ptx(x);
    if (y >= 0)
        request.set_pty(y);
    sendAndWait(request);
}

void VXGameFarmMgr::onReqFamilyExchange(int exchangeId, int count)
{
    auto request = ownRequest<vx::req_family_exchange>();
    request.set_exchangeid(exchangeId);
    request.set_count(count);
    sendAndWait(request);
}

void VXGameFarmMgr::onReq_opt_seed(int operation, int landType, std::span<const VXGameArticlesItem> seeds, int index,
                                   bool all)
{
    // Comes before the casts, which need a known enum value, and before the wait dialog, which no
    // answer would close if nothing were sent.
    if (!vx::OPT_TYPE_IsValid(operation) || !vx::LAND_TYPE_IsValid(landType))
        return;

    auto request = ownRequest<vx::req_opt_seed>();
    request.set_opt(static_cast<vx::OPT_TYPE>(operation));
    request.set_landtype(static_cast<vx::LAND_TYPE>(landType));
    // Places count from 1, so 0 or less leaves the choice of place out of the request.
    if (index > 0)
        request.set_placeindex(index);
    request.set_optall(all);
    for (const auto& seed : seeds) {
        // Entries without a count are dropped; this is how the overload for one article sends no
        // seed at all.
        if (seed.count == 0)
            continue;
        auto& item = *request.add_seeditem();
        item.set_articlesid(seed.id);
        item.set_count(seed.count);
    }
    sendAndWait(request);
}

void VXGameFarmMgr::onReq_opt_seed(int operation, int landType, int articleId, int index, bool all)
{
    // One seed of the article, or none: article 0, as used when buying land, gets count 0 and is
    // skipped by the other overload.
    const VXGameArticlesItem seeds[] = {{articleId, articleId > 0 ? 1 : 0}};
    onReq_opt_seed(operation, landType, seeds, index, all);
}

void VXGameFarmMgr::enterFarm(int userId, int playerId)
{
    const int fromMapId = screens::map().currentMapId();
    const auto* farmMap = VXGameMapMgr::getInstance()->findMap(farm::kMapId);
    // Does nothing while no map is entered or when the map list lacks the farm.
    if (fromMapId == 0 || !farmMap)
        return;
    // The walk is ended before the change of map begins.
    screens::ownFigure().playerStopMove();
    screens::map().presenceRoomScene(farm::kMapId, farmMap->origin, fromMapId, userId, playerId);
}

// Questions

void VXGameFarmMgr::initOpenTip()
{
    playClick();
    screens::questions().ask(question(text(kOpenFarmQuestion), clickOpenTip));
}

// Static, as the question may be answered much later; it fetches the manager anew. Refusing sends
// nothing.
void VXGameFarmMgr::clickOpenTip(bool ok)
{
    if (!ok)
        return;
    playClick();
    getInstance()->onReq_create_family();
}

void VXGameFarmMgr::initBuyTip(const VXGameFarmItemInfo& land)
{
    playClick();
    screens::questions().ask(
        question(fmt::format("{} {} {}", text(kBuyLandFor), land.getExpandCost(), text(kBuyLandQuestion)),
                 [type = land.landType, index = land.index](bool ok) { clickBuyTip(ok, type, index); }));
}

void VXGameFarmMgr::clickBuyTip(bool ok, int landType, int index)
{
    if (!ok)
        return;
    playClick();
    // Article 0 makes this a request without seeds; the land is named by type and index.
    getInstance()->onReq_opt_seed(farm::kBuyLand, landType, 0, index, false);
}

void VXGameFarmMgr::onRsp_guard_notice(const vx::rsp_guard_notice& notice)
{
    if (!GameComm::isMineAccount(notice.userid(), notice.playerid()))
        return;

    // The ids are copied because the notice may be gone by the time the player answers.
    auto asked = question(notice.tip(), [userId = notice.bossuserid(), playerId = notice.boosplayerid()](bool ok) {
        clickEmployTip(ok, userId, playerId);
    });
    // One tag per employer: user 42 gives 1000042. The sum is unsigned, so a large id wraps
    // instead of overflowing a signed int.
    asked.tag = static_cast<int>(kGuardQuestionTags + notice.bossuserid());
    asked.dimmed = false;
    // A repeated notice from the same employer does not stack a second question on an open one.
    if (!screens::questions().isOpen(asked.host, asked.tag))
        screens::questions().ask(std::move(asked));
}

// Unlike the other questions, a refusal is sent too, with the flag set to false.
void VXGameFarmMgr::clickEmployTip(bool ok, int bossUserId, int bossPlayerId)
{
    playClick();
    auto request = ownRequest<vx::req_agree_guard>();
    request.set_bossuserid(bossUserId);
    request.set_boosplayerid(bossPlayerId);
    request.set_isagree(ok);
    send(request);
}

// Lands and buffs

void VXGameFarmMgr::expandPlace(int landType)
{
    // Offers the first land that the level already allows. Failing that, it names the level for
    // the land after the open ones: with 3 open, the row of index 4. This counts on lands being
    // opened in index order. With no such row nothing is shown.
    if (const auto* land = firstLand(landType, &VXGameFarmItemInfo::isCanExpand))
        initBuyTip(*land);
    else if (const auto* next = purchaseRow(landType, getLandInfoOpenCntByType(landType) + 1))
        screens::tip(fmt::format("{} {}", text(kLevelNeeded), next->needLevel));
}

// Has a side effect when it returns null: the player has then been told that no place is left, or
// been passed on to expandPlace.
const VXGameFarmItemInfo* VXGameFarmMgr::getFreeLand(int landType)
{
    if (const auto* land = firstLand(landType, &VXGameFarmItemInfo::isFree))
        return land;

    // Equal counts mean that there is no further land to open, so a purchase cannot help.
    if (getLandInfoOpenCntByType(landType) == getLandInfoTotalCntByType(landType))
        screens::tip(text(kNoFreeLand));
    else
        expandPlace(landType);
    return nullptr;
}

// An index below 1 asks for the first free land; if there is none, getFreeLand has dealt with it
// and nothing is sent. A given index goes out without being checked here.
void VXGameFarmMgr::putSeed(int landType, int seedId, int index)
{
    if (index < 1) {
        const auto* land = getFreeLand(landType);
        if (!land)
            return;
        index = land->index;
    }
    onReq_opt_seed(farm::kPlant, landType, seedId, index, false);
}

// Goes by index from 1, not by the order of the rows, so the lowest matching index wins. Indexes
// without a row are passed over.
const VXGameFarmItemInfo* VXGameFarmMgr::firstLand(int landType, bool (VXGameFarmItemInfo::*test)() const) const
{
    const int count = getLandInfoTotalCntByType(landType);
    for (int index = 1; index <= count; ++index) {
        const auto* land = getFarmLandInfoByTypeIndex(landType, index);
        if (land && (land->*test)())
            return land;
    }
    return nullptr;
}

const VXGameFarmItemInfo* VXGameFarmMgr::getFarmLandInfoByCntSeq(int position) const
{
    return rowAt(shown_.lands, position);
}

const VXGameFarmItemInfo* VXGameFarmMgr::getFarmLandInfoByTypeIndex(int landType, int index) const
{
    // The table holds positions in shown_.lands, so it must be rebuilt whenever rows are added or
    // moved.
    const auto found = shown_.landPositions.find(landPositionKey(landType, index));
    return found == shown_.landPositions.end() ? nullptr : &shown_.lands[found->second];
}

int VXGameFarmMgr::getLandInfoTotalCntByType(int landType) const
{
    // Counts the lands that the server has described, open or not.
    return static_cast<int>(std::ranges::count(shown_.lands, landType, &VXGameFarmItemInfo::landType));
}

int VXGameFarmMgr::getLandInfoOpenCntByType(int landType) const
{
    return static_cast<int>(
        std::ranges::count_if(shown_.lands, [&](const auto& land) { return land.landType == landType && land.open; }));
}

int VXGameFarmMgr::getLandInfoFreeCntByType(int landType) const
{
    return static_cast<int>(std::ranges::count_if(
        shown_.lands, [&](const auto& land) { return land.landType == landType && land.isFree(); }));
}

const VXGameFarmBuffInfo* VXGameFarmMgr::getFarmBuffInfoById(int buffId) const
{
    return findRow(shown_.buffs, &VXGameFarmBuffInfo::buffId, buffId);
}

const VXGameFarmBuffInfo* VXGameFarmMgr::getFarmBuffInfoByIndex(int position) const
{
    return rowAt(shown_.buffs, position);
}

void VXGameFarmMgr::removeOnceBuff(VXGameFarmBuffInfo buff)
{
    // The buff comes by value on purpose: a reference into this same list would change under the
    // comparison while rows are being moved.
    std::erase_if(shown_.buffs, [&](const auto& held) { return held.buffId == buff.buffId; });
}

int VXGameFarmMgr::getDebuffTime() const
{
    const auto* debuff = getFarmBuffInfoById(kDebuffId);
    // Gives 0 when the buff is not held, the same as when its time has just run out.
    return debuff ? debuff->secondsLeft : 0;
}

void VXGameFarmMgr::setguardtime(int seconds)
{
    shown_.guardTime = seconds;
    // Told on each call, even for an unchanged value. The countdown lowers the time directly and
    // tells nobody.
    observers_.notify(kGuardTimeChanged);
}

int VXGameFarmMgr::getExchangeCntById(int exchangeId) const
{
    const auto* count = findValue(exchangeCounts_, exchangeId);
    return count ? *count : 0;
}

void VXGameFarmMgr::startTimeCutDown()
{
    // The guard time stops at 0, while land and buff times may run below it.
    if (shown_.guardTime > 0)
        --shown_.guardTime;
    for (auto& land : shown_.lands)
        countDown(land.secondsLeft);
    for (auto& buff : shown_.buffs)
        countDown(buff.secondsLeft);
}

// Answers

void VXGameFarmMgr::onRsp_family(const vx::rsp_family& state)
{
    screens::closeWait();
    engine::log("###########onRsp_family");

    // Set before applyValues, since setguardtime notifies from within it and its observers can
    // then already tell whose farm this is. The lands are still the earlier ones at that moment.
    setisOther(!GameComm::isMineAccount(state.hostuserid(), state.hostplayerid()));
    applyValues(state);
    {
        RowIndex lands(shown_.lands, landKey);
        for (const auto& record : state.landinfo()) {
            auto* land = lands.find({record.landtype(), record.index()});
            // A land not seen before is appended with its key and then filled like a known one.
            // Lands that the answer omits stay as they are.
            applyLand(land ? *land : lands.append({.landType = record.landtype(), .index = record.index()}), record);
        }
    }
    // Appending may have added rows, so the table is built again before anyone looks up a land.
    // Should a key occur twice, the first row counts, because try_emplace does not overwrite.
    shown_.landPositions.clear();
    for (std::size_t position = 0; position < shown_.lands.size(); ++position) {
        const auto& land = shown_.lands[position];
        shown_.landPositions.try_emplace(landPositionKey(land.landType, land.index), position);
    }
    // Merged by id: a buff that the answer does not name stays and keeps counting down.
    mergeRows(shown_.buffs, &VXGameFarmBuffInfo::buffId, state.buff(), [](const auto& buff) {
        return VXGameFarmBuffInfo{buff.buffid(), buff.time()};
    });
    observers_.notify(kFarmChanged, state);
}

void VXGameFarmMgr::applyValues(const vx::rsp_family& state)
{
    if (state.has_familystate())
        setfamilystate(state.familystate());
    if (state.has_familyname())
        setfamilyname(state.familyname());
    if (state.has_familylv())
        setfamilylv(state.familylv());
    if (state.has_familyexp())
        setfamilyexp(state.familyexp());
    if (state.has_familyupexp())
        setfamilyupexp(state.familyupexp());
    if (state.has_maintain())
        setmaintain(state.maintain());
    if (state.has_gardenernpctime())
        setgardenernpctime(state.gardenernpctime());
    // Last, because it notifies: the other values of the answer are stored by then.
    if (state.has_guardtime())
        setguardtime(state.guardtime());
}

void VXGameFarmMgr::applyLand(VXGameFarmItemInfo& land, const vx::obj_land_info& record)
{
    land.landType = record.landtype();
    land.index = record.index();
    land.open = record.is_open();
    if (record.has_seedinfo()) {
        land.seedId = record.seedinfo().seedarticleid();
        land.stage = record.seedinfo().stage();
        // Without a time in the record, the local countdown simply goes on.
        if (record.seedinfo().has_time())
            land.secondsLeft = record.seedinfo().time();
    } else {
        // No seed in the record means an empty land, so whatever grew there before is wiped.
        land.seedId = land.stage = land.secondsLeft = farm::kUnknown;
    }
    if (!mayStealFrom(record, land.seedId))
        land.canSteal = false;
}

void VXGameFarmMgr::onRsp_create_family(const vx::rsp_create_family& answer)
{
    // endWait must stand first: it closes the dialog even when the result is a failure or the
    // answer is for someone else.
    if (endWait(answer) && answer.result())
        enterFarm(ownUserId(), ownPlayerId());
}

void VXGameFarmMgr::onRsp_visit_list(const vx::rsp_visit_list& answer)
{
    if (endWait(answer))
        observers_.notify(kVisitList, answer);
}

void VXGameFarmMgr::onRsp_guard_list(const vx::rsp_guard_list& answer)
{
    if (endWait(answer))
        observers_.notify(kGuardList, answer);
}

void VXGameFarmMgr::onRsp_family_exchange(const vx::rsp_family_exchange& answer)
{
    // A refused exchange closes the wait and tells no observer.
    if (endWait(answer) && answer.result())
        observers_.notify(kExchanged, answer);
}

void VXGameFarmMgr::onRsp_self_family_info(const vx::rsp_self_family_info& answer)
{
    if (!endWait(answer))
        return;
    // Kept apart from the level that applyValues stores, which may belong to another player's
    // farm.
    if (answer.has_familylv())
        ownLevel_ = answer.familylv();
    if (answer.has_guardname())
        setguardname(answer.guardname());
    for (const auto& made : answer.excinfo())
        exchangeCounts_[made.exchangeid()] = made.exchangecount();
}
