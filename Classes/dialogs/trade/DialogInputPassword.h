#pragma once

// The question that asks for a listing's password before it is bought: OK/Cancel with a field for at most 12 digits.

#include "dialogs/DialogCommon.h"

#include <functional>
#include <string>

namespace engine {
class EditBox;
}

class DialogInputPassword : public DialogCommon {
public:
    static constexpr int kMaxLength = 12;

    // What the delegate receives.
    struct Answer {
        int button = 0;
        Words words{};
        std::string text;
    };

    static DialogInputPassword* create(std::string_view okPicture, std::string_view cancelPicture,
                                       std::string_view text, engine::Size size, int level);
    // The main opener: the buy question of a protected listing, at `level`.
    static DialogInputPassword* open(int level, std::function<void(const std::string&)> onOk);
    bool initSelf(std::string_view okPicture, std::string_view cancelPicture, std::string_view text, engine::Size size,
                  int level) override;

    void setPasswordDelegate(std::function<void(const Answer&)> delegate) { onAnswer_ = std::move(delegate); }
    void onMenuOkClick() override;

    engine::EditBox& field() const { return *field_; }

private:
    engine::EditBox* field_ = nullptr;
    std::function<void(const Answer&)> onAnswer_;
};
