#pragma once

// Plays draw lists through OpenGL ES 2.0. It lives while its context is current; only the Window makes one.

#include "engine/DrawList.h"
#include "engine/Image.h"

#include <array>
#include <memory>

namespace engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A texture's copy on the device. It may outlive the device, and is then stale.
class GlTexture {
public:
    explicit GlTexture(std::weak_ptr<void> device);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    bool isStale() const { return device_.expired(); }
    unsigned name() const { return name_; }
    void bind(bool repeats);

private:
    std::weak_ptr<void> device_;
    unsigned name_ = 0;
    std::optional<bool> repeats_;
};

class GlDevice {
public:
    GlDevice();
    ~GlDevice();
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    // Clears the window to black and stretches the list over `viewport`.
    void drawToWindow(const DrawList& list, PixelRect viewport);
    // One pixel a point, over black.
    Image drawToImage(const DrawList& list);

    // How often pixels have been sent to a texture.
    int uploads() const { return uploads_; }

private:
    struct Target {
        PixelRect viewport;
        // Textures and images keep their top row first, where GL starts at the bottom.
        bool topRowFirst = false;
        float clearAlpha = 1;
    };
    struct Program {
        unsigned name = 0;
        int projection = -1;
        int alphaThreshold = -1;
    };

    void prepareTextures(const DrawList& list);
    void prepare(Texture& texture);
    void uploadWhole(Texture& texture);
    void uploadStaleRows(Texture& texture);
    void renderDrawing(Texture& texture);
    void play(const DrawList& list, const Target& target);
    void sendVertices(const DrawList& list);
    void useProgram(const DrawBatch& batch, Size listSize, const Target& target);

    std::shared_ptr<void> lifetime_ = std::make_shared<char>();
    std::array<Program, 8> programs_; // By shader features, each built on first use.
    unsigned vertexBuffer_ = 0;
    int uploads_ = 0;
};

} // namespace engine
