#pragma once

// The VIP levels with their rewards and privileges, and how far the role has come.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"

#include <optional>

namespace vx {
class rsp_myvip;
class rsp_vip;
class rsp_vip_privilege;
} // namespace vx

class VXGamePlayerVipItem {
public:
    int getVipLv() const { return level_; }
    void setVipLv(int level) { level_ = level; }
    const std::string& getDesc() const { return desc_; }
    void setDesc(std::string_view desc) { desc_ = desc; }
    int getBoxId() const { return boxId_; }
    void setBoxId(int boxId) { boxId_ = boxId; }

private:
    int level_ = 0;
    std::string desc_;
    int boxId_ = 0;
};

class VXGamePlayerMyVip {
public:
    int getCurVipLv() const { return level_; }
    void setCurVipLv(int level) { level_ = level; }
    int getAmt() const { return amount_; }
    void setAmt(int amount) { amount_ = amount; }
    // The amount at which the next level is reached.
    int getNeedAmt() const { return neededAmount_; }
    void setNeedAmt(int amount) { neededAmount_ = amount; }

    void setVipData(int level, int awardFlag) { taken_[level] = awardFlag != 0; }
    // Both know only the levels that the server listed.
    bool isHadTakeAward(int level) const;
    bool canTakeAward() const;

private:
    int level_ = 0;
    int amount_ = 0;
    int neededAmount_ = 0;
    std::map<int, bool> taken_;
};

struct VXGameVipPrivilege {
    // What the role's VIP level adds to the chance of an up-star, in hundredths of a percent.
    static constexpr int kUpStarBonus = 7;

    int privilegeId = 0;
    int vipLevel = 0;
    int value = 0;
};

class VXGamePlayerVipMgr : public Singleton<VXGamePlayerVipMgr> {
public:
    // Reads the cache, and asks for the table, the role's record and the privileges.
    void load();
    bool isTableReceived() const { return tableReceived_; }
    bool isRecordReceived() const { return recordReceived_; }
    bool isComplete() const { return tableReceived_ && recordReceived_; }

    // Null when there is none.
    const VXGamePlayerVipItem* getVipItem(int level) const;
    const VXGameVipPrivilege* getPrivilegeByVipLv(int level, int privilegeId) const;
    const VXGamePlayerMyVip* getMyVip() const { return myVip_ ? &*myVip_ : nullptr; }

    // 0 before the record has come.
    int getCurVipLv() const { return myVip_ ? myVip_->getCurVipLv() : 0; }
    bool meIsVip() const { return getCurVipLv() >= 1; }

    // Claims a level's reward, which shows as taken with the next record.
    bool takeWeals(int level);

    // The observers get the manager after each record.
    Subscription regObserver(Observer<VXGamePlayerVipMgr> delegate) { return observers_.add(std::move(delegate)); }
    bool removeUpdateMyVipObserver(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

private:
    // Makes the level's row, or overwrites it.
    void createVip(int level, std::string_view desc, int boxId);
    void onRspVipData(const vx::rsp_vip& answer);
    void onRspMyVipData(const vx::rsp_myvip& answer);
    void onRspMyVipAward() {}
    void onRspVipPrivilege(const vx::rsp_vip_privilege& answer);

    bool tableReceived_ = false;
    bool recordReceived_ = false;
    std::map<int, VXGamePlayerVipItem> levels_;
    std::optional<VXGamePlayerMyVip> myVip_;
    std::vector<VXGameVipPrivilege> privileges_;
    ObserverList<VXGamePlayerVipMgr> observers_;
    Handlers handlers_;
};
