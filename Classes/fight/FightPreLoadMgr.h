#pragma once

// The fight scene's keeper of the stage geometry and of the effect pictures: it knows where each fighter slot stands,
// decodes the pictures of the next sequences' effects in the background while the current one plays, and drops
// them from the texture cache once they have been played.

#include "engine/Object.h"
#include "fight/FightSlotTable.h"
#include "gamebase/Singleton.h"
#include "gamebase/loading/VXGameDelegateExt.h"

#include <string>
#include <vector>

class FightPreLoadMgr : public Singleton<FightPreLoadMgr> {
public:
    FightPreLoadMgr();
    ~FightPreLoadMgr();

    // The slot's x (axis 0) or y (axis 1).
    float getNodePosition(int slot, int axis) const;
    engine::Vec2 getNodePoint(int slot) const { return slots_.at(slot); }
    const FightSlotTable& slots() const { return slots_; }

    // Once when the fight scene is set up, then every frame.
    void preloadImage();
    // When a fight sequence has been played.
    void clearAlreadyOverTexture();
    // Adds the pictures that "fight/effect/eff_N/preload.txt" names.
    static void parseFolder(std::vector<std::string>& list, int effectId);

    const std::vector<std::string>& playingList() const { return listA_; }
    const std::vector<std::string>& nextList() const { return listB_; }

private:
    bool perLoadImagEnd() { return true; }
    void preloadSequence(std::vector<std::string>& list, int seqIndex);
    void requestAll(const std::vector<std::string>& list);

    LoadListener pictures_{MakeDelegate(this, &FightPreLoadMgr::perLoadImagEnd)};
    std::vector<std::string> listA_;
    std::vector<std::string> listB_;
    FightSlotTable slots_;
};
