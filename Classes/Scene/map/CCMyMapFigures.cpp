#include "Scene/map/CCMyMap.h"

#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCPngMap.h"
#include "Scene/map/MapTransfer.h"
#include "gamebase/NotBuilt.h"

#include <algorithm>

using engine::Vec2;

void CCMyMap::checkWithBuilding(Node* node, bool isMonster) const
{
    constexpr int kVeiledOpacity = 127;
    if (!node || (isMonster && !node->parent()))
        return;
    const Vec2 point = isMonster ? node->parent()->position() : node == &player() ? player().feet() : node->position();
    node->setOpacity(isVeiled(point) ? kVeiledOpacity : 255);
}

bool CCMyMap::isVeiled(Vec2 point) const
{
    if (!checkIsPointInMap(point))
        return false;
    const auto [row, column] = tileLayer_->tileAt(point);
    const auto regions =
        std::ranges::equal_range(seeThroughRegions_, VXMapTileTrans::keyOf(row, column), {}, &VXMapTileTrans::key);
    return std::ranges::any_of(regions, [point](const auto& region) { return region.isPointInTransPt(point); }) ||
           std::ranges::any_of(transfers_, [point](const auto& transfer) { return transfer->veils(point); });
}

void CCMyMap::veilPlayers() const
{
    checkWithBuilding(mover_, false);
}

void CCMyMap::setPlayersActive(bool active)
{
    player().onActive(active);
}

void CCMyMap::setSelectNpc(int npcId)
{
    selectedNpc_ = npcId == 0 ? kNoNpc : npcId;
}

void CCMyMap::closeNpcDialog()
{
    if (parent())
        parent()->removeChildByTag(kNpcDialogTag);
}

void CCMyMap::updateFigures(float) {}
void CCMyMap::checkWithMemberAndNpc() {}

VXGameSceneRoomMember* CCMyMap::findMember(int, int) const
{
    NOT_BUILT("CCMemberControl");
    return {};
}

void CCMyMap::apppendChangeMember(const gm::obj_room_member&)
{
    NOT_BUILT("CCMemberControl");
}

void CCMyMap::hideAllGangName(bool)
{
    NOT_BUILT("CCMemberControl");
}

void CCMyMap::memberObserverCallBack(int, VXGameSceneRoomMember&)
{
    NOT_BUILT("CCMemberControl");
}

void CCMyMap::addPendingMembers()
{
    NOT_BUILT("CCMemberControl");
}

void CCMyMap::memberFlashMoveCallBack(int, int, Vec2)
{
    NOT_BUILT("CCMemberControl");
}

void CCMyMap::stopTeamMove()
{
    NOT_BUILT("CCMemberControl");
}

void CCMyMap::endWalksOfTeam()
{
    NOT_BUILT("CCMemberControl");
}

void CCMyMap::memberFollowDeal(const vx::obj_team&, Vec2, const MapPath&)
{
    NOT_BUILT("CCMemberControl");
}

void CCMyMap::memberMoveObserverCallBack(const vx::rsp_scene_onmove&)
{
    NOT_BUILT("CCMemberControl");
}

void CCMyMap::onReceivePlayerPointFromServer(const vx::rsp_playerpos&)
{
    NOT_BUILT("CCMemberControl");
}

void CCMyMap::onReceiveCaptainPointsFromServer(const vx::rsp_teamleader_move&)
{
    NOT_BUILT("CCMemberControl");
}

CCMemberControl* CCMyMap::findMemberControl(int) const
{
    NOT_BUILT("CCMemberControl");
    return {};
}

void CCMyMap::ParseAndCreateMonster()
{
    NOT_BUILT("CCNpcControl");
}

void CCMyMap::updataMonster()
{
    NOT_BUILT("CCNpcControl");
}

void CCMyMap::InitNpcInfo()
{
    NOT_BUILT("CCNpcControl");
}

void CCMyMap::updataNpc()
{
    NOT_BUILT("CCNpcControl");
}

void CCMyMap::onMapAddTempNpc(const std::string&)
{
    NOT_BUILT("CCNpcControl");
}

void CCMyMap::onMapAddCityNpc(const std::string&)
{
    NOT_BUILT("CCNpcControl");
}

bool CCMyMap::checkNearByNpc(int) const
{
    NOT_BUILT("CCNpcControl");
    return {};
}

bool CCMyMap::showNpcDialog(int, std::optional<std::string>)
{
    NOT_BUILT("CCNpcControl");
    return {};
}

void CCMyMap::rspRefreshNpc(const vx::rsp_optnpc&)
{
    NOT_BUILT("CCNpcControl");
}

void CCMyMap::rspMasterNpc(const vx::rsp_master_npc&)
{
    NOT_BUILT("CCNpcControl");
}

void CCMyMap::rspRoleNpc(const vx::rsp_role_npc&)
{
    NOT_BUILT("CCNpcControl");
}
