/*
 * Plays a battle from the queue of sequences in VXGameFightMgr, working on the one at the front.
 * While ready_ is set, update starts that sequence through beginFight or beginRoundInit. From then
 * on runFightStep is a state machine that is called again as animations report: step_ says where
 * to go on, and the counters say how many reports are still due. endFight or endRoundInit takes
 * over the fighters' state, tells the server, removes the sequence and sets ready_ again. Between
 * sequences overGame looks for the end of the battle.
 */
#include "fight/FightBaseHandler.h"

#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "dialogs/DialogTip.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Environment.h"
#include "engine/Log.h"
#include "fight/FightBaseNode.h"
#include "fight/FightPreLoadMgr.h"
#include "fight/FightResultDialog.h"
#include "fight/FightSlotTable.h"
#include "fight/FightTeam.h"
#include "fight/SceneFight.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/Saturated.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Text.h"
#include "logic/battle/VXGameFightMgr.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "proto/msg_fight.pb.h"

#include <fmt/format.h>

#include <unordered_set>

namespace act = engine::act;
using engine::Node;

namespace {

constexpr TextId kWaitingFor{1067};
constexpr TextId kWaitingForEnd{1068};
constexpr TextId kRightSideFlees{804};
constexpr TextId kLeftSideFlees{806};

constexpr int kNoneKind = 0;

constexpr float kHitSpacingMs = 240;
constexpr float kDashHitSpacingMs = 80;
constexpr float kDashFirstHitSpacingMs = 8;
// In seconds, as act::delay takes them, while the hit spacings above are in milliseconds.
constexpr float kBehaviourPause = 0.32f;
constexpr float kAnimationPause = 0.28f;
constexpr float kRoundInitPause = 0.56f;
constexpr int kSecondsUntilGivenUp = 4;

constexpr int kSkipsMarker = 9;
constexpr int kSkipsAttr = 1;
constexpr int kFailedEscapeAttr = 2;

constexpr engine::Color kWaitingColor{240, 237, 215};
constexpr int kWaitingFont = 24;
constexpr float kWaitingBoxWidest = 212;

// The playback steps of a fight sequence.
enum Step {
    // kTracers and kHits alternate, once per pass. When a behaviour has nothing left to play, the
    // playback returns to kSkillAction for the next behaviour, or goes on to kReactions after the
    // last. The reaction steps loop from kReactionsEnd to kReactions and the revive steps from
    // kRevivesEnd to kRevives, until a pass starts nothing.
    kPreEffect,
    kMoveTo,
    kSkillAction,
    kTracers,
    kHits,
    kReactions,
    kReactionTracers,
    kReactionHits,
    kReactionsEnd,
    kRevives,
    kReviveTracers,
    kReviveHits,
    kRevivesEnd,
    kMoveBack,
    kStand,
};

int sideOf(int slot)
{
    return FightSlotTable::sideOf(slot);
}

// The fighters that entries of one list were played on, in this pass and in the passes up to it: each fighter takes
// one hit a pass. Kept as the pass marks its entries, so that no entry looks through the whole list.
class PassRecord {
public:
    template <class Entries>
    PassRecord(const Entries& entries, int pass) : pass_(pass)
    {
        // A negative pass means not played. Say pass 1 is being built, with an entry on fighter 3
        // played in pass 0 and one on fighter 5 in pass 1: soFar_ holds 3 and 5, thisPass_ only 5.
        // A fresh entry on 3 is then due, while one on 5 waits for pass 2.
        for (const auto& entry : entries) {
            if (entry.playedPass >= 0 && entry.playedPass <= pass)
                soFar_.insert(entry.getTargetIndex());
            if (entry.playedPass == pass)
                thisPass_.insert(entry.getTargetIndex());
        }
    }

    // Not played yet, and no other entry on that fighter was played in this pass.
    template <class Entry>
    bool isDue(const Entry& entry) const
    {
        return entry.playedPass == FightHit::kNotPlayed && !thisPass_.contains(entry.getTargetIndex());
    }
    // Whether another entry on that fighter was played in this pass or one before it.
    bool wasPlayedOn(int fighterIndex) const { return soFar_.contains(fighterIndex); }

    template <class Entry>
    void mark(Entry& entry)
    {
        // The pass is written into the entry itself, which outlasts this record: the later tracer
        // and hit steps pick their entries by that number.
        entry.playedPass = pass_;
        soFar_.insert(entry.getTargetIndex());
        thisPass_.insert(entry.getTargetIndex());
    }

private:
    int pass_;
    std::unordered_set<int> soFar_;
    std::unordered_set<int> thisPass_;
};

bool isKnownSkill(int skillId)
{
    return VXGameSkillMgr::getInstance()->findSkillItem(skillId) != nullptr;
}

void leaveFightScene()
{
    engine::Director& director = engine::director();
    // Pops only if the fight scene is on top and another scene lies below it, so a second call
    // cannot take away the scene behind. The selected NPC and task are cleared in either case.
    if (director.sceneCount() > 1 && director.topScene() && director.topScene()->tag() == tags::kFightScene)
        director.popScene();
    CCMyMap::shareMyMap()->setSelectNpc(-1);
    CCMyPlayer::getMyPlayer()->setSelectTask(-1);
}

VXGameFightMgr& battles()
{
    return *VXGameFightMgr::getInstance();
}

int ownIndex()
{
    const VXGameFightScene* battle = battles().getFightScene();
    return battle ? battle->getPlayerIndex() : -1;
}

int battleId()
{
    const VXGameFightScene* battle = battles().getFightScene();
    return battle ? battle->getBattleId() : 0;
}

} // namespace

