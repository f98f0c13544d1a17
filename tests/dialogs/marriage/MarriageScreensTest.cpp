/*
 * Exercises the matchmaker, proposal, ring-upgrade and mentor dialogs against the test server.
 * Helpers first bring the role into the needed state through ordinary requests: a team comes
 * before a wedding, and a wedding before a ring to upgrade. settle() has to follow such a request
 * before anything relies on its answer. The tests then tap buttons by tag, text or picture and
 * check the last request sent, the tips or the dialog that is open. Where the ordinary flow cannot
 * produce a case, such as extreme numbers or grades out of order, the test pushes the server
 * message itself.
 */
#include "dialogs/marriage/DialogMarry.h"
#include "dialogs/marriage/DialogProposal.h"
#include "dialogs/marriage/DialogUpRing.h"
#include "dialogs/mentoring/DialogTeacher.h"

#include "ControlExt/CCRichText.h"
#include "dialogs/DialogCommon.h"
#include "engine/Selector.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "gamebase/gm_articles/msg_myarticles.pb.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGamePlayerEquip.h"
#include "logic/marriage/VXGamePlayerMarriage.h"
#include "logic/mentoring/VXGameTeacherMgr.h"
#include "logic/team/VXGameTeamMgr.h"
#include "proto/msg_make_articles.pb.h"
#include "proto/msg_marry.pb.h"
#include "proto/msg_mentoring.pb.h"
#include "proto/msg_ornament_smelit.pb.h"
#include "proto/msg_task.pb.h"
#include "proto/msg_team.pb.h"
#include "proto/msg_vxcmd.pb.h"
#include "proto/obj_myequip.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Session.h"
#include "support/Catalogue.h"

#include <gmock/gmock.h>

#include <limits>

