/*
 * Fills the own role from role records and works out what each one changed, such as level,
 * experience and fight value. A server entry calls initPlayer directly. A notice comes through
 * refreshData, which checks whose it is, runs initPlayer and then tells the observers. An optional
 * field that the record omits leaves its attribute alone, so a partial record is a valid update.
 * The steps share firstFill_, which marks the first record, when there is no earlier state to
 * compare with, and they must run in the order given.
 */
#include "gamebase/VXGamePlayer.h"

#include "app/bridges/CCChargeHelper.h"
#include "device/Analytics.h"
#include "engine/Log.h"
#include "gamebase/GameManager.h"
#include "gamebase/GamePlayerData.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameConf.h"
#include "proto/msg_passwordlock.pb.h"
#include "proto/obj_player.pb.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Counts the captain too, as the captain is the first entry of the same member list.
constexpr int kTeamSize = 3;

constexpr engine::Color kOutlawNameColor{255, 0, 0};
constexpr engine::Color kPlainNameColor{134, 128, 255};

constexpr TextId kEnterLockPassword{1277};
constexpr int kUnlockDialogLevel = 8;
constexpr engine::Size kUnlockDialogSize{420, 280};
constexpr int kUnlockDialogZ = 600;

using Record = vx::ObjPlayer;

// An attribute that is no more than a copy of a field of the record.
struct CopiedAttribute {
    int index;
    bool (Record::*isSent)() const;
    std::int32_t (Record::*sent)() const;
};

// Each row pairs an attribute with the two accessors of its field, so applyState can copy them in
// one loop. A field whose arrival has to trigger or compare something, such as level or pkvalue,
// belongs in a step of its own.
constexpr CopiedAttribute kCopiedAttributes[] = {
    {attr::kGoldSys, &Record::has_goldsys, &Record::goldsys},
    {attr::kGoldUser, &Record::has_golduser, &Record::golduser},
    {attr::kCoin, &Record::has_coin, &Record::coin},
    {attr::kMapId, &Record::has_mapid, &Record::mapid},
    {attr::kChargeCount, &Record::has_chargecount, &Record::chargecount},
    {attr::kChargeFee, &Record::has_chargefee, &Record::chargefee},
    {attr::kUpExp, &Record::has_upexp, &Record::upexp},
    {attr::kVip, &Record::has_vip, &Record::vip},
    {attr::kHp, &Record::has_hp, &Record::hp},
    {attr::kCacheHp, &Record::has_cache_hp, &Record::cache_hp},
    {attr::kBattleId, &Record::has_battleid, &Record::battleid},
};

void reportLevelToChannel()
{
    auto& channel = *CCChargeHelper::getInst();
    if (const auto feature = channel.need3rdsubmitUpgradeData())
        channel.submitUpgradeData(*feature);
}

} // namespace

VXGamePlayerObjPlayerBuff::Entry* VXGamePlayerObjPlayerBuff::findBuff(int buffId)
{
    return findRow(entries_, &Entry::buffId, buffId);
}

void VXGamePlayerObjPlayerBuff::addBuff(int buffId, int remainTime, int type, int mapId)
{
    mergeRow(entries_, &Entry::buffId, {buffId, remainTime, type, mapId});
}

// Updates, never replaces: a held buff that the record leaves out stays until removeBuff takes it.
// With {5, 100, 0, 0} held, an incoming {5, 160, 1, 3} gives {5, 160, 0, 0}, because type and map
// are taken only when the buff is first added.
void VXGamePlayerObjPlayerBuff::mergeBuffs(const vx::obj_playerbuff& record)
{
    RowIndex held(entries_, &Entry::buffId);
    for (const auto& item : record.buffs()) {
        if (auto* buff = held.find(item.buffid()))
            buff->remainTime = item.remaintime();
        else
            held.append({item.buffid(), item.remaintime(), item.type(), item.mapid()});
    }
}

void VXGamePlayerObjPlayerBuff::removeBuff(int buffId)
{
    std::erase_if(entries_, [&](const Entry& entry) { return entry.buffId == buffId; });
}