FightBaseHandler* FightBaseHandler::create()
{
    auto* handler = engine::make<FightBaseHandler>();
    return handler->init() ? handler : nullptr;
}

FightBaseHandler::~FightBaseHandler()
{
    // The handler may still be registered if the final answer never came, and an answer must not
    // reach a destroyed object.
    handlers_.off<vx::rsp_fight_seqfinish>();
}

FightBaseNode* FightBaseHandler::fighter(int index) const
{
    // Null without a team; callers test the result, since a sequence may name a fighter that is
    // not on the stage.
    return team_ ? team_->getTeammate(index) : nullptr;
}

FightBaseNode* FightBaseHandler::ownFighter() const
{
    return fighter(ownIndex());
}

std::vector<FightBaseNode*> FightBaseHandler::fighters() const
{
    // A list of its own, so that clearDeadNode can take members out of the team while it loops.
    std::vector<FightBaseNode*> all;
    if (team_) {
        for (const auto& each : team_->getTeammates())
            all.push_back(each);
    }
    return all;
}

// Starting and the frame

bool FightBaseHandler::startGame()
{
    if (!battles().getFightScene())
        return false;
    const auto kind = battles().getSeqType(0);
    if (kind == VXGameFightMgr::kFightSeq && battles().getFight(0)) {
        beginFight();
    } else if (kind == VXGameFightMgr::kRoundInitSeq && battles().getRoundInitSeq(0)) {
        beginRoundInit();
    } else {
        // With neither kind of sequence at the front, ready_ makes update look again in the next
        // frame.
        ready_ = true;
        overGame();
    }
    return true;
}

void FightBaseHandler::update(float seconds)
{
    // beginFight and beginRoundInit clear ready_, so a sequence plays to its end before the next
    // one starts, while the team goes on being updated in each frame.
    if (ready_) {
        const auto kind = battles().getSeqType(0);
        if (kind == VXGameFightMgr::kFightSeq && battles().getFight(0)) {
            // Done between two sequences, because the steps of a running one look fighters up by
            // index.
            clearDeadNode();
            beginFight();
        } else if (kind == VXGameFightMgr::kRoundInitSeq && battles().getRoundInitSeq(0)) {
            clearDeadNode();
            beginRoundInit();
        } else {
            overGame();
        }
    }
    if (team_)
        team_->updata(seconds);
}

void FightBaseHandler::stepAfter(float seconds)
{
    // Without a pause the step runs inside this call, not in a later frame, so callers must have
    // set step_ and the counters before.
    if (seconds <= 0) {
        runFightStep();
        return;
    }
    // The pause remembers which play it belongs to. If play 7 is waiting and the next sequence has
    // raised playId_ to 8 by the time the pause is over, the call does nothing; otherwise it would
    // push the new sequence one step too far.
    runAction(act::sequence({act::delay(seconds), act::call([this, play = playId_] {
                                 if (play == playId_)
                                     runFightStep();
                             })}));
}

// Round-start sequences

void FightBaseHandler::beginRoundInit()
{
    VXGameRoundInitSeq* sequence = battles().getRoundInitSeq(0);
    if (!sequence)
        return;
    ready_ = false;
    ++playId_;
    mode_ = Mode::RoundInit;
    // An absent round number leaves the round shown so far.
    if (sequence->getFightRound() != FightStep::kAbsent)
        setRound(sequence->getFightRound());
    // There is nothing to wait for, but the members' state still has to be taken over.
    if (!sequence->getRoundInit()) {
        endRoundInit();
        return;
    }
    step_ = 0;
    behaviorIndex_ = hitCount_ = hitRound_ = reactCount_ = reviveCount_ = animationCount_ = 0;
    runRoundInitStep();
}

// Called once to start the hits and then once for each hit that ends; a hitCount_ above 0 tells
// the two cases apart. With three targets on the stage, three reports bring the count from 3 to 0;
// step_ then becomes 1, and after 0.56 s the next call ends the sequence.
void FightBaseHandler::runRoundInitStep()
{
    if (over_ || ready_)
        return;
    VXGameRoundInitSeq* sequence = battles().getRoundInitSeq(0);
    if (!sequence || battles().getSeqType(0) != VXGameFightMgr::kRoundInitSeq)
        return;
    if (step_ != 0) {
        endRoundInit();
        return;
    }
    if (hitCount_ > 0) {
        if (--hitCount_ == 0) {
            step_ = 1;
            runAction(act::sequence({act::delay(kRoundInitPause), act::call([this, play = playId_] {
                                         if (play == playId_)
                                             runRoundInitStep();
                                     })}));
        }
        return;
    }
    VXGameFightObjBehavior* behavior = sequence->getRoundInit()->getFightBehavior();
    auto* targets = behavior ? &behavior->getObjTargets() : nullptr;
    for (int i = 0; targets && i < std::ssize(*targets); ++i) {
        const int index = (*targets)[i].getTargetIndex();
        // Only fighters on the stage are counted, since an absent one would never report.
        if (FightBaseNode* target = fighter(index)) {
            ++hitCount_;
            target->runHittedAction(index, FightBaseNode::kRoundStartHit, i, 0);
        }
    }
    if (hitCount_ == 0) {
        step_ = 1;
        runRoundInitStep();
    }
}

