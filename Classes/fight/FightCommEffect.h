#pragma once

// An effect played from its script "fight/effect/eff_N/conf.txt": pictures, sprite sheets, skeletons and particles,
// one after the other, each placed, moved and timed as its block says. At most the one entry of an effect list that
// carries the call flag reports to the driver, at the call time of its first element that has one; an effect whose
// script is missing or unreadable reports at once when it carries the flag.

#include "engine/Geometry.h"
#include "fight/FightBaseEffect.h"
#include "fight/FightEffectScript.h"

#include <string>
#include <vector>

namespace engine {
class Action;
class Sprite;
} // namespace engine

// The fields of one entry of an effect list.
struct FightEffectEntry {
    int layerType = 0;
    int effectId = 0;
    bool call = false;
    float startDelayMs = 0;
    int skillId = 0;
    int posIndex = 0; // the slot the effect is laid out from
};

class FightCommEffect : public FightBaseEffect {
public:
    static constexpr int kPlistTag = 400001;
    static constexpr int kPngTag = 400002;
    static constexpr int kParticleHolderTag = 400003;
    static constexpr int kParticleTag = 400004;

    static FightCommEffect* create(FightReport report, const FightEffectEntry& entry, int ownerSlot);

    bool updata() override;
    // Only the entry with the call flag reports.
    bool owesReport() const override { return entry_.call && !hasReported(); }

    int getLayerType() const { return entry_.layerType; }
    int getEffectId() const { return entry_.effectId; }
    int getOwnerSlot() const { return ownerSlot_; }
    bool isFlipped() const { return flipped_; }
    bool isRunning() const { return running_; }

    virtual void parseFile();
    // Lays out and starts the elements of one block.
    virtual void createSprAndAction(const FightEffectElement& element);
    // One element: where it starts, how it moves and turns, its call time (0 for none), and whether it is the first
    // of its block.
    struct Placement {
        engine::Vec2 at;
        engine::Vec2 move;
        float angle = 0;
        int call = 0;
        bool first = true;
    };
    virtual void createPngSpr(const FightEffectElement& element, const Placement& place);
    virtual void createPlistSpr(const FightEffectElement& element, const Placement& place);
    virtual void createSpineSpr(const FightEffectElement& element, const Placement& place);
    virtual void createParticleSpr(const FightEffectElement& element, const Placement& place);
    void removeEffectSpr(engine::Node& holder);

protected:
    // Shared with the status markers, which play no script.
    void setEntry(const FightEffectEntry& entry, int ownerSlot);
    bool initItem(FightReport report, const FightEffectEntry& entry, int ownerSlot);

private:
    std::string folder() const;
    float dir() const { return flipped_ ? -1.f : 1.f; }
    engine::Vec2 slot(int index) const;
    engine::Vec2 own() const { return slot(entry_.posIndex); }
    engine::Vec2 enemyCentre(bool useBottomRight) const;
    // Where the elements of a block start, by its position mode.
    std::vector<engine::Vec2> adjustSpr(const FightEffectElement& element) const;
    // The move of element i, and the angle it turns to.
    engine::Vec2 adjustMovePt(const FightEffectElement& element, int index, float& angle) const;
    void adjustPng(engine::Sprite& sprite, const FightEffectElement& element, const Placement& place) const;
    float faceEnemyAngle(engine::Vec2 reference) const;
    // Effect 4 measures its x from the stage centre to the first target.
    int specialTargetX(const FightEffectElement& element) const;
    // The continuation and the call of an element, as its block times them.
    void scheduleCall(int call);
    engine::Action* continuation();
    void finishReading();

    FightEffectEntry entry_;
    int ownerSlot_ = 0;
    bool flipped_ = false;
    bool running_ = false;
    bool callScheduled_ = false;
    std::vector<FightEffectElement> blocks_;
    std::size_t nextBlock_ = 0;
};
