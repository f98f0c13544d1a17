/*
 * Lets go of users before what they use: the director first, then animations, frames, and the
 * textures that frames hold references to.
 */
#include "engine/Shutdown.h"

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/GlyphAtlas.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

namespace engine {

void shutDown()
{
    director().reset();
    animationCache().clear();
    frameCache().clear();
    textureCache().clear();
    glyphAtlas().clear();
    audio::end();
    drainPool();
}

} // namespace engine