VXGamePlayer::VXGamePlayer() : GamePlayer(attr::kCount), team_(std::make_unique<vx::obj_team>())
{
    // Team id 0 is what isHasTeam reads as having no team.
    team_->set_teamid(0);
    handlers_.on(this, &VXGamePlayer::refreshData);
    handlers_.on(this, &VXGamePlayer::onReceiveComplyTime);
    handlers_.on(this, &VXGamePlayer::onReceivePassWordInput);
}

// Defined here because the header only forward-declares vx::obj_team, and the unique_ptr needs the
// complete type to delete it.
VXGamePlayer::~VXGamePlayer() = default;

bool VXGamePlayer::refreshData(const Record& record)
{
    if (record.userid() != getUserId() || record.playerid() != getPlayerId())
        return false;
    initPlayer(record);
    // Observers run before previousFeilv_ catches up, so they can still compare the two. If kFeilv
    // goes from 2 to 3, they see getPreviousFeilv() as 2 and the attribute as 3; afterwards both
    // are 3.
    refreshObservers_.notify(*this);
    previousFeilv_ = getAttr(attr::kFeilv);
    return true;
}

void VXGamePlayer::initPlayer(const Record& record)
{
    applyIdentity(record);
    applyGrowth(record);
    // Must follow applyGrowth, which stores the new level and experience along with the previous
    // ones that are compared here.
    classifyExpChange();
    if (record.has_fightvalue())
        applyFightValue(record.fightvalue());
    applyArena(record);
    applyState(record);
    applyRelations(record);
    applySingleValues(record);

    // The flag is cleared only now because applyGrowth and applyArena still read it. The first
    // record also sets the baseline that later ones are compared with.
    if (std::exchange(firstFill_, false))
        previousFeilv_ = getAttr(attr::kFeilv);
    if (record.has_passstate()) {
        // Stored before the callback runs, since the callback gets no value and has to ask
        // getPassState.
        passState_ = record.passstate();
        passStateCallback_.notify();
    }
}

void VXGamePlayer::applyIdentity(const Record& record)
{
    setUserId(record.userid());
    setPlayerId(record.playerid());
    if (record.has_nickname())
        setNickname(record.nickname());
    if (record.has_phyle())
        setAttr(attr::kPhyle, record.phyle());
    if (record.has_sexy())
        setAttr(attr::kSex, record.sexy());
    if (record.has_jingyuan())
        setAttr(attr::kJingyuan, record.jingyuan());
}

void VXGamePlayer::applyGrowth(const Record& record)
{
    if (record.has_exp()) {
        previousExp_ = firstFill_ ? record.exp() : getAttr(attr::kExp);
        setAttr(attr::kExp, record.exp());
    }

    // A record without a level falls back on the held one, which also ends the previous change.
    // Going from 9 to 10 gives previous 9 and level 10; the next record without a level gives 10
    // and 10. On the first fill both are equal, so logging in is not reported as a level change.
    const int level = record.has_level() ? record.level() : getAttr(attr::kLevel);
    const int previousLevel = firstFill_ ? level : getAttr(attr::kLevel);
    setAttr(attr::kPreviousLevel, previousLevel);
    setAttr(attr::kLevel, level);
    if (record.has_feilv())
        setAttr(attr::kFeilv, record.feilv());

    if (level != previousLevel) {
        umeng::MobClickCpp::setUserLevel(level);
        engine::log("umeng::MobClickCpp::setUserLevel = {}", level);
        reportLevelToChannel();
    }
}

void VXGamePlayer::classifyExpChange()
{
    const int exp = getAttr(attr::kExp);
    const bool sameRank =
        getAttr(attr::kPreviousLevel) == getAttr(attr::kLevel) && previousFeilv_ == getAttr(attr::kFeilv);

    // Experience is comparable only within the same level and kFeilv. At an unchanged level, 500
    // to 450 is Lowered; 500 to 20 together with a step from level 10 to 11 is Changed.
    if (sameRank && exp == previousExp_)
        expChange_ = ExpChange::None;
    else
        expChange_ = sameRank && exp < previousExp_ ? ExpChange::Lowered : ExpChange::Changed;
    // Moves the baseline up, so that a following record without experience compares equal and does
    // not repeat this change.
    previousExp_ = exp;
}

