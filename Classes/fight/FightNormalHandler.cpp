/*
 * Makes the driver, or returns null when its init fails.
 */
#include "fight/FightNormalHandler.h"

FightNormalHandler* FightNormalHandler::create()
{
    auto* handler = engine::make<FightNormalHandler>();
    return handler->init() ? handler : nullptr;
}
