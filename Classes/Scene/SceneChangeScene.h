#pragma once

// The short loading screen of a map change. Push its scene over the main scene: it switches the map at once, loads it
// in six frames, and pops itself.

#include "Scene/loading/LoadingView.h"
#include "engine/Layer.h"

class SceneChangeScene : public engine::Layer {
public:
    // `point` is where the player arrives.
    static engine::Scene* scene(int mapId, engine::Vec2 point);
    static SceneChangeScene* create(int mapId, engine::Vec2 point);
    bool init(int mapId, engine::Vec2 point);

    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;

private:
    LoadingView view_;
    int stage_ = 1;
};
