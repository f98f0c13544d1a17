/*
 * Asks the player a yes-or-no question about joining a team and sends the answer to the team
 * manager. open() needs a host and goes through create(), which looks the sender up on the current
 * map for the nickname shown in the question. The constructor stores the team and sender ids, and
 * answer() sends them back unchanged with the decision, whichever button was tapped.
 */
#include "dialogs/team/DialogTeam.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "Scene/map/CCMyMap.h"
#include "engine/Director.h"
#include "gamebase/Text.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/team/VXGameTeamMgr.h"
#include "proto/msg_team.pb.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kInviteQuestion{134};
constexpr TextId kApplyQuestion{135};
constexpr Size kPanelSize{300 * 1.3f, 170 * 1.3f};

} // namespace

DialogTeam::DialogTeam(vx::TEAM_ENTER_TYPE type, int userId, int playerId, int teamId)
    : Modal(ui::Priority{kPriority}), type_(type), userId_(userId), playerId_(playerId), teamId_(teamId)
{
}

DialogTeam* DialogTeam::create(vx::TEAM_ENTER_TYPE type, int userId, int playerId, int teamId)
{
    // Both lookups can fail: there may be no map, or the sender may not be on it. The member is
    // used only until the dialog is built; afterwards the dialog works from its ids, so it does
    // not depend on the sender staying on the map.
    const auto* map = CCMyMap::shareMyMap(false);
    const auto* sender = map ? map->findMember(userId, playerId) : nullptr;
    if (!sender)
        return nullptr;
    auto* dialog = engine::make<DialogTeam>(type, userId, playerId, teamId);
    dialog->onInitDialog(sender->getNickName());
    return dialog;
}

DialogTeam* DialogTeam::open(engine::Node* host, int tag, vx::TEAM_ENTER_TYPE type, int userId, int playerId,
                             int teamId)
{
    if (!host)
        return nullptr;
    auto* dialog = create(type, userId, playerId, teamId);
    if (dialog)
        host->addChild(dialog, {}, tag);
    return dialog;
}

void DialogTeam::onInitDialog(const std::string& senderName)
{
    const Vec2 centre = size().center();
    // The two lower layers are 10 smaller than the 390 by 221 frame in each direction, so its
    // border reaches 5 past them on every side. The frame is added last and carries the label and
    // buttons.
    ui::panel(this, "commFrame/3.png", {.size = kPanelSize - Size{10, 10}, .at = centre, .anchor = ui::kMiddle});
    ui::panel(this, "commFrame/kuang2.png",
              {.size = kPanelSize - Size{10, 10},
               .source = {0, 0, 128, 128},
               .insets = {42, 42, 44, 44},
               .at = centre,
               .anchor = ui::kMiddle});
    auto* frame = ui::panel(this, "commFrame/kuang3.png", {.size = kPanelSize, .at = centre, .anchor = ui::kMiddle});

    // Any type other than an application is worded as an invitation.
    const TextId question = type_ == vx::TEAM_ENTER_TYPE_APPLY ? kApplyQuestion : kInviteQuestion;
    ui::label(frame, senderName + text(question),
              {.size = 24, .color = {107, 76, 29}, .at = kPanelSize.center() + Vec2{0, 30}, .anchor = ui::kMiddle});
    // Both buttons use a touch priority one below the dialog's own, -10001 against -10000, and sit
    // 52 in from their side of the frame.
    ui::controlButton(frame, {.skin = ui::kBtn4,
                              .size = {110, 42},
                              .picture = "commBtn/sure.png",
                              .at = {kPanelSize.width - 52, 19.5f},
                              .anchor = ui::kBottomRight,
                              .priority = kPriority - 1,
                              .zoom = true,
                              .sound = ui::Sound::Click,
                              .onTap = [this] { answer(true); }});
    ui::controlButton(frame, {.skin = ui::kBtn4,
                              .size = {110, 42},
                              .picture = "commBtn/cancel.png",
                              .at = {52, 19.5f},
                              .anchor = ui::kBottomLeft,
                              .priority = kPriority - 1,
                              .zoom = true,
                              .sound = ui::Sound::Click,
                              .onTap = [this] { answer(false); }});
}

void DialogTeam::onEnter()
{
    Modal::onEnter();
    // Set on entering, after the base class has run, so the order holds for whichever host the
    // dialog was added to.
    setZ(1000);
}

void DialogTeam::answer(bool agree)
{
    // A refusal is sent as well, with agree false; only an acceptance also closes the NPC dialog
    // on the map.
    VXGameTeamMgr::getInstance()->send_req_confirm_enterteam(type_, userId_, playerId_, teamId_, agree);
    if (agree) {
        if (auto* map = CCMyMap::shareMyMap(false))
            map->closeNpcDialog();
    }
    close();
}
