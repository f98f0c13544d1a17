/*
 * Drops subscriptions and handlers, then cancels every timer on the borrowed `timers_`.
 */
#include "ControlExt/ui/Registrations.h"

namespace ui {

void Registrations::end()
{
    subscriptions_.clear();
    handlers_.clear();
    timers_->cancelAll();
}

} // namespace ui
