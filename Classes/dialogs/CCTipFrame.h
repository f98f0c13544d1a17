#pragma once

// A small frame of fixed size with a title, a text and up to two buttons.

#include "ControlExt/ui/Modal.h"
#include "gamebase/GameDelegate.h"

#include <array>
#include <string_view>

class CCTipFrame : public ui::Modal {
public:
    enum class Buttons { None = 0, Ok = 1, OkCancel = 2 };
    // The caller's own numbers.
    using Words = std::array<int, 2>;

    explicit CCTipFrame(int level);
    // On top of the main scene's dialogs, its middle at (400, 240).
    static CCTipFrame* open(int level, std::string_view text, Node* extra, Buttons style);
    static CCTipFrame* create(int level, std::string_view text, Node* extra, Buttons style);
    bool init(std::string_view text, Node* extra, Buttons style);

    // Receives the words when OK is pressed.
    void setDelegate(DelegatePtr delegate) { delegate_ = std::move(delegate); }
    Words& words() { return words_; }

private:
    void addContent(std::string_view text, Node* extra);
    void setBtn(Buttons style);
    void TipBtnSure();
    void TipBtnClose();

    DelegatePtr delegate_;
    Words words_{};
    engine::Layer* inner_ = nullptr;
};
