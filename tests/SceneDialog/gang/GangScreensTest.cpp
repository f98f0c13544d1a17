/*
 * Drives the gang window and the dialogs around it as a player would, and checks what is shown,
 * which requests leave the client and which tips appear. The helpers at the top bring the role
 * into a post, out of its gang or to a tab, and serve both the catalogue of screens and the tests.
 * The client's gang data and the server's tables are separate: a pushed notice changes only the
 * former, so a helper that needs later answers to agree changes the table too. Most tests set post
 * and membership first, then open the window, then compare request counts before and after an
 * action.
 */
#include "ControlExt/CCRichText.h"
#include "SceneDialog/gang/DialogGangTask.h"
#include "SceneDialog/gang/DialogGangWar.h"
#include "SceneDialog/gang/DialogSceneGang.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/gang/DialogAddEnemyGang.h"
#include "dialogs/gang/DialogApplyFor.h"
#include "dialogs/gang/DialogAppoint.h"
#include "dialogs/gang/DialogCreateGang.h"
#include "dialogs/gang/DialogJoin.h"
#include "dialogs/gang/DialogQuickBuy.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/NineSlice.h"
#include "engine/ScrollView.h"
#include "engine/Selector.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/tasks/VXGamePlayerTask.h"
#include "proto/msg_gang.pb.h"
#include "proto/msg_gangwar.pb.h"
#include "support/Catalogue.h"
#include "support/Growth.h"
#include "support/ProcessorTime.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <optional>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

VXGamePlayerGang& gangData()
{
    return roleData<VXGamePlayerGang>();
}

// The role's post, as the gang module has it. A role that does not chair the gang leaves the chair to Alder, so that
// the gang keeps one chairman.
void setOwnPost(ScreenTest& test, vx::GANG_CLASS post)
{
    // The notice reaches only the client; the server's own table is not changed here. Both posts
    // travel in one notice, so the client does not settle in between with two chairmen or with
    // none.
    vx::rsp_my_gang notice;
    const auto appoint = [&notice](int userId, int playerId, vx::GANG_CLASS to) {
        auto& member = *notice.add_member();
        member.set_action(vx::obj_gang_member::ACTION_UPDATE_MEMBER);
        member.set_gangid(1);
        member.set_userid(userId);
        member.set_playerid(playerId);
        member.set_class_(to);
    };
    appoint(GameTest::kUserId, GameTest::kPlayerId, post);
    if (post != vx::GANG_CLASS_CHAIRMAN)
        appoint(9001, 19001, vx::GANG_CLASS_CHAIRMAN);
    test.push(notice);
}

void leaveGang(ScreenTest& test)
{
    // Leaves by the real request instead of a pushed notice, so the server drops the role as well
    // and the next gang list counts the gang without it: 3 members instead of 4.
    gangData().sendMsgOptGane(vx::req_opt_gang::OPT_EXIT);
    test.settle();
}

DialogSceneGang* openWindow(ScreenTest& test)
{
    auto* window = DialogSceneGang::open(1);
    test.settle();
    return window;
}

DialogSceneGang* openMembers(ScreenTest& test, vx::GANG_CLASS post)
{
    // The post is set before the window opens, because it decides which buttons the members tab
    // gets.
    setOwnPost(test, post);
    auto* window = openWindow(test);
    test.tap("tag:40003");
    return window;
}

void openWar(ScreenTest& test, bool enrolled)
{
    if (enrolled) {
        vx::rsp_my_gang notice;
        notice.mutable_mygang()->set_action(vx::obj_gang::ACTION_UPDATE_GANG);
        notice.mutable_mygang()->set_gangid(1);
        notice.mutable_mygang()->set_gangwarenroll(true);
        // The notice changes what the client holds now, and the table changes what the server
        // answers later. With only one of them, a fresh answer could undo the enrolment.
        test.serverRole().table<vx::rsp_my_gang>("gang/mine").mutable_mygang()->set_gangwarenroll(true);
        test.push(notice);
    }
    openWindow(test);
    test.tap("tag:40004");
}

