// The red-envelope war. Each player gets a room of their own, shared with two residents who are always ready. A round
// runs: ready, a countdown to the throw, the throws (the residents at once), the envelope and the grab, and back.

#include "gamebase/Rows.h"
#include "proto/msg_gameconf.pb.h"
#include "proto/msg_presence.pb.h"
#include "proto/msg_redwar.pb.h"
#include "server/Feature.h"
#include "server/features/Inventory.h"

namespace sandbox {
namespace {

using Chair = vx::obj_redwar_player;
using Request = vx::req_redwar_oper;
using Room = vx::obj_redwar_myroom;

constexpr int kChairCount = 6;
constexpr int kResidentCount = 2;
// The residents sit on chairs 0 and 1 and the player on 2. Loops that run up to and including this
// index thus cover the three who play; the chairs after it stay empty.
constexpr int kOwnChair = kResidentCount;
constexpr int kPrepareSeconds = 5;
constexpr int kDiceSeconds = 15;
constexpr int kEnvelopeSeconds = 30;
constexpr int kAfterGrabSeconds = 3;
constexpr int kDieFaces = 6;
constexpr char kChipMultiple[] = "redwar_chip_multiple";

// One round's state lives in the room itself: its status is the stage, its nexttime the deadline,
// and each chair's status tells what that player has done. currency is the article the chips were
// paid in and are paid back in.
struct Game {
    Room room; // without chairs while the player is in none
    int currency = 0;
    int throws = 0;

