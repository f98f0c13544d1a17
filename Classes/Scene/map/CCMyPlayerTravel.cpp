/*
 * Plans journeys over one or more maps, starts their walks and decides what follows when a walk
 * ends. MoveToAddr has parseMapPath fill route_ with the exits to pass, adds the destination as
 * the last leg and starts the first; each further call of MoveByPath starts one more. Every walk,
 * and every plan that fails, ends in checkArrived, which meets a player, goes on patrolling, or
 * handles the arrival at the destination. Since a failed plan gets there before the walking call
 * returns, the target, task and NPC have to be set before a walk is started.
 */
#include "Scene/map/CCMyPlayer.h"

#include "Scene/map/CCMemberControl.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/OwnTeam.h"
#include "dialogs/arena/DialogPkNode.h"
#include "engine/Director.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "logic/tasks/VXGamePlayerTask.h"

#include <fmt/format.h>

#include <unordered_map>
#include <unordered_set>

using engine::Vec2;

namespace {

constexpr int kFound = 0;
constexpr int kNotFound = -1;

constexpr float kPatrolRadius = 0.2f; // in window widths
constexpr int kMaxPatrolDraws = 200;
constexpr int kMaxFailedPatrols = 8;
constexpr float kMeetingDistance = 240;

constexpr TextId kNoWayTo{707};
constexpr TextId kPlayerHasLeft{611};

CCMyMap& map()
{
    return *CCMyMap::shareMyMap();
}

// Draws points within a fifth of the window's width, 200 for a width of 1000, until one is no
// barrier. Empty when all the draws hit barriers.
std::optional<Vec2> drawPatrolTarget(Vec2 center)
{
    const WalkGrid& grid = map().getWalkGrid();
    const int radius = wholePart(kPatrolRadius * engine::winSize().width);
    for (int draw = 0; draw < kMaxPatrolDraws; ++draw) {
        if (const Vec2 target = randomPointAround(center, radius, grid.mapSize(), draw == 0); !grid.isBarrier(target))
            return target;
    }
    return std::nullopt;
}

} // namespace

Vec2 CCMyPlayer::getNpcPt(int mapId, int npcId)
{
    return VXGameMapMgr::getInstance()->getNpcPoint(mapId, npcId);
}

void CCMyPlayer::setSelectTask(int taskId)
{
    selectedTask_ = taskId;
    // Reset first, so that a task that is no daily one does not keep the kind of the task before
    // it.
    selectedDailyKind_ = kNone;

    auto* daily = findRoleData<VXGamePlayerDailyTask>();
    for (int index = 0; daily && index < daily->getDailyTaskCount(); ++index) {
        const int kind = daily->getDailyTaskByIndex(index)->getDailyTaskType();
        if (const auto* mine = daily->findMyDaily(kind); mine && mine->getTaskId() == taskId) {
            selectedDailyKind_ = kind;
            return;
        }
    }
}

bool CCMyPlayer::MoveToAddr(int mapId, int npcId, Vec2 point, int taskId)
{
    if (isTeamFollower())
        return false;
    // Cleared before the shortcut below, so that checkArrived finds no legs left and takes the
    // figure to be at its destination.
    route_.clear();
    routeIndex_ = kNone;

    if (npcId != kNone && npcId == map().getSelectNpc()) {
        targetPlayer_ = 0;
        setSelectTask(taskId);
        if (map().checkNearByNpc(npcId)) {
            checkArrived();
            return false;
        }
    }

    const int here = ownRole().getAttr(attr::kMapId);
    if (parseMapPath(here, here, mapId) != kFound) {
        refuseTravel(mapId, point);
        return false;
    }

    // Changed only once a way is known. It also comes before MoveByPath, whose failed plan would
    // read these values at once.
    targetPlayer_ = 0;
    setSelectTask(taskId);
    map().setSelectNpc(npcId);
    // On the same map this is the only leg. With one exit between the maps, the route is the
    // exit's point with the new map's id, then this point with -1.
    route_.push_back({point});
    routeIndex_ = 0;
    MoveByPath();
    return true;
}

