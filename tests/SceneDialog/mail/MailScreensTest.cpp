/*
 * Drives the mail window with taps, typed text and pushed notices, then checks what it shows and
 * which requests go out. The helpers open the window and look its parts up in the node tree afresh
 * at each call, while mails() builds the notices that add, change, delete or clear mail. The
 * Catalogue opens its screens with the same helpers as the tests. A test that shows the window
 * enters the main scene first, and it settles after a request where the next step depends on the
 * answer.
 */
#include "SceneDialog/mail/DialogMail.h"

#include "ControlExt/CCRichText.h"
#include "SceneDialog/mail/CCMailInfoNode.h"
#include "SceneDialog/mail/CCMailReplyNode.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameManager.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/gm_email/msg_email.pb.h"
#include "logic/mail/VXGamePlayerEmail.h"
#include "support/Catalogue.h"
#include "support/Growth.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <numeric>

namespace {

using testing::ElementsAre;

// Unique ids of two mails that are in the box before a test adds its own: an unread one from Briar
// and one with attachments.
constexpr int kPlayerMail = 2;
constexpr int kGiftMail = 3;
// The second number is the player id: a mail to Briar goes out with palyerid 19002. openMail hands
// out the address of this constant.
const MailReceiver kBriar{9002, 19002, "Briar"};

// Searches depth first: a child is tried before its own subtree, and that subtree before the next
// sibling. The starting node itself is not tried. The result is a plain pointer into the tree,
// null when nothing matches.
template <class T>
T* descendant(engine::Node& node)
{
    for (const auto& child : node.children()) {
        if (auto* found = dynamic_cast<T*>(child.get()))
            return found;
        if (auto* found = descendant<T>(*child))
            return found;
    }
    return nullptr;
}

// With compose set the window gets Briar as its receiver, otherwise null. The frames run before
// the caller looks anything up.
DialogMail* openMail(ScreenTest& test, bool compose = false)
{
    auto* window = test.show(DialogMail::create(1, compose, compose ? &kBriar : nullptr));
    test.frames();
    return window;
}

// Null unless a DialogMail is open under kTag, so tests that dereference the result at once have
// to call openMail first.
CCMailInfoNode* detail()
{
    auto* window = dynamic_cast<DialogMail*>(GameComm::getSceneLayer(DialogMail::kTag));
    return window ? descendant<CCMailInfoNode>(*window) : nullptr;
}

// Makes one player mail per id, in the order given. The title carries the id, so a row can be
// tapped by its text: id 41 becomes "Note 41". An empty list leaves a notice with just its
// operation, which is what a CLEAR needs.
gm::rsp_email mails(gm::OPTTYPE change, std::initializer_list<int> ids)
{
    gm::rsp_email notice;
    notice.set_opttype(change);
    for (const int id : ids) {
        auto& item = *notice.add_items();
        item.set_unique_id(id);
        item.set_type(gm::EMAIL_TYPE_PLAYER);
        item.set_from_nick("Alder");
        item.set_title(fmt::format("Note {}", id));
        item.set_content("Hi");
    }
    return notice;
}

CCMailLayer* mailList()
{
    auto* window = dynamic_cast<DialogMail*>(GameComm::getSceneLayer(DialogMail::kTag));
    return window ? descendant<CCMailLayer>(*window) : nullptr;
}

// The type given to opens is the class the entry ends on: CCFriendListLayer for the friends list,
// DialogMail for the others.
const Catalogue screens("mail", {
                                    {"inbox",
                                     "Main menu > Mail",
                                     Setting::MainScene,
                                     opens<DialogMail>([](ScreenTest& test) { openMail(test); }),
                                     {"tag:7009", "text:Delete all"}},
                                    // The newest mail, which the box opens on, is the gift.
                                    {"attachments",
                                     "Main menu > Mail > the gift > its whetstones",
                                     Setting::MainScene,
                                     opens<DialogMail>([](ScreenTest& test) {
                                         openMail(test);
                                         // Chosen by id, so the tap on the whetstone does not
                                         // depend on which mail the box opened on.
                                         detail()->showMail(kGiftMail);
                                         test.tap("picture:equip/whetstone.png");
                                     }),
                                     {"tag:7009", "text:Delete all", "tag:7008", "text:Take all"}},
                                    {"compose", "Main menu > Mail > Write", Setting::MainScene,
                                     opens<DialogMail>([](ScreenTest& test) {
                                         openMail(test);
                                         test.tap("tag:7005");
                                     })},
                                    {"compose_to", "Chat > a player > Mail", Setting::MainScene,
                                     opens<DialogMail>([](ScreenTest& test) { openMail(test, true); })},
                                    {"friends", "Main menu > Mail > Write > Friends", Setting::MainScene,
                                     opens<CCFriendListLayer>([](ScreenTest& test) {
                                         openMail(test, true);
                                         test.tap("text:Friends");
                                     })},
                                });

using MailScreens = ScreenTest;

TEST_F(MailScreens, TheTimeLeftIsShownInWholeUnits)
{
    // Days round up and stop at seven: 30 hours are 1.25 days and read 2 d, while 10 days read 7
    // d. Below a minute no number is shown.
    const std::pair<int, std::string> cases[] = {
        {30 * 3600, "Left: 2 d"}, {10 * 86400, "Left: 7 d"}, {7200, "Left: 2 h"}, {300, "Left: 5 min"}, {59, "< 1 min"},
    };
    for (const auto& [seconds, shown] : cases)
        EXPECT_EQ(mailRemainText(seconds), shown) << seconds;
}

TEST_F(MailScreens, AnUnreadMailIsMarkedReadOnceAndAPlayersTextIsShownAsWritten)
{
    enter(Setting::MainScene);
    openMail(*this);
    // The newest first: the gift, then Briar's unread mail.
    tap("text:Hello");
    // This tap comes before the first request is settled and the third comes after it. Neither may
    // send again, so the count stays at one.
    tap("text:Hello");
    EXPECT_EQ(sentCount<gm::req_operateemail>(), 1);
    EXPECT_EQ(lastSent<gm::req_operateemail>().unique_id(), kPlayerMail);
    settle();
    tap("text:Hello");
    EXPECT_EQ(sentCount<gm::req_operateemail>(), 1);

    gm::rsp_email mail;
    auto& item = *mail.add_items();
    item.set_unique_id(10);
    item.set_type(gm::EMAIL_TYPE_PLAYER);
    item.set_from_userid(9001);
    item.set_from_playerid(19001);
    item.set_from_nick("Alder");
    item.set_title("Look");
    // A player's braces must appear as typed, so the expected text is the literal() form of the
    // same string. The gift's {c} markup below reaches the rich text unchanged.
    item.set_content("{f 60}{i comm/coin}big");
    item.set_unread(0);
    push(mail);
    detail()->showMail(10);
    const auto* shown = descendant<CCRichText>(*detail());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), CCRichText::literal("{f 60}{i comm/coin}big"));

    detail()->showMail(kGiftMail);
    EXPECT_EQ(descendant<CCRichText>(*detail())->text(),
              "A few things for the road, with {c #ffffa0}our best wishes{/c}.");
}

