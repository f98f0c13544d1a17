#pragma once

// The overlay that leads a new player through a feature. It greys the screen except for a hole over the button to
// press, and passes a tap inside that hole on to the button. It is added with `GameComm::addGuideLayer`.

#include "ControlExt/ui/Modal.h"
#include "dialogs/guide/GuideStep.h"

#include <deque>
#include <string>
#include <vector>

class DialogGuideLayer : public ui::Modal {
public:
    DialogGuideLayer();
    ~DialogGuideLayer() override;
    // Null when the group has no step.
    static DialogGuideLayer* create(const VXGameGuideGroup* group);
    static DialogGuideLayer* create(GuideScript script);
    // Over the running main layer, closing the main scene's dialogs. With a target, the first step points at it.
    static DialogGuideLayer* open(const VXGameGuideGroup* group, const Node* target = nullptr);
    static DialogGuideLayer* open(GuideScript script, const Node* target = nullptr);
    bool initSelf(GuideScript script);

    int getCurGuideId() const { return script_.id; }

    // Queues the target of a later step by its lower-left corner in the world.
    void appendClickPoint(engine::Vec2 corner, engine::Size size, bool front = false);
    // Shows a target now. The point is its lower-left corner, or else its middle.
    void onReceiveClickPosition(engine::Vec2 point, engine::Size size, bool isCorner);
    // The same two for a button. Null is ignored.
    void appendTarget(const Node* button, bool front = false);
    void showTarget(const Node* button);

    // For a guide that waits for the game: shows the next step, and says whether taps advance it from now on.
    void onNextGuide(bool autoAdvance);
    void finishInNextUpdate() { finishing_ = true; }

    void update(float seconds) override;
    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

private:
    static void prepareMainScene(const std::vector<int>& buttonIds);
    static void clearDistractions();
    static bool isMenuStill();
    bool isTimed() const { return waitTime_ != GuideStep::kUntilTapped; }
    void parseAndCreateControls();
    void greyAround(const Node& highlight);
    void passTapOn(engine::Vec2 point);

    GuideScript script_;
    std::size_t stepIndex_ = 0;
    int waitTime_ = GuideStep::kUntilTapped;
    float stepTime_ = 0;
    GuideStep::Tip tip_;
    engine::WeakRef<Node> highlight_;
    std::deque<engine::Rect> targets_;

    bool autoAdvance_ = true;
    bool acceptsTouches_ = true;
    bool nextStepRequested_ = false;
    bool finishing_ = false;
};
