#pragma once

// The role's master or apprentices. The two sides meet in a team: a master leads it and asks its second member.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

#include <optional>

namespace vx {
class obj_apprentice;
class rsp_myapprentice;
class rsp_remove_mentoring;
enum OPT : int;
} // namespace vx

// One apprentice.
class VXGameStuInfo {
public:
    explicit VXGameStuInfo(const vx::obj_apprentice& record);

    int getuserid() const { return userId_; }
    void setuserid(int id) { userId_ = id; }
    int getplayerid() const { return playerId_; }
    void setplayerid(int id) { playerId_ = id; }
    int getsexy() const { return sex_; }
    void setsexy(int sex) { sex_ = sex; }
    int getphyle() const { return phyle_; }
    void setphyle(int phyle) { phyle_ = phyle; }
    int getlevel() const { return level_; }
    void setlevel(int level) { level_ = level; }
    int getfightvalue() const { return fightValue_; }
    void setfightvalue(int value) { fightValue_ = value; }
    int getprofit() const { return profit_; }
    void setprofit(int profit) { profit_ = profit; }
    // 0 while the master may still dismiss them.
    int getstatus() const { return status_; }
    void setstatus(int status) { status_ = status; }
    const std::string& getnickname() const { return nickname_; }
    void setnickname(std::string_view name) { nickname_ = name; }

private:
    int userId_;
    int playerId_;
    int sex_;
    int phyle_;
    int level_;
    int fightValue_;
    int profit_;
    int status_;
    std::string nickname_;
};

class VXGameTeacherMgr : public Singleton<VXGameTeacherMgr> {
public:
    // The kinds of observer: kMyStudents gets each vx::rsp_myapprentice, kReleased each vx::rsp_remove_mentoring that
    // answers kDismissApprentice.
    static constexpr RecordKey<vx::rsp_myapprentice> kMyStudents{0};
    static constexpr RecordKey<vx::rsp_remove_mentoring> kReleased{1};
    enum Release { kDismissApprentice, kLeaveMaster };
    enum Relation { kUnrelated, kMaster, kApprentice };

    VXGameTeacherMgr();

    void reqMyStu();
    bool isComplete() const { return complete_; }
    // Sends nothing when the team lacks the other side.
    void reqMentoring(vx::OPT step);
    void reqRelease(Release kind, int userId = 0, int playerId = 0);

    // Null when there is none. Valid until the next answer.
    int getStuCount() const { return static_cast<int>(apprentices_.size()); }
    const VXGameStuInfo* getStuBySeq(int index) const;
    const VXGameStuInfo* findExistItem(int userId, int playerId) const;
    const std::optional<std::string>& getMasterName() const { return masterName_; }
    void setMasterName(std::optional<std::string> name) { masterName_ = std::move(name); }
    // What that player is to the role.
    Relation getTeachAndStu(int userId, int playerId) const;

    // Also brings up to date which side the role takes in reqMentoring.
    bool isGraduated();

    Subscription regObserver(Observer<vx::rsp_myapprentice> delegate, RecordKey<vx::rsp_myapprentice>)
    {
        return listObservers_.add(std::move(delegate));
    }
    Subscription regObserver(Observer<vx::rsp_remove_mentoring> delegate, RecordKey<vx::rsp_remove_mentoring>)
    {
        return releaseObservers_.add(std::move(delegate));
    }
    void delObserver(const GameDelegateBase* delegate);

private:
    bool takesMasterSide() const;
    void onRspMentoring();
    static void onCommonMentor(bool accepted);
    void onRspMyStu(const vx::rsp_myapprentice& answer);
    void onRspRelease(const vx::rsp_remove_mentoring& answer);

    int level_;
    bool complete_ = false;
    std::vector<VXGameStuInfo> apprentices_;
    std::optional<std::string> masterName_;
    int masterUserId_ = 0;
    int masterPlayerId_ = 0;
    ObserverList<vx::rsp_myapprentice> listObservers_;
    ObserverList<vx::rsp_remove_mentoring> releaseObservers_;
    Handlers handlers_;
};
