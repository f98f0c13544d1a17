#pragma once

// The map's background, and the parent of everything that is drawn on the map. It is as large as the whole map and is
// moved to scroll it, but holds only the 5 by 3 tiles around the own player.

#include "engine/Layer.h"
#include "engine/Sprite.h"

class VXGameDelegateExt;

// A background tile. Its texture leaves the cache with it.
class CCMapTileSprite : public engine::Sprite {
public:
    explicit CCMapTileSprite(std::string file) : file_(std::move(file)) {}
    ~CCMapTileSprite() override;
    // Null when the picture is missing.
    static CCMapTileSprite* create(const std::string& file);
    // Empty until it is given its texture.
    static CCMapTileSprite* createInthread(const std::string& file) { return engine::make<CCMapTileSprite>(file); }

    const std::string& file() const { return file_; }

private:
    std::string file_;
};

class CCPngMap : public engine::Layer {
public:
    // Row 0 is the top.
    struct Tile {
        int row = 0;
        int column = 0;

        bool operator==(const Tile&) const = default;
    };

    CCPngMap(int file, engine::Size tileCounts, engine::Size tileSize);
    // Null for a map without tiles.
    static CCPngMap* create(int file, engine::Size tileCounts, engine::Size tileSize);

    // In tiles; `size` has it in pixels.
    engine::Size getMapSize() const { return tileCounts_; }
    engine::Size getTileSize() const { return tileSize_; }
    // The parent of the tiles.
    engine::Layer* getMapLayer() const { return tiles_; }
    Tile tileAt(engine::Vec2 point) const;

    // Loads the tiles around the point at once.
    void initTilePosition(engine::Vec2 point);
    // Keeps the tiles around the own player. New ones are empty until they are decoded.
    void onPlayerMoveIng();
    void showTilesAround(engine::Vec2 point);
    bool isExitTileData(const std::string& file) const { return findTile(file) != nullptr; }

    void onActive(bool active) { active ? timers().resume() : timers().pause(); }

private:
    std::vector<Tile> windowAround(Tile middle) const;
    engine::Vec2 centerOf(Tile tile) const;
    CCMapTileSprite* findTile(const std::string& file) const;
    void CleanUselessTileData(engine::Vec2 center);
    // False when no tile wants the picture.
    bool ImageDataToArray(const std::string& file);

    int file_;
    engine::Size tileCounts_;
    engine::Size tileSize_;
    engine::Ref<engine::Layer> tiles_;
    std::optional<Tile> middle_;
    engine::Ref<VXGameDelegateExt> pictureReceiver_;
};
