#pragma once

// One fighter on the battle stage: the figure with its HP and SP bars, its floating words, its status icons and
// status effects, and the actions that the fight driver asks of it. Every action ends with the fighter's report to
// the driver; the effects that it starts carry the same report. The fighter team creates the fighters, gives each
// its slot position, its slot as tag and its report.

#include "engine/Node.h"
#include "fight/FightReport.h"
#include "logic/battle/VXGameFightScene.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class ProgressBar;
class Sprite;
class SpriteFrame;
} // namespace engine
class FightBaseHud;
class FightHit;
class FightTeam;
class VXGameSkillItem;
struct VXGameSkillEffect;

// HP and SP bars show value × 100 / maximum, worked out wide; 0 % when there is no maximum.
int fightPercent(long long value, long long maximum);

// The loaded sheet frames nameOf(first), nameOf(first + 1) and so on, up to the first that is not there, where a
// sheet's end is no fault.
std::vector<engine::SpriteFrame*> fightFrames(const std::function<std::string(int)>& nameOf, int first, int last);

class FightBaseNode : public engine::Node {
public:
    static constexpr int kFigureTag = 60000;
    static constexpr int kRiseTag = 99;
    static constexpr int kSkill330101 = 330101;
    // What kind of entry a hit comes from.
    enum HitKind { kBehaviourHit, kReactHit, kReviveHit, kRoundStartHit };
    // Member kinds.
    static constexpr int kRole = 1;
    static constexpr int kPet = 2;
    static constexpr int kMonster = 3;
    static constexpr int kBoss = 4;

    static FightBaseNode* create(const VXGameFightObjMember& member);
    ~FightBaseNode() override;

    const VXGameFightObjMember* getMember() const { return member_ ? &*member_ : nullptr; }
    int getSlot() const { return tag(); }
    void setCallback(FightReport report) { callback_ = std::move(report); }
    const FightReport& getCallback() const { return callback_; }

    virtual bool initItem(const VXGameFightObjMember& member);
    virtual void initFightActoin();
    virtual void initStandAction() {}
    virtual void runStandAction();
    virtual void runPreEffect(int skillId);
    virtual void runMoveToAction(int skillId);
    virtual void runSkillAction(int kind, int skillId, FightReport report);
    virtual void skillEffect();
    virtual void runSkillTracer(int skillId);
    virtual void runHittedAction(int strikerIndex, int kind, int listPosition, int delayMs);
    virtual void hittedBehave(engine::Node& node, int listPosition);
    virtual void runDeadAction();
    virtual void runMoveBackAction();
    virtual void initDirection() {}
    virtual void showSkillSelectedEffect() {}
    virtual void destroySkillSelectedEffect() {}

    // Floating words (see FightJumpWord), at a random offset above the figure.
    void addJumpWord(int kind, std::string_view text, int a, int b);
    void doLayoutOfJumpWord();
    void ResetHud();
    // The HP, the SP and the complete set of status effects from a member record.
    void ResetNode(const VXGameFightObjMember& member);
    // Applies one status record of a kind (FightBaseHud::Kind).
    void createHud(const VXGameFightObjHud& record, int kind);
    void updataBufLayer();
    void nodeHpAndHudhange();
    void playHittedSound(int fighterIndex, int changeHp);
    void shouldplayHittedSound();
    std::vector<engine::SpriteFrame*> createSkillActionArray(int skillId) const;
    void runEscapeAction(FightReport report);
    void destroyFromeTeam();
    void showRedSprite();
    void hideRedSprite();

    // The HP bar keeps the HP as its tag, the SP bar the SP.
    int getHp() const;
    int getMaxHp() const;
    int getSp() const;
    // Shows an HP (clamped to 0..max HP) and keeps it.
    void showHp(int hp);
    void showSp(int sp);
    engine::ProgressBar* getHpBar() const { return hpBar_; }
    engine::ProgressBar* getSpBar() const { return spBar_; }
    float getFigureHeight() const { return figureHeight_; }
    bool isFemale() const { return female_; }
    bool isDead() const { return dead_; }
    bool isEscaping() const { return escaping_; }
    bool hasLeftTeam() const { return leftTeam_; }
    int getCurSkillId() const { return skillId_; }
    engine::Sprite* getFigure() const;
    engine::Node* getJumpWordLayer() const { return wordLayer_; }
    engine::Node* getHudLayer() const { return hudLayer_; }
    engine::Node* getBufIconLayer() const { return iconLayer_; }
    std::vector<FightBaseHud*> getHuds() const;

protected:
    void setMember(const VXGameFightObjMember& member);
    // The figure, tagged, anchored at its foot, scaled and turned for its side.
    engine::Sprite* addFigure(float scale, bool flipped);
    // What both kinds of fighter show around the figure: status icons, shadow, HP and SP bars and the name. The HP bar
    // first keeps the given value.
    void addFigureParts(int hpTag, engine::Color nameColor);
    // The skill's effect set for this figure's sex; null for an unknown skill.
    const VXGameSkillEffect* effectSetOf(const VXGameSkillItem& skill) const;
    FightTeam* team() const;
    void playEffectList(int listId, int ownerIndex, int z, int skillId);
    void addReportOnly(int z);
    // In a later frame, so that the driver has counted what it waits for.
    void reportLater(const FightReport& report);
    void createIconLayer(engine::Vec2 at);
    void makeLayers();
    void setFigureHeight(float height) { figureHeight_ = height; }
    void setFemale(bool female) { female_ = female; }
    void rememberSkill(int skillId) { skillId_ = skillId; }
    void setBars(engine::ProgressBar* hp, engine::ProgressBar* sp);
    const std::vector<engine::Ref<engine::SpriteFrame>>& attackFrames(int list) const { return attacks_.at(list); }
    void setStandAnimation(engine::Animation* animation);
    engine::Animation* getStandAnimation() const;
    // The frames of the figure's fight sheet, for roles and for monsters.
    std::string fightSheet() const;

private:
    // One fighter's share of a hit: the target's, or the attacker's.
    struct HitPart {
        int index = -1;
        int changeHp = 0;
        int effect = 0;
        const FightHit* hit = nullptr;
        bool attacker = false;
    };
    // The entry of the hit being taken, by its kind and list position; null when it is gone.
    const FightHit* currentHit(int& attackIndex) const;
    void applyHit(const HitPart& part, bool deathAllowed);
    // Skill 330101 shows its blows its own way; whether this one may show a death.
    bool specialSkillChange(int change, int& shownChange) const;
    bool isListedAlive() const;
    void applyStatusLists(const FightHit& hit, bool attacker);
    void removeMissingHuds();
    void playTypeSound() const;

    std::optional<VXGameFightObjMember> member_;
    FightReport callback_;
    engine::ProgressBar* hpBar_ = nullptr;
    engine::ProgressBar* spBar_ = nullptr;
    float figureHeight_ = 0;
    bool female_ = false;
    int skillId_ = 0;
    int hitKind_ = kBehaviourHit;
    int hitPosition_ = 0;
    engine::Node* wordLayer_ = nullptr;
    engine::Node* hudLayer_ = nullptr;
    engine::Node* iconLayer_ = nullptr;
    bool escaping_ = false;
    bool leftTeam_ = false;
    bool dead_ = false;
    engine::Ref<engine::Animation> stand_;
    std::array<std::vector<engine::Ref<engine::SpriteFrame>>, 4> attacks_;
};
