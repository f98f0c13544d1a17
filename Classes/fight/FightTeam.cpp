/*
 * Keeps the fighters of a battle and the layers they are drawn in, and gives the effects their
 * turns. The slot ties things together: it is the tag of a fighter, of its effects and of its
 * status emitters, and it chooses the row layer. Effects come in through addEffect, get a turn a
 * frame from updata, and leave when that turn returns false or when clearLayerByIndex takes them
 * off. The layers are bare pointers into the child list, so code that uses them checks for null,
 * which is what stopAllChildrenAction leaves behind.
 */
#include "fight/FightTeam.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "fight/FightBaseEffect.h"
#include "fight/FightEffectLayer.h"
#include "fight/FightMonster.h"
#include "fight/FightPreLoadMgr.h"
#include "fight/FightRole.h"
#include "gamebase/Text.h"
#include "gamebase/loading/VXGameParticleManager.h"
#include "particles/ParticleEffect.h"

namespace {

// The fighter layers of the rows, and the effect layers around them.
constexpr int kTopRow = 1;
constexpr int kMiddleRow = 3;
constexpr int kBottomRow = 5;
constexpr int kOverAll = 6;
constexpr int kBehindAll = 0;
constexpr std::array kEffectLayersOnly{0, 2, 4, 6};

int hudIndexOf(int rowLayer)
{
    return rowLayer == kTopRow ? 0 : rowLayer == kMiddleRow ? 1 : 2;
}

// "fight/buf/conf_N.txt" holds the name of a status effect's particle, and nothing else.
std::string statusParticleName(int effectId)
{
    const std::string file = formatText("fight/buf/conf_%d.txt", effectId);
    if (!engine::files::exists(file))
        return {};
    std::string name = engine::files::read(file).value_or("");
    const auto first = name.find_first_not_of(" \t\r\n");
    const auto last = name.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}

} // namespace

FightTeam* FightTeam::create(engine::Size size)
{
    auto* team = engine::make<FightTeam>();
    return team->initItem(size) ? team : nullptr;
}

bool FightTeam::initItem(engine::Size size)
{
    setSize(size);
    const auto addLayer = [this, size](engine::Layer* layer, std::optional<int> tag) {
        layer->setSize(size);
        layer->setPosition({0, 0});
        addChild(layer, {}, tag);
    };
    // An effect layer's tag is its index, 0 to 6. A row's status layer follows it into the child
    // list without a tag, so around the top row the order is layer 1, its status layer, then layer
    // 2.
    for (int i = 0; i < kEffectLayers; ++i) {
        effectLayers_[i] = FightEffectLayer::create();
        addLayer(effectLayers_[i], i);
        // Each row's status particles are drawn just in front of its fighters.
        const int row = i == kTopRow ? 0 : i == kMiddleRow ? 1 : i == kBottomRow ? 2 : -1;
        if (row >= 0) {
            hudLayers_[row] = engine::Layer::create();
            addLayer(hudLayers_[row], {});
        }
    }
    return true;
}

FightBaseNode* FightTeam::addTeammate(const VXGameFightObjMember& member, FightReport report)
{
    // A fighter outside the slots would stand on no layer, where its actions never run and never report.
    if (member.getMemberHp() < 1 || !FightSlotTable::isValid(member.getIndex()))
        return nullptr;
    FightBaseNode* fighter = nullptr;
    switch (member.getMemberType()) {
    case FightBaseNode::kRole:
        fighter = FightRole::create(member);
        break;
    case FightBaseNode::kPet:
    case FightBaseNode::kMonster:
    case FightBaseNode::kBoss:
        fighter = FightMonster::create(member);
        break;
    default:
        return nullptr;
    }
    if (!fighter)
        return nullptr;
    const int slot = member.getIndex();
    fighter->setCallback(std::move(report));
    fighter->setPosition(FightPreLoadMgr::getInstance()->getNodePoint(slot));
    fighter->setTag(slot);
    if (effectLayers_[rowLayerOf(slot)])
        effectLayers_[rowLayerOf(slot)]->addChild(fighter);
    fighters_.emplace_back(fighter);
    fighter->ResetNode(member);
    return fighter;
}

FightBaseNode* FightTeam::getTeammate(int slot) const
{
    for (const auto& fighter : fighters_)
        if (fighter->tag() == slot)
            return fighter;
    return nullptr;
}

// Takes the fighter off the list but leaves its node on the row layer. From then on getTeammate no
// longer finds it, and effects for its slot are placed at the slot's fixed point.
void FightTeam::removeTeamMembers(FightBaseNode* fighter)
{
    std::erase(fighters_, fighter);
}

