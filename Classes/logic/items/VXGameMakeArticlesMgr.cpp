/*
 * Keeps the rules for synthesis and ornament strengthening, sends the requests for both, and works
 * out experience needs from the rules. Synthesis rules come first from a local table and are then
 * updated by the server's answer; strengthening rules come from the server alone. The experience
 * questions share growth_, a map ordered by article kind, class and level, and most reach it
 * through createKey, which carries surplus levels into higher classes. A successful craft is
 * passed on to the observers.
 */
#include "logic/items/VXGameMakeArticlesMgr.h"

#include "app/bridges/CCUmeng.h"
#include "gamebase/CachedTable.h"
#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGameOrnamentSmelitMgr.h"
#include "logic/items/VXGamePlayerBag.h"
#include "proto/msg_make_articles.pb.h"

namespace {

constexpr int kTopLevel = article::kTopOrnamentLevel;
constexpr int kLevelsPerClass = kTopLevel + 1;
constexpr float kRatioUnit = 10000;
// Ends the walk up the levels when a table names an absurd highest class.
constexpr int kMaxLevelsGained = 10000;

const CachedTable kTable({
    .file = "systhesis.db",
    .stampKey = "vx.rsp_synthesis_rule",
    .create = "CREATE TABLE IF NOT EXISTS tSynthesis (   fTargetId INTEGER PRIMARY KEY,   fNeedArticleId INTEGER,"
              "   fNeedCount INTEGER,   fSuccPercent INTEGER);",
    .select = "SELECT * FROM tSynthesis",
    .replace = "REPLACE INTO tSynthesis( fTargetId, fNeedArticleId, fNeedCount, fSuccPercent) VALUES(?,?,?,?)",
});

// The values must follow the column order of the replace statement. loadSynthesisRules reads the
// same columns back by position, and they also match the field order of VXGameSynthesisRule.
void bindRow(SQLiteQuery& row, const vx::rsp_synthesis_rule::obj_synthesis& rule)
{
    row << rule.targetarticlesid() << rule.item().articlesid() << rule.item().count() << rule.succper();
}

const VXGamePlayerArticlesJewelryData* ownedOrnament(int seqId)
{
    return roleData<GamePlayerArticlesList>().findData<VXGamePlayerArticlesJewelryData>(seqId);
}

} // namespace

// The handlers are registered before anything is sent, so that the answers find a receiver. The
// stored synthesis rules are loaded before the request goes out, so that newer rows from the
// answer overwrite them.
void VXGameMakeArticlesMgr::initDefaultData()
{
    handlers_.on(this, &VXGameMakeArticlesMgr::onRspSynthesisRule);
    handlers_.on(this, &VXGameMakeArticlesMgr::onRspSynthesis);
    handlers_.on(this, &VXGameMakeArticlesMgr::onRspOranmentStrongRule);
    handlers_.on(this, &VXGameMakeArticlesMgr::onRspOranmentStrong);

    send(ownRequest<vx::req_oranment_strong_rule>());
    loadSynthesisRules();
    auto request = ownRequest<vx::req_synthesis_rule>();
    request.set_updatetime(kTable.stamp());
    send(request);
}

bool VXGameMakeArticlesMgr::reqSynthesis(int targetId, int count)
{
    auto request = ownRequest<vx::req_synthesis>();
    request.set_articlesid(targetId);
    request.set_synthesiscount(count);
    return send(request);
}

bool VXGameMakeArticlesMgr::reqOranmentStrong(int slot, const std::vector<ConsumeArticle>& fed)
{
    auto request = ownRequest<vx::req_ornament_strong>();
    request.set_equiptype(slot);
    for (const auto& stack : fed) {
        auto& item = *request.add_item();
        item.set_bagindex(stack.cellIndex);
        item.set_count(stack.count);
    }
    return send(request);
}

// The pointer stays good when later answers arrive, since they overwrite or add map entries and do
// not erase them.
const VXGameSynthesisRule* VXGameMakeArticlesMgr::findSynthesisRule(int targetId) const
{
    const auto found = synthesisRules_.find(targetId);
    return found == synthesisRules_.end() ? nullptr : &found->second;
}

