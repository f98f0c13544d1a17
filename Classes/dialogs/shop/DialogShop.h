#pragma once

// The in-game shop: four tabs of goods, the countdown to the next change of the rotating tab, and the player's three
// shop currencies. A good's icon shows the item; the rest of its cell opens the count chooser, which buys.

#include "dialogs/DialogSceneComm.h"

class GamePlayerShop;
class VXGamePlayerShop;
namespace engine {
class Label;
class Menu;
} // namespace engine

class DialogShop : public DialogSceneComm {
public:
    // The start tabs.
    enum StartTab { kFirstTab = 0, kSecondTab = 1, kHonourTab = 2, kRotatingTab = 3 };
    static constexpr int kCountdownTag = 2004;
    static constexpr int kTabBarTag = 2006;
    static constexpr int kShopNodeTag = 2007;
    static constexpr int kCountdownLabelTag = 2011;
    static constexpr int kBottomBarTag = 2012;
    static constexpr int kMoneyTag = 2013;
    static constexpr int kHonourLabelTag = 2003;

    explicit DialogShop(int level);
    ~DialogShop() override;
    static DialogShop* create(int level, int startTab);
    static DialogShop* open(int level, int startTab);
    using DialogSceneComm::initSelf;
    virtual bool init(int startTab);

    // The countdown as shown: hours are not wrapped at a day.
    static std::string countdownText(int seconds);

    void initShopByType(int shopType);
    bool onShopRsp(GamePlayerShop& module);
    bool onRspBuy();
    void updateMoney();

    int remainingSeconds() const { return remaining_; }
    bool isTicking() const;
    engine::Menu& tabBar() const { return *tabBar_; }
    engine::Node& background() const { return *background_; }

private:
    void startTick();
    void stopTick();
    void onTick();
    void requestRotatingGoods();
    void showCountdown();
    void buildCountdown();

    VXGamePlayerShop* module_ = nullptr;
    engine::Node* background_ = nullptr;
    engine::Menu* tabBar_ = nullptr;
    engine::Label* countdownLabel_ = nullptr;
    int remaining_ = 0;
    bool firstActivation_ = true;
};
