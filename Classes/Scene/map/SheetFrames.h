#pragma once

// Takes animation frames from a sprite sheet, which is loaded for as long as this lives.

#include "engine/SpriteFrame.h"

#include <fmt/format.h>

class SheetFrames {
public:
    explicit SheetFrames(std::string plist, engine::Texture* texture = nullptr) : plist_(std::move(plist))
    {
        engine::frameCache().loadSheet(plist_, texture);
    }
    ~SheetFrames() { engine::frameCache().unloadSheet(plist_); }
    SheetFrames(const SheetFrames&) = delete;
    SheetFrames& operator=(const SheetFrames&) = delete;

    // Up to the first that is missing.
    std::vector<engine::SpriteFrame*> numbered(fmt::format_string<int&> pattern, int first, int last) const
    {
        return engine::frameCache().numbered([&](int number) { return fmt::format(pattern, number); }, first, last);
    }

private:
    std::string plist_;
};
