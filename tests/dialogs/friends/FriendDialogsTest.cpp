/*
 * Exercises the windows for adding a friend, deleting one and sending a gift, from typed or tapped
 * input to the request sent and the tips shown. The gift tests depend on the bag, which gets its
 * bouquets when takeWelcomeGift draws a mail attachment; whether that happens before or after the
 * window opens is part of what they check. Two further tests pin the positions and sizes of the
 * gift fields and of the list that opens from them.
 */
#include "dialogs/friends/DialogAddFriend.h"
#include "dialogs/friends/DialogSendGift.h"

#include "ControlExt/CCRichText.h"
#include "engine/ScrollView.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/gm_email/msg_email.pb.h"
#include "gamebase/gm_friend/msg_friend.pb.h"
#include "logic/mail/VXGamePlayerEmail.h"
#include "support/Catalogue.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

constexpr int kGiftMail = 3;

// The welcome mail holds ten bouquets.
void takeWelcomeGift(ScreenTest& test)
{
    // The settle matters: until the server has answered, the bouquets are not in the bag and the
    // gift window has nothing to offer.
    roleData<VXGamePlayerEmail>().drawAttachment(kGiftMail);
    test.settle();
}

// Searches depth first, testing a child before its own children, and returns the first match or
// null. The starting node itself is not tested.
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

const Catalogue
    screens("friends",
            {
                {"add", "Chat > a player > Add friend", Setting::MainScene, opens<DialogAddFriend>(1)},
                {"delete",
                 "Chat > a friend > Delete",
                 Setting::MainScene,
                 opensOn<DialogDelFriend>(2, 9002, 19002, std::string("Briar")),
                 {"picture:commBtn/sure.png"}},
                {"gift",
                 "Chat > a friend > Gift",
                 Setting::MainScene,
                 opens<DialogSendGift>([](ScreenTest& test) {
                     // The gift is drawn first so that the window opens with something to choose.
                     takeWelcomeGift(test);
                     ASSERT_NE(DialogSendGift::open(2, "Briar", 9002, 19002), nullptr);
                     test.settle();
                 }),
                 {"text:Give"}},
                {"gift_none", "Bag > a gift > Give", Setting::MainScene, opens<DialogSendGift>(2, nullptr, 0, 0)},
                {"gift_friends", "Bag > a gift > Give > the friend field", Setting::MainScene,
                 opens<DialogContent>([](ScreenTest& test) {
                     ASSERT_NE(DialogSendGift::open(2, nullptr, 0, 0), nullptr);
                     test.settle();
                     // This is the friend field; tapping it opens the list that the entry is
                     // about.
                     test.tap("tag:500010");
                 })},
            });

using FriendDialogs = ScreenTest;

TEST_F(FriendDialogs, AddingChecksTheNameAndTheHintIsNoName)
{
    enter(Setting::MainScene);
    show(DialogAddFriend::create(1));
    // Three refusals follow, each adding one tip and keeping the window open: nothing typed, then
    // the nickname kNickname, then Alder, who is in the friend list.
    tap("tag:2");
    tap("tag:1");
    type(kNickname);
    tap("tag:2");
    tap("tag:1");
    type("Alder");
    tap("tag:2");
    EXPECT_THAT(tips(), ElementsAre(text({271}), text({550}), text({520})));
    EXPECT_EQ(sentCount<gm::req_add_friend_by_name>(), 0);

    tap("tag:1");
    type("Hazel");
    tap("tag:2");
    // The earlier entries are not part of the name, so a new entry replaces the old text.
    EXPECT_EQ(lastSent<gm::req_add_friend_by_name>().nickname(), "Hazel");
    EXPECT_FALSE(shows("class:DialogAddFriend"));
}

TEST_F(FriendDialogs, TheDeleteQuestionShowsTheNameAsWrittenAndRemovesOnOk)
{
    enter(Setting::MainScene);
    // The name contains rich text markup on purpose. It has to pass through literal, or the braces
    // would be read as a command and vanish from the question.
    auto* question = show(DialogDelFriend::create(2, 9002, 19002, "{f 60}Briar"));
    const auto* rich = descendant<CCRichText>(*question);
    ASSERT_NE(rich, nullptr);
    EXPECT_NE(rich->text().find("{c #ff0000}" + CCRichText::literal("{f 60}Briar") + "{/c}"), std::string::npos);
    tap("picture:commBtn/sure.png");
    const auto removal = lastSent<gm::req_operatefriend>();
    EXPECT_EQ(removal.action(), gm::req_operatefriend::ACT_DEL);
    // The removal names the role by its player id, 19002, and not by the user id 9002.
    EXPECT_EQ(removal.buddy_playerid(), 19002);
    EXPECT_FALSE(shows("class:DialogDelFriend"));
}

TEST_F(FriendDialogs, GiftChoicesFollowTheBag)
{
    enter(Setting::MainScene);
    // The window opens on a bag without gifts: it shows a notice in place of a choice, and Give
    // ends in a tip.
    auto* dialog = show(DialogSendGift::create(2, nullptr, 0, 0));
    EXPECT_TRUE(dialog->giftChoices().empty());
    EXPECT_TRUE(shows("text:" + text({426})));
    tap("text:Give");
    EXPECT_THAT(tips(), ElementsAre(text({796})));

    // The bag is filled while the window is open, and the choices must follow without reopening
    // it. The first one, a single bouquet, is selected at once.
    takeWelcomeGift(*this);
    ASSERT_EQ(dialog->giftChoices().size(), 2U);
    EXPECT_EQ(dialog->giftChoices()[0].amount, 1);
    EXPECT_EQ(dialog->giftChoices()[1].amount, 9);
    EXPECT_TRUE(shows("text:Bouquet X 1"));
}

