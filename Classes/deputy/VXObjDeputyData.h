#pragma once

// What the server says about the instanced map that the player is on: its goals, and the ways to refresh and leave it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {
class obj_deputy_data;
}

// One goal.
struct VXObjDeputyTrace {
    // The one type that reacts to a tap.
    static constexpr int kWalk = 0;

    std::string tracetip; // in rich-text mark-up
    int type = kWalk;
    int npcid = 0;
    // Used without an NPC.
    int x = 0;
    int y = 0;
};

struct VXObjDeputyData {
    // Replaces the traces, and takes whatever else the record carries.
    void apply(const vx::obj_deputy_data& record);
    void setTraces(const vx::obj_deputy_data& record);
    void setRefreshTip(std::string_view question) { refreshTip = question; }
    void setExitTip(std::string_view question) { exitTip = question; }

    // Sends the request if a refresh may be asked and the player can pay; tells the player of a shortage.
    bool requestRefresh(int mapId) const;

    std::vector<VXObjDeputyTrace> traces;
    // Each is the question of a button that is offered only with it.
    std::optional<std::string> refreshTip;
    std::optional<std::string> exitTip;
    bool canSendRefresh = false;
    int refreshArticlesId = 0; // 0 or less is free
    int refreshArticlesCount = 0;
    int remainCount = 0; // of runs
};
