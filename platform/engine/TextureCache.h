#pragma once

// The textures that have been loaded, by resource name. A texture outlives its removal for as long as it is in use.

#include "engine/Object.h"
#include "engine/Scheduler.h"

#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Texture;

class TextureCache {
public:
    // Receives null when the picture is missing or damaged.
    using Callback = std::function<void(Texture*)>;

    TextureCache();
    ~TextureCache();

    // Null when the picture is missing, which is recorded, or damaged.
    Texture* load(std::string_view path);
    // Calls back once, on the main thread, in a later frame and in the order of the requests.
    void loadAsync(std::string_view path, Callback callback);
    // Null unless it is loaded already.
    Texture* find(std::string_view path) const;

    void remove(std::string_view path);
    void remove(const Texture* texture);
    void removeUnused();
    // Also drops the waiting requests, without calling back.
    void clear();

    // While there is a window on screen, requests are decoded on other threads. Without one nobody sees a
    // slow frame, so each is answered in the very next, and a run repeats exactly.
    void setDecodesInBackground(bool inBackground) { decodesInBackground_ = inBackground; }

private:
    struct Request;

    void answerFinishedRequests();

    std::map<std::string, Ref<Texture>, std::less<>> textures_;
    std::list<Request> requests_;
    Timers timers_;
    bool decodesInBackground_ = false;
};

TextureCache& textureCache();

} // namespace engine
