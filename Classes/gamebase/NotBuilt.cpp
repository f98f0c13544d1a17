/*
 * Logs the class name and returns, so the caller carries on.
 */
#include "gamebase/NotBuilt.h"

#include "engine/Log.h"

void reportNotBuilt(std::string_view className)
{
    engine::log("not built: {}", className);
}