void FightBaseHandler::endRoundInit()
{
    // The member states, the end check and the ready message all read the sequence at the front,
    // so they must come before removeSeq. ready_ is set last, because it lets update start
    // whatever is at the front then.
    freshTeamMembers();
    if (overGame())
        return;
    sendMsgReqFightReady();
    // The member list has just refreshed the fighter's SP. While the player has a skill selected,
    // only the bar follows and the skill buttons are left alone.
    if (FightBaseNode* own = ownFighter(); own && own->getSp() != spBarValue()) {
        setSpBar(own->getSp());
        if (!isSkillSelected())
            refreshSkillBtn(own->getSp());
    }
    for (FightBaseNode* each : fighters())
        each->ResetHud();
    battles().removeSeq();
    ready_ = true;
}

// Fight sequences

void FightBaseHandler::beginFight()
{
    VXGameFightSeq* sequence = battles().getFight(0);
    if (!sequence)
        return;
    ready_ = false;
    ++playId_;
    // A count left above 0 would make the first steps wait for reports of the sequence before.
    step_ = behaviorIndex_ = hitCount_ = hitRound_ = reactCount_ = reviveCount_ = animationCount_ = 0;
    if (const std::string* text = sequence->getSceneInfo(); text && !text->empty())
        DialogTip::getInstance()->addTip(*text, runningMainLayer());
    if (sequence->getAttr() == kFailedEscapeAttr)
        onEscapeFail();
    mode_ = Mode::Fight;

    FightBaseNode* attacker = fighter(sequence->getAttackIndex());
    if (!attacker) {
        dropUnplayable("its attacker is not on the stage");
        return;
    }
    if (sequence->getFightRound() != FightStep::kAbsent)
        setRound(sequence->getFightRound());
    // Unless the turn is marked as skipped, the selection effect goes when the player's own
    // fighter plays the very skill that was selected.
    if (sequence->getAttr() == kSkipsAttr)
        attacker->addJumpWord(4, "", kSkipsMarker, 0);
    else if (attacker == ownFighter() && sequence->getSkillId() == selectedSkill())
        destroySkillSelectedEffect();
    // A skill that the table does not know has no animation that would ever report.
    if (!isKnownSkill(sequence->getSkillId())) {
        dropUnplayable("its skill is unknown");
        return;
    }
    runFightStep();
}

// Plays nothing of the sequence, but takes the fighters' state from it.
void FightBaseHandler::dropUnplayable(const char* why)
{
    const VXGameFightSeq* sequence = battles().getFight(0);
    engine::log("[er] fight sequence {} is skipped: {}", sequence ? sequence->getSeqId() : -1, why);
    // freshTeamMembers picks its list by mode_, so this must name the fight before endFight runs.
    mode_ = Mode::Fight;
    endFight();
}

float FightBaseHandler::hitSpacing(const VXGameFightSeq& sequence) const
{
    // The dash skill strikes in quick succession, and quickest in its first behaviour.
    if (sequence.getSkillId() != kDashSkill)
        return kHitSpacingMs;
    return behaviorIndex_ == 0 ? kDashFirstHitSpacingMs : kDashHitSpacingMs;
}

int FightBaseHandler::hitDelay(const VXGameFightSeq& sequence) const
{
    // hitRound_ counts from 0, so the third pass is delayed by 2 x 240 = 480 ms, or for the dash
    // skill by 16 ms in the first behaviour and 160 ms in a later one.
    return static_cast<int>(hitRound_ * hitSpacing(sequence));
}