// Each entry gives a name, the way a player gets there, the setting and an opener whose type names
// the dialog expected at the end. The openers reuse the helpers of the tests, so a changed tag or
// tab has to be corrected in one place for both.
const Catalogue screens(
    "gang",
    {
        {"list", "Main menu > Guild, without a guild", Setting::MainScene, opens<DialogSceneGang>([](ScreenTest& test) {
             leaveGang(test);
             openWindow(test);
         })},
        {"info", "Main menu > Guild", Setting::MainScene, opens<DialogSceneGang>(1)},
        {"members_chairman", "Main menu > Guild > Members, as the chairman", Setting::MainScene,
         opens<DialogSceneGang>([](ScreenTest& test) { openMembers(test, vx::GANG_CLASS_CHAIRMAN); })},
        {"members_deputy", "Main menu > Guild > Members, as a deputy", Setting::MainScene,
         opens<DialogSceneGang>([](ScreenTest& test) { openMembers(test, vx::GANG_CLASS_DEPUTY); })},
        {"members_member", "Main menu > Guild > Members, as a member", Setting::MainScene,
         opens<DialogSceneGang>([](ScreenTest& test) { openMembers(test, vx::GANG_CLASS_MEMBER); })},
        {"war", "Main menu > Guild > Guild War", Setting::MainScene,
         opens<DialogSceneGang>([](ScreenTest& test) { openWar(test, false); })},
        {"war_enrolled", "Main menu > Guild > Guild War, enrolled", Setting::MainScene,
         opens<DialogSceneGang>([](ScreenTest& test) { openWar(test, true); })},
        {"create", "Main menu > Guild, without a guild > Found", Setting::MainScene,
         opens<DialogCreateGang>([](ScreenTest& test) {
             leaveGang(test);
             // The founding dialog is opened on the gang window, so the window has to be there
             // first.
             DialogCreateGang::open(*openWindow(test), 2);
             test.settle();
         })},
        {"applications", "Main menu > Guild > Members > Requests", Setting::MainScene,
         opens<DialogApplyFor>([](ScreenTest& test) {
             openMembers(test, vx::GANG_CLASS_CHAIRMAN);
             test.tap("tag:40011");
         })},
        {"appointment", "Main menu > Guild > Members > a member > Appoint", Setting::MainScene,
         opens<DialogAppoint>([](ScreenTest& test) {
             openMembers(test, vx::GANG_CLASS_CHAIRMAN);
             test.tap("text:Briar");
             // Choosing Briar opens the player popup. This tap lands beside it and closes it, and
             // only then is the appoint button tapped.
             test.tap(engine::Vec2{640, 280});
             test.tap("tag:40012");
         })},
        {"enemies", "Main menu > Guild > the enemy guilds", Setting::MainScene,
         opens<DialogGangWar>([](ScreenTest& test) {
             openWindow(test);
             test.tap("tag:40009");
         })},
        {"enemy_picker", "Main menu > Guild > the enemy guilds > Add", Setting::MainScene,
         opens<DialogAddEnemyGang>([](ScreenTest& test) {
             openWindow(test);
             test.tap("tag:40009");
             test.tap("tag:60002");
         })},
        {"tasks", "Main menu > Guild > the guild's tasks", Setting::MainScene, opens<DialogGangTask>(2)},
        {"quick_founding", "No screen opens it", Setting::MainScene, opens<DialogQuickBuy>([](ScreenTest& test) {
             // No button leads to this dialog, so it is opened directly, after the role has left
             // its gang as a founder would have.
             leaveGang(test);
             DialogQuickBuy::open(1);
             test.settle();
         })},
        {"join_card", "No screen opens it", Setting::MainScene, opens<DialogJoin>([](ScreenTest& test) {
             // The card is handed its gang by the caller, so an object with just an id and a name
             // is enough; it does not have to come from the list.
             VXGamePlayerObjGang gang;
             gang.gangId = 3;
             gang.name = "River Cranes";
             DialogJoin::open({640, 420}, gang);
             test.settle();
         })},
    });

// The middle of the lowest of the area's buttons that the selector finds, in the world; nothing without one.
std::optional<engine::Vec2> lowestButton(const engine::Node& area, const char* selector)
{
    engine::Node* lowest = nullptr;
    // The search wants a node it may change, so the const is cast away, though nothing is changed
    // here. World heights grow upwards, so the smallest y is the lowest button; of two at the same
    // height the first found stays.
    for (engine::Node* button : engine::Selector::parse(selector)->findAll(const_cast<engine::Node*>(&area)))
        if (!lowest || button->worldBox().y < lowest->worldBox().y)
            lowest = button;
    if (!lowest)
        return std::nullopt;
    // The point may lie outside the area, since a scrolled list keeps the rows that it hides. The
    // tests below rely on exactly that.
    return lowest->toWorld(lowest->center());
}

// Enters the main scene before each test, with the server's sample as it stands. A test that has
// to change the tables before the client reads them cannot use this fixture and derives from
// ScreenTest itself.
class GangScreensTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        enter(Setting::MainScene);
    }

    // Taps the member's row, and then beside the player popup that it opens, which closes it.
    void chooseMember(const std::string& nickname)
    {
        tap("text:" + nickname);
        tap(engine::Vec2{640, 280});
    }

    // The texts of the labels under the node, in the order they were added.
    static std::string allText(const engine::Node& node)
    {
        // Goes depth first, a node's own text before that of its children, and joins the pieces
        // with nothing between them. Text that was laid out in several labels can therefore be
        // searched as one string.
        std::string all;
        if (const auto* label = dynamic_cast<const engine::Label*>(&node))
            all += label->text();
        for (const auto& child : node.children())
            all += allText(*child);
        return all;
    }
};

TEST_F(GangScreensTest, AMemberOpensOnTheInformationTabAndTheListIsAskedForAnyway)
{
    // Counted beforehand because requests may already have gone out when the scene was entered;
    // only the one that opening adds matters.
    const int asked = sentCount<vx::req_gang_list>();
    auto* window = openWindow(*this);
    EXPECT_EQ(window->viewIndex(), DialogSceneGang::kInfoView);
    EXPECT_EQ(sentCount<vx::req_gang_list>(), asked + 1);
    EXPECT_EQ(window->gangList().size(), 3U);
    for (const char* tab : {"tag:40001", "tag:40002", "tag:40003", "tag:40004"})
        EXPECT_TRUE(shows(tab)) << tab;
    EXPECT_TRUE(shows("text:Jade Lantern"));
    // The list agrees with the gang's own record: the role chairs it, and the places run in order.
    const auto& gangs = window->gangList();
    EXPECT_EQ(gangs.front().name, "Jade Lantern");
    EXPECT_EQ(gangs.front().chairmanName, "Tester");
    // The role and three others.
    EXPECT_EQ(gangs.front().memberCount, 4);
    EXPECT_EQ(gangs.front().fightValue, 44100) << "the role's 8600 with the others' 35500";
    // Rankings count from 1 and the index from 0, so the gang at index 0 must have ranking 1.
    for (std::size_t place = 0; place < gangs.size(); ++place)
        EXPECT_EQ(gangs[place].ranking, static_cast<int>(place) + 1) << gangs[place].name;
}

