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
class Sprite;
}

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

    int getLayerType() const { return entry_.layerType; }
    int getEffectId() const { return entry_.effectId; }
    int getOwnerSlot() const { return ownerSlot_; }
    bool isFlipped() const { return flipped_; }
    bool isRunning() const { return running_; }

    virtual void parseFile();
    // Lays out and starts the elements of one block.
    virtual void createSprAndAction(const FightEffectElement& element);
    virtual void createPngSpr(const FightEffectElement& element, engine::Vec2 at, engine::Vec2 move, float angle,
                              int call);
    virtual void createPlistSpr(const FightEffectElement& element, engine::Vec2 at, engine::Vec2 move, float angle,
                                int call);
    virtual void createSpineSpr(const FightEffectElement& element, engine::Vec2 at, engine::Vec2 move, float angle,
                                int call);
    virtual void createParticleSpr(const FightEffectElement& element, engine::Vec2 at, engine::Vec2 move, float angle,
                                   int call);
    void removeEffectSpr(engine::Node& holder);

protected:
    // Shared with the status markers, which play no script.
    void setEntry(const FightEffectEntry& entry, int ownerSlot);
    bool initItem(FightReport report, const FightEffectEntry& entry, int ownerSlot);

private:
    std::string folder() const;
    float dir() const { return flipped_ ? -1.f : 1.f; }
    // Each element's place and move, by its position mode.
    std::vector<engine::Vec2> adjustSpr(const FightEffectElement& element) const;
    engine::Vec2 adjustMovePt(const FightEffectElement& element, int index, float& angle) const;
    void adjustPng(engine::Sprite& sprite, const FightEffectElement& element) const;
    float faceEnemyAngle(const FightEffectElement& element) const;
    int specialTargetX(const FightEffectElement& element) const;
    void runCall(engine::Node& node, int call);
    void continueLater(engine::Node& node, int delayMs);
    void startReading();

    FightEffectEntry entry_;
    int ownerSlot_ = 0;
    bool flipped_ = false;
    bool running_ = false;
    std::vector<FightEffectElement> blocks_;
    std::size_t nextBlock_ = 0;
};
