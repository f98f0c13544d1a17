/*
 * Serves the skill table, the cost of each level and the role's own skills, and reports newly
 * learnt skills and the results of upgrades. The two tables are read from their SQLite caches and
 * then refreshed: the request carries the cache's stamp, and the answer changes the map just when
 * merge() returns true. The role's own list has no cache and comes whole from the server. Request
 * methods return at once; the results arrive later in the on...Rsp handlers, which must be
 * registered before the request goes out.
 */
#include "logic/battle/VXGameSkillMgr.h"

#include "gamebase/CachedTable.h"
#include "gamebase/Requests.h"
#include "gamebase/Rows.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "proto/msg_player_skill.pb.h"

#include <fmt/format.h>

namespace {

constexpr TextId kSkillLearnt{649};
constexpr int kSkillTab = 2001;

// readSkill() picks these columns by number, 0 for fId up to 19 for fHudDesc, because the select
// takes them all in table order. Moving a column means changing this text, bindSkill() and
// readSkill() together.
const CachedTable kSkillTable({
    .file = "skill.db",
    .stampKey = "vx.rsp_obj_skill",
    .create = "CREATE TABLE IF NOT EXISTS tSkill(   fId INTEGER PRIMARY KEY,   fName TEXT,   fImage TEXT,   fDesc TEXT,"
              "   fActionId INTEGER,   fType INTEGER,   fMaxLv INTEGER,   fOpenlv INTEGER,   fSp INTEGER,"
              "   fAttackPos INTEGER,   fShowIcon INTEGER,   fIcon TEXT,   fPreEffect INTEGER,   fBufEffectId INTEGER,"
              "   fHotEffectId INTEGER,   fShieldEffectId INTEGER,   fHudIcon TEXT,   fMale BLOB,   fFemale BLOB,"
              "   fHudDesc TEXT);",
    .select = "SELECT * FROM tSkill",
    .replace = "REPLACE INTO tSkill(fId, fName, fImage, fDesc, fActionId, fType, fMaxLv, fOpenlv, fSp, fAttackPos, "
               "fShowIcon, fIcon, fPreEffect, fBufEffectId, fHotEffectId, fShieldEffectId, fHudIcon, fMale, fFemale, "
               "fHudDesc) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
});

// The key is the pair, so a skill has one row for each level: (7, 1) and (7, 2) stand side by
// side, while a second (7, 1) replaces the first. The map upgrades_ uses the same key.
const CachedTable kUpgradeTable({
    .file = "upskill.db",
    .stampKey = "vx.rsp_obj_upgrade_skill",
    .create = "CREATE TABLE IF NOT EXISTS tUpSkill(   fId INTEGER,   fLv INTEGER,   fCoin INTEGER,   fGold INTEGER,"
              "   fExp INTEGER,   fPhyle INTEGER,   fDesc TEXT,CONSTRAINT pKey PRIMARY KEY (fId,fLv));",
    .select = "SELECT * FROM tUpSkill",
    .replace = "REPLACE INTO tUpSkill(fId, fLv, fCoin, fGold, fExp, fPhyle, fDesc) VALUES(?,?,?,?,?,?,?)",
});

void bindSkill(SQLiteQuery& row, const vx::obj_skill& skill)
{
    // The male and female effects go in as serialized messages, so their nested sounds need no
    // columns of their own.
    row << skill.skillid() << skill.name() << skill.image() << skill.desc() << skill.actionid() << skill.type()
        << skill.maxlv() << skill.openlv() << skill.sp() << skill.attackpos() << skill.showicon() << skill.icon()
        << skill.preeffectid() << skill.buffeffectid() << skill.hoteffectid() << skill.shieldeffectid()
        << skill.hudicon() << SQLiteBlob{skill.male().SerializeAsString()}
        << SQLiteBlob{skill.female().SerializeAsString()} << skill.huddesc();
}

void bindUpgrade(SQLiteQuery& row, const vx::obj_skill_upgrade& cost)
{
    row << cost.skillid() << cost.lv() << cost.coin() << cost.gold() << cost.exp() << cost.phyle() << cost.desc();
}

VXGameSkillItem readSkill(const SQLiteResult& row)
{
    VXGameSkillItem item;
    item.setSkillId(row.getInt(0));
    item.setName(row.getString(1));
    item.setImage(row.getString(2));
    item.setDesc(row.getString(3));
    item.setActionId(row.getInt(4));
    item.setSkillType(row.getInt(5));
    item.setMaxLv(row.getInt(6));
    item.setOpenLv(row.getInt(7));
    item.setSp(row.getInt(8));
    item.setAttackPos(row.getInt(9));
    item.setShowIcon(row.getInt(10) != 0);
    item.setNameIcon(row.getString(11));
    item.setPreEffectId(row.getInt(12));
    item.setBufEffectId(row.getInt(13));
    item.setHotEffetId(row.getInt(14));
    item.setShieldEffectId(row.getInt(15));
    item.setHudIcon(row.getString(16));
    // A blob that does not parse leaves the effect empty, and the rest of the skill is still used.
    // toSkill() sets both effects without a test, so after an answer from the server neither is
    // null.
    if (vx::obj_skill_effect effect; row.getBlob(17).parseInto(effect))
        item.setMale(effect);
    if (vx::obj_skill_effect effect; row.getBlob(18).parseInto(effect))
        item.setFemale(effect);
    item.setHudDesc(row.getString(19));
    return item;
}

VXGameSkillItem toSkill(const vx::obj_skill& record)
{
    VXGameSkillItem item;
    item.setSkillId(record.skillid());
    item.setName(record.name());
    item.setImage(record.image());
    item.setDesc(record.desc());
    item.setPreEffectId(record.preeffectid());
    item.setActionId(record.actionid());
    item.setSkillType(record.type());
    item.setMaxLv(record.maxlv());
    item.setOpenLv(record.openlv());
    item.setSp(record.sp());
    item.setAttackPos(record.attackpos());
    item.setShowIcon(record.showicon() != 0);
    item.setNameIcon(record.icon());
    item.setBufEffectId(record.buffeffectid());
    item.setHotEffetId(record.hoteffectid());
    item.setShieldEffectId(record.shieldeffectid());
    item.setHudIcon(record.hudicon());
    item.setMale(record.male());
    item.setFemale(record.female());
    item.setHudDesc(record.huddesc());
    return item;
}

} // namespace