TEST_F(MailScreens, ALongMailboxIsListedChangedAndEmptiedInTimeOfItsLength)
{
    enter(Setting::MainScene);
    openMail(*this);
    // Builds one notice for a run of consecutive ids, first to first + length - 1.
    const auto many = [](gm::OPTTYPE change, int first, int length) {
        std::vector<int> ids(length);
        std::iota(ids.begin(), ids.end(), first);
        auto notice = mails(change, {});
        for (const int id : ids)
            *notice.add_items() = mails(change, {id}).items(0);
        return notice;
    };
    const auto& box = roleData<VXGamePlayerEmail>();
    // The box is not empty at the start, so the final count is compared with this one and not with
    // zero.
    const int sample = box.getEmailItemCount(kEmailAny);
    int first = 100'000;
    expectLinearGrowth("the mailbox", 12'000, [&](int length) {
        // The notices are built outside secondsOf, so the measured time covers the handling and
        // not the making of the messages.
        const auto added = many(gm::OPTTYPE_ADD, first, length);
        const auto changed = many(gm::OPTTYPE_UPDATE, first, length);
        const auto removed = many(gm::OPTTYPE_DELETE, first, length);
        // Moves on to unused ids for the next run: a length of 12,000 takes 100,000 to 111,999 and
        // leaves 112,000 as the next first id.
        first += length;
        return secondsOf([&] {
            GameManager::getInstance()->dispatch(added);
            // Tapped while the added mails are still in the box, so the pass over a long mailbox
            // is timed as well.
            tap("text:Delete all");
            GameManager::getInstance()->dispatch(changed);
            GameManager::getInstance()->dispatch(removed);
        });
    });
    EXPECT_EQ(box.getEmailItemCount(kEmailAny), sample);
    EXPECT_EQ(sentCount<gm::req_operateemail>(), 0) << "the gift's attachments are still to be taken";

    // Ids 7, 8 and 9 arrive in that order and are listed in reverse: 9 at index 0, 8 at 1, 7 at 2.
    // The index counts within the type asked for, and -1 means the mail is not in it.
    GameManager::getInstance()->dispatch(many(gm::OPTTYPE_ADD, 7, 3));
    EXPECT_EQ(box.getEmailItemIndex(kEmailAny, 9), 0) << "the newest first";
    EXPECT_EQ(box.getEmailItemIndex(kEmailAny, 7), 2);
    EXPECT_EQ(box.getEmailItemIndex(kEmailSystem, 9), -1) << "of another type";
}

