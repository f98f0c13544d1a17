// The arena. The residents of the town hold the first places in their order, and the higher fight value wins a
// challenge.

#include "proto/msg_arena.pb.h"
#include "proto/msg_fight.pb.h"
#include "proto/msg_presence.pb.h"
#include "proto/obj_articles.pb.h"
#include "server/Feature.h"
#include "server/features/Battles.h"
#include "server/features/Inventory.h"

namespace sandbox {
namespace {

constexpr int kOpponentCount = 4;
constexpr int kLadderMapId = 101; // residents elsewhere stand outside the ladder
constexpr int kCoinsPerHonour = 20;
constexpr int kCoolDownAfterDefeat = 300;
constexpr int kChallengesPerPurchase = 5;
// Wins in a row: the first place holds the longest streak, and each place below it a few fewer.
constexpr int kStreakAtTop = 27;
constexpr int kStreakStep = 3;
constexpr articleItem kAdvanceReward{article::kHonour, 20};
constexpr articleItem kChallengesPrice{article::kGold, 20};
constexpr articleItem kCoolDownPrice{article::kGold, 5};

// Gives a reference into the role's own record, so a change made through it shows in the next
// ladder() and in the next sendRole().
vx::obj_arena& standingOf(Session& session)
{
    return *session.role().record().mutable_arenadata();
}

// Leaves out the place and the streak, which depend on the whole ladder and are filled in there.
vx::obj_arena_player toMember(const vx::ObjPlayer& role)
{
    vx::obj_arena_player member;
    member.set_userid(role.userid());
    member.set_playerid(role.playerid());
    member.set_nickname(role.nickname());
    member.set_sexy(role.sexy());
    member.set_phyle(role.phyle());
    member.set_level(role.level());
    member.set_fightvalue(role.fightvalue());
    member.set_advancerewardid(kAdvanceReward.id);
    member.set_advancerewardcount(kAdvanceReward.count);
    return member;
}

// The town's residents, with the role at its place among them.
std::vector<vx::obj_arena_player> ladder(Session& session)
{
    std::vector<vx::obj_arena_player> members;
    for (const auto& resident : session.server().table<vx::rsp_presence>("account/residents").players()) {
        if (resident.mapid() == kLadderMapId)
            members.push_back(toMember(resident));
    }
    // Places count from zero. A place beyond the residents is brought back to the end: place 9
    // among 6 residents inserts the role at 6, as the last.
    const auto place = std::clamp<std::ptrdiff_t>(standingOf(session).place(), 0, std::ssize(members));
    members.insert(members.begin() + place, toMember(session.role().record()));
    // Numbered after the insertion, so the residents below the role move down by one. The streak
    // falls 27, 24, 21 and reaches 0 at place 9, where max holds it.
    for (int i = 0; i < std::ssize(members); ++i) {
        members[i].set_place(i);
        members[i].set_wincountor(std::max(0, kStreakAtTop - kStreakStep * i));
    }
    return members;
}

// The opponent stands as a role on the other side, and the battle ends as the answer said.
BattlePlan arenaBattle(const vx::obj_arena_player& opponent, bool win)
{
    BattlePlan plan;
    plan.kind = vx::rsp_fight_scene::ARENA;
    // The same opponent gives the same seed each time.
    plan.seed = static_cast<std::uint32_t>(opponent.playerid());
    plan.noEscape = true;
    plan.mostRounds = 3;
    // Each phyle has a pair of ids, 0 and 1, 2 and 3, or 4 and 5, and sexy picks within the pair:
    // phyle 0 with sexy other than 1 gives 3.
    const int head = static_cast<int>(opponent.phyle()) == 1 ? 0 : static_cast<int>(opponent.phyle()) == 0 ? 2 : 4;
    // The result is already decided, so the numbers force it: an opponent who is to lose has 1 hp
    // and 1 attack, one who is to win has 99999 of both.
    plan.enemies = {{.index = 13,
                     .type = 1,
                     .memberId = static_cast<int>(opponent.sexy()) == 1 ? head : head + 1,
                     .name = opponent.nickname(),
                     .hp = win ? 1 : 99999,
                     .maxHp = 99999,
                     .attack = win ? 1 : 99999,
                     .userId = opponent.userid(),
                     .playerId = opponent.playerid(),
                     .level = opponent.level(),
                     .power = opponent.fightvalue()}};
    return plan;
}

// Builds the reward bands from the honour rows, best first. Each band is twice as wide as the one
// before, and places count from one here: 1 to 1, 2 to 3, 4 to 7, 8 to 15. Coins follow the
// honour, so a row of 50 honour also brings 1000 coins.
void onRewards(Session& session, const vx::req_arena& request)
{
    vx::rsp_arena table;
    int firstPlace = 1;
    for (const auto& honour : session.server().table<vx::obj_articles_fixedbox>("arena/rewards").items()) {
        vx::obj_arena_reward::obj_reward reward;
        auto& coins = *reward.add_rewarditems();
        coins.set_articlesid(article::kCoin);
        coins.set_count(honour.count() * kCoinsPerHonour);
        *reward.add_rewarditems() = honour;

        auto& band = *table.add_reward();
        band.set_placemin(firstPlace);
        firstPlace *= 2;
        band.set_placemax(firstPlace - 1);
        // The band carries its reward as serialized bytes, so the reward must be complete by now.
        band.set_reward(reward.SerializeAsString());
    }
    session.sendTable(request, table);
}

// Offers the members from four places above the role downwards, without the role itself, until
// four are found. With enough residents, place 10 gets 6, 7, 8 and 9, while place 0 has nobody
// above and gets 1 to 4.
void sendOpponents(Session& session)
{
    vx::rsp_arena_challenge_list answer;
    for (const auto& member : ladder(session)) {
        const bool near = member.place() >= standingOf(session).place() - kOpponentCount;
        if (near && member.playerid() != session.playerId() && answer.members_size() < kOpponentCount)
            *answer.add_members() = member;
    }
    session.send(answer);
}

void onContent(Session& session, const vx::req_arena_content& request)
{
    if (request.type() == vx::req_arena_content::TYPE_CHALLENGE_LIST) {
        sendOpponents(session);
    } else if (request.type() == vx::req_arena_content::TYPE_RANK) {
        vx::rsp_arena_rank answer;
        for (const auto& member : ladder(session))
            *answer.add_members() = member;
        session.send(answer);
    } else {
        // Any type other than the two above is answered with the records.
        session.send(session.role().table<vx::rsp_arena_record>("arena/records"));
    }
}

void onChallenge(Session& session, const vx::req_arena_challenge& request)
{
    auto& standing = standingOf(session);
    // A snapshot from before the fight. The opponent found in it keeps the old place, which the
    // change of place below is worked out from.
    const auto members = ladder(session);
    const auto opponent = std::ranges::find(members, request.targetplayerid(), &vx::obj_arena_player::playerid);
    if (opponent == members.end() || standing.challengecount() < 1) {
        session.tip("You cannot challenge that player now.");
        return;
    }

    vx::rsp_arena_challenge answer;
    // Equal fight values count as a defeat.
    answer.set_win(session.role().record().fightvalue() > opponent->fightvalue());
    // The winner takes the opponent's place: from 5, beating 2 gives a change of 3. Beating
    // someone lower down gives 0, so a win never costs places.
    answer.set_changeplace(answer.win() ? std::max(0, standing.place() - opponent->place()) : 0);
    standing.set_place(standing.place() - answer.changeplace());
    // The smaller number is the better place.
    standing.set_bestplace(std::min(standing.bestplace(), standing.place()));
    standing.set_challengecount(standing.challengecount() - 1);
    standing.set_cooldown(answer.win() ? 0 : kCoolDownAfterDefeat);

    auto& record = *session.role().table<vx::rsp_arena_record>("arena/records").add_records();
    record.set_win(answer.win());
    // Stored counting from one, because 0 here means that the place did not change.
    record.set_place(answer.changeplace() > 0 ? standing.place() + 1 : 0);
    record.set_enemyname(opponent->nickname());

    if (answer.win())
        give(session, {kAdvanceReward});
    session.sendRole();
    session.send(answer);
    // Builds the ladder anew, so it has to follow the change of place above.
    sendOpponents(session);
    startBattle(session, arenaBattle(*opponent, answer.win()));
}

// Names the price, or with the player's consent takes it and delivers.
template <class Answer, class Deliver>
void sell(Session& session, bool confirmed, articleItem price, Deliver deliver)
{
    Answer answer;
    // Without consent nothing is taken and the answer carries the price. With consent the answer
    // carries no price, whether or not the payment succeeded, and deliver runs only after take
    // has.
    if (!confirmed) {
        answer.set_articlesid(price.id);
        answer.set_articlescount(price.count);
    } else if (take(session, {price})) {
        deliver(standingOf(session));
        session.sendRole();
    }
    session.send(answer);
}

void onBuyChallenges(Session& session, const vx::req_arena_buychallenge& request)
{
    // Checked before sell, so even the question about the price is refused once the purchases are
    // used up.
    if (standingOf(session).remainbuycount() < 1) {
        session.tip("No more challenges can be bought today.");
        return;
    }
    sell<vx::rsp_arena_buychallenge>(session, request.isconfirm(), kChallengesPrice, [](vx::obj_arena& standing) {
        standing.set_challengecount(standing.challengecount() + kChallengesPerPurchase);
        standing.set_remainbuycount(standing.remainbuycount() - 1);
    });
}

void onCoolDown(Session& session, const vx::req_arena_cooldown& request)
{
    sell<vx::rsp_arena_cooldown>(session, request.isconfirm(), kCoolDownPrice,
                                 [](vx::obj_arena& standing) { standing.set_cooldown(0); });
}

const Feature feature([](Server& server) {
    server.on(onRewards);
    server.on(onContent);
    server.on(onChallenge);
    server.on(onBuyChallenges);
    server.on(onCoolDown);
});

} // namespace
} // namespace sandbox
