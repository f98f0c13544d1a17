#pragma once

#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

// A node that starts window-sized, is placed by its lower-left corner, and can ask for touches and for the
// back key for as long as it is on stage.
class Layer : public Node {
public:
    Layer();
    ~Layer() override;
    static Layer* create() { return make<Layer>(); }

    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchEnabled(bool enabled);
    // Its own priority, or else the one it took when it last started to listen.
    int touchPriority() const { return touchPriority_; }
    // A priority of its own. A new one registers the layer afresh.
    virtual void setTouchPriority(int priority);
    // Gives up its own priority: each time it starts to listen it takes the one that its nearest ancestor offers, or
    // `fallback` where none does.
    void takeOfferedTouchPriority(int fallback);
    bool hasOwnTouchPriority() const { return !fallbackPriority_; }
    // Whether a touch that the layer claims is kept from those after it. On at first.
    void setSwallowsTouches(bool swallows);

    void setBackKeyEnabled(bool enabled);
    virtual void keyBackClicked() {}

    void onEnter() override;
    void onExit() override;

protected:
    // Called whenever the layer starts to listen. By default with its own priority.
    virtual void registerForTouches();

private:
    void renewTouchRegistration();
    void listenAtResolvedPriority();

    bool touchEnabled_ = false;
    bool swallows_ = true;
    bool backKeyEnabled_ = false;
    int touchPriority_ = 0;
    // Set while the layer has no priority of its own.
    std::optional<int> fallbackPriority_;
};

// The root of what the director shows.
class Scene : public Node {
public:
    Scene();
    static Scene* create() { return make<Scene>(); }
};

} // namespace engine
