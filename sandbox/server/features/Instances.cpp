// The instanced maps but the farm: their goals, the posts of the chess map, falling in the gang war, and the way out.

#include "gamebase/Rows.h"
#include "gamebase/msg_comm.pb.h"
#include "proto/msg_activity.pb.h"
#include "proto/msg_dailytask.pb.h"
#include "proto/msg_deputy.pb.h"
#include "proto/msg_map.pb.h"
#include "proto/msg_qhmj.pb.h"
#include "proto/msg_vxcmd.pb.h"
#include "server/Feature.h"
#include "server/features/Commands.h"
#include "server/features/Inventory.h"
#include "server/features/Scene.h"

#include <fmt/format.h>

namespace sandbox {
namespace {

using Post = vx::obj_myqhmjpost;

constexpr int kTownMapId = 101;
constexpr int kChessMapId = 303;
constexpr int kGangWarMapId = 304;
constexpr int kIceMapId = 306;
constexpr int kVaultMapId = 308;
// Only these maps get a state, a refresh and room data here. A map added to the list also needs
// its own \"instances/map_\" table, as stateOf builds the key from the id.
constexpr int kInstancedMaps[] = {301, kChessMapId, kGangWarMapId, kIceMapId, kVaultMapId};

constexpr int kVaultDailyType = 2;
constexpr int kRightAnswer = 1;
constexpr int kReviveCommand = 23;
const Items kRevivePrice{{article::kGold, 10}};

// The client listens for what is particular to a map only once it has loaded it.
constexpr double kLoadingSeconds = 1;
constexpr int kSecondsToOpening = 20;
// The role falls this long after entering the gang war map, and stays down for the time below
// unless it pays.
constexpr int kSecondsToFall = 3;
constexpr int kSecondsFallen = 30;

int mapOf(const Session& session)
{
    return session.role().record().mapid();
}

bool isInstanced(int mapId)
{
    return std::ranges::count(kInstancedMaps, mapId) > 0;
}

// Unless the role has left the map by then.
void later(Session& session, double seconds, void (*action)(Session&))
{
    // The map is noted now and compared when the time is up. Only the ids are compared, so a role
    // that left and came back in the meantime still gets the action.
    session.after(seconds, [action, mapId = mapOf(session)](Session& same) {
        if (mapOf(same) == mapId)
            action(same);
    });
}

// Null when the role has no record of this daily type, so callers must check.
vx::obj_mydailytasktype* vaultRuns(Session& session)
{
    auto& records = session.role().table<vx::rsp_mydailytasktype>("tasks/my_dailies");
    return findRow(*records.mutable_mydailytasktype(), &vx::obj_mydailytasktype::dailytasktype, kVaultDailyType);
}

vx::rsp_qhmj_mypost& postsOf(Session& session)
{
    return session.role().table<vx::rsp_qhmj_mypost>("instances/posts");
}

vx::rsp_deputy_data stateOf(Session& session)
{
    // A copy of the server's table for the current map, so the role's own counts can be written
    // into it without reaching other roles.
    auto state = session.server().table<vx::rsp_deputy_data>(fmt::format("instances/map_{}", mapOf(session)));
    // The pointer is null on the other maps, and the count in the table then stands.
    if (const auto* runs = mapOf(session) == kVaultMapId ? vaultRuns(session) : nullptr)
        state.mutable_deputydata()->set_remaincount(runs->taskcount());
    return state;
}

// The garden's goals count the posts done. They come with the posts, once the client has loaded the map, and the
// first state of the map, with the room, goes without them.
void countPosts(Session& session, vx::rsp_deputy_data& state)
{
    const auto& posts = postsOf(session).mypost();
    // The status field is a plain integer, hence the conversion. With 2 posts done out of 5, the
    // goal reads \"2 of 5 posts done\".
    const auto done = std::ranges::count(posts, int{vx::QHMJ_STATUS_DONE}, &Post::status);
    auto& count = *state.mutable_deputydata()->add_trace();
    count.set_tracetip(fmt::format("{} of {} posts done", done, posts.size()));
    count.set_type(1);
}

void sendState(Session& session)
{
    // The sweep's handler schedules this on whatever map the role is, so the check belongs here.
    if (!isInstanced(mapOf(session)))
        return;
    auto state = stateOf(session);
    if (mapOf(session) == kChessMapId)
        countPosts(session, state);
    session.send(state);
}

void onRefresh(Session& session, const vx::req_refresh_deputy& request)
{
    // A request that names another map than the one the role is on is dropped.
    if (request.mapid() != mapOf(session) || !isInstanced(request.mapid()))
        return;
    const vx::obj_deputy_data offer = stateOf(session).deputydata();
    // Payment comes last, so nothing is taken when the map offers no refresh.
    if (!offer.cansendrefresh() || !take(session, {{offer.refresharticlesid(), offer.refresharticlescount()}}))
        return;
    // Raised before the state is sent, since stateOf reads the count again: 2 runs become 3 and
    // the client sees 3.
    if (auto* runs = vaultRuns(session))
        runs->set_taskcount(runs->taskcount() + 1);
    sendState(session);
}

void onExit(Session& session, const vx::req_exit_deputy& request)
{
    const auto* town =
        findRow(session.server().table<vx::rsp_map>("map/maps").items(), &vx::obj_map::mapid, kTownMapId);
    // The way out works only from the map the request names, so a late request cannot move a role
    // that is already elsewhere.
    if (town && request.mapid() == mapOf(session))
        enterMap(session, kTownMapId, town->originpoint());
}

// The chess map

void sendPosts(Session& session)
{
    session.send(postsOf(session));
    sendState(session);
}

// Expects a post from the stored list, since the new status is written straight into it.
void finishPost(Session& session, Post& post)
{
    post.set_status(vx::QHMJ_STATUS_DONE);
    // Posts form a chain by id: finishing post 3 offers post 4. After the last one there is
    // nothing to offer.
    if (auto* next = findRow(*postsOf(session).mutable_mypost(), &Post::postid, post.postid() + 1))
        next->set_status(vx::QHMJ_STATUS_OFFERED);
    give(session, {{article::kCoin, 1000}});
}

vx::QHMJ_RESULT actOnPost(Session& session, Post& post, const vx::req_qhmj_opt& request)
{
    // A post goes from offered to taken to done, and each step is accepted only from the one
    // before.
    if (request.opt() == vx::QHMJ_OPT_TAKE && post.status() == vx::QHMJ_STATUS_OFFERED) {
        post.set_status(vx::QHMJ_STATUS_TAKEN);
        return vx::QHMJ_RESULT_DONE;
    }
    // A post with a monster cannot be completed this way; onPostFight finishes it.
    if (request.opt() != vx::QHMJ_OPT_COMPLETE || post.status() != vx::QHMJ_STATUS_TAKEN || post.has_killmonster())
        return vx::QHMJ_RESULT_REFUSED_2;
    if (post.has_question() && request.questionselect() != kRightAnswer)
        return vx::QHMJ_RESULT_WRONG_ANSWER;
    // Checked after the question, so a wrong answer costs no articles. If the articles are
    // missing, the post stays taken and can be tried again.
    if (post.has_collect() && !take(session, {{post.collect().articlesid(), post.collect().articlescount()}}))
        return vx::QHMJ_RESULT_REFUSED_3;
    finishPost(session, post);
    return vx::QHMJ_RESULT_DONE;
}

void onPost(Session& session, const vx::req_qhmj_opt& request)
{
    auto* post = findRow(*postsOf(session).mutable_mypost(), &Post::postid, request.postid());
    vx::rsp_qhmj_opt answer;
    // Acting comes before the posts are copied into the answer, so the client sees the new
    // statuses.
    answer.set_result(post ? actOnPost(session, *post, request) : vx::QHMJ_RESULT_REFUSED_2);
    answer.set_opt(request.opt());
    *answer.mutable_qhmjpost() = postsOf(session).mypost();
    session.send(answer);
    if (answer.result() == vx::QHMJ_RESULT_DONE)
        sendState(session);
}

// The monster of a post gives way without a battle.
void onPostFight(Session& session, const vx::req_vxcmd& request)
{
    // Other commands are left unanswered, because onRevive listens to the same request.
    if (request.cmdid() != vx::VXCMD_FIGHT || !request.param().starts_with("type=3&postid="))
        return;
    for (Post& post : *postsOf(session).mutable_mypost()) {
        // The whole text is compared, so \"postid=12\" does not match post 1.
        if (request.param() == fmt::format("type=3&postid={}", post.postid()) &&
            post.status() == vx::QHMJ_STATUS_TAKEN && post.has_killmonster()) {
            answerCommand(session, request, true, "The monster gives way.");
            finishPost(session, post);
            sendPosts(session);
            return;
        }
    }
    answerCommand(session, request, false, "No monster holds that post.");
}

// The timed activities

void announceOpening(Session& session, int activityId)
{
    const auto& mine = session.role().table<vx::rsp_myactivity>("activity/mine");
    const auto* activity = findRow(mine.activityinf(), &vx::obj_activityinf::activityid, activityId);
    if (!activity)
        return;
    vx::rsp_activityinf notice;
    *notice.add_activityinf() = *activity;
    // Despite its name the field gets a moment, not a duration: at 1000 it is set to 1020. Only
    // the copy in the notice changes.
    notice.mutable_activityinf(0)->set_remaintime(static_cast<int>(session.server().now()) + kSecondsToOpening);
    session.send(notice);
}

void setFallen(Session& session, int seconds)
{
    gm::rsp_namespace notice;
    // Two entries tell the client: for user 7 and player 42, \"7_42_status\" is 1 and
    // \"7_42_remain\" is 30 on falling, and both are 0 on rising.
    for (const auto& [what, value] : {std::pair{"status", seconds > 0 ? 1 : 0}, {"remain", seconds}}) {
        auto& entry = *notice.add_namespace_();
        entry.set_namespace_("gangwarplayer");
        entry.set_name(fmt::format("{}_{}_{}", session.userId(), session.playerId(), what));
        entry.set_value(std::to_string(value));
    }
    session.send(notice);
}

void fall(Session& session)
{
    setFallen(session, kSecondsFallen);
    // The role gets up by itself when the time is over. Paying earlier does not cancel this; it
    // then just sends the zeros once more.
    later(session, kSecondsFallen, [](Session& same) { setFallen(same, 0); });
}

void onRevive(Session& session, const vx::req_vxcmd& request)
{
    if (request.cmdid() != kReviveCommand)
        return;
    // Without the price the command is answered as failed and the role stays down.
    const bool paid = take(session, kRevivePrice);
    answerCommand(session, request, paid, paid ? "You are on your feet again." : "Not enough rubies.");
    if (paid)
        setFallen(session, 0);
}

void furnish(Session& session, int, gm::rsp_room_presence& room)
{
    const int mapId = mapOf(session);
    if (!isInstanced(mapId))
        return;
    // Taken from stateOf and not from sendState, so the room carries the state without the count
    // of posts.
    const vx::obj_deputy_data state = stateOf(session).deputydata();
    gm::obj_room_data& data = *room.add_roomdata();
    data.set_datatype(0);
    data.set_data(state.SerializeAsString());

    // Only a notice tells the client which activity the map belongs to.
    if (state.has_actid()) {
        // The notice goes out at once and the state follows after the loading time, when the
        // client knows the activity and listens for it.
        announceOpening(session, state.actid());
        later(session, kLoadingSeconds, sendState);
    }
    if (mapId == kChessMapId)
        later(session, kLoadingSeconds, sendPosts);
    if (mapId == kGangWarMapId)
        later(session, kSecondsToFall, fall);
}

const Feature feature([](Server& server) {
    furnishMaps(server, furnish);
    server.on(onRefresh);
    server.on(onExit);
    server.on(onPost);
    // This handler and the next both take the command request, and each passes over commands that
    // are not its own.
    server.on(onPostFight);
    server.on(onRevive);
    // A sweep uses up the runs, and the feature that does so may be asked after this one.
    server.on<vx::req_quikcomplete_dailytask>([](Session& session, const auto&) { later(session, 0, sendState); });
});

} // namespace
} // namespace sandbox
