/*
 * Keeps the pet formations, the effects they can carry and the costs of upgrading or re-rolling
 * them. Effects and costs are read from a local database and then brought up to date by the
 * server, one after the other: the answer for the effects starts the loading of the costs. Slots
 * and level come from the server alone. A request to upgrade, re-roll or move puts up the wait
 * screen and changes nothing locally; its answer takes the screen down, updates the state and
 * tells the observers whether it succeeded.
 */
#include "logic/pets/VXGameAreaMgr.h"

#include "gamebase/CachedTable.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "proto/msg_zf.pb.h"

#include <fmt/format.h>

#include <limits>

namespace {

constexpr int kSoloSlots = 9;
constexpr int kTeamSlots = 3;
constexpr int kLockMaterial = 1;
constexpr TextId kNotEnough{122};

const CachedTable kEffectTable({
    .file = "battlezf.db",
    .stampKey = "vx.rsp_zfeffect",
    .create = "CREATE TABLE IF NOT EXISTS tZfeffect (   fZfeffectid INTEGER PRIMARY KEY,   fZfeffectname TEXT,"
              "   fZftype INTEGER);",
    .select = "SELECT * FROM tZfeffect",
    .replace = "REPLACE INTO tZfeffect(fZfeffectid, fZfeffectname, fZftype) VALUES(?,?,?)",
});

// Shares its file with the effects but has a stamp of its own, so each table can be out of date
// separately. The key needs the type as well, because one level has a cost for the upgrade and
// another for the re-roll.
const CachedTable kCostTable({
    .file = "battlezf.db",
    .stampKey = "vx.rsp_zfupgrade",
    .create = "CREATE TABLE IF NOT EXISTS tZfupgrade (   fZflevel \tINTEGER,   fActId1 \tINTEGER,   fActCnt1 \tINTEGER,"
              "   fActId2 \tINTEGER,   fActCnt2 \tINTEGER,   fActId3 \tINTEGER,   fActCnt3 \tINTEGER,"
              "   fZftype \tINTEGER, \tPRIMARY KEY(fZflevel, fZftype));",
    .select = "SELECT * FROM tZfupgrade",
    .replace = "REPLACE INTO tZfupgrade(fZflevel, fActId1, fActCnt1, fActId2, fActCnt2, fActId3, fActCnt3, fZftype) "
               "VALUES(?,?,?,?,?,?,?,?)",
});

std::pair<int, int> costKey(const VXGameAreaUpgrade& cost)
{
    // The order, level before type, must match the pair that getZfUpgradeItem searches for.
    return {cost.level, cost.type};
}

VXGameAreaUpgrade toCost(const vx::obj_zfupgrade& record)
{
    VXGameAreaUpgrade cost;
    cost.setZfLevel(record.zflevel());
    cost.setZfType(record.zftype());
    // Ids beyond the third are ignored, and an id without a count gets 0. Ids 7 and 8 with the
    // single count 5 become 7 x 5 and 8 x 0.
    for (int i = 0; i < record.articlesid_size() && i < std::ssize(cost.materials); ++i)
        cost.materials[i] = {record.articlesid(i), i < record.articlescount_size() ? record.articlescount(i) : 0};
    return cost;
}

VXGameAreaUpgrade readCost(const SQLiteResult& row)
{
    const auto materialAt = [&](int column) { return articleItem{row.getInt(column), row.getInt(column + 1)}; };
    // The table keeps the type in its last column, 7, after the three pairs of id and count that
    // start at columns 1, 3 and 5.
    return {row.getInt(0), row.getInt(7), {materialAt(1), materialAt(3), materialAt(5)}};
}

void bindCost(SQLiteQuery& row, const vx::obj_zfupgrade& record)
{
    // Going through toCost brings the record to exactly three materials, so the eight placeholders
    // are filled however many ids it came with.
    const auto cost = toCost(record);
    row << cost.level;
    for (const auto& material : cost.materials)
        row << material.id << material.count;
    row << cost.type;
}

void bindEffect(SQLiteQuery& row, const vx::obj_zfeffect& effect)
{
    row << effect.zfeffectid() << effect.zfeffectname() << effect.zftype();
}

template <class Request>
Request formationRequest(int kind)
{
    auto request = ownRequest<Request>();
    request.set_type(kind == VXGameAreaMgr::kSolo ? vx::PBZFTYPE_SOLO : vx::PBZFTYPE_TEAM);
    return request;
}

void showTipIfAny(const std::string& tip)
{
    if (!tip.empty())
        screens::tip(tip);
}

int countWithLocks(int count, int lockedSlots)
{
    // With a base count of 2, 3 more per lock and 2 locked slots, the result is 8. The sum is made
    // in 64 bits and then clamped, so a large setting cannot overflow the int and a negative one
    // cannot push the count below 0.
    const std::int64_t perLock = VXGameConf::getInstance()->getParam("zflockarticlescount");
    return static_cast<int>(
        std::clamp<std::int64_t>(count + perLock * lockedSlots, 0, std::numeric_limits<int>::max()));
}

bool hasMaterial(const articleItem& material, bool showTip)
{
    // Gold and coin are checked as money, and any tip about them is left to hasEnoughMoney.
    if (material.id == article::kGold || material.id == article::kCoin)
        return GameComm::hasEnoughMoney(material.id, material.count, showTip);
    // An id of 0 marks an unused place among the three, and a count of 0 asks for nothing, so both
    // pass.
    if (material.id == 0 || material.count == 0 || GameComm::JudgeArticlesIsEoungh(std::array{material}))
        return true;

    // The definition is needed only for its name in the tip. If there is none, no tip appears, but
    // the material still counts as missing.
    if (const auto* definition = showTip ? findTemplate(material.id) : nullptr) {
        const int held = roleData<VXGamePlayerBag>().getArticleCountById(material.id);
        screens::tip(fmt::format("{}{}: {}/{}", definition->getName(), text(kNotEnough), held, material.count));
    }
    return false;
}

} // namespace