TEST_F(GangScreensTest, TheAnnouncementIsShownAsWrittenAndEditedByTheChairman)
{
    // The text goes into the server's table and is then asked for, so it arrives by the ordinary
    // answer. It looks like markup, and must be shown with its braces instead of as a red word.
    serverRole().table<vx::rsp_my_gang>("gang/mine").mutable_mygang()->set_announcement("{c #ff0000}Red{/c}");
    gangData().sendMsgMyGang();
    settle();
    openWindow(*this);
    EXPECT_TRUE(shows("text:{c #ff0000}Red{/c}"));

    tap("picture:gang/edit.png");
    type("Meet at eight");
    settle();
    EXPECT_EQ(lastSent<vx::req_edit_gang>().content(), "Meet at eight");
    // An edit of the announcement leaves this field unset, so the request says nothing about
    // accepting applicants by itself.
    EXPECT_FALSE(lastSent<vx::req_edit_gang>().has_autoagree());
    EXPECT_TRUE(shows("text:Meet at eight"));
    // An empty entry must not wipe the announcement, so no further edit may be sent.
    const int sent = sentCount<vx::req_edit_gang>();
    tap("picture:gang/edit.png");
    type("");
    EXPECT_EQ(sentCount<vx::req_edit_gang>(), sent);
}

TEST_F(GangScreensTest, OfficersSeeTheirButtonsAndMembersOnlyLeave)
{
    // What each post gets: the chairman everything, a deputy the buttons for applicants and
    // expelling but not the appointment, a plain member none of them. The picture on the leave
    // button differs too, since only the chairman's is the one for releasing the gang.
    struct Case {
        vx::GANG_CLASS post;
        bool applicants;
        bool appoint;
        const char* leave;
    };
    for (const Case& row : {Case{vx::GANG_CLASS_CHAIRMAN, true, true, "picture:gang/release.png"},
                            Case{vx::GANG_CLASS_DEPUTY, true, false, "picture:gang/exit.png"},
                            Case{vx::GANG_CLASS_MEMBER, false, false, "picture:gang/exit.png"}}) {
        auto* window = openMembers(*this, row.post);
        EXPECT_EQ(shows("tag:40011"), row.applicants) << row.post;
        EXPECT_EQ(shows("tag:40013"), row.applicants) << row.post;
        EXPECT_EQ(shows("tag:40019"), row.applicants) << row.post;
        EXPECT_EQ(shows("tag:40012"), row.appoint) << row.post;
        EXPECT_TRUE(shows(row.leave)) << row.post;
        // Closed before the next post is set, or the buttons of this window would still be found
        // in the next pass.
        window->close();
        settle();
    }
}

TEST_F(GangScreensTest, MembersShowHowLongAgoTheyWereSeenAndApplicantsHaveNoRow)
{
    const int now = GameComm::getCurServerTime();
    struct Case {
        int ago;
        const char* shown;
    };
    // The values lie on the edges of the units: 59 is the last that reads in seconds, while 60,
    // 3600 and 86400 are the first to read as one minute, one hour and one day.
    for (const Case& row :
         {Case{59, "59 s ago"}, Case{60, "1 min ago"}, Case{3600, "1 h ago"}, Case{86400, "1 d ago"}}) {
        vx::rsp_my_gang notice;
        auto& member = *notice.add_member();
        member.set_action(vx::obj_gang_member::ACTION_UPDATE_MEMBER);
        member.set_gangid(1);
        member.set_userid(9006);
        member.set_playerid(19006);
        // Only the ids and the time are filled in. The update leaves the member's other data
        // alone, so the row stays in the list with a new time.
        member.set_last_login_time(now - row.ago);
        push(notice);
        auto* window = openMembers(*this, vx::GANG_CLASS_CHAIRMAN);
        EXPECT_TRUE(shows(std::string("text:") + row.shown)) << row.ago;
        // One such node for each member, so an applicant with a row of its own would make it more
        // than 4.
        EXPECT_EQ(findAll("tag:40010").size(), 4U);
        window->close();
        settle();
    }
}

TEST_F(GangScreensTest, ExpellingAsksWithTheNicknameAsWrittenAndSendsOnlyForALowerPost)
{
    vx::rsp_my_gang notice;
    auto& member = *notice.add_member();
    member.set_action(vx::obj_gang_member::ACTION_UPDATE_MEMBER);
    member.set_gangid(1);
    member.set_userid(9002);
    member.set_playerid(19002);
    // Renames Briar to something that looks like markup, which both the row and the question have
    // to show literally.
    member.set_nickname("{c #00ff00}Briar{/c}");
    push(notice);
    openMembers(*this, vx::GANG_CLASS_CHAIRMAN);

    // Nobody has been chosen yet, so the button only gives a tip and asks no question.
    tap("tag:40013");
    EXPECT_THAT(tips(), ElementsAre(text(TextId{408})));

    chooseMember("{c #00ff00}Briar{/c}");
    tap("tag:40013");
    auto* question = find("class:DialogCommon");
    ASSERT_NE(question, nullptr);
    // The name ends a line of the question, so the blank before "Expel" is not laid out.
    EXPECT_THAT(allText(*question), AllOf(HasSubstr("{c #00ff00}Briar{/c}"), HasSubstr("Expel")));
    answerQuestion(true);
    EXPECT_EQ(lastSent<vx::req_opt_gang>().type(), vx::req_opt_gang::OPT_FIRED);
    EXPECT_EQ(lastSent<vx::req_opt_gang>().objplayerid(), 19002);
    // The row goes once the server has answered, without the window being opened again.
    EXPECT_FALSE(shows("text:{c #00ff00}Briar{/c}"));

    const int sent = sentCount<vx::req_opt_gang>();
    // The chairman picks himself, whose post is not below his own. The question is still asked,
    // and the refusal comes after it is confirmed, so the test has to answer it before looking for
    // the tip.
    chooseMember("Tester");
    tap("tag:40013");
    answerQuestion(true);
    // Contains, not ElementsAre, so that tips from earlier in the test do not matter.
    EXPECT_THAT(tips(), testing::Contains(text(TextId{792})));
    EXPECT_EQ(sentCount<vx::req_opt_gang>(), sent);
}