TEST_F(MailScreens, AttachmentsMustBeTakenBeforeDeleting)
{
    enter(Setting::MainScene);
    openMail(*this);
    detail()->showMail(kGiftMail);
    // Deleting the shown mail and deleting all are each refused with tip 268, hence the same text
    // twice and no request.
    tap("tag:7009");
    tap("text:Delete all");
    EXPECT_THAT(tips(), ElementsAre(text({268}), text({268})));
    EXPECT_EQ(sentCount<gm::req_operateemail>(), 0);

    tap("tag:7008");
    EXPECT_EQ(lastSent<gm::req_operateemail>().action(), gm::EMAIL_ACTION_TAKE_ATTACHMENT);
    // The take is settled before the delete is tried again; the same button that was refused above
    // now sends a request.
    settle();
    tap("tag:7009");
    settle();
    EXPECT_EQ(lastSent<gm::req_operateemail>().action(), gm::EMAIL_ACTION_DELETE);
    // The first mail of the tab takes its place.
    EXPECT_NE(detail()->shownMail(), kGiftMail);
    // -1 is what shownMail gives when no mail is shown, so the panel must have moved on to another
    // mail.
    EXPECT_NE(detail()->shownMail(), -1);
}

TEST_F(MailScreens, SendingChecksReceiverTitleAndTextAndNeverSendsTheHint)
{
    enter(Setting::MainScene);
    openMail(*this);
    tap("tag:7005");
    // Each press of send stops at the first thing lacking: 715 without a receiver, 716 once Briar
    // is picked but no title is typed, 231 once the title is there but the text is empty.
    tap("tag:7006");
    tap("text:Friends");
    tap("text:Briar");
    tap("tag:7006");
    tap("tag:6010");
    type("Hi");
    tap("tag:7006");
    EXPECT_THAT(tips(), ElementsAre(text({715}), text({716}), text({231})));
    EXPECT_EQ(sentCount<gm::req_sendemail>(), 0);

    // Opening the text box leaves it empty: the hint is no text.
    tap("tag:6013");
    EXPECT_EQ(find<engine::EditBox>("tag:6013")->text(), "");
    type("See you at the river.");
    tap("tag:7006");
    const auto sent = lastSent<gm::req_sendemail>();
    EXPECT_EQ(sent.title(), "Hi");
    EXPECT_EQ(sent.content(), "See you at the river.");
    EXPECT_EQ(sent.receivers(0).palyerid(), 19002);
    // After the answer the receiver label is back at text 715, so Briar is not carried over into
    // the next mail.
    settle();
    // A fresh panel took its place.
    EXPECT_EQ(find<engine::Label>("tag:6008")->text(), text({715}));
}