void FightBaseHandler::runFightStep()
{
    // Reports that come in between two sequences or after the battle have nothing to move on.
    if (over_ || ready_)
        return;
    // Reports can come through this one method whichever kind of sequence is playing.
    if (mode_ == Mode::RoundInit) {
        runRoundInitStep();
        return;
    }
    VXGameFightSeq* sequence = battles().getSeqType(0) == VXGameFightMgr::kFightSeq ? battles().getFight(0) : nullptr;
    if (!sequence) {
        engine::log("<<<<<<<<<<<<<<<<<<<<<<<<FightBaseHandler::runFightStep pFightSeq = NULL>>>>>>>>>>>>>>>>>>>>>>");
        return;
    }
    FightBaseNode* attacker = fighter(sequence->getAttackIndex());
    const int skill = sequence->getSkillId();

    // The cases that start an animation set the following step first, so that the next call goes
    // on from there and does not start the same animation again.
    switch (step_) {
    case kPreEffect:
        step_ = kMoveTo;
        // With the attacker gone nothing would report, so the sequence is ended: finishMoveBack
        // finds no attacker either and calls endFight.
        if (!attacker)
            return finishMoveBack(*sequence);
        if (attacker == ownFighter()) {
            if (const VXGameFightScene* battle = battles().getFightScene()) {
                // The cost comes off the bar as the skill starts; endFight later puts the
                // sequence's own value in its place, if it carries one.
                if (const VXGameFightObjSkill* entry = battle->getFightObjSkillById(skill))
                    setSpBar(saturatedDifference(spBarValue(), entry->needSp));
            }
        }
        attacker->runPreEffect(skill);
        return;
    case kMoveTo:
        step_ = kSkillAction;
        if (!attacker)
            return finishMoveBack(*sequence);
        attacker->runMoveToAction(skill);
        return;
    case kSkillAction:
        step_ = kTracers;
        if (!attacker)
            return finishMoveBack(*sequence);
        // The skill animation runs beside the tracer and hit passes. It is counted apart, in
        // animationCount_, and its end arrives in SkillActionEnd, not in this switch.
        animationCount_ = 1;
        attacker->runSkillAction(0, skill, FightReport(this, &FightBaseHandler::SkillActionEnd));
        return;
    case kTracers:
        return runTracerPass(*sequence);
    case kHits:
        return runHitPass(*sequence);
    case kReactions:
        return runReactionPass(*sequence);
    case kReactionTracers:
        return runReactionTracers(*sequence);
    case kReactionHits:
        return runReactionHits(*sequence);
    case kReactionsEnd:
        // Each report lowers the count: with three due, the first two return here and the third
        // goes on. A count of 0 on entry means that no hit was started, and the step passes at
        // once.
        if (reactCount_ > 0 && --reactCount_ > 0)
            return;
        ++hitRound_;
        step_ = kReactions;
        // Should the reacting animations be over already, nothing else would move the playback on.
        if (animationCount_ <= 0)
            stepAfter(skill == kDashSkill ? 0 : kAnimationPause);
        return;
    case kRevives:
        return runRevivePass(*sequence);
    case kReviveTracers:
        return runReviveTracers(*sequence);
    case kReviveHits:
        return runReviveHits(*sequence);
    case kRevivesEnd:
        if (reviveCount_ > 0 && --reviveCount_ > 0)
            return;
        step_ = kRevives;
        runFightStep();
        return;
    case kMoveBack:
        return finishMoveBack(*sequence);
    case kStand:
        if (attacker)
            attacker->runStandAction();
        endFight();
        return;
    default:
        return;
    }
}

void FightBaseHandler::runTracerPass(VXGameFightSeq& sequence)
{
    // While tracers are out, each call counts as the report of one of them; the last one leads to
    // the hits of the same pass.
    if (hitCount_ > 0) {
        if (--hitCount_ == 0) {
            step_ = kHits;
            runFightStep();
        }
        return;
    }

    VXGameFightObjInfo* info = sequence.getFightInfo();
    VXGameFightObjBehavior* behavior = info ? info->getFightBehaviorByIndex(behaviorIndex_) : nullptr;
    bool anyDue = false;
    if (behavior) {
        auto& targets = behavior->getObjTargets();
        // Say the behaviour strikes fighter 3, fighter 5 and then fighter 3 again. Pass 0 takes
        // the first two entries, and the third waits for pass 1. If that third blow changes no HP,
        // it is marked for pass 0 as well: it gets no tracer of its own, but runHitPass plays it
        // together with the others.
        PassRecord played(targets, hitRound_);
        for (auto& entry : targets) {
            // A blow that changes nothing for a fighter already hit joins the pass it is in.
            if (entry.playedPass == FightHit::kNotPlayed && entry.getTargetChangeHp() == 0 &&
                played.wasPlayedOn(entry.getTargetIndex()))
                played.mark(entry);
            if (!played.isDue(entry))
                continue;
            played.mark(entry);
            anyDue = true;
            if (FightBaseNode* target = fighter(entry.getTargetIndex())) {
                ++hitCount_;
                target->runSkillTracer(sequence.getSkillId());
            }
        }
    }
    // The tracers' reports come back to the top of this method.
    if (hitCount_ > 0)
        return;
    if (anyDue) {
        // Nobody was there to fly to: the hits of this pass follow at once.
        step_ = kHits;
        runFightStep();
        return;
    }

    // Nothing due means that this behaviour is played out. hitRound_ runs on through the
    // behaviours and starts again at 0 for the reactions, whose entries are marked with passes of
    // their own.
    const bool lastBehaviour = !info || behaviorIndex_ + 1 >= std::ssize(info->getFightBehaviors());
    if (lastBehaviour) {
        hitRound_ = 0;
        step_ = kReactions;
    } else {
        ++behaviorIndex_;
        step_ = kSkillAction;
    }
    // The skill animation and the hit passes end in either order, and the later one moves the
    // playback on. If the animation is still running, SkillActionEnd does it, as step_ already
    // names the next step; if it is over, no report will come and the pause must be started here.
    if (animationCount_ > 0)
        return;
    stepAfter(sequence.getSkillId() == kDashSkill ? 0 : kBehaviourPause);
}