TEST_F(GangScreensTest, AnAppointmentForAMemberWhoHasGoneSendsNothing)
{
    openMembers(*this, vx::GANG_CLASS_CHAIRMAN);
    chooseMember("Fern");
    tap("tag:40012");
    ASSERT_TRUE(shows("class:DialogAppoint"));

    // First an appointment that works, so that the silence in the second half is due to the
    // missing member and not to a popup that never sends.
    tap("text:" + text(TextId{371}));
    EXPECT_EQ(lastSent<vx::req_opt_gang>().type(), vx::req_opt_gang::OPT_APPOINT);
    EXPECT_EQ(lastSent<vx::req_opt_gang>().class_(), vx::GANG_CLASS_DEPUTY);

    chooseMember("Briar");
    tap("tag:40012");
    vx::rsp_my_gang notice;
    auto& gone = *notice.add_member();
    // Briar leaves the gang while the popup for her is open. The popup must look the member up
    // again when a row is tapped, not rely on what it found on opening.
    gone.set_action(vx::obj_gang_member::ACTION_DEL_MEMBER);
    gone.set_gangid(1);
    gone.set_userid(9002);
    gone.set_playerid(19002);
    push(notice);
    // Counted after the notice, just before the tap, so that only the tap can change it.
    const int sent = sentCount<vx::req_opt_gang>();
    tap("text:" + text(TextId{375}));
    EXPECT_EQ(sentCount<vx::req_opt_gang>(), sent);
    // The popup closes even though there was nothing left to send.
    EXPECT_FALSE(shows("class:DialogAppoint"));
}

TEST_F(GangScreensTest, AnAppointmentLeftByATouchEndingOutsideClosesAndSendsNothing)
{
    openMembers(*this, vx::GANG_CLASS_CHAIRMAN);
    chooseMember("Briar");
    const int sent = sentCount<vx::req_opt_gang>();
    // From a row out to the right, from the popup's empty corner down below it, and from outside to outside.
    struct Case {
        // Start and end are worked out from the popup's box, so the cases hold wherever the popup
        // is placed.
        const char* name;
        std::function<engine::Vec2(const engine::Rect&)> from, to;
    };
    const Case cases[] = {
        {"row to outside", [](const engine::Rect& box) { return box.center(); },
         [](const engine::Rect& box) {
             // Beyond the right edge by 40, at the height of the row where the touch began, so the
             // finger only moves sideways.
             return engine::Vec2{box.right() + 40, box.center().y};
         }},
        {"top row to below",
         [](const engine::Rect& box) {
             return engine::Vec2{box.x + 10, box.top() - 10};
         },
         [](const engine::Rect& box) {
             return engine::Vec2{box.x + 10, box.y - 40};
         }},
        {"outside to outside",
         [](const engine::Rect& box) {
             return engine::Vec2{box.right() + 40, box.y};
         },
         [](const engine::Rect& box) {
             return engine::Vec2{box.right() + 60, box.y};
         }},
    };
    for (const Case& each : cases) {
        // Briar was chosen before the loop and stays chosen, so the button alone opens the popup
        // again for each case.
        tap("tag:40012");
        const auto* popup = find("class:DialogAppoint");
        ASSERT_NE(popup, nullptr) << each.name;
        // The box is copied while the popup is still there. The release closes the popup, and its
        // pointer must not be used after that.
        const engine::Rect box = popup->worldBox();
        // Pressed, moved and released in separate steps, because a tap would begin and end at the
        // same point and could not show a touch that leaves the popup.
        press(each.from(box));
        moveTo(each.to(box));
        release();
        settle();
        EXPECT_FALSE(shows("class:DialogAppoint")) << each.name;
        EXPECT_EQ(sentCount<vx::req_opt_gang>(), sent) << each.name;
    }
}

TEST_F(GangScreensTest, WithoutAGangTheListOffersFoundingAndJoiningTheChosenGang)
{
    leaveGang(*this);
    auto* window = openWindow(*this);
    // Without a gang the window opens on the list, and the tab for the gang's information is
    // missing altogether.
    EXPECT_EQ(window->viewIndex(), DialogSceneGang::kListView);
    EXPECT_FALSE(shows("tag:40002"));
    ASSERT_FALSE(window->gangList().empty());
    EXPECT_EQ(window->gangList().front().memberCount, 3) << "Alder, Briar and Fern, without the role";
    EXPECT_EQ(window->gangList().front().fightValue, 35500) << "15200 + 12900 + 7400";
    // No gang is chosen, so the button gives a tip in place of a request.
    tap("tag:40007");
    EXPECT_THAT(tips(), ElementsAre(text(TextId{1188})));

    // A new list rebuilds the view, and with it the apply button, which forgets the choice and its highlight.
    tap("text:River Cranes");
    // This tag marks the highlight of the chosen row; below, its absence shows that the choice was
    // dropped with the old rows.
    EXPECT_TRUE(shows("tag:99999"));
    gangData().sendMsgGangList();
    settle();
    EXPECT_FALSE(shows("tag:99999"));
    tap("tag:40007");
    ASSERT_FALSE(tips().empty());
    EXPECT_EQ(tips().back(), text(TextId{1188}));
    // Covers both refusals, the one before any choice and the one after the choice was forgotten.
    EXPECT_EQ(sentCount<vx::req_join_gang>(), 0);

    tap("text:River Cranes");
    tap("tag:40007");
    EXPECT_EQ(lastSent<vx::req_join_gang>().gangid(), 3);
    // The window that was opened without a gang changes over by itself once the role has joined,
    // and gains the other tabs.
    EXPECT_EQ(window->viewIndex(), DialogSceneGang::kInfoView);
    EXPECT_TRUE(shows("tag:40003"));
}

