#pragma once

// The effects that decorate a map. Each runs by itself from its creation on, and stands at (0, 0) of the effect layer
// unless it says otherwise.

#include "engine/Sprite.h"

#include <vector>

// A picture that crosses a stretch again and again.
class DriftingPicture : public engine::Node {
public:
    // Where the picture is now.
    engine::Vec2 getP1() const { return picture_->position(); }
    engine::Vec2 getP2() const { return drift_; }

protected:
    DriftingPicture(std::string_view picture, engine::Vec2 start, engine::Vec2 drift);
    // Puts the picture at the start, unseen, and runs the steps.
    void runPass(const std::vector<engine::Action*>& steps);

    engine::Ref<engine::Sprite> picture_;
    engine::Vec2 start_;
    engine::Vec2 drift_;
};

class CCCloud : public DriftingPicture {
public:
    CCCloud(engine::Vec2 start, engine::Vec2 drift);
    static CCCloud* create(engine::Vec2 start, engine::Vec2 drift) { return engine::make<CCCloud>(start, drift); }

private:
    void cloudMove();
    void cloudFinish() { cloudMove(); }
};

// Without a drift it glints in place.
class CCIceLight : public DriftingPicture {
public:
    CCIceLight(engine::Vec2 start, engine::Vec2 drift);
    static CCIceLight* create(engine::Vec2 start, engine::Vec2 drift) { return engine::make<CCIceLight>(start, drift); }

private:
    void lightMove();
    void lightFinish() { lightMove(); }
};

// Water that runs down inside a polygon. The polygon and the middle of its box count from `nodePosition`.
class CCWaterFall : public engine::Node {
public:
    static constexpr std::size_t kMaxPoints = 50;

    CCWaterFall(engine::Vec2 nodePosition, std::vector<engine::Vec2> polygon, engine::Size size, engine::Vec2 middle);
    static CCWaterFall* create(engine::Vec2 nodePosition, std::vector<engine::Vec2> polygon, engine::Size size,
                               engine::Vec2 middle);

    engine::Vec2 getNodePos() const { return nodePosition_; }
    const std::vector<engine::Vec2>& getCcpArr() const { return polygon_; }
    int getCcpCount() const { return static_cast<int>(polygon_.size()); }

    void update(float seconds) override;

private:
    engine::Ref<engine::Sprite> water_;
    engine::Vec2 nodePosition_;
    std::vector<engine::Vec2> polygon_;
    int repeats_;
    int offset_ = 0;
    int speed_ = 0;
};

// A flow of lava. It stands at the middle of the flow.
class CCWaterFall2 : public engine::Node {
public:
    CCWaterFall2(engine::Vec2 start, engine::Vec2 flow);
    static CCWaterFall2* create(engine::Vec2 start, engine::Vec2 flow)
    {
        return engine::make<CCWaterFall2>(start, flow);
    }

    engine::Vec2 getP1() const { return start_; }
    engine::Vec2 getP2() const { return flow_; }

private:
    engine::Vec2 start_;
    engine::Vec2 flow_;
};

// Ripples inside a polygon. No type of a map's effect list stands for it.
class CCWave : public engine::Node {
public:
    static constexpr int kRipples = 1;

    // Any other type shows nothing.
    static CCWave* create(int type, engine::Vec2 nodePosition, const std::vector<engine::Vec2>& polygon, int size,
                          engine::Vec2 middle);
};