    bool isSeated() const { return !room.players().empty(); }
    Chair& ownChair() { return *room.mutable_players(kOwnChair); }
};

const vx::obj_redwaroom* findRoom(Server& server, const std::string& roomId)
{
    return findRow(server.table<vx::rsp_redroomlist>("redwar/rooms").rooms(), &vx::obj_redwaroom::roomid, roomId);
}

int chipMultiple(Server& server)
{
    const auto& parameters = server.table<gm::rsp_game_conf>("parameters/table").obj();
    const auto* row = findRow(parameters, &gm::gameconf_obj::confkey, kChipMultiple);
    // Without the row the entry chips equal the red value.
    return row ? row->confvalue() : 1;
}

void seat(Chair& chair, const vx::ObjPlayer& role, int chips)
{
    chair.set_chairtype(Chair::CHAIR_PLAYER);
    chair.set_userid(role.userid());
    chair.set_playerid(role.playerid());
    chair.set_pyhle(role.phyle());
    chair.set_sexy(role.sexy());
    chair.set_nickname(role.nickname());
    chair.set_online(true);
    chair.set_chipvalue(chips);
}

// Builds all six chairs, those from maxplayercount on closed. With a count of 4, chairs 4 and 5
// are closed, 0 and 1 go to the residents, and 2 and 3 stay idle. The player is not seated here,
// so onMembers can use the same room as a preview.
Room furnish(Server& server, const vx::obj_redwaroom& listed)
{
    Room room;
    room.set_roomid(listed.roomid());
    room.set_redvalue(listed.redvalue());
    room.set_minredchip(listed.minredchip());
    const auto& residents = server.table<vx::rsp_presence>("account/residents").players();
    for (int i = 0; i < kChairCount; ++i) {
        auto& chair = *room.add_players();
        chair.set_chairid(i);
        chair.set_chairtype(i < listed.maxplayercount() ? Chair::CHAIR_IDLE : Chair::CHAIR_CLOSE);
        if (i < kResidentCount && i < residents.size()) {
            seat(chair, residents[i], listed.minredchip());
            chair.set_playerstatus(Chair::STATUS_PREPARE);
        }
    }
    return room;
}

void sendRoom(Session& session)
{
    auto& room = session.state<Game>().room;
    vx::rsp_redwar_myroom notice;
    *notice.mutable_myroom() = room;
    session.send(notice);
    // Messages go out with one notice only; kept, they would be repeated with every later change
    // of the room.
    room.clear_roommsgs();
}

// The time is a deadline that advance compares with the clock. STATUS_WAIT has none, which is why
// its callers pass 0.
void setStage(Session& session, Room::REDROOM_STATUS stage, int seconds)
{
    auto& room = session.state<Game>().room;
    room.set_status(stage);
    room.set_nexttime(session.server().now() + seconds);
}

void setEverybody(Game& game, Chair::PLAYER_STATUS status)
{
    for (int i = 0; i <= kOwnChair; ++i)
        game.room.mutable_players(i)->set_playerstatus(status);
}

void enter(Session& session, const vx::obj_redwaroom& listed)
{
    auto& game = session.state<Game>();
    // A player who is seated already is shown the own room again.
    if (game.isSeated())
        return sendRoom(session);
    // The entry chips are paid before anything is changed, so a player who cannot pay stays
    // without a room.
    if (!take(session, {{listed.articlesid(), listed.minredchip()}}))
        return;
    // Replaces the whole game, which also sets the count of throws back to 0.
    game = {furnish(session.server(), listed), listed.articlesid()};
    seat(game.ownChair(), session.role().record(), listed.minredchip());
    game.ownChair().set_playerstatus(Chair::STATUS_WAIT);
    setStage(session, Room::STATUS_WAIT, 0);
    sendRoom(session);
}

// The dice follow a fixed pattern.
void throwDie(Game& game, int chairIndex)
{
    auto& chair = *game.room.mutable_players(chairIndex);
    // In the first round throws is 1, so chairs 0, 1 and 2 get 2, 4 and 6; in the second they get
    // 3, 5 and 1. The chairs are two steps apart on a six-step circle, so the three never tie, and
    // the pattern repeats after six rounds.
    chair.set_dicevalue((game.throws + 2 * chairIndex) % kDieFaces + 1);
    chair.set_playerstatus(Chair::STATUS_ALREADDICE);
}

void startThrows(Session& session, Game& game)
{
    ++game.throws;
    setStage(session, Room::STATUS_DICE, kDiceSeconds);
    // Must come before the residents throw, since throwDie marks a chair as done and this would
    // undo it. The player's chair keeps STATUS_WAITDICE, which play asks for before it accepts a
    // throw.
    setEverybody(game, Chair::STATUS_WAITDICE);
    for (int i = 0; i < kResidentCount; ++i)
        throwDie(game, i);
}

// The lowest throw fills the envelope.
void fillEnvelope(Session& session, Game& game)
{
    Chair* loser = nullptr;
    for (int i = 0; i <= kOwnChair; ++i) {
        auto& chair = *game.room.mutable_players(i);
        // Clears what the chair got in the round before.
        chair.set_getcount(0);
        if (!loser || chair.dicevalue() < loser->dicevalue())
            loser = &chair;
    }
    auto& envelope = *game.room.mutable_redinf();
    envelope.Clear();
    envelope.add_chairid(loser->chairid());
    // The loser puts in no more than the chips on the chair: with 60 chips and a red value of 100
    // the envelope holds 60.
    envelope.set_sumcount(std::min(loser->chipvalue(), game.room.redvalue()));
    loser->set_chipvalue(loser->chipvalue() - envelope.sumcount());
    setStage(session, Room::STATUS_RED, kEnvelopeSeconds);
}

void shareEnvelope(Session& session, Game& game)
{
    // Whole chips only: an envelope of 100 gives each of the three 33, and the 1 left over is not
    // paid out. The loser gets a share too.
    const int share = game.room.redinf().sumcount() / (kOwnChair + 1);
    for (int i = 0; i <= kOwnChair; ++i) {
        auto& chair = *game.room.mutable_players(i);
        chair.set_getcount(share);
        chair.set_chipvalue(chair.chipvalue() + share);
        // On the player's chair this status means that the envelope has been shared. It keeps play
        // from sharing it twice and tells advance to end the round next.
        chair.set_playerstatus(Chair::STATUS_RED);
    }
    // The stage stays STATUS_RED and only the deadline moves, so the result is shown for three
    // seconds before advance ends the round.
    game.room.set_nexttime(session.server().now() + kAfterGrabSeconds);
}

void endRound(Session& session, Game& game)
{
    // The residents are ready again at once, while the player must ask for the next round. The
    // chips stay on the chairs.
    setStage(session, Room::STATUS_WAIT, 0);
    for (int i = 0; i < kResidentCount; ++i)
        game.room.mutable_players(i)->set_playerstatus(Chair::STATUS_PREPARE);
    game.ownChair().set_playerstatus(Chair::STATUS_WAIT);
}

void leave(Session& session, Game& game)
{
    // Only the chips on the chair are returned; what has gone into an envelope and is not yet
    // shared is not among them.
    if (game.ownChair().chipvalue() > 0)
        give(session, {{game.currency, game.ownChair().chipvalue()}});
    vx::rsp_exit_myroom answer;
    answer.set_roomid(game.room.roomid());
    session.send(answer);
    // Empties the list of chairs, which is what isSeated looks at, so the player can enter a room
    // again.
    game = {};
}

// Each step of the round is accepted only in its own stage. A request that fits no branch changes
// nothing and gets no notice, while an accepted one ends in a single sendRoom.
void play(Session& session, Game& game, const Request& request)
{
    const auto stage = game.room.status();
    auto& own = game.ownChair();
    if (request.opt() == Request::OPT_PREPARE && stage == Room::STATUS_WAIT) {
        own.set_playerstatus(Chair::STATUS_PREPARE);
        setStage(session, Room::STATUS_PREPARE, kPrepareSeconds);
    } else if (request.opt() == Request::OPT_ZSZ && stage == Room::STATUS_DICE &&
               own.playerstatus() == Chair::STATUS_WAITDICE) {
        // The residents threw when the stage began, so the player's throw is the last and the
        // envelope can be filled right away.
        throwDie(game, kOwnChair);
        fillEnvelope(session, game);
    } else if (request.opt() == Request::OPT_GETRED && stage == Room::STATUS_RED &&
               own.playerstatus() != Chair::STATUS_RED) {
        shareEnvelope(session, game);
    } else if (request.opt() == Request::OPT_ADDCHIP && take(session, {{game.currency, request.chipvalue()}})) {
        own.set_chipvalue(own.chipvalue() + request.chipvalue());
    } else if (request.opt() == Request::OPT_SENDMSG) {
        game.room.add_roommsgs(request.msg());
    } else {
        return;
    }
    sendRoom(session);
}

// What the clock moves on: the countdown ends in the throws, a throw not made in time is made for the player, and an
// envelope not grabbed in time is shared all the same.
void advance(Session& session)
{
    auto& game = session.state<Game>();
    // A waiting room has no deadline and is moved on only by the player, through play.
    if (!game.isSeated() || game.room.status() == Room::STATUS_WAIT || session.server().now() < game.room.nexttime())
        return;
    switch (game.room.status()) {
    case Room::STATUS_PREPARE:
        startThrows(session, game);
        break;
    case Room::STATUS_DICE:
        throwDie(game, kOwnChair);
        fillEnvelope(session, game);
        break;
    // STATUS_RED passes here twice: first when the time to grab runs out, then when the result has
    // been shown. A player who grabbed in time has had the first step done by play.
    default:
        if (game.ownChair().playerstatus() != Chair::STATUS_RED)
            shareEnvelope(session, game);
        else
            endRound(session, game);
        break;
    }
    sendRoom(session);
}

void onOperate(Session& session, const Request& request)
{
    auto& game = session.state<Game>();
    if (request.opt() == Request::OPT_ENTERROOM) {
        if (const auto* listed = findRoom(session.server(), request.roomid()))
            enter(session, *listed);
    } else if (game.isSeated() && request.opt() == Request::OPT_EXIT) {
        leave(session, game);
    } else if (game.isSeated()) {
        play(session, game, request);
    }
}

void onCreate(Session& session, const vx::req_create_redwarroom& request)
{
    vx::obj_redwaroom listed;
    // The room is named after the player and handed straight to enter. It is not added to the
    // table of rooms, so findRoom does not look it up.
    listed.set_roomid(std::to_string(session.playerId()));
    // At least 3, so that the player's chair is never closed, and at most the 6 chairs that
    // furnish makes.
    listed.set_maxplayercount(std::clamp(request.maxplayercount(), kOwnChair + 1, kChairCount));
    listed.set_articlesid(request.articlesid());
    listed.set_redvalue(request.redvalue());
    // With a red value of 100 and a multiple of 5, entering costs 500 chips.
    listed.set_minredchip(request.redvalue() * chipMultiple(session.server()));
    enter(session, listed);
}

void onMembers(Session& session, const vx::req_redroom_member& request)
{
    vx::rsq_redroom_member answer;
    if (const auto* listed = findRoom(session.server(), request.roomid()))
        *answer.mutable_players() = furnish(session.server(), *listed).players();
    session.send(answer);
}

const Feature feature([](Server& server) {
    server.answerWith<vx::req_redroomlist, vx::rsp_redroomlist>("redwar/rooms");
    server.on(onCreate);
    server.on(onOperate);
    server.on(onMembers);
    // The countdowns run on this tick, so a stage ends on the first tick at or after its deadline.
    server.everySecond([](Server& each) {
        for (Session* session : each.players())
            advance(*session);
    });
});

} // namespace
} // namespace sandbox