TEST_F(GangScreensTest, FoundingRefusesTheHintAndShortNamesAndTakesOneWideCharacter)
{
    leaveGang(*this);
    auto* dialog = show(DialogCreateGang::create(2));
    const int sent = sentCount<vx::req_create_gang>();
    // The box still holds its hint at this point. The hint is long enough to pass as a name, so
    // the dialog has to know that nothing was typed.
    dialog->clickBtnSure();
    // The tip is put together from two texts, so both have to match, in this order.
    const std::string tooShort = text(TextId{376}) + text(TextId{769});
    EXPECT_THAT(tips(), ElementsAre(tooShort));

    tap(dialog->nameBox());
    EXPECT_FALSE(dialog->showsHint());
    type("ab");
    dialog->clickBtnSure();
    EXPECT_EQ(sentCount<vx::req_create_gang>(), sent);

    tap(dialog->nameBox());
    // Leaving the box empty brings the hint back.
    type("");
    EXPECT_TRUE(dialog->showsHint());
    // The hint is the box's own text, so reading the box cannot tell it from a typed name; only
    // showsHint can.
    EXPECT_EQ(dialog->nameBox()->text(), text(TextId{868}));

    tap(dialog->nameBox());
    // A single character of three bytes. It is accepted where the two letters of "ab" were not, so
    // the minimum is not a plain count of characters.
    type("\xe5\xb8\xae");
    dialog->clickBtnSure();
    settle();
    EXPECT_EQ(lastSent<vx::req_create_gang>().name(), "\xe5\xb8\xae");
}

TEST_F(GangScreensTest, TheTaskDialogFollowsTheRolesTasksAndTakesTheReachedBox)
{
    auto* dialog = show(DialogGangTask::create(2));
    ASSERT_EQ(findAll("tag:70001").size(), 2U);
    // The lower row, drawn last, is the second task.
    tap("tag:70001");
    EXPECT_EQ(lastSent<vx::req_accept_gangtask>().taskid(), 502);
    // Accepting a task takes its button away, so one of the two is left.
    EXPECT_EQ(findAll("tag:70001").size(), 1U);

    // 250 of 100, 200, 400 and 800: the first box is taken, the second can be.
    const auto* fill = find<engine::NineSlice>("picture:gang/exp.png");
    ASSERT_NE(fill, nullptr);
    // The boxes do not stand at even distances, so the bar is filled piece by piece between their
    // marks. 250 is 50 of the 200 points from the second box to the third, a quarter of the way
    // from 40.5 to 68.1 per cent: 47.4 per cent of 608, or about 288.2.
    EXPECT_NEAR(fill->width(), (40.5f + (68.1f - 40.5f) * 50 / 200) * 608 / 100, 0.1f);
    EXPECT_EQ(findAll("tag:70004").size(), 1U);
    EXPECT_TRUE(shows("picture:gang/ylq.png"));
    tap("tag:70004");
    // The box is claimed by the id of its level.
    EXPECT_EQ(lastSent<vx::req_receive_gangactaward>().dayactid(), 2);
    // The second box was the only one to be had, since 250 does not reach the 400 of the third.
    EXPECT_TRUE(findAll("tag:70004").empty());
    (void)dialog;
}

// The lists of the task and enemy dialogs listen one below the row buttons that they carry (P - 2 and P - 1).
TEST_F(GangScreensTest, TheTaskAndEnemyListsScrollBelowTheirButtons)
{
    // Looks only at the area's direct children. A missing area or a missing list gives 0, which
    // fails the comparison with a plain message instead of crashing the test.
    const auto listPriority = [](const engine::Node* area) {
        if (!area)
            return 0;
        for (const auto& child : area->children()) {
            if (const auto* view = dynamic_cast<const engine::ScrollView*>(child.get()))
                return view->touchPriority();
        }
        return 0;
    };
    auto* tasks = show(DialogGangTask::create(2));
    // This is P - 1, so the buttons in the rows are at P - 2, or -2004, and hear a touch before
    // the list does. At equal priority, the list could take the touch and the button would not
    // react.
    EXPECT_EQ(listPriority(find("tag:70000")), -2003);
    // Closed first, so that the searches below meet only the enemy dialog.
    tasks->close();
    settle();

    openWindow(*this);
    tap("tag:40009");
    // Makes sure that the server's answer has filled the lists before their priorities are read.
    ASSERT_TRUE(shows("text:Red Thorn"));
    EXPECT_EQ(listPriority(find("tag:60000")), -2003);
    EXPECT_EQ(listPriority(find("tag:60001")), -2003);
}

// Five rows show; the buttons of the rows below them lie under the activity bar, and take no tap there.
TEST_F(GangScreensTest, TheTasksThatTheListHidesTakeNoTap)
{
    vx::rsp_my_gang notice;
    // Eight rows where five fit, so three are laid out beyond the lower edge.
    for (int i = 0; i < 8; ++i) {
        auto& task = *notice.add_gangtask();
        task.set_task_id(601 + i);
        task.set_title("Task " + std::to_string(i + 1));
        task.set_desc("Carry the banner");
        task.set_awardarticlesid(0);
    }
    push(notice);
    show(DialogGangTask::create(2));
    const auto* area = find("tag:70000");
    ASSERT_NE(area, nullptr);
    // The eighth row's button, the lowest of the area's.
    const auto at = lowestButton(*area, "tag:70001");
    // These two checks keep the test honest: if the button were missing or still inside the area,
    // a tap that sends nothing would prove nothing.
    ASSERT_TRUE(at);
    ASSERT_FALSE(area->worldBox().contains(*at));

    clearSent();
    // Tapped by position, as a finger would, where the hidden button lies in the world.
    tap(*at);
    EXPECT_EQ(sentCount<vx::req_accept_gangtask>(), 0);
    // The counterpart: a button inside the area still sends its request, so the list has not
    // simply stopped taking touches.
    tap("tag:70001");
    EXPECT_EQ(sentCount<vx::req_accept_gangtask>(), 1) << "a row in view";
}

