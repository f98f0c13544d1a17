#pragma once

// An NPC on the map, with its name, its task mark and what it says. A tap opens its dialogue or walks the player there,
// and it runs the bar of a task that gathers at it. The map calls its update.

#include "engine/Sprite.h"
#include "gamebase/CCCommStr.h"

struct VXGameNpcItem;
namespace figure {
struct Model;
}

class CCNpcControl : public engine::Sprite {
public:
    enum Kind { kPlain, kRefreshed, kMaster, kRole };

    enum Tag {
        kShadowTag = 1000,
        kTaskMarkTag,
        kGatherBarTag,   // on the own player
        kGatherFrameTag, // on the own player
        kBodyTag,
        kFightMarkTag,
        kNameTag,
        kUpperNameTag,
        kAppearEffectTag = 1108,
        kFarmMarkTag = 9999,
    };

    explicit CCNpcControl(Kind kind = kPlain) : kind_(kind) {}
    // Null for an unknown NPC, and for one without a figure.
    static CCNpcControl* create(int npcId);
    virtual bool initItem(int npcId);

    int getNpcId() const { return npcId_; }
    Kind getKind() const { return kind_; }
    // The task for which the map put it there, and with which it goes; 0 for none.
    int getSpawnTaskId() const { return spawnTaskId_; }
    void setSpawnTaskId(int taskId) { spawnTaskId_ = taskId; }
    bool isDepthSorted() const { return depthSorted_; }
    void setDepthSorted(bool sorted) { depthSorted_ = sorted; }

    // Counted from 0; null outside the list.
    const char* getNpcSay(int index) const;

    // Takes a GamePlayerTaskItem::Status. The mark of a finished task stays until one that is over clears it.
    void setStatu(int taskStatus, bool gather = false);
    void setFarmMark(bool shown);

    bool isCollecting() const { return collecting_; }
    void beginCollect(int taskId);
    void cancelCollect();
    void endCollect();

    void update(float seconds) override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

protected:
    // Null for an unknown NPC.
    const VXGameNpcItem* row() const;
    void showModel(const figure::Model& model, float scale, float secondsPerFrame);
    void addShadow(float scale);
    void loadSayTexts(const VXGameNpcItem& npc);
    // The y of the top of the head. `footFallback` stands in for a figure without an anchor file.
    float headTop(float footFallback = 0) const { return headHeight_ - (foot_ ? foot_->y : footFallback); }

    virtual void onTap();
    bool isPlayerBeside() const;
    void walkHere() const;

    int npcId_ = 0;
    std::optional<engine::Vec2> foot_;
    int headHeight_ = 0;

private:
    void addMark(std::string_view picture, int tag);
    void addGatherMark();
    void addGatherBar();
    void completeGathering(int taskId);

    Kind kind_;
    int spawnTaskId_ = 0;
    bool depthSorted_ = true;
    bool showsFinishedTask_ = false;
    bool collecting_ = false;
    int gatherTaskId_ = -1;
    bool touchMoved_ = false;
    CCCommStr::List sayTexts_;
};
