#pragma once

// The board that shows the server's notices after a login.

#include "dialogs/DialogSetComm.h"

namespace engine {
class ScrollView;
}

class DialogNotice : public DialogSetComm {
public:
    using DialogSetComm::DialogSetComm;
    static DialogNotice* create(engine::Size size, int level);
    using DialogSetComm::initSelf;
    bool initSelf(engine::Size size);

private:
    void addBottomBar();
    void addList();
    void addButton();
    static Node* createNotice(int index);
    engine::ScrollView* createContentScroll() const;
};
