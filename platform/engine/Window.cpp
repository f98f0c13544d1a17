/*
 * Opens an SDL window with an OpenGL ES 2.0 context and draws node trees into it or into images.
 * Drawing has two stages: a Renderer collects a draw list, then the device plays it, and the
 * number of draw calls is kept for later reading. Window, context and device are made in that
 * order and taken down in reverse, which also works when opening stopped halfway.
 */
#include "engine/Window.h"

#include "engine/Director.h"
#include "engine/GlDevice.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

#include <SDL.h>

namespace engine {
namespace {

Window* openWindow = nullptr;

void requestContextKind()
{
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before either exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(bits, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// Video is never shut down again: the GL driver is slow to load, and leaks what it holds when it is unloaded.
bool startVideo(bool offscreen)
{
    // The driver is chosen while video starts, so the hint comes first; its priority beats an
    // environment variable.
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    requestContextKind();
    return SDL_GL_LoadLibrary(nullptr) == 0;
}

PixelRect toPixels(const Rect& area)
{
    // Rounds rather than cuts off: a width of 719.9997 gives 720, not 719.
    const auto whole = [](float value) { return static_cast<int>(std::lround(value)); };
    return {whole(area.x), whole(area.y), whole(area.width), whole(area.height)};
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options)
{
    std::unique_ptr<Window> window(new Window);
    if (window->create(options))
        return window;
    // The half-made window is destroyed on return, after the message is read, so that cleaning up
    // cannot replace SDL's error.
    log("cannot open a window: {}", SDL_GetError());
    return nullptr;
}

bool Window::create(const WindowOptions& options)
{
    if (!startVideo(options.offscreen))
        return false;

    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_)
        return false;

    // Applies to the current context, which creating the context has just set.
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
    device_ = std::make_unique<GlDevice>();
    textureCache().setDecodesInBackground(!options.offscreen);
    openWindow = this;
    return true;
}

Window::~Window()
{
    // A window opened later may have taken the place, and it must stay current.
    if (openWindow == this)
        openWindow = nullptr;
    textureCache().setDecodesInBackground(false);
    // The device goes while there is still a context for its GL calls, and the context before the
    // window it was made for.
    device_.reset();
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
}

Window* Window::current()
{
    return openWindow;
}

Size Window::pixelSize() const
{
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

void Window::drawFrame()
{
    const Rect viewport = director().viewport();
    if (viewport.isEmpty())
        return;
    // The scale is viewport pixels per design unit: 1920 pixels for a design 960 wide give 2.
    Renderer renderer(winSize(), viewport.width / winSize().width);
    director().draw(renderer);
    drawCalls_ = renderer.drawCalls();
    device_->drawToWindow(renderer.drawList(), toPixels(viewport));
    SDL_GL_SwapWindow(window_);
}

Image Window::screenshot()
{
    Scene* scene = director().runningScene();
    // With no scene running an empty node is captured, so the image still comes out at the design
    // size.
    return capture(scene ? *scene : *Node::create(), winSize());
}

Image Window::capture(Node& node, Size size)
{
    // Rounds up so that a fraction of a pixel is kept: a width of 100.2 gives 101.
    Renderer renderer({std::ceil(size.width), std::ceil(size.height)});
    node.visit(renderer, {});
    drawCalls_ = renderer.drawCalls();
    return device_->drawToImage(renderer.drawList());
}

Image Window::picture(const DrawList& list)
{
    drawCalls_ = static_cast<int>(list.batches.size());
    return device_->drawToImage(list);
}

int Window::textureUploads() const
{
    return device_->uploads();
}

} // namespace engine
