#pragma once

// What the client keeps of the role's gang. Each `apply` takes the fields that the server's record carries.

#include <string>

namespace vx {
class obj_gang;
class obj_gang_member;
class obj_gang_task;
} // namespace vx

// Also a row of the list of all gangs.
struct VXGamePlayerObjGang {
    void apply(const vx::obj_gang& record);

    int gangId = 0;
    std::string name;
    std::string chairmanName;
    std::string announcement;
    int memberCount = 0;
    int maxMembers = 0;
    int ranking = 0;
    int activeValue = 0;
    int fightValue = 0;
    int dayActValue = 0;
    bool autoAgree = false;
    bool gangWarEnroll = false;
};

struct VXGamePlayerObjGangMember {
    static constexpr int kChairman = 1;
    static constexpr int kDeputy = 2;
    static constexpr int kOrdinary = 6;

    void apply(const vx::obj_gang_member& record);
    bool isOnline() const { return lastLoginTime == 0; }

    int gangId = 0;
    int userId = 0;
    int playerId = 0;
    int sex = 0;
    int phyle = 0;
    std::string nickname;
    int level = 0;
    int fightValue = 0;
    int lastLoginTime = 0;
    int activeValue = 0;
    int gangClass = kChairman; // a vx::GANG_CLASS; lower is higher
    bool isMember = false;     // else an applicant
};

struct VXGamePlayerObjGangEvent {
    int gangId = 0;
    int time = 0;
    std::string text;
};

struct VXGamePlayerObjGangTask {
    void apply(const vx::obj_gang_task& record);

    int taskId = 0;
    std::string title;
    std::string desc;
    int awardArticleId = 0;
    int beginTime = 0;
    int endTime = 0;
};

// The role's award for one level of the gang's activity of the day.
struct VXGamePlayerObjMyGangDayActInf {
    enum Status { kNotReached, kReached, kTaken };

    int dayActId = 0;
    Status status = kNotReached;
};

struct VXGamePlayerObjMyEnemyGang {
    int gangId = 0;
    int warEndTime = 0;
};
