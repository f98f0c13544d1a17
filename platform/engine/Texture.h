#pragma once

// A picture that can be drawn. Making one needs no GL context: a file is decoded and uploaded when it is first drawn.

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Object.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GlTexture;
class Node;
struct DrawList;

// A picture file that has been found whole.
struct PictureFile {
    std::string bytes;
    ImageInfo info;
    std::optional<Image> decoded;

    // Safe on any thread. A file that is missing or damaged gives nothing and one log line.
    static std::optional<PictureFile> read(std::string_view path);
};

class Texture : public Object {
public:
    Texture(std::string path, PictureFile file);
    explicit Texture(Image image);
    // Shows what the list draws.
    explicit Texture(DrawList drawing);
    ~Texture() override;

    // How many textures exist, loaded or drawn, on any thread.
    static int liveCount();

    // A render texture: what the node, where it stands in its parent, draws at this moment between (0, 0) and
    // `size`. It shows upright, like any other picture.
    static Texture* renderedFrom(Node& node, Size size);

    // The name that it was loaded under; empty when it comes from no file.
    const std::string& path() const { return path_; }
    Size size() const { return {info_.width, info_.height}; }
    Rect bounds() const { return {{}, size()}; }
    bool isOpaque() const { return info_.opaque; }

    // Whether a rectangle that reaches beyond the picture shows it tiled.
    bool repeats() const { return repeats_; }
    void setRepeats(bool repeats) { repeats_ = repeats; }

    // For a texture made from an image: its pixels, of which the caller is about to change those rows.
    Image& editRows(int first, int count);
    // Its pixels, decoded again when only the file is kept; nothing for a drawn texture.
    std::optional<Image> pixels() const;

private:
    friend class GlDevice;

    std::string path_;
    ImageInfo info_;
    bool repeats_ = false;
    std::string file_;
    std::optional<Image> pixels_;
    std::unique_ptr<DrawList> drawing_;
    int firstStaleRow_ = 0;
    int endStaleRow_ = 0;
    std::unique_ptr<GlTexture> uploaded_;
};

} // namespace engine
