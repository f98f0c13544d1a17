#pragma once

// How to reach the customer service. Its two tabs are hidden, so it always shows the first.

#include "ControlExt/ui/Place.h"
#include "dialogs/DialogSetComm.h"

class DialogCustomerService : public DialogSetComm {
public:
    using DialogSetComm::DialogSetComm;
    static DialogCustomerService* create(engine::Size size, int level);
    // A page of the settings, on the settings dialog, which is its host.
    static DialogCustomerService* open(ui::Parent host, int level);
    bool initSelf(engine::Size size, bool dim) override;

    void onClickTab(int tag);

private:
    void addTabs();
    void initServiceLayer();
    Node* addLayerUnderDivider(engine::Size size, float gap);

    Node* serviceLayer_ = nullptr;
    Node* talkLayer_ = nullptr;
};