void VXGamePlayer::applyFightValue(int value)
{
    const int previous = getAttr(attr::kFightValue);
    // The change is shown only outside a fight and with the main layer up. A previous value of 0
    // means none was known yet. The new value is stored in any case, so a change that was not
    // shown is not made up for later.
    const bool canShow = screens::scenes().running() != screens::SceneKind::Fight && screens::mainScene().exists() &&
                         screens::scenes().hasMainLayer();
    if (canShow && previous != 0 && previous != value)
        screens::mainScene().showFightValueChange(previous, value);
    setAttr(attr::kFightValue, value);
}

int VXPlayerArenaData::getCoolDown()
{
    const int now = GameManager::getInstance()->getCurrentServerTime();
    // With 60 seconds received at 1000, a call at 1020 gives 60 + 1000 - 1020 = 40 and stores 40
    // with stamp 1020; a call at 1050 then gives 10. Both fields must be rewritten together, or
    // the elapsed time would be subtracted twice. The sum is done in 64 bits so that it cannot
    // overflow before the clamp.
    const auto left = std::int64_t{coolDown} + receivedAt - now;
    coolDown = static_cast<int>(std::clamp<std::int64_t>(left, 0, INT_MAX));
    receivedAt = now;
    return coolDown;
}

void VXGamePlayer::applyArena(const Record& record)
{
    // Rewritten by each record, so it speaks of the last one only. The first fill does not count
    // as sent.
    arenaSent_ = record.has_arenadata() && !firstFill_;
    if (!record.has_arenadata())
        return;

    const auto& arena = record.arenadata();
    // The whole block is replaced, so a field missing inside the arena data falls to its protobuf
    // default instead of keeping the old value.
    arena_ = {
        .place = arena.place(),
        .challengeCount = arena.challengecount(),
        .coolDown = arena.cooldown(),
        .honor = arena.honor(),
        .bestPlace = arena.bestplace(),
        .receivedAt = GameManager::getInstance()->getCurrentServerTime(),
        .remainBuyCount = arena.remainbuycount(),
        .rewards = {arena.arenarewardlist0(), arena.arenarewardlist1(), arena.arenarewardlist2()},
    };
}

void VXGamePlayer::applyState(const Record& record)
{
    for (const auto& [index, isSent, sent] : kCopiedAttributes) {
        if ((record.*isSent)())
            setAttr(index, (record.*sent)());
    }
    // Goes back to false with the next record that carries no hp.
    hpSent_ = record.has_hp();
    if (record.has_point()) {
        setAttr(attr::kMapX, record.point().point_x());
        setAttr(attr::kMapY, record.point().point_y());
    }
    if (record.has_direction())
        setAttr(attr::kDirection, record.direction());
    if (record.has_fightspan())
        fightSpan_ = record.fightspan();
    if (record.has_teamdata())
        setTeamData(record.teamdata());

    if (record.has_pkvalue()) {
        setAttr(attr::kPkValue, record.pkvalue());
        // Has to be set before applyNameColor, which does nothing while it is false.
        pkValueSent_ = true;
        applyNameColor();
    }
    setAttr(attr::kUserId, getUserId());
    setAttr(attr::kPlayerId, getPlayerId());
    if (record.has_buffs())
        setPlayerBuff(record.buffs());
}

void VXGamePlayer::applyRelations(const Record& record)
{
    if (!record.has_playerfriend())
        return;
    relation_ = {record.playerfriend().relation(), record.playerfriend().nickname()};
    screens::ownFigure().onUpdateRelation();
}

void VXGamePlayer::applySingleValues(const Record& record)
{
    if (record.has_accountstate())
        setAttr(attr::kAccountState, record.accountstate());
    if (record.has_loginboxid())
        loginBoxId_ = record.loginboxid();
    if (record.has_loginboxoper())
        loginBoxOper_ = record.loginboxoper();
    if (record.has_createtime())
        createTime_ = record.createtime();
    if (record.has_logindaycount())
        loginDayCount_ = record.logindaycount();
    if (record.has_lvtenpettatus()) {
        lvTenPetStatus_ = record.lvtenpettatus();
        lvTenPetChanged_ = true;
    }
    if (record.has_appellation()) {
        appellation_ = record.appellation();
        // Runs in the middle of the fill: the observers see the new appellation, but the move
        // flag, family flag and pass state of this record are not stored yet.
        typedObservers_[kAppellationObserver].notify(*this);
    }
    if (record.has_moveflag())
        moveFlag_ = record.moveflag();
    if (record.has_familyflag())
        familyFlag_ = record.familyflag();
}

