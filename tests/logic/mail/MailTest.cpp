/*
 * Checks the mailbox of the logged-in role, both through its own operations and through notices
 * pushed by the server. Operations are sent at once and take effect when settle() has brought the
 * answers, after which the observers and the badge count are compared. The push tests build their
 * notices with mails() and read the box back by index or by id.
 */
#include "logic/mail/VXGamePlayerEmail.h"

#include "gamebase/GamePlayer.h"
#include "gamebase/gm_email/msg_email.pb.h"
#include "support/LoggedInTest.h"

#include <gmock/gmock.h>

namespace {

using Mailbox = VXGamePlayerEmail;
using MailTest = LoggedInTest;

// The attachment is text that does not parse as a record, so a mail built here has to count as one
// without an attachment.
gm::rsp_email mails(gm::OPTTYPE change, std::initializer_list<int> ids)
{
    gm::rsp_email notice;
    notice.set_opttype(change);
    for (const int id : ids) {
        auto& mail = *notice.add_items();
        mail.set_unique_id(id);
        mail.set_type(gm::EMAIL_TYPE_OTHER);
        mail.set_attachment("\xff not a record");
    }
    return notice;
}

TEST_F(MailTest, EachOperationWaitsAndIsToldToItsOwnObserver)
{
    auto& box = roleData<Mailbox>();
    std::vector<int> events;
    Subscriptions subscriptions;
    // Each observer is registered for a single event and writes down that event's number, so the
    // list shows both who was told and when.
    for (const auto event : {Mailbox::kMailboxChanged, Mailbox::kDeleted, Mailbox::kAttachmentTaken, Mailbox::kRead})
        subscriptions += box.regObserver(MakeDelegate([&events, event] { events.push_back(event); }), event);
    box.initDefaultValue();
    settle();
    EXPECT_EQ(box.hasSomethingToDo(), 2);
    EXPECT_EQ(box.getGamePlayerEmailItem(kEmailPlayer, 0)->getSender().name, "Briar");
    EXPECT_EQ(box.getEmailItemByUniqueId(3)->getAttachmentItem(1)->count, 5);

    box.setAlreadyRead(2);
    box.drawAttachment(3);
    box.deleteEmail(1);
    box.deleteEmail(99);
    EXPECT_TRUE(shown.waiting);
    settle();
    EXPECT_FALSE(shown.waiting);
    // The numbers 3, 2 and 1 follow the calls for reading, taking and deleting. Deleting id 99
    // adds no number of its own.
    EXPECT_THAT(events, testing::ElementsAre(0, 3, 0, 2, 0, 1));
    EXPECT_EQ(box.hasSomethingToDo(), 0);
    EXPECT_EQ(box.getEmailItemCount(kEmailAny), 2);
}

TEST_F(MailTest, PushesKeepTheHighestIdFirstAndClearingAddsNothing)
{
    auto& box = roleData<Mailbox>();
    box.initDefaultValue();
    settle();
    // Clearing empties the box and does not add the mail 5 that the notice carries.
    push(mails(gm::OPTTYPE_CLEAR, {5}));
    push(mails(gm::OPTTYPE_ADD, {7, 3, 9, 7}));
    // An update for an id that is not in the box adds nothing, so 8 is missing from the list
    // below.
    push(mails(gm::OPTTYPE_UPDATE, {8}));
    push(mails(gm::OPTTYPE_DELETE, {7}));

    std::vector<int> ids;
    // The index runs until the box returns null, which marks the end of the list.
    for (int index = 0; const auto* mail = box.getGamePlayerEmailItem(kEmailAny, index); ++index)
        ids.push_back(mail->getUniqueID());
    EXPECT_THAT(ids, testing::ElementsAre(9, 3)) << "both mails of id 7 go";
    EXPECT_FALSE(box.getEmailItemByUniqueId(9)->hasAttachment());
}

// An attachment that parses but lists no item (here only a field the record does not know) is no attachment: the
// read mail neither counts on the badge nor holds up its deletion.
TEST_F(MailTest, AnAttachmentWithoutItemsIsNone)
{
    auto& box = roleData<Mailbox>();
    box.initDefaultValue();
    settle();
    // The box is emptied first, so the badge count below depends on the one mail added next.
    push(mails(gm::OPTTYPE_CLEAR, {}));
    auto notice = mails(gm::OPTTYPE_ADD, {4});
    notice.mutable_items(0)->set_attachment(std::string("\x10\x01", 2));
    push(notice);
    const auto* mail = box.getEmailItemByUniqueId(4);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->getAttachmentItemCount(), 0);
    EXPECT_FALSE(mail->hasAttachment());
    EXPECT_EQ(box.hasSomethingToDo(), 0);
}

} // namespace
