#pragma once

// What an equipment template says about one strengthening level, one star level and one socket.

#include "gamebase/Articles.h"
#include "gamebase/VXGameFightAttrSpan.h"

#include <string>
#include <vector>

namespace vx {
class obj_equip_level;
class obj_equip_upstar;
} // namespace vx

struct VXGameArticlesEquipLevel {
    // Texts and items are replaced; numbers that the record does not carry keep their values.
    VXGameArticlesEquipLevel& operator=(const vx::obj_equip_level& record);
    // Drops the texts and the items.
    void cleardata();

    int lv = 0;
    std::string name;
    std::string desc;
    std::string color;
    std::string image;
    int pricecoin = 0;
    int pricegold = 0;
    std::vector<articleItem> items;
    VXGameFightAttrSpan initialSpan;
};

struct VXGameArticlesEquipUpstar {
    // The items are replaced; numbers that the record does not carry keep their values.
    VXGameArticlesEquipUpstar& operator=(const vx::obj_equip_upstar& record);

    int lv = 0;
    int bl = 0;     // the rate of the bonus
    int succbl = 0; // the rate of success
    int pricecoin = 0;
    int pricegold = 0;
    std::vector<articleItem> items;
};

struct VXGameArticlesEquipHole {
    int holeid = 0;
    int openlv = 0;
    int needbuy = 0;
    int pricecoin = 0;
    int pricegold = 0;
};
