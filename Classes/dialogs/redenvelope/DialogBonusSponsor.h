#pragma once

// The dialog that sends a red envelope: an amount of bought rubies split into 5 or 10 shares, with a wish, into the
// chat channel that the chat window gives. A sent envelope is reported to the callback, which announces it.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"
#include "engine/EditBox.h"
#include "engine/Menu.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vx {
class rsp_sendredenvelope;
}

class DialogBonusSponsor : public ui::Modal, public engine::EditBoxDelegate {
public:
    enum Tag { kFiveTag = 100005, kTenTag = 100006, kAmountTag = 100050, kWishTag = 100051 };
    static constexpr int kCurrency = 10030001;

    struct ST_BonusInfo {
        int envelopeId = 0;
        std::string name;
        std::string tip;
        std::uint32_t time = 0; // handed on to the announcement as it came
    };
    using Callback = std::function<void(const ST_BonusInfo&)>;

    DialogBonusSponsor(int level, int channel);
    static DialogBonusSponsor* create(int level, int channel);
    // The chat window's red-envelope button: on the window, at the next level.
    static DialogBonusSponsor* open(ui::Parent host, int level, int channel, Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    int count() const { return count_; }
    // The value that the request carries for a channel.
    static int envelopeType(int channel);
    // What the amount box holds after the player typed `typed` with `count` shares; empty stays empty.
    static std::string guardAmount(const std::string& typed, int count);

    void editBoxTextChanged(engine::EditBox& box, const std::string& text) override;
    void editBoxReturn(engine::EditBox&) override {}

private:
    void buildLayout();
    void selectCount(int count);
    void onClickSend();
    void onRspSend(const vx::rsp_sendredenvelope& answer);

    int channel_ = 0;
    int count_ = 5;
    int lastEnvelopeId_ = 0;
    Callback callback_;
    engine::WeakRef<engine::EditBox> amount_;
    engine::WeakRef<engine::EditBox> wish_;
    engine::WeakRef<engine::Menu> countMenu_;
};
