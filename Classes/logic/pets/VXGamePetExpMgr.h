#pragma once

// The server's table of the experience that a pet needs to leave each level, cached in "exp.db".

#include "gamebase/Handlers.h"
#include "gamebase/Singleton.h"

#include <cstdint>
#include <vector>

namespace vx {
class rsp_pet_exp_lv;
}

struct VXGamePetExpItem {
    int level = 0;
    int exp = 0;
};

class VXGamePetExpMgr : public Singleton<VXGamePetExpMgr> {
public:
    VXGamePetExpMgr();

    // Loads the cache and asks whether it is current.
    void initDefault() { onReqData(); }
    bool isComplete() const { return complete_; }

    // Null when there is none.
    const VXGamePetExpItem* getPetExpItemByLv(int level) const;
    // The largest need up to that level; the largest of all for a level that the table lacks.
    int getPetExpByLv(int level) const;
    // How many levels from this one on, going up (direction 1) or down (-1), need what it needs: 1 for a level that
    // the table holds, the run up to the next level it holds for one that it lacks.
    std::int64_t levelsLike(int level, int direction) const;
    // The level that a pet reaches when it is given experience. Levels beyond the table cost its largest need.
    int getReachLv(int level, int heldExp, int addedExp) const;

private:
    void onReqData();
    void loadFromDB();
    void onRspData(const vx::rsp_pet_exp_lv& answer);

    bool complete_ = false;
    std::vector<VXGamePetExpItem> rows_;
    Handlers handlers_;
};
