#pragma once

// A drop-down list of text rows, such as the friends to send to or the gifts to give. It swallows every touch at its
// priority; its rows, in a scroll view, take touches below that. Tapping a row calls `onPick` with the row's index,
// and the list closes unless `onPick` answers false. A touch outside the list's box closes it too: one that begins
// there, or with `closeWhenTouchEnds` one that ends there.
//
//     auto* list = ui::PickList::create({.size = {240, 195}, .rowHeight = 45.5f, .rows = names,
//                                        .topLeft = field->toWorld({0, field->height()}),
//                                        .priority = touchPriority() - 1000,
//                                        .onPick = [this](int index) { return onPickFriend(index); }});
//     ui::add(this, list, {.tag = kFriendListTag});

#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class PickList : public Modal {
public:
    struct Options {
        Size size{}; // Of the box.
        std::string_view background = "commFrame/input.png";
        Rect source{};
        Rect insets{};
        float rowHeight = 40;
        float inset = 0; // How far the rows' view lies inside the box's top and bottom edges.
        float fontSize = 22;
        Color color = engine::kWhite;
        // The rows and the empty text over a dark copy of themselves, so that the white reads on the light field.
        bool shadow = true;
        std::string_view separator{}; // Along the bottom of each row; empty for none.
        std::vector<std::string> rows{};
        std::string empty{}; // Shown in the middle of a list without rows.
        bool closeWhenTouchEnds = false;
        Vec2 topLeft{}; // Of the box, in the world.
        int priority = 0;
        Sound rowSound = Sound::None; // Of a row's tap.
        std::function<bool(int index)> onPick{};
    };

    explicit PickList(Options options);
    static PickList* create(Options options);

    engine::Node& box() const { return *box_; }
    int rowCount() const { return static_cast<int>(options_.rows.size()); }
    // The row's button; null outside the list.
    engine::Node* row(int index) const;

    void onEnter() override;

protected:
    // Made lists call it once after construction.
    void build();

private:
    void pick(int index);

    Options options_;
    engine::Ref<engine::Node> box_;
    engine::Ref<engine::Node> menu_;
};

} // namespace ui
