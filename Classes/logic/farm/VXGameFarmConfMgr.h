#pragma once

// What is the same on whichever farm is shown: the prices, the land purchase table (cached in "farm.db"), the
// conditions of the exchanges, the role's farm bag, and the layout of the farm map.

#include "gamebase/Articles.h"
#include "gamebase/Handlers.h"
#include "gamebase/Rows.h"
#include "gamebase/Singleton.h"
#include "logic/farm/Farm.h"
#include "logic/farm/FarmLayout.h"
#include "logic/farm/FarmObservers.h"

#include <unordered_map>

namespace vx {
class rsp_family_bag;
class rsp_family_buy_conf;
class rsp_family_conf;
} // namespace vx

// What it takes to buy one land.
struct VXGameFarmBuyConfData {
    int landType = 0;
    int index = 0;
    int initOpen = 0;
    int needLevel = 0;
    articleItem price;

    int getLandType() const { return landType; }
    void setLandType(int value) { landType = value; }
    int getIndex() const { return index; }
    void setIndex(int value) { index = value; }
    int getInitopen() const { return initOpen; }
    void setInitopen(int value) { initOpen = value; }
    int getNeedLv() const { return needLevel; }
    void setNeedLv(int value) { needLevel = value; }
    int getBuyArtId() const { return price.id; }
    void setBuyArtId(int value) { price.id = value; }
    int getBuyartCnt() const { return price.count; }
    void setBuyartCnt(int value) { price.count = value; }
};

struct VXGameFarmExCondition {
    int exchangeId = 0;
    int familyLevel = 0;

    int getExchangeId() const { return exchangeId; }
    void setExchangeId(int value) { exchangeId = value; }
    int getFamilyLv() const { return familyLevel; }
    void setFamilyLv(int value) { familyLevel = value; }
};

struct VXGameFarmBagObj {
    int seqId = 0;
    int articleId = 0;
    int count = 0;

    int getArticlesSeqId() const { return seqId; }
    void setArticlesSeqId(int value) { seqId = value; }
    int getArticlesId() const { return articleId; }
    void setArticlesId(int value) { articleId = value; }
    int getArticlesCnt() const { return count; }
    void setArticlesCnt(int value) { count = value; }
};

// A row that it points to is valid until the next answer.
class VXGameFarmConfMgr : public Singleton<VXGameFarmConfMgr> {
public:
    static constexpr RecordKey<vx::rsp_family_bag> kBagChanged{0};

    VXGameFarmConfMgr();

    // Asks for whatever has not arrived yet.
    void load();
    bool isFarmConfigComplete() const { return buyConfReceived_ && confReceived_ && bagReceived_; }
    void onReqFarmBuyConf();
    void onReqFamilyConf();
    void onReqFamilyBag();

    int getOpenLv() const { return openLevel_; }
    void setOpenLv(int value) { openLevel_ = value; }
    int getOpenArticleId() const { return openPrice_.id; }
    void setOpenArticleId(int value) { openPrice_.id = value; }
    int getOpenArticleCnt() const { return openPrice_.count; }
    void setOpenArticleCnt(int value) { openPrice_.count = value; }
    int getBuyGardenerArtId() const { return gardenerPrice_.id; }
    void setBuyGardenerArtId(int value) { gardenerPrice_.id = value; }
    int getBuyGardenerArtCnt() const { return gardenerPrice_.count; }
    void setBuyGardenerArtCnt(int value) { gardenerPrice_.count = value; }
    int getMaxMaintain() const { return maxMaintain_; }
    void setMaxMaintain(int value) { maxMaintain_ = value; }

    const VXGameFarmBuyConfData* getBuyConfByIndex(int position) const;
    const VXGameFarmBuyConfData* getBuyConfByTypeIdx(int landType, int index) const;
    const VXGameFarmExCondition* getExchCondition(int exchangeId) const { return getExchConditionById(exchangeId); }
    const VXGameFarmExCondition* getExchConditionById(int exchangeId) const;

    const VXGameFarmBagObj* getFarmBagObj(int seqId) const { return getFarmBagObjBySeqId(seqId); }
    const VXGameFarmBagObj* getFarmBagObjBySeqId(int seqId) const;
    const VXGameFarmBagObj* getFarmBagObjByCntSeq(int position) const;
    int getFarmBagArtCntByArtId(int articleId) const;
    // The count of each article that the farm bag holds, as getFarmBagArtCntByArtId gives it.
    std::unordered_map<int, int> getFarmBagArtCounts() const;
    std::vector<VXGameFarmBagObj> getBagItemVecByType(int articleClass) const;
    // One item per article.
    std::vector<VXGameArticlesItem> getBagSeedItemByLandType(int landType) const;
    // Whether getBagSeedItemByLandType would give any seed, without adding anything up.
    bool hasBagSeedForLandType(int landType) const;

    const FarmLayout& layout() const { return layout_; }
    // Both count from 0, and give (0, 0) outside the list.
    engine::Vec2 getFishPosByIndex(int index) const;
    engine::Vec2 getAnimalPosByIndex(int index) const;

    // Empty for a currency without an icon.
    static std::string getMoneyImageByArticleId(int articleId);

    template <class Record>
    Subscription regObserver(std::type_identity_t<Observer<Record>> delegate, RecordKey<Record> key)
    {
        return observers_.add(key, std::move(delegate));
    }
    void delObserver(const GameDelegateBase* delegate) { observers_.remove(delegate); }

private:
    void loadMapRange();
    void loadBuyConfFromDB();
    void onRspFarmBuyConf(const vx::rsp_family_buy_conf& answer);
    void onRspFamilyConf(const vx::rsp_family_conf& answer);
    void onRspFamilyBag(const vx::rsp_family_bag& answer);

    int openLevel_ = farm::kUnknown;
    articleItem openPrice_{farm::kUnknown, farm::kUnknown};
    articleItem gardenerPrice_{farm::kUnknown, farm::kUnknown};
    int maxMaintain_ = farm::kUnknown;

    bool buyConfReceived_ = false;
    bool confReceived_ = false;
    bool bagReceived_ = false;
    std::vector<VXGameFarmBuyConfData> buyConf_;
    std::vector<VXGameFarmExCondition> conditions_;
    // Conditions are only merged by their id.
    GrowingRowIndex<std::vector<VXGameFarmExCondition>, int VXGameFarmExCondition::*> conditionIndex_{
        conditions_, &VXGameFarmExCondition::exchangeId};
    std::vector<VXGameFarmBagObj> bag_;
    FarmLayout layout_;

    FarmObservers observers_;
    Handlers handlers_;
};
