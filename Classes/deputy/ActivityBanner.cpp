#include "deputy/ActivityBanner.h"

#include "ControlExt/CCTimeCountDown.h"
#include "ControlExt/ui/Basics.h"

namespace deputy {

CCTimeCountDown* createClock(int seconds, float fontSize, engine::Color color, std::function<void()> onEnd)
{
    auto* clock = CCTimeCountDown::create(seconds, 0, 1, CCTimeCountDown::kClock, fontSize, color);
    clock->setDelegate(MakeDelegate([onEnd = std::move(onEnd)] { onEnd(); }));
    return clock;
}

void addCaptionedCountDown(engine::Node& box, TextId caption, float fontSize, engine::Color color,
                           CCTimeCountDown& countDown)
{
    const auto* label = ui::label(box, text(caption),
                                  {.size = fontSize, .color = color, .at = ui::centered({-countDown.width() / 2, 0})});
    ui::add(box, &countDown, {.at = label->position() + ui::Vec2{label->width() / 2, -countDown.height() / 2}});
}

engine::Node* createBanner(bool gangWar, TextId caption, CCTimeCountDown& countDown)
{
    constexpr ui::Size kFrameSize{228, 38};
    auto* banner = ui::sprite(nullptr, "gang/ttbg.png");
    ui::sprite(banner, gangWar ? "gang/tt1.png" : "gang/tt5.png",
               {.at = ui::centered({0, -20}), .scale = gangWar ? 1.3f : 1});
    auto* frame = ui::panel(banner, "task/frame_award.png",
                            {.size = kFrameSize,
                             .source = {0, 0, 147, 29},
                             .insets = {10, 10, 127, 9},
                             .at = {banner->width() / 2, kFrameSize.height / 2}});
    addCaptionedCountDown(*frame, caption, 24, engine::kWhite, countDown);
    return banner;
}

} // namespace deputy
