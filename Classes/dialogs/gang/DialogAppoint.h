#pragma once

// The popup with which the chairman gives a member a post, one row for each post from deputy down. It keeps the
// member's ids and looks the member up when a row is tapped, since a change of the gang may remove the member.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"

class DialogAppoint : public ui::Modal {
public:
    static constexpr engine::Size kSize{169, 221};
    static constexpr int kPosts = 5;
    static constexpr int kFirstPost = 2;

    explicit DialogAppoint(int level);
    // Null when building fails. The caller places it by its lower-left corner.
    static DialogAppoint* create(int level, int userId, int playerId);
    // On the gang window, with its lower-left corner at `at`.
    static DialogAppoint* open(ui::Parent host, int level, int userId, int playerId, engine::Vec2 at);
    engine::Size panelSize() const { return kSize; }

    void ClickCallBack(int row);

private:
    bool initItem(int userId, int playerId);

    int userId_ = 0;
    int playerId_ = 0;
};
