// What moves in the login scene: the clouds, the birds and the shine on the logo.

#include "Scene/SceneLogin.h"

#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::frameCache;
using engine::SpriteFrame;
using engine::Vec2;

namespace {

constexpr int kDecorationZ = -1;

// A cloud that drifts across the screen, again and again.
class ItemYun : public engine::Sprite {
public:
    static ItemYun* create(std::string_view picture, int kind)
    {
        auto* cloud = engine::make<ItemYun>();
        if (!cloud->setPicture(picture))
            return nullptr;
        cloud->initdata(kind);
        return cloud;
    }

private:
    struct Drift {
        Vec2 start;
        float endY;
        float seconds;
    };

    // The kind must be 1, 2 or 3, because kind - 1 picks a row of the table. The picture has to be
    // set beforehand, since the routes are worked out from the cloud's own width and height.
    void initdata(int kind)
    {
        const auto [screenWidth, screenHeight] = engine::winSize();
        // On a screen 800 wide, a cloud 200 wide of kind 2 goes from x = -200 to x = 1000 in 35
        // seconds. Kind 1 sets out from x = 200, so it is in view at once. Kind 3 sinks by a sixth
        // of its height on the way.
        const Drift drifts[] = {
            {{screenWidth / 2 - width(), screenHeight - height() / 2}, screenHeight - height() / 2, 45},
            {{-width(), height() / 2}, height() / 2, 35},
            {{-width(), screenHeight / 2 - height() / 3}, screenHeight / 2 - height() / 2, 25},
        };
        const Drift& drift = drifts[kind - 1];
        start_ = drift.start;
        setPosition(start_);
        // The callback puts the cloud back before the next round. Without it the second moveTo
        // would begin where it has to end, and the cloud would stay beyond the right edge.
        runAction(act::repeatForever(act::sequence({act::moveTo(drift.seconds, {screenWidth + width(), drift.endY}),
                                                    act::call([this] { MoveFinishCallBack(); })})));
    }

    void MoveFinishCallBack() { setPosition(start_); }

    Vec2 start_;
};

// A bird that flies its path, is gone for a while, and flies it again.
class ItemBird : public engine::Sprite {
public:
    static ItemBird* create(int kind)
    {
        auto* bird = engine::make<ItemBird>();
        bird->initdata(kind);
        return bird;
    }

private:
    struct Flight {
        float seconds;
        std::vector<Vec2> points; // on a screen of 800 x 480
    };

    void initdata(int kind)
    {
        Flight flight =
            kind == 0
                ? Flight{20, {{0, 480}, {6, 440}, {6, 390}, {55, 350}, {140, 320}, {250, 300}, {360, 290}, {440, 300}}}
                : Flight{10, {{800, 190}, {735, 175}, {630, 180}, {580, 210}, {530, 290}}};
        // The smaller ratio keeps the shape of the path and fits it into the screen. At 1600 x 720
        // the ratios are 2 and 1.5, so {800, 190} becomes {1200, 285}.
        const float scale = std::min(engine::winSize().width / 800, engine::winSize().height / 480);
        for (Vec2& point : flight.points)
            point = point * scale;

        flapWings(kind);
        // Both fades take no time, so the bird vanishes and returns at once. With the delay, a
        // round lasts 30 seconds for kind 0 and 20 for kind 1.
        runAction(act::repeatForever(act::sequence(
            {act::splineTo(flight.seconds, flight.points, 0), act::fadeOut(0), act::delay(10), act::fadeIn(0)})));
    }

    void flapWings(int kind)
    {
        const std::string sheet = fmt::format("login/b{}.plist", kind);
        // The sheet is needed until the frames have been looked up and handed to the animation, so
        // the unloading has to stay last.
        frameCache().loadSheet(sheet);
        const auto frames =
            frameCache().numbered([kind](int index) { return fmt::format("b{}_{}.png", kind, index); }, 0, 3);
        runAction(act::repeatForever(act::animate(frames, 0.2f)));
        frameCache().unloadSheet(sheet);
    }
};

} // namespace

void SceneLogin::createYunAndBird()
{
    for (const int kind : {1, 2, 3})
        addChild(ItemYun::create(fmt::format("login/y{}.png", kind), kind), kDecorationZ);
    addChild(ItemBird::create(0), kDecorationZ, kFirstBirdTag);
    addChild(ItemBird::create(1), kDecorationZ, kSecondBirdTag);
}

void SceneLogin::createLogoAnimation(Node& logo)
{
    constexpr const char* kSheet = "login/log.plist";
    frameCache().loadSheet(kSheet);
    // A single pixel of the logo stands for "no shine". It is the sprite's first picture and both
    // ends of the animation, so next to nothing shows during the two delays, which add up to 8
    // seconds between shines.
    SpriteFrame* blank = SpriteFrame::create("login/logo.png", engine::Rect{0, 0, 1, 1});
    auto frames = frameCache().numbered([](int index) { return fmt::format("log{}.png", index); }, 0, 6);
    frames.insert(frames.begin(), blank);
    frames.push_back(blank);

    auto* shine = ui::add(logo, engine::make<engine::Sprite>(blank), {.at = ui::kCentered, .scale = 1.3f});
    shine->runAction(act::repeatForever(act::sequence({act::delay(1), act::animate(frames, 0.1f), act::delay(7)})));
    frameCache().unloadSheet(kSheet);
}