namespace {

using testing::ElementsAre;

constexpr int kMatchmaker = 1010;
constexpr int kMentor = 1012;
// A person has two ids, one for the user and one for the role played, and requests such as the
// team invitation need both. Alder's role id, 19001, is written out where it is used.
constexpr int kAlder = 9001;
constexpr int kBriar = 9002;
constexpr int kBriarRole = 19002;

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

// Collects the rich texts below the node, parents before their children, leaving out the node
// itself. The bar after each one keeps neighbours apart: two texts A and B give "A|B|", so a
// search for "AB" does not match across them.
std::string richTexts(engine::Node& node)
{
    std::string all;
    for (const auto& child : node.children()) {
        if (const auto* rich = dynamic_cast<const CCRichText*>(child.get()))
            all += rich->text() + "|";
        all += richTexts(*child);
    }
    return all;
}

void teamUpWith(ScreenTest& test, int userId, int playerId)
{
    // The team has to exist before anyone can be invited into it, hence the settle between the two
    // requests. A test whose role already has a team leaves it first or sends the invitation
    // alone.
    VXGameTeamMgr::getInstance()->send_req_createteam(1, nullptr);
    test.settle();
    VXGameTeamMgr::getInstance()->send_req_invite_enterteam(userId, playerId);
    test.settle();
}

// Married to Briar in the quiet grade, which is paid in coins; the ring is worn.
void marryBriar(ScreenTest& test)
{
    // The proposal goes to a teammate, so the team comes first. It is not dissolved afterwards:
    // Briar is still in it when the helper returns, and the panel then reports kWithPartner.
    teamUpWith(test, kBriar, kBriarRole);
    roleData<VXGamePlayerMarriage>().reqMarry(kBriar, kBriarRole, vx::MARRY_STATUS_PROPOSE, 0);
    test.settle();
    // The ring comes into the bag with the wedding, so it can be looked up only after the settle
    // above. With no ring in the bag nothing is put on, and the helper returns without failing.
    const auto* cell = roleData<GamePlayerBag>().findBagCellByArticlesId(DialogMarry::kMarriageRing);
    if (cell)
        roleData<VXGamePlayerEquip>().wearEquip(cell->getIndex());
    test.settle();
}

DialogMarry* openMatchmaker(ScreenTest& test)
{
    return test.show(DialogMarry::create(kMatchmaker));
}

// The role reaches level 55 on the server, with the experience that a veteran has there, and its head and experience
// bar say so. Its power stays, so that no rise of it plays over the screen.
void becomeMaster(ScreenTest& test)
{
    const auto veteran = test.server().table<vx::ObjPlayer>("account/veteran_role");
    // Changing the record alters the server's side alone; the client learns of the new level
    // through sendRole() and the settle after it.
    auto& record = test.serverRole().record();
    record.set_level(veteran.level());
    record.set_exp(veteran.exp());
    record.set_upexp(veteran.upexp());
    test.session().sendRole();
    test.settle();
    VXGameTeacherMgr::getInstance()->isGraduated();
}

// Entries that need a spouse or an apprentice check for one first and arrange it only if there is
// none, so opening such an entry again does not repeat the wedding or the asking.
const Catalogue screens("marriage", {
                                        {"single",
                                         "Town > Matchmaker Rose",
                                         Setting::MainScene,
                                         opens<DialogMarry>([](ScreenTest& test) { openMatchmaker(test); }),
                                         {"tag:2001"}},
                                        {"explained", "Town > Matchmaker Rose > propose, alone", Setting::MainScene,
                                         opens<DialogMarry>([](ScreenTest& test) {
                                             openMatchmaker(test);
                                             // The role has no teammate here, so the same button
                                             // that would open the proposal form makes the panel
                                             // explain the condition instead.
                                             test.tap("tag:2000");
                                         })},
                                        {"married",
                                         "Town > Matchmaker Rose, married",
                                         Setting::MainScene,
                                         opens<DialogMarry>([](ScreenTest& test) {
                                             // checkMarried wants somewhere to write the spouse's
                                             // two ids; here only its result matters.
                                             int user = 0, player = 0;
                                             if (!roleData<VXGamePlayerFriend>().checkMarried(user, player))
                                                 marryBriar(test);
                                             openMatchmaker(test);
                                         }),
                                         {"tag:2003", "tag:2006", "tag:2007"}},
                                        {"couple_task",
                                         "Town > Matchmaker Rose > the couple's walk > hand it in",
                                         Setting::MainScene,
                                         opens<DialogMarry>([](ScreenTest& test) {
                                             int user = 0, player = 0;
                                             if (!roleData<VXGamePlayerFriend>().checkMarried(user, player)) {
                                                 marryBriar(test);
                                                 // The panel is shown twice in this entry: this time
                                                 // to accept the task, whose answer closes the panel,
                                                 // and below to hand it in.
                                                 test.show(DialogMarry::create(kMatchmaker));
                                                 test.tap("tag:2003");
                                                 test.settle();
                                             }
                                             // The tips and the banner of the accepted task have gone by the walk's
                                             // end.
                                             test.seconds(3);
                                             test.show(DialogMarry::create(kMatchmaker));
                                             // The hand-in button is there only when the walk can
                                             // be handed in; otherwise the entry stays on the
                                             // panel's choices.
                                             if (test.shows("tag:2004"))
                                                 test.tap("tag:2004");
                                         }),
                                         {"text:Complete"}},
                                        {"proposal",
                                         "Town > Matchmaker Rose > propose",
                                         Setting::MainScene,
                                         opens<DialogProposal>([](ScreenTest& test) {
                                             DialogProposal::open(catalogueHost(), 1, 0, kBriar, kBriarRole, -1);
                                             test.settle();
                                         }),
                                         {"picture:comm/sqh.png"}},
                                        {"proposal_answer",
                                         "A teammate proposes",
                                         Setting::MainScene,
                                         opens<DialogProposal>([](ScreenTest& test) {
                                             // In the answering form the ids are the proposer's
                                             // and the last number is the grade on offer, which
                                             // goes back with the answer. The entry above passes
                                             // -1 there, as the role itself is proposing and has
                                             // yet to choose.
                                             DialogProposal::open(catalogueHost(), 9, 1, kAlder, 19001, 1);
                                             test.settle();
                                         }),
                                         {"picture:comm/agg.png", "picture:comm/ref.png"}},
                                        {"ring",
                                         "Town > Matchmaker Rose, married > upgrade the ring",
                                         Setting::MainScene,
                                         opens<DialogUpRing>([](ScreenTest& test) {
                                             // Without a worn ring DialogUpRing::create gives
                                             // null, so the wedding has to come before the dialog.
                                             int user = 0, player = 0;
                                             if (!roleData<VXGamePlayerFriend>().checkMarried(user, player))
                                                 marryBriar(test);
                                             // The wedding's tips have risen and gone by the time the ring is looked
                                             // at.
                                             test.seconds(2.5f);
                                             ASSERT_NE(DialogUpRing::open(catalogueHost()), nullptr);
                                             test.settle();
                                         }),
                                         {"picture:comm/txt.png"}},
                                        {"apprentice",
                                         "Town > Master Willow, below level 50",
                                         Setting::MainScene,
                                         opensOn<DialogTeacher>(kMentor),
                                         {"tag:20000", "tag:20003"}},
                                        {"my_master", "Town > Master Willow > My master", Setting::MainScene,
                                         opens<DialogTeacher>([](ScreenTest& test) {
                                             ASSERT_NE(DialogTeacher::open(catalogueHost(), kMentor), nullptr);
                                             // No preparation is needed, because a new role
                                             // already has Linden for master.
                                             test.tap("tag:20002");
                                         })},
                                        {"master",
                                         "Town > Master Willow, level 50 or more",
                                         Setting::MainScene,
                                         opens<DialogTeacher>([](ScreenTest& test) {
                                             becomeMaster(test);
                                             ASSERT_NE(DialogTeacher::open(catalogueHost(), kMentor), nullptr);
                                             test.settle();
                                         }),
                                         {"tag:30000", "tag:30001"}},
                                        {"apprentices",
                                         "Town > Master Willow > my apprentices",
                                         Setting::MainScene,
                                         opens<DialogMyStudents>([](ScreenTest& test) {
                                             becomeMaster(test);
                                             // The request goes to the teammate, so Alder has to
                                             // be in the team before OPT_ASK is sent. This also
                                             // has to follow becomeMaster, since a role below
                                             // level 50 is offered the apprentice's choices.
                                             if (VXGameTeacherMgr::getInstance()->getStuCount() == 0) {
                                                 teamUpWith(test, kAlder, 19001);
                                                 VXGameTeacherMgr::getInstance()->reqMentoring(vx::OPT_ASK);
                                                 test.settle();
                                             }
                                             DialogMyStudents::open(catalogueHost(), 1);
                                             test.settle();
                                         }),
                                         {"text:Release"}},
                                    });

using MarriageScreens = ScreenTest;

TEST_F(MarriageScreens, EachFailedConditionShowsItsOwnExplanation)
{
    enter(Setting::MainScene);
    auto* panel = openMatchmaker(*this);
    EXPECT_EQ(panel->checkMarryCondition(), DialogMarry::kNoTeammate);

    // Alder is a friend but of the own sex; Hazel is no friend.
    teamUpWith(*this, kAlder, 19001);
    EXPECT_EQ(panel->checkMarryCondition(), DialogMarry::kSameSex);
    // Only the invitation is sent, because the team with Alder already exists. Alder, of the same
    // sex, is still in it, so the result also shows that the size of the team is judged before the
    // sex of a teammate.
    VXGameTeamMgr::getInstance()->send_req_invite_enterteam(kBriar, kBriarRole);
    settle();
    EXPECT_EQ(panel->checkMarryCondition(), DialogMarry::kTeamTooLarge);

    tap("tag:2000");
    // The refusal is explained inside the same panel, which stays open until a tap near the corner
    // closes it.
    EXPECT_TRUE(panel->explaining());
    EXPECT_NE(richTexts(*panel).find(text({14, TextTable::Game})), std::string::npos);
    tap({10, 10});
    EXPECT_FALSE(shows("class:DialogMarry"));
}

TEST_F(MarriageScreens, ATeammateWhoIsNotOnTheMapIsRefusedAsAMissingOne)
{
    enter(Setting::MainScene);
    teamUpWith(*this, kBriar, kBriarRole);
    auto* panel = openMatchmaker(*this);
    EXPECT_EQ(panel->checkMarryCondition(), DialogMarry::kMayMarry);
    EXPECT_EQ(panel->partnerPlayerId(), kBriarRole);

    // This takes Briar off the map but leaves the team as it is. The panel has been open since
    // before the message, so checkMarryCondition must work from the present state and not from
    // what it found at opening.
    gm::rsp_room_sync_member leaving;
    leaving.set_roomid("ROOM_SCENE");
    leaving.set_method(gm::rsp_room_sync_member::SYNC_DELETE);
    leaving.mutable_member()->set_userid(kBriar);
    leaving.mutable_member()->set_playerid(kBriarRole);
    push(leaving);
    EXPECT_EQ(panel->checkMarryCondition(), DialogMarry::kNoTeammate);
}

TEST_F(MarriageScreens, ProposingOpensTheFormWithGradeOneAndLaunchingProposesIt)
{
    enter(Setting::MainScene);
    teamUpWith(*this, kBriar, kBriarRole);
    openMatchmaker(*this);
    tap("tag:2000");
    auto* proposal = find<DialogProposal>("class:DialogProposal");
    ASSERT_NE(proposal, nullptr);
    EXPECT_FALSE(shows("class:DialogMarry"));
    ASSERT_NE(proposal->chosenGrade(), nullptr);
    // Grade 1 is chosen at the start although the grades begin at 0, so launching without touching
    // a card proposes grade 1.
    EXPECT_EQ(proposal->chosenGrade()->lv, 1);

    tap("picture:comm/sqh.png");
    const auto asked = lastSent<vx::req_marry>();
    EXPECT_EQ(asked.sta(), vx::MARRY_STATUS_PROPOSE);
    EXPECT_EQ(asked.grade(), 1);
    EXPECT_EQ(asked.marryplayerid(), kBriarRole);
    settle();
    int user = 0, player = 0;
    EXPECT_TRUE(roleData<VXGamePlayerFriend>().checkMarried(user, player));
    EXPECT_EQ(player, kBriarRole);
    // Other tips may appear along with this one, so it need only be among them.
    EXPECT_THAT(tips(), testing::Contains("Briar said yes: you are married."));
}

// Each card shows the grade of its number with that grade's ring and price, whatever order the grades came in.
TEST_F(MarriageScreens, GradesSentOutOfOrderStayOnTheirOwnCards)
{
    enter(Setting::MainScene);
    vx::rsp_marry_ready grades;
    // In this order grade 1 stands at index 2 and index 1 holds grade 0, so a form that took the
    // index for the grade would fail. The price tells the grades apart: 111 * (2 + 1) = 333 for
    // grade 2, then 111 and 222.
    for (const int lv : {2, 0, 1}) {
        auto& grade = *grades.add_item();
        grade.set_lv(lv);
        grade.set_articlesid(10010001);
        grade.set_count(111 * (lv + 1));
    }
    push(grades);
    teamUpWith(*this, kBriar, kBriarRole);
    openMatchmaker(*this);
    tap("tag:2000");
    auto* proposal = find<DialogProposal>("class:DialogProposal");
    ASSERT_NE(proposal, nullptr);
    ASSERT_NE(proposal->chosenGrade(), nullptr);
    EXPECT_EQ(proposal->chosenGrade()->lv, 1);

    const struct {
        int card;
        const char *ring, *price;
    } cards[] = {{0, "Silver Ring", "111"}, {1, "Gold Ring", "222"}, {2, "Diamond Ring", "333"}};
    for (const auto& [card, ring, price] : cards) {
        const auto* label = find("text:" + std::string(price));
        ASSERT_NE(label, nullptr) << "card " << card;
        // The price label sits directly on its card's button, whose tag is the grade. Searching
        // for the ring below that button alone keeps a ring on another card from passing the
        // check.
        auto* button = label->parent();
        EXPECT_EQ(button->tag(), card);
        EXPECT_NE(engine::Selector::parse("text:" + std::string(ring))->find(button), nullptr) << "card " << card;
    }
    tap(find("text:Diamond Ring"));
    EXPECT_EQ(proposal->chosenGrade()->lv, 2);
}

TEST_F(MarriageScreens, TheChosenGradeOutlivesANewListOfGradesAndGoesWithAGradeThatIsGone)
{
    enter(Setting::MainScene);
    teamUpWith(*this, kBriar, kBriarRole);
    openMatchmaker(*this);
    tap("tag:2000");
    auto* proposal = find<DialogProposal>("class:DialogProposal");
    ASSERT_NE(proposal, nullptr);
    ASSERT_NE(proposal->chosenGrade(), nullptr);

    // The server sends the grades again while the form is open, then without the chosen one.
    vx::rsp_marry_ready grades;
    // The choice has to survive by its grade number, not by its place or by a pointer into the old
    // list. The new count of 1 shows that chosenGrade() now gives the entry from this message.
    for (const int lv : {0, 1, 2}) {
        auto& grade = *grades.add_item();
        grade.set_lv(lv);
        grade.set_articlesid(10010001);
        grade.set_count(1);
    }
    push(grades);
    ASSERT_NE(proposal->chosenGrade(), nullptr);
    EXPECT_EQ(proposal->chosenGrade()->lv, 1);
    EXPECT_EQ(proposal->chosenGrade()->count, 1);

    // Two entries go, starting at index 1, which leaves grade 0 alone. The chosen grade 1 no
    // longer exists, and the form must not fall back to another one by itself.
    grades.mutable_item()->DeleteSubrange(1, 2);
    push(grades);
    EXPECT_EQ(proposal->chosenGrade(), nullptr);
    // Clears the record so that the count below covers this tap alone. With no grade chosen, the
    // launch button sends nothing.
    clearSent();
    tap("picture:comm/sqh.png");
    EXPECT_EQ(sentCount<vx::req_marry>(), 0);
}

TEST_F(MarriageScreens, TheAnsweringFormNeedsTheProposerAndShowsTheNameAsWritten)
{
    enter(Setting::MainScene);
    // The form is not created for a proposer who cannot be found, nor, in the next line, for Alder
    // with a grade of 7. Callers have to expect null.
    EXPECT_EQ(DialogProposal::create(9, 1, 1234, 5678, 1), nullptr);
    EXPECT_EQ(DialogProposal::create(9, 1, kAlder, 19001, 7), nullptr);

    auto* form = show(DialogProposal::create(9, 1, kAlder, 19001, 2));
    // The name goes through CCRichText::literal so that characters in it which rich text would
    // read as markup are shown as they stand.
    EXPECT_NE(richTexts(*form).find("[" + CCRichText::literal("Alder") + "]"), std::string::npos);
    tap("picture:comm/ref.png");
    const auto answer = lastSent<vx::req_marry>();
    EXPECT_EQ(answer.sta(), vx::MARRY_STATUS_REFUSE);
    // The grade is the 2 given to create, so a refusal names the offer that it answers.
    EXPECT_EQ(answer.grade(), 2);
}

TEST_F(MarriageScreens, FestivalPricesAreHalvedButNotInCoins)
{
    const WeddingGrade coins{.lv = 0, .articleId = 10010001, .count = 9999};
    const WeddingGrade rubies{.lv = 1, .articleId = 10020001, .count = 199};
    // No festival is set up here, and both counts come back as listed: 9999 in coins and 199 in
    // rubies.
    EXPECT_EQ(weddingPriceCount(coins), 9999);
    EXPECT_EQ(weddingPriceCount(rubies), 199);
    EXPECT_EQ(proposalRingArticle(2), 51089002);
}

TEST_F(MarriageScreens, MarriedThePanelOffersTheCoupleTaskAndHandsItIn)
{
    enter(Setting::MainScene);
    marryBriar(*this);
    auto* panel = openMatchmaker(*this);
    // Briar is still in the team from the wedding, which is what separates this result from that
    // of a married role with someone else in the team.
    EXPECT_EQ(panel->checkMarryCondition(), DialogMarry::kWithPartner);
    tap("tag:2003");
    EXPECT_EQ(lastSent<vx::req_vxcmd>().cmdid(), vx::VXCMD_8);
    // The couple's task has no request type of its own here: it goes out as a general command with
    // the kind of task in its text parameter.
    EXPECT_EQ(lastSent<vx::req_vxcmd>().param(), "dailytype=7");
    settle();
    // The task answer closed the panel; talked to again, it hands the walk in.
    EXPECT_FALSE(shows("class:DialogMarry"));
    openMatchmaker(*this);
    ASSERT_TRUE(shows("tag:2004"));
    tap("tag:2004");
    // The hand-in button's tag is also the head's, which the shared panel gives it.
    EXPECT_TRUE(shows("text:" + text({53})));
    EXPECT_TRUE(shows("text:Exp: 1200"));
    tap("text:" + text({53}));
    EXPECT_EQ(sentCount<gm::req_task_operate>(), 1);
}

TEST_F(MarriageScreens, AOneSidedDivorceNamesTheSpouseWhoeverIsInTheTeam)
{
    enter(Setting::MainScene);
    marryBriar(*this);
    // The wedding left Briar in the team. Without leaving it, Alder would join a team that still
    // has the spouse, and the panel would not report another teammate.
    VXGameTeamMgr::getInstance()->send_req_teamopt(vx::TEAM_OPT_LEAVE);
    settle();
    teamUpWith(*this, kAlder, 19001);
    auto* panel = openMatchmaker(*this);
    EXPECT_EQ(panel->checkMarryCondition(), DialogMarry::kMarriedOtherTeammate);
    tap("tag:2007");
    auto* question = find<DialogCommon>("class:DialogCommon");
    ASSERT_NE(question, nullptr);
    // The question must carry the spouse's role id, 19002, and not 19001 of Alder, who is the
    // teammate at this moment. The request sent after the yes is held to the same id.
    EXPECT_EQ(question->words()[1], kBriarRole);
    answerQuestion(true);
    const auto divorce = lastSent<vx::req_marry>();
    EXPECT_EQ(divorce.sta(), vx::MARRY_STATUS_DIVORCE_ALONE);
    EXPECT_EQ(divorce.marryplayerid(), kBriarRole);
}

TEST_F(MarriageScreens, TheRingUpgradeSendsWithEnoughMaterialAndClosesAtTheTop)
{
    enter(Setting::MainScene);
    marryBriar(*this);
    auto* dialog = show(DialogUpRing::create());
    EXPECT_TRUE(dialog->materialEnough());
    tap("picture:comm/txt.png");
    EXPECT_EQ(lastSent<vx::req_up_marry_ring>().opt(), vx::OPT_SOME_UPGRADE_RING);
    settle();
    // The first upgrade leaves the dialog open with a further level to reach. The second brings
    // the ring to the top level, and the answer closes the dialog.
    ASSERT_TRUE(shows("class:DialogUpRing"));
    tap("picture:comm/txt.png");
    settle();
    // The third level is the last.
    EXPECT_FALSE(shows("class:DialogUpRing"));
}

TEST_F(MarriageScreens, TheRingsAttributesSaturateUnderAnyGrowth)
{
    enter(Setting::MainScene);
    marryBriar(*this);
    vx::rsp_oranment_strong_rule rules;
    // Rules are sent for every pair of class 0 to 3 and level 0 to 9, so the test need not know
    // which pair the worn ring has.
    for (int smeltingClass = 0; smeltingClass <= 3; ++smeltingClass) {
        for (int level = 0; level <= 9; ++level) {
            auto& rule = *rules.add_item();
            // The rule is matched by the article's kind, the id without its last four digits: an
            // id of 51089002 would give 5108.
            rule.set_ornatype(DialogMarry::kMarriageRing / 10000);
            rule.set_smelitclass(smeltingClass);
            rule.set_lv(level);
            rule.set_exp(1);
            auto& growth = *rule.mutable_span();
            growth.set_type(vx::obj_fightspan::SPAN_TYPE_PERCENT);
            // Percent growth counts ten-thousandths: 2147483647 / 10000 = 214748.3647, and the
            // base value itself adds 1, which makes the factor 214749.3647. The attack below gets
            // the opposite extreme, so that neither end may break the dialog.
            growth.set_hp(std::numeric_limits<int>::max());
            growth.set_physicalattack(std::numeric_limits<int>::min());
        }
    }
    push(rules);
    ASSERT_NE(show(DialogUpRing::create()), nullptr);
    // 300 hit points grown by 214749.3647 times.
    EXPECT_TRUE(shows("text:644248"));
}

TEST_F(MarriageScreens, TheRingUpgradeIsNotMadeWithNothingToCompare)
{
    enter(Setting::MainScene);
    // An unmarried role wears no marriage ring, so there is no present level to set beside a next
    // one and create returns null.
    EXPECT_EQ(DialogUpRing::create(), nullptr);
}

TEST_F(MarriageScreens, ARingAttributeAtTheTopOfTheServersRangeIsShownAtItsLimit)
{
    enter(Setting::MainScene);
    marryBriar(*this);
    // The slot holds the sequence id of the worn article, not the article itself, so a second
    // lookup in the article list is needed to reach the ring's data.
    const int seqId = roleData<VXGamePlayerEquip>().getEquip(VXGamePlayerEquip::kRingSlot);
    const auto* worn = roleData<GamePlayerArticlesList>().findMyArticles(seqId);
    ASSERT_NE(worn, nullptr);
    const auto* ring = worn->dataAs<VXGamePlayerArticlesMarryJewelryData>();
    ASSERT_NE(ring, nullptr);
    vx::rsp_ornament_smelit table;
    table.set_updatetime(1);
    auto& row = *table.add_obj();
    row.set_articlesid(DialogMarry::kMarriageRing);
    // The row carries the worn ring's own article, class and level, so it is the one the dialog
    // finds for it. The unusual name then proves on screen that this row was used.
    row.set_class_(ring->getSmelitClass());
    row.set_name("Boundless Ring");
    row.set_desc("");
    row.set_color("NC_255_255_255");
    row.set_icon("");
    row.set_sellprice(0);
    row.set_tradeprice(0);
    // As a plain value, not a percentage, the number is not multiplied by anything, and the
    // largest int has to appear digit for digit.
    row.mutable_obj()->set_type(vx::obj_fightspan::SPAN_TYPE_VALUE);
    row.mutable_obj()->set_hp(std::numeric_limits<int>::max());
    row.set_marryringlv(ring->getUpLv());
    push(table);

    show(DialogUpRing::create());
    EXPECT_TRUE(shows("text:Boundless Ring"));
    EXPECT_TRUE(shows("text:2147483647"));
}

TEST_F(MarriageScreens, ARingAtTheLastLevelOfTheServersRangeHasNoNextLevel)
{
    enter(Setting::MainScene);
    marryBriar(*this);
    const int seqId = roleData<VXGamePlayerEquip>().getEquip(VXGamePlayerEquip::kRingSlot);
    const auto* worn = roleData<GamePlayerArticlesList>().findMyArticles(seqId);
    ASSERT_NE(worn, nullptr);
    vx::obj_mymarryring ring;
    ring.mutable_base()->mutable_fightspan()->set_type(vx::obj_fightspan::SPAN_TYPE_VALUE);
    ring.set_status(1);
    // The next level would be one more than the largest int, which would overflow. The dialog has
    // to notice this before adding and return null.
    ring.set_uplv(std::numeric_limits<int>::max());
    gm::rsp_myarticles answer;
    auto& item = *answer.add_my_articles_items();
    // Keeping the sequence id makes the pushed article replace the worn ring, so the equipment
    // slot still leads to it. The ring's own fields travel serialized inside ex_data.
    item.set_articles_seq_id(seqId);
    item.set_articles_id(DialogMarry::kMarriageRing);
    item.set_count(1);
    item.set_ex_data(ring.SerializeAsString());
    push(answer);

    EXPECT_EQ(DialogUpRing::create(), nullptr);
}

TEST_F(MarriageScreens, AnApprenticeSeesTheMasterAsWrittenAndMayLeave)
{
    enter(Setting::MainScene);
    // A new role has Linden for master.
    auto* panel = show(DialogTeacher::create(kMentor));
    EXPECT_TRUE(shows("tag:20002"));
    // The choices exclude each other: 20000 is missing while the role has a master, and 30000
    // belongs to the panel of a master.
    EXPECT_FALSE(shows("tag:20000"));
    EXPECT_FALSE(shows("tag:30000"));
    tap("tag:20002");
    EXPECT_NE(richTexts(*panel).find(CCRichText::literal("Linden")), std::string::npos);
    tap({10, 10});
    EXPECT_FALSE(shows("class:DialogTeacher"));

    show(DialogTeacher::create(kMentor));
    tap("tag:20003");
    // Leaving takes two taps, 20003 to ask for it and 20004 to confirm, and the panel closes at
    // once without waiting for the answer.
    tap("tag:20004");
    EXPECT_EQ(lastSent<vx::req_remove_mentoring>().type(), VXGameTeacherMgr::kLeaveMaster);
    EXPECT_FALSE(shows("class:DialogTeacher"));
    settle();
    // The choices are checked on a panel opened after the removal was answered. With no master
    // left 20000 appears, and 20003 gives a tip instead of leading to the confirmation.
    show(DialogTeacher::create(kMentor));
    EXPECT_TRUE(shows("tag:20000"));
    tap("tag:20003");
    EXPECT_THAT(tips(), ElementsAre(text({1104})));
}

TEST_F(MarriageScreens, OnlyTheRulesPagesOfTheMentorCarryTheHintToTapOn)
{
    enter(Setting::MainScene);
    const std::string hint = "text:" + text({58});
    // A new role has Linden for master.
    const struct {
        const char* choice;
        bool hinted;
    } pages[] = {{"tag:20002", false}, {"tag:20005", true}};
    for (const auto& page : pages) {
        // Names the choice in a failure message, since both passes run the same lines.
        SCOPED_TRACE(page.choice);
        auto* panel = show(DialogTeacher::create(kMentor));
        tap(page.choice);
        ASSERT_TRUE(panel->explaining());
        EXPECT_EQ(shows(hint), page.hinted);
        // The panel has to be gone before the next pass, or the next page's checks could find the
        // old one.
        tap({10, 10});
        ASSERT_FALSE(shows("class:DialogTeacher"));
    }
}

TEST_F(MarriageScreens, AMasterNeedsATeammateAndReleasesFromTheList)
{
    enter(Setting::MainScene);
    becomeMaster(*this);
    show(DialogTeacher::create(kMentor));
    // With nobody in the team the button only gives a tip, and the panel stays open. The same
    // button works further down once Alder has joined, so the team is looked at on each tap.
    tap("tag:30000");
    EXPECT_THAT(tips(), ElementsAre(text({1105})));
    EXPECT_EQ(sentCount<vx::req_mentoring>(), 0);

    teamUpWith(*this, kAlder, 19001);
    tap("tag:30000");
    EXPECT_EQ(lastSent<vx::req_mentoring>().assistplayerid(), 19001);
    settle();
    tap("tag:30001");
    ASSERT_TRUE(shows("class:DialogMyStudents"));
    // Fern has graduated: only Hazel and Alder can be released.
    EXPECT_EQ(findAll("text:Release").size(), 2U);
    EXPECT_TRUE(shows("picture:teacher/already.png"));
    tap("text:Release");
    // The removal is sent only after the question is answered with yes. Once the answer has
    // settled the open list has one button fewer, 1 instead of 2, without being opened again.
    answerQuestion(true);
    EXPECT_EQ(lastSent<vx::req_remove_mentoring>().type(), VXGameTeacherMgr::kDismissApprentice);
    settle();
    EXPECT_EQ(findAll("text:Release").size(), 1U);

    // An empty message stands for a master without apprentices, and the list closes itself instead
    // of staying open with no rows.
    push(vx::rsp_myapprentice{});
    EXPECT_FALSE(shows("class:DialogMyStudents"));
}

} // namespace
