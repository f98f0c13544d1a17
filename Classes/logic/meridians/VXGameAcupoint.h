#pragma once

// An acupoint of the meridians, with its two ladders: its own levels and those of its root bone ("gengu").

#include "gamebase/Articles.h"
#include "gamebase/VXGameFightAttrSpan.h"

#include <string>
#include <string_view>
#include <vector>

namespace vx {
class obj_acupoint_level;
class obj_gengu_level;
} // namespace vx

// Numbered as vx::AcupointType.
enum eAcupointType : int { kFirstAcupoint = 0, kAcupointTypeCount = 8 };

class VXGameAcupoint {
public:
    struct Level {
        VXGameFightAttrSpan span;
        int needJingyuan = 0;
        int needPlayerLevel = 0;
        int coin = 0;
        int successRate = 0;
    };
    struct GenGuLevel {
        VXGameFightAttrSpan span; // percentages
        std::vector<articleItem> articles;
    };

    VXGameAcupoint(int levelCount, int genGuLevelCount) : levels_(levelCount), genGuLevels_(genGuLevelCount) {}

    const std::string& getName() const { return name_; }
    void setName(std::string_view name) { name_ = name; }

    // The lengths of the ladders, whose levels count from 0.
    int getMaxAcupointLevel() const { return static_cast<int>(levels_.size()); }
    int getMaxGenGuLevel() const { return static_cast<int>(genGuLevels_.size()); }
    // Outside the ladder these give null, or do nothing.
    const Level* getAcupointLevelData(int level) const;
    const GenGuLevel* getGenGuLevelData(int level) const;
    void setAcupointLevelData(const vx::obj_acupoint_level& record);
    void setGenGuLevelData(const vx::obj_gengu_level& record);

private:
    std::string name_;
    std::vector<Level> levels_;
    std::vector<GenGuLevel> genGuLevels_;
};
