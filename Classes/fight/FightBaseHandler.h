#pragma once

// The playback of a battle. The server decides every action; this takes the oldest queued sequence of the battle
// model, plays it step by step through the fighters and their effects, tells the server when the player is next,
// drops the sequence and takes the next, until the battle is over. Each step waits for the reports of the work it
// started: fighters and effects report to runFightStep, skill animations to SkillActionEnd.
//
// The screen half (FightBaseHandlerHud.cpp) builds the stage, the skill bar, the auto-fight and escape buttons, the SP
// and boss bars, the status popups and the chat bubbles.

#include "engine/Layer.h"
#include "gamebase/Handlers.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace engine {
class Menu;
class MenuItem;
class Sprite;
} // namespace engine
namespace vx {
class rsp_fight_seqfinish;
}
class FightBaseNode;
class FightBtnSkill;
class FightTeam;
class VXGameFightObjMember;
class VXGameFightSeq;
class VXGameRoundInitSeq;
struct GameRoomChatMsg;

class FightBaseHandler : public engine::Layer {
public:
    // Children of the driver.
    static constexpr int kRoundTag = 10001;
    static constexpr int kSpBarTag = 10002;
    static constexpr int kRunAwayQuestionTag = 70003;
    static constexpr int kAutoFightTag = 70004;
    static constexpr int kWaitingTag = 70005;
    static constexpr int kLeftBufAreaTag = 80000;
    static constexpr int kRightBufAreaTag = 80001;
    static constexpr int kLeftBufPopupTag = 80002;
    static constexpr int kRightBufPopupTag = 80003;
    // On a boss bar.
    static constexpr int kBossBarTag = 1;
    static constexpr int kBossHpTimerTag = 70000;
    static constexpr int kBossHpTextTag = 70001;
    static constexpr int kBossPercentTag = 70002;

    // The skill whose blows follow each other faster, and whose effects count its behaviours.
    static constexpr int kDashSkill = 330101;
    static constexpr int kSkillButtons = 4;

    ~FightBaseHandler() override;
    static FightBaseHandler* create();
    virtual bool init() { return true; }

    void setFightType(int type) { fightType_ = type; }
    int getFightType() const { return fightType_; }

    // The stage and the controls, for the battle the model holds.
    void initFightScene();
    // Plays the first sequence. False without a battle.
    bool startGame();
    void update(float seconds) override;

    // The reports.
    void runFightStep();
    void SkillActionEnd();
    void EscapeOver();

    virtual void clickSkillBtn(engine::Node& button);
    virtual void beginFight();
    virtual void endFight();
    virtual void beginRoundInit();
    virtual void endRoundInit();
    virtual void runRoundInitStep();

    void freshTeamMembers();
    void clearDeadNode();
    void sendMsgReqFightReady();
    // True once the battle is over, and the caller must stop.
    bool overGame();
    void onReqFightSeqFinish();
    void onRspFightSeqFinish(const vx::rsp_fight_seqfinish& answer);
    void runEscape(bool rightSide);
    // Shakes the map picture once, after the delay.
    void shakeScene(float delaySeconds);

    // What the fighters and effects ask of the playback.
    FightTeam* getFightTeam() const { return team_; }
    int getBehaviorIndex() const { return behaviorIndex_; }
    int getStep() const { return step_; }
    int getHitRound() const { return hitRound_; }
    bool isOver() const { return over_; }
    bool isEscaping() const { return escaping_; }
    bool isFinished() const { return finished_; }
    engine::Node* getBackground() const { return background_; }

    // The screen half.

    engine::Sprite* RenderTextureFromMap(engine::Size size);
    void refreshSkillBtn(int sp);
    void EnableUserSkill(bool enabled);
    void clickAutoBtn();
    void clickCancelBtn();
    void clickRunAwayBtn();
    bool onSureRunAway(bool ok);
    void onEscapeFail();
    void addBoss(const VXGameFightObjMember& member);
    void updataRealTimeHp(int fighterIndex, int hp);
    void clickShowBufDesc(engine::Node& area);
    void destroyLeftBufDescLayer();
    void destroyRightBufDescLayer();
    void checkMsg(const GameRoomChatMsg& message);

    // HP × 100 / maximum, computed wide; 0 for a maximum of 0 or less.

private:
    enum class Mode { Fight, RoundInit };

    // The steps of a fight sequence.
    void runTracerPass(VXGameFightSeq& sequence);
    void runHitPass(VXGameFightSeq& sequence);
    void runReactionPass(VXGameFightSeq& sequence);
    void runReactionTracers(VXGameFightSeq& sequence);
    void runReactionHits(VXGameFightSeq& sequence);
    void runRevivePass(VXGameFightSeq& sequence);
    void runReviveTracers(VXGameFightSeq& sequence);
    void runReviveHits(VXGameFightSeq& sequence);
    void finishMoveBack(VXGameFightSeq& sequence);
    // Runs runFightStep after that long; at once for 0.
    void stepAfter(float seconds);
    float hitSpacing(const VXGameFightSeq& sequence) const;
    // In milliseconds: a later hit round lands later, on blows, reactions and revives alike.
    int hitDelay(const VXGameFightSeq& sequence) const;
    void dropUnplayable(const char* why);

    FightBaseNode* fighter(int index) const;
    FightBaseNode* ownFighter() const;
    std::vector<FightBaseNode*> fighters() const;
    bool isSideDown(int firstSlot) const;
    void leaveFight();
    void showWaitingFor(const vx::rsp_fight_seqfinish& answer);

    // The screen half.
    void addBackground();
    void addTeam();
    void addBufAreas();
    void addRound();
    void addSkillBar();
    void addControls();
    void addAutoFight();
    void reportGuideTargets();
    void setRound(int round);
    void showAutoPoints(bool shown);
    void setSpBar(int sp);
    int spBarValue() const;
    bool isSkillSelected() const;
    int selectedSkill() const;
    void destroySkillSelectedEffect();
    std::vector<FightBtnSkill*> skillButtons() const;
    void showBufDesc(bool rightSide);
    void showBossHp(engine::Node& bar, int hp, int maxHp);

    int fightType_ = 0;
    engine::Ref<engine::Node> background_;
    engine::Ref<FightTeam> team_;

    bool ready_ = false;
    bool over_ = false;
    bool escaping_ = false;
    bool escapingRight_ = false;
    Mode mode_ = Mode::Fight;
    int step_ = 0;
    int behaviorIndex_ = 0;
    int hitCount_ = 0;
    int hitRound_ = 0;
    int reactCount_ = 0;
    int reviveCount_ = 0;
    int animationCount_ = 0;
    bool finished_ = false;
    bool leftFight_ = false;
    // Tells the delayed steps of an earlier sequence apart.
    int playId_ = 0;
    long long allDeadTime_ = 0;

    struct BossBar {
        engine::WeakRef<engine::Node> bar;
        int fighterIndex;
        int maxHp;
    };

    engine::Ref<engine::Menu> skillMenu_;
    engine::Ref<engine::Menu> controlMenu_;
    std::vector<BossBar> bossBars_;
    // The places in `bossBars_` of each fighter's bars.
    std::unordered_map<int, std::vector<std::size_t>> bossBarsOf_;
    engine::Ref<engine::Node> skillBar_;
    engine::Ref<engine::Node> bossLayer_;
    engine::Ref<engine::Node> bubbleLayer_;
    engine::Ref<engine::MenuItem> autoButton_;
    engine::Ref<engine::MenuItem> cancelButton_;
    bool canUseSkill_ = true;

    Handlers handlers_;
};
