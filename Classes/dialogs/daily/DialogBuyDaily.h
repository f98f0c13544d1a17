#pragma once

// The question that sells more runs of a daily task once the day's runs are used up: it states the price and the runs
// that are left to buy, and OK sends the purchase.

#include "ControlExt/ui/Modal.h"

namespace engine {
class MenuItem;
}

class DialogBuyDaily : public ui::Modal {
public:
    static constexpr int kCloseTag = 1;

    explicit DialogBuyDaily(int level) : Modal(ui::Level{level}) {}
    static DialogBuyDaily* create(int level, int dailyType);
    // On top of the main scene's dialogs.
    static DialogBuyDaily* open(int level, int dailyType);
    bool initItem(int dailyType);

    // The message for the kind's name, the currency's name and the record's numbers.
    static std::string message(int dailyType, std::string_view name, std::string_view currency, int price, int bought,
                               int buyable);

    void ClickOkBtn(engine::MenuItem& sender);
    void ClickCloseBtn();

private:
    bool onRspBuyCountBack();

    int dailyType_ = 0;
};