// Opening and closing the applications and the tasks take their length: four times the rows at most eight times as
// long.
TEST_F(GangScreensTest, LongListsOfApplicantsAndTasksOpenAndCloseInTheirLength)
{
    constexpr int kRows = 8000;
    // Adds count applicants, numbered from first. The ids are shifted well clear of the sample's
    // members, and ismember is false because that is what makes the row an applicant.
    const auto applying = [this](int first, int count) {
        vx::rsp_my_gang notice;
        for (int i = first; i < first + count; ++i) {
            auto& member = *notice.add_member();
            member.set_action(vx::obj_gang_member::ACTION_ADD_MEMBER);
            member.set_gangid(1);
            member.set_userid(60000 + i);
            member.set_playerid(80000 + i);
            member.set_nickname(fmt::format("Hopeful {}", i));
            member.set_ismember(false);
        }
        push(notice);
    };
    // Always starts at the first id, so unlike the applicants the tasks need no count of what was
    // sent before.
    const auto tasking = [this](int count) {
        vx::rsp_my_gang notice;
        for (int i = 0; i < count; ++i) {
            auto& task = *notice.add_gangtask();
            task.set_task_id(7000 + i);
            task.set_title(fmt::format("Task {}", i));
            task.set_desc("Carry the banner");
            task.set_awardarticlesid(0);
        }
        push(notice);
    };
    // Opening and closing are timed together, each with its settling, since either could visit
    // every row more than once.
    const auto applications = [&] {
        auto* dialog = DialogApplyFor::open(mainLayer(), 2);
        settle();
        dialog->close();
        settle();
    };
    const auto tasks = [&] {
        auto* dialog = show(DialogGangTask::create(2));
        dialog->close();
        settle();
    };
    int applied = 0;
    expectLinearGrowth("the applicants", kRows, [&](int length) {
        // The applicants stay in the client's data from one length to the next, so only the
        // difference is added. With 2000 already there, a length of 8000 adds the 6000 that begin
        // at 2000. This needs lengths that do not shrink.
        applying(applied, length - applied);
        applied = length;
        // Only the dialog's opening and closing is timed; the notice that brings the rows has been
        // handled by then.
        return secondsOf(applications);
    });
    expectLinearGrowth("the gang's tasks", kRows, [&](int length) {
        tasking(length);
        return secondsOf(tasks);
    });
}

// Four members show; the trace buttons of those below them lie over the window's frame, and take no tap there.
TEST_F(GangScreensTest, TheEnemiesThatTheListHidesTakeNoTap)
{
    openWindow(*this);
    tap("tag:40009");
    ASSERT_TRUE(shows("class:DialogGangWar"));
    // The answer is pushed without a request for it. It holds one gang and eight of its members,
    // of which four fit in the list.
    vx::rsp_enemy_gang answer;
    auto& gang = *answer.add_enemygan();
    gang.set_gangid(300);
    gang.set_name("Red Thorn");
    gang.set_chairmanname("Thorn");
    gang.set_gangranking(1);
    gang.set_hasmember(8);
    gang.set_endwartime(0);
    for (int i = 0; i < 8; ++i) {
        // Every member belongs to gang 300, the one gang in the answer, so each row can name its
        // gang.
        auto& member = *answer.add_enemymember();
        member.set_gangid(300);
        member.set_userid(31000 + i);
        member.set_playerid(51000 + i);
        member.set_nickname(fmt::format("Foe {}", i + 1));
        member.set_last_login_time(0);
    }
    push(answer);
    const auto* area = find("tag:60001");
    ASSERT_NE(area, nullptr);
    const auto at = lowestButton(*area, "tag:60005");
    ASSERT_TRUE(at);
    // As with the tasks, the button must really lie outside the list, or the silent tap below
    // would mean nothing.
    ASSERT_FALSE(area->worldBox().contains(*at));

    clearSent();
    tap(*at);
    EXPECT_EQ(sentCount<vx::req_enemygangmember_trace>(), 0);
    // A trace button in view must still work, so that the missing request above is due to the
    // clipping alone.
    tap("tag:60005");
    EXPECT_EQ(sentCount<vx::req_enemygangmember_trace>(), 1) << "a member in view";
}

TEST_F(GangScreensTest, TheTaskBadgeCountsUntakenTasksAndReachedBoxes)
{
    // Two tasks not taken, and the box of level 2 reached but not taken.
    EXPECT_EQ(DialogSceneGang::countTaskBadge(), 3);
    roleData<VXGamePlayerTask>().receiveTask(501);
    settle();
    EXPECT_EQ(DialogSceneGang::countTaskBadge(), 3);
    gangData().sendMsgReceiveGangAward(2);
    settle();
    // Taking the box of level 2 removes it from the count and leaves the two tasks.
    EXPECT_EQ(DialogSceneGang::countTaskBadge(), 2);
}

