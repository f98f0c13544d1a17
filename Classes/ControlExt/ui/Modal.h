#pragma once

// The base of every dialog and popup: a window-sized layer that, while on stage, swallows each touch that reaches its
// priority. A dialog of level n has priority -1000 n and its menus one less, so the newest dialog is served first: a
// menu or button below it without a priority of its own takes that one.
//
//     DialogExample::DialogExample(int level) : Modal(ui::Level{level}, ui::dim(150)) {}
//     PopupExample::PopupExample() : Modal(ui::Priority{-131}) { closeOnTouchOutside(*this); }
//     PickExample::PickExample(int level) : Modal(ui::Level{level}) { closeOnTouchEndedOutside(*box_); }
//     CardExample::CardExample() : Modal(ui::Priority{-128}) { closeOnAnyTouchEnd(); }
//
// Each screen has one opener, a static `open` that creates it with what the game passes and shows it where the game
// shows it. The game calls nothing else to open it, and its row in the screen catalogue calls the same
// (tests/support/Catalogue.h). A screen that always lies in one place opens itself there; one that lies on a host
// that its caller picks (a page on its dialog, an NPC's screen on the map's parent) takes that host first.
//
//     DialogExample* DialogExample::open(int level, int tab)
//     {
//         return ui::openDialog(create(level, tab));   // on top of the main scene's dialogs
//     }
//     DialogExamplePage* DialogExamplePage::open(ui::Parent host, int level)
//     {
//         return ui::add(host, create(kPageSize, level), {.z = kPageZ});
//     }

#include "ControlExt/ui/Registrations.h"
#include "engine/ColorLayer.h"

#include <algorithm>

namespace ui {

using engine::Size;

// A level may come from a script as any number. Beyond these bounds the priorities of a dialog, of its menus and of
// the dialogs opened from it would not fit an int, so a level saturates there.
inline constexpr int kMostLevel = 2'000'000;

constexpr int boundedLevel(int level)
{
    return std::clamp(level, -kMostLevel, kMostLevel);
}

constexpr int levelPriority(int level)
{
    return -1000 * boundedLevel(level);
}

constexpr engine::Color dim(int opacity)
{
    return engine::kBlack.withAlpha(opacity);
}

struct Level {
    int value;
};
struct Priority {
    int value;
};

class Modal : public engine::ColorLayer {
public:
    explicit Modal(Level level, engine::Color tint = engine::kTransparent);
    // Of level 0, at a fixed priority.
    explicit Modal(Priority priority, engine::Color tint = engine::kTransparent);

    int level() const { return level_; }
    int menuPriority() const { return touchPriority() - 1; }
    // What a menu or button below it that has no priority of its own listens at.
    std::optional<int> offeredTouchPriority() const override { return menuPriority(); }

    // The screen's observers, handlers and timers. They end when it closes or is cleaned up.
    Registrations& registrations() { return registrations_; }

    // Removes the dialog, without a sound, and ends its registrations. It stays alive to the end of the frame, so the
    // caller may go on.
    void close();
    // From now on a touch that begins outside `area` calls `onTouchOutside`. It is swallowed all the same.
    void closeOnTouchOutside(engine::Node& area);
    // From now on a touch that ends outside `area`, wherever it began, calls `onTouchOutside`. `grow` widens and
    // heightens the area from its lower-left corner.
    void closeOnTouchEndedOutside(engine::Node& area, Size grow = {});
    // From now on every touch that ends calls `onTouchOutside`.
    void closeOnAnyTouchEnd();

    bool ccTouchBegan(const engine::Touch& touch) override;
    void cleanup() override;
    void ccTouchEnded(const engine::Touch& touch) override;

protected:
    void setLevel(int level) { level_ = boundedLevel(level); }
    virtual void onTouchOutside() { close(); }

private:
    enum class Closing { Never, BeganOutside, EndedOutside, EndedAnywhere };

    bool outside(engine::Vec2 world) const;

    int level_ = 0;
    Closing closing_ = Closing::Never;
    engine::WeakRef<engine::Node> area_;
    Registrations registrations_{timers()};
    Size grow_{};
};

} // namespace ui
