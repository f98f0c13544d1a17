#pragma once

// The battle stage: the fighters of both sides in their 18 slots, and the layers that effects and status particles
// are drawn in. Fighters stand in three rows, each between effect layers, so that an effect can be drawn just behind
// or just in front of its fighter's row, or over everything. Every frame it gives each effect one turn and removes
// the finished ones; that pass drives every effect script, and with them the fight driver.

#include "engine/Layer.h"
#include "fight/FightReport.h"

#include <array>
#include <string>
#include <vector>

class FightBaseNode;
class FightEffectLayer;
class VXGameFightObjMember;

class FightTeam : public engine::Layer {
public:
    static constexpr int kEffectLayers = 7;

    static FightTeam* create(engine::Size size);

    // Null for a member that is not drawn: no HP, a kind without a figure, or a place outside the slots.
    FightBaseNode* addTeammate(const VXGameFightObjMember& member, FightReport report);
    FightBaseNode* getTeammate(int slot) const;
    void removeTeamMembers(FightBaseNode* fighter);
    const std::vector<engine::Ref<FightBaseNode>>& getTeammates() const { return fighters_; }

    // Places an effect on its owner's slot, in the layer that its layer type chooses.
    void addEffect(int ownerSlot, int layerType, engine::Node* effect, int z);
    void addEffectParticle(int ownerSlot, int layerType, engine::Vec2 offset, const std::string& name, bool flip,
                           float rotation);
    // Removes the effects of that owner.
    void clearLayerByIndex(int slot);
    void stopAllChildrenAction();

    // Status particles.
    void addHud(int slot, int effectId);
    void removeHud(int slot, int effectId);

    void updata(float seconds);

    // E0..E6.
    FightEffectLayer* getEffectLayer(int index) const;
    // The layer of the row that the slot stands in: 5 bottom, 3 middle, 1 top.
    static int rowLayerOf(int slot);
    // The effect layer for an owner's row and a layer type.
    static int effectLayerFor(int rowLayer, int layerType);
    engine::Layer* getHudLayerOfRow(int rowLayer) const;

private:
    bool initItem(engine::Size size);
    int rowLayerOfOwner(int ownerSlot) const;
    void moveStatusParticles();
    void runEffects(FightEffectLayer& layer);

    std::vector<engine::Ref<FightBaseNode>> fighters_;
    std::array<FightEffectLayer*, kEffectLayers> effectLayers_{};
    std::array<engine::Layer*, 3> hudLayers_{}; // top, middle, bottom row
};
