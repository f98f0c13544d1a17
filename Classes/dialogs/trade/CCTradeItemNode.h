#pragma once

// One market listing in a list: the item with its count, the level it needs, its name, price, the time left and a
// lock when it has a password. A tap on the icon shows the item; elsewhere it buys (buy tab) or takes the listing off
// (own listings). It keeps the trade id only: the listing is looked up again when it is tapped.

#include "ControlExt/ui/Lists.h"
#include "engine/Layer.h"

class GamePlayerTradeItem;

class CCTradeItemNode : public engine::Layer {
public:
    static constexpr float kIconSide = 66.3f;

    explicit CCTradeItemNode(int level);
    // Null without an entry.
    static CCTradeItemNode* create(int level, int mode, engine::Size size, const GamePlayerTradeItem* entry);
    bool initWithData(int mode, engine::Size size, const GamePlayerTradeItem& entry);

    // A listing's price: the currency's icon and the amount in a plate, `width` beside the icon.
    static engine::Node* createPriceNode(int amount, float width);
    // The text of the time left.
    static std::string timeLeftText(int seconds);

    void onClickImage();
    void onShowBuyDialog();
    void onShowTakeOffDialog();

    int tradeId() const { return tradeId_; }

    bool ccTouchBegan(const engine::Touch& touch) override;
    void ccTouchMoved(const engine::Touch& touch) override;
    void ccTouchEnded(const engine::Touch& touch) override;

private:
    // What the buy question needs, copied when it is asked.
    struct Offer {
        int tradeId = 0;
        int sellerUserId = 0;
        int price = 0;
        int priceType = 0;
        bool password = false;
    };

    const GamePlayerTradeItem* entry() const;
    static void onReqBuyTrade(int level, const Offer& offer);
    // OK with the typed text: a purchase with it, or without one when it is empty.
    static void onInputPwd(int tradeId, const std::string& typed);
    static void onReqTakeOff(int tradeId);
    static void buy(int tradeId, const std::string& password);

    int level_;
    int mode_ = 0;
    int tradeId_ = 0;
    ui::CellTap tap_;
};
