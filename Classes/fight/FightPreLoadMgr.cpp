/*
 * Requests the pictures of coming skill effects before they are played and drops those of the
 * sequence that is over. listA_ belongs to sequence 0 and listB_ to sequence 1. preloadImage fills
 * the first empty one, and clearAlreadyOverTexture removes the textures of listA_ and moves listB_
 * into its place, leaving room for the next. Each list thus records both what was requested and
 * what has to be removed later.
 */
#include "fight/FightPreLoadMgr.h"

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "fight/SceneFight.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "gamebase/loading/CCImageDecode.h"
#include "logic/battle/VXGameFightMgr.h"
#include "logic/battle/VXGameSkillMgr.h"

namespace {

constexpr int kRole = 1;

// The effect set that the attacker of a sequence shows, by its figure's sex.
const VXGameSkillEffect* attackerEffects(const VXGameFightScene& battle, const VXGameFightSeq& seq,
                                         const VXGameSkillItem& skill)
{
    for (const auto& member : battle.getFightObjMember()) {
        if (member.getIndex() != seq.getAttackIndex())
            continue;
        // Only a role's sex is looked up; other members keep 1 and so use the male set.
        int sex = 1;
        int phyle = 0;
        if (member.getMemberType() == kRole)
            GameComm::getSexAndPhyle(member.getMemberId(), sex, phyle);
        return sex == 0 ? skill.getFemale() : skill.getMale();
    }
    return nullptr;
}

} // namespace

FightPreLoadMgr::FightPreLoadMgr() : slots_(engine::winSize()) {}

FightPreLoadMgr::~FightPreLoadMgr() = default;

// Axis 0 gives x, any other value y.
float FightPreLoadMgr::getNodePosition(int slot, int axis) const
{
    const engine::Vec2 point = slots_.at(slot);
    return axis == 0 ? point.x : point.y;
}

void FightPreLoadMgr::preloadImage()
{
    // At most one sequence is handled per call. A list that stays empty, because the fight, the
    // skill or its pictures were not found, is tried again on the next call, and the second is not
    // reached until the first has something in it.
    if (listA_.empty())
        preloadSequence(listA_, 0);
    else if (listB_.empty())
        preloadSequence(listB_, 1);
}

void FightPreLoadMgr::preloadSequence(std::vector<std::string>& list, int seqIndex)
{
    VXGameFightMgr* fights = VXGameFightMgr::existing();
    const VXGameFightScene* battle = fights ? fights->getFightScene() : nullptr;
    const VXGameFightSeq* seq = fights ? fights->getFight(seqIndex) : nullptr;
    const VXGameSkillMgr* skills = VXGameSkillMgr::existing();
    const VXGameSkillItem* skill = seq && skills ? skills->findSkillItem(seq->getSkillId()) : nullptr;
    if (!battle || !seq || !skill)
        return;
    const VXGameSkillEffect* effects = attackerEffects(*battle, *seq, *skill);
    if (!effects)
        return;
    // A skill can draw on three effect lists: one before it, its main one and its tracer. Each
    // entry names a folder that may have its own preload.txt.
    for (int listId : {skill->getPreEffectId(), effects->effectId, effects->tracerEffectId}) {
        int count = 0;
        for (const confData& entry : SceneFight::parseConf(listId, count, seq->getSkillId(), 0))
            parseFolder(list, entry.effectId);
    }
    requestAll(list);
}

void FightPreLoadMgr::requestAll(const std::vector<std::string>& list)
{
    for (const auto& path : list)
        CCImageDecode::shareCCImageDecode()->appendImageData(
            {path, pictures_.holder(), CCImageDecodeData::Format::Png});
}

void FightPreLoadMgr::parseFolder(std::vector<std::string>& list, int effectId)
{
    const std::string file = formatText("fight/effect/eff_%d/preload.txt", effectId);
    if (!engine::files::exists(file))
        return;
    const std::string text = engine::files::read(file).value_or("");
    constexpr std::size_t kLongestName = 127;
    std::string name;
    for (const char c : text) {
        if (c == ';') {
            // "a; b;" gives two pictures, as blanks and line breaks are dropped wherever they
            // stand. Empty names are passed over, and a last name without its ';' is not taken.
            if (!name.empty())
                list.push_back(formatText("fight/effect/eff_%d/%s.png", effectId, name.substr(0, kLongestName)));
            name.clear();
        } else if (c != '\n' && c != '\r' && c != '\t' && c != ' ') {
            name += c;
        }
    }
}

void FightPreLoadMgr::clearAlreadyOverTexture()
{
    engine::frameCache().removeUnused();
    if (!listA_.empty()) {
        for (const auto& path : listA_)
            engine::textureCache().remove(path);
        listA_.clear();
    }
    // The move happens even when listA_ was empty, so the later sequence always becomes the
    // current one.
    listA_ = std::move(listB_);
    // A vector that was moved from has no promised contents, and preloadImage relies on this one
    // being empty.
    listB_.clear();
}
