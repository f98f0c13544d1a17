/*
 * Keeps only the tiles around the player loaded. initTilePosition fills the window at once;
 * afterwards onPlayerMoveIng shifts it whenever the player enters another tile, dropping far tiles
 * and adding empty ones whose pictures are decoded elsewhere. Each picture comes back through
 * pictureReceiver_ and is matched to its tile by file name, which also names it in the texture
 * cache.
 */
#include "Scene/map/CCPngMap.h"

#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/MapFiles.h"
#include "Scene/map/MapPaths.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "gamebase/loading/CCImageDecode.h"

using engine::Vec2;

namespace {

// How many tiles are kept to each side of the middle one.
constexpr int kColumnsAside = 2;
constexpr int kRowsAside = 1;

} // namespace

CCMapTileSprite::~CCMapTileSprite()
{
    // The cache entry goes with the tile, so textures do not pile up as the player crosses the
    // map.
    engine::textureCache().remove(file_);
}

CCMapTileSprite* CCMapTileSprite::create(const std::string& file)
{
    auto* tile = createInthread(file);
    return tile->setPicture(file) ? tile : nullptr;
}

CCPngMap::CCPngMap(int file, engine::Size tileCounts, engine::Size tileSize)
    : file_(file), tileCounts_(tileCounts), tileSize_(tileSize), tiles_(add(engine::Layer::create()))
{
    setSize({tileCounts.width * tileSize.width, tileCounts.height * tileSize.height});
    tiles_->setSize(size());

    // A picture may arrive after its tile, or the whole layer, has gone; nothing else would take it out of the cache.
    pictureReceiver_ = VXGameDelegateExt::create(
        MakeDelegate([layer = engine::WeakRef<CCPngMap>(this)](const CCImageDecodeData& picture) {
            if (!layer || !layer->ImageDataToArray(picture.fileName))
                engine::textureCache().remove(picture.fileName);
        }));
}

CCPngMap* CCPngMap::create(int file, engine::Size tileCounts, engine::Size tileSize)
{
    // tileAt divides by the tile size, so an empty size or count must not get through.
    const bool hasTiles = !engine::Rect{{}, tileCounts}.isEmpty() && !engine::Rect{{}, tileSize}.isEmpty();
    return hasTiles ? engine::make<CCPngMap>(file, tileCounts, tileSize) : nullptr;
}

// Rows count from the top while y grows upwards. With 4 rows of height 256, y = 300 is in the
// second row from below: 4 - 1 - 1 = 2. centerOf turns row 2 back into y = 384.
CCPngMap::Tile CCPngMap::tileAt(Vec2 point) const
{
    return {wholePart(tileCounts_.height) - 1 - wholePart(point.y / tileSize_.height),
            wholePart(point.x / tileSize_.width)};
}

Vec2 CCPngMap::centerOf(Tile tile) const
{
    return {(tile.column + 0.5f) * tileSize_.width, (tileCounts_.height - tile.row - 0.5f) * tileSize_.height};
}

std::vector<CCPngMap::Tile> CCPngMap::windowAround(Tile middle) const
{
    // At most 5 columns by 3 rows, 15 tiles, and fewer at the edges of the map.
    std::vector<Tile> window;
    for (int column = middle.column - kColumnsAside; column <= middle.column + kColumnsAside; ++column) {
        for (int row = middle.row - kRowsAside; row <= middle.row + kRowsAside; ++row) {
            if (column >= 0 && column < tileCounts_.width && row >= 0 && row < tileCounts_.height)
                window.push_back({row, column});
        }
    }
    return window;
}

void CCPngMap::initTilePosition(Vec2 point)
{
    // Old tiles leave before new ones load, because a tile's destructor removes its file from the
    // cache and the names may be the same.
    tiles_->removeAllChildren();
    middle_ = tileAt(point);
    for (const Tile tile : windowAround(*middle_)) {
        if (auto* sprite = CCMapTileSprite::create(mapfile::tileName(file_, tile.row, tile.column)))
            tiles_->add(sprite)->setPosition(centerOf(tile));
    }
}

void CCPngMap::onPlayerMoveIng()
{
    showTilesAround(CCMyPlayer::getMyPlayer()->position());
}

void CCPngMap::showTilesAround(Vec2 point)
{
    const Tile middle = tileAt(point);
    // Called as the player moves, but there is work only when the middle tile changes. middle_ is
    // empty at first, so the first call always goes on.
    if (std::exchange(middle_, middle) == middle)
        return;

    CleanUselessTileData(centerOf(middle));
    for (const Tile tile : windowAround(middle)) {
        const std::string file = mapfile::tileName(file_, tile.row, tile.column);
        // Tiles that stayed in the window are kept and not decoded again.
        if (isExitTileData(file))
            continue;
        tiles_->add(CCMapTileSprite::createInthread(file))->setPosition(centerOf(tile));
        CCImageDecode::shareCCImageDecode()->appendImageData({file, pictureReceiver_, CCImageDecodeData::Format::Jpeg});
    }
}

void CCPngMap::CleanUselessTileData(Vec2 center)
{
    for (const auto& tile : tiles_->children()) {
        const Vec2 away = tile->position() - center;
        // The extra half tile keeps the limit between two centres: a tile 2 columns away stays,
        // one 3 away goes.
        if (std::abs(away.x) > (kColumnsAside + 0.5f) * tileSize_.width ||
            std::abs(away.y) > (kRowsAside + 0.5f) * tileSize_.height)
            tile->removeFromParent();
    }
}

CCMapTileSprite* CCPngMap::findTile(const std::string& file) const
{
    for (const auto& child : tiles_->children()) {
        if (auto* tile = dynamic_cast<CCMapTileSprite*>(child.get()); tile && tile->file() == file)
            return tile;
    }
    return nullptr;
}

bool CCPngMap::ImageDataToArray(const std::string& file)
{
    auto* tile = findTile(file);
    // A tile that already has its picture keeps it. The result tells the receiver whether a tile
    // wanted the file; on false it clears the cache entry.
    if (tile && !tile->texture())
        tile->setTexture(engine::textureCache().find(file));
    return tile != nullptr;
}
