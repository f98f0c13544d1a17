#pragma once

// The players' market: buying from every running listing, putting an item of the bag up, and the own listings with
// taking them off. It only switches its tabs and keeps the balance of the market currency current.

#include "dialogs/DialogSceneComm.h"
#include "engine/Menu.h"

class CCTradeBuyLayer;
class CCTradeMineLayer;
class CCTradePutLayer;
class VXGamePlayer;

class DialogSceneTrade : public DialogSceneComm {
public:
    static constexpr int kDialogTag = 1110006;
    enum Tab { kBuyTab = 0, kPutTab = 1, kMineTab = 2 };
    // A start filter that asks for none.
    static constexpr int kNoFilter = -1;
    static constexpr int kBalanceTag = 2029;

    explicit DialogSceneTrade(int level);
    ~DialogSceneTrade() override;
    // The start filter is one of the list's filters, a trade id, or `kNoFilter`; a start tab other than 0 or 1 is the
    // own listings.
    static DialogSceneTrade* create(int level, int startFilter, int startTab);
    static DialogSceneTrade* open(int level, int startFilter, int startTab);
    using DialogSceneComm::initSelf;
    virtual bool initSelf(int startFilter, int startTab);
    // The balance: the currency's icon and the amount in a plate, as wide and as high as asked.
    static engine::Node* createPriceNode(int amount, engine::Size size);

    void onClickTab(int tab);
    void onClickHelp(engine::Node& button);
    void keyBackClicked() override;

    CCTradeBuyLayer* buyLayer() const { return buyLayer_; }
    CCTradeMineLayer* mineLayer() const { return mineLayer_; }
    // Null until the put-up tab was first chosen.
    CCTradePutLayer* putLayer() const { return putLayer_.get(); }
    engine::Menu& tabBar() const { return *tabBar_; }
    int startFilter() const { return startFilter_; }

private:
    void buildTabBar();
    void placeTab(engine::Node* layer);
    bool onRspUpdateMoney();

    CCTradeBuyLayer* buyLayer_ = nullptr;
    CCTradeMineLayer* mineLayer_ = nullptr;
    engine::Ref<CCTradePutLayer> putLayer_;
    engine::Menu* tabBar_ = nullptr;
    engine::Menu* helpMenu_ = nullptr;
    bool firstActivation_ = true;
    int startFilter_ = kNoFilter;
};
