#pragma once

// The board that shows the server's notices after a login.

#include "ControlExt/ui/Place.h"
#include "dialogs/DialogSetComm.h"

namespace engine {
class ScrollView;
}

class DialogNotice : public DialogSetComm {
public:
    using DialogSetComm::DialogSetComm;
    static DialogNotice* create(engine::Size size, int level);
    // On `host`, the login scene.
    static DialogNotice* open(ui::Parent host, int level, int tag);
    using DialogSetComm::initSelf;
    bool initSelf(engine::Size size);

private:
    void addBottomBar();
    void addList();
    void addButton();
    static Node* createNotice(int index);
    engine::ScrollView* createContentScroll() const;
};
