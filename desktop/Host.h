#pragma once

// Plays the phone: owns the window and the application, runs the frames, and turns the mouse and the keyboard into
// touches, typing and the back key.

#include "desktop/Options.h"

#include <chrono>
#include <memory>

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;

namespace engine {
class Application;
class Window;
} // namespace engine

namespace desktop {

class Host {
public:
    explicit Host(const Options& options);
    ~Host();

    // False, with the reason logged, when there is no window or the application refuses to start.
    bool launch();
    bool isRunning() const;
    // Returns the seconds that passed for the game.
    float runFrame();

    // Closes the open edit box, as it would a phone's keyboard; without one it goes to the game.
    void pressBack();
    void enterBackground();
    void enterForeground();
    void quit();

    // Headless, an offscreen one. Null when that fails.
    engine::Window* window();

private:
    using Clock = std::chrono::steady_clock;

    float awaitFrame();
    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleWindow(const SDL_WindowEvent& change);
    void followEditBox();

    Options options_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Application> application_;
    Clock::time_point lastFrame_;
    bool inBackground_ = false;
};

} // namespace desktop