TEST_F(GangScreensTest, EnemiesShowTheWarHoursAndThePickerNeedsAChoice)
{
    auto* window = openWindow(*this);
    tap("tag:40009");
    EXPECT_TRUE(shows("text:Red Thorn"));
    EXPECT_TRUE(shows("tag:60003"));
    // Declares war on the listed gang, which only a row with this button offers.
    tap("tag:60003");
    EXPECT_EQ(lastSent<vx::req_opt_enemygang>().type(), vx::req_opt_enemygang::OPT_WAR);
    // The server sends the changed list by itself: the row shows the war's hours in place of its buttons.
    EXPECT_EQ(sentCount<vx::req_enemy_gang>(), 1);
    // The button goes with the start of the war, so the same gang cannot be challenged twice from
    // this row.
    EXPECT_FALSE(shows("tag:60003"));
    EXPECT_TRUE(shows("text:" + text(TextId{413}) + "24"));

    // Closes the gang window but not the enemy dialog on top of it. The picker draws on the
    // window's list of gangs, so it has to cope with the window being gone.
    window->close();
    settle();
    // The window has gone: the picker lists nothing.
    tap("tag:60002");
    ASSERT_TRUE(shows("class:DialogAddEnemyGang"));
    EXPECT_FALSE(shows("text:River Cranes"));
    // Confirming with nothing chosen must end in a tip; here there is not even a row that could be
    // chosen.
    tap("tag:5001");
    EXPECT_THAT(tips(), testing::Contains(text(TextId{801})));
}

// Each member row names its gang from the gangs of the answer. Both lists together take about as long as each alone:
// the look-up of a member's gang does not grow with the gangs.
TEST_F(GangScreensTest, TheEnemyMembersFindTheirGangsWithoutAScanEach)
{
    openWindow(*this);
    tap("tag:40009");
    ASSERT_TRUE(shows("class:DialogGangWar"));
    constexpr int kCount = 8000;
    // Builds an answer with the given numbers of gangs and members and returns the time for
    // handling it. Either number may be 0, which is how the parts are measured alone.
    const auto answering = [this](int gangs, int members) {
        vx::rsp_enemy_gang answer;
        for (int i = 0; i < gangs; ++i) {
            auto& gang = *answer.add_enemygan();
            gang.set_gangid(100 + i);
            gang.set_name(fmt::format("Gang {}", i));
            gang.set_chairmanname("Chair");
            gang.set_gangranking(i);
            gang.set_hasmember(1);
            gang.set_endwartime(3600);
        }
        for (int i = 0; i < members; ++i) {
            auto& member = *answer.add_enemymember();
            // The last gang's members, and one of a gang that is not listed.
            member.set_gangid(i == 0 ? 99 : 100 + gangs - 1);
            member.set_userid(30000 + i);
            member.set_playerid(50000 + i);
            member.set_nickname("Foe");
            member.set_last_login_time(60);
        }
        // Started after the answer has been built, so that only its handling is measured.
        const double start = threadSeconds();
        push(answer);
        return threadSeconds() - start;
    };
    const double gangsAlone = answering(kCount, 0);
    // Without gangs the members' gang id comes to 100 + 0 - 1 = 99, so none of them finds a gang
    // here. That is the cost of the rows by themselves.
    const double membersAlone = answering(0, kCount);
    // The limit below never falls under one second, so on a fast machine small variations in short
    // times cannot fail the test.
    const double both = answering(kCount, kCount);
    // A look-up of each member's gang among all the gangs took 2.4 times the sum at this length; a loaded machine
    // may stretch the sum by a third.
    EXPECT_LT(both, std::max(1.0, 1.8 * (gangsAlone + membersAlone)))
        << gangsAlone << " s for the gangs alone, " << membersAlone << " s for the members alone";
    // The members point to the last gang, 8099, named "Gang 7999", which is the worst case for a
    // search from the front. Its name stands once in its own row and once for each member but the
    // first, whose gang 99 is not listed: 1 + 7999.
    EXPECT_EQ(findAll(fmt::format("text:Gang {}", kCount - 1)).size(), 1U + (kCount - 1)) << "its row and its members'";
}

TEST_F(GangScreensTest, AMemberSeesNoAddButtonAndTracesAnOnlineEnemy)
{
    // The post is set first, as the add button depends on it when the enemy dialog is built.
    setOwnPost(*this, vx::GANG_CLASS_MEMBER);
    openWindow(*this);
    tap("tag:40009");
    EXPECT_FALSE(shows("tag:60002"));
    // Tracing needs no post: a plain member may do it, unlike adding an enemy.
    tap("tag:60005");
    EXPECT_EQ(lastSent<vx::req_enemygangmember_trace>().memberplayerid(), 19005);
    // The place comes back with the server's answer and is shown as a tip.
    EXPECT_THAT(tips(), testing::Contains("Last seen in the town."));
}

TEST_F(GangScreensTest, EnrolmentIsFreeAtTheActivityOfTheParameterAndOnlyForOfficers)
{
    openWar(*this, false);
    tap("tag:40016");
    // The question names the activity needed, here 100, and enrolment is sent only after it is
    // confirmed.
    EXPECT_TRUE(shows("text:" + text(TextId{548}) + "100"));
    answerQuestion(true);
    EXPECT_EQ(sentCount<vx::req_gangwar_enroll>(), 1);
    settle();

    setOwnPost(*this, vx::GANG_CLASS_MEMBER);
    // The enrolment above has changed the server's table, so it is set back. Otherwise the missing
    // button could be due to the gang being enrolled already, and not to the role's post.
    serverRole().table<vx::rsp_my_gang>("gang/mine").mutable_mygang()->set_gangwarenroll(false);
    // Goes to another tab and back, so that the war tab is shown again for a plain member.
    tap("tag:40001");
    tap("tag:40004");
    EXPECT_FALSE(shows("tag:40016"));
    EXPECT_TRUE(shows("text:" + text(TextId{755})));
}

} // namespace

