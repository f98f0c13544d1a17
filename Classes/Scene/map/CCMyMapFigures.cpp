/*
 * Keeps the figures of other players and monsters on the map, and orders and veils these together
 * with the NPCs and the own player. Room events lead to AddMember, delMember or updateMember;
 * members_ holds the figures and memberOfUser_ finds them by user id, so both must change
 * together. checkWithMemberAndNpc collects what is in the window and numbers it by depth, while
 * veilPlayers makes players half transparent behind buildings. Players are shown in the depth
 * order only if the current room knows them, which findFiguresInRoom caches by the room's version.
 */
#include "Scene/map/CCMyMap.h"

#include "ControlExt/ui/Place.h"
#include "Scene/SceneMain.h"
#include "Scene/farm/CCFarm.h"
#include "Scene/farm/CCFarmItem.h"
#include "Scene/map/CCMemberControl.h"
#include "Scene/map/CCMonsterControl.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCNpcControl.h"
#include "Scene/map/CCPngMap.h"
#include "Scene/map/MapTransfer.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/farm/Farm.h"
#include "logic/rides/VXRideSpineMgr.h"
#include "logic/tasks/VXGamePlayerTask.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr int kVeiledOpacity = 127;
// Depth numbers start at 1, so a figure with this value lies under the sorted ones.
constexpr int kUnsortedZ = -1;

// A task's figures stand from the start until the task is done.
bool isStillToDo(int taskId)
{
    if (taskId < 1)
        return true;
    const auto& tasks = roleData<VXGamePlayerTask>();
    if (const auto* held = tasks.getTaskItem(taskId))
        return held->getStatus() < GamePlayerTaskItem::kFinished;
    // A task that is not held is judged by its id, which relies on ids growing along the story:
    // with main task 20, figures of task 25 are still ahead and stand, while those of task 15
    // count as done. Without a main task they stay away.
    const auto* story = tasks.getMainTaskItem();
    return story && story->getTaskId() <= taskId;
}

// Takes the entries that fit out of the list, and their figures off the map.
template <class Entry, class Fits>
void removeFigures(std::vector<Entry>& entries, Fits fits, auto figureOf)
{
    // The figures leave the map first, while the entries still point to them. The test runs twice
    // for an entry, so it must give the same answer after the figure has lost its parent.
    for (const Entry& entry : entries) {
        if (fits(entry))
            std::invoke(figureOf, entry)->removeFromParent();
    }
    std::erase_if(entries, fits);
}

} // namespace

void CCMyMap::addFigure(Node& figure, Vec2 anchor, Vec2 point, int tag)
{
    ui::add(figureLayer_, &figure, {.tag = tag, .at = point, .anchor = anchor});
}

void CCMyMap::updateFigures(float seconds)
{
    const bool shieldsStrangers = setting::isOn(setting::kShieldPlayer);
    for (const auto& member : members_)
        member->update(seconds, shieldsStrangers);
    for (const auto& npc : npcs_)
        npc->update(seconds);
}

// Other players

CCMemberControl* CCMyMap::figureOf(int userId) const
{
    const auto found = memberOfUser_.find(userId);
    return found == memberOfUser_.end() ? nullptr : found->second;
}

CCMemberControl* CCMyMap::findMemberControl(int userId) const
{
    auto* figure = figureOf(userId);
    return figure && GameComm::checkWithMemberData(userId, figure->getPlayerId()) ? figure : nullptr;
}

VXGameSceneRoomMember* CCMyMap::findMember(int userId, int playerId) const
{
    // The scene may know a member who has no figure here, or whose account stands here with
    // another role; both give null.
    const auto* figure = figureOf(userId);
    return figure && figure->getPlayerId() == playerId ? findSceneMember(userId, playerId) : nullptr;
}

void CCMyMap::memberObserverCallBack(int kind, VXGameSceneRoomMember& member)
{
    using Event = GameChatRoom::MemberEvent;
    // A member added on another map is remembered by its ids until addPendingMembers runs; changes
    // and deletions there concern no figure here.
    if (member.getMapId() != mapId_) {
        if (kind == Event::kAdded)
            pendingMembers_.push_back({member.getUserId(), member.getPlayerId()});
    } else if (kind == Event::kAdded) {
        AddMember(member);
    } else if (kind == Event::kDeleted) {
        delMember(member);
    } else {
        updateMember(member);
    }
}

void CCMyMap::apppendChangeMember(const gm::obj_room_member& member)
{
    pendingMembers_.push_back({member.userid(), member.playerid()});
}

void CCMyMap::addPendingMembers()
{
    // The list is taken out before the loop, so entries queued meanwhile wait for the next call
    // and do not disturb this one. A member who has left the scene since is dropped.
    for (const auto [userId, playerId] : std::exchange(pendingMembers_, {})) {
        if (auto* member = findSceneMember(userId, playerId))
            AddMember(*member);
    }
}

