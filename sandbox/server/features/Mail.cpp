// The mailbox, and mail between roles.

#include "gamebase/gm_email/msg_email.pb.h"
#include "proto/obj_email_attachment.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Feature.h"
#include "server/features/Inventory.h"

namespace sandbox {
namespace {

constexpr int kKeptSeconds = 7 * 24 * 3600;

void postmark(Server& server, gm::ObjMail& mail)
{
    mail.set_sendtime(server.now());
    mail.set_deltime(server.now() + kKeptSeconds);
}

// The sample mails get their dates and their attachments on first sight.
gm::rsp_email& mailbox(Server& server, Role& role)
{
    // Held by reference, so the dates and attachments filled in below stay in the role's box.
    auto& box = role.table<gm::rsp_email>("mail/box");
    for (gm::ObjMail& mail : *box.mutable_items()) {
        // The send time marks a mail as prepared. Until then the attachment field names a table,
        // afterwards it holds the serialized attachment; a second pass would take those bytes for
        // a table name.
        if (mail.has_sendtime())
            continue;
        postmark(server, mail);
        if (mail.has_attachment())
            mail.set_attachment(server.table<vx::obj_email_attachment>(mail.attachment()).SerializeAsString());
    }
    return box;
}

void push(Session& session, gm::OPTTYPE change, const gm::ObjMail& mail)
{
    gm::rsp_email notice;
    notice.set_opttype(change);
    *notice.add_items() = mail;
    session.send(notice);
}

// A mail without an attachment yields no items and succeeds. The attachment is cleared after
// give() has worked, so a full bag leaves it in the mail for another try.
bool takeAttachment(Session& session, gm::ObjMail& mail)
{
    vx::obj_email_attachment attachment;
    attachment.ParseFromString(mail.attachment());
    Items items;
    for (const auto& item : attachment.items())
        items.push_back({item.articlesid(), item.cout()});
    if (!items.empty() && !give(session, items))
        return false;
    mail.clear_attachment();
    return true;
}

bool operate(Session& session, const gm::req_operateemail& request)
{
    const gm::EmailAction action = request.action();
    const bool deletes = action == gm::EMAIL_ACTION_DELETE || action == gm::EMAIL_ACTION_DELETE_ALL;
    const bool forAll = action == gm::EMAIL_ACTION_DELETE_ALL || action == gm::EMAIL_ACTION_TAKE_ALL_ATTACHMENTS;

    auto& mails = *mailbox(session.server(), session.role()).mutable_items();
    bool done = false;
    // Backwards, because a deletion moves the later mails down: after deleting index 2 the loop
    // goes on at 1, which has not moved.
    for (int index = mails.size() - 1; index >= 0; --index) {
        gm::ObjMail& mail = mails[index];
        if (!forAll && mail.unique_id() != request.unique_id())
            continue;
        // An action other than deleting or reading takes the attachment. When taking all, a full
        // bag ends the loop here: mails later in the list keep what was done to them, earlier ones
        // are untouched, and the result is false.
        if (!deletes && action != gm::EMAIL_ACTION_READ && !takeAttachment(session, mail))
            return false;
        mail.set_unread(0);
        // Sent before the deletion, since mail refers into the list.
        push(session, deletes ? gm::OPTTYPE_DELETE : gm::OPTTYPE_UPDATE, mail);
        if (deletes)
            mails.DeleteSubrange(index, 1);
        done = true;
    }
    // False when no mail had the requested id or the box was empty.
    return done;
}

void onOperate(Session& session, const gm::req_operateemail& request)
{
    gm::rsp_operateemail answer;
    answer.set_unique_id(request.unique_id());
    answer.set_action(request.action());
    answer.set_result(operate(session, request));
    session.send(answer);
}

void deliver(Session& sender, Role& receiver, const gm::req_sendemail& request)
{
    auto& box = mailbox(sender.server(), receiver);
    // The new id is one above the highest in this box, so ids are unique within a box and an empty
    // box starts at 1.
    int highestId = 0;
    for (const auto& held : box.items())
        highestId = std::max(highestId, held.unique_id());

    gm::ObjMail& mail = *box.add_items();
    mail.set_unique_id(highestId + 1);
    mail.set_type(gm::EMAIL_TYPE_PLAYER);
    mail.set_from_userid(sender.userId());
    mail.set_from_playerid(sender.playerId());
    mail.set_from_nick(sender.role().record().nickname());
    mail.set_title(request.title());
    mail.set_content(request.content());
    mail.set_unread(1);
    // The send time set here also makes mailbox() pass this mail by later on.
    postmark(sender.server(), mail);
    // A receiver without a session finds the mail on the next req_email.
    if (Session* session = sender.server().sessionOf(receiver.playerId()))
        push(*session, gm::OPTTYPE_ADD, mail);
}

void onSend(Session& session, const gm::req_sendemail& request)
{
    for (const auto& receiver : request.receivers()) {
        // Ids without a role are passed over, and the other receivers still get the mail.
        if (Role* role = session.server().accounts().findRole(receiver.palyerid()))
            deliver(session, *role, request);
    }
    session.tip("The mail was sent.");
}

const Feature feature([](Server& server) {
    server.on<gm::req_email>(
        [](Session& session, const gm::req_email&) { session.send(mailbox(session.server(), session.role())); });
    server.on(onOperate);
    server.on(onSend);
});

} // namespace
} // namespace sandbox
