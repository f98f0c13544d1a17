/*
 * Remembers each request under its file name while the texture cache loads the picture, then hands
 * it to its delegate.
 */
#include "gamebase/loading/CCImageDecode.h"

#include "engine/Log.h"
#include "engine/TextureCache.h"

void CCImageDecode::appendImageData(CCImageDecodeData request)
{
    // Copied before the request is moved away. The callback captures this name and looks the
    // loader up anew, since the loader may be destroyed before the picture arrives.
    const std::string fileName = request.fileName;
    pending_.insert_or_assign(fileName, std::move(request));
    engine::textureCache().loadAsync(fileName, [fileName](engine::Texture*) {
        if (CCImageDecode* loader = existing())
            loader->addImageAsyncCallBack(fileName);
    });
}

void CCImageDecode::addImageAsyncCallBack(const std::string& fileName)
{
    // Taken out first, since the delegate may ask for the same file again.
    const auto entry = pending_.extract(fileName);
    if (!entry) {
        engine::log("************CCImageDecode load image error, can not find callback function for {}", fileName);
        return;
    }
    CCImageDecodeData& request = entry.mapped();
    if (request.holder)
        request.holder->deliver(&request);
}
