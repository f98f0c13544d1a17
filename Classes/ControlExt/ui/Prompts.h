#pragma once

// Tips, questions and waiting, as the screens ask for them.
//
//     ui::tip(kBagFull);
//     ui::ask({.text = text(kSure), .size = {400, 250}, .level = level() + 1, .owner = this, .onOk = [this] { sell();
//     }});

#include "engine/Geometry.h"
#include "gamebase/Text.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Node;
}
class DialogCommon;

namespace ui {

void tip(std::string_view markup);

template <class... Args>
void tip(TextId id, const Args&... args)
{
    tip(text(id, args...));
}

// The wait dialog on the running scene's main layer.
void showWait();
void closeWait();

// Puts a dialog on top of the main scene's open dialogs. Null is ignored.
void open(engine::Node* dialog);
// The same, handing the dialog back: the body of the opener of most screens (see Modal.h).
template <class T>
T* openDialog(T* dialog)
{
    open(dialog);
    return dialog;
}

struct QuestionOptions {
    std::string text{};
    engine::Size size{};
    int level = 0;
    std::string_view okPicture{};
    std::string_view cancelPicture{};
    engine::Node* parent = nullptr; // Left out, the question is opened as a dialog of the main scene.
    std::optional<int> tag{};
    engine::Node* owner = nullptr; // Once it is destroyed the callbacks are not called, so they may capture it.
    std::function<void()> onOk{};
    std::function<void()> onCancel{};
};

DialogCommon* ask(QuestionOptions options);

} // namespace ui