VXGameSkillMgr::VXGameSkillMgr()
{
    // Registered here because reqUpgradeSkill() registers nothing itself, unlike the methods that
    // ask for the tables and the role's list.
    handlers_.on(this, &VXGameSkillMgr::onSkillUpgradeRsp);
}

void VXGameSkillMgr::load()
{
    handlers_.on(this, &VXGameSkillMgr::onSkillDataRsp);
    // Ends the pointers that findSkillItem() has handed out. The cached rows come back before the
    // request is sent, so skills can be found while the answer is on its way.
    skills_.clear();
    loadDataFromDB();

    auto request = ownRequest<vx::req_obj_skill>();
    request.set_updatetime(kSkillTable.stamp());
    send(request);
}

void VXGameSkillMgr::loadUpSkill()
{
    handlers_.on(this, &VXGameSkillMgr::onUpgradeSkillDataRsp);
    upgrades_.clear();
    loadUpSkillDataFramDB();

    auto request = ownRequest<vx::req_obj_upgrade_skill>();
    request.set_updatetime(kUpgradeTable.stamp());
    send(request);
}

void VXGameSkillMgr::reqMySkill()
{
    handlers_.on(this, &VXGameSkillMgr::onMySkillRsp);
    send(ownRequest<vx::req_skill>());
}

// Changes nothing on this side. The new level is stored when onSkillUpgradeRsp() gets a successful
// answer.
void VXGameSkillMgr::reqUpgradeSkill(int skillId)
{
    auto request = ownRequest<vx::req_elevate_skill>();
    request.set_skillid(skillId);
    send(request);
}

const VXGameSkillItem* VXGameSkillMgr::findSkillItem(int skillId) const
{
    const auto found = skills_.find(skillId);
    return found == skills_.end() ? nullptr : &found->second;
}

const VXGameUpgradeSkillItem* VXGameSkillMgr::findUpgradeSkillItem(int skillId, int level) const
{
    // The level is the one the skill has now, not the one it would reach: raising from 3 to 4
    // looks up 3.
    const auto found = upgrades_.find({skillId, level});
    return found == upgrades_.end() ? nullptr : &found->second;
}

int VXGameSkillMgr::getMySkillLv(int skillId) const
{
    const auto* skill = findRow(mySkills_, &OwnedSkill::skillId, skillId);
    return skill ? skill->level : 0;
}

