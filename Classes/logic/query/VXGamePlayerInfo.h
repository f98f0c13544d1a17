#pragma once

// What the player may see of another role: its figures, skills, pets and equipment.

#include "gamebase/VXGameFightAttrSpan.h"
#include "gamebase/gm_articles/GameArticles.h"
#include "logic/battle/VXGameSkillItem.h"

#include <array>
#include <vector>

namespace vx {
class obj_query_equip;
class obj_query_pet;
class rsp_query_player;
} // namespace vx

struct VXGamePlayerPetInfo {
    static constexpr int kPassiveSkillCount = 8;

    void setPetNickName(std::string_view name) { nickname = name; }
    void setPetOwnerName(std::string_view name) { ownerName = name; }

    int petId = 0;
    int level = 0;
    int quality = 0;
    std::string nickname;
    std::string ownerName;
    int fightValue = 0;
    VXGameFightAttrSpan span;
    std::array<OwnedSkill, kPassiveSkillCount> passiveSkills; // zero where empty
    int wuxing = 0;
    int feilv = 0;
};

struct VXGamePlayerEquipInfo {
    explicit VXGamePlayerEquipInfo(int id);

    void setEquipData(const std::string& bytes);

    int articleId;
    int level = 1;
    int partIndex;                                // the slot that it is worn in; not checked
    std::unique_ptr<GamePlayerArticlesData> data; // null when the catalogue lacks the article
};

struct VXGamePlayerInfo {
    VXGamePlayerInfo() = default;
    explicit VXGamePlayerInfo(const vx::rsp_query_player& answer);

    const std::string& getNickName() const { return nickname; }
    void setNickName(std::string_view name) { nickname = name; }
    void setSkillCount(int count) { skills.assign(count, {}); }
    // Does nothing past the end.
    void setSkill(int index, int skillId, int skillLevel);
    void addPetData(const vx::obj_query_pet& record);
    void appendEquip(const vx::obj_query_equip& record);

    int userId = 0;
    int playerId = 0;
    std::string nickname;
    int queryType = 1;
    int sex = 0;
    int phyle = 0;
    int level = 0;
    int fightValue = 0;
    int titleId = 0;
    int feilv = 0;
    VXGameFightAttrSpan span;
    std::vector<OwnedSkill> skills;
    std::vector<VXGamePlayerPetInfo> pets;
    std::vector<VXGamePlayerEquipInfo> equipment;
};
