// The cell that shows one item: its picture on a background, with its count. A layer, placed by its lower-left corner.
// For cells that can be tapped, and rows of them, see ControlExt/items/Rewards.h.
#pragma once

#include "engine/Layer.h"
#include "engine/Sprite.h"

#include <optional>
#include <string>
#include <string_view>

class GameArticles;
class GamePlayerArticlesData;

inline constexpr std::string_view kArticleCell = "commFrame/bg_article.png";
inline constexpr std::string_view kCountDigits = "shop/goldn.png";
// At which an item's picture fills a cell.
inline constexpr float kArticlePictureScale = 1.3f;

// The path of an item's picture: for an image name of the catalogue, and for a template, whose kind picks the folder.
std::string articlePicture(std::string_view image);
std::string articlePicture(const GameArticles& article);
// The colour of the strengthening levels 10 to 59; nothing for the others.
std::optional<engine::Color> strengtheningColor(int level);

class CCArticleWithCount : public engine::Layer {
public:
    // Never null: the cell of an unknown article is empty and has no size. An empty background is none. With a
    // sequence id an ornament is shown as that owned one.
    static CCArticleWithCount* create(int articleId, int count, std::string_view background = kArticleCell,
                                      std::string_view unusedDigits = {}, bool showOne = false, bool highlight = false,
                                      int seqId = 0);
    // For another player's item. Null for an unknown article.
    static CCArticleWithCount* createForQuery(int articleId, const GamePlayerArticlesData* data);
    // The looping sparkle of a highlighted cell.
    static engine::Sprite* createSelectEffect();

    int articleId() const { return articleId_; }
    // Null in an empty cell.
    engine::Sprite* picture() const { return picture_; }
    void setNum(int count, std::string_view digits = kCountDigits);
    void setGray(int opacity);
    void setUnGray() { setGray(255); }

private:
    bool init(int count, std::string_view background, bool highlight);
    bool initOwned(int seqId, std::string_view background, bool highlight);
    bool initForQuery(const GamePlayerArticlesData* data);
    void layOut(engine::Sprite* picture, std::string_view background, bool highlight);
    void initNum(int count, std::string_view digits);

    engine::Sprite* picture_ = nullptr;
    engine::WeakRef<Node> countLabel_;
    bool showOne_ = false;
    int articleId_ = 0;
};

// The glow of strengthened equipment; there is none below level 10.
class CCEquipLight : public engine::Sprite {
public:
    static CCEquipLight* create(engine::Size size, int level);
    static CCEquipLight* create(std::string_view picture, int level);

private:
    void initItem(int level);
};
