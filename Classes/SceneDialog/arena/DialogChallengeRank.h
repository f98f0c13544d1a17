#pragma once

// The arena's ranking, in the server's order, with the role's own place under it. It is asked for each time the
// dialog comes on stage, and each answer replaces it.

#include "ControlExt/ui/Place.h"
#include "dialogs/DialogSetComm.h"
#include "logic/arena/VXGamePlayerArena.h"

#include <vector>

namespace engine {
class TableView;
}
namespace vx {
class rsp_arena_rank;
}

class DialogChallengeRank : public DialogSetComm {
public:
    explicit DialogChallengeRank(int level) : DialogSetComm(level) {}
    // In the middle of the arena screen that it is opened from.
    static DialogChallengeRank* open(ui::Parent host, int level);
    static DialogChallengeRank* create(int level);
    using DialogSetComm::initSelf;
    bool initSelf();

    const std::vector<VXArenaMember>& members() const { return members_; }
    // The colour of row `index`.
    static engine::Color rowColor(int index);

    void onEnter() override;

private:
    void fillCell(engine::Node& cell, int index);
    void onRspRankData(const vx::rsp_arena_rank& answer);

    std::vector<VXArenaMember> members_;
    engine::TableView* table_ = nullptr;
};
