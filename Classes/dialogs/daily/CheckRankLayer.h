#pragma once

// The small popup of the calendar that shows one activity's ranking: it asks for the table that the activity names
// and lays it out as a title row over scrolling rows. A touch that begins outside closes it.

#include "ControlExt/ui/Modal.h"

#include <string>

namespace gm {
class rsp_comm_rank;
}

class CheckRankLayer : public ui::Modal {
public:
    static constexpr const char* kNameSpace = "pdactivity";

    explicit CheckRankLayer(int level);
    ~CheckRankLayer() override;
    static CheckRankLayer* create(int level, engine::Size size, int rankKind);
    // On the calendar `host`, its right edge at the left of `button` and at its height.
    static CheckRankLayer* open(engine::Node& host, const engine::Node& button, int level, engine::Size size,
                                int rankKind);
    bool initItem(engine::Size size, int rankKind);

    // The table that an activity's ranking is.
    static std::string rankName(int rankKind);
    bool isWaiting() const { return waiting_; }

private:
    bool onRspRank(const gm::rsp_comm_rank& answer);

    int rankKind_ = 0;
    bool waiting_ = true;
};
