#pragma once

// The game's mailbox, in which attachments are items.

#include "gamebase/gm_articles/GameArticles.h"
#include "gamebase/gm_email/GamePlayerEmail.h"

#include <optional>

struct EmailAttach {
    std::unique_ptr<GamePlayerArticlesData> data; // null for an item that has none of its own
    int count = 0;
    int articleId = 0;
    int fightValue = 0;
};

class VXGamePlayerEmailItem : public GamePlayerEmailItem {
public:
    void setAttachment(const std::string& bytes) override;
    // An attachment that lists no item is none: there is nothing to take.
    bool hasAttachment() const override { return attachment_ && !attachment_->empty(); }

    int getAttachmentItemCount() const;
    // Null outside the list.
    const EmailAttach* getAttachmentItem(int index) const;

private:
    std::optional<std::vector<EmailAttach>> attachment_;
};

class VXGamePlayerEmail : public DataModule<VXGamePlayerEmail, GamePlayerEmail> {
public:
    VXGamePlayerEmailItem* getGamePlayerEmailItem(int type, int index) const;
    VXGamePlayerEmailItem* getEmailItemByUniqueId(int uniqueId) const;
    bool hasTheEmailItem(int uniqueId) const { return getEmailItemByUniqueId(uniqueId) != nullptr; }

    // The number of mails that are unread or have an attachment.
    int hasSomethingToDo() const;
    // Whether the bag has room for the attachments of all mails.
    bool canPutInbag() const;

private:
    std::unique_ptr<GamePlayerEmailItem> createNewEmail() const override;
};
