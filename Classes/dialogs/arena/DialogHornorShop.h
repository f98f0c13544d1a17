#pragma once

// A small shop of the honour tab: each item priced in honour, exchanged through the count chooser. It works at fixed
// priorities, not at a dialog level.

#include "ControlExt/ui/Modal.h"

#include <string>

class GamePlayerShop;
namespace engine {
class ScrollView;
}

class DialogHornorShop : public ui::Modal {
public:
    static constexpr int kPriority = -130;
    static constexpr int kMaxCount = 99;
    static constexpr float kRowStep = 119;

    DialogHornorShop();
    // Null without the shop module.
    static DialogHornorShop* create();
    static DialogHornorShop* open();

    void onResetShopItem();
    void onShopBuyRsp();
    void onClickRefresh();
    void onClickIcon(int articleId, engine::Node& picture);
    void onClickExchange(int articleId, int shopId, int unitPrice);
    // When the shop's goods change next.
    static std::string getResetTimeTip(int hour);
    static std::string iconOf(int articleId, std::string_view image);

    engine::Node& container() const { return *container_; }
    int cellCount() const;

private:
    bool initSelf();
    void addCell(int index);

    engine::Node* panel_ = nullptr;
    engine::Node* container_ = nullptr;
    engine::ScrollView* scroll_ = nullptr;
};
