#pragma once

// The mailbox: three tabs of mails on the left, the chosen mail or the compose panel on the right.

#include "dialogs/DialogSceneComm.h"
#include "gamebase/Observers.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class TableView;
}
class VXGamePlayerEmailItem;

// The time that a mail has left, as its row shows it.
std::string mailRemainText(int seconds);

// Whom a mail goes to.
struct MailReceiver {
    int userId = 0;
    int playerId = 0;
    std::string name;
};

// The mails of one tab. It tells its window which mail was tapped.
class CCMailLayer : public engine::Layer {
public:
    CCMailLayer(int type, int level) : type_(type), level_(level) {}
    static CCMailLayer* create(int type, engine::Size size, int level, std::function<void(int mailId)> onPick);

    int chosenMail() const { return chosenId_; }
    int chosenIndex() const { return chosenIndex_; }
    void chooseIndex(int index);
    // Told after every update of the mailbox with the chosen mail, -1 for none.
    void onUpdated(std::function<void(int mailId)> told) { onUpdated_ = std::move(told); }

private:
    void build(std::function<void(int mailId)> onPick);
    void fillRow(engine::Node& cell, int index);
    void onTouchRow(int index);
    void onMailboxChanged();
    int indexOf(int mailId) const;
    void onDrawAll();
    void onDeleteAll();

    int type_;
    int level_;
    int chosenIndex_ = -1;
    int chosenId_ = -1;
    int shownCount_ = 0;
    float cellHeight_ = 0;
    engine::TableView* table_ = nullptr;
    std::function<void(int mailId)> onPick_;
    std::function<void(int mailId)> onUpdated_;
    Subscription changes_;
};

class DialogMail : public DialogSceneComm {
public:
    static constexpr int kTag = 1110005;
    static constexpr int kDetailTag = 2000;
    static constexpr int kComposeTag = 2001;
    static constexpr int kTabMenuTag = 2002;

    explicit DialogMail(int level) : DialogSceneComm(level) {}
    // With a receiver the compose panel is shown at once, addressed to it.
    static DialogMail* create(int level, bool compose = false, const MailReceiver* receiver = nullptr);
    static DialogMail* open(int level, bool compose = false, const MailReceiver* receiver = nullptr);

    // The compose panel in place of the detail view; to answer a mail, or empty.
    void openCompose(const VXGamePlayerEmailItem* answered);
    void openCompose(const MailReceiver& receiver);
    // The detail view of the mail, made anew when the compose panel took its place.
    void showMail(int mailId);
    int tabType() const { return tabType_; }

private:
    bool initItem(bool compose, const MailReceiver* receiver);
    void ClickTab(int type);
    engine::Size sidePanelSize() const;
    void placeSidePanel(engine::Node* panel, int tag);

    int tabType_ = 0;
    engine::Node* background_ = nullptr;
    CCMailLayer* list_ = nullptr;
};
