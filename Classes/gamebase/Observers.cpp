/*
 * Holds each delegate in a shared place that the list owns and a Subscription only watches. Ending
 * a subscription empties the place, and dropping the list expires it. Calls walk a snapshot of
 * weak pointers.
 */
#include "gamebase/Observers.h"

#include <utility>

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        // Overwriting the weak pointer alone would leave the old observer registered.
        end();
        place_ = std::move(other.place_);
    }
    return *this;
}

void Subscription::end()
{
    if (const auto place = std::exchange(place_, {}).lock())
        place->reset();
}

const GameDelegateBase* Subscription::detach()
{
    const auto* detached = delegate();
    place_.reset();
    return detached;
}

const GameDelegateBase* Subscription::delegate() const
{
    const auto place = place_.lock();
    return place ? place->get() : nullptr;
}

Subscription ObserverListBase::insert(DelegatePtr delegate, bool atFront)
{
    if (!delegate)
        return {};
    std::erase_if(places_, [](const auto& place) { return !*place; });
    const auto place = std::make_shared<DelegatePtr>(std::move(delegate));
    places_.insert(atFront ? places_.begin() : places_.end(), place);
    return Subscription(place);
}

bool ObserverListBase::remove(const GameDelegateBase* delegate)
{
    const auto found = std::ranges::find(places_, delegate, [](const auto& place) { return place->get(); });
    // A null argument would otherwise match an emptied place, whose get() is null too.
    if (!delegate || found == places_.end())
        return false;
    (*found)->reset();
    return true;
}

bool ObserverListBase::empty() const
{
    return std::ranges::all_of(places_, [](const auto& place) { return !*place; });
}

bool ObserverListBase::invoke(const void* record, bool stopAtFalse) const
{
    // Nothing of `this` is touched after the first call.
    const std::vector<std::weak_ptr<DelegatePtr>> listeners(places_.begin(), places_.end());
    bool allTrue = true;
    for (const auto& listener : listeners) {
        // The lock keeps the delegate alive through its call even if the list is cleared
        // meanwhile.
        const auto place = listener.lock();
        // Ended places count as true. If the second of three observers returns false, the third is
        // called only without stopAtFalse; the result is false either way.
        if (!place || !*place || (*place)->Invoke(const_cast<void*>(record)))
            continue;
        allTrue = false;
        if (stopAtFalse)
            break;
    }
    return allTrue;
}
