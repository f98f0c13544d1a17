#pragma once

// A picture that fills any size: its corners stay as they are, while its edges and its middle stretch.
// It is anchored at its centre, and `setSize` resizes what it draws.

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

#include <string_view>

namespace engine {

class NineSlice : public Node {
public:
    explicit NineSlice(SpriteFrame* frame = nullptr, const Rect& capInsets = {});

    // Each gives null when the picture or frame is missing. Without a size it has the picture's.
    // `source` is the part of the picture to use, and `capInsets` the middle of that part, the piece that
    // stretches both ways; each counts from a top-left corner. Left out, they are the whole and its middle third.
    static NineSlice* create(std::string_view path);
    static NineSlice* create(std::string_view path, Size size, const Rect& capInsets = {}, const Rect& source = {});
    static NineSlice* createFromSheet(std::string_view frameName, Size size, const Rect& capInsets = {});

    // Takes the size of the new picture. False, with nothing changed, when that is missing.
    bool setPicture(std::string_view path, const Rect& capInsets = {}, const Rect& source = {});
    bool setFrame(SpriteFrame* frame, const Rect& capInsets = {});
    // The path or frame name of what it shows.
    std::string picture() const { return frame_ ? frame_->name() : std::string(); }
    // The size at which nothing is stretched.
    Size pictureSize() const { return frame_ ? frame_->rect().size() : Size{}; }

    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    // Cap insets that leave a border of that many pixels on every side.
    void setBorder(float pixels);
    void setGrey(bool grey) { grey_ = grey; }

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    static NineSlice* create(SpriteFrame* frame, Size size, const Rect& capInsets);

    Ref<SpriteFrame> frame_;
    Rect capInsets_;
    bool grey_ = false;
};

} // namespace engine