void FightBaseHandler::runHitPass(VXGameFightSeq& sequence)
{
    // As with the tracers, each call counts one finished hit; hitRound_ may rise only after the
    // last, because the entries of this pass are found by it.
    if (hitCount_ > 0) {
        if (--hitCount_ == 0) {
            step_ = kTracers;
            ++hitRound_;
            runFightStep();
        }
        return;
    }
    VXGameFightObjInfo* info = sequence.getFightInfo();
    VXGameFightObjBehavior* behavior = info ? info->getFightBehaviorByIndex(behaviorIndex_) : nullptr;
    const int delay = hitDelay(sequence);
    if (behavior) {
        auto& targets = behavior->getObjTargets();
        for (int i = 0; i < std::ssize(targets); ++i) {
            // runTracerPass has marked the entries of this pass, so a fighter struck later in the
            // list order is left for its own pass.
            if (targets[i].playedPass != hitRound_)
                continue;
            if (FightBaseNode* target = fighter(targets[i].getTargetIndex())) {
                ++hitCount_;
                target->runHittedAction(sequence.getAttackIndex(), FightBaseNode::kBehaviourHit, i, delay);
            }
        }
    }
    // Nobody was there to take a hit, so no report will come and the next pass starts from here.
    if (hitCount_ == 0) {
        step_ = kTracers;
        ++hitRound_;
        runFightStep();
    }
}

void FightBaseHandler::runReactionPass(VXGameFightSeq& sequence)
{
    animationCount_ = 0;
    VXGameFightObjInfo* info = sequence.getFightInfo();
    bool started = false;
    if (info) {
        auto& reactions = info->getFightReacts();
        PassRecord played(reactions, hitRound_);
        for (std::size_t i = 0; i < reactions.size(); ++i) {
            if (!played.isDue(reactions[i]))
                continue;
            // Marked before the checks below, so that an entry that cannot be played is not found
            // due again in a later pass.
            played.mark(reactions[i]);
            FightBaseNode* reacting = fighter(reactions[i].getTargetIndex());
            // A reaction of a skill that the table does not know would never report.
            if (!reacting || !isKnownSkill(reactions[i].getSkillId()))
                continue;
            // The two counts wait for different things: reactCount_ for the reports that lead on
            // to the tracers, animationCount_ for the ends of the animations in SkillActionEnd.
            ++animationCount_;
            ++reactCount_;
            started = true;
            reacting->runSkillAction(1, reactions[i].getSkillId(),
                                     FightReport(this, &FightBaseHandler::SkillActionEnd));
        }
    }
    // The reacting fighters' reports now go to runReactionTracers.
    if (started) {
        step_ = kReactionTracers;
        return;
    }
    // The revives have marks of their own and count their passes from 0 again.
    hitRound_ = 0;
    step_ = kRevives;
    if (reactCount_ == 0)
        runFightStep();
}

void FightBaseHandler::runReactionTracers(VXGameFightSeq& sequence)
{
    // The tracers start together, after the last reacting fighter has reported.
    if (reactCount_ > 0 && --reactCount_ > 0)
        return;
    step_ = kReactionHits;
    VXGameFightObjInfo* info = sequence.getFightInfo();
    // One branch of the conditional is a temporary, so the loop runs over a copy of the list. It
    // may read the entries, but a mark written here would be lost.
    for (auto& reaction : info ? info->getFightReacts() : std::vector<VXGameFightObjReact>{}) {
        if (reaction.playedPass != hitRound_ || !isKnownSkill(reaction.getSkillId()))
            continue;
        if (FightBaseNode* reacting = fighter(reaction.getTargetIndex())) {
            ++reactCount_;
            reacting->runSkillTracer(reaction.getSkillId());
        }
    }
    if (reactCount_ == 0)
        runFightStep();
}

void FightBaseHandler::runReactionHits(VXGameFightSeq& sequence)
{
    if (reactCount_ > 0 && --reactCount_ > 0)
        return;
    step_ = kReactionsEnd;
    VXGameFightObjInfo* info = sequence.getFightInfo();
    FightBaseNode* attacker = fighter(sequence.getAttackIndex());
    // Without the attacker no hit is counted, and the playback goes straight on to kReactionsEnd.
    if (info && attacker) {
        auto& reactions = info->getFightReacts();
        for (int i = 0; i < std::ssize(reactions); ++i) {
            if (reactions[i].playedPass != hitRound_ || !isKnownSkill(reactions[i].getSkillId()) ||
                !fighter(reactions[i].getTargetIndex()))
                continue;
            ++reactCount_;
            // The roles are swapped here: the attacker takes the hit, and the reacting fighter's
            // index is passed where runHitPass passes the attacker's.
            attacker->runHittedAction(reactions[i].getTargetIndex(), FightBaseNode::kReactHit, i, hitDelay(sequence));
        }
    }
    if (reactCount_ == 0)
        runFightStep();
}