namespace {

// Whether a chain of exits leads from the map to the target.
bool leadsTo(const std::unordered_map<int, std::vector<const CCMyMap::Exit*>>& exitsFrom, int mapId, int targetMapId)
{
    // Marks each map once, so circles of exits end. It ignores the maps on the route, hence a yes
    // does not yet promise that the search succeeds.
    std::unordered_set<int> reached{mapId};
    std::vector<int> next{mapId};
    while (!next.empty()) {
        const int from = next.back();
        next.pop_back();
        const auto found = exitsFrom.find(from);
        if (found == exitsFrom.end())
            continue;
        for (const CCMyMap::Exit* exit : found->second) {
            if (exit->toMapId == targetMapId)
                return true;
            if (reached.insert(exit->toMapId).second)
                next.push_back(exit->toMapId);
        }
    }
    return false;
}

} // namespace

// Depth first, in the order of the exits; so the route is the first that is found, not the shortest. The search keeps
// its own stack, as the exits that a server pushes may chain many maps.
//
// Two things keep it from trying every path out of the map. A target that no chain of exits reaches is refused at
// once. And a map that was searched from a neighbour and failed fails again from that neighbour while the maps whose
// presence on the route made it fail are still on it: a map more on the route only ever makes a search fail sooner.
int CCMyPlayer::parseMapPath(int previousMapId, int mapId, int targetMapId)
{
    if (mapId == targetMapId)
        return kFound;

    // Holds pointers into the map's list of exits, which must not change while the search runs.
    std::unordered_map<int, std::vector<const CCMyMap::Exit*>> exitsFrom;
    for (const CCMyMap::Exit& exit : map().getComEntrysArray())
        exitsFrom[exit.mapId].push_back(&exit);
    if (!leadsTo(exitsFrom, mapId, targetMapId))
        return kNotFound;

    std::unordered_set<int> onRoute;
    for (const Leg& leg : route_)
        onRoute.insert(leg.toMapId);

    // For a map searched from a neighbour, each set of maps of the route that made it fail.
    struct PairHash {
        std::size_t operator()(std::pair<int, int> pair) const
        {
            // Goes through 32 unsigned bits, so that a negative id does not spill into the other
            // half: (1, 2) gives 1 in the upper half and 2 in the lower.
            return std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(static_cast<std::uint32_t>(pair.first)) << 32 |
                                              static_cast<std::uint32_t>(pair.second));
        }
    };
    std::unordered_map<std::pair<int, int>, std::vector<std::vector<int>>, PairHash> failed;
    const auto failsAgain = [&](int toMapId, int fromMapId) -> const std::vector<int>* {
        const auto found = failed.find({toMapId, fromMapId});
        if (found == failed.end())
            return nullptr;
        for (const auto& blockers : found->second) {
            // An empty set holds at once: such a map is a dead end whatever the route.
            if (std::ranges::all_of(blockers, [&](int blocker) { return onRoute.contains(blocker); }))
                return &blockers;
        }
        return nullptr;
    };

    struct Search {
        int previousMapId;
        int mapId;
        std::size_t next = 0;
        // A map searched from here once answers the same again: the route is as it was then.
        std::unordered_set<int> tried;
        // The maps of the route that ended a search from here or below.
        std::unordered_set<int> blockers;
    };
    // With exits 1 to 2, 1 to 3 and 3 to 4, the way from 1 to 4 first tries 2, finds no exit there
    // and takes it back, then adds 3 and 4. Each search but the first owns the last leg of the
    // route at its depth.
    std::vector<Search> searches{{previousMapId, mapId}};
    while (!searches.empty()) {
        Search& search = searches.back();
        const auto found = exitsFrom.find(search.mapId);
        const std::size_t count = found == exitsFrom.end() ? 0 : found->second.size();
        // Kept aside until the loop is over, because adding to the stack may move its elements and
        // leave the reference above dangling.
        std::optional<Search> deeper;
        while (search.next < count) {
            const CCMyMap::Exit& exit = *found->second[search.next++];
            if (exit.toMapId == search.previousMapId || !search.tried.insert(exit.toMapId).second)
                continue;
            if (onRoute.contains(exit.toMapId)) {
                search.blockers.insert(exit.toMapId);
                // Meeting a map of the route gives up this whole map, not just the exit; its later
                // exits are not tried.
                search.next = count;
                break;
            }
            if (const auto* blockers = failsAgain(exit.toMapId, search.mapId)) {
                search.blockers.insert(blockers->begin(), blockers->end());
                continue;
            }
            route_.push_back({exit.point, exit.toMapId});
            onRoute.insert(exit.toMapId);
            if (exit.toMapId == targetMapId)
                return kFound;
            deeper = Search{search.mapId, exit.toMapId};
            break;
        }
        if (deeper) {
            searches.push_back(std::move(*deeper));
            continue;
        }
        // No exit of this map leads on: the exit that led here is taken back.
        Search ended = std::move(searches.back());
        searches.pop_back();
        // No exit led to the starting map, so there is no leg to take back.
        if (searches.empty())
            break;
        onRoute.erase(route_.back().toMapId);
        route_.pop_back();
        std::vector<int> blockers;
        // The ended map has just left the route, so it drops out here. It would be on the route
        // again in any repeat, and so is no condition.
        for (const int blocker : ended.blockers) {
            if (onRoute.contains(blocker))
                blockers.push_back(blocker);
        }
        // The map before fails for the same reasons, so it inherits them. This must precede the
        // next line, which moves the list away.
        searches.back().blockers.insert(blockers.begin(), blockers.end());
        failed[{ended.mapId, ended.previousMapId}].push_back(std::move(blockers));
    }
    return kNotFound;
}

