#pragma once

// A layer filled with its colour.

#include "engine/Layer.h"

namespace engine {

class ColorLayer : public Layer {
public:
    // The alpha of `color` becomes the opacity. Without a size it is window-sized.
    explicit ColorLayer(Color color = kTransparent);
    ColorLayer(Color color, Size size);
    static ColorLayer* create(Color color) { return make<ColorLayer>(color); }
    static ColorLayer* create(Color color, Size size) { return make<ColorLayer>(color, size); }

    void draw(Renderer& renderer, const Transform& toWorld) override;
};

} // namespace engine
