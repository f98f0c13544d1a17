#pragma once

// The server's tables of monsters and of monster types, cached in "monster.db". Pets are monster types too.

#include "engine/Color.h"
#include "gamebase/Handlers.h"
#include "gamebase/Singleton.h"
#include "gamebase/VXGameFightAttrSpan.h"

#include <map>
#include <string>
#include <string_view>

namespace vx {
class rsp_monster;
class rsp_monstertype;
} // namespace vx

struct VXGameMonsterItem {
    int monsterId = 0;
    int monsterType = 0;
    std::string name;
    int level = 0;
    VXGameFightAttrSpan fightSpan;
    engine::Color nameColor;

    void setMonsterName(std::string_view text) { name = text; }
};

struct VXGameMonsterTypeItem {
    enum AttackType { kPhysical = 0, kMagic = 1 };

    int typeId = 0;
    std::string name;
    int file = 0; // the N of "monster/monster_N"
    int activeSkillId = 0;
    int attackId = 0;
    int maxQuality = 0;
    int monsterClass = 0;
    int feature = 0;
    std::string featureDesc;
    std::string sound;
    int attackType = kPhysical;

    void setName(std::string_view text) { name = text; }
    void setFeatureDesc(std::string_view text) { featureDesc = text; }
    void setSound(std::string_view text) { sound = text; }
};

class VXGameMonsterMgr : public Singleton<VXGameMonsterMgr> {
public:
    // Reads the cache and asks for what has changed.
    void load();
    bool isComplete() const { return typesReceived_ && monstersReceived_; }

    // Null when there is none. Valid until the next load.
    const VXGameMonsterItem* findMonsterItemById(int monsterId) const;
    const VXGameMonsterTypeItem* findMonsterType(int typeId) const;

private:
    void rspResUpdate(const vx::rsp_monstertype& answer);
    void rspDataUpdate(const vx::rsp_monster& answer);

    std::map<int, VXGameMonsterItem> monsters_;
    std::map<int, VXGameMonsterTypeItem> types_;
    bool typesReceived_ = false;
    bool monstersReceived_ = false;
    Handlers handlers_;
};