int FightTeam::rowLayerOf(int slot)
{
    switch (slot) {
    case 2:
    case 3:
    case 8:
    case 9:
    case 14:
    case 15:
        return kTopRow;
    case 1:
    case 4:
    case 7:
    case 10:
    case 13:
    case 16:
        return kMiddleRow;
    default:
        return kBottomRow;
    }
}

// Neighbouring rows share a layer: for the middle row 3, type 0 gives 2, which is also in front of
// the top row, and type 1 gives 4, which is also behind the bottom row. For the three row layers
// the result is even, so an effect never lands among the fighters.
int FightTeam::effectLayerFor(int rowLayer, int layerType)
{
    switch (layerType) {
    case 0:
        return rowLayer - 1;
    case 1:
        return rowLayer + 1;
    case 2:
    case 20:
        return kOverAll;
    default:
        return kBehindAll;
    }
}

// Goes by where the owner stands now rather than by its slot, so a fighter that has moved to
// another row gets its effects drawn there. Slots 0, 1 and 2 give the heights of the three rows,
// and an owner between two heights counts as in the upper one.
int FightTeam::rowLayerOfOwner(int ownerSlot) const
{
    const FightBaseNode* owner = getTeammate(ownerSlot);
    if (owner) {
        const FightPreLoadMgr& slots = *FightPreLoadMgr::getInstance();
        const float y = owner->y();
        if (y <= slots.getNodePosition(0, 1))
            return kBottomRow;
        if (y <= slots.getNodePosition(1, 1))
            return kMiddleRow;
        if (y <= slots.getNodePosition(2, 1))
            return kTopRow;
    }
    // An owner that has gone, or stands above the top row: the row of its slot.
    return rowLayerOf(ownerSlot);
}

void FightTeam::addEffect(int ownerSlot, int layerType, engine::Node* effect, int z)
{
    if (!effect)
        return;
    FightEffectLayer* layer = getEffectLayer(effectLayerFor(rowLayerOfOwner(ownerSlot), layerType));
    // Without layers the stage has been taken down for another battle, whose driver must not hear of this one.
    if (!layer)
        return;
    const FightBaseNode* owner = getTeammate(ownerSlot);
    effect->setPosition(owner ? owner->position() : FightPreLoadMgr::getInstance()->getNodePoint(ownerSlot));
    layer->addChild(effect, z, ownerSlot);
}

void FightTeam::addEffectParticle(int ownerSlot, int layerType, engine::Vec2 offset, const std::string& name, bool flip,
                                  float rotation)
{
    FightEffectLayer* layer = getEffectLayer(effectLayerFor(rowLayerOfOwner(ownerSlot), layerType));
    if (!layer)
        return;
    const FightBaseNode* owner = getTeammate(ownerSlot);
    const engine::Vec2 at = owner ? owner->position() : FightPreLoadMgr::getInstance()->getNodePoint(ownerSlot);
    if (!layer->addEffectParticle(at + offset, name, flip, rotation))
        engine::log("[er] no particle {}", name);
}

void FightTeam::clearLayerByIndex(int slot)
{
    // The references keep the effects alive between their removal and settle, which runs after the
    // scan so that what the driver does in answer can't disturb the loop.
    std::vector<engine::Ref<FightBaseEffect>> removed;
    // The fighter layers 1, 3 and 5 must stay out of this scan: a fighter's tag is its slot too,
    // so it would be taken off along with its effects.
    for (int index : kEffectLayersOnly) {
        FightEffectLayer* layer = effectLayers_[index];
        if (!layer)
            continue;
        for (const auto& child : layer->children())
            if (child->tag() == slot) {
                if (auto* effect = dynamic_cast<FightBaseEffect*>(child.get()))
                    removed.emplace_back(effect);
                layer->removeChild(child, true);
            }
    }
    // Taken off before their time, they still tell the driver.
    for (const auto& effect : removed)
        effect->settle();
}

void FightTeam::stopAllChildrenAction()
{
    stopAllActions();
    for (const auto& fighter : fighters_)
        fighter->stopAllActions();
    for (FightEffectLayer* layer : effectLayers_)
        if (layer)
            layer->clear();
    removeAllChildren(true);
    // The child list owned the layers, so these pointers could dangle now. Set to null, they make
    // later calls such as addEffect, addHud and updata do nothing.
    effectLayers_.fill(nullptr);
    hudLayers_.fill(nullptr);
}

