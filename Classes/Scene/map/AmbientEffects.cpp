/*
 * Animates the decorations of a map. Clouds and glints run one sequence of actions per pass, whose
 * last step starts the next pass. Falling water and ripples are tiled pictures clipped to a
 * polygon, the first scrolled by update and the second played as a frame animation, while lava is
 * a stretched particle effect.
 */
#include "Scene/map/AmbientEffects.h"

#include "ControlExt/ui/Basics.h"
#include "Scene/map/MapPaths.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Environment.h"
#include "engine/Texture.h"
#include "particles/ParticleEmitter.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::Node;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr engine::Size kWaterTile{64, 256};
constexpr int kWaveTile = 128;
constexpr int kWaveFrames = 5;
constexpr float kGlintPause = 2;

float degreesOf(Vec2 direction)
{
    return std::atan2(direction.y, direction.x) * 57.29578f;
}

// Null when the picture is missing.
engine::SpriteFrame* tiledFrame(std::string_view picture, Rect area)
{
    auto* whole = engine::SpriteFrame::create(picture);
    if (!whole)
        return nullptr;
    // The area may be larger than the picture, which then has to repeat to fill it.
    whole->texture()->setRepeats(true);
    return engine::SpriteFrame::create(whole->texture(), area);
}

engine::Sprite* addClippedSprite(Node& effect, Vec2 nodePosition, const std::vector<Vec2>& polygon,
                                 engine::SpriteFrame* frame, Vec2 middle)
{
    auto* stencil = engine::DrawNode::create();
    stencil->addPolygon(polygon, engine::kWhite);
    auto* clip = ui::add(effect, engine::ClippingNode::create(stencil), {.at = nodePosition, .anchor = ui::kMiddle});
    return ui::add(clip, engine::make<engine::Sprite>(frame), {.at = middle});
}

} // namespace

DriftingPicture::DriftingPicture(std::string_view picture, Vec2 start, Vec2 drift)
    : picture_(ui::sprite(this, picture, {.at = start})), start_(start), drift_(drift)
{
    seedRandomByClock();
}

void DriftingPicture::runPass(const std::vector<engine::Action*>& steps)
{
    // The last pass left the picture faded out at the far end of its drift. Its rotation is not
    // reset, so a turning picture goes on from its last angle.
    picture_->setPosition(start_);
    picture_->setOpacity(0);
    picture_->runAction(act::sequence(steps));
}

CCCloud::CCCloud(Vec2 start, Vec2 drift) : DriftingPicture("map/mapEffects/cloud.png", start, drift)
{
    cloudMove();
}

void CCCloud::cloudMove()
{
    const Vec2 third = drift_ / 3;
    // The speed is drawn anew for each pass. At 20 a drift of 300 takes 5 seconds for each third:
    // fading in, in full view, fading out.
    const float seconds = third.length() / (20 + engine::randomBelow(80));
    const auto move = [&] { return act::moveBy(seconds, third); };
    runPass({act::spawn({act::fadeIn(seconds), move()}), move(), act::spawn({act::fadeOut(seconds), move()}),
             act::call([this] { cloudFinish(); })});
}

CCIceLight::CCIceLight(Vec2 start, Vec2 drift) : DriftingPicture("map/mapEffects/iceLight.png", start, drift)
{
    lightMove();
}

void CCIceLight::lightMove()
{
    const bool inPlace = drift_ == Vec2{};
    // Both values are for one half of the pass. A drift of 90 gives 1 second and 180 degrees a
    // half; no drift would give zero for both, so that case has fixed values.
    const float seconds = inPlace ? 1 : drift_.length() * 0.5f / 45;
    const float degrees = inPlace ? 130 : 2 * drift_.length();
    const auto glide = [&](engine::Action* fade) {
        return act::spawn({fade, act::moveBy(seconds, drift_ / 2), act::rotateBy(seconds, degrees)});
    };
    runPass({glide(act::fadeIn(seconds)), glide(act::fadeOut(seconds)), act::delay(kGlintPause),
             act::call([this] { lightFinish(); })});
}

