#pragma once

// A button that needs no menu: it listens at its own touch priority and swallows. It shows a background for each
// state, stretched to its size, under an optional centred title, and is anchored at its centre.

#include "engine/Callback.h"
#include "engine/Layer.h"

#include <array>
#include <optional>

namespace engine {

class Label;

class ControlButton : public Layer {
public:
    enum class State { Normal, Highlighted, Selected, Disabled };
    enum class Event { TouchDown, TouchUpInside, TouchUpOutside };

    // Backgrounds are nine-slices, or other nodes that fill the size they are given. Null is none.
    explicit ControlButton(Node* background = nullptr, Label* title = nullptr);
    static ControlButton* create(Node* background = nullptr, Label* title = nullptr);

    // A state without a background shows the normal one.
    Node* background(State state) const;
    void setBackground(State state, Node* background);
    Label* title() const { return title_; }
    void setTitle(Label* title);

    // Until a size is set, the button is as large as its normal background, and large enough for its title.
    void setSize(Size size) override;
    void setPreferredSize(Size size) { setSize(size); }
    // Whether the button swells while it is pressed. On at first.
    void setZoomOnTouchDown(bool zooms) { zooms_ = zooms; }

    // One callback for each event; a new one replaces the old.
    void on(Event event, Callback<ControlButton> callback);
    void onTap(Callback<ControlButton> callback) { on(Event::TouchUpInside, std::move(callback)); }

    State state() const;
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    bool ccTouchBegan(const Touch& touch) override;
    bool mayTakeTouchAt(Vec2 world) const override;
    void ccTouchMoved(const Touch& touch) override;
    void ccTouchEnded(const Touch& touch) override;
    void ccTouchCancelled(const Touch& touch) override;
    void setTouchEnabled(bool enabled) override;
    void onExit() override;

private:
    Size naturalSize() const;
    void layOut();
    void showState();
    void send(Event event);

    std::array<Ref<Node>, 4> backgrounds_;
    std::array<Callback<ControlButton>, 3> callbacks_;
    Ref<Label> title_;
    Size backgroundSize_;
    std::optional<Size> preferredSize_;
    std::optional<Vec2> scaleBeforeZoom_;
    bool zooms_ = true;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
};

} // namespace engine
