#pragma once

// The window and its GL context, or an offscreen stand-in for both. There is one at a time, on the main thread.
// Its events are the host's to read.

#include "engine/Geometry.h"
#include "engine/Image.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class GlDevice;
class Node;
struct DrawList;

struct WindowOptions {
    std::string title;
    int width = 1280;
    int height = 720;
    // Needs no display.
    bool offscreen = false;
    // Whether `drawFrame` waits for the display.
    bool vsync = true;
};

class Window {
public:
    // Null, with the reason logged, when there is no display or no OpenGL ES 2.0.
    static std::unique_ptr<Window> open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window that is open, or null.
    static Window* current();

    SDL_Window* handle() const { return window_; }
    Size pixelSize() const;

    // Shows the running scene in the director's viewport. The host keeps the director's frame size up to date.
    void drawFrame();
    // The running scene at the design size, whatever the window's: `screenshot().savePng(path)`.
    Image screenshot();
    // What the node, where it stands in its parent, draws between (0, 0) and `size`, over black.
    Image capture(Node& node, Size size);
    // A frame that a Renderer collected, over black.
    Image picture(const DrawList& list);

    // Of the last frame or picture drawn.
    int drawCalls() const { return drawCalls_; }
    // How often pixels have been sent to a texture so far.
    int textureUploads() const;

private:
    Window() = default;
    bool create(const WindowOptions& options);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlDevice> device_;
    int drawCalls_ = 0;
};

} // namespace engine