void CCMyMap::AddMember(VXGameSceneRoomMember& member)
{
    if (!figureLayer_)
        return;
    if (findMember(member.getUserId(), member.getPlayerId())) {
        engine::log("AddMember--uid={}, pid={}, name={}, is already exist", member.getUserId(), member.getPlayerId(),
                    member.getNickname());
        return;
    }

    // The account may have come back with another role.
    delMember(member);
    auto* figure = CCMemberControl::create(member);
    addFigure(*figure, CCMyPlayer::kAnchor, member.getPosition(), member.getUserId());
    members_.emplace_back(figure);
    // The new figure has not been looked up in the room yet. Without the reset an unchanged room
    // version would let findFiguresInRoom skip it.
    figuresKnowRoom_.reset();
    memberOfUser_.try_emplace(member.getUserId(), figure);
    if (checkWithWin(figure))
        checkWithBuilding(figure, false);
    member.setMoveSpeed(VXRideSpineMgr::getInstance()->changeRideMoveSpeed(member.getTeamData(), member.getRideId()));
}

void CCMyMap::delMember(const VXGameSceneRoomMember& member)
{
    // The index tells at once whether the user has a figure. The match is by user id alone,
    // whatever the role, and AddMember depends on that when it clears the way for a new figure.
    if (memberOfUser_.erase(member.getUserId()) == 0)
        return;
    removeFigures(
        members_, [&](const auto& figure) { return figure->getUserId() == member.getUserId(); }, std::identity{});
}

void CCMyMap::updateMember(VXGameSceneRoomMember& member)
{
    if (findMember(member.getUserId(), member.getPlayerId()))
        figureOf(member.getUserId())->onupdatedata(member);
    if (auto* scene = parent() ? GameComm::getMainLayer() : nullptr)
        scene->onRoomMemberUpdata(member);
}

void CCMyMap::hideAllGangName(bool hide)
{
    for (const auto& figure : members_)
        figure->hideGangName(hide);
}

void CCMyMap::setPlayersActive(bool active)
{
    for (const auto& figure : members_)
        figure->onActive(active);
    player().onActive(active);
}

// Monsters

void CCMyMap::ParseAndCreateMonster()
{
    const std::string content = mapfile::read(fmt::format("map/{}/monster_{}.txt", mapFile(), mapId_));
    for (const TaskFigures& record : mapfile::parseTaskFigures(content)) {
        // The monsters and NPCs of a record stand or fall together with its task.
        if (!isStillToDo(record.taskId))
            continue;
        for (const auto& monster : record.monsters)
            AddMonster(monster.id, monster.pictureSet, monster.point, record.taskId);
        for (const auto& npc : record.npcs) {
            if (auto* figure = AddNpc(npc.id, npc.point))
                figure->setSpawnTaskId(record.taskId);
        }
    }
}

void CCMyMap::AddMonster(int monsterId, int pictureSet, Vec2 point, int taskId)
{
    auto* figure = figureLayer_ ? CCMonsterControl::create(monsterId, pictureSet) : nullptr;
    if (!figure)
        return;
    // Monsters with the same id share a tag, so FindMonster returns the one that was added first.
    addFigure(*figure, ui::kBottom, point, monsterTag(monsterId));
    monsters_.push_back({figure, taskId});
    checkWithBuilding(figure->getBody(), true);
}

std::vector<CCMonsterControl*> CCMyMap::getMonsters() const
{
    std::vector<CCMonsterControl*> figures;
    for (const Monster& monster : monsters_)
        figures.push_back(monster.figure);
    return figures;
}

CCMonsterControl* CCMyMap::FindMonster(int monsterId) const
{
    const auto found =
        std::ranges::find(monsters_, monsterTag(monsterId), [](const Monster& each) { return each.figure->tag(); });
    return found == monsters_.end() ? nullptr : found->figure.get();
}

void CCMyMap::deleteMonster(int taskId, int monsterId)
{
    const auto fits = [&](const Monster& monster) {
        // A monsterId of 0 means all monsters of the task: (12, 0) clears task 12, while (12, 5)
        // takes away monster 5 of that task and leaves a monster 5 of another task alone.
        return monster.taskId == taskId && (monsterId == 0 || monster.figure->tag() == monsterTag(monsterId));
    };
    removeFigures(monsters_, fits, &Monster::figure);
}

void CCMyMap::updataMonster()
{
    const auto& tasks = roleData<VXGamePlayerTask>();
    for (int index = 0; index < tasks.getTaskCount(); ++index) {
        if (const auto* task = tasks.getTaskItemByIndex(index); task->getStatus() == GamePlayerTaskItem::kFinished)
            deleteMonster(task->getTaskId(), 0);
    }
}

