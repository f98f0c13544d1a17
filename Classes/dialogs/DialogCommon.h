#pragma once

// The OK/Cancel question. Most callers use `ui::ask` (ControlExt/ui/Prompts.h).

#include "ControlExt/ui/Modal.h"
#include "gamebase/GameDelegate.h"

#include <array>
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

    DialogCommon();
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
