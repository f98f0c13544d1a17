#pragma once

// One tab of the shop: its goods three to a row, and on the rotating tab a banner above them. It keeps the goods'
// shop ids, and looks each good up again when its row is drawn.

#include "engine/Layer.h"

#include <vector>

class VXGamePlayerShop;
namespace engine {
class TableView;
}

class CCShopNode : public engine::Layer {
public:
    static constexpr int kTableTag = 2020;
    static constexpr int kPerRow = 3;

    explicit CCShopNode(int level);
    static CCShopNode* create(int shopType, int level, engine::Size size);

    void updateItemList(int shopType);
    void reloadTable();

    int shopType() const { return shopType_; }
    const std::vector<int>& shopIds() const { return shopIds_; }
    engine::TableView* table() const { return table_; }
    int numberOfRows() const;

private:
    bool init(int shopType, engine::Size size);
    engine::Node* createBanner();
    engine::Node* createBannerPage(const std::string& picture, int articleId);
    void fillRow(engine::Node& row, int index);
    void ClickShowDesc(int articleId);

    int level_;
    int shopType_ = 0;
    VXGamePlayerShop* module_ = nullptr;
    std::vector<int> shopIds_;
    engine::TableView* table_ = nullptr;
};
