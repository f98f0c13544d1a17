#pragma once

// Brings the model of the role into being, in a fixed order. Each step waits until what the step before it asked for
// has arrived, so the requests go out one after another. It needs no screen.

#include <functional>
#include <vector>

class LoadingSteps {
public:
    static constexpr int kStepCount = 49;

    // The steps' share that lies with the map and the own figure.
    class World {
    public:
        virtual ~World() = default;
        virtual bool isOwnFigureReady() = 0;
        // Asks for the scene room of the role's map.
        virtual void enterSceneRoom() = 0;
        // The stages count from 1 to 6.
        virtual void loadMapStage(int stage) = 0;
    };

    explicit LoadingSteps(World& world);

    // Makes the item catalogue, which the first step waits for.
    static void loadCatalogue();
    // Takes the next step if it is due, and says whether it did.
    bool advance();
    // The number of steps taken.
    int counter() const { return counter_; }
    bool isFinished() const { return counter_ == kStepCount; }

private:
    struct Step {
        // Either may be empty.
        std::function<bool()> waitsFor;
        std::function<void()> starts;
    };

    static std::vector<Step> table(World& world);

    std::vector<Step> steps_;
    int counter_ = 0;
};