// Depth and transparency

void CCMyMap::checkWithMemberAndNpc()
{
    if (!figureLayer_)
        return;

    // The lowest comes last, and so in front; among equals, the one that was collected later.
    std::vector<std::pair<float, Node*>> byDepth;
    for (Node* figure : figuresInWindow())
        byDepth.emplace_back(figure->y(), figure);
    // The own player is compared by the feet and not by y(), and is collected last, which puts it
    // in front of a figure at the same height.
    byDepth.emplace_back(player().feet().y, &player());
    // Most frames find the same figures at the same heights as the last, and so the same order.
    if (byDepth == depthSortedFrom_) {
        // The unsorted list is the key and the sorted one the cached result. Equality covers the
        // pointers too, so the cached order holds just the figures collected now and no deleted
        // one.
        byDepth = depthOrder_;
    } else {
        depthSortedFrom_ = byDepth;
        // Heights 300 and 120 get z 1 and z 2, so the figure further down covers the other. The
        // sort must be stable to keep the order of equals from flickering.
        std::ranges::stable_sort(byDepth, [](const auto& a, const auto& b) { return a.first > b.first; });
        depthOrder_ = byDepth;
    }

    int z = 0;
    for (const auto& [y, figure] : byDepth) {
        if (figure->z() != ++z)
            figure->setZ(z);
    }
}

std::vector<engine::Node*> CCMyMap::figuresInWindow()
{
    std::vector<Node*> figures;
    // Must precede the loop, which reads the isInRoom flags that this call refreshes.
    findFiguresInRoom();
    for (const auto& figure : members_) {
        if (figure->isInRoom() && checkWithWin(figure))
            figures.push_back(figure);
    }

    for (const auto& npc : npcs_) {
        if (!checkWithWin(npc))
            continue;
        // Walking breaks off a gathering, so this collecting pass also changes state.
        if (npc->isCollecting() && isWalking())
            npc->cancelCollect();
        if (npc->isDepthSorted())
            figures.push_back(npc);
        else if (npc->z() != kUnsortedZ)
            npc->setZ(kUnsortedZ);
    }

    for (const Monster& monster : monsters_) {
        if (checkWithWin(monster.figure))
            figures.push_back(monster.figure);
    }

    if (const auto* farmLayer = dynamic_cast<CCFarm*>(getFarmLayer())) {
        for (const auto& item : farmLayer->items()) {
            if (item->landType() == farm::kPen && checkWithWin(item))
                figures.push_back(item);
        }
    }
    return figures;
}

// The room is searched again only when its members or the figures have changed.
void CCMyMap::findFiguresInRoom()
{
    const GameChatRoom* room = findCurRoom();
    const std::uint64_t version = room ? room->membersVersion() : 0;
    // After a reset figuresKnowRoom_ is empty and equals no version, not even the 0 that stands
    // for having no room.
    if (figuresKnowRoom_ == version)
        return;
    for (const auto& figure : members_)
        figure->setInRoom(room && room->findMember(figure->getUserId(), figure->getPlayerId()));
    figuresKnowRoom_ = version;
}

void CCMyMap::veilPlayers() const
{
    checkWithBuilding(mover_, false);
    for (const auto& figure : members_)
        checkWithBuilding(figure, false);
}

void CCMyMap::checkWithBuilding(Node* node, bool isMonster) const
{
    if (!node || (isMonster && !node->parent()))
        return;
    // A monster's body is a child of its figure, so its own position would be relative; the
    // parent's is the one on the map. For the own player the feet count.
    const Vec2 point = isMonster ? node->parent()->position() : node == &player() ? player().feet() : node->position();
    // Full opacity is set as well, so a figure that steps out from behind a building becomes solid
    // again.
    node->setOpacity(isVeiled(point) ? kVeiledOpacity : 255);
}

bool CCMyMap::isVeiled(Vec2 point) const
{
    if (!checkIsPointInMap(point))
        return false;
    // The point must be inside the map before it is turned into a tile. equal_range needs
    // seeThroughRegions_ sorted by key; several regions may share a tile, and one that contains
    // the point is enough.
    const auto [row, column] = tileLayer_->tileAt(point);
    const auto regions =
        std::ranges::equal_range(seeThroughRegions_, VXMapTileTrans::keyOf(row, column), {}, &VXMapTileTrans::key);
    return std::ranges::any_of(regions, [point](const auto& region) { return region.isPointInTransPt(point); }) ||
           std::ranges::any_of(transfers_, [point](const auto& transfer) { return transfer->veils(point); });
}