VXGameAreaMgr::VXGameAreaMgr()
{
    handlers_.on(this, &VXGameAreaMgr::onRspZfEffect);
    handlers_.on(this, &VXGameAreaMgr::onRspZfUpgrade);
    handlers_.on(this, &VXGameAreaMgr::onRspMyZfData);
    handlers_.on(this, &VXGameAreaMgr::onRspUpgradeZf);
    handlers_.on(this, &VXGameAreaMgr::onRspBrushZf);
    handlers_.on(this, &VXGameAreaMgr::onRspChangeZf);
}

void VXGameAreaMgr::load()
{
    // The manager outlives a login that is given up while loading: the formations were that role's, and the answer
    // for the cost table may have been lost with the connection.
    formations_ = {};
    level_ = 0;
    // The effects have to come first, because their answer starts the costs. If only the costs are
    // outstanding, they are asked for directly; if both are known, they are kept from the earlier
    // login and nothing is sent.
    if (!effectsReceived_) {
        loadEffectFromDB();
        onReqZfEffect();
    } else if (!costsReceived_) {
        loadUpgradeFromDB();
        onReqZfUpgrade();
    }
}

bool VXGameAreaMgr::isComplete() const
{
    // The two tables are not enough: each formation must have had its own answer, and load does
    // not ask for those.
    return effectsReceived_ && costsReceived_ && std::ranges::all_of(formations_, &Formation::received);
}

void VXGameAreaMgr::onReqMyZfData(int kind)
{
    send(formationRequest<vx::req_getmyzf>(kind));
}

void VXGameAreaMgr::onReqUpgradeZf(int kind)
{
    screens::showWait();
    send(formationRequest<vx::req_upgradezf>(kind));
}

void VXGameAreaMgr::onReqBrushZf(int kind)
{
    screens::showWait();
    auto request = formationRequest<vx::req_brushzf>(kind);
    for (const auto& slot : slotsOf(kind)) {
        // The locks are sent by position, one per slot, and no more than the formation has places:
        // 9 for solo, 3 for a team.
        if (request.index_size() < slotCount(kind))
            request.add_index(slot.lock);
    }
    send(request);
}

void VXGameAreaMgr::onReqChangeZf(int kind, const VXGameAreaChange& source, const VXGameAreaChange& target)
{
    screens::showWait();
    // A formation without slots gives nothing to send, so no answer would come to take the wait
    // screen down again.
    if (slotsOf(kind).empty()) {
        screens::closeWait();
        return;
    }
    auto request = formationRequest<vx::req_changezf>(kind);
    // The request describes the whole formation as it should be after the move, not just the two
    // ends of it.
    for (const auto& slot : slotsOf(kind)) {
        auto& item = *request.add_item();
        item.set_index(slot.index);
        item.set_petreqid(petAfterMove(kind, slot, source, target));
    }
    send(request);
}

