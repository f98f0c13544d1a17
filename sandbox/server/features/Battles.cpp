// The battles: started by walking up to a monster of the field, played out one action at a time.

#include "server/features/Battles.h"

#include "gamebase/Articles.h"
#include "gamebase/Rows.h"
#include "proto/msg_fight.pb.h"
#include "proto/msg_scene.pb.h"
#include "proto/msg_task.pb.h"
#include "proto/msg_vxcmd.pb.h"
#include "server/Feature.h"
#include "server/features/Commands.h"
#include "server/features/Inventory.h"
#include "server/features/Scene.h"
#include "server/features/Tasks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>

namespace sandbox {
namespace {

using Scene = vx::rsp_fight_scene;
using Finish = vx::rsp_fight_finish;

constexpr int kStrike = 1000;
constexpr int kCleave = 1001;
constexpr int kFirestorm = 1002;
constexpr int kSpringRain = 1003;
constexpr int kPetBite = 2001;
// A skill outside this table costs nothing, as costOf falls back to 0, so kStrike and kPetBite
// need no row. The rows are also what startBattle quotes to the client as needed SP, so a cost
// changed here changes both the charge and what is shown.
constexpr int kSkillCosts[][2] = {{kCleave, 10}, {kFirestorm, 30}, {kSpringRain, 20}, {1004, 40}};

// These four numbers are cast straight to vx::MEMBERTYPE when members and leaders are sent, so
// they must stay equal to the protocol's.
constexpr int kRoleKind = 1;
constexpr int kPetKind = 2;
constexpr int kMonsterKind = 3;
constexpr int kBossKind = 4;

// Both sides share one run of indexes: 0 to 8 is side 0 and 9 to 17 is side 1. An index of 13 is
// thus slot 4 of side 1, and the other side of any fighter is 1 minus its own.
constexpr int kSideSlots = 9;
constexpr int kStartSp = 50;
constexpr int kMaxSp = 100;
constexpr int kSpEachRound = 15;
constexpr double kSecondsToChoose = 10;
constexpr int kFirstBattleId = 7001;
constexpr int kCritical = 4;
constexpr int kKeepsHp = 64;
constexpr int kFailedEscape = 2;
constexpr char kEscapeBlocked[] = "The way out is blocked!";
constexpr int kUnknownSkill = 987654;
constexpr int kUnknownSkillAction = 1;
constexpr int kBareAction = 2;

// The monsters of the field and the battles that they give.
constexpr int kFieldMapId = 102;
constexpr int kTownMapId = 101;
constexpr int kTownPoint[] = {1200, 800};
constexpr float kNear = 260;
constexpr int kBanditsNpc = 2004;
constexpr float kWalkSpeed = 180;

int sideOf(int index)
{
    return index / kSideSlots;
}

// The state of one fight between two messages of the client. Fighters are named by index in the
// maps, the turn order and the protocol, so an index must stay unique within the battle. The
// vector of fighters is filled in startBattle and keeps its size from then on, which is what lets
// the methods hold references into it during an action.
struct Battle {
    BattlePlan plan;
    int battleId = 0;
    // Seeded from the plan and drawn on for every chance in the fight, so one plan with the same
    // choices of the player plays out the same way. A roll added, dropped or moved shifts all
    // rolls after it and so changes the outcome of existing seeds.
    std::mt19937 random;
    std::vector<BattleFighter> fighters;
    std::map<int, std::set<int>> buffs; // by fighter, the skills of its lasting effects
    std::map<int, std::set<int>> hots;
    int round = 0;
    int seqId = 0;
    // Indexes in the order in which they act this round, with `turn` as the position reached.
    // Those who fall stay in the list and are passed over, so a fighter revived before its turn
    // still gets to act.
    std::vector<int> order;
    std::size_t turn = 0;
    int chosenSkill = 0;
    bool autoFight = false;
    bool escapeRequested = false;
    // Set to the number of a sequence that names the player as next; while it is set, playOn
    // stands still. The client's ready for that very number clears it.
    std::optional<int> awaitedSeq;
    // The player's turn waits for a choice, the next of these waits ends it.
    bool awaitingChoice = false;
    int choiceWait = 0;
    bool finished = false;
    bool won = false;

    // Gives 0 to below - 1, so `below` must be at least 1: callers that pick from a list check
    // first that it is not empty.
    int roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }
    // With 0 percent this never holds and with 100 it always does, but a roll is drawn in either
    // case.
    bool chance(int percent) { return roll(100) < percent; }

