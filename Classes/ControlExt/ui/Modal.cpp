#include "ControlExt/ui/Modal.h"

namespace ui {

Modal::Modal(Level level, engine::Color tint) : Modal(Priority{levelPriority(level.value)}, tint)
{
    level_ = level.value;
}

Modal::Modal(Priority priority, engine::Color tint) : ColorLayer(tint)
{
    Layer::setTouchPriority(priority.value);
    Layer::setTouchEnabled(true);
}

void Modal::close()
{
    registrations_.end();
    engine::keepForFrame(this);
    removeFromParent();
}

void Modal::cleanup()
{
    registrations_.end();
    ColorLayer::cleanup();
}

bool Modal::ccTouchBegan(const engine::Touch& touch)
{
    if (area_ && !area_->containsWorldPoint(touch.location))
        onTouchOutside();
    return true;
}

} // namespace ui