const VXGameSynthesisRule* VXGameMakeArticlesMgr::getSynthesisRuleByMaretial(int materialId) const
{
    // The map is ordered by target id, so the first match is the one with the lowest target.
    for (const auto& [targetId, rule] : synthesisRules_) {
        if (rule.needArticleId == materialId)
            return &rule;
    }
    return nullptr;
}

int VXGameMakeArticlesMgr::canSynthesisArticleId(int materialId) const
{
    const auto* rule = getSynthesisRuleByMaretial(materialId);
    return rule ? rule->targetId : kNoTarget;
}

int VXGameMakeArticlesMgr::getMaxClass(int articleId) const
{
    return VXGameOrnamentSmelitMgr::getInstance()->getMaxClass(articleId);
}

VXGameFightAttrSpan VXGameMakeArticlesMgr::getStrongGrowthPercent(int articleId, int level, int smelitClass) const
{
    return growthAt(articleId, smelitClass, level).span;
}

int VXGameMakeArticlesMgr::getNeedExpAtLv(int articleId, int level, int smelitClass) const
{
    if (level >= kTopLevel && smelitClass >= getMaxClass(articleId))
        return 0;
    return growthAt(articleId, smelitClass, level).exp;
}

int VXGameMakeArticlesMgr::getNextLvNeedExp(int articleId, int level, int smelitClass) const
{
    // Without this check createKey would clamp the level after the top back to the top, and its
    // experience would be asked for again.
    if (level >= kTopLevel && smelitClass == getMaxClass(articleId))
        return 0;
    // The sum is made in 64 bits, so the largest int level cannot overflow.
    return growthAt(articleId, smelitClass, level + 1LL).exp;
}

long long VXGameMakeArticlesMgr::getReachLvNeedExp(int articleId, int level, int smelitClass) const
{
    const int kind = article::kindOf(articleId);
    const auto last = createKey(articleId, std::min(smelitClass, getMaxClass(articleId)), level);
    long long exp = 0;
    // Keys sort by kind, then class, then level, so one walk covers all lower classes: class 1,
    // level 2 adds levels 0 to 9 of class 0 and 0 to 2 of class 1. The end key has the same kind,
    // which keeps other kinds out.
    for (auto rule = growth_.lower_bound({kind, 0, 0}); rule != growth_.end() && rule->first <= last; ++rule)
        exp += rule->second.exp;
    return exp;
}

// Steps up one level at a time and pays for the level being entered. From class 0, level 8, with a
// budget of 110 and costs of 40, 50 and 60, it reaches level 9 and then class 1, level 0, with 20
// left; the third step fails, so the result is 2.
int VXGameMakeArticlesMgr::getCanUpLv(int articleId, int level, int exp, int addedExp, int smelitClass) const
{
    const int maxClass = getMaxClass(articleId);
    long long budget = static_cast<long long>(exp) + addedExp;
    int gained = 0;
    for (; gained < kMaxLevelsGained; ++gained) {
        if (level < kTopLevel) {
            ++level;
        } else if (smelitClass < maxClass) {
            ++smelitClass;
            level = 0;
        } else {
            break;
        }
        // A level without a rule costs 0, so before the rules have come the count runs on to the
        // top or to the cap.
        budget -= growthAt(articleId, smelitClass, level).exp;
        // A budget of exactly 0 still pays for the level; leaving here skips the increment for a
        // level that was not paid.
        if (budget < 0)
            break;
    }
    return gained;
}

int VXGameMakeArticlesMgr::getCanUpLv(int seqId, int addedExp) const
{
    const auto* ornament = ownedOrnament(seqId);
    if (!ornament)
        return 0;
    return getCanUpLv(ornament->articlesId, ornament->getLv(), ornament->getExp(), addedExp,
                      ornament->getSmelitClass());
}

