#pragma once

// What a screen has registered: its observers of the model, its handlers of server messages and its timers. They all
// end together, when the screen closes or is cleaned up; a screen removed without clean-up keeps them.
//
//     registrations() += VXGameBuffMgr::getInstance()->appendObserver(MakeDelegate(this, &DialogExample::onBuff));
//     registrations().handlers().on(this, &DialogExample::onRspClaim); // void onRspClaim(const vx::rsp_claim&)
//     registrations().timers().every(kRevealTimer, 1, [this](float) { onReveal(); });

#include "engine/Scheduler.h"
#include "gamebase/Handlers.h"
#include "gamebase/Observers.h"

namespace ui {

class Registrations {
public:
    // `timers` are the screen's own, which outlive this.
    explicit Registrations(engine::Timers& timers) : timers_(&timers) {}

    void operator+=(Subscription subscription) { subscriptions_ += std::move(subscription); }
    Handlers& handlers() { return handlers_; }
    engine::Timers& timers() { return *timers_; }

    // What is registered afterwards holds until the next end.
    void end();

private:
    Subscriptions subscriptions_;
    Handlers handlers_;
    engine::Timers* timers_;
};

} // namespace ui
