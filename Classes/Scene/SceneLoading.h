#pragma once

// Runs between the role layer and the main scene. It takes at most one of the loading steps in a frame, shows how far
// they have got, and then replaces itself with the main scene. There is no time-out; the back key offers a way out.

#include "Scene/loading/LoadingView.h"
#include "engine/Layer.h"
#include "logic/loading/LoadingSteps.h"

class SceneLoading : public engine::Layer, private LoadingSteps::World {
public:
    static engine::Scene* scene();
    static SceneLoading* create();
    bool init();

    // While paused no step is taken.
    void setPaused(bool paused) { paused_ = paused; }
    int getStep() const { return steps_.counter(); }

    void onEnterTransitionDidFinish() override;
    void update(float seconds) override;
    void keyBackClicked() override;

private:
    void sendMsg();
    void finish();
    void leaveGame(bool ok);

    bool isOwnFigureReady() override;
    void enterSceneRoom() override;
    void loadMapStage(int stage) override;

    LoadingView view_;
    LoadingSteps steps_{*this};
    bool paused_ = false;
};
