#pragma once

// The role's arena records: each challenge, won or lost, with the enemy's name and the place it led to. The list is
// asked for each time the dialog comes on stage, and each answer that holds records replaces it.

#include "ControlExt/ui/Place.h"
#include "dialogs/DialogSetComm.h"

#include <string>
#include <vector>

namespace engine {
class TableView;
}
namespace vx {
class rsp_arena_record;
}

struct ArenaRecord {
    bool win = false;
    int place = 0;
    std::string enemyName; // at most 63 bytes
};

class DialogArenaRecord : public DialogSetComm {
public:
    static constexpr int kMaxNameBytes = 63;

    explicit DialogArenaRecord(int level) : DialogSetComm(level) {}
    // In the middle of the arena screen that it is opened from.
    static DialogArenaRecord* open(ui::Parent host, int level);
    static DialogArenaRecord* create(int level);
    using DialogSetComm::initSelf;
    bool initSelf();

    // The line of a record, as mark-up.
    static std::string recordText(const ArenaRecord& record);
    const std::vector<ArenaRecord>& records() const { return records_; }

    void onEnter() override;

private:
    void fillCell(engine::Node& cell, int index);
    void onRspRecord(const vx::rsp_arena_record& answer);

    std::vector<ArenaRecord> records_;
    engine::TableView* table_ = nullptr;
};
