/*
 * Creates the NPC's dialogue first and then asks it which screen is wanted, so the script decides.
 * A known function opens its own screen, and the dialogue is not added to the host; any other
 * function shows the dialogue in the shared slot.
 */
#include "Scene/map/NpcDialogs.h"

#include "Scene/farm/CCFarmKeeper.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/task/CCTaskLayer.h"
#include "deputy/DialogQhmj.h"
#include "dialogs/arena/DialogWorldBoss.h"
#include "dialogs/daily/DialogNpcComm.h"
#include "dialogs/farm/DialogFarmExchange.h"
#include "dialogs/marriage/DialogMarry.h"
#include "dialogs/mentoring/DialogTeacher.h"
#include "dialogs/redwar/DialogRedWarRoom.h"
#include "dialogs/welfare/DialogCycleCharge.h"
#include "dialogs/welfare/DialogDbdr.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"

using engine::Node;

namespace {

// The values are compared with getDialogType(), so they must keep their numbers: they count on
// from 4, and kFarmExchange is 15. An entry put in between would shift all that follow.
enum Function {
    kChessPost = 4,
    kMarriage,
    kCommon,
    kWorldBoss,
    kExchangeEvent,
    kCycleCharge,
    kMentoring,
    kFirstFarmKeeper,
    kSecondFarmKeeper,
    kThirdFarmKeeper,
    kDiceRoom,
    kFarmExchange,
};

constexpr TextId kLeaveTeamFirst{56, TextTable::Game};
constexpr int kNpcDialogZ = 3;

// A role in a team gets a tip and no room.
void openDiceRoom()
{
    if (ownRole().isHasTeam())
        screens::tip(text(kLeaveTeamFirst));
    else
        DialogRedWarRoom::open(2);
}

// The screen that the NPC's script asks for, or else the dialogue itself.
void openScreenOf(ui::Parent host, int npcId, const std::optional<std::string>& script, Node* dialogue)
{
    // The cast holds because the one caller passes what CCTaskLayer::create returned. Without a
    // dialogue the function is 0, which is below kChessPost and so leads to the default case.
    const int function = dialogue ? static_cast<CCTaskLayer*>(dialogue)->getDialogType() : 0;

    switch (function) {
    case kChessPost:
        DialogQhmj::open(host, npcId);
        return;
    case kMarriage:
        DialogMarry::open(host, npcId);
        return;
    case kCommon:
        DialogNpcComm::open(host, npcId, script);
        return;
    case kWorldBoss:
        DialogWorldBoss::open(1, npcId);
        return;
    case kExchangeEvent:
        DialogDbdr::open(host);
        return;
    case kCycleCharge:
        DialogCycleCharge::open(1);
        return;
    case kMentoring:
        DialogTeacher::open(host, npcId);
        return;
    case kFirstFarmKeeper:
    case kSecondFarmKeeper:
    case kThirdFarmKeeper:
        CCFarmKeeper::open(host, npcId, nullptr);
        return;
    case kDiceRoom:
        openDiceRoom();
        return;
    case kFarmExchange:
        DialogFarmExchange::open(host, 2);
        return;
    default:
        ui::add(host, dialogue, npcDialogSlot());
        return;
    }
}

} // namespace

// The tag is the map's own kNpcDialogTag, by which the dialog can be found again.
ui::Placement npcDialogSlot()
{
    return {.tag = CCMyMap::kNpcDialogTag, .z = kNpcDialogZ};
}

void openNpcDialog(ui::Parent host, int npcId, const std::optional<std::string>& script)
{
    openScreenOf(host, npcId, script, CCTaskLayer::create(npcId, script));
}
