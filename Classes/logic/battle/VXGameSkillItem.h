#pragma once

// A row of the skill table: a skill of a role, a pet or a monster, with its texts, pictures, effects and sounds.

#include <optional>
#include <string>
#include <string_view>

namespace vx {
class obj_skill_effect;
}

struct VXGameSkillSound {
    std::string sound;
    int delayTime = 0;

    void setSound(std::string_view fileName) { sound = fileName; }
};

// How the figures of one sex show a skill. The tracer is the projectile.
struct VXGameSkillEffect {
    explicit VXGameSkillEffect(const vx::obj_skill_effect& record);

    void setSkillSound(const std::string& fileName, int delay) { skillSound = {fileName, delay}; }
    void setEffectSound(const std::string& fileName, int delay) { effectSound = {fileName, delay}; }
    void setTracerSound(const std::string& fileName, int delay) { tracerSound = {fileName, delay}; }

    int distance;
    int effectId;
    int effectFrameCount;
    int tracerFrameCount;
    int tracerEffectId;
    int tracerId;
    VXGameSkillSound skillSound;
    VXGameSkillSound effectSound;
    VXGameSkillSound tracerSound;
};

class VXGameSkillItem {
public:
    int getSkillId() const { return skillId_; }
    void setSkillId(int id) { skillId_ = id; }
    const std::string& getName() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    const std::string& getImage() const { return image_; }
    void setImage(std::string_view image) { image_ = image; }
    const std::string& getDesc() const { return desc_; }
    void setDesc(std::string_view desc) { desc_ = desc; }
    int getSkillType() const { return type_; }
    void setSkillType(int type) { type_ = type; }
    int getMaxLv() const { return maxLevel_; }
    void setMaxLv(int level) { maxLevel_ = level; }
    // The role level that unlocks it.
    int getOpenLv() const { return openLevel_; }
    void setOpenLv(int level) { openLevel_ = level; }
    int getSp() const { return sp_; }
    void setSp(int sp) { sp_ = sp; }

    // The cast.
    int getPreEffectId() const { return preEffectId_; }
    void setPreEffectId(int id) { preEffectId_ = id; }
    int getActionId() const { return actionId_; }
    void setActionId(int id) { actionId_ = id; }
    int getAttackPos() const { return attackPos_; }
    void setAttackPos(int position) { attackPos_ = position; }
    bool getShowIcon() const { return showIcon_; }
    void setShowIcon(bool show) { showIcon_ = show; }
    const std::string& getNameIcon() const { return nameIcon_; }
    void setNameIcon(std::string_view icon) { nameIcon_ = icon; }
    // Null when the cached record was unreadable.
    const VXGameSkillEffect* getMale() const { return male_ ? &*male_ : nullptr; }
    void setMale(const vx::obj_skill_effect& record) { male_.emplace(record); }
    const VXGameSkillEffect* getFemale() const { return female_ ? &*female_ : nullptr; }
    void setFemale(const vx::obj_skill_effect& record) { female_.emplace(record); }

    // What it leaves on a fighter.
    int getBufEffectId() const { return buffEffectId_; }
    void setBufEffectId(int id) { buffEffectId_ = id; }
    int getHotEffectId() const { return hotEffectId_; }
    void setHotEffetId(int id) { hotEffectId_ = id; }
    int getShieldEffectId() const { return shieldEffectId_; }
    void setShieldEffectId(int id) { shieldEffectId_ = id; }
    const std::string& getHudIcon() const { return hudIcon_; }
    void setHudIcon(std::string_view icon) { hudIcon_ = icon; }
    const std::string& getHudDesc() const { return hudDesc_; }
    void setHudDesc(std::string_view desc) { hudDesc_ = desc; }

private:
    int skillId_ = 0;
    std::string name_;
    std::string image_;
    std::string desc_;
    int type_ = 0;
    int maxLevel_ = 0;
    int openLevel_ = 0;
    int sp_ = 0;
    int preEffectId_ = 0;
    int actionId_ = 0;
    int attackPos_ = 0;
    bool showIcon_ = false;
    std::string nameIcon_;
    std::optional<VXGameSkillEffect> male_;
    std::optional<VXGameSkillEffect> female_;
    int buffEffectId_ = 0;
    int hotEffectId_ = 0;
    int shieldEffectId_ = 0;
    std::string hudIcon_;
    std::string hudDesc_;
};

// What it costs to raise a skill from a level.
struct VXGameUpgradeSkillItem {
    int skillId = 0;
    int level = 0;
    int coin = 0;
    int gold = 0;
    int exp = 0;
    int phyle = 0;
    std::string desc;

    void setDesc(std::string_view text) { desc = text; }
};

// A skill that a role or a pet has. Level 0 is not learnt yet.
struct OwnedSkill {
    int skillId = 0;
    int level = 0;
};
