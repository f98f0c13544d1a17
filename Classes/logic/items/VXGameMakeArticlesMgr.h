#pragma once

// Two kinds of crafting, with their rule tables: synthesis, which turns several of one article into another, and the
// strengthening of a worn ornament, which is fed other ornaments for their experience.

#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"
#include "gamebase/Singleton.h"
#include "gamebase/VXGameFightAttrSpan.h"

#include <tuple>

namespace vx {
class rsp_oranment_strong_rule;
class rsp_ornament_strong;
class rsp_synthesis;
class rsp_synthesis_rule;
} // namespace vx

struct VXGameSynthesisRule {
    int targetId = 0;
    int needArticleId = 0;
    int needCount = 0;
    int succPer = 0;

    int getTargetId() const { return targetId; }
    void setTargetId(int articleId) { targetId = articleId; }
    int getNeedArticleId() const { return needArticleId; }
    void setNeedArticleId(int articleId) { needArticleId = articleId; }
    int getNeedCount() const { return needCount; }
    void setNeedCount(int count) { needCount = count; }
    int getSuccPer() const { return succPer; }
    void setSuccPer(int percent) { succPer = percent; }
};

// What it takes to reach one level of an ornament from the level below, and the growth there in ten-thousandths.
struct OranmentStrongGrowth {
    int exp = 0;
    VXGameFightAttrSpan span{};
};

struct ConsumeArticle {
    int cellIndex = 0;
    int count = 0;
};

class VXGameMakeArticlesMgr : public Singleton<VXGameMakeArticlesMgr> {
public:
    static constexpr int kNoTarget = -1;

    // Asks for both tables; once per login.
    void initDefaultData();
    // Whether the strengthening rules have come.
    bool isComplete() const { return complete_; }

    bool reqSynthesis(int targetId, int count);
    bool reqOranmentStrong(int slot, const std::vector<ConsumeArticle>& fed);

    // Null when there is none. Of several rules for one material, that with the lowest target id counts.
    const VXGameSynthesisRule* findSynthesisRule(int targetId) const;
    const VXGameSynthesisRule* getSynthesisRule(int targetId) const { return findSynthesisRule(targetId); }
    const VXGameSynthesisRule* getSynthesisRuleByMaretial(int materialId) const;
    // The target of that rule, or kNoTarget.
    int canSynthesisArticleId(int materialId) const;

    // What each point of experience that is fed costs the role.
    int getNeedExp() const { return needExp_; }
    int getNeedCoin() const { return needCoin_; }
    // The share of a fed ornament's gathered experience that passes on, from 0 to 1.
    float getChangePercent() const { return changePercent_; }

    // In these a level above 9 runs on into the higher classes, up to the article's highest.
    int getMaxClass(int articleId) const;
    VXGameFightAttrSpan getStrongGrowthPercent(int articleId, int level, int smelitClass) const;
    // Both give 0 at the top.
    int getNeedExpAtLv(int articleId, int level, int smelitClass) const;
    int getNextLvNeedExp(int articleId, int level, int smelitClass) const;
    // The experience of all levels up to and including that one.
    long long getReachLvNeedExp(int articleId, int level, int smelitClass) const;

    // The levels that an ornament gains from `addedExp`.
    int getCanUpLv(int articleId, int level, int exp, int addedExp, int smelitClass) const;
    // These two ask about an owned ornament; 0 and false for a sequence id that names none.
    int getCanUpLv(int seqId, int addedExp) const;
    bool canReachMaxLv(int seqId, int addedExp) const;

    // The observers get the manager after each synthesis or strengthening that succeeded.
    Subscription rsgObserve(Observer<VXGameMakeArticlesMgr> delegate) { return observers_.add(std::move(delegate)); }
    bool delObserve(const GameDelegateBase* delegate) { return observers_.remove(delegate); }

private:
    using GrowthKey = std::tuple<int, int, int>; // article kind, class, level

    GrowthKey createKey(int articleId, int smelitClass, long long level) const;
    OranmentStrongGrowth growthAt(int articleId, int smelitClass, long long level) const;

    void loadSynthesisRules();
    void onRspSynthesisRule(const vx::rsp_synthesis_rule& answer);
    void onRspSynthesis(const vx::rsp_synthesis& answer);
    void onRspOranmentStrongRule(const vx::rsp_oranment_strong_rule& answer);
    void onRspOranmentStrong(const vx::rsp_ornament_strong& answer);

    int needExp_ = 0;
    int needCoin_ = 0;
    float changePercent_ = 0;
    bool complete_ = false;
    std::map<GrowthKey, OranmentStrongGrowth> growth_;
    std::map<int, VXGameSynthesisRule> synthesisRules_;
    int lastSlot_ = 0;
    ObserverList<VXGameMakeArticlesMgr> observers_;
    Handlers handlers_;
};