int VXGameAreaMgr::petAfterMove(int kind, const VXGameAreaData& slot, const VXGameAreaChange& source,
                                const VXGameAreaChange& target) const
{
    // Works out the pet of one slot after the move. If slot 0 with pet 11 is moved onto slot 2
    // with pet 22, slot 2 gets 11, slot 0 gets 22 and the others keep theirs.
    const auto namesSlot = [&](const VXGameAreaChange& end) {
        return end.type == VXGameAreaChange::kSlot && end.index == slot.index;
    };
    // The target is tested before the source, so a slot moved onto itself keeps its pet.
    if (namesSlot(target))
        return source.petSeqId;
    if (!namesSlot(source))
        return slot.petSeqId;
    if (target.type == VXGameAreaChange::kSlot)
        return target.petSeqId;

    // A slot moved onto the pet list takes the pet at that place in the list. If there is none, or
    // it already stands in this formation, the slot becomes empty, so no pet is placed twice.
    const auto* listed = roleData<VXGamePlayerPet>().getPetData(target.index);
    return listed && !isPetInMyArea(listed->petseqid, kind) ? listed->petseqid : 0;
}

const VXGameAreaEffect* VXGameAreaMgr::getZfEffectItem(int effectId) const
{
    const auto found = effects_.find(effectId);
    return found == effects_.end() ? nullptr : &found->second;
}

const VXGameAreaUpgrade* VXGameAreaMgr::getZfUpgradeItemByIndex(int index) const
{
    return rowAt(costs_, index);
}

const VXGameAreaUpgrade* VXGameAreaMgr::getZfUpgradeItem(int level, int type) const
{
    return findRow(costs_, costKey, std::pair(level, type));
}

int VXGameAreaMgr::slotCount(int kind)
{
    return kind == kSolo ? kSoloSlots : kTeamSlots;
}

const VXGameAreaMgr::Slots& VXGameAreaMgr::slotsOf(int kind) const
{
    // An unknown kind gets this shared empty list, so callers can loop over the result without a
    // check.
    static const Slots none;
    const auto* formation = rowAt(formations_, kind);
    return formation ? formation->slots : none;
}

const VXGameAreaData* VXGameAreaMgr::getZfDataByIndex(int kind, int index) const
{
    const auto* slot = rowAt(slotsOf(kind), index);
    // The slots lie in the order of the answer. One is returned only if its own index equals its
    // position: a slot with index 5 at position 2 is found under neither number.
    return slot && slot->index == index ? slot : nullptr;
}

bool VXGameAreaMgr::isPetInMyArea(int petSeqId, int kind) const
{
    return findRow(slotsOf(kind), &VXGameAreaData::petSeqId, petSeqId) != nullptr;
}

int VXGameAreaMgr::getMyUsingPetCnt(int kind) const
{
    return static_cast<int>(std::ranges::count_if(slotsOf(kind), [](const auto& slot) { return slot.petSeqId > 0; }));
}

int VXGameAreaMgr::getLockedCount(int kind) const
{
    return static_cast<int>(std::ranges::count(slotsOf(kind), VXGameAreaData::kLocked, &VXGameAreaData::lock));
}

void VXGameAreaMgr::switchLockedByIndex(int kind, int index)
{
    auto* formation = rowAt(formations_, kind);
    // The lock is switched only in memory. The server learns of it with the next re-roll request.
    if (auto* slot = formation ? rowAt(formation->slots, index) : nullptr)
        slot->lock = slot->lock == VXGameAreaData::kLocked ? 0 : VXGameAreaData::kLocked;
}

bool VXGameAreaMgr::checkMaterialsCnt(int kind, bool brush, bool showTip) const
{
    // At the top level there is nothing left to upgrade to, but a re-roll is still possible.
    if (!brush && level_ == kMaxLevel)
        return false;
    const auto materials = getZfCosts(kind, brush);
    // The check stops at the first missing material, so one call shows at most one tip from here.
    // A level without a cost entry counts as not affordable.
    return materials &&
           std::ranges::all_of(*materials, [showTip](const auto& material) { return hasMaterial(material, showTip); });
}

std::optional<std::array<articleItem, 3>> VXGameAreaMgr::getZfCosts(int kind, bool brush) const
{
    const auto* cost = getZfUpgradeItem(level_, brush ? VXGameAreaUpgrade::kBrush : VXGameAreaUpgrade::kUpgrade);
    if (!cost)
        return std::nullopt;
    auto materials = cost->materials;
    // Locked slots make a re-roll dearer, and only in the second material. The change is made to a
    // copy, so the stored cost keeps its base count.
    if (brush)
        materials[kLockMaterial].count = countWithLocks(materials[kLockMaterial].count, getLockedCount(kind));
    return materials;
}

