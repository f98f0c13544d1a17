#pragma once

// Giving a gift item from the bag to a friend: the receiver and the gift are picked in two drop-down lists.

#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/PickList.h"
#include "gamebase/Observers.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
}

class DialogSendGift : public ui::Modal {
public:
    static constexpr int kPanelTag = 500000;
    static constexpr int kFriendFieldTag = 500010;
    static constexpr int kGiftFieldTag = 500020;
    static constexpr int kFirstGift = 20'000'001;
    static constexpr int kLastGift = 20'000'010;

    struct GiftChoice {
        int seqId = 0;
        int amount = 0;
        std::string name;
        bool operator==(const GiftChoice& other) const { return seqId == other.seqId && amount == other.amount; }
    };
    struct Friend {
        int userId = 0;
        int playerId = 0;
    };

    explicit DialogSendGift(int level) : Modal(ui::Level{level}) {}
    // A null name: no receiver yet.
    static DialogSendGift* create(int level, const char* name, int userId, int playerId);
    static DialogSendGift* open(int level, const char* name, int userId, int playerId);

    const std::vector<GiftChoice>& giftChoices() const { return choices_; }
    const GiftChoice& chosenGift() const { return chosen_; }
    const Friend& receiver() const { return receiver_; }

    void chooseFriend(Friend chosen);
    void chooseGift(int index);

private:
    void build(const char* name);
    void buildField(engine::Node& panel, float y, int tag, engine::Label*& shown, int kind);
    void rebuildGiftChoices();
    void openList(int kind);
    void onSend();

    Friend receiver_;
    GiftChoice chosen_;
    std::vector<GiftChoice> choices_;
    engine::Label* receiverLabel_ = nullptr;
    engine::Label* giftLabel_ = nullptr;
};

// The drop-down list under a field of the gift dialog. A touch that begins outside it closes it.
class DialogContent : public ui::PickList {
public:
    enum Kind { kFriends = 1, kGifts = 2 };

    DialogContent(int level, Kind kind, std::function<void(Kind, int value)> callback, DialogSendGift& dialog);
    static DialogContent* create(int level, Kind kind, std::function<void(Kind, int value)> callback,
                                 DialogSendGift& dialog);

private:
    void pick(int index);

    Kind kind_;
    std::function<void(Kind, int)> callback_;
    engine::WeakRef<DialogSendGift> dialog_;
    std::vector<DialogSendGift::Friend> friends_;
};
