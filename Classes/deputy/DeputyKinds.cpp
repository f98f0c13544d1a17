/*
 * Chooses the overlay for an instanced map: single ids are matched first, then the families whose
 * ids share their leading digits, and whatever remains gets the plain base overlay.
 */
#include "deputy/DeputyKinds.h"

#include "deputy/ActivityBanner.h"
#include "deputy/VXDeputyActivity.h"
#include "deputy/VXDeputyBase.h"
#include "deputy/VXDeputyChess.h"
#include "deputy/farm/VXDeputyFarm.h"
#include "gamebase/GameComm.h"

VXDeputyBase* createDeputyFor(int mapId)
{
    switch (mapId) {
    case 301:
        return VXDeputyPetIsland::create(VXDeputyBase::kPetIsland);
    case 303:
        return VXDeputyChess::create(VXDeputyBase::kChess);
    case 308:
        return VXDeputyBase::create(VXDeputyBase::kHiddenCity);
    case 309:
        return VXDeputyFarm::create(VXDeputyBase::kFarm);
    }

    // An id such as 3042 has no case of its own and is caught here by its leading 304.
    if (GameComm::isSameMapMode(mapId, deputy::kGangWarMode))
        return VXDeputyGangWar::create(VXDeputyBase::kGangWar);
    if (GameComm::isSameMapMode(mapId, deputy::kIceMode))
        return VXDeputyIce::create(VXDeputyBase::kIce);
    return VXDeputyBase::create(VXDeputyBase::kGeneric);
}
