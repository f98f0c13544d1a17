#pragma once

// A list of market listings, three cells to a row: the buy tab shows every running listing, the own-listings tab the
// role's own, expired ones included. A drop-down above the table filters by the kind of article, and three toggles sort
// by level, fight value or price.

#include "engine/Layer.h"
#include "engine/TableView.h"
#include "gamebase/Observers.h"

#include <functional>
#include <unordered_map>
#include <vector>

class CCDropDownMenu;
class GamePlayerTrade;
class GamePlayerTradeItem;
namespace engine {
class MenuItemToggle;
}

class CCTradeListBaseLayer : public engine::Layer {
public:
    enum Mode { kBuy = 0, kMine = 1 };
    // The filters; any other value is a trade id.
    enum Filter { kEquipment = 0, kMaterials = 1, kPets = 2, kOthers = 3, kAll = 4 };
    enum SortMode { kUnsorted = -1, kLvDown, kLvUp, kFightDown, kFightUp, kPriceDown, kPriceUp };
    static constexpr int kTableBgTag = 1000;
    static constexpr int kDropDownTag = 1002;
    static constexpr int kDropDownLabelTag = 1003;
    static constexpr int kLevelSortTag = 1020;
    static constexpr int kFightSortTag = 1021;
    static constexpr int kPriceSortTag = 1022;
    // The offset that keeps the table where it is.
    static constexpr int kKeepOffset = 1800;

    explicit CCTradeListBaseLayer(int level);
    ~CCTradeListBaseLayer() override;
    bool init(engine::Size size, int mode, int filter);

    void searchWithType(int filter);
    void rushTradeLayer(int offset);
    bool onRspTradeList(GamePlayerTrade& module);
    void dropMenuCallBack(engine::Node& item);
    void onSortItems(engine::MenuItemToggle& toggle);

    // The trade ids shown, in order.
    const std::vector<int>& shownList() const { return shown_; }
    int filter() const { return filter_; }
    int sortMode() const { return sortMode_; }
    engine::TableView* table() const { return table_; }
    CCDropDownMenu* dropDown() const { return dropDown_; }

    int numberOfRows() const;
    engine::Size rowSize() const;

    bool ccTouchBegan(const engine::Touch& touch) override;

protected:
    virtual void serchThings_pet() {}
    virtual void serchThings_byType(int kind) { (void)kind; }
    virtual void serchThings_other() {}
    virtual void serchThings_all() {}
    virtual void serchThings_tradeId(int tradeId) { (void)tradeId; }

    // Appends the entries of the module that pass, in the module's order; with `firstOnly` only the first.
    void appendWhere(const std::function<bool(const GamePlayerTradeItem&)>& pass, bool firstOnly = false);
    // The entry of a trade id; null when it has gone.
    const GamePlayerTradeItem* entryOf(int tradeId) const;
    bool isRunning(const GamePlayerTradeItem& entry) const;
    bool isOwn(const GamePlayerTradeItem& entry) const;
    static bool isOther(const GamePlayerTradeItem& entry);
    static bool isPet(const GamePlayerTradeItem& entry);
    static int kindOf(const GamePlayerTradeItem& entry);

private:
    void buildSortBar();
    void setMenuList();
    void sortShown();
    void fillRow(engine::Node& row, int index);

    int level_;
    GamePlayerTrade* module_ = nullptr;
    Subscriptions observers_;
    // Where each shown trade id stood in the module's entries when the list was made.
    std::unordered_map<int, int> positions_;
    engine::TableView* table_ = nullptr;
    engine::Node* tableBg_ = nullptr;
    CCDropDownMenu* dropDown_ = nullptr;
    std::vector<int> shown_;
    int lastDropItem_ = -1;
    int mode_ = kBuy;
    int filter_ = kAll;
    int sortMode_ = kUnsorted;
    long long lastSortTime_ = 0;
};

class CCTradeBuyLayer : public CCTradeListBaseLayer {
public:
    using CCTradeListBaseLayer::CCTradeListBaseLayer;
    static CCTradeBuyLayer* create(int level, engine::Size size, int filter);

protected:
    void serchThings_pet() override;
    void serchThings_byType(int kind) override;
    void serchThings_other() override;
    void serchThings_all() override;
    void serchThings_tradeId(int tradeId) override;
};

class CCTradeMineLayer : public CCTradeListBaseLayer {
public:
    using CCTradeListBaseLayer::CCTradeListBaseLayer;
    static CCTradeMineLayer* create(int level, engine::Size size);

protected:
    void serchThings_pet() override;
    void serchThings_byType(int kind) override;
    void serchThings_other() override;
    void serchThings_all() override;
};
