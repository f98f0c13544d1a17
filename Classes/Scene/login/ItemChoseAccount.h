#pragma once

// The drop-down list of the accounts that were used on this device. A touch outside closes it.

#include "engine/Layer.h"
#include "gamebase/GameDelegate.h"

namespace engine {
class MenuItem;
}

class ItemChoseAccount : public engine::Layer {
public:
    // The application whose rows are wider.
    static constexpr int kWideAppId = 9200;

    // The delegate gets the tapped MenuItem, whose tag is the account's index.
    static ItemChoseAccount* create(DelegatePtr onChosen);
    bool initItem(DelegatePtr onChosen);

    bool ccTouchBegan(const engine::Touch&) override { return true; }
    void ccTouchEnded(const engine::Touch& touch) override;

private:
    void ClickAccount(const engine::MenuItem& item);

    DelegatePtr onChosen_;
};