// Works like runReactionPass, with reviveCount_ in place of reactCount_; a pass that starts
// nothing leads to kMoveBack.
void FightBaseHandler::runRevivePass(VXGameFightSeq& sequence)
{
    animationCount_ = 0;
    VXGameFightObjInfo* info = sequence.getFightInfo();
    bool started = false;
    if (info) {
        auto& revives = info->getFightRevives();
        PassRecord played(revives, hitRound_);
        for (std::size_t i = 0; i < revives.size(); ++i) {
            if (!played.isDue(revives[i]))
                continue;
            played.mark(revives[i]);
            FightBaseNode* revived = fighter(revives[i].getTargetIndex());
            if (!revived || !isKnownSkill(revives[i].getSkillId()))
                continue;
            ++reviveCount_;
            ++animationCount_;
            started = true;
            revived->runSkillAction(1, revives[i].getSkillId(), FightReport(this, &FightBaseHandler::SkillActionEnd));
        }
    }
    if (started) {
        step_ = kReviveTracers;
        return;
    }
    step_ = kMoveBack;
    if (animationCount_ == 0)
        runFightStep();
}

void FightBaseHandler::runReviveTracers(VXGameFightSeq& sequence)
{
    if (reviveCount_ > 0 && --reviveCount_ > 0)
        return;
    step_ = kReviveHits;
    VXGameFightObjInfo* info = sequence.getFightInfo();
    // A copy of the list again, for reading only. The tests match those of runRevivePass, so that
    // a tracer flies only for a revive that was started.
    for (auto& revive : info ? info->getFightRevives() : std::vector<VXGameFightObjRevive>{}) {
        if (revive.playedPass != hitRound_ || !isKnownSkill(revive.getSkillId()))
            continue;
        if (FightBaseNode* revived = fighter(revive.getTargetIndex())) {
            ++reviveCount_;
            revived->runSkillTracer(revive.getSkillId());
        }
    }
    if (reviveCount_ == 0)
        runFightStep();
}

void FightBaseHandler::runReviveHits(VXGameFightSeq& sequence)
{
    if (reviveCount_ > 0 && --reviveCount_ > 0)
        return;
    step_ = kRevivesEnd;
    VXGameFightObjInfo* info = sequence.getFightInfo();
    if (info) {
        auto& revives = info->getFightRevives();
        for (int i = 0; i < std::ssize(revives); ++i) {
            if (revives[i].playedPass != hitRound_ || !isKnownSkill(revives[i].getSkillId()))
                continue;
            if (FightBaseNode* revived = fighter(revives[i].getTargetIndex())) {
                ++reviveCount_;
                // The revived fighter stands at both ends: it plays the hit, and its own index is
                // passed as the source too.
                revived->runHittedAction(revives[i].getTargetIndex(), FightBaseNode::kReviveHit, i, hitDelay(sequence));
            }
        }
    }
    if (reviveCount_ == 0)
        runFightStep();
}

void FightBaseHandler::finishMoveBack(VXGameFightSeq& sequence)
{
    // The sequence ends by way of kStand only if there is an attacker to bring back; otherwise it
    // ends at once.
    if (FightBaseNode* attacker = fighter(sequence.getAttackIndex())) {
        step_ = kStand;
        attacker->runMoveBackAction();
        return;
    }
    endFight();
}

void FightBaseHandler::SkillActionEnd()
{
    // A report that nothing waits for, as from an animation of a sequence already ended.
    if (ready_ || animationCount_ <= 0)
        return;
    // Several fighters may react or revive in one pass, so only the last end counts.
    if (--animationCount_ > 0)
        return;
    if (mode_ == Mode::RoundInit) {
        runRoundInitStep();
        return;
    }
    // At other steps the playback is carried on by tracers, hits or moves, so the end of an
    // animation just lowers the count, which runTracerPass and kReactionsEnd look at later.
    if (step_ != kSkillAction && step_ != kReactions && step_ != kRevives)
        return;
    const VXGameFightSeq* sequence = battles().getFight(0);
    // The dash skill goes on at once, without the pause of 0.28 s.
    stepAfter(sequence && sequence->getSkillId() == kDashSkill ? 0 : kAnimationPause);
}

void FightBaseHandler::endFight()
{
    freshTeamMembers();
    FightPreLoadMgr::getInstance()->clearAlreadyOverTexture();
    // An ended battle starts no further sequence, so ready_ is left alone and no ready message
    // goes out.
    if (overGame())
        return;
    sendMsgReqFightReady();

    VXGameFightSeq* sequence = battles().getFight(0);
    if (!sequence)
        return;
    FightBaseNode* attacker = fighter(sequence->getAttackIndex());
    // A sequence that carries no SP leaves the bar as it is.
    if (const int sp = sequence->getSp(); sp != FightStep::kAbsent) {
        const bool changed = sp != spBarValue();
        setSpBar(sp);
        // The buttons are refreshed after the player's own attack, unless a skill other than the
        // one just played is selected. After someone else's attack they are refreshed only if the
        // bar changed and nothing is selected. So with one skill selected, an enemy's turn that
        // changes the SP moves the bar but leaves the buttons alone.
        const bool selectionUsed = !isSkillSelected() || selectedSkill() == sequence->getSkillId();
        if ((selectionUsed && attacker && attacker == ownFighter()) || (changed && !isSkillSelected()))
            refreshSkillBtn(sp);
    }
    for (FightBaseNode* each : fighters())
        each->ResetHud();
    // Comes after ResetHud, so that the HP the sequence gives for the end of the attack is what
    // stays shown.
    if (attacker)
        attacker->showHp(sequence->getAttackAfterHp());
    battles().removeSeq();
    ready_ = true;
}

