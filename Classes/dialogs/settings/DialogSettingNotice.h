#pragma once

// The announcements that are in force now, in one scrolling column.

#include "ControlExt/ui/Place.h"
#include "dialogs/DialogSetComm.h"

namespace engine {
class ScrollView;
}

class DialogSettingNotice : public DialogSetComm {
public:
    using DialogSetComm::DialogSetComm;
    static DialogSettingNotice* create(engine::Size size, int level);
    // A page of the settings, on the settings dialog, which is its host.
    static DialogSettingNotice* open(ui::Parent host, int level);
    bool initSelf(engine::Size size, bool dim) override;

private:
    // Null when there is no announcement at all.
    engine::ScrollView* createContentScroll() const;
    static Node* createNotice(int index);
    void addList();
};
