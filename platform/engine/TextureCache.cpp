/*
 * Maps names to shared textures and answers asynchronous requests from a queue, once a frame. Only
 * the head of the queue is looked at, so a slow picture holds back those behind it and the order
 * is kept. Reading may happen on another thread, but textures are made and the map is changed
 * while the queue is being answered.
 */
#include "engine/TextureCache.h"

#include "engine/Texture.h"

#include <future>

namespace engine {

struct TextureCache::Request {
    std::string path;
    Callback callback;
    // One of the two is set.
    Ref<Texture> cached;
    std::future<std::optional<PictureFile>> file;

    // A deferred read reports neither ready nor timeout, so it counts as finished, and runs when
    // its result is fetched.
    bool isFinished() const { return cached || file.wait_for(std::chrono::seconds(0)) != std::future_status::timeout; }
};

namespace {

std::optional<PictureFile> readAndDecode(const std::string& path)
{
    auto file = PictureFile::read(path);
    // If decoding gives nothing, the file is still returned with its bytes.
    if (file)
        file->decoded = Image::decode(file->bytes);
    return file;
}

} // namespace

// Defined here, where Request and Texture are complete types.
TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

Texture* TextureCache::load(std::string_view path)
{
    if (Texture* cached = find(path))
        return cached;
    auto file = PictureFile::read(path);
    if (!file)
        return nullptr;
    return textures_[std::string(path)] = make<Texture>(std::string(path), std::move(*file));
}

void TextureCache::loadAsync(std::string_view path, Callback callback)
{
    Request request{std::string(path), std::move(callback), find(path)};
    // The task gets its own copy of the path, so the request can be moved into the queue.
    if (!request.cached)
        request.file = decodesInBackground_ ? std::async(std::launch::async, readAndDecode, request.path)
                                            : std::async(std::launch::deferred, PictureFile::read, request.path);
    requests_.push_back(std::move(request));
    if (!timers_.hasEveryFrame())
        timers_.everyFrame(0, [this](float) { answerFinishedRequests(); });
}

void TextureCache::answerFinishedRequests()
{
    // Requests made by the callbacks wait for the next frame.
    for (auto left = requests_.size(); left > 0 && !requests_.empty() && requests_.front().isFinished(); --left) {
        // Taken off the queue before the callback, which may add requests or clear them all.
        Request request = std::move(requests_.front());
        requests_.pop_front();

        // Looked up again, because an earlier request or a direct load may have brought in the
        // same picture since; both then share one texture.
        Ref<Texture> texture = find(request.path);
        if (!texture)
            texture = request.cached;
        if (auto file = texture ? std::nullopt : request.file.get())
            texture = make<Texture>(request.path, std::move(*file));
        // Also puts back a cached texture that was removed while its request waited.
        if (texture)
            textures_[request.path] = texture;
        if (request.callback)
            request.callback(texture);
    }
    if (requests_.empty())
        timers_.cancelEveryFrame();
}

Texture* TextureCache::find(std::string_view path) const
{
    const auto found = textures_.find(path);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::remove(std::string_view path)
{
    textures_.erase(std::string(path));
}

void TextureCache::remove(const Texture* texture)
{
    // Another texture may have taken the name since, and that one must stay.
    if (texture && find(texture->path()) == texture)
        remove(texture->path());
}

void TextureCache::removeUnused()
{
    // A count of 1 is the cache's own reference; a waiting request that holds a texture keeps it
    // in.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::clear()
{
    timers_.cancelAll();
    // Dropping a request whose background read is still running waits for that read to end.
    requests_.clear();
    textures_.clear();
}

TextureCache& textureCache()
{
    // Never destroyed: nodes held by other statics still take their pictures out of it.
    static auto* instance = new TextureCache;
    return *instance;
}

} // namespace engine
