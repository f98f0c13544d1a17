/*
 * Turns the serialized attachment of a mail into a list of items and answers questions about the
 * whole mailbox from it. createNewEmail supplies mails of the derived type, and the static casts
 * in the lookups and in the bag check rest on that. setAttachment fills a mail's list, which the
 * item getters and the bag check then read.
 */
#include "logic/mail/VXGamePlayerEmail.h"

#include "gamebase/GameComm.h"
#include "gamebase/Rows.h"
#include "proto/obj_email_attachment.pb.h"

namespace {

const RegisterDataModule<VXGamePlayerEmail> registration;

EmailAttach decode(const vx::obj_email_attachmentitem& item)
{
    // The data object is made only when the record carries data for it. Otherwise the pointer
    // stays null and the item has just its id, count and fight value.
    auto data = item.has_data() ? createArticlesData(item.articlesid()) : nullptr;
    if (data)
        data->parseFromString(item.data());
    return {std::move(data), item.cout(), item.articlesid(), item.fightvalue()};
}

} // namespace

void VXGamePlayerEmailItem::setAttachment(const std::string& bytes)
{
    // The old list goes first, so empty or unparsable bytes leave the mail with no attachment
    // instead of a stale one.
    attachment_.reset();
    vx::obj_email_attachment record;
    if (bytes.empty() || !record.ParseFromString(bytes))
        return;
    attachment_.emplace();
    for (const auto& item : record.items())
        attachment_->push_back(decode(item));
}

int VXGamePlayerEmailItem::getAttachmentItemCount() const
{
    return attachment_ ? static_cast<int>(attachment_->size()) : 0;
}

const EmailAttach* VXGamePlayerEmailItem::getAttachmentItem(int index) const
{
    return attachment_ ? rowAt(*attachment_, index) : nullptr;
}

VXGamePlayerEmailItem* VXGamePlayerEmail::getGamePlayerEmailItem(int type, int index) const
{
    return static_cast<VXGamePlayerEmailItem*>(GamePlayerEmail::getGamePlayerEmailItem(type, index));
}

VXGamePlayerEmailItem* VXGamePlayerEmail::getEmailItemByUniqueId(int uniqueId) const
{
    return static_cast<VXGamePlayerEmailItem*>(GamePlayerEmail::getEmailItemByUniqueId(uniqueId));
}

int VXGamePlayerEmail::hasSomethingToDo() const
{
    return static_cast<int>(
        std::ranges::count_if(mails(), [](const auto& mail) { return mail->getUnRead() || mail->hasAttachment(); }));
}

bool VXGamePlayerEmail::canPutInbag() const
{
    std::vector<articleItem> items;
    for (const auto& entry : mails()) {
        const auto& mail = static_cast<const VXGamePlayerEmailItem&>(*entry);
        // getAttachmentItem gives null past the end, which ends the loop. A mail without an
        // attachment gives null at index 0 and adds nothing.
        for (int index = 0; const auto* item = mail.getAttachmentItem(index); ++index)
            items.push_back({item->articleId, item->count});
    }
    return GameComm::hasEnoughCell(items);
}

std::unique_ptr<GamePlayerEmailItem> VXGamePlayerEmail::createNewEmail() const
{
    return std::make_unique<VXGamePlayerEmailItem>();
}
