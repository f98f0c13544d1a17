// The map and the own figure as the model sees them.

#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "gamebase/Screens.h"
#include "logic/chat/VXGameSceneRoomMember.h"

using engine::Vec2;

namespace {

// Passes a call on to the node if that exists; else the answer is the neutral one.
template <class Node, class Method, class... Args>
auto callIfAny(Node* node, Method method, const Args&... args)
{
    using Result = decltype((node->*method)(args...));
    // Result() is 0, false, null or an empty value, and also valid for void. A method that returns
    // a reference does not compile here, as a reference has no such value.
    return node ? (node->*method)(args...) : Result();
}

// Holds no node: map() is asked anew on each call, so the map may come and go while this object
// stays registered.
class ShownMap final : public screens::Map {
public:
    int currentMapId() const override { return callIfAny(map(), &CCMyMap::getCurMapId); }
    // The one call here that bypasses map(): it needs a map to work on, while the others do
    // without.
    void ChangeMapById(int mapId, Vec2 point) override { CCMyMap::shareMyMap()->ChangeMapById(mapId, point); }

    void presenceRoomScene(int mapId, Vec2 point, int fromMapId, int userId, int playerId) override
    {
        callIfAny(map(), &CCMyMap::presenceRoomScene, mapId, point, fromMapId, userId, playerId);
    }

    void apppendChangeMember(const gm::obj_room_member& member) override
    {
        callIfAny(map(), &CCMyMap::apppendChangeMember, member);
    }

    void memberFlashMoveCallBack(int userId, int playerId, Vec2 point) override
    {
        callIfAny(map(), &CCMyMap::memberFlashMoveCallBack, userId, playerId, point);
    }

    std::optional<std::string> findMemberName(int userId, int playerId) const override
    {
        // Null both without a map and for an unknown member, and the caller gets nullopt for
        // either. The name is returned as a string of its own, so the caller holds no pointer into
        // the map.
        const auto* member = callIfAny(map(), &CCMyMap::findMember, userId, playerId);
        return member ? std::optional(member->getNickname()) : std::nullopt;
    }

    void onMapAddTempNpc(const std::string& record) override { callIfAny(map(), &CCMyMap::onMapAddTempNpc, record); }
    void onMapAddCityNpc(const std::string& record) override { callIfAny(map(), &CCMyMap::onMapAddCityNpc, record); }

private:
    static CCMyMap* map() { return CCMyMap::shareMyMap(false); }
};

// Like ShownMap, looks up its node on each call. Setters do nothing while there is no figure.
class ShownFigure final : public screens::OwnFigure {
public:
    bool exists() const override { return figure() != nullptr; }

    Vec2 position() const override { return callIfAny(figure(), &CCMyPlayer::position); }
    bool isWalkingPath() const override { return callIfAny(figure(), &CCMyPlayer::isTravelling); }
    bool isPatrolling() const override { return callIfAny(figure(), &CCMyPlayer::isPatrolling); }

    std::optional<int> autoFightMapId() const override
    {
        // Without a figure the answer is the same as for one that is not fighting automatically:
        // nullopt, and not a map id of 0.
        return exists() && figure()->isAutoFighting() ? std::optional(figure()->getAutoFightMapId()) : std::nullopt;
    }

    void setMoveSpeed(int speed) override { callIfAny(figure(), &CCMyPlayer::setMoveSpeed, speed); }
    // Default arguments do not reach a call through a member pointer, so both flags are written
    // out.
    void playerStopMove() override { callIfAny(figure(), &CCMyPlayer::playerStopMove, true, true); }
    int rideFigureId() const override { return callIfAny(figure(), &CCMyPlayer::getRideId); }
    void RideExpire() override { callIfAny(figure(), &CCMyPlayer::RideExpire); }

    void onChangeNameColor(engine::Color color) override { callIfAny(figure(), &CCMyPlayer::onChangeNameColor, color); }
    void onUpdateRelation() override { callIfAny(figure(), &CCMyPlayer::onUpdateRelation); }
    void onUpdateTitleSprite() override { callIfAny(figure(), &CCMyPlayer::onUpdateTitleSprite); }
    void onUpdateTeam() override { callIfAny(figure(), &CCMyPlayer::onUpdateTeam); }

    // Not through callIfAny, which would answer 0 without a figure; callers are to get kNone.
    int selectedTask() const override { return exists() ? figure()->getSelectTask() : kNone; }
    int selectedDailyKind() const override { return exists() ? figure()->getSelectDailyKind() : kNone; }
    void setSelectTask(int taskId) override { callIfAny(figure(), &CCMyPlayer::setSelectTask, taskId); }
    void gotoDoTask(int taskId) override { callIfAny(figure(), &CCMyPlayer::gotoDoTask, taskId); }

private:
    static CCMyPlayer* figure() { return CCMyPlayer::getMyPlayer(false); }
};

// These stand before the two providers that refer to them: objects of one file are constructed in
// this order and destroyed in reverse, so each outlives its provider.
ShownMap shownMap;
ShownFigure shownFigure;
const screens::Provide<screens::Map> providedMap(shownMap);
const screens::Provide<screens::OwnFigure> providedFigure(shownFigure);

} // namespace
