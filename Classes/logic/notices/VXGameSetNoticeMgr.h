#pragma once

// The operators' announcements for the player's channel, cached in "setNotice.db". Lives across logins.

#include "gamebase/Handlers.h"
#include "gamebase/Singleton.h"

#include <string>
#include <vector>

namespace vx {
class rsp_announcement;
}

struct NoticeInfo {
    std::string title;
    std::string content;
    int beginTime = 0;
    int endTime = 0; // 0 is no end
};

class VXGameSetNoticeMgr : public Singleton<VXGameSetNoticeMgr> {
public:
    // Reads the cache and asks for the whole list.
    void initDefaultData();
    void reqNotice();
    bool isComplete() const { return loaded_; }

    int getNoticeCont() const { return static_cast<int>(notices_.size()); }
    // Empty for an index outside the list.
    NoticeInfo getNoticeInfo(int index) const;
    void clearAllData() { notices_.clear(); }

private:
    void loadFromDb();
    void onRspNotice(const vx::rsp_announcement& answer);

    bool loaded_ = false;
    std::vector<NoticeInfo> notices_;
    Handlers handlers_;
};
