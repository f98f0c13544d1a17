#pragma once

// How fighters and effects tell the fight driver that their work is done: the driver and the step it runs next.
// A report to a driver that has gone does nothing.
//
//     fighter->runSkillAction(0, skillId, FightReport(this, &FightBaseHandler::SkillActionEnd));

#include "engine/Object.h"

#include <functional>
#include <utility>

class FightReport {
public:
    FightReport() = default;

    template <class Target>
    FightReport(Target* target, void (Target::*step)())
    {
        if (!target || !step)
            return;
        call_ = [target = engine::WeakRef<Target>(target), step] {
            if (Target* alive = target.get())
                (alive->*step)();
        };
    }

    // Anything else that wants to hear of it.
    explicit FightReport(std::function<void()> call) : call_(std::move(call)) {}

    explicit operator bool() const { return call_ != nullptr; }
    // Runs a copy, so the callee may replace the report it came from.
    void operator()() const
    {
        if (const auto call = call_)
            call();
    }

private:
    std::function<void()> call_;
};