void FightBaseHandler::freshTeamMembers()
{
    const FightMembers* members = nullptr;
    // mode_ says which kind of sequence is at the front and so where the member list is read from.
    if (mode_ == Mode::RoundInit) {
        if (const VXGameRoundInitSeq* sequence = battles().getRoundInitSeq(0))
            members = &sequence->getFightMembers();
    } else if (const VXGameFightSeq* sequence = battles().getFight(0)) {
        members = &sequence->getFightMembers();
    }
    for (const VXGameFightObjMember& member : members ? *members : FightMembers{}) {
        if (member.getMemberType() == kNoneKind)
            continue;
        FightBaseNode* each = fighter(member.getIndex());
        if (!each)
            continue;
        // The fighter takes over the state sent with the sequence, whatever the playback has shown
        // so far.
        each->ResetNode(member);
        if (static_cast<int>(member.getMemberType()) == FightBaseNode::kBoss)
            updataRealTimeHp(member.getIndex(), member.getMemberHp());
    }
}

void FightBaseHandler::clearDeadNode()
{
    for (FightBaseNode* each : fighters()) {
        // Both conditions are needed: a fighter whose HP is below 1 stays on the stage until it
        // has also left the team.
        if (each->getHp() >= 1 || !each->hasLeftTeam())
            continue;
        each->stopAllActions();
        each->removeFromParent();
        team_->removeTeamMembers(each);
    }
}

void FightBaseHandler::sendMsgReqFightReady()
{
    int seqId = 0;
    int next = -1;
    const auto kind = battles().getSeqType(0);
    if (const VXGameFightSeq* fight = kind == VXGameFightMgr::kFightSeq ? battles().getFight(0) : nullptr) {
        seqId = fight->getSeqId();
        next = fight->getNextAttackerIndex();
    } else if (const VXGameRoundInitSeq* round =
                   kind == VXGameFightMgr::kRoundInitSeq ? battles().getRoundInitSeq(0) : nullptr) {
        seqId = round->getSeqId();
        next = round->getNextAttackerIndex();
    }
    // Only the player whose fighter attacks next sends the message. The test against 0 matters
    // when there is no battle: ownIndex then gives -1, which would match a next of -1.
    if (next == ownIndex() && next >= 0)
        battles().sendMsgReqFightReady(battleId(), seqId);
}

// The end of the battle

bool FightBaseHandler::isSideDown(int firstSlot) const
{
    // A side owns kSideSlots slots in a row, starting at firstSlot. An empty slot counts as down,
    // so a side without any fighter is down as well.
    for (int slot = firstSlot; slot < firstSlot + FightSlotTable::kSideSlots; ++slot) {
        if (FightBaseNode* each = fighter(slot); each && each->getHp() > 0)
            return false;
    }
    return true;
}

// True once the battle is over, and on later calls too, so the end is handled once. Without a
// finish from the server it only watches for a side that is down; with one, it waits for the last
// sequence and then starts the escape or asks for the result.
bool FightBaseHandler::overGame()
{
    if (over_)
        return true;
    const VXGameFightFinish* finish = battles().getFightFinish();
    if (!finish) {
        if (isSideDown(0) || isSideDown(FightSlotTable::kSideSlots)) {
            const long long now = engine::nowSeconds();
            // A time of 0 means that the clock has not started. Whole seconds are compared and
            // more than 4 must have passed, so a clock started at 100 runs out at 105.
            if (allDeadTime_ == 0)
                allDeadTime_ = now;
            if (now - allDeadTime_ > kSecondsUntilGivenUp) {
                over_ = true;
                onReqFightSeqFinish();
                leaveFightScene();
            }
        }
        ready_ = true;
        return false;
    }
    // With another sequence behind the front one there is still something to play; the finish is
    // taken up when the front one is the last.
    if (battles().getSeqType(1) != VXGameFightMgr::kNoSeq)
        return false;

    over_ = true;
    if (finish->getType() == vx::rsp_fight_finish::TYPE_ESCAPE) {
        // An escape index of kSideSlots or more lies on the right side. For an escape the request
        // for the result is sent by EscapeOver, once the runners are out of the window.
        runEscape(finish->getEscapeIndex() > FightSlotTable::kSideSlots - 1);
        escaping_ = true;
    } else {
        removeChildByTag(kRunAwayQuestionTag);
        onReqFightSeqFinish();
    }
    // The last sequence is removed here, so endFight and endRoundInit return on true without
    // removing it again.
    battles().removeSeq();
    return true;
}

void FightBaseHandler::onReqFightSeqFinish()
{
    // Registered before the request goes out, so that the answer finds it.
    handlers_.on(this, &FightBaseHandler::onRspFightSeqFinish);
    finished_ = false;
    auto request = ownRequest<vx::req_fight_seqfinish>();
    request.set_battleid(battleId());
    request.set_reqtime(GameComm::getCurServerTime());
    send(request);
}