std::vector<int> CCMyPlayer::routeMaps() const
{
    std::vector<int> maps;
    for (const Leg& leg : route_)
        maps.push_back(leg.toMapId);
    return maps;
}

void CCMyPlayer::refuseTravel(int mapId, Vec2 point)
{
    const auto* maps = VXGameMapMgr::getInstance();
    const int here = ownRole().getAttr(attr::kMapId);
    // If the table lacks either map there is no tip, but the figure still stops and drops its
    // errand.
    if (mapId == here)
        screens::tip(fmt::format("{} ({:f}, {:f})", text(kNoWayTo), point.x, point.y));
    else if (const auto* from = maps->findMap(here), *to = maps->findMap(mapId); from && to)
        screens::tip(fmt::format("{} {} {}", from->name, text(kNoWayTo), to->name));
    playerStopMove(true, true);
}

bool CCMyPlayer::MoveByPath()
{
    if (routeIndex_ < 0 || routeIndex_ >= std::ssize(route_))
        return false;

    travelling_ = true;
    // A plan that fails counts as an arrival, which may start another route; so the index moves on first.
    const bool started = walkTo(route_[routeIndex_++].point);
    // Not after a failed plan: checkArrived has already hidden the mark, or begun something new.
    if (started)
        setZDXLVisible(true);
    return started;
}

// Takes the point by value, since a failed plan may clear the route that it came from.
bool CCMyPlayer::walkTo(Vec2 point)
{
    return map().findPathByAstar(this, point, false, true, false, true);
}

void CCMyPlayer::MoveToSomeOne(int userId, Vec2 point)
{
    if (walkTo(point))
        forgetErrand();
    // Set after forgetErrand, which empties the route and the target. That call also ends a
    // patrol, during which checkArrived would not meet anyone.
    route_.push_back({point});
    routeIndex_ = 0;
    targetPlayer_ = userId;
}

void CCMyPlayer::GotoTheRounds()
{
    setZDXLVisible(true);
    patrolling_ = true;

    // A walk that cannot be planned comes back here through checkArrived.
    const auto target = failedPatrols_ < kMaxFailedPatrols ? drawPatrolTarget(position()) : std::nullopt;
    if (!target) {
        playerStopMove(false, true);
        return;
    }
    // Counts nested calls, not failures over time: each failed plan comes back here one level
    // deeper. The ninth level finds the count at 8 and stops the figure, and the count falls back
    // to 0 as the calls return. A walk that starts returns at once.
    ++failedPatrols_;
    walkTo(*target);
    --failedPatrols_;
}

void CCMyPlayer::setbRound(bool patrolling)
{
    patrolling_ = patrolling;
    if (!patrolling)
        endAutoFight();
}

