#pragma once

// What a host runs. The host sets the file roots, the settings and the frame size, creates the
// application, launches it, and then ticks the director until it has ended.

#include <memory>

namespace engine {

class Application {
public:
    virtual ~Application() = default;

    // False ends the program.
    virtual bool launch() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

// Defined by the game.
std::unique_ptr<Application> createApplication();

} // namespace engine