FightEffectLayer* FightTeam::getEffectLayer(int index) const
{
    return index >= 0 && index < kEffectLayers ? effectLayers_[index] : nullptr;
}

engine::Layer* FightTeam::getHudLayerOfRow(int rowLayer) const
{
    return hudLayers_[hudIndexOf(rowLayer)];
}

// A status effect has one batch per row, tagged with the effect's id, and in it one emitter per
// fighter, tagged with the slot. A second call for the same slot and effect changes nothing.
void FightTeam::addHud(int slot, int effectId)
{
    const FightBaseNode* fighter = getTeammate(slot);
    engine::Layer* layer = getHudLayerOfRow(rowLayerOf(slot));
    if (!fighter || !layer)
        return;
    engine::ParticleEffect* emitter = nullptr;
    if (auto* batch = layer->childByTag<engine::ParticleBatch>(effectId)) {
        if (batch->childByTag(slot))
            return;
        emitter = batch->addEffect();
    } else {
        const std::string name = statusParticleName(effectId);
        auto* made = name.empty()
                         ? nullptr
                         : engine::ParticleBatch::create(VXGameParticleManager::getInstance()->getParticle(name));
        if (!made) {
            engine::log("[er] status effect {} has no particle", effectId);
            return;
        }
        made->setPosition({0, 0});
        layer->addChild(made, {}, effectId);
        // A new batch may bring an emitter along. The first fighter takes that one, since adding
        // another beside it would leave an emitter without a slot.
        const auto emitters = made->effects();
        emitter = emitters.empty() ? made->addEffect() : emitters.front().get();
    }
    emitter->setSpace(engine::ParticleSpace::Attached);
    emitter->setFlippedX(slot <= 8);
    emitter->setPosition(fighter->position());
    emitter->setTag(slot);
    emitter->start();
}

// Does nothing once the fighter is off the list, so it has to be called before removeTeamMembers.
// The last emitter takes its batch with it, and the next addHud for that effect builds a new one.
void FightTeam::removeHud(int slot, int effectId)
{
    engine::Layer* layer = getHudLayerOfRow(rowLayerOf(slot));
    auto* batch = layer ? layer->childByTag<engine::ParticleBatch>(effectId) : nullptr;
    if (!getTeammate(slot) || !batch)
        return;
    if (batch->childCount() > 1)
        batch->removeChildByTag(slot);
    else
        batch->removeFromParent(true);
}

void FightTeam::moveStatusParticles()
{
    for (engine::Layer* layer : hudLayers_) {
        if (!layer)
            continue;
        for (const auto& batch : layer->children())
            for (const auto& emitter : batch->children())
                if (const FightBaseNode* fighter = getTeammate(emitter->tag()))
                    emitter->setPosition(fighter->position());
    }
}

void FightTeam::runEffects(FightEffectLayer& layer)
{
    // An effect's turn can reach the driver, which may take the stage down. The reference keeps
    // this layer valid until the loop ends.
    engine::Ref<FightEffectLayer> keep(&layer);
    // After a finished effect the scan starts again from the first child; before the next one in the copy, it would
    // find only those that the layer has gained since the copy was taken, so a new copy is taken only then.
    for (bool restart = true; restart;) {
        restart = false;
        const std::uint64_t additions = layer.additions();
        for (const auto& child : layer.children()) {
            auto* effect = dynamic_cast<FightBaseEffect*>(child.get());
            // The parent check skips a child of the copy that an earlier effect's turn has taken
            // off the layer.
            if (!effect || effect->isUpdated() || child->parent() != &layer)
                continue;
            // Marked before its turn, so that a restarted scan passes it by and it doesn't play
            // twice in one frame.
            effect->setUpdated(true);
            if (!effect->updata()) {
                layer.removeChild(effect, true);
                if (layer.additions() != additions) {
                    restart = true;
                    break;
                }
            }
        }
    }
}

void FightTeam::updata(float /*seconds*/)
{
    moveStatusParticles();
    // The marks are cleared in all four effect layers before the first turn is given, so that
    // runEffects can tell who has had a turn in this frame.
    for (int index : kEffectLayersOnly) {
        FightEffectLayer* layer = effectLayers_[index];
        if (!layer)
            continue;
        layer->updata();
        for (const auto& child : layer->children())
            if (auto* effect = dynamic_cast<FightBaseEffect*>(child.get()))
                effect->setUpdated(false);
    }
    for (int index : kEffectLayersOnly)
        if (FightEffectLayer* layer = effectLayers_[index])
            runEffects(*layer);
}
