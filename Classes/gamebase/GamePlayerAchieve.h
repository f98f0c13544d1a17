#pragma once

// What achievements and titles are in any game: their names and pictures, the role's progress, and the observers.
// The role's module is always a VXGamePlayerAchieve.

#include "gamebase/GamePlayerData.h"
#include "gamebase/Observers.h"
#include "gamebase/Rows.h"

#include <deque>

inline constexpr std::size_t kMaxAchieveImageBytes = 14;

class GamePlayerAchieveItem {
public:
    int getAchieveId() const { return id_; }
    void setAchieveId(int id) { id_ = id; }
    const std::string& getAchieveName() const { return name_; }
    void setAchieveName(std::string_view name) { name_ = name; }
    const std::string& getAchieveDesc() const { return desc_; }
    void setAchieveDesc(std::string_view desc) { desc_ = desc; }
    const std::string& getAchieveImage() const { return image_; }
    void setAchieveImage(std::string_view image) { image_ = image.substr(0, kMaxAchieveImageBytes); }

private:
    int id_ = 0;
    std::string name_;
    std::string desc_;
    std::string image_;
};

class GamePlayerTitleItem {
public:
    int getTitleId() const { return id_; }
    void setTitleId(int id) { id_ = id; }
    const std::string& getTitleName() const { return name_; }
    void setTitleName(std::string_view name) { name_ = name; }
    const std::string& getTitleDesc() const { return desc_; }
    void setTitleDesc(std::string_view desc) { desc_ = desc; }
    const std::string& getTitleImage() const { return image_; }
    void setTitleImage(std::string_view image) { image_ = image.substr(0, kMaxAchieveImageBytes); }

private:
    int id_ = 0;
    std::string name_;
    std::string desc_;
    std::string image_;
};

struct GamePlayerMyAchieve {
    bool isFinished() const { return status != 0; }

    int achieveId = 0;
    int status = 0;
    int doCount = 0;
};

struct AchieveEvent {
    enum Kind { kAwardClaimed = 1, kTitleSet, kAchieveFinished };

    Kind kind;
    int result; // 0 is success
    int value;  // the id of the title or the achievement

    bool operator==(const AchieveEvent&) const = default;
};

class GamePlayerAchieve : public GamePlayerData {
public:
    static constexpr std::string_view kTypeName = "DATA_ACHIEVE";

    const std::deque<GamePlayerMyAchieve>& getMyAchieves() const { return progress_; }
    // Null when there is none.
    const GamePlayerMyAchieve* getMyAchieveItem(int achieveId) const;

    // The observers get an AchieveEvent.
    Subscription appendObserver(Observer<AchieveEvent> delegate) { return observers_.add(std::move(delegate)); }
    bool removeObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

protected:
    std::deque<GamePlayerMyAchieve> progress_;
    GrowingRowIndex<std::deque<GamePlayerMyAchieve>, int GamePlayerMyAchieve::*> progressIndex_{
        progress_, &GamePlayerMyAchieve::achieveId};
    ObserverList<AchieveEvent> observers_;
};
