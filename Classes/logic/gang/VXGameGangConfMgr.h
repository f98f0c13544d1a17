#pragma once

// The server's table of the levels of a gang's activity in one day, and their awards.

#include "gamebase/Handlers.h"
#include "gamebase/Singleton.h"

namespace vx {
class rsp_gang_conf;
}

struct VXGamgGangDayActInf {
    int dayActId = 0;
    int dayActValue = 0; // needed to reach the level
    std::string image;   // the stem of the box's pictures
    int articleId = 0;
};

class VXGameGangConfMgr : public Singleton<VXGameGangConfMgr> {
public:
    // Loads the cache and asks for what has changed.
    void load();
    bool isComplete() const { return complete_; }

    // Null when there is none. Valid until the next answer.
    int getGangDayActinfCount() const { return static_cast<int>(levels_.size()); }
    const VXGamgGangDayActInf* getGangDayActinfByIndex(int index) const;
    const VXGamgGangDayActInf* findGangDayActinf(int dayActId) const;

private:
    void onGangConfRsp(const vx::rsp_gang_conf& answer);

    bool complete_ = false;
    std::vector<VXGamgGangDayActInf> levels_;
    Handlers handlers_;
};
