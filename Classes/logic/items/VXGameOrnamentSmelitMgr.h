#pragma once

// The smelting table: what an ornament is called, looks like and is worth in each of its smelting classes, and the
// marriage ring at each of its upgrade levels. The manager outlives a login.

#include "gamebase/Handlers.h"
#include "gamebase/Singleton.h"
#include "gamebase/VXGameFightAttrSpan.h"

namespace vx {
class rsp_ornament_smelit;
}

struct VXGameOrnamentSmelitItem {
    int articleId = 0;
    int smelitClass = 0;
    std::string name;
    std::string desc;
    std::string color;
    std::string icon;
    int sellPrice = 0;
    int tradePrice = 0;
    int marryLevel = 0;
    VXGameFightAttrSpan span{};

    // Reads the span; false, with nothing changed, when the bytes do not parse.
    bool setExtendData(const std::string& bytes);
};

class VXGameOrnamentSmelitMgr : public Singleton<VXGameOrnamentSmelitMgr> {
public:
    VXGameOrnamentSmelitMgr();

    // Starts over from the cache and asks for what has changed; once per login.
    void initDefaultData();
    void reqOrnamentSmelit();
    bool isComplete() const { return complete_; }

    // The first row that matches, or null; a marriage level below 1 matches any. Valid until the next answer.
    const VXGameOrnamentSmelitItem* findItem(int articleId, int smelitClass, int marryLevel) const;
    const VXGameOrnamentSmelitItem* getItem(int articleId, int smelitClass, int marryLevel) const
    {
        return findItem(articleId, smelitClass, marryLevel);
    }
    // Of the classes above `aboveClass` up to `upToClass`, the first matching row of the highest that has one.
    const VXGameOrnamentSmelitItem* findHighestItem(int articleId, int aboveClass, long long upToClass,
                                                    int marryLevel) const;
    // 0 for an article without rows.
    int getMaxClass(int articleId) const;

private:
    void loadFromDb();
    void onRspOrnamentSmelit(const vx::rsp_ornament_smelit& answer);

    bool complete_ = false;
    std::vector<VXGameOrnamentSmelitItem> rows_;
    Handlers handlers_;
};
