#pragma once

// The server's table of skills ("skill.db"), what their levels cost ("upskill.db"), and the role's own skills.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"
#include "logic/battle/VXGameSkillItem.h"

namespace vx {
class rsp_elevate_skill;
class rsp_obj_skill;
class rsp_obj_upgrade_skill;
class rsp_skill;
} // namespace vx

class VXGameSkillMgr : public Singleton<VXGameSkillMgr> {
public:
    VXGameSkillMgr();

    // The first two load their cache and ask for what has changed.
    void load();
    void loadUpSkill();
    void reqMySkill();
    // Whether all three have been answered.
    bool isComplete() const { return skillsComplete_ && upgradesComplete_ && mySkillsKnown_; }

    // Null when there is none. Valid until the table is loaded again.
    const VXGameSkillItem* findSkillItem(int skillId) const;
    const VXGameUpgradeSkillItem* findUpgradeSkillItem(int skillId, int level) const;

    // In the server's order.
    const std::vector<OwnedSkill>& getMySkills() const { return mySkills_; }
    // 0 for a skill that the role lacks.
    int getMySkillLv(int skillId) const;
    // How many of them can be raised now.
    int canUpSkill() const;
    void reqUpgradeSkill(int skillId);

    // The observer gets each vx::rsp_elevate_skill.
    Subscription setSkillObserver(Observer<vx::rsp_elevate_skill> delegate)
    {
        return observer_.set(std::move(delegate));
    }
    void clearSkillObserver() { observer_.clear(); }

private:
    void loadDataFromDB();
    void loadUpSkillDataFramDB();
    void onSkillDataRsp(const vx::rsp_obj_skill& answer);
    void onUpgradeSkillDataRsp(const vx::rsp_obj_upgrade_skill& answer);
    void onMySkillRsp(const vx::rsp_skill& answer);
    void onSkillUpgradeRsp(const vx::rsp_elevate_skill& answer);
    void storeUpgrade(VXGameUpgradeSkillItem row);
    void announceLearnt(int skillId) const;
    bool canRaise(const OwnedSkill& skill) const;

    std::map<int, VXGameSkillItem> skills_;
    std::map<std::pair<int, int>, VXGameUpgradeSkillItem> upgrades_; // by skill and level
    std::vector<OwnedSkill> mySkills_;
    bool skillsComplete_ = false;
    bool upgradesComplete_ = false;
    bool mySkillsKnown_ = false;
    ObserverSlot<vx::rsp_elevate_skill> observer_;
    Handlers handlers_;
};
