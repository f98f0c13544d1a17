/*
 * Fills a rectangle of the layer's size with shownColor(), after the constructor has split its
 * colour into colour and opacity.
 */
#include "engine/ColorLayer.h"

#include "engine/Renderer.h"

namespace engine {

ColorLayer::ColorLayer(Color color)
{
    setColor(color);
    setOpacity(color.a);
}

ColorLayer::ColorLayer(Color color, Size size) : ColorLayer(color)
{
    setSize(size);
}

void ColorLayer::draw(Renderer& renderer, const Transform& toWorld)
{
    renderer.fillRect({{}, size()}, shownColor(), toWorld);
}

} // namespace engine
