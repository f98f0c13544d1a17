#pragma once

// The new-player guide: the server's table of guide groups, cached in "guide.db", and which of them the role has
// finished. Finishing a group unlocks menu buttons and function tabs.

#include "gamebase/Handlers.h"
#include "gamebase/Singleton.h"

#include <map>
#include <string>
#include <vector>

namespace vx {
class rsp_guide_content;
class rsp_my_guide;
} // namespace vx

struct VXGameGuideGroup {
    int guideId = 0;
    int guideType = 0;
    int condition = 0;
    std::vector<int> buttonIds;
    std::vector<std::string> contents; // one text per step
};

class VXGameGuideMgr : public Singleton<VXGameGuideMgr> {
public:
    // What starts a guide, and what its condition then is.
    enum GuideType {
        kScreen = 0,        // a number that the screen asks with
        kBattle = 1,        // the monster group
        kTaskAccepted = 2,  // the task
        kTaskSubmitted = 3, // the task
        kArticleGained = 4, // the article
        kLevelReached = 5,  // the lowest level
    };
    static constexpr int kAnyCondition = 9300;
    // Opens with the role's level, whatever the guides say.
    static constexpr int kDailyActivityTab = 1020;

    static VXGameGuideMgr* getInstence() { return getInstance(); }

    // Asks for the table and the finished list, and reads the cache.
    void initDefault();
    bool isComplete() const { return contentReceived_ && finishedReceived_; }

    // A group is valid until the next answer with rows: keep its id, or a copy.
    const VXGameGuideGroup* getGuideGroupById(int guideId) const;
    // The first unfinished group that this event starts, or null.
    const VXGameGuideGroup* isFinishGuideGroup(int guideType, int condition) const;

    const std::vector<int>& finishedGuides() const { return finished_; }
    bool isInMyFinishList(int guideId) const;
    bool isOpenTabId(int tabId) const;
    void reqReportGuideFinish(int guideId);

    void clearGuideData() { groups_.clear(); }

private:
    void loadDataFromDB();
    void onRspGuideList(const vx::rsp_guide_content& answer);
    void onRspMyGuide(const vx::rsp_my_guide& answer);

    std::map<int, VXGameGuideGroup> groups_;
    std::vector<int> finished_;
    bool contentReceived_ = false;
    bool finishedReceived_ = false;
    Handlers handlers_;
};
