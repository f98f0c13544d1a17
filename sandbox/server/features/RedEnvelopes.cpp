// Red envelopes. Sending one takes its gold at once and keeps it; the first residents grab a share each at once,
// and every player who opens it after them grabs the next share until none are left.

#include "gamebase/Rows.h"
#include "proto/msg_presence.pb.h"
#include "proto/msg_redenvelope.pb.h"
#include "server/Feature.h"
#include "server/features/Wallet.h"

#include <map>
#include <set>

namespace sandbox {
namespace {

// At least 10 a share means 50 for 5 shares and 100 for 10. That keeps the smallest part split can
// make above zero: a base of 10 less its quarter of 2 is 8.
constexpr int kShareWorth = 10;
constexpr int kLowestLevel = 15;
constexpr int kResidentGrabs = 2;

// A share moves from shares to grabbed when it is taken, and the record gains a rob row at the
// same time. opened also holds players who came when no share was left.
struct Envelope {
    vx::rsp_getredenvelope record; // without the fields of the one who opens it
    std::vector<int> shares;       // not yet grabbed, next first
    std::map<int, int> grabbed;    // player id: share
    std::set<int> opened;          // player ids
};

// Kept in the server's state, so that an envelope sent in one session can be opened from another.
// lastId is raised before it is used: the first id is 1, and 0 in an answer means that nothing was
// sent.
struct Envelopes {
    std::map<unsigned, Envelope> all;
    unsigned lastId = 0;
};

// Uneven shares that add up to the amount: every other share is a quarter larger, the next a quarter smaller.
std::vector<int> split(int amount, int count)
{
    // 103 in 5 shares: the base is 20 and its quarter 5, which gives 25, 15, 25, 15, 20. The
    // remainder of 3 then goes on the last, making it 23.
    const int base = amount / count;
    std::vector<int> shares(count, base);
    for (int i = 0; i + 1 < count; i += 2) {
        shares[i] += base / 4;
        shares[i + 1] -= base / 4;
    }
    shares.back() += amount - base * count;
    return shares;
}

// The caller must make sure that a share is left, since front() needs a non-empty vector. This
// only records the grab; onOpen pays the gold to the player.
void grab(Envelope& envelope, const vx::ObjPlayer& who, int now)
{
    const int share = envelope.shares.front();
    envelope.shares.erase(envelope.shares.begin());
    envelope.grabbed[who.playerid()] = share;
    auto& row = *envelope.record.add_rob();
    row.set_phyle(who.phyle());
    row.set_name(who.nickname());
    row.set_money(share);
    row.set_robtime(static_cast<unsigned>(now));
    row.set_sex(who.sexy());
}

std::string refusal(Session& session, const vx::req_sendredenvelope& request)
{
    if (request.count() != 5 && request.count() != 10)
        return "An envelope holds 5 or 10 shares.";
    if (request.money() < request.count() * kShareWorth)
        return "Too little for that many shares.";
    if (session.role().record().level() < kLowestLevel)
        return "Red envelopes can be sent from level 15.";
    // Stands last because it takes the gold: a request refused by an earlier check costs nothing.
    // An empty text returned below therefore means that the payment has been made.
    if (!spend(session.role(), kBoughtGold, request.money()))
        return "Not enough sapphires.";
    return {};
}

void onSend(Session& session, const vx::req_sendredenvelope& request)
{
    vx::rsp_sendredenvelope answer;
    answer.set_name(request.name());
    answer.set_time(static_cast<unsigned>(session.server().now()));
    answer.set_reid(0);
    answer.set_tip(refusal(session, request));
    if (!answer.tip().empty())
        return session.send(answer);
    session.sendRole();

    auto& envelopes = session.server().state<Envelopes>();
    const unsigned id = ++envelopes.lastId;
    auto& envelope = envelopes.all[id];
    const auto& sender = session.role().record();
    envelope.record.set_reid(id);
    envelope.record.set_name(request.name());
    envelope.record.set_fromname(sender.nickname());
    envelope.record.set_fromphyle(sender.phyle());
    envelope.record.set_sex(sender.sexy());
    envelope.record.set_type(request.type());
    envelope.record.set_gold(request.money());
    envelope.record.set_count(request.count());
    envelope.shares = split(request.money(), request.count());
    // The residents take at most two of the 5 or 10 shares, so three or more are left for players.
    const auto& residents = session.server().table<vx::rsp_presence>("account/residents").players();
    for (int i = 0; i < kResidentGrabs && i < residents.size(); ++i)
        grab(envelope, residents[i], session.server().now());
    answer.set_reid(id);
    session.send(answer);
}

void onOpen(Session& session, const vx::req_getredenvelope& request)
{
    auto& envelopes = session.server().state<Envelopes>().all;
    const auto found = envelopes.find(request.reid());
    vx::rsp_getredenvelope answer;
    if (found == envelopes.end()) {
        answer.set_reid(request.reid());
        // Asking for the mutable text marks the field as set, even though it stays empty.
        for (auto* text : {answer.mutable_name(), answer.mutable_fromname()})
            text->clear();
        answer.set_fromphyle(0);
        answer.set_type(vx::PB_REDENVELOPETYPE_NONE);
        answer.set_gold(0);
        answer.set_count(0);
        answer.set_money(0);
        answer.set_sex(0);
        answer.set_tip("That envelope is gone.");
        answer.set_first(false);
        return session.send(answer);
    }
    auto& envelope = found->second;
    const int playerId = session.playerId();
    // insert reports true for a player's first opening only. Opening again neither grabs nor pays;
    // it shows the record and the share held from before.
    const bool first = envelope.opened.insert(playerId).second;
    if (first && !envelope.shares.empty() && !envelope.grabbed.contains(playerId)) {
        grab(envelope, session.role().record(), session.server().now());
        earn(session.role(), kBoughtGold, envelope.grabbed[playerId]);
        session.sendRole();
    }
    // A copy, so the two fields that depend on the opener never get into the shared record.
    answer = envelope.record;
    answer.set_first(first);
    // Asks contains first, because the index operator would add a zero share for a player who has
    // none.
    answer.set_money(envelope.grabbed.contains(playerId) ? envelope.grabbed[playerId] : 0);
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.on(onSend);
    server.on(onOpen);
});

} // namespace
} // namespace sandbox
