#pragma once

// The chosen mail: sender, title, text and attachments, with the buttons to draw, answer and delete.

#include "engine/Layer.h"
#include "gamebase/Observers.h"

namespace engine {
class Label;
class MenuItem;
class ScrollView;
} // namespace engine
class DialogMail;
class VXGamePlayerEmailItem;

class CCMailInfoNode : public engine::Layer {
public:
    static constexpr int kWriteTag = 7005;
    static constexpr int kAnswerTag = 7006;
    static constexpr int kDrawTag = 7008;
    static constexpr int kDeleteTag = 7009;
    static constexpr int kSlots = 6;

    CCMailInfoNode(int level, int type, DialogMail* window) : level_(level), type_(type), window_(window) {}
    static CCMailInfoNode* create(int mailId, int level, engine::Size size, int type, DialogMail* window = nullptr);

    int shownMail() const { return mailId_; }
    void showMail(int mailId);
    // Shows the mail again after the mailbox changed; a player reading it keeps the place in its text.
    void refreshMail(int mailId);

private:
    void build(engine::Size size);
    void buildTopRows();
    void buildAttachmentStrip();
    void buildMenu();
    void showText(const VXGamePlayerEmailItem* mail);
    void showAttachments(const VXGamePlayerEmailItem& mail);
    void clear();
    // The remembered mail when the tab has it, else the tab's first. -1 when the tab is empty.
    int pickMail() const;
    void openAttachment(int index);
    void onDraw();
    void onDelete();
    void onWrite(bool answer);
    int priority() const { return -1000 * level_ - 1; }

    int level_;
    int type_;
    int mailId_ = -1;
    engine::WeakRef<DialogMail> window_;
    engine::Label* sender_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Node* textArea_ = nullptr;
    engine::Node* strip_ = nullptr;
    engine::Node* emptyRow_ = nullptr;
    engine::ScrollView* slots_ = nullptr;
    engine::MenuItem* draw_ = nullptr;
    engine::MenuItem* answer_ = nullptr;
    Subscriptions observers_;
};
