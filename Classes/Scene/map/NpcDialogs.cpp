#include "Scene/map/NpcDialogs.h"

#include "Scene/farm/CCFarmKeeper.h"
#include "Scene/task/CCTaskLayer.h"
#include "deputy/DialogQhmj.h"
#include "dialogs/farm/DialogFarmExchange.h"
#include "dialogs/marriage/DialogMarry.h"
#include "dialogs/mentoring/DialogTeacher.h"
#include "gamebase/NotBuilt.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"

using engine::Node;

namespace {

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

void openDiceRoom()
{
    if (ownRole().isHasTeam())
        screens::tip(text(kLeaveTeamFirst));
    else
        NOT_BUILT("DialogRedWarRoom"); // ui::open(create(2))
}

} // namespace

Node* createNpcDialog(int npcId, const std::optional<std::string>& script)
{
    Node* dialogue = CCTaskLayer::create(npcId, script);
    const int function = dialogue ? static_cast<CCTaskLayer*>(dialogue)->getDialogType() : 0;

    switch (function) {
    case kChessPost:
        return DialogQhmj::create(npcId);
    case kMarriage:
        return DialogMarry::create(npcId);
    case kCommon:
        NOT_BUILT("DialogNpcComm"); // create(npcId, script)
        return nullptr;
    case kWorldBoss:
        NOT_BUILT("DialogWorldBoss"); // create(1), which remembers npcId
        return nullptr;
    case kExchangeEvent:
        NOT_BUILT("DialogDbdr"); // create(1)
        return nullptr;
    case kCycleCharge:
        NOT_BUILT("DialogCycleCharge"); // create(1)
        return nullptr;
    case kMentoring:
        return DialogTeacher::create(npcId);
    case kFirstFarmKeeper:
    case kSecondFarmKeeper:
    case kThirdFarmKeeper:
        return CCFarmKeeper::create(2, npcId, nullptr);
    case kDiceRoom:
        openDiceRoom();
        return nullptr;
    case kFarmExchange:
        return DialogFarmExchange::create(2);
    default:
        return dialogue;
    }
}
