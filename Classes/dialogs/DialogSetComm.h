#pragma once

// The small framed window of settings, choosers and notices. A subclass puts its content into `frame()`.

#include "ControlExt/ui/Modal.h"

#include <string_view>

namespace engine {
class MenuItem;
}

class DialogSetComm : public ui::Modal {
public:
    explicit DialogSetComm(int level) : Modal(ui::Level{level}) {}
    static DialogSetComm* create(engine::Size size, int level, bool dim);
    virtual bool initSelf(engine::Size size, bool dim);

    // What the close button calls. Plays the close sound and closes the dialog.
    void onClickClose();

    // These exist once `initSelf` has run.
    engine::Node& frame() const { return *frame_; }
    engine::MenuItem& closeButton() const { return *closeButton_; }

    // The usual heading: the picture on "commFrame/titlebg.png", `margin` below the frame's top. Returns that plate.
    engine::Node* addTitle(std::string_view picture, float margin = 8);

private:
    engine::Ref<engine::Node> frame_;
    engine::MenuItem* closeButton_ = nullptr;
};