int VXGameSkillMgr::canUpSkill() const
{
    if (!VXGameGuideMgr::getInstence()->isOpenTabId(kSkillTab))
        return 0;
    // Each skill is weighed against the role's full coins and experience, not against what the
    // others would leave. With 100 coins and two skills at 80 each, both count if the other
    // conditions hold, though the coins pay for one.
    return static_cast<int>(std::ranges::count_if(mySkills_, [this](const auto& skill) { return canRaise(skill); }));
}

bool VXGameSkillMgr::canRaise(const OwnedSkill& skill) const
{
    const auto& role = ownRole();
    const auto* cost = findUpgradeSkillItem(skill.skillId, skill.level);
    // A skill not learnt yet fails, and so does one without a cost row for its level; that test
    // must stand before cost is read. A skill may not pass the role's level: at role level 10, one
    // at 9 can be raised and one at 10 cannot.
    return skill.level > 0 && cost && role.getAttr(attr::kCoin) >= cost->coin &&
           role.getAttr(attr::kExp) >= cost->exp && skill.level < role.getAttr(attr::kLevel);
}

void VXGameSkillMgr::loadDataFromDB()
{
    kSkillTable.load([this](const SQLiteResult& row) { skills_[row.getInt(0)] = readSkill(row); });
}

void VXGameSkillMgr::loadUpSkillDataFramDB()
{
    kUpgradeTable.load([this](const SQLiteResult& row) {
        storeUpgrade({row.getInt(0), row.getInt(1), row.getInt(2), row.getInt(3), row.getInt(4), row.getInt(5),
                      row.getString(6)});
    });
}

void VXGameSkillMgr::storeUpgrade(VXGameUpgradeSkillItem row)
{
    const std::pair key(row.skillId, row.level);
    // A later row for the same skill and level overwrites the earlier one, as REPLACE does in the
    // file.
    upgrades_[key] = std::move(row);
}

void VXGameSkillMgr::onSkillDataRsp(const vx::rsp_obj_skill& answer)
{
    // The answer counts for isComplete() whatever merge() returns.
    skillsComplete_ = true;
    if (!kSkillTable.merge(answer.updatetime(), answer.skills(), bindSkill))
        return;
    for (const auto& record : answer.skills())
        skills_[record.skillid()] = toSkill(record);
}

void VXGameSkillMgr::onUpgradeSkillDataRsp(const vx::rsp_obj_upgrade_skill& answer)
{
    upgradesComplete_ = true;
    if (!kUpgradeTable.merge(answer.updatetime(), answer.skills(), bindUpgrade))
        return;
    for (const auto& cost : answer.skills())
        storeUpgrade({cost.skillid(), cost.lv(), cost.coin(), cost.gold(), cost.exp(), cost.phyle(), cost.desc()});
}

void VXGameSkillMgr::onMySkillRsp(const vx::rsp_skill& answer)
{
    // A failed answer keeps the old list, and before the first good one isComplete() stays false.
    if (!answer.result())
        return;
    // Keeps the old entries at their places, for the comparison below, and gives added ones level
    // 0. A skill appended at level 1 is therefore announced like one that went from 0 to 1.
    mySkills_.resize(answer.skills_size());
    for (int i = 0; i < answer.skills_size(); ++i) {
        const auto& record = answer.skills(i);
        // Old and new are matched by place, not by id, so this relies on the server keeping its
        // order. Going from 1 to 2 is silent.
        if (mySkillsKnown_ && mySkills_[i].level == 0 && record.skilllv() == 1)
            announceLearnt(record.skillid());
        mySkills_[i] = {record.skillid(), record.skilllv()};
    }
    // Set after the loop: on the first list every old level is 0, and each skill at level 1 would
    // be announced as new.
    mySkillsKnown_ = true;
}

void VXGameSkillMgr::announceLearnt(int skillId) const
{
    // Without a row in the skill table there is no name to show, so the tip is left out.
    if (const auto* skill = findSkillItem(skillId))
        screens::tip(fmt::format("{}\"{}\"", text(kSkillLearnt), skill->getName()));
}

void VXGameSkillMgr::onSkillUpgradeRsp(const vx::rsp_elevate_skill& answer)
{
    if (answer.result() && answer.has_skill()) {
        // Updates a skill already in the list; an unknown id is not added.
        if (auto* skill = findRow(mySkills_, &OwnedSkill::skillId, answer.skill().skillid()))
            skill->level = answer.skill().skilllv();
    }
    // Failures are passed on too. On success the level is stored first, so an observer that calls
    // getMySkillLv() sees the new one.
    observer_.notify(answer);
}