    BattleFighter* find(int index)
    {
        const auto found = std::ranges::find(fighters, index, &BattleFighter::index);
        return found == fighters.end() ? nullptr : &*found;
    }
    // Takes the role's presence for granted, which holds because startBattle puts it in before
    // anything else and fallen fighters are not removed.
    BattleFighter& own() { return *find(plan.playerIndex); }
    bool alive(int index) { return find(index) && find(index)->hp > 0; }
    std::vector<int> living(int side)
    {
        std::vector<int> indexes;
        for (const auto& each : fighters) {
            if (each.hp > 0 && sideOf(each.index) == side)
                indexes.push_back(each.index);
        }
        return indexes;
    }
    long long totalHp(int side)
    {
        long long total = 0;
        for (const auto& each : fighters)
            total += sideOf(each.index) == side ? each.hp : 0;
        return total;
    }
    int ownSide() const { return sideOf(plan.playerIndex); }
};

// The last shown fighters and the id counter live beside the battle, not in it, so they outlast
// its end. Ids go on rising within the session, which lets the handlers tell a message for an
// earlier battle from one for the present battle.
struct Battles {
    std::optional<Battle> battle;
    int nextBattleId = kFirstBattleId;
    std::vector<BattleFighter> lastShown;
};

Battles& battlesOf(Session& session)
{
    return session.state<Battles>();
}

void fillHuds(google::protobuf::RepeatedPtrField<vx::objfighthud>& list, const std::set<int>& skills)
{
    for (int skill : skills)
        list.Add()->set_skillid(skill);
}

void addMembers(Battle& battle, google::protobuf::RepeatedPtrField<vx::objfightmember>& members)
{
    for (const auto& each : battle.fighters) {
        auto& member = *members.Add();
        member.set_index(each.index);
        member.set_type(static_cast<vx::MEMBERTYPE>(each.type));
        member.set_memberid(each.memberId);
        member.set_name(each.name);
        member.set_hp(each.hp);
        member.set_maxhp(each.maxHp);
        member.set_sp(each.sp);
        // A user id of 0 marks a fighter without a player behind it, and both ids are then left
        // unset.
        if (each.userId != 0) {
            member.set_userid(each.userId);
            member.set_playerid(each.playerId);
        }
        if (each.hp > 0) {
            // The lookup creates an empty entry for a living fighter without effects. That is
            // harmless to the sets themselves, but code that walks these maps must expect empty
            // ones, as startRound does.
            fillHuds(*member.mutable_buff(), battle.buffs[each.index]);
            fillHuds(*member.mutable_hot(), battle.hots[each.index]);
        }
    }
}

void remember(Session& session, Battle& battle)
{
    battlesOf(session).lastShown = battle.fighters;
}

// The next to act in this round, after the one whose turn it is; none at the end of the round.
std::optional<int> nextActor(Battle& battle, std::size_t after)
{
    // The search includes position `after` itself, so callers pass turn + 1 during a round and 0
    // at its start.
    for (std::size_t turn = after; turn < battle.order.size(); ++turn) {
        if (battle.alive(battle.order[turn]))
            return battle.order[turn];
    }
    return std::nullopt;
}

bool isDecided(Battle& battle)
{
    // The round limit is passed only when startRound has raised the count above it. With
    // mostRounds at 3, the opening sequence of round 4 is still sent, and the battle counts as
    // decided from then on.
    return battle.living(0).empty() || battle.living(1).empty() || battle.round > battle.plan.mostRounds;
}

void sendFinish(Session& session, Battle& battle, Finish::TYPE type)
{
    const int own = battle.ownSide();
    const auto foes = battle.living(1 - own);
    // A win needs a normal end, and either no foe left standing or a higher HP total with someone
    // of the own side alive. At the round limit 500 against 400 wins, while 400 against 400 is a
    // defeat. An escape is reported as a defeat too.
    battle.won = type == Finish::TYPE_NORMAL &&
                 (foes.empty() || (!battle.living(own).empty() && battle.totalHp(own) > battle.totalHp(1 - own)));
    Finish finish;
    finish.set_ret(battle.won ? Finish::WIN : Finish::DEFEAT);
    finish.set_type(type);
    finish.set_battleid(battle.battleId);
    if (type == Finish::TYPE_ESCAPE)
        finish.set_escapeindex(battle.plan.playerIndex);
    // The loot is only announced here. onSeqFinish hands it over with the same two amounts, so
    // both places must be changed together.
    if (battle.won)
        addArticleItems(*finish.mutable_loots(), {{article::kExperience, 320}, {article::kCoin, 150}});
    // The battle is marked as finished but kept: onSeqFinish still needs its id and `won` once the
    // client has played everything back.
    battle.finished = true;
    session.send(finish);
    // Applies to an escape as well as to a defeat, since both leave `won` false. The finish is
    // sent before the map change.
    if (!battle.won && battle.plan.carriedToMapId != 0) {
        vx::obj_point point;
        point.set_point_x(kTownPoint[0]);
        point.set_point_y(kTownPoint[1]);
        enterMap(session, battle.plan.carriedToMapId, point);
    }
}

// A lasting effect comes or goes on one who is hit.
void addStatus(Battle& battle, vx::objfighttarget& target)
{
    if (!battle.chance(battle.plan.buffChance))
        return;
    const int index = target.targetindex();
    auto& buffs = battle.buffs[index];
    auto& record = *target.add_targetbuff();
    // An effect can fade only where there is one; otherwise one is added. Since the skills are a
    // set, adding the same one again sends a record but stores nothing new. The effects are for
    // show: no damage calculation reads them.
    if (!buffs.empty() && battle.chance(40)) {
        record.set_skillid(*buffs.begin());
        record.set_opt(vx::objfighthud::HUD_FADEOUT);
        buffs.erase(buffs.begin());
    } else {
        record.set_skillid(kFirestorm);
        record.set_opt(vx::objfighthud::HUD_ADD);
        buffs.insert(kFirestorm);
    }
}

int blowOf(Battle& battle, const BattleFighter& striker, int percent)
{
    // The share is taken first and then spread over 80 to 120 percent, both rounded down. An
    // attack of 140 at 160 percent gives 224, so the blow lands between 179 and 268. The lower
    // bound of 1 keeps weak fighters from doing nothing at all.
    const int base = striker.attack * percent / 100;
    return std::max(1, base * (80 + battle.roll(41)) / 100);
}

// Fills the target's record and applies the damage in one go, so that what the client shows and
// what the server holds agree. The one exception is the blow marked kKeepsHp, which reports its
// full damage, takes no HP and ends before any lasting effect is rolled.
void hit(Battle& battle, BattleFighter& striker, BattleFighter& target, vx::objfighttarget& record, int percent)
{
    record.set_targetindex(target.index);
    int effect = battle.chance(20) ? kCritical : 0;
    int damage = blowOf(battle, striker, percent) * (effect ? 2 : 1);
    // A blow that is shown but changes nothing.
    if (battle.chance(5)) {
        effect = kKeepsHp;
        record.set_targetchanghehp(-damage);
        record.set_targeteffect(effect);
        return;
    }
    // Capped before it is recorded, so HP stops at 0 and the client is told the loss that really
    // took place: a blow of 268 on 100 HP is sent as -100.
    damage = std::min(damage, target.hp);
    target.hp -= damage;
    record.set_targetchanghehp(-damage);
    if (effect)
        record.set_targeteffect(effect);
    // A survivor may gain or lose an effect. One who falls loses all of them, so a later revival
    // starts with none.
    if (target.hp > 0)
        addStatus(battle, record);
    else
        battle.buffs.erase(target.index), battle.hots.erase(target.index);
}

int costOf(int skill)
{
    for (const auto& [id, cost] : kSkillCosts) {
        if (id == skill)
            return cost;
    }
    return 0;
}

// Picks the skill for this turn. Fighters other than the player's role are not checked for SP, and
// act does not charge them either.
int skillOf(Battle& battle, const BattleFighter& actor)
{
    if (actor.type == kPetKind)
        return kPetBite;
    if (actor.index != battle.plan.playerIndex)
        return battle.chance(25) ? kCleave : kStrike;

    // Taking the choice also clears it, so it counts for a single turn. If the SP do not cover it,
    // it is dropped, and the turn goes on to auto-fight or a plain strike.
    const int chosen = std::exchange(battle.chosenSkill, 0);
    if (chosen != 0 && costOf(chosen) <= actor.sp)
        return chosen;
    if (battle.autoFight) {
        // The dearer skill is tried first. With 65 SP auto-fight uses kFirestorm for 30; with 15
        // it falls back to kCleave for 10, and below 10 to kStrike.
        for (int skill : {kFirestorm, kCleave}) {
            if (costOf(skill) <= actor.sp)
                return skill;
        }
    }
    return kStrike;
}

void addReaction(Battle& battle, BattleFighter& actor, BattleFighter& target, vx::objfightinfo& info)
{
    // The chance comes last in the condition, so no roll is drawn when either of the two is
    // already down.
    if (target.hp <= 0 || actor.hp <= 0 || !battle.chance(battle.plan.reactChance))
        return;
    auto& react = *info.add_react();
    react.set_skillid(kStrike);
    react.set_targetindex(target.index);
    // The one who was hit strikes back at 60 percent of its own attack, capped at the HP the actor
    // has left. This can fell the actor during its own action, which is why act reads the actor's
    // HP only after the behaviours are filled.
    const int damage = std::min(blowOf(battle, target, 60), actor.hp);
    actor.hp -= damage;
    react.set_attackchangehp(-damage);
}

// Only one who fell in this very action: the client has taken the others off the stage.
void addRevival(Battle& battle, const std::vector<int>& fallen, vx::objfightinfo& info)
{
    // At most one fighter returns per action, with half of its maximum HP and at least 1. It
    // belongs to the side that was struck.
    if (fallen.empty() || !battle.chance(battle.plan.reviveChance))
        return;
    BattleFighter& revived = *battle.find(fallen[battle.roll(static_cast<int>(fallen.size()))]);
    auto& revive = *info.add_revive();
    revive.set_skillid(kSpringRain);
    revive.set_targetindex(revived.index);
    const int heal = std::max(1, revived.maxHp / 2);
    revived.hp = heal;
    revive.set_targetchanghehp(heal);
}

// Works out the whole action of a living actor: the changes are applied to the battle at once and
// recorded in `info` for the client to play back. A skill without a branch of its own is a single
// blow at 100 percent on one random foe.
void fillBehaviours(Battle& battle, BattleFighter& actor, int skill, vx::objfightinfo& info)
{
    const int foeSide = 1 - sideOf(actor.index);
    if (skill == kSpringRain) {
        auto& target = *info.add_behavior()->add_target();
        // The actor is alive and counts among its own friends, so this list has at least one entry
        // to pick from.
        const auto friends = battle.living(sideOf(actor.index));
        BattleFighter& healed = *battle.find(friends[battle.roll(static_cast<int>(friends.size()))]);
        // A fifth of the maximum, cut to what the fighter has lost: at 900 of 1000 HP the heal is
        // 100, not 200, and at full HP it is 0.
        const int heal = std::min(healed.maxHp - healed.hp, std::max(1, healed.maxHp / 5));
        healed.hp += heal;
        target.set_targetindex(healed.index);
        target.set_targetchanghehp(heal);
        target.add_targethot()->set_skillid(kSpringRain);
        // This entry brings a second, smaller heal at the start of the next round, where
        // startRound uses it up.
        battle.hots[healed.index].insert(kSpringRain);
        return;
    }

    const int blows = skill == kFirestorm ? 2 : 1;
    std::vector<int> fallen;
    for (int blow = 0; blow < blows; ++blow) {
        // Read anew for every blow, so the second blow of kFirestorm passes over those felled by
        // the first. For the same reason nobody can enter `fallen` twice.
        auto foes = battle.living(foeSide);
        if (foes.empty())
            break;
        auto& behaviour = *info.add_behavior();
        if (skill != kFirestorm)
            foes = {foes[battle.roll(static_cast<int>(foes.size()))]};
        for (int index : foes) {
            BattleFighter& target = *battle.find(index);
            hit(battle, actor, target, *behaviour.add_target(),
                skill == kCleave      ? 160
                : skill == kFirestorm ? 70
                                      : 100);
            if (target.hp <= 0)
                fallen.push_back(target.index);
            addReaction(battle, actor, target, info);
        }
    }
    addRevival(battle, fallen, info);
}

// Finishes a sequence whose action has already been applied: the members are sent with their state
// after it. Changes to the battle must therefore come before this call.
void sendSequence(Session& session, Battle& battle, vx::rsp_fight_seq& sequence, std::size_t nextTurn)
{
    sequence.set_seqid(++battle.seqId);
    sequence.set_fightround(battle.round);
    sequence.set_sp(battle.own().sp);
    addMembers(battle, *sequence.mutable_member());
    // No one is named as next once the battle is decided, so the client is not asked for a ready
    // and the finish can follow at once. At the end of a round none is named either, and the
    // round-start sequence then names the first to act.
    if (const auto next = isDecided(battle) ? std::nullopt : nextActor(battle, nextTurn)) {
        sequence.set_nextattackerindex(*next);
        if (*next == battle.plan.playerIndex)
            battle.awaitedSeq = battle.seqId;
    }
    remember(session, battle);
    session.send(sequence);
}

void act(Session& session, Battle& battle, BattleFighter& actor)
{
    vx::rsp_fight_seq sequence;
    sequence.set_attackindex(actor.index);
    // The skill must be settled before the SP are charged, since skillOf compares its cost with
    // what the role has now.
    const int skill = skillOf(battle, actor);
    if (actor.index == battle.plan.playerIndex)
        actor.sp -= costOf(skill);
    // Now and then an action that the client cannot play as it is.
    const int odd = battle.chance(battle.plan.oddChance) ? 1 + battle.roll(2) : 0;
    sequence.set_skillid(odd == kUnknownSkillAction ? kUnknownSkill : skill);
    if (odd != kBareAction)
        fillBehaviours(battle, actor, skill, *sequence.mutable_fightinfo());
    sequence.set_attackafterhp(actor.hp);
    sendSequence(session, battle, sequence, battle.turn + 1);
}

// A refused escape uses up the player's turn: it is sent as a numbered sequence like any action,
// with the failure attribute and a text but no blow, so that the order of play goes on from it.
void refuseEscape(Session& session, Battle& battle)
{
    vx::rsp_fight_seq sequence;
    sequence.set_attackindex(battle.plan.playerIndex);
    sequence.set_skillid(kStrike);
    sequence.set_attr(kFailedEscape);
    sequence.mutable_sceneinfo()->set_content(kEscapeBlocked);
    sequence.set_attackafterhp(battle.own().hp);
    sendSequence(session, battle, sequence, battle.turn + 1);
}

void startRound(Session& session, Battle& battle)
{
    ++battle.round;
    battle.turn = 0;
    battle.order.clear();
    // Only those alive now get a turn. The order is shuffled afresh in each round.
    for (const auto& each : battle.fighters) {
        if (each.hp > 0)
            battle.order.push_back(each.index);
    }
    std::ranges::shuffle(battle.order, battle.random);
    BattleFighter& own = battle.own();
    // The role alone regains SP, 15 a round up to 100. It starts with 50, so it enters its first
    // turn with 65.
    own.sp = std::min(kMaxSp, own.sp + kSpEachRound);

    vx::rsp_roundinit_seq sequence;
    sequence.set_seqid(++battle.seqId);
    sequence.set_fightround(battle.round);
    auto& behaviour = *sequence.mutable_roundinit()->mutable_behavior();
    for (auto& [index, hots] : battle.hots) {
        BattleFighter* healed = battle.find(index);
        // Skips entries that hold no heal, among them the empty ones that addMembers leaves
        // behind.
        if (!healed || healed->hp <= 0 || hots.empty())
            continue;
        auto& target = *behaviour.add_target();
        target.set_targetindex(index);
        const int heal = std::min(healed->maxHp - healed->hp, std::max(1, healed->maxHp / 10));
        healed->hp += heal;
        target.set_targetchanghehp(heal);
        // Each heal lasts one round.
        for (int skill : hots) {
            auto& record = *target.add_targethot();
            record.set_skillid(skill);
            record.set_opt(vx::objfighthud::HUD_FADEOUT);
        }
        // Cleared before the members are added, so the member list no longer shows the heals that
        // were just sent as fading.
        hots.clear();
    }
    addMembers(battle, *sequence.mutable_member());
    // The order holds only living fighters at this point, so this is simply the first of them. If
    // it is the player, the client's ready for this round-start sequence opens the turn.
    if (const auto next = nextActor(battle, 0)) {
        sequence.set_nextattackerindex(*next);
        if (*next == battle.plan.playerIndex)
            battle.awaitedSeq = battle.seqId;
    }
    remember(session, battle);
    session.send(sequence);
}

// Sends sequences until the player is to act, or the battle is over.
void playOn(Session& session)
{
    auto& held = battlesOf(session).battle;
    while (held && !held->finished && !held->awaitedSeq) {
        Battle& battle = *held;
        // Checked ahead of the turn order, so that a battle won in the middle of a round ends
        // there instead of letting the rest act.
        if (isDecided(battle)) {
            sendFinish(session, battle, Finish::TYPE_NORMAL);
            return;
        }
        if (battle.turn >= battle.order.size()) {
            startRound(session, battle);
            continue;
        }
        BattleFighter* actor = battle.find(battle.order[battle.turn]);
        // The player's role is passed over here because its actions belong to ownTurn. Fallen
        // fighters are skipped without a sequence.
        if (actor && actor->hp > 0 && actor->index != battle.plan.playerIndex)
            act(session, battle, *actor);
        ++battle.turn;
    }
}

void ownTurn(Session& session, Battle& battle)
{
    // Moves from the last actor to the player's place; those in between have fallen.
    while (battle.turn < battle.order.size() && battle.order[battle.turn] != battle.plan.playerIndex)
        ++battle.turn;
    // Without a place left in the round, or with the role down, there is no turn to play, and
    // playOn carries on from here.
    if (battle.turn >= battle.order.size() || !battle.alive(battle.plan.playerIndex))
        return;
    // An escape goes before a chosen skill, and the request is used up by the attempt. A skill
    // chosen beforehand stays stored for the next turn when the escape is refused.
    if (std::exchange(battle.escapeRequested, false)) {
        if (battle.plan.escape == BattlePlan::Escape::Granted) {
            sendFinish(session, battle, Finish::TYPE_ESCAPE);
            return;
        }
        refuseEscape(session, battle);
    } else {
        act(session, battle, battle.own());
    }
    ++battle.turn;
}

void playOwnTurn(Session& session)
{
    auto& held = battlesOf(session).battle;
    // Cleared first, so that the timer of this wait and any later message find no open turn and
    // cannot play it twice.
    held->awaitingChoice = false;
    ownTurn(session, *held);
    playOn(session);
}

// Without auto-fight the player's turn waits for a skill or an escape, for a while.
void awaitChoice(Session& session, Battle& battle)
{
    battle.awaitingChoice = true;
    // The timer is not cancelled when a choice arrives; it recognises by battle id and wait number
    // that it is out of date. If wait 3 is answered after two seconds and wait 4 opens soon after,
    // the timer of wait 3 finds number 4 and does nothing. When it does apply, the turn is played
    // without a choice, as a plain strike.
    session.after(kSecondsToChoose, [battleId = battle.battleId, wait = ++battle.choiceWait](Session& same) {
        const auto& held = battlesOf(same).battle;
        if (held && held->battleId == battleId && held->awaitingChoice && held->choiceWait == wait)
            playOwnTurn(same);
    });
}

void onReady(Session& session, const vx::req_fight_ready& request)
{
    auto& held = battlesOf(session).battle;
    // An empty awaitedSeq equals no number, so a repeated ready, or one for a sequence that does
    // not name the player, is ignored.
    if (!held || held->battleId != request.battleid() || held->awaitedSeq != request.seqid())
        return;
    held->awaitedSeq.reset();
    // A choice sent ahead of the ready has been stored by its handler, and then there is nothing
    // to wait for. A fallen role has no choice to make either.
    if (!held->autoFight && held->chosenSkill == 0 && !held->escapeRequested && held->alive(held->plan.playerIndex))
        return awaitChoice(session, *held);
    playOwnTurn(session);
}

// A choice that the player's turn waits for plays it at once.
void onChoice(Session& session)
{
    // Expects a battle to be held; the handlers check that before calling. Outside a wait nothing
    // is played, and the choice is kept for the next ready.
    if (const auto& held = battlesOf(session).battle; held->awaitingChoice)
        playOwnTurn(session);
}

void onUseSkill(Session& session, const vx::req_fight_useskill& request)
{
    auto& held = battlesOf(session).battle;
    if (!held || held->battleId != request.battleid())
        return;
    // A later choice replaces an earlier one until the turn is played. Whether the SP suffice is
    // only decided in skillOf.
    held->chosenSkill = request.skillid();
    onChoice(session);
}

void onAutoFight(Session& session, const vx::req_autofight& request)
{
    auto& held = battlesOf(session).battle;
    if (!held || held->battleId != request.battleid())
        return;
    held->autoFight = request.autofight() == vx::req_autofight::AUTO_TRUE;
    // Switching it on answers an open wait, while switching it off leaves the wait as it is.
    if (held->autoFight)
        onChoice(session);
}

void onEscape(Session& session, const vx::req_fight_escape& request)
{
    auto& held = battlesOf(session).battle;
    // A battle marked noEscape drops the request without a reply and costs no turn, unlike
    // Escape::Refused, which answers with a failed attempt in the player's turn.
    if (!held || held->battleId != request.battleid() || held->plan.noEscape)
        return;
    held->escapeRequested = true;
    onChoice(session);
}

void onSeqFinish(Session& session, const vx::req_fight_seqfinish& request)
{
    auto& held = battlesOf(session).battle;
    vx::rsp_fight_seqfinish answer;
    answer.set_battleid(request.battleid());
    answer.set_ret(true);
    auto& member = *answer.add_member();
    member.set_userid(session.userId());
    member.set_playerid(session.playerId());
    member.set_finish(true);
    // The answer goes out whether or not a battle is held.
    session.send(answer);
    if (!held || held->battleId != request.battleid())
        return;
    // Copied because the reset destroys the battle. The reset comes before the reward, so a
    // repeated message finds no battle and pays nothing, and isInBattle is already false while
    // tasks advance.
    const bool won = held->won;
    held.reset();
    if (won) {
        give(session, {{article::kExperience, 320}, {article::kCoin, 150}});
        advanceTasks(session, gm::objtask::TASKTYPE_KILLMONSTER);
    }
}

void onScene(Session& session, const vx::req_fight_scene& request)
{
    auto& held = battlesOf(session).battle;
    if (held && held->battleId == request.battleid())
        return startBattle(session, held->plan);
    // A battle that is not held is answered with the id that was asked for, so the client can
    // match the refusal to its request.
    Scene answer;
    answer.set_ret(Scene::NOT_EXIST);
    answer.set_battleid(request.battleid());
    answer.set_playerindex(0);
    answer.set_sceneattr(0);
    session.send(answer);
}

// The field

BattleFighter monster(int index, int monsterId, std::string name, int hp, int attack)
{
    return {.index = index,
            .type = kMonsterKind,
            .memberId = monsterId,
            .name = std::move(name),
            .hp = hp,
            .maxHp = hp,
            .attack = attack};
}

// Each id in kFieldMonsters, and kBanditsNpc, needs a case here, because the callers use the
// result without checking it.
std::optional<BattlePlan> fieldBattle(int npcId)
{
    BattlePlan plan;
    // With a fixed seed for each npc, the fight against one monster draws the same rolls every
    // time.
    plan.seed = static_cast<std::uint32_t>(npcId);
    plan.monsterGroupId = npcId;
    switch (npcId) {
    case 2001:
    case 2004: // beaten, or fled from
        plan.enemies = {monster(13, 8009, "Bandit", 900, 140), monster(12, 8009, "Bandit", 700, 120)};
        return plan;
    case 2002: // too strong
        plan.enemies = {monster(13, 8008, "Red Dragon", 30000, 1500)};
        // Cuts the role's blows to a fifth: an attack of 500 enters the battle as 100, against
        // 30000 HP.
        plan.ownPower = 20;
        plan.carriedToMapId = kTownMapId;
        return plan;
    case 2003: // holds on to the player
        plan.enemies = {monster(13, 8002, "Grey Wolf", 1400, 90)};
        plan.escape = BattlePlan::Escape::Refused;
        return plan;
    default:
        return std::nullopt;
    }
}

struct MonsterPlace {
    int npcId;
    float x;
    float y;
};
constexpr MonsterPlace kFieldMonsters[] = {
    {2001, 2600, 2000}, {2002, 1100, 1250}, {2003, 1200, 1750}, {2004, 500, 1250}};

// The monster that the player stands beside, which only gives another battle once the player has walked away, and
// where the player was last reported.
struct FieldWatch {
    int besideNpc = 0;
    std::optional<std::pair<int, int>> lastReport;
};

// Starts a battle after `delay` seconds if the given point lies within kNear of a monster. The
// delay stands for the time the walk takes.
void approach(Session& session, float x, float y, double delay)
{
    FieldWatch& watch = session.state<FieldWatch>();
    if (session.role().record().mapid() != kFieldMapId)
        return;
    // The first match in the table wins, not the nearest. The circles of 2002 and 2003 overlap
    // slightly: the point 1150, 1500 is about 255 from both and goes to 2002.
    const auto* beside = std::ranges::find_if(
        kFieldMonsters, [&](const MonsterPlace& place) { return std::hypot(x - place.x, y - place.y) <= kNear; });
    if (beside == std::end(kFieldMonsters)) {
        watch.besideNpc = 0;
        return;
    }
    if (watch.besideNpc == beside->npcId || isInBattle(session))
        return;
    // Noted when the battle is scheduled, not when it starts, so that further reports during the
    // delay do not schedule a second one.
    watch.besideNpc = beside->npcId;
    session.after(delay, [npcId = beside->npcId](Session& same) {
        // Asked again because another battle or a change of map may have come in during the delay.
        if (!isInBattle(same) && same.role().record().mapid() == kFieldMapId)
            startBattle(same, *fieldBattle(npcId));
    });
}

void onWalk(Session& session, const vx::req_scene_move& request)
{
    if (request.point().empty())
        return;
    float length = 0;
    for (int i = 1; i < request.point_size(); ++i) {
        // In double: the client's points may lie anywhere in the range of int.
        length += static_cast<float>(
            std::hypot(static_cast<double>(request.point(i).point_x()) - request.point(i - 1).point_x(),
                       static_cast<double>(request.point(i).point_y()) - request.point(i - 1).point_y()));
    }
    const auto& end = *request.point().rbegin();
    // The path length gives the time of arrival. A walk of 360 takes 2 seconds at 180 a second, so
    // the monster attacks after 2.3; a path of a single point leaves just the 0.3.
    approach(session, end.point_x(), end.point_y(), 0.3 + length / kWalkSpeed);
}

// A player who only passes by is left alone: the monster attacks one who stands still beside it.
void onPosition(Session& session, const vx::req_playerpos& request)
{
    FieldWatch& watch = session.state<FieldWatch>();
    const std::pair point{request.pos().poitx(), request.pos().poity()};
    // Two equal reports in a row count as standing. The very first report cannot, since there is
    // none before it to compare with.
    const bool standing = watch.lastReport == point;
    watch.lastReport = point;
    if (standing && !request.notriggermonter())
        approach(session, static_cast<float>(point.first), static_cast<float>(point.second), 0.3);
}

// The place of a task that wants monsters beaten gives the battle of the field's bandits.
void onTaskFight(Session& session, const vx::req_vxcmd& request)
{
    constexpr std::string_view kTaskFight = "type=1&taskid=";
    // Other commands are left without an answer here. The prefix check also makes sure that the
    // text is long enough to skip past it below.
    if (request.cmdid() != vx::VXCMD_FIGHT || !request.param().starts_with(kTaskFight))
        return;
    const int taskId = std::atoi(request.param().c_str() + kTaskFight.size());
    const auto& held = session.role().table<gm::rsp_mytask>("tasks/mine").tasklist();
    const auto* task = findRow(
        held, [](const gm::objMyTaskItem& item) { return item.mytask().taskid(); }, taskId);
    // Settled before the reply, so that the text sent and what then happens rest on the same test.
    // The task must be accepted, be of the kind that wants monsters beaten, and the role must be
    // on the field's map.
    const bool fights = !isInBattle(session) && session.role().record().mapid() == kFieldMapId && task &&
                        task->status() == gm::objMyTaskItem::TASKSTATUS_ACCEPT &&
                        task->mytask().tasktype() == gm::objtask::TASKTYPE_KILLMONSTER;
    answerCommand(session, request, fights,
                  fights ? "The bandits come out of the grass." : "Nothing here wants a fight.");
    if (fights)
        startBattle(session, *fieldBattle(kBanditsNpc));
}

const Feature feature([](Server& server) {
    server.on(onTaskFight);
    server.on(onReady);
    server.on(onUseSkill);
    server.on(onAutoFight);
    server.on(onEscape);
    server.on(onSeqFinish);
    server.on(onScene);
    server.on(onWalk);
    server.on(onPosition);
    // Dropping the battle also disarms the timer of an open wait, which then finds no battle held.
    server.onLeave([](Session& session) { battlesOf(session).battle.reset(); });
});

} // namespace