void VXGameAreaMgr::loadEffectFromDB()
{
    effects_.clear();
    kEffectTable.load([this](const SQLiteResult& row) {
        effects_[row.getInt(0)] = {row.getInt(0), row.getString(1), row.getInt(2)};
    });
}

void VXGameAreaMgr::loadUpgradeFromDB()
{
    costs_.clear();
    kCostTable.load([this](const SQLiteResult& row) { costs_.push_back(readCost(row)); });
}

void VXGameAreaMgr::onReqZfEffect()
{
    auto request = ownRequest<vx::req_zfeffect>();
    request.set_updatetime(kEffectTable.stamp());
    send(request);
}

void VXGameAreaMgr::onReqZfUpgrade()
{
    auto request = ownRequest<vx::req_zfupgrade>();
    request.set_updatetime(kCostTable.stamp());
    send(request);
}

void VXGameAreaMgr::onRspZfEffect(const vx::rsp_zfeffect& answer)
{
    // The answer is laid over the effects already read from the file: a known id is overwritten
    // and a new one added. Memory follows only when the merge into the table reports success.
    if (kEffectTable.merge(answer.updatetime(), answer.zfeffect(), bindEffect)) {
        for (const auto& effect : answer.zfeffect())
            effects_[effect.zfeffectid()] = {effect.zfeffectid(), effect.zfeffectname(), effect.zftype()};
    }
    effectsReceived_ = true;
    // Once the costs are known, a further effects answer must not start their loading again.
    if (costsReceived_)
        return;
    loadUpgradeFromDB();
    onReqZfUpgrade();
}

void VXGameAreaMgr::onRspZfUpgrade(const vx::rsp_zfupgrade& answer)
{
    if (kCostTable.merge(answer.updatetime(), answer.zfupgrade(), bindCost)) {
        // Rows with the same level and type are matched by costKey, as in the table's primary key.
        mergeRows(costs_, costKey, answer.zfupgrade(), toCost);
    }
    costsReceived_ = true;
}

void VXGameAreaMgr::onRspMyZfData(const vx::rsp_getmyzf& answer)
{
    screens::closeWait();
    level_ = answer.level();
    // The slots are appended below, so the earlier ones have to go first, or a second answer would
    // double them.
    clearMyAreaData(answer.type());
    auto& formation = formations_[answer.type()];
    for (const auto& item : answer.item())
        formation.slots.push_back({item.index(), item.petid(), item.fixzfid(), item.randzfid(), item.lock()});
    formation.received = true;
}

void VXGameAreaMgr::onRspUpgradeZf(const vx::rsp_upgradezf& answer)
{
    screens::closeWait();
    // A refusal is recognised by the level alone: if it has not moved, the upgrade did not happen,
    // and the tip may say why.
    if (answer.level() == level_) {
        showTipIfAny(answer.tip());
        observers_.notify(kRefused);
        return;
    }
    level_ = answer.level();
    observers_.notify(kUpgraded);
}

template <class Answer>
void VXGameAreaMgr::applySlots(const Answer& answer, Event success)
{
    // Closed before any early return, so that an answer that is refused or has no tip still frees
    // the screen.
    screens::closeWait();
    if (!answer.has_tip())
        return;
    showTipIfAny(answer.tip());
    if (!answer.result()) {
        observers_.notify(kRefused);
        return;
    }

    auto& slots = formations_[answer.type()].slots;
    // Slots are overwritten by position up to the shorter of the two lists, so their number stays
    // the same.
    for (int i = 0; i < std::ssize(slots) && i < answer.item_size(); ++i) {
        const auto& item = answer.item(i);
        // The lock is carried over from memory rather than taken from the answer, so the player's
        // choices outlast a re-roll or a move.
        slots[i] = {item.index(), item.petid(), item.fixzfid(), item.randzfid(), slots[i].lock};
    }
    // Sent last, so that observers already find the new slots.
    observers_.notify(success);
}

void VXGameAreaMgr::onRspBrushZf(const vx::rsp_brushzf& answer)
{
    applySlots(answer, kBrushed);
}

void VXGameAreaMgr::onRspChangeZf(const vx::rsp_changezf& answer)
{
    // The move becomes visible in the slots only here, as onReqChangeZf leaves them alone.
    applySlots(answer, kChanged);
}
