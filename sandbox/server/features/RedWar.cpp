// The red-envelope war. Each player gets a room of their own, shared with two residents who are always ready.

#include "gamebase/Rows.h"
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
constexpr int kOwnChair = kResidentCount;
constexpr int kStageSeconds = 10;
constexpr int kDieFaces = 6;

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

void seat(Chair& chair, const vx::ObjPlayer& role, int chips)
{
    chair.set_chairtype(Chair::CHAIR_PLAYER);
    chair.set_userid(role.userid());
    chair.set_playerid(role.playerid());
    chair.set_pyhle(role.phyle());
    chair.set_sexy(role.sexy());
    chair.set_nickname(role.nickname());
    chair.set_chipvalue(chips);
}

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
        if (i < kResidentCount)
            seat(chair, residents[i], listed.minredchip());
    }
    return room;
}

void sendRoom(Session& session)
{
    auto& room = session.state<Game>().room;
    vx::rsp_redwar_myroom notice;
    *notice.mutable_myroom() = room;
    session.send(notice);
    room.clear_roommsgs();
}

void startStage(Session& session, Room::REDROOM_STATUS stage, Chair::PLAYER_STATUS everybody)
{
    auto& room = session.state<Game>().room;
    room.set_status(stage);
    room.set_nexttime(session.server().now() + kStageSeconds);
    for (int i = 0; i <= kOwnChair; ++i)
        room.mutable_players(i)->set_playerstatus(everybody);
}

void enter(Session& session, const vx::obj_redwaroom& listed)
{
    auto& game = session.state<Game>();
    if (game.isSeated() || !take(session, {{listed.articlesid(), listed.minredchip()}}))
        return;
    game = {furnish(session.server(), listed), listed.articlesid()};
    seat(game.ownChair(), session.role().record(), listed.minredchip());
    startStage(session, Room::STATUS_WAIT, Chair::STATUS_WAIT);
    sendRoom(session);
}

// The dice follow a fixed pattern. The lowest throw fills the envelope.
void throwDice(Session& session, Game& game)
{
    ++game.throws;
    Chair* loser = nullptr;
    for (int i = 0; i <= kOwnChair; ++i) {
        auto& chair = *game.room.mutable_players(i);
        chair.set_dicevalue((game.throws + 2 * i) % kDieFaces + 1);
        chair.set_getcount(0);
        if (!loser || chair.dicevalue() < loser->dicevalue())
            loser = &chair;
    }
    auto& envelope = *game.room.mutable_redinf();
    envelope.Clear();
    envelope.add_chairid(loser->chairid());
    envelope.set_sumcount(std::min(loser->chipvalue(), game.room.redvalue()));
    loser->set_chipvalue(loser->chipvalue() - envelope.sumcount());
    startStage(session, Room::STATUS_RED, Chair::STATUS_RED);
}

void shareEnvelope(Session& session, Game& game)
{
    const int share = game.room.redinf().sumcount() / (kOwnChair + 1);
    for (int i = 0; i <= kOwnChair; ++i) {
        auto& chair = *game.room.mutable_players(i);
        chair.set_getcount(share);
        chair.set_chipvalue(chair.chipvalue() + share);
    }
    startStage(session, Room::STATUS_WAIT, Chair::STATUS_WAIT);
}

void leave(Session& session, Game& game)
{
    if (game.ownChair().chipvalue() > 0)
        give(session, {{game.currency, game.ownChair().chipvalue()}});
    vx::rsp_exit_myroom answer;
    answer.set_roomid(game.room.roomid());
    session.send(answer);
    game = {};
}

void play(Session& session, Game& game, const Request& request)
{
    const auto stage = game.room.status();
    if (request.opt() == Request::OPT_PREPARE && stage == Room::STATUS_WAIT)
        startStage(session, Room::STATUS_DICE, Chair::STATUS_WAITDICE);
    else if (request.opt() == Request::OPT_ZSZ && stage == Room::STATUS_DICE)
        throwDice(session, game);
    else if (request.opt() == Request::OPT_GETRED && stage == Room::STATUS_RED)
        shareEnvelope(session, game);
    else if (request.opt() == Request::OPT_ADDCHIP && take(session, {{game.currency, request.chipvalue()}}))
        game.ownChair().set_chipvalue(game.ownChair().chipvalue() + request.chipvalue());
    else if (request.opt() == Request::OPT_SENDMSG)
        game.room.add_roommsgs(request.msg());
    else
        return;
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
    listed.set_roomid(std::to_string(session.playerId()));
    listed.set_maxplayercount(request.maxplayercount());
    listed.set_articlesid(request.articlesid());
    listed.set_redvalue(request.redvalue());
    listed.set_minredchip(request.redvalue());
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
});

} // namespace
} // namespace sandbox
