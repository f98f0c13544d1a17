#pragma once

// What opens over an empty plot or a keeper NPC: on the own farm the row of seeds that can be planted there, on a
// visited farm the keeper's notice.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"
#include "gamebase/Articles.h"

#include <optional>

class CCFarmItem;

class CCFarmKeeper : public ui::Modal {
public:
    static constexpr int kNoNpc = 0;

    explicit CCFarmKeeper(int level);
    // For a keeper NPC, or with kNoNpc for a plot. Null for any other NPC, and, after a tip, without a fitting seed.
    static CCFarmKeeper* create(int level, int npcId, const CCFarmItem* plot);
    // A keeper NPC's opens at level 2 in the NPC dialog slot of `host`, the map's parent; a plot's at level 1 on
    // `host`, the running main layer.
    static CCFarmKeeper* open(ui::Parent host, int npcId, const CCFarmItem* plot);
    bool init(int npcId, const CCFarmItem* plot);

    void clickRaiseThree(int seedId);
    void ccTouchEnded(const engine::Touch& touch) override;

private:
    void initRaiseThree(const std::vector<VXGameArticlesItem>& seeds, engine::Vec2 mapPoint);
    void initNpc(int npcId);
    void initDialogOtherFarm(Node& frame) const;

    int landType_ = -1;
    int landIndex_ = -1;
    // A touch that ends here leaves the picker open. The notice has none.
    std::optional<engine::Rect> content_;
};
