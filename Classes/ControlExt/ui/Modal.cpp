/*
 * Keeps a dialog's touch priority, the rule by which touches close it, and its teardown. The
 * `closeOn` methods record a rule and an area; the touch handlers test each touch against them and
 * call `onTouchOutside`, which closes the dialog unless overridden.
 */
#include "ControlExt/ui/Modal.h"

namespace ui {

Modal::Modal(Level level, engine::Color tint) : Modal(Priority{levelPriority(level.value)}, tint)
{
    // The constructor delegated to leaves the level at 0, so it is set here: level 3 gives
    // priority -3000 and keeps 3.
    level_ = boundedLevel(level.value);
}

Modal::Modal(Priority priority, engine::Color tint) : ColorLayer(tint)
{
    Layer::setTouchPriority(priority.value);
    Layer::setTouchEnabled(true);
}

void Modal::close()
{
    registrations_.end();
    // Must come before the removal, which may drop the last reference while this method, or its
    // caller, is still running.
    engine::keepForFrame(this);
    removeFromParent();
}

void Modal::cleanup()
{
    registrations_.end();
    ColorLayer::cleanup();
}

void Modal::closeOnTouchOutside(engine::Node& area)
{
    closing_ = Closing::BeganOutside;
    area_ = &area;
    grow_ = {};
}

void Modal::closeOnTouchEndedOutside(engine::Node& area, Size grow)
{
    closing_ = Closing::EndedOutside;
    area_ = &area;
    grow_ = grow;
}

void Modal::closeOnAnyTouchEnd()
{
    closing_ = Closing::EndedAnywhere;
    area_ = nullptr;
}

bool Modal::outside(engine::Vec2 world) const
{
    // An area that has gone counts as nowhere, so that no touch closes the dialog through it.
    return area_ && !engine::Rect{{}, area_->size() + grow_}.contains(area_->toLocal(world));
}

bool Modal::ccTouchBegan(const engine::Touch& touch)
{
    if (closing_ == Closing::BeganOutside && outside(touch.location))
        onTouchOutside();
    return true;
}

void Modal::ccTouchEnded(const engine::Touch& touch)
{
    if (closing_ == Closing::EndedAnywhere || (closing_ == Closing::EndedOutside && outside(touch.location)))
        onTouchOutside();
}

} // namespace ui