bool isInBattle(Session& session)
{
    // Stays true after the finish has been sent, until the client reports that it has played the
    // battle to its end.
    return battlesOf(session).battle.has_value();
}

// Null until a first battle has been shown. After that the pointer leads into the session's own
// state, whose contents change with the next sequence, so copy what must be kept. The fighters
// remain readable after the battle is over.
const std::vector<BattleFighter>* battleFighters(Session& session)
{
    const auto& shown = battlesOf(session).lastShown;
    return shown.empty() ? nullptr : &shown;
}

void startBattle(Session& session, const BattlePlan& plan)
{
    Battles& all = battlesOf(session);
    Battle& battle = all.battle.emplace();
    battle.plan = plan;
    battle.battleId = all.nextBattleId++;
    battle.random.seed(plan.seed);

    const vx::ObjPlayer& record = session.role().record();
    // The member id is an even base taken from phyle, plus 1 unless sexy is 1: a phyle of 0 with a
    // sexy of 2 gives 3.
    const int head = static_cast<int>(record.phyle()) == 1 ? 0 : static_cast<int>(record.phyle()) == 0 ? 2 : 4;
    // The role goes in first, so it keeps its index against any fighter of the plan. Its HP are at
    // least 1, for it would otherwise enter the battle already fallen.
    battle.fighters.push_back({.index = plan.playerIndex,
                               .type = kRoleKind,
                               .memberId = static_cast<int>(record.sexy()) == 1 ? head : head + 1,
                               .name = record.nickname(),
                               .hp = std::max(1, record.hp()),
                               .maxHp = std::max({1, record.hp(), record.fightspan().hp()}),
                               .sp = kStartSp,
                               .attack = std::max(1, record.fightspan().physicalattack() * plan.ownPower / 100),
                               .userId = session.userId(),
                               .playerId = session.playerId(),
                               .level = record.level(),
                               .power = record.fightvalue()});
    for (const auto& group : {plan.allies, plan.enemies}) {
        for (const BattleFighter& each : group) {
            // Whoever comes first keeps an index, allies before enemies; a second fighter with the
            // same index is left out, since find and the effect maps can tell only one apart.
            if (each.index != plan.playerIndex && !battle.find(each.index))
                battle.fighters.push_back(each);
        }
    }

    Scene scene;
    scene.set_ret(Scene::OK);
    scene.set_battleid(battle.battleId);
    scene.set_playerindex(plan.playerIndex);
    scene.set_sceneattr(plan.noEscape ? Scene::NOT_ESCAPE : Scene::NONE);
    // Names the round about to begin. The battle's own count is still 0 and is raised by
    // startRound.
    scene.set_fightround(1);
    scene.set_sp(kStartSp);
    scene.set_scenetype(static_cast<Scene::SCENE_TYPE>(plan.kind));
    scene.set_monstergroupid(plan.monsterGroupId);
    for (const auto& [id, level] : {std::pair{kCleave, 3}, {kFirestorm, 2}, {kSpringRain, 1}, {1004, 0}}) {
        auto& skill = *scene.add_skill();
        skill.set_skillid(id);
        skill.set_skilllevel(level);
        skill.set_needsp(costOf(id));
    }
    addMembers(battle, *scene.mutable_member());
    const auto leaderOf = [](vx::objfightleader& leader, const BattleFighter& fighter) {
        leader.set_type(static_cast<vx::MEMBERTYPE>(fighter.type));
        leader.set_memberid(fighter.memberId);
        leader.set_name(fighter.name);
        if (fighter.level > 0)
            leader.set_level(fighter.level);
        if (fighter.power > 0)
            leader.set_fightvalue(fighter.power);
    };
    leaderOf(*scene.mutable_self(), battle.own());
    // The leader shown for the other side is the first enemy of the plan. A plan without enemies
    // shows none, and playOn then ends the battle right away as a win.
    if (!plan.enemies.empty())
        leaderOf(*scene.mutable_target(), plan.enemies.front());
    remember(session, battle);
    session.send(scene);
    // Runs after the scene is sent, so the client has the stage before the first sequence arrives.
    playOn(session);
}

