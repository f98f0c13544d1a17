#pragma once

// The grades of a wedding, the levels of the marriage ring, and the steps of marrying and divorcing. Who the spouse is
// stands in the friend roster.

#include "gamebase/Articles.h"
#include "gamebase/GamePlayerData.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/VXGameFightAttrSpan.h"

#include <optional>

namespace vx {
class obj_articlesitem;
class rsp_marry;
class rsp_marry_ready;
class rsp_marry_ring_conf;
class rsp_up_marry_ring;
enum MARRY_STATUS : int;
enum OPT_SOME : int;
} // namespace vx

struct WeddingGrade {
    int lv = 0;
    int articleId = 0; // the price
    int count = 0;
    int adTime = 0;
    int boxNum = 0;
    int likeNum = 0;
    int ringLv = 0;
    std::string name;
};

// One level of the ring, and what the upgrade to it needs.
class VXGamePlayerObjMarryRingConf {
public:
    int getLv() const { return level_; }
    void setLv(int level) { level_ = level; }
    int getLikeNum() const { return likeNum_; }
    void setLikeNum(int likeNum) { likeNum_ = likeNum; }
    const std::string& getRingName() const { return ringName_; }
    void setRingName(std::string_view name) { ringName_ = name; }
    const std::string& getPictureName() const { return pictureName_; }
    void setPictureName(std::string_view name) { pictureName_ = name; }
    const VXGameFightAttrSpan& getFightSpan() const { return span_; }
    void setFightSpan(const vx::obj_fightspan& record) { span_ = VXGameFightAttrSpan(record); }
    const VXGameArticlesItem& getArticles() const { return articles_; }
    void setArticles(const vx::obj_articlesitem& record);

private:
    int level_ = 0;
    int likeNum_ = 0;
    std::string ringName_;
    std::string pictureName_;
    VXGameFightAttrSpan span_;
    VXGameArticlesItem articles_;
};

class VXGamePlayerMarriage : public DataModule<VXGamePlayerMarriage> {
public:
    static constexpr std::string_view kTypeName = "DATA_MARRIAGE";
    // For an id or a grade that a step does not name.
    static constexpr int kNone = -1;

    bool initDefaultValue() override;
    // Once both the grades and the ring table have come.
    bool isComplete() const override { return GamePlayerData::isComplete() && ringTableLoaded_; }

    bool reqMarry(int userId, int playerId, vx::MARRY_STATUS step, int grade = kNone);
    bool reqUpMarryRing(vx::OPT_SOME action);

    // Null when there is none. Valid until the next answer.
    int getObjReadyCount() const { return static_cast<int>(grades_.size()); }
    const WeddingGrade* getObjReadyByIndex(int index) const;
    const WeddingGrade* getObjReadyByLv(int grade) const;
    int getRingConfCount() const { return static_cast<int>(rings_.size()); }
    const VXGamePlayerObjMarryRingConf* getRingConfByIndex(int index) const;
    const VXGamePlayerObjMarryRingConf* getRingConfByLv(int level) const;
    int getMarryAdPrice() const { return advertisementPrice_; }
    int getDevorcePrice() const { return divorcePrice_; }

    // These observers get each vx::rsp_marry.
    Subscription appendMarryObservers(Observer<vx::rsp_marry> delegate)
    {
        return marryObservers_.add(std::move(delegate));
    }
    void removeMarryObservers(const GameDelegateBase* delegate) { marryObservers_.remove(delegate); }
    // This one gets each vx::rsp_up_marry_ring.
    Subscription setUpMarryObserver(Observer<vx::rsp_up_marry_ring> delegate)
    {
        return ringObserver_.set(std::move(delegate));
    }
    void cancelUpMarryObserver() { ringObserver_.clear(); }

private:
    void loadRingConf();
    void loadDataFromDB();
    void onRspRingConf(const vx::rsp_marry_ring_conf& answer);
    void rspMarry(const vx::rsp_marry& answer);
    void rspMarryReady(const vx::rsp_marry_ready& answer);
    void rspUpMarryRing(const vx::rsp_up_marry_ring& answer);

    std::vector<WeddingGrade> grades_;
    int advertisementPrice_ = 0;
    int divorcePrice_ = 0;
    std::optional<int> requestedGrade_;
    bool ringTableLoaded_ = false;
    std::vector<VXGamePlayerObjMarryRingConf> rings_;
    ObserverList<vx::rsp_marry> marryObservers_;
    ObserverSlot<vx::rsp_up_marry_ring> ringObserver_;
    Handlers handlers_;
};