void FightBaseHandler::onRspFightSeqFinish(const vx::rsp_fight_seqfinish& answer)
{
    // An answer for another battle, or one after the result was opened, is ignored.
    if (finished_ || answer.battleid() != battleId())
        return;
    overGame();
    // A false ret means that the result is not ready. The handler stays registered, so a later
    // answer can update the waiting line or open the result.
    if (!answer.ret()) {
        showWaitingFor(answer);
        return;
    }
    removeChildByTag(kRunAwayQuestionTag);
    removeChildByTag(kWaitingTag);
    finished_ = true;
    handlers_.off<vx::rsp_fight_seqfinish>();
    FightResultDialog::open(this, 1);
    if (SceneFight* scene = dynamic_cast<SceneFight*>(parent()))
        scene->setChatVisible(false);
}

void FightBaseHandler::showWaitingFor(const vx::rsp_fight_seqfinish& answer)
{
    Node* waiting = childByTag(kWaitingTag);
    if (!waiting) {
        waiting = ui::layer(this, {.size = size(), .tag = kWaitingTag});
    }
    waiting->setVisible(true);
    // The line of an earlier answer may name someone who has finished since.
    waiting->removeAllChildren();

    const vx::objmember* first = nullptr;
    for (const vx::objmember& member : answer.member()) {
        if (!member.finish()) {
            first = &member;
            break;
        }
    }
    const VXGameFightScene* battle = battles().getFightScene();
    const VXGameFightObjMember* named =
        first && battle ? battle->getFightObjMemberByUserId(first->userid(), first->playerid()) : nullptr;
    // Only a member of the player's own side is named; in other cases the waiting layer stays, but
    // empty.
    if (!named || sideOf(named->getIndex()) != sideOf(battle->getPlayerIndex()))
        return;

    const std::string line = fmt::format("{}{}{}", text(kWaitingFor), named->getMemberName(), text(kWaitingForEnd));
    auto* box = ui::panel(waiting, "main/tipbg.png",
                          {.source = {0, 0, 212, 32}, .insets = {20, 10, 172, 12}, .at = ui::kCentered});
    auto* words =
        ui::richText(box, line, {.size = kWaitingFont, .color = kWaitingColor, .anchor = engine::kAnchorCenter});
    // The box is 45 wider than the words but never wider than 212: words 100 wide give 145, words
    // 200 wide give 212.
    box->setSize({std::min(words->width() + 45, kWaitingBoxWidest), 38});
    words->setPosition(box->center());
}

// Escapes

void FightBaseHandler::runEscape(bool rightSide)
{
    escaping_ = true;
    escapingRight_ = rightSide;
    DialogTip::getInstance()->addTip(text(rightSide ? kRightSideFlees : kLeftSideFlees));
    const int first = rightSide ? FightSlotTable::kSideSlots : 0;
    bool anyRuns = false;
    for (FightBaseNode* each : fighters()) {
        // The left side has the slots from 0 to kSideSlots - 1, the right side the kSideSlots
        // slots after them.
        if (each->getSlot() < first || each->getSlot() >= first + FightSlotTable::kSideSlots)
            continue;
        anyRuns = true;
        each->runEscapeAction(FightReport(this, &FightBaseHandler::EscapeOver));
    }
    // Nobody on that side would ever report.
    if (!anyRuns)
        EscapeOver();
}

void FightBaseHandler::EscapeOver()
{
    // Each runner reports here, so without this flag a late report would send the request again.
    if (leftFight_)
        return;
    const engine::Size window = engine::winSize();
    const int first = escapingRight_ ? FightSlotTable::kSideSlots : 0;
    bool anyInside = false;
    for (FightBaseNode* each : fighters()) {
        if (!each->isEscaping() || each->getSlot() < first || each->getSlot() >= first + FightSlotTable::kSideSlots)
            continue;
        // A position is relative to the parent, so it goes to world space before it is compared
        // with the window. A fighter exactly on the edge counts as outside.
        const engine::Vec2 at = each->parent() ? each->parent()->toWorld(each->position()) : each->position();
        if (at.x > 0 && at.x < window.width && at.y > 0 && at.y < window.height)
            anyInside = true;
        else
            each->stopAllActions();
    }
    // A runner is still in view; the next report looks at the whole side again.
    if (anyInside)
        return;
    leftFight_ = true;
    onReqFightSeqFinish();
    leaveFightScene();
}

void FightBaseHandler::shakeScene(float delaySeconds)
{
    if (!background_)
        return;
    std::vector<engine::Action*> moves{act::delay(delaySeconds)};
    // The distances alternate in direction and shrink, and they add up to 0, so the background
    // ends where it started. Whoever changes one must balance it with another. The 20 moves of
    // 0.025 s take half a second after the delay.
    for (int distance : {-10, 19, -18, 17, -16, 15, -14, 13, -12, 11, -10, 9, -8, 7, -6, 5, -4, 3, -2, 1})
        moves.push_back(act::moveBy(0.025f, {0, static_cast<float>(distance)}));
    background_->runAction(act::sequence(moves));
}