void VXGamePlayer::applyNameColor() const
{
    if (!pkValueSent_)
        return;
    // The bound itself is plain: with a parameter of 10, a PK value of 9 gets the outlaw colour
    // and 10 does not.
    const bool outlaw = getAttr(attr::kPkValue) < VXGameConf::getInstance()->getParam("fundamentalPkvalue");
    screens::ownFigure().onChangeNameColor(outlaw ? kOutlawNameColor : kPlainNameColor);
}

void VXGamePlayer::setPlayerBuff(const vx::obj_playerbuff& record)
{
    buffs_.mergeBuffs(record);
}

bool VXGamePlayer::initAllData()
{
    return GamePlayerDataPool::getInstance()->foreach ([this](std::string_view typeName) {
        if (auto* module = getData(typeName))
            module->initDefaultValue();
        return true;
    });
}

bool VXGamePlayer::isComplete()
{
    // A type for which getData yields null counts as incomplete here, while initAllData just
    // passes over it.
    return GamePlayerDataPool::getInstance()->foreach ([this](std::string_view typeName) {
        const auto* module = getData(typeName);
        return module && module->isComplete();
    });
}

void VXGamePlayer::setTeamData(const vx::obj_team& team)
{
    *team_ = team;
}

bool VXGamePlayer::isHasTeam() const
{
    return team_->teamid() != 0;
}

bool VXGamePlayer::isTeamFull() const
{
    return team_->userid_size() >= kTeamSize;
}

bool VXGamePlayer::isCaptain() const
{
    // The team check comes first because the member list alone does not prove that there is a
    // team.
    return isHasTeam() && getMemberSeqId(getUserId()) == 0;
}

bool VXGamePlayer::isInMyTeam(int userId, int playerId) const
{
    return isHasTeam() && getMemberSeqId(userId, playerId) >= 0;
}

// The position in the server's list: for members 40, 17 and 23, user 17 gives 1, the captain 40
// gives 0 and user 99 gives -1.
int VXGamePlayer::getMemberSeqId(int userId, int /*playerId*/) const
{
    const auto& members = team_->userid();
    const auto found = std::find(members.begin(), members.end(), userId);
    return found == members.end() ? -1 : static_cast<int>(found - members.begin());
}

void VXGamePlayer::getTeamId_SeqId(int& teamId, int& seqId) const
{
    teamId = team_->teamid();
    if (const int place = getMemberSeqId(getUserId()); place >= 0)
        seqId = place;
}

Subscription VXGamePlayer::appendObserver_type(Observer<VXGamePlayer> delegate, int kind)
{
    return typedObservers_[kind].add(std::move(delegate));
}

void VXGamePlayer::removeObserver_type(const GameDelegateBase* delegate)
{
    // The caller does not say which kind it subscribed to, so the lists are searched in turn, and
    // the search ends at the first that held the delegate.
    for (auto& [kind, observers] : typedObservers_) {
        if (observers.remove(delegate))
            return;
    }
}

void VXGamePlayer::onReceiveComplyTime(const vx::rsp_appeal& notice)
{
    appealStart_ = notice.timestart();
    appealTimeout_ = notice.timeout();
}

void VXGamePlayer::onReceivePassWordInput(const vx::rsp_tip& notice)
{
    // Without a main layer the notice is dropped, not kept for later.
    if (notice.result() && screens::scenes().hasMainLayer())
        screens::dialogs().openUnlockPassword(kUnlockDialogLevel, kUnlockDialogSize, text(kEnterLockPassword),
                                              kUnlockDialogZ);
}

GamePlayer& ownPlayer()
{
    return *GameManager::getInstance()->getGamePlayer();
}
