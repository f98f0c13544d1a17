#pragma once

// A node that shows a picture. It is anchored at its centre and takes the size of whatever it is given to show.
// Setting its size does not stretch the picture, which stays at the lower-left corner.

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

#include <string_view>

namespace engine {

class Sprite : public Node {
public:
    explicit Sprite(SpriteFrame* frame = nullptr);

    // Shows nothing yet.
    static Sprite* create() { return make<Sprite>(); }
    // Each of these gives null when the picture or frame is missing. `rect` counts from the picture's top-left corner.
    static Sprite* create(std::string_view path, std::optional<Rect> rect = {});
    static Sprite* create(Texture* texture, std::optional<Rect> rect = {});
    static Sprite* create(SpriteFrame* frame);
    static Sprite* createFromSheet(std::string_view frameName);

    // Each of these gives false, and changes nothing, when the picture or frame is missing.
    bool setPicture(std::string_view path, std::optional<Rect> rect = {});
    bool setTexture(Texture* texture, std::optional<Rect> rect = {});
    bool setFrame(SpriteFrame* frame);
    // Shows another part of the same texture.
    void setTextureRect(const Rect& rect) { setTexture(texture(), rect); }

    SpriteFrame* frame() const { return frame_; }
    Texture* texture() const { return frame_ ? frame_->texture() : nullptr; }
    // The path or frame name of what it shows; empty for nothing.
    std::string picture() const { return frame_ ? frame_->name() : std::string(); }

    // Flips mirror the picture in place, and leave the children alone.
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }

    void setBlend(Blend blend) { blend_ = blend; }
    bool isGrey() const { return grey_; }
    void setGrey(bool grey) { grey_ = grey; }

    void draw(Renderer& renderer, const Transform& toWorld) override;

protected:
    // Draws what lies within `window`, a rectangle of the untrimmed frame with y up.
    void drawWithin(const Rect& window, Renderer& renderer, const Transform& toWorld) const;

private:
    Ref<SpriteFrame> frame_;
    Blend blend_ = Blend::Normal;
    bool grey_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

// A parent for sprites of one picture, which it keeps loaded. The renderer draws them in one call.
class SpriteBatch : public Node {
public:
    explicit SpriteBatch(Texture& texture);
    // Null when the picture is missing.
    static SpriteBatch* create(std::string_view path);

    Texture* texture() const { return texture_; }

private:
    Ref<Texture> texture_;
};

} // namespace engine