// The seed fixes the whole plan and, being stored in it, the course of the battle too. The rolls
// are drawn in the order written, so moving one gives every seed a different battle.
BattlePlan randomBattle(std::uint32_t seed)
{
    std::mt19937 random(seed);
    const auto roll = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    BattlePlan plan;
    plan.seed = seed;
    plan.kind = static_cast<int>(seed % 8);
    plan.playerIndex = roll(0, kSideSlots - 1);
    plan.escape = roll(0, 1) ? BattlePlan::Escape::Granted : BattlePlan::Escape::Refused;
    plan.ownPower = roll(30, 200);
    plan.reactChance = roll(0, 40);
    plan.reviveChance = roll(0, 30);
    plan.buffChance = roll(0, 60);
    plan.mostRounds = roll(3, 12);
    plan.oddChance = roll(0, 8);

    std::vector<int> free;
    // Leaves 17 places, 8 on the player's side and 9 on the other. The most that can be rolled is
    // 8 allies and 9 enemies, so both counts can always be met.
    for (int index = 0; index < 2 * kSideSlots; ++index) {
        if (index != plan.playerIndex)
            free.push_back(index);
    }
    std::ranges::shuffle(free, random);
    const int allies = roll(0, kSideSlots - 1);
    const int enemies = roll(1, kSideSlots);
    int shownAllies = 0;
    int shownEnemies = 0;
    for (int index : free) {
        const bool ally = sideOf(index) == sideOf(plan.playerIndex);
        // Only the counter of the side in question moves. With 2 allies wanted, the third index on
        // the own side finds the counter at 2 and is skipped.
        if (ally ? shownAllies++ >= allies : shownEnemies++ >= enemies)
            continue;
        // In kind 5 all foes are bosses, and no roll is drawn for them. Elsewhere a third are pets
        // and the rest monsters.
        const int kind = plan.kind == 5 && !ally ? kBossKind : roll(0, 2) == 0 ? kPetKind : kMonsterKind;
        // One in ten stands on the stage as already fallen, with 0 HP. The maximum below is never
        // less than the HP rolled here, which the heals rely on when they work out what was lost.
        const int hp = roll(0, 9) == 0 ? 0 : roll(50, 3000);
        BattleFighter fighter{.index = index,
                              .type = kind,
                              .memberId = kind == kPetKind ? 9001 + roll(0, 2) : 8001 + roll(0, 9),
                              .name = kind == kPetKind ? "Pet" : "Monster",
                              .hp = hp,
                              .maxHp = std::max(hp, roll(50, 3000)),
                              .sp = roll(0, kMaxSp),
                              .attack = roll(40, 600)};
        (ally ? plan.allies : plan.enemies).push_back(fighter);
    }
    return plan;
}

} // namespace sandbox
