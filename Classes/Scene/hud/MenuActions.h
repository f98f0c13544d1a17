#pragma once

// The small menu that drops from the welfare and the support button, and the tests behind the badges of its entries.

#include "ControlExt/ui/Modal.h"
#include "engine/Menu.h"

class CCPopMenuLayer : public ui::Modal {
public:
    enum Entry {
        kOnlineAward = 100001,
        kCheckIn,
        kGiftCode,
        kCycleCharge = 100005,
        kMonthCard,
        kInviteFriends,
        kVip,
        kFund,
    };

    CCPopMenuLayer();
    // The kind is not used.
    static CCPopMenuLayer* create(int kind);

    void addItem(std::string_view normal, std::string_view selected, int tag);
    void doLayerOut();

private:
    void onClickMenuItem(const engine::Node& entry);

    engine::Ref<engine::Menu> menu_;
};

// In MenuBadges.cpp. An entry's badge is set once.
void addPopMenuBadge(engine::Node& entry);
