/*
 * Shows a SpriteFrame as a node. The create and set overloads turn a path or texture into a frame
 * and pass a null on as failure, while drawing cuts the frame to a window, mirrors it and sends
 * the quad.
 */
#include "engine/Sprite.h"

#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite(SpriteFrame* frame)
{
    setAnchor(kAnchorCenter);
    setFrame(frame);
}

Sprite* Sprite::create(std::string_view path, std::optional<Rect> rect)
{
    return create(SpriteFrame::create(path, rect));
}

Sprite* Sprite::create(Texture* texture, std::optional<Rect> rect)
{
    return create(SpriteFrame::create(texture, rect));
}

Sprite* Sprite::create(SpriteFrame* frame)
{
    return frame ? make<Sprite>(frame) : nullptr;
}

Sprite* Sprite::createFromSheet(std::string_view frameName)
{
    return create(frameCache().frame(frameName));
}

bool Sprite::setPicture(std::string_view path, std::optional<Rect> rect)
{
    return setFrame(SpriteFrame::create(path, rect));
}

bool Sprite::setTexture(Texture* texture, std::optional<Rect> rect)
{
    return setFrame(SpriteFrame::create(texture, rect));
}

bool Sprite::setFrame(SpriteFrame* frame)
{
    if (!frame)
        return false;
    frame_ = frame;
    setSize(frame->size());
    return true;
}

void Sprite::draw(Renderer& renderer, const Transform& toWorld)
{
    if (frame_)
        drawWithin(frame_->trimmedArea(), renderer, toWorld);
}

// Needs a frame to be set; draw checks that before it calls.
void Sprite::drawWithin(const Rect& window, Renderer& renderer, const Transform& toWorld) const
{
    const Rect trimmed = frame_->trimmedArea();
    const Rect area = trimmed.intersection(window);
    if (area.isEmpty())
        return;

    // area has y up, but part counts down from the top of the trimmed picture: with trimmed from y
    // 20 to 70 and area from 20 to 50, part starts 70 - 50 = 20 rows down.
    const Rect part{area.x - trimmed.x, trimmed.top() - area.top(), area.width, area.height};
    Quad quad = frame_->quad(part, area, shownColor());
    // Mirrors about the full frame and not the trimmed part, so that the empty margins change
    // sides too: in a frame 120 wide, corners at 10 and 60 go to 110 and 60.
    for (Vertex& corner : quad) {
        if (flippedX_)
            corner.position.x = frame_->size().width - corner.position.x;
        if (flippedY_)
            corner.position.y = frame_->size().height - corner.position.y;
    }
    renderer.drawQuad({texture(), blend_, grey_}, quad, toWorld);
}

SpriteBatch::SpriteBatch(Texture& texture) : texture_(&texture) {}

SpriteBatch* SpriteBatch::create(std::string_view path)
{
    Texture* texture = textureCache().load(path);
    return texture ? make<SpriteBatch>(*texture) : nullptr;
}

} // namespace engine
