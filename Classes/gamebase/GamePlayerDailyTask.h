#pragma once

// The kinds of daily task (cached in "dailytask.db"), the role's state in each, and the outcome of the last quick
// completion. The role's module is always a VXGamePlayerDailyTask.

#include "gamebase/Articles.h"
#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"

namespace vx {
class obj_articlesitem;
class obj_mydailytasktype;
class rsp_buydailytask;
class rsp_dailytasktype;
class rsp_mydailytasktype;
class rsp_quikcomplete_dailytask;
} // namespace vx

// The definition of a kind.
struct GamePlayerDailyTaskItem {
    enum Class { kByTasks, kInstance1, kInstance2, kTreasureDig };

    int getDailyTaskType() const { return type; }
    const std::string& getName() const { return name; }
    const std::string& getDesc() const { return desc; }
    const std::string& getImage() const { return image; }
    int getLv() const { return level; }
    int getMapId() const { return mapId; }
    int getNpcId() const { return npcId; }
    int getCondition() const { return condition; }
    int getDailyClass() const { return dailyClass; }
    int getQuickArtId() const { return quickPrice.id; }
    int getQuickArtCnt() const { return quickPrice.count; }

    int getAwardCount() const { return static_cast<int>(awards.size()); }
    // Zeros outside the list.
    articleItem getAwardByIndex(int index) const;
    // From a serialised vx::obj_dailytask_award; none when it does not parse.
    void setAward(std::string_view bytes);

    int type = 0;
    std::string name;
    std::string desc;
    std::string image;
    int level = 0;
    int expStar = 0;
    int coinStar = 0;
    int propStar = 0;
    int mapId = 0;
    int npcId = 0;
    int condition = 0; // requirement bits
    int dailyClass = -1;
    bool canQuickComplete = true;
    int orderIndex = 0;
    articleItem quickPrice;
    std::vector<articleItem> awards{};
};

// The role's state in one kind.
class GamePlayerMyDaily {
public:
    // Takes what the record carries.
    void setItem(const vx::obj_mydailytasktype& record);

    int getDailyTaskType() const { return type_; }
    void setDailyTaskType(int type) { type_ = type; }
    // The runs that may still be started.
    int getTaskCount() const { return taskCount_; }
    int getCanBuyCount() const { return canBuyCount_; }
    int getBuyCount() const { return buyCount_; }
    int getBuyArticleId() const { return buyPrice_.id; }
    int getBuyArticleCount() const { return buyPrice_.count; }
    int getButtonArticleId() const { return buttonArticle_.id; }
    int getButtonArticleCount() const { return buttonArticle_.count; }
    int getTaskId() const { return taskId_; }
    int getDoCount() const { return doCount_; }
    int getAllCount() const { return allCount_; }
    int getActValue() const { return actValue_; }
    int getAllActValue() const { return allActValue_; }
    // Scripts may ask, but the server's value is not kept.
    int getImageType() const { return 0; }

private:
    int type_ = -1;
    int taskCount_ = 0;
    int canBuyCount_ = 0;
    articleItem buyPrice_;
    articleItem buttonArticle_;
    int buyCount_ = 0;
    int taskId_ = 0;
    int doCount_ = 0;
    int allCount_ = 0;
    int actValue_ = 0;
    int allActValue_ = 0;
};

// One line of a quick completion's outcome.
struct QuickInfo {
    // The two kinds of experience are kept apart from the list.
    void setArtItem(const vx::obj_articlesitem& item);

    std::string itemName;
    bool result = false;
    articleItem consumed;
    std::vector<articleItem> articles;
    std::string failDesc;
    int exp = 0;
    int petExp = 0;
};

class GamePlayerDailyTask : public GamePlayerData {
public:
    static constexpr std::string_view kTypeName = "DATA_DAILYTASK";

    bool initDefaultValue() override;
    bool isComplete() const override { return definitionsLoaded_ && recordsLoaded_; }
    void reqMyDailyTask();

    // Null when there is none. Valid until the next answer with definitions.
    int getDailyTaskCount() const { return static_cast<int>(definitions_.size()); }
    const GamePlayerDailyTaskItem* getDailyTaskByIndex(int index) const;
    const GamePlayerDailyTaskItem* getDailyTaskByType(int type) const;
    const GamePlayerDailyTaskItem* findDailyTaskItem(int type) const { return getDailyTaskByType(type); }

    // Null when there is none. Records are never removed.
    GamePlayerMyDaily* findMyDaily(int type);
    void setMyDaily(int type, const vx::obj_mydailytasktype& record) { createMyDaily(type).setItem(record); }

    // The caller shows the wait dialog; the answer closes it.
    void reqBuyDailyTask(int type);
    void reqQuikComplete(int type);

    int getQuickInfoCount() const { return static_cast<int>(quickInfos_.size()); }
    // A blank line outside the list.
    QuickInfo getQuickInfoByIndex(int index) const;
    void clearUpQuikInfo() { quickInfos_.clear(); }

    // The observers get the module after the answer to a purchase or a quick completion, and at no other time.
    Subscription rsgObserve(Observer<GamePlayerDailyTask> delegate) { return observers_.add(std::move(delegate)); }
    bool delObserve(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

protected:
    virtual void onMyDailyTaskType(const vx::rsp_mydailytasktype& answer);

    std::map<int, GamePlayerMyDaily> records_;
    Handlers handlers_;

private:
    GamePlayerMyDaily& createMyDaily(int type) { return records_[type]; }
    void loadFromDb();
    void onDailyTaskType(const vx::rsp_dailytasktype& answer);
    void onBuyDailyTask(const vx::rsp_buydailytask& answer);
    void onQuikComplete(const vx::rsp_quikcomplete_dailytask& answer);

    bool definitionsLoaded_ = false;
    bool recordsLoaded_ = false;
    std::vector<GamePlayerDailyTaskItem> definitions_;
    std::vector<QuickInfo> quickInfos_;
    ObserverList<GamePlayerDailyTask> observers_;
};
