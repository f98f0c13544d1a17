#include "desktop/Host.h"

#include "desktop/Vitals.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Shutdown.h"
#include "engine/Window.h"
#include "gamebase/GameManager.h"

#include <SDL.h>

#include <thread>

namespace desktop {
namespace {

using engine::director;
using engine::EditBox;

constexpr float kFixedStep = 1.0f / 60;
// Just under a frame of a 60 Hz display, so that where the display sets the pace this does not.
constexpr std::chrono::milliseconds kShortestFrame{16};
// Scripts drag with finger 0.
constexpr int kMouseFinger = 1;

engine::Vec2 toDesign(int x, int y)
{
    return director().frameToDesign({x, y});
}

void paste(EditBox& box)
{
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    if (text)
        box.insertText(text.get());
}

// Tells an input method where to put its list of candidates.
void placeCandidates(const EditBox& box)
{
    const engine::Rect view = director().viewport();
    const engine::Rect area = box.worldBox();
    const float scale = view.width / engine::winSize().width;
    SDL_Rect pixels{static_cast<int>(view.x + area.x * scale),
                    static_cast<int>(director().frameSize().height - view.y - area.top() * scale),
                    static_cast<int>(area.width * scale), static_cast<int>(area.height * scale)};
    SDL_SetTextInputRect(&pixels);
}

// While a request waits for its answer, a fixed step keeps to the clock as a phone's frames do. Else the game's own
// time-outs, such as the wait dialog's 20 s, would run out in a second or two of a server that is merely busy.
bool awaitsAnswer()
{
    const GameManager* hub = GameManager::getInstance();
    return hub && !hub->awaitedAnswers().empty();
}

} // namespace

Host::Host(const Options& options) : options_(options)
{
    if (options.headless)
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Also without a window, so that SIGINT and SIGTERM arrive as a request to quit.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    watchLog();
}

// The scenes go first, because they refer to what the application owns.
Host::~Host()
{
    director().reset();
    application_.reset();
    engine::shutDown();
    window_.reset();
}

bool Host::launch()
{
    // A headless host opens its offscreen window now too, so that what the game needs can be told from what the
    // window does. It can do without one until a shot is asked for.
    if (!window() && !options_.headless)
        return false;
    noteEmptyWindow();
    director().setFrameSize({options_.width, options_.height});
    application_ = engine::createApplication();
    const bool launched = application_->launch();
    lastFrame_ = Clock::now();
    return launched;
}

engine::Window* Host::window()
{
    if (!window_) {
        window_ = engine::Window::open({.title = "vxgame",
                                        .width = options_.width,
                                        .height = options_.height,
                                        .offscreen = options_.headless,
                                        .vsync = !options_.fixedStep});
    }
    return window_.get();
}

bool Host::isRunning() const
{
    return !director().hasEnded();
}

void Host::quit()
{
    director().end();
}

float Host::runFrame()
{
    const float seconds = awaitFrame();
    for (SDL_Event event; SDL_PollEvent(&event);)
        handle(event);
    director().tick(seconds);

    if (!options_.headless && !inBackground_) {
        followEditBox();
        director().setFrameSize(window_->pixelSize());
        window_->drawFrame();
    }
    return seconds;
}

float Host::awaitFrame()
{
    if (options_.fixedStep) {
        if (awaitsAnswer())
            std::this_thread::sleep_until(lastFrame_ + kShortestFrame);
        lastFrame_ = Clock::now();
        return kFixedStep;
    }
    std::this_thread::sleep_until(lastFrame_ + kShortestFrame);
    const Clock::time_point now = Clock::now();
    return std::chrono::duration<float>(now - std::exchange(lastFrame_, now)).count();
}

void Host::pressBack()
{
    if (EditBox* box = EditBox::editing())
        box->commit();
    else
        director().pressBackKey();
}

void Host::enterBackground()
{
    if (std::exchange(inBackground_, true))
        return;
    director().touches().cancelAll();
    application_->enterBackground();
}

void Host::enterForeground()
{
    if (std::exchange(inBackground_, false))
        application_->enterForeground();
}

void Host::handle(const SDL_Event& event)
{
    engine::TouchDispatcher& touches = director().touches();
    EditBox* box = EditBox::editing();
    switch (event.type) {
    case SDL_QUIT:
        quit();
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
            touches.began(kMouseFinger, toDesign(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        touches.moved(kMouseFinger, toDesign(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            touches.ended(kMouseFinger, toDesign(event.button.x, event.button.y));
        break;
    case SDL_KEYDOWN:
        handleKey(event.key);
        break;
    case SDL_TEXTINPUT:
        if (box)
            box->insertText(event.text.text);
        break;
    case SDL_TEXTEDITING:
        if (box)
            box->setComposition(event.edit.text);
        break;
    }
}

void Host::handleKey(const SDL_KeyboardEvent& key)
{
    const SDL_Keycode code = key.keysym.sym;
    if (code == SDLK_ESCAPE && !key.repeat)
        pressBack();

    EditBox* box = EditBox::editing();
    if (!box)
        return;
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER)
        box->commit();
    else if (code == SDLK_BACKSPACE)
        box->deleteBackward();
    else if (code == SDLK_v && (key.keysym.mod & KMOD_CTRL))
        paste(*box);
}

void Host::handleWindow(const SDL_WindowEvent& change)
{
    if (change.event == SDL_WINDOWEVENT_MINIMIZED)
        enterBackground();
    else if (change.event == SDL_WINDOWEVENT_RESTORED || change.event == SDL_WINDOWEVENT_MAXIMIZED)
        enterForeground();
}

void Host::followEditBox()
{
    const EditBox* box = EditBox::editing();
    if (box && !SDL_IsTextInputActive()) {
        placeCandidates(*box);
        SDL_StartTextInput();
    } else if (!box && SDL_IsTextInputActive()) {
        SDL_StopTextInput();
    }
}

} // namespace desktop