TEST_F(FriendDialogs, AGiftGoesToTheRolePickedWithBothIds)
{
    enter(Setting::MainScene);
    takeWelcomeGift(*this);
    auto* dialog = show(DialogSendGift::create(2, nullptr, 0, 0));
    // Not a role of the account that is on the list.
    dialog->chooseFriend({9001, 19999});
    EXPECT_THAT(tips(), ElementsAre(text({425})));
    // User id 9001 does exist in the list, but with player id 19001. Both ids must match, so the
    // receiver stays unset.
    EXPECT_EQ(dialog->receiver().userId, 0);

    // The friend and then the gift are picked from their lists; the request must carry both ids of
    // the friend and the amount of the picked row.
    tap("tag:500010");
    tap("text:Alder");
    EXPECT_EQ(dialog->receiver().playerId, 19001);
    tap("tag:500020");
    tap("text:Bouquet X 9");
    tap("text:Give");
    const auto gift = lastSent<gm::req_friend_sendgift>();
    EXPECT_EQ(gift.buddy_userid(), 9001);
    EXPECT_EQ(gift.buddy_playerid(), 19001);
    EXPECT_EQ(gift.articlesid(), 20000001);
    EXPECT_EQ(gift.articlescount(), 9);
    settle();
    // One bouquet is left.
    ASSERT_EQ(dialog->giftChoices().size(), 1U);
    // Sending does not close the window: of ten bouquets nine are gone, and the last one can still
    // be given.
    EXPECT_NE(dialog->parent(), nullptr);
}

TEST_F(FriendDialogs, TheFieldsStandAt117AndTheirArrowsInsideThePanel)
{
    enter(Setting::MainScene);
    show(DialogSendGift::create(2, nullptr, 0, 0));
    auto* panel = find(fmt::format("tag:{}", DialogSendGift::kPanelTag));
    ASSERT_NE(panel, nullptr);
    for (const int tag : {DialogSendGift::kFriendFieldTag, DialogSendGift::kGiftFieldTag}) {
        auto* field = find(fmt::format("tag:{}", tag));
        ASSERT_NE(field, nullptr);
        // The field's origin is converted into panel coordinates, so the check does not depend on
        // where the panel stands on screen.
        EXPECT_NEAR(panel->toLocal(field->toWorld({0, 0})).x, 117, 0.01f) << tag;
    }
    const auto arrows = findAll("picture:comm/down.png");
    ASSERT_EQ(arrows.size(), 2U);
    for (const auto* arrow : arrows) {
        const auto middle = panel->toLocal(arrow->toWorld(arrow->size().center()));
        EXPECT_NEAR(middle.x, 448.5f, 0.01f);
        // Eight to the right of the arrow's middle, at 456.5, there must still be more than 15
        // left to the panel's edge.
        EXPECT_LT(middle.x + 8, panel->width() - 15);
    }
}

TEST_F(FriendDialogs, TheGiftFieldsKeepTheirSizeWhenTouchedAndTheListHangsFromTheirMiddle)
{
    enter(Setting::MainScene);
    takeWelcomeGift(*this);
    show(DialogSendGift::create(2, nullptr, 0, 0));
    for (const int tag : {DialogSendGift::kFriendFieldTag, DialogSendGift::kGiftFieldTag}) {
        auto* field = find(fmt::format("tag:{}", tag));
        ASSERT_NE(field, nullptr);
        const auto [width, height] = field->size();
        // The scale is read between press and release, because a button that grows under the
        // finger would be back at its normal size after the release. The release then opens the
        // list.
        press(field->toWorld({width / 2, height / 2}));
        EXPECT_EQ(field->scaleX(), 1.0f) << tag;
        release();
        auto* list = find<DialogContent>("class:DialogContent");
        ASSERT_NE(list, nullptr) << tag;
        // The list's top left lies on the field's left middle, where the field is placed.
        const auto listTopLeft = list->box().toWorld({0, list->box().height()});
        // The y axis points up, so a box's top lies at its height and a field's middle at half of
        // it.
        const auto fieldLeftMiddle = field->toWorld({0, height / 2});
        EXPECT_NEAR(listTopLeft.x, fieldLeftMiddle.x, 0.01f) << tag;
        EXPECT_NEAR(listTopLeft.y, fieldLeftMiddle.y, 0.01f) << tag;
        // The rows scroll in a view 140 × 1.3 high, in the middle of the 150 × 1.3 box.
        const engine::ScrollView* view = nullptr;
        // Keeps the first scroll view among the direct children; once one is found, the later ones
        // are passed over.
        for (const auto& child : list->box().children())
            view = view ? view : dynamic_cast<const engine::ScrollView*>(child.get());
        ASSERT_NE(view, nullptr) << tag;
        EXPECT_NEAR(view->height(), 140 * 1.3f, 0.01f) << tag;
        // The box is 195 high and the view 182, which leaves 13, or 6.5 below and above.
        EXPECT_NEAR(view->y(), 6.5f, 0.01f) << tag;
        // The list has to be gone before the next round, or find could return the old one and the
        // press could land on it.
        list->removeFromParent();
        frames();
    }
}

} // namespace
