#pragma once

// The panel in which the player writes a mail to another player, with the list of friends to pick the receiver from.

#include "ControlExt/ui/Modal.h"
#include "engine/Layer.h"

namespace engine {
class EditBox;
class Label;
class MenuItem;
} // namespace engine
class DialogMail;
class VXGamePlayerEmailItem;
struct MailReceiver;

class CCMailReplyNode : public engine::Layer {
public:
    static constexpr int kReceiverTag = 6008;
    static constexpr int kTitleTag = 6010;
    static constexpr int kTextTag = 6013;
    static constexpr int kTextLabelTag = 6014;
    static constexpr int kFriendListTag = 6018;
    static constexpr int kChooseTag = 7005;
    static constexpr int kSendTag = 7006;

    CCMailReplyNode(int priority, DialogMail* window) : priority_(priority - 1), window_(window) {}
    // A receiver, a mail to answer, or neither.
    static CCMailReplyNode* create(int priority, engine::Size size, const MailReceiver* receiver,
                                   const VXGamePlayerEmailItem* answered, DialogMail* window = nullptr);

    void chooseReceiver(int userId, int playerId, const std::string& name);

private:
    void build(const MailReceiver* receiver, const VXGamePlayerEmailItem* answered);
    void onTextBegin(engine::EditBox& box);
    void onTextEnd(engine::EditBox& box);
    void openFriendList();
    void onSend();

    int priority_;
    engine::WeakRef<DialogMail> window_;
    engine::Label* receiverLabel_ = nullptr;
    engine::EditBox* title_ = nullptr;
    engine::EditBox* text_ = nullptr;
    engine::Label* textLabel_ = nullptr;
    engine::MenuItem* choose_ = nullptr;
    int receiverUser_ = 0;
    int receiverPlayer_ = 0;
    bool receiverChosen_ = false;
    bool titleGiven_ = false;
    bool textTouched_ = false;
    bool readyToSend_ = true;
};

// The friends to send a mail to. A touch that begins outside closes it.
class CCFriendListLayer : public ui::Modal {
public:
    static constexpr engine::Size kSize{150, 270};

    CCFriendListLayer(CCMailReplyNode& panel, int priority);
    static CCFriendListLayer* create(CCMailReplyNode& panel, int priority);
    engine::Node& box() const { return *box_; }

private:
    void build();

    engine::WeakRef<CCMailReplyNode> panel_;
    engine::Ref<engine::Node> box_;
};
