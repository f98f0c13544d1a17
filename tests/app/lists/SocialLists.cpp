// Mail, friends, gifts, teams and the gang.

#include "app/lists/ListCase.h"

#include "SceneDialog/mail/CCMailInfoNode.h"
#include "SceneDialog/mail/DialogMail.h"
#include "engine/Label.h"
#include "gamebase/gm_email/msg_email.pb.h"

namespace listcases {

namespace {

// Mail: the server adds, updates and deletes mails by pushes.

void pushMails(ScreenTest& test, const Rows& rows, gm::OPTTYPE operation)
{
    if (rows.empty() && operation != gm::OPTTYPE_CLEAR)
        return;
    gm::rsp_email mails;
    mails.set_opttype(operation);
    for (const Row& row : rows) {
        auto& mail = *mails.add_items();
        mail.set_unique_id(row.id);
        mail.set_type(gm::EMAIL_TYPE_SYSTEM);
        mail.set_title(row.name);
        mail.set_content("A letter.");
        mail.set_sendtime(static_cast<int>(EngineTest::kStartTime));
        mail.set_deltime(static_cast<int>(EngineTest::kStartTime) + 86400);
        mail.set_unread(0);
    }
    test.push(mails);
}

void serveMails(ScreenTest& test, const Rows& before, const Rows& after)
{
    if (after.empty()) {
        pushMails(test, {}, gm::OPTTYPE_CLEAR);
        return;
    }
    pushMails(test, removed(before, after), gm::OPTTYPE_DELETE);
    pushMails(test, changed(before, after), gm::OPTTYPE_UPDATE);
    pushMails(test, added(before, after), gm::OPTTYPE_ADD);
}

std::string labelText(const engine::Node* node)
{
    const auto* label = dynamic_cast<const engine::Label*>(node);
    return label ? label->text() : "";
}

const ListCase mail{
    .name = "mail",
    .screen = "DialogMail",
    .serve = serveMails,
    .open = [](ScreenTest&) { DialogMail::open(1); },
    .count = [](ScreenTest& test) { return tableCells(test.find("class:CCMailLayer")); },
    .chosen =
        [](ScreenTest& test) {
            const auto* list = test.find<CCMailLayer>("class:CCMailLayer");
            return list ? list->chosenMail() : kNone;
        },
    .choice = Choice::ARowWhenThereIsOne,
    .chosenShown = [](ScreenTest& test) { return labelText(test.find("tag:7033")); },
};

} // namespace

std::vector<ListCase> socialCases()
{
    return {mail};
}

} // namespace listcases