void CCMyPlayer::endAutoFight()
{
    autoFightMapId_ = kNone;
    screens::mainScene().setCancelAutoFight();
}

bool CCMyPlayer::isAutoFightingHere() const
{
    return isAutoFighting() && autoFightMapId_ == map().getCurMapId();
}

void CCMyPlayer::endTravel()
{
    travelling_ = false;
    route_.clear();
    routeIndex_ = kNone;
}

void CCMyPlayer::playerStopMove(bool report, bool stand)
{
    stopAllActions();
    map().haltWalk(stand);
    forgetErrand();
    if (report)
        map().reportPosition();
}

void CCMyPlayer::forgetErrand()
{
    map().setSelectNpc(kNone);
    setZDXLVisible(false);
    endTravel();
    targetPlayer_ = 0;
    setSelectTask(kNone);
    setbRound(false);
}

bool CCMyPlayer::isOnRoute() const
{
    // The index already points to the next leg. Of three legs it is 1 after the first, so the
    // figure stands at an exit, and 3 after the last, so it has arrived.
    return route_.size() > 1 && routeIndex_ >= 0 && routeIndex_ < std::ssize(route_);
}

void CCMyPlayer::checkArrived()
{
    // Comes first, so that auto-fight on its own map goes on whatever else is selected. While the
    // figure travels to that map, the walks end in the usual way.
    if (isAutoFightingHere()) {
        GotoTheRounds();
        return;
    }

    const int target = std::exchange(targetPlayer_, 0);
    setZDXLVisible(false);
    travelling_ = false;

    // At an exit and not on patrol, none of these applies: the route is kept, and the next leg
    // waits for MoveByPath.
    if (target != 0 && !patrolling_)
        meetPlayer(target);
    else if (!isOnRoute())
        arriveAtDestination();
    else if (patrolling_)
        continuePatrol();
}

void CCMyPlayer::meetPlayer(int userId)
{
    const auto* figure = map().findMemberControl(userId);
    const auto* member = figure ? map().findMember(figure->getUserId(), figure->getPlayerId()) : nullptr;
    // A distance of exactly 240 still counts as meeting. A player further away gives the same tip
    // as one who is gone.
    if (member && figure->position().distanceTo(position()) <= kMeetingDistance)
        DialogPkNode::open(1, member->getUserId(), member->getPlayerId(), member->getNickname(), member->getLevel(),
                           engine::winSize().center());
    else
        screens::tip(text(kPlayerHasLeft));
}

void CCMyPlayer::continuePatrol()
{
    const auto* task = roleData<VXGamePlayerTask>().getTaskItem(selectedTask_);
    // A selected id without a task behind it is no reason to patrol on, nor is a selected NPC;
    // with neither, the rounds simply continue.
    if (!task && (map().getSelectNpc() != kNone || selectedTask_ != kNone))
        talkToSelectedNpc();
    else if (!task || task->getStatus() == GamePlayerTaskItem::kAccepted)
        GotoTheRounds();
    else if (task->getStatus() == GamePlayerTaskItem::kFinished)
        gotoDoTask(selectedTask_);
}

// A finished task goes through gotoDoTask once more. Beside its selected NPC, MoveToAddr then
// clears the task and calls checkArrived again, and this second arrival finds no task and opens
// the dialogue, which ends the circle.
void CCMyPlayer::arriveAtDestination()
{
    routeIndex_ = kNone;
    const auto* task = roleData<VXGamePlayerTask>().getTaskItem(selectedTask_);
    if (!task)
        talkToSelectedNpc();
    else if (task->getStatus() == GamePlayerTaskItem::kCanAccept)
        map().showNpcDialog(task->getRecNpcId());
    else if (task->getStatus() == GamePlayerTaskItem::kAccepted)
        arriveAtTaskGoal(*task);
    else if (task->getStatus() == GamePlayerTaskItem::kFinished)
        gotoDoTask(selectedTask_);
}

void CCMyPlayer::talkToSelectedNpc()
{
    map().showNpcDialog(map().getSelectNpc());
    // Deselected after its use, so that a later journey to the same NPC plans a walk and does not
    // count as an arrival on the spot.
    map().setSelectNpc(kNone);
}