TEST_F(MailScreens, FromThePopupTheReceiverIsSetAndATitleIsNotNeeded)
{
    enter(Setting::MainScene);
    openMail(*this, true);
    EXPECT_EQ(find<engine::Label>("tag:6008")->text(), "Briar");
    EXPECT_FALSE(shows("tag:7008"));
    tap("tag:6013");
    type("Hello there");
    // No title was typed, yet the mail goes out; the panel opened with tag:7005 answers the same
    // press with tip 716.
    tap("tag:7006");
    EXPECT_EQ(lastSent<gm::req_sendemail>().content(), "Hello there");
}

TEST_F(MailScreens, AMailIntoAnEmptyTabIsChosenAndShownAndTheChoiceFollowsItsMail)
{
    enter(Setting::MainScene);
    // Cleared before the window opens, so it starts on an empty tab and both the list and the
    // detail report -1.
    push(mails(gm::OPTTYPE_CLEAR, {}));
    openMail(*this);
    ASSERT_NE(mailList(), nullptr);
    EXPECT_EQ(mailList()->chosenMail(), -1);
    EXPECT_EQ(detail()->shownMail(), -1);

    // What one notice should lead to. An empty title means that no mail is shown and the title
    // label is not looked up.
    struct Step {
        gm::rsp_email notice;
        int chosen;
        int chosenIndex;
        std::string title;
    };
    // The steps build on one another, so their order matters. After 21 and 22 arrive the rows are
    // 22, 21, 20, which puts the chosen mail 20 at index 2.
    const Step steps[] = {
        {mails(gm::OPTTYPE_ADD, {20}), 20, 0, "Note 20"},
        // Newer mails come in above; the chosen mail stays chosen, one row lower.
        {mails(gm::OPTTYPE_ADD, {21, 22}), 20, 2, "Note 20"},
        {mails(gm::OPTTYPE_DELETE, {20, 21, 22}), -1, -1, ""},
        // The tab that emptied fills again.
        {mails(gm::OPTTYPE_ADD, {30}), 30, 0, "Note 30"},
    };
    for (const auto& [notice, chosen, chosenIndex, title] : steps) {
        push(notice);
        frames();
        EXPECT_EQ(mailList()->chosenMail(), chosen) << chosen;
        EXPECT_EQ(mailList()->chosenIndex(), chosenIndex) << chosen;
        if (!title.empty())
            EXPECT_EQ(find<engine::Label>("tag:7033")->text(), title);
    }
    EXPECT_EQ(detail()->shownMail(), 30);
}

TEST_F(MailScreens, AReaderKeepsThePlaceInALongMailWhenOtherMailArrives)
{
    enter(Setting::MainScene);
    push(mails(gm::OPTTYPE_CLEAR, {}));
    auto notice = mails(gm::OPTTYPE_ADD, {40});
    std::string letter;
    // Sixty lines make the text much taller than its view, which the check on top below relies on.
    for (int line = 1; line <= 60; ++line)
        letter += fmt::format("Line {} of a long letter that runs over many lines of the text area.\n", line);
    notice.mutable_items(0)->set_content(letter);
    push(notice);
    openMail(*this);
    ASSERT_EQ(detail()->shownMail(), 40);
    // Looks the view up at each use, so the checks read the one on show after a notice or a change
    // of mail.
    auto textView = [this] { return find<engine::ScrollView>("tag:7035"); };
    ASSERT_NE(textView(), nullptr);
    // The smallest offset is the top of the text. With top under -200, an offset of top + 150 is
    // still below -50, so the reader is partway down and not at either end.
    const float top = textView()->minContainerOffset().y;
    ASSERT_LT(top, -200);
    EXPECT_EQ(textView()->contentOffset().y, top);
    textView()->setContentOffset({0, top + 150});

    push(mails(gm::OPTTYPE_ADD, {41}));
    frames();
    ASSERT_EQ(detail()->shownMail(), 40);
    EXPECT_EQ(textView()->contentOffset().y, top + 150);

    // Another mail is read from its top.
    tap("text:Note 41");
    EXPECT_EQ(detail()->shownMail(), 41);
    // Compared with its own minimum, since a text as short as "Hi" need not have the minimum of
    // the long letter.
    EXPECT_EQ(textView()->contentOffset().y, textView()->minContainerOffset().y);
}

} // namespace
