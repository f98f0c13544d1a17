#pragma once

// One of the role's pets.

#include "gamebase/VXGameFightAttrSpan.h"

#include <array>
#include <string>

namespace vx {
class obj_mypet;
class obj_mypetskillcell;
} // namespace vx

struct VXGamePetData {
    static constexpr int kSkillCellCount = 8;
    static constexpr int kMaxQuality = 9;

    struct SkillCell {
        int index = 0;
        int skillId = 0;
        int skillLevel = 0;
        int skillExp = 0;
        bool open = false;
    };

    void update(const vx::obj_mypet& record);
    void cleanPetSkill() { cells = {}; }
    // Does nothing for a position outside the cells.
    void setPetSkill(int position, const vx::obj_mypetskillcell& record);
    // Whether breeding can still raise an attribute.
    bool isPetCanNurture() const;

    int petid = 0;    // its kind, a monster type
    int petseqid = 0; // this very pet
    int level = 0;
    int feilv = 0;
    int exp = 0;
    int nextlvexp = 0;
    int quality = 0; // its stars
    int fightvalue = 0;
    int nextfightvalue = 0;
    int status = 0; // for the screens; every update resets it
    std::array<SkillCell, kSkillCellCount> cells;
    std::string nickname;
    VXGameFightAttrSpan span;
    VXGameFightAttrSpan cultivatespan; // gained by breeding
    VXGameFightAttrSpan maxbreed;      // the most that breeding can give
    int starexp = 0;
    int wuxing = 0;
    int inheritprice = 0;
    int primarycount = 0;
    int midcount = 0;
    int highcount = 0;
    int soulcount = 0;
};
