#pragma once

// The OK/Cancel question. Most callers use `ui::ask` (ControlExt/ui/Prompts.h), which opens it.

#include "ControlExt/ui/Modal.h"
#include "gamebase/GameDelegate.h"

#include <array>
#include <optional>
#include <string_view>

class DialogCommon : public ui::Modal {
public:
    using Words = std::array<int, 4>;

    // What the delegate receives.
    struct Answer {
        static constexpr int kOk = 1;
        static constexpr int kCancel = 2;

        int button = 0;
        Words words{};

        bool isOk() const { return button == kOk; }
    };

    // What it asks, where it lies and whom it answers.
    struct Question {
        std::string_view text{};
        engine::Size size{};
        int level = 0;
        // An empty picture is the default one.
        std::string_view okPicture{};
        std::string_view cancelPicture{};
        bool dimmed = true;
        Words words{0, 0, 0, -1};
        // Left out, it opens on top of the main scene's dialogs.
        engine::Node* parent = nullptr;
        std::optional<int> tag{};
        std::optional<int> z{};
        DelegatePtr delegate{};
    };

    DialogCommon();
    static DialogCommon* open(Question question);
    // An empty picture is the default one.
    static DialogCommon* create(std::string_view okPicture, std::string_view cancelPicture, std::string_view text,
                                engine::Size size, int level);
    virtual bool initSelf(std::string_view okPicture, std::string_view cancelPicture, std::string_view text,
                          engine::Size size, int level);

    void setDelegate(DelegatePtr delegate) { delegate_ = std::move(delegate); }
    // The caller's own numbers, handed back in the answer; 0, 0, 0, -1 at first.
    Words& words() { return words_; }

    void setBlackBg(bool black);
    // The inner background, and the outer frame that carries the text and the buttons.
    engine::Node* getBg() const;
    engine::Node& frame() const { return *frame_; }

    // Each plays the click sound, answers and closes the dialog.
    virtual void onMenuOkClick();
    virtual void onMenuCancelClick();

    void onEnter() override;

private:
    void addButtons(std::string_view okPicture, std::string_view cancelPicture);
    void answer(int button);

    DelegatePtr delegate_;
    Words words_{0, 0, 0, -1};
    engine::Ref<engine::Node> frame_;
};
