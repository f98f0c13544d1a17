// Ranks, the arena and its records, dice rooms, red envelopes.

#include "app/lists/ListCase.h"

#include "SceneDialog/arena/DialogSceneArena.h"
#include "SceneDialog/rank/DialogRank.h"
#include "dialogs/redenvelope/DialogBonus.h"
#include "dialogs/redwar/DialogRedWarRoom.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/msg_comm.pb.h"
#include "logic/ranks/VXGamePlayerRank.h"
#include "proto/msg_arena.pb.h"
#include "proto/msg_rank.pb.h"
#include "proto/msg_redenvelope.pb.h"
#include "proto/msg_redwar.pb.h"
#include "support/Catalogue.h"

#include <algorithm>

namespace listcases {

namespace {

// Ranks: the server's one answer to a request holds every ranking.

void serveRanks(ScreenTest& test, const Rows&, const Rows& after)
{
    // Only the level ranking is filled, so any other ranking in the answer stays empty. An empty
    // row list gives an answer with no players at all.
    vx::rsp_rank_all ranks;
    // Levels fall by one in row order, so that level order and row order agree: three rows get 90,
    // 89 and 88.
    int level = 90;
    for (const Row& row : after) {
        auto& player = *ranks.add_playerlv();
        player.set_userid(kFirstUserId + row.id);
        player.set_playerid(kFirstPlayerId + row.id);
        player.set_nickname(row.name);
        player.set_level(level--);
        player.set_phyle(vx::PLAYER_PHYLE_FIRST);
        player.set_fightvalue(1000);
    }
    // Fresh rankings are asked for; an answer that nobody asked for would add to the lists.
    test.answer<vx::req_rank_all>(ranks);
    // The answer has to be in place before this call. The other way round, the request could meet
    // the answer left by the step before.
    roleData<VXGamePlayerRank>().onReqRankData();
}

// No refresh is needed, because serving the rows also asks for the rankings again. The count is
// that of the first table found inside the dialog, or -1 when the dialog is not there.
const ListCase ranks{
    .name = "ranks",
    .screen = "DialogRank",
    .serve = serveRanks,
    .open = [](ScreenTest&) { DialogRank::open(1); },
    .count = [](ScreenTest& test) { return tableCells(test.find("class:DialogRank")); },
};

// The arena: the opponents and the records come as answers to the arena's one request, by its type. The
// opponents' answer may also come alone, as after a challenge.

vx::rsp_arena_challenge_list opponents(const Rows& rows)
{
    // Shared by the answer and the push, so that both tell the screen the same opponents.
    vx::rsp_arena_challenge_list list;
    for (const Row& row : rows) {
        auto& member = *list.add_members();
        member.set_userid(kFirstUserId + row.id);
        member.set_playerid(kFirstPlayerId + row.id);
        member.set_nickname(row.name);
        member.set_level(30);
        member.set_fightvalue(2000);
        // The place is the row's id and not its position, so a row keeps its place when others
        // come or go.
        member.set_place(row.id);
        member.set_advancerewardid(0);
        member.set_advancerewardcount(0);
    }
    return list;
}

vx::rsp_arena_record records(const Rows& rows)
{
    vx::rsp_arena_record list;
    for (const Row& row : rows) {
        auto& record = *list.add_records();
        // Even ids are wins and odd ones losses: row 4 is won, row 5 lost. A row keeps its result
        // however the list around it changes.
        record.set_win(row.id % 2 == 0);
        record.set_place(row.id);
        record.set_enemyname(row.name);
    }
    return list;
}

void answerArena(ScreenTest& test, const Rows& rows)
{
    // The handler runs after this function has returned, so it holds its own copy of the rows. It
    // looks at the type at each request, since one request serves several lists; a type other than
    // these two gets an empty rank answer.
    test.answer<vx::req_arena_content>([rows](sandbox::Session& session, const vx::req_arena_content& request) {
        if (request.type() == vx::req_arena_content::TYPE_CHALLENGE_LIST)
            session.send(opponents(rows));
        else if (request.type() == vx::req_arena_content::TYPE_RECORD)
            session.send(records(rows));
        else
            session.send(vx::rsp_arena_rank());
    });
}

// Null when the arena is not open or holds no node with the tag. countWithin turns that into -1,
// which sets a missing list apart from an empty one.
engine::Node* enemyList(ScreenTest& test)
{
    engine::Node* arena = test.find("class:DialogSceneArena");
    return arena ? descendantByTag(arena, DialogSceneArena::kEnemyListTag) : nullptr;
}

const ListCase arena{
    .name = "arena",
    .screen = "DialogSceneArena",
    .serve =
        [](ScreenTest& test, const Rows&, const Rows& after) {
            // The answer covers requests made from now on, such as the one on opening. The push
            // brings the same rows to a window that is already open and does not ask.
            answerArena(test, after);
            test.push(opponents(after));
        },
    .open = [](ScreenTest&) { DialogSceneArena::open(1); },
    .count = [](ScreenTest& test) { return countWithin(test, enemyList(test), "picture:set/bg_tx.png"); },
};

const ListCase arenaRecords{
    .name = "arena_records",
    .screen = "DialogArenaRecord",
    .serve =
        [](ScreenTest& test, const Rows&, const Rows& after) {
            // The same handler as for the arena, since this case opens the arena first and the
            // arena makes its own requests on the way to the records.
            answerArena(test, after);
            test.push(records(after));
        },
    .open =
        [](ScreenTest& test) {
            DialogSceneArena::open(1);
            // The tap looks for a button of the arena window, so that window has to be settled
            // first.
            test.settle();
            test.tap("text:Records");
        },
    .count = [](ScreenTest& test) { return tableCells(test.find("class:DialogArenaRecord")); },
    .emptyKeepsRows = true,
};

// Dice rooms: the lobby asks for the rooms when it opens and every few seconds.

void serveRooms(ScreenTest& test, const Rows&, const Rows& after)
{
    vx::rsp_redroomlist rooms;
    for (const Row& row : after) {
        auto& room = *rooms.add_rooms();
        // Room ids are strings: row 3 becomes "103".
        room.set_roomid(std::to_string(100 + row.id));
        room.set_roomname(row.name);
        room.set_curplayercount(1);
        room.set_maxplayercount(5);
        room.set_articlesid(1);
        room.set_redvalue(100);
        room.set_minredchip(10);
    }
    // One rank entry goes out whatever the rows are, so an empty room list does not make the whole
    // message empty.
    auto& rank = *rooms.add_ranks();
    rank.set_nickname("Alder");
    rank.set_articlescount(900);
    // Both are needed: the push shows the new rooms without waiting for the next request, and the
    // answer keeps that request from bringing the old ones back.
    test.answer<vx::req_redroomlist>(rooms);
    test.push(rooms);
}

// tableCells gives -1 when it finds no table, which is read here as no rooms. A lobby that is not
// open therefore counts as 0 too.
const ListCase diceRooms{
    .name = "dice_rooms",
    .screen = "DialogRedWarRoom",
    .serve = serveRooms,
    .open = [](ScreenTest&) { DialogRedWarRoom::open(2); },
    .count = [](ScreenTest& test) { return std::max(0, tableCells(test.find("class:DialogRedWarRoom"))); },
};

// A red envelope: its answer, on opening and after, lists who grabbed a share.

vx::rsp_getredenvelope envelope(const Rows& rows)
{
    // The envelope itself is the same at each step and only the list of grabs follows the rows.
    // The 7 set as its id is also the last argument given to DialogBonus::open below.
    vx::rsp_getredenvelope answer;
    answer.set_userid(GameTest::kUserId);
    answer.set_playerid(GameTest::kPlayerId);
    answer.set_reid(7);
    answer.set_name("Good luck");
    answer.set_fromname("Alder");
    answer.set_fromphyle(1);
    answer.set_type(vx::PB_REDENVELOPETYPE_WORLD);
    answer.set_gold(300);
    answer.set_count(10);
    answer.set_money(0);
    answer.set_sex(1);
    answer.set_first(false);
    for (const Row& row : rows) {
        auto& grab = *answer.add_rob();
        grab.set_phyle(1);
        grab.set_name(row.name);
        // Money and time both follow the id: row 3 has 13 at time 103. A higher id is thus a later
        // and larger grab.
        grab.set_money(10 + row.id);
        grab.set_robtime(100 + row.id);
        grab.set_sex(1);
    }
    return answer;
}

const ListCase redEnvelope{
    .name = "red_envelope",
    .screen = "DialogBonus",
    .serve =
        [](ScreenTest& test, const Rows&, const Rows& after) {
            test.answer<vx::req_getredenvelope>(envelope(after));
            test.push(envelope(after));
        },
    .open = [](ScreenTest&) { DialogBonus::open(catalogueHost(), 2, 7); },
    .count =
        [](ScreenTest& test) {
            // A row may have either of two backgrounds, so both are counted and added up. Each
            // count is -1 without a window, which makes the sum -2.
            const engine::Node* envelope = test.find("class:DialogBonus");
            return countWithin(test, envelope, "picture:bonus/info_bg_1.png") +
                   countWithin(test, envelope, "picture:bonus/info_bg_2.png");
        },
};

// The activity list, drawn by its script: the ranking of an activity, which the script asks for and whose first
// three rows it shows. The ranking comes only as the answer to its request.

constexpr int kRankPanelTag = 7002;

// The column values must come in the order of the titles, place and then name. The place is the
// position counted from 1, not the row's id, so the rows below a removed one move up.
gm::rsp_comm_rank activityRanking(const Rows& rows)
{
    gm::rsp_comm_rank ranking;
    ranking.set_namespace_("pdactivity");
    ranking.set_name("klw");
    ranking.add_title("Place");
    ranking.add_title("Name");
    for (int place = 0; place < static_cast<int>(rows.size()); ++place) {
        auto& row = *ranking.add_rows();
        row.add_colvalue(std::to_string(place + 1));
        row.add_colvalue(rows[place].name);
    }
    return ranking;
}

// Nothing is pushed, so new rows show only after the ranking is tapped again, as refresh does. The
// count takes the labels inside the tagged panel and leaves out their shadows.
const ListCase activities{
    .name = "activities",
    .screen = "DialogActive",
    .serve = [](ScreenTest& test, const Rows&,
                const Rows& after) { test.answer<gm::req_comm_rank>(activityRanking(after)); },
    .open =
        [](ScreenTest& test) {
            test.tap("text:Activities");
            // The second tap needs the window that the first one opens.
            test.settle();
            test.tap("text:Ranking");
        },
    .refresh = [](ScreenTest& test) { test.tap("text:Ranking"); },
    .count =
        [](ScreenTest& test) {
            return countWithin(test, descendantByTag(test.find("class:DialogActive"), kRankPanelTag), "class:Label");
        },
    .mostShown = 3,
};

} // namespace

std::vector<ListCase> competitionCases()
{
    // The constants are copied into the vector, so all() can move the cases out of it and leave
    // the constants whole.
    return {ranks, arena, arenaRecords, diceRooms, redEnvelope, activities};
}

} // namespace listcases
