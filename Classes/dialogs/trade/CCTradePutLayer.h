#pragma once

// The market's put-up tab: a grid of the bag's tradeable items on the right, and on the left the form of one listing:
// the item and its count, a price no lower than the item's worth, an optional password and a notice in the world chat.
// A tap on a slot is only pending until the count is chosen; then item, count and price change together.

#include "engine/EditBox.h"
#include "engine/Layer.h"
#include "gamebase/Observers.h"

#include <optional>
#include <string>
#include <vector>

class GamePlayerTrade;
namespace engine {
class MenuItem;
class ScrollView;
} // namespace engine

class CCTradePutLayer : public engine::Layer, public engine::EditBoxDelegate {
public:
    static constexpr int kBagPanelTag = 2005;
    static constexpr int kItemIconTag = 2025;
    static constexpr int kItemMenuTag = 2027;
    static constexpr int kItemFrameTag = 2028;
    static constexpr int kPasswordTag = 1030;
    static constexpr int kScrollTag = 2000001;
    static constexpr int kContainerTag = 2000002;
    static constexpr int kRowStep = 76;

    explicit CCTradePutLayer(int level);
    ~CCTradePutLayer() override;
    static CCTradePutLayer* create(int level, engine::Size size);
    // The put-up tab of the market on the main layer, if the market is open and the tab was made.
    static CCTradePutLayer* ofOpenMarket();

    // The count chosen for the item last tapped in the grid.
    void sureToPutArticles(int count);
    bool onPutTradeCallBack();
    bool onTakeOffCallBack();

    void onClickBagArticlesItem(int cellIndex);
    void onClearImage();
    void onClickSurePut();
    void resetTradeLayer();
    void onClickNotice();

    void editBoxEditingDidEnd(engine::EditBox& box) override;

    std::optional<int> chosenCell() const { return chosenCell_; }
    int count() const { return count_; }
    int price() const { return price_; }
    int minimumPrice() const { return minimumPrice_; }
    bool worldNotice() const { return worldNotice_; }
    const std::string& password() const { return password_; }
    const std::vector<int>& tradeableCells() const { return tradeableCells_; }
    engine::EditBox* priceBox() const { return priceBox_; }
    engine::EditBox* passwordBox() const { return passwordBox_; }
    engine::ScrollView* bagView() const { return bagView_; }
    int slotCount() const;

    bool ccTouchBegan(const engine::Touch& touch) override;

private:
    bool init(engine::Size size);
    void initTradeLayer();
    void initBagLayer();
    void initBagArticles();
    engine::MenuItem* makeSlot(std::optional<int> cellIndex);
    void setTradeImage();
    void setDefaultPrice();
    bool canTradeItem() const;
    int basePriority() const;

    int level_;
    GamePlayerTrade* module_ = nullptr;
    engine::Node* tradePanel_ = nullptr;
    engine::Node* bagPanel_ = nullptr;
    engine::ScrollView* bagView_ = nullptr;
    engine::Node* container_ = nullptr;
    engine::EditBox* priceBox_ = nullptr;
    engine::EditBox* passwordBox_ = nullptr;
    std::optional<int> pendingCell_;
    std::optional<int> chosenCell_;
    int priceType_ = 1;
    int listingTime_ = 1;
    int price_ = 0;
    bool worldNotice_ = false;
    int count_ = 0;
    int minimumPrice_ = 0;
    std::string password_;
    std::vector<int> tradeableCells_;
    // Both event delegates; they end with the layer.
    Subscriptions subscriptions_;
};
