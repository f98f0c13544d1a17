// The pictures, lines and frames that screens build their panels from. A missing picture leaves its place empty.
#pragma once

#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/NineSlice.h"
#include "engine/Sprite.h"

#include <string>
#include <string_view>

// A row of equal pictures.
class CCStar : public engine::Node {
public:
    ~CCStar() override;
    static CCStar* create(int count, std::string_view picture);

    int count() const { return count_; }
    // False when that is the count already.
    bool setCount(int count);

private:
    std::string picture_;
    int count_ = 0;
};

// A background with a picture or a text on its middle.
class CCCombinationSprite : public engine::Sprite {
public:
    static CCCombinationSprite* create(std::string_view background, std::string_view picture);
    // The background is stretched to that size.
    static CCCombinationSprite* create(std::string_view background, std::string_view picture, engine::Size size);
    static CCCombinationSprite* create(std::string_view background, std::string_view text, engine::Color color,
                                       float fontSize);
};

// An icon in a cell of 50 by 50.
class CCCombExtSprite : public engine::Sprite {
public:
    static CCCombExtSprite* create(std::string_view background, std::string_view icon);

private:
    void initSprite(std::string_view background, std::string_view icon);
};

// A separator of any length.
class CCLine : public engine::NineSlice {
public:
    static CCLine* create(std::string_view picture, float length, bool vertical = false);

private:
    void initLine(std::string_view picture, float length, bool vertical);
};

// A rectangular frame drawn from one corner picture.
class CommFrameItem : public engine::Node {
public:
    static CommFrameItem* create(engine::Size size);

private:
    void initItem(engine::Size size);
};

// A panel background that is cut out of a picture of 221 by 341.
class CCInfoBg : public engine::Layer {
public:
    static CCInfoBg* create(std::string_view picture, float width, float height);

private:
    void init(std::string_view picture, float width, float height);
    void addPiece(std::string_view picture, engine::Rect source, engine::Vec2 corner);
    void addHalves(float sourceTop, float height, float y);
};

// A bar of two end caps and a stretched middle.
class CCObjectHorStretch : public engine::Sprite {
public:
    static CCObjectHorStretch* create(std::string_view endCap, std::string_view middle, float width);
    // Of the end cap.
    engine::Size GetImageSize() const { return capSize_; }

private:
    void initImage(std::string_view endCap, std::string_view middle, float width);

    engine::Size capSize_;
};

// A window's title bar with its close button, which plays no sound of its own.
class CCWinTitleNode : public engine::Node {
public:
    static CCWinTitleNode* create(std::string_view title, engine::MenuCallback onClose, int menuPriority);

private:
    void initItem(std::string_view title, engine::MenuCallback onClose, int menuPriority);
};
