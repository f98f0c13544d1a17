/*
 * Holds a picture in one of three forms: file bytes, pixels or a recorded drawing. Construction
 * stores the source and its size, and decoding can wait until pixels are asked for.
 */
#include "engine/Texture.h"

#include "engine/DrawList.h"
#include "engine/Files.h"
#include "engine/GlDevice.h"
#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

std::atomic<int> liveTextures{0};

int pixelsFor(float points)
{
    // Rounds up and keeps at least one pixel: 0.2 becomes 1 and 100.5 becomes 101.
    return static_cast<int>(std::clamp<float>(std::ceil(points), 1, Image::kMaxSide));
}

} // namespace

std::optional<PictureFile> PictureFile::read(std::string_view path)
{
    auto bytes = files::read(path);
    if (!bytes)
        return std::nullopt;
    // Reads the size and the like without keeping decoded pixels.
    const auto info = Image::inspect(*bytes);
    if (!info) {
        log("damaged picture: {}", path);
        return std::nullopt;
    }
    return PictureFile{std::move(*bytes), *info};
}

Texture::Texture(std::string path, PictureFile file)
    : path_(std::move(path)), info_(file.info), file_(std::move(file.bytes)), pixels_(std::move(file.decoded))
{
    ++liveTextures;
}

Texture::Texture(Image image) : info_{image.width(), image.height()}, pixels_(std::move(image))
{
    ++liveTextures;
}

Texture::Texture(DrawList drawing)
    : info_{pixelsFor(drawing.size.width), pixelsFor(drawing.size.height)},
      drawing_(std::make_unique<DrawList>(std::move(drawing)))
{
    ++liveTextures;
}

Texture::~Texture()
{
    --liveTextures;
}

int Texture::liveCount()
{
    return liveTextures;
}

Texture* Texture::renderedFrom(Node& node, Size size)
{
    Renderer renderer(size);
    node.visit(renderer, {});
    return make<Texture>(renderer.drawList());
}

Image& Texture::editRows(int first, int count)
{
    // Edits merge into one range whose end is exclusive: 3 rows from 2 and then 2 rows from 8 give
    // 2 to 10, including the untouched rows between. An empty range starts at the new first row.
    firstStaleRow_ = firstStaleRow_ < endStaleRow_ ? std::min(firstStaleRow_, first) : first;
    endStaleRow_ = std::max(endStaleRow_, first + count);
    // Throws when the texture holds no pixels.
    return pixels_.value();
}

std::optional<Image> Texture::pixels() const
{
    if (pixels_)
        return pixels_;
    if (!file_.empty())
        return Image::decode(file_);
    return std::nullopt;
}

} // namespace engine