namespace {

TEST_F(GangScreensTest, QuickFoundingNeedsANameAndNamesThePricesCurrency)
{
    // The price before any notice has changed it. The currency is part of the text, so a price
    // without its type would be wrong.
    EXPECT_EQ(DialogQuickBuy::priceText(), text(TextId{368}) + "10000" + text(TextId{315}));
    vx::rsp_my_gang notice;
    notice.set_createpricetype(vx::rsp_my_gang::PRICETYPE_GOLD);
    notice.set_createprice(300);
    push(notice);
    // Amount and currency change together: 300 with the gold text, not 300 with the currency shown
    // before.
    EXPECT_EQ(DialogQuickBuy::priceText(), text(TextId{368}) + "300" + text(TextId{308}));

    leaveGang(*this);
    auto* dialog = show(DialogQuickBuy::create(1));
    const int sent = sentCount<vx::req_create_gang>();
    // No name has been typed, so nothing is sent and the dialog stays open for another try.
    dialog->onClickConfirm();
    EXPECT_EQ(sentCount<vx::req_create_gang>(), sent);
    EXPECT_TRUE(shows("class:DialogQuickBuy"));
    // Nothing under the dialog takes a touch.
    tap(engine::Vec2{40, 40});
    EXPECT_TRUE(shows("class:DialogQuickBuy"));

    tap(dialog->nameBox());
    type("Lotus");
    dialog->onClickConfirm();
    settle();
    EXPECT_EQ(lastSent<vx::req_create_gang>().name(), "Lotus");
    // Closes only with a name that could be sent, in contrast to the refused attempt above.
    EXPECT_FALSE(shows("class:DialogQuickBuy"));
}

TEST_F(GangScreensTest, TheJoinCardAsksForItsGangAndAnyOtherTouchClosesIt)
{
    leaveGang(*this);
    VXGamePlayerObjGang gang;
    gang.gangId = 3;
    gang.name = "River Cranes";
    show(DialogJoin::create({640, 420}, gang));
    // A point well away from the card, which stands at (640, 420).
    tap(engine::Vec2{100, 100});
    EXPECT_FALSE(shows("class:DialogJoin"));
    EXPECT_EQ(sentCount<vx::req_join_gang>(), 0);

    // The first card has closed itself, so a second one is needed to test the button.
    show(DialogJoin::create({640, 420}, gang));
    tap("text:" + text(TextId{356}));
    EXPECT_EQ(lastSent<vx::req_join_gang>().gangid(), 3);
    // The role asks of its own accord, so the field for an inviter is left unset rather than sent
    // as 0.
    EXPECT_FALSE(lastSent<vx::req_join_gang>().has_sendinvite_userid());
    EXPECT_FALSE(shows("class:DialogJoin"));
}

} // namespace

namespace {

TEST_F(GangScreensTest, LeavingWhileTheWindowIsOpenLeavesOnlyTheList)
{
    auto* window = openWindow(*this);
    // The window stays open while the role leaves, so it has to notice the change by itself, go to
    // the list and drop the tabs that need a gang.
    leaveGang(*this);
    EXPECT_EQ(window->viewIndex(), DialogSceneGang::kListView);
    EXPECT_FALSE(shows("tag:40002"));
    EXPECT_TRUE(shows("tag:40006"));
    // The list's own buttons have to appear as well, since the window was built for a member.
    EXPECT_TRUE(shows("tag:40007"));
}

// The day's levels are told apart by their own ids, which need not follow their order, and there may be fewer than
// four.
class GangDayLevelsTest : public ScreenTest {};

TEST_F(GangDayLevelsTest, BoxesAndTheBadgeGoByEachLevelsOwnId)
{
    vx::rsp_gang_conf levels;
    levels.set_lastupdatetime(1);
    // The ids are 7 and 8 where the positions are 1 and 2, so code that takes a position for an id
    // finds nothing. There are only two levels, so code that expects four would read past them.
    for (const auto& [id, need, image] : {std::tuple{7, 100, "box1"}, std::tuple{8, 200, "box2"}}) {
        auto& level = *levels.add_gangdayact();
        level.set_dayactid(id);
        level.set_dayactvalue(need);
        level.set_image(image);
        level.set_articlesid(60010001);
    }
    // Has to be in place before the main scene is entered, as the client loads the levels then and
    // would otherwise keep the sample's four.
    answer<vx::req_gang_conf>(levels);
    // Removes the sample's taken boxes, which belong to other ids, so that the notice below is the
    // only source.
    server().table<vx::rsp_my_gang>("gang/mine").clear_actaward();
    enter(Setting::MainScene);
    vx::rsp_my_gang notice;
    auto& taken = *notice.add_actaward();
    // The higher level is taken and the lower is not. Code that assumes boxes are taken in order
    // would offer the wrong one.
    taken.set_dayactid(8);
    taken.set_status(vx::obj_mygangdayact_inf::DAYACTAWARD_STATUS_AWARW);
    push(notice);

    // Two tasks not taken, and level 7 reached but not taken.
    EXPECT_EQ(DialogSceneGang::countTaskBadge(), 3);
    show(DialogGangTask::create(2));
    // One box to take, level 7, and one marked as taken, level 8.
    EXPECT_EQ(findAll("tag:70004").size(), 1U);
    EXPECT_EQ(findAll("picture:gang/ylq.png").size(), 1U);
    const auto* fill = find<engine::NineSlice>("picture:gang/exp.png");
    ASSERT_NE(fill, nullptr);
    // The sample's activity of 250 is past the last level's 200, so the bar is full at 608 and
    // must not run beyond it or look for a next level.
    EXPECT_FLOAT_EQ(fill->width(), 608);
    tap("tag:70004");
    // Sends the level's id, 7, not its position in the row.
    EXPECT_EQ(lastSent<vx::req_receive_gangactaward>().dayactid(), 7);
}

} // namespace