bool VXGameMakeArticlesMgr::canReachMaxLv(int seqId, int addedExp) const
{
    const auto* ornament = ownedOrnament(seqId);
    if (!ornament)
        return false;
    const int articleId = ornament->articlesId;
    // The difference of the two totals is what remains to the top: with totals of 1000 and 700,
    // 300 is missing, and 50 held plus 250 added is enough. At the top it is 0.
    const long long missing = getReachLvNeedExp(articleId, kTopLevel, getMaxClass(articleId)) -
                              getReachLvNeedExp(articleId, ornament->getLv(), ornament->getSmelitClass());
    return static_cast<long long>(ornament->getExp()) + addedExp >= missing;
}

// Levels up to 9 keep their class as given. Above that, each ten levels add a class: class 1,
// level 23 becomes class 3, level 3. If that passes the highest class, the key is the highest
// class at level 9.
VXGameMakeArticlesMgr::GrowthKey VXGameMakeArticlesMgr::createKey(int articleId, int smelitClass, long long level) const
{
    const int kind = article::kindOf(articleId);
    if (level <= kTopLevel)
        return {kind, smelitClass, static_cast<int>(level)};

    const int maxClass = getMaxClass(articleId);
    const long long reachedClass = smelitClass + level / kLevelsPerClass;
    if (reachedClass > maxClass)
        return {kind, maxClass, kTopLevel};
    return {kind, static_cast<int>(reachedClass), static_cast<int>(level % kLevelsPerClass)};
}

// A missing rule gives a growth of zeros, so callers need no check for it.
OranmentStrongGrowth VXGameMakeArticlesMgr::growthAt(int articleId, int smelitClass, long long level) const
{
    const auto found = growth_.find(createKey(articleId, smelitClass, level));
    return found == growth_.end() ? OranmentStrongGrowth{} : found->second;
}

void VXGameMakeArticlesMgr::loadSynthesisRules()
{
    kTable.load([this](const SQLiteResult& row) {
        synthesisRules_[row.getInt(0)] = {row.getInt(0), row.getInt(1), row.getInt(2), row.getInt(3)};
    });
}

void VXGameMakeArticlesMgr::onRspSynthesisRule(const vx::rsp_synthesis_rule& answer)
{
    // When the merge returns false, the rules in memory stay as they are.
    if (!kTable.merge(answer.updatetime(), answer.obj(), bindRow))
        return;
    for (const auto& rule : answer.obj()) {
        const int targetId = rule.targetarticlesid();
        synthesisRules_[targetId] = {targetId, rule.item().articlesid(), rule.item().count(), rule.succper()};
    }
}

void VXGameMakeArticlesMgr::onRspSynthesis(const vx::rsp_synthesis& answer)
{
    // The wait screen is closed before the result is looked at, so a refused synthesis does not
    // leave it open.
    screens::closeWait();
    if (answer.result())
        observers_.notify(*this);
}

void VXGameMakeArticlesMgr::onRspOranmentStrongRule(const vx::rsp_oranment_strong_rule& answer)
{
    complete_ = true;
    if (answer.has_needexp())
        needExp_ = answer.needexp();
    if (answer.has_needcoin())
        needCoin_ = answer.needcoin();
    // The answer counts in ten-thousandths: 2500 becomes 0.25.
    if (answer.has_changepercent())
        changePercent_ = static_cast<float>(answer.changepercent()) / kRatioUnit;
    // Rules with the same kind, class and level are overwritten; the others stay.
    for (const auto& rule : answer.item())
        growth_[{rule.ornatype(), rule.smelitclass(), rule.lv()}] = {rule.exp(), VXGameFightAttrSpan(rule.span())};
}

void VXGameMakeArticlesMgr::onRspOranmentStrong(const vx::rsp_ornament_strong& answer)
{
    screens::closeWait();
    if (!answer.result())
        return;
    // An answer without a slot leaves the one from an earlier answer, which is then reported
    // below.
    if (answer.has_equiptype())
        lastSlot_ = answer.equiptype();
    auto attributes = CCUmeng::playerAttributes();
    CCUmeng::setAttrEquipType(attributes, lastSlot_);
    CCUmeng::event("vxev_melt", attributes);
    observers_.notify(*this);
}