CCWaterFall::CCWaterFall(Vec2 nodePosition, std::vector<Vec2> polygon, engine::Size size, Vec2 middle)
    : nodePosition_(nodePosition), polygon_(std::move(polygon)),
      repeats_(wholePart(size.height / kWaterTile.height) + 1)
{
    seedRandomByClock();
    offset_ = engine::randomBelow(200);
    speed_ = 60 + engine::randomBelow(40);
    polygon_.resize(std::min(polygon_.size(), kMaxPoints));
    // The skew is applied before the stretch, which would flatten it; the second point, and with it the water's
    // outline, is raised to make up for that.
    const float stretch = wholePart(size.width) / kWaterTile.width;
    if (polygon_.size() > 1)
        polygon_[1].y *= stretch;

    // The whole tiles in the height plus one more, so the water covers a part tile too: a height
    // of 600 gives 2 + 1 = 3 tiles, or 768.
    auto* frame = tiledFrame("map/mapEffects/water.png", {0, 0, kWaterTile.width, repeats_ * kWaterTile.height});
    water_ = addClippedSprite(*this, nodePosition_, polygon_, frame, middle);
    water_->setScaleX(stretch);
    // At a stretch of 2, a second point of (128, 64) has become (128, 128), which skews by 45
    // degrees; the stretch then halves the slope back to 64 in 128.
    if (polygon_.size() > 1)
        water_->setSkew({0, degreesOf(polygon_[1])});
    if (frame)
        scheduleUpdate();
}

CCWaterFall* CCWaterFall::create(Vec2 nodePosition, std::vector<Vec2> polygon, engine::Size size, Vec2 middle)
{
    return engine::make<CCWaterFall>(nodePosition, std::move(polygon), size, middle);
}

void CCWaterFall::update(float seconds)
{
    const engine::Size tile = water_->texture()->size();
    // Kept within one tile, or the texture coordinates would lose their precision.
    offset_ = wholePart(offset_ - speed_ * seconds) % wholePart(tile.height);
    // The offset falls below zero and the remainder keeps its sign. With a tile of 256, going from
    // -250 to -256 wraps to 0, which shows the same picture.
    water_->setTextureRect({0, offset_, tile.width, tile.height * repeats_});
}

CCWaterFall2::CCWaterFall2(Vec2 start, Vec2 flow) : start_(start), flow_(flow)
{
    constexpr float kFlowLength = 150; // of the particle effect as it is made
    // Turns the node so that its x axis lies along the flow; the lava then needs stretching in x
    // only, by 2 for a flow of 300.
    setRotation(-degreesOf(flow));
    setPosition(start + flow / 2);
    if (auto* lava = add(engine::ParticleEmitter::create("map/mapEffects/LavaFlow_2.plist"))) {
        lava->setRemovesWhenFinished(true);
        lava->setScaleX(flow.length() / kFlowLength);
    }
}

CCWave* CCWave::create(int type, Vec2 nodePosition, const std::vector<Vec2>& polygon, int size, Vec2 middle)
{
    auto* wave = engine::make<CCWave>();
    if (type != kRipples)
        return wave;

    // Rounded up to whole tiles, with one to spare at an exact multiple: both 256 and 300 give
    // 384.
    const int side = (size / kWaveTile + 1) * kWaveTile;
    std::vector<engine::SpriteFrame*> frames;
    for (int number = 1; number <= kWaveFrames; ++number)
        frames.push_back(tiledFrame(fmt::format("map/mapEffects/_00{}.png", number), {0, 0, side, side}));
    addClippedSprite(*wave, nodePosition, polygon, frames.front(), middle)
        ->runAction(act::repeatForever(act::animate(frames, 0.1f)));
    return wave;
}
