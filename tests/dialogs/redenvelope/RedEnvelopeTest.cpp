// Red envelopes: sending one from the chat window, opening one from its link, and their rules.

#include "dialogs/redenvelope/DialogBonus.h"
#include "dialogs/redenvelope/DialogBonusRule.h"
#include "dialogs/redenvelope/DialogBonusSponsor.h"

#include "SceneDialog/talk/DialogSceneTalk.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Selector.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "proto/msg_redenvelope.pb.h"
#include "proto/obj_player.pb.h"
#include "server/Role.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The type that a request sent from the world tab must carry. The channel cases checked further
// down leave 3 out, so the test of a sent envelope is the one that covers it.
constexpr int kWorldChannel = 3;

// The game's chat window outlives its closing, so each opens one of its own, on the world tab.
void openSender(ScreenTest& test)
{
    // Tapping the bonus button needs the window shown and its world tab chosen first. The settle
    // at the end lets the sender dialog come up, because the callers look for it or tap inside it
    // straight away.
    auto* window = DialogSceneTalk::create(4);
    test.show(window);
    window->privateChatToPlayer(0, 0, nullptr, DialogSceneTalk::kWorld);
    test.tap("picture:talk/bonusIcon.png");
    test.settle();
}

// The residents of the sample world, with the sex and phyle that give each the face it has everywhere else.
struct Resident {
    const char* name;
    int sex;
    int phyle;
};
// The first row is also the giver of each sample envelope. There are nine rows for up to ten
// grabs, so the tenth grab wraps round to Alder again.
constexpr Resident kResidents[] = {{"Alder", 1, 0}, {"Briar", 0, 1},  {"Cedar", 1, 2}, {"Dahlia", 0, 0}, {"Elm", 1, 1},
                                   {"Fern", 0, 2},  {"Garnet", 1, 0}, {"Hazel", 0, 1}, {"Ivy", 0, 2}};

// Alder's envelope of `count` shares of 30 sapphires on average, `grabs` of them taken. The role, given as `self`,
// took `money` of them: its grab stands in the list in the place of the last resident's of that amount.
vx::rsp_getredenvelope envelope(int grabs, int count, bool first, int money, const vx::ObjPlayer* self = nullptr)
{
    vx::rsp_getredenvelope answer;
    answer.set_reid(7);
    answer.set_name("Good luck");
    answer.set_fromname("Alder");
    answer.set_fromphyle(kResidents[0].phyle);
    answer.set_type(vx::PB_REDENVELOPETYPE_WORLD);
    answer.set_gold(30 * count);
    answer.set_count(count);
    answer.set_money(money);
    answer.set_sex(kResidents[0].sex);
    answer.set_first(first);
    // Both the first five and all ten amounts average 30, which is what makes a finished envelope
    // add up to its gold: 20 + 45 + 30 + 45 + 10 = 150 for five shares, and 300 for ten. Changing
    // one amount means balancing it within the same half.
    constexpr int kMoney[] = {20, 45, 30, 45, 10, 30, 25, 40, 35, 20};
    for (int i = 0; i < grabs; ++i) {
        const Resident& who = kResidents[i % std::size(kResidents)];
        auto& grab = *answer.add_rob();
        grab.set_phyle(who.phyle);
        grab.set_name(who.name);
        grab.set_money(kMoney[i % 10]);
        grab.set_robtime(100 + i);
        grab.set_sex(who.sex);
    }
    // Without a role the list stays purely residents, even when `money` is above 0. The rule tests
    // rely on this to find Briar and the others at fixed places.
    if (!self || money <= 0)
        return answer;
    // Searching from the back leaves the earlier of two equal amounts to its resident. With five
    // grabs and 45 taken, the role replaces Dahlia at index 3 while Briar keeps the 45 at index 1,
    // the one that carries the best mark. An amount that no grab has replaces nobody, so `money`
    // has to be one of the listed ones.
    for (int i = answer.rob_size() - 1; i >= 0; --i) {
        auto& grab = *answer.mutable_rob(i);
        if (grab.money() != money)
            continue;
        grab.set_name(self->nickname());
        grab.set_sex(self->sexy());
        grab.set_phyle(self->phyle());
        break;
    }
    return answer;
}

void openEnvelope(ScreenTest& test, const vx::rsp_getredenvelope& answer)
{
    // The answer has to be in place before the dialog opens, since opening it is what sends the
    // request. The 7 passed to open is the same id that the sample envelope carries.
    test.answer<vx::req_getredenvelope>(answer);
    DialogBonus::open(catalogueHost(), 2, 7);
    test.settle();
}

const Catalogue screens("red_envelope",
                        {
                            {"send", "Chat > World > the red-envelope button", Setting::MainScene,
                             opens<DialogBonusSponsor>(openSender)},
                            {"rules", "Chat > World > the red-envelope button > help", Setting::MainScene,
                             opens<DialogBonusRule>([](ScreenTest& test) {
                                 openSender(test);
                                 test.tap("picture:roleinfo/helpbtn.png");
                             })},
                            {"open_all_grabbed", "Chat > an envelope's link, every share gone", Setting::MainScene,
                             opens<DialogBonus>([](ScreenTest& test) {
                                 // The role's record is read while the envelope is being built, so
                                 // its name, sex and phyle are those the server holds at that
                                 // moment.
                                 openEnvelope(test, envelope(5, 5, true, 45, &test.serverRole().record()));
                             })},
                            {"open_too_late", "Chat > an envelope's link, opened late", Setting::MainScene,
                             opens<DialogBonus>([](ScreenTest& test) { openEnvelope(test, envelope(5, 5, true, 0)); })},
                            {"open_again", "Chat > an envelope's link, opened before", Setting::MainScene,
                             opens<DialogBonus>([](ScreenTest& test) {
                                 openEnvelope(test, envelope(3, 10, false, 30, &test.serverRole().record()));
                             })},
                        });

TEST(RedEnvelopeRules, TheAmountBoxKeepsWithinTheLeastAndTheMost)
{
    struct Case {
        std::string typed;
        int count;
        std::string kept;
    };
    // The least is 10 for each share: "3" rises to 50 with five shares and "60" to 100 with ten,
    // while "75" stands with five. The most is 9999 whatever the count. Empty text stays empty
    // instead of being filled with the least.
    const Case cases[] = {{"", 5, ""},     {"3", 5, "50"},    {"12345", 5, "9999"}, {"9999", 10, "9999"},
                          {"75", 5, "75"}, {"60", 10, "100"}, {"10000", 5, "9999"}};
    for (const auto& [typed, count, kept] : cases)
        EXPECT_EQ(DialogBonusSponsor::guardAmount(typed, count), kept) << typed << " with " << count << " shares";
    // Channels outside the known ones, here 5 and -1, fall back to type 0. Only the first pair
    // spells out its type, and the element type of the whole list is deduced from it.
    for (const auto& [channel, type] : {std::pair{0, 0}, {1, 1}, {2, 2}, {4, 4}, {5, 0}, {-1, 0}})
        EXPECT_EQ(DialogBonusSponsor::envelopeType(channel), type) << channel;
}

TEST(RedEnvelopeRules, TheBestGrabIsMarkedOnlyOnceEveryShareIsGone)
{
    // With three shares still to be taken a larger one may follow, so no grab is marked and the
    // index is -1.
    EXPECT_EQ(DialogBonus::dataOf(envelope(7, 10, true, 0)).best, -1);
    // 45 twice: the first of them.
    EXPECT_EQ(DialogBonus::dataOf(envelope(10, 10, true, 0)).best, 1);
    // Without a share above 0 the first grab carries the mark, whatever the largest amount.
    for (const auto& amounts : {std::vector{0, 0, 0, 0, 0}, std::vector{-7, 0, -3}, std::vector{-1, -9}}) {
        // The count equals the number of grabs, so every share is gone and a mark is due. In -7,
        // 0, -3 the largest amount stands at index 1, yet index 0 is expected, which tells this
        // fallback from a plain search for the maximum.
        auto nobody = envelope(static_cast<int>(amounts.size()), static_cast<int>(amounts.size()), true, 0);
        for (int i = 0; i < nobody.rob_size(); ++i)
            nobody.mutable_rob(i)->set_money(amounts[i]);
        EXPECT_EQ(DialogBonus::dataOf(nobody).best, 0) << testing::PrintToString(amounts);
    }
    // Grab times start at 100 and rise by one, so the third grab has 102. The size is asserted
    // first because the next lines index into the list.
    const auto kept = DialogBonus::dataOf(envelope(3, 10, false, 30));
    ASSERT_EQ(kept.players.size(), 3u);
    EXPECT_EQ(kept.players[1].name, "Briar");
    EXPECT_EQ(kept.players[2].robTime, 102u);
}

class RedEnvelopes : public MainSceneTest {};

// The envelopes that the rows open list the role's own share among the grabs, at what the envelope says it got, and
// an envelope of which every share is gone adds up to its amount.
TEST_F(RedEnvelopes, TheSampleEnvelopesListTheRolesOwnShareAndAddUpToTheirAmount)
{
    struct Case {
        int grabs;
        int count;
        int money;
    };
    for (const auto& [grabs, count, money] : {Case{5, 5, 45}, Case{3, 10, 30}}) {
        SCOPED_TRACE(fmt::format("{} of {} shares", grabs, count));
        const auto answer = envelope(grabs, count, true, money, &serverRole().record());
        int total = 0;
        int own = 0;
        for (const auto& grab : answer.rob()) {
            total += grab.money();
            // The role is recognised by its nickname. Counting the matches shows that exactly one
            // grab was replaced, neither none nor both of the grabs of 45.
            if (grab.name() == kNickname) {
                ++own;
                EXPECT_EQ(grab.money(), money);
                EXPECT_EQ(grab.sex(), serverRole().record().sexy());
            }
        }
        EXPECT_EQ(own, 1);
        // Only a finished envelope can be summed up: five of five give 150, while three of ten
        // give 20 + 45 + 30 = 95 out of 300.
        if (grabs == count)
            EXPECT_EQ(total, answer.gold());
    }
}

TEST_F(RedEnvelopes, TenSharesNeedTheirLeastAmountAndNothingIsSentBelowIt)
{
    openSender(*this);
    auto* sender = find<DialogBonusSponsor>("class:DialogBonusSponsor");
    ASSERT_NE(sender, nullptr);
    tap("tag:100050");
    // The order matters. 60 is enough for the five shares the dialog starts with, whose least is
    // 50, and falls short only once ten are chosen, whose least is 100. The send therefore has to
    // check the amount against the count as it stands then.
    type("60");
    tap("text:10");
    EXPECT_EQ(sender->count(), 10);
    tap("text:Send");
    settle();
    EXPECT_THAT(tips(), ElementsAre(text(TextId{1118})));
    EXPECT_EQ(sentCount<vx::req_sendredenvelope>(), 0);
}

TEST_F(RedEnvelopes, TheRulesOpenCentredOnTheSender)
{
    openSender(*this);
    auto* sender = find<DialogBonusSponsor>("class:DialogBonusSponsor");
    ASSERT_NE(sender, nullptr);
    // The search starts at the sender, so a frame with the same picture in another window cannot
    // be taken for its own.
    const engine::Node* senderFrame = engine::Selector::parse("picture:commFrame/bg_transf.png")->find(sender);
    ASSERT_NE(senderFrame, nullptr);

    tap("picture:roleinfo/helpbtn.png");
    auto* rules = find<DialogBonusRule>("class:DialogBonusRule");
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->parent(), sender);
    const engine::Node* frame = engine::Selector::parse("picture:commFrame/bg_info.png")->find(rules);
    ASSERT_NE(frame, nullptr);
    // World boxes are compared because the two frames hang under different parents, where their
    // local positions would not be comparable.
    const engine::Rect box = frame->worldBox();
    EXPECT_EQ(box.width, 350);
    EXPECT_EQ(box.height, 300);
    EXPECT_EQ(box.center(), senderFrame->worldBox().center());
}

TEST_F(RedEnvelopes, ASentEnvelopeIsAnnouncedWithItsTimeAsItCame)
{
    vx::rsp_sendredenvelope sent;
    sent.set_reid(12);
    sent.set_name("Cheers");
    sent.set_tip("");
    // Larger than 2147483647, the most a signed 32-bit number holds. Read as signed it would turn
    // into -294967296, and the announcement checked at the end would show that.
    sent.set_time(4000000000u);
    answer<vx::req_sendredenvelope>(sent);
    openSender(*this);
    tap("tag:100050");
    type("80");
    tap("text:Send");
    settle();
    const auto request = lastSent<vx::req_sendredenvelope>();
    EXPECT_EQ(request.type(), kWorldChannel);
    EXPECT_EQ(request.money(), 80);
    EXPECT_EQ(request.count(), 5);
    // No greeting was typed, so the request carries the default text. The announcement, on the
    // other hand, takes its name, id and time from the answer, hence "Cheers" and 12.
    EXPECT_EQ(request.name(), text(TextId{1126}));
    EXPECT_FALSE(shows("class:DialogBonusSponsor"));
    EXPECT_THAT(lastSent<gm::req_room_chatmsg>().content(), HasSubstr("{type:8,content:12,4000000000,Cheers/}"));
}

TEST_F(RedEnvelopes, ARefusedSendKeepsTheDialogAndShowsTheServersReason)
{
    openSender(*this);
    tap("tag:100050");
    type("50");
    // An id is read as a signed number: 0 or below is a refusal.
    for (const std::uint32_t id : {0u, 2147483648u, 4294967295u}) {
        vx::rsp_sendredenvelope refused;
        refused.set_reid(id);
        refused.set_name("");
        // The id makes each round's text unique, so a tip left from an earlier round cannot
        // satisfy the check.
        refused.set_tip(fmt::format("Not today ({}).", id));
        refused.set_time(0);
        answer<vx::req_sendredenvelope>(refused);
        tap("text:Send");
        settle();
        EXPECT_THAT(tips(), testing::Contains(fmt::format("Not today ({}).", id)));
        EXPECT_TRUE(shows("class:DialogBonusSponsor"));
    }
}

TEST_F(RedEnvelopes, ALowLevelIsRefusedBeforeTheMoneyIsLookedAt)
{
    ownRole().setAttr(attr::kLevel, 14);
    openSender(*this);
    tap("tag:100050");
    type("50");
    tap("text:Send");
    settle();
    // The exact match also rules out a second tip, for instance one about the money, beside the
    // one about the level.
    EXPECT_THAT(tips(), ElementsAre(text(TextId{1119})));
    EXPECT_EQ(sentCount<vx::req_sendredenvelope>(), 0);
}

TEST_F(RedEnvelopes, TheStandInTakesTheMoneyAndTheResidentsAndThePlayerGrabShares)
{
    const int before = ownRole().getAttr(attr::kGoldUser);
    openSender(*this);
    tap("tag:100050");
    type("100");
    tap("text:Send");
    settle();
    EXPECT_EQ(ownRole().getAttr(attr::kGoldUser), before - 100);
    const std::string announcement = lastSent<gm::req_room_chatmsg>().content();
    // The 8 is the length of "content:", so reading starts at the first digit of the id and stops
    // at the comma behind it: "content:12,40" gives 12.
    const int envelopeId = std::stoi(announcement.substr(announcement.find("content:") + 8));

    auto* window = find<DialogSceneTalk>("class:DialogSceneTalk");
    ASSERT_NE(window, nullptr);
    auto* opened = DialogBonus::open(window, 2, envelopeId);
    settle();
    // This refers to data held by the dialog, so it is read only up to the close below.
    const auto& data = opened->data();
    // Two residents and the player make three of the five shares. Two are left, which is why no
    // grab is marked as the best further down.
    ASSERT_EQ(data.players.size(), 3u);
    EXPECT_EQ(data.players[0].name, "Alder");
    EXPECT_EQ(data.players[2].name, kNickname);
    EXPECT_TRUE(data.first);
    EXPECT_GT(data.money, 0);
    EXPECT_EQ(ownRole().getAttr(attr::kGoldUser), before - 100 + data.money);
    EXPECT_TRUE(shows(std::string("text:") + text(TextId{1123})));
    EXPECT_EQ(data.best, -1);
    // The first open with a share celebrates with the stars of the sheet, which go when they have played.
    EXPECT_TRUE(shows("tag:12010"));
    seconds(2.5f);
    EXPECT_FALSE(shows("tag:12010"));
    opened->close();
    settle();

    // Opening the same envelope again must not grab a second share: the list stays at three,
    // `first` is false, and another text stands in place of the celebration.
    auto* again = DialogBonus::open(window, 2, envelopeId);
    settle();
    EXPECT_FALSE(again->data().first);
    EXPECT_EQ(again->data().players.size(), 3u);
    EXPECT_TRUE(shows(std::string("text:") + text(TextId{1179})));
    EXPECT_FALSE(shows("tag:12010"));
}

TEST_F(RedEnvelopes, TheChatLinkOpensTheEnvelopeOnTheChatWindow)
{
    // The role got 0, so the dialog has to show the text for no share although three of the five
    // are left.
    openEnvelope(*this, envelope(2, 5, true, 0));
    EXPECT_EQ(lastSent<vx::req_getredenvelope>().reid(), 7u);
    EXPECT_TRUE(shows(std::string("text:") + text(TextId{1124})));
    EXPECT_TRUE(shows("text:Alder's red envelope"));
    // The large text of no share keeps within the envelope.
    const auto* none = find(std::string("text:") + text(TextId{1125}));
    // From here on the name means the picture and hides the helper function that built the answer
    // above.
    const auto* envelope = find("picture:bonus/bonusInfo_bg.png");
    ASSERT_NE(none, nullptr);
    ASSERT_NE(envelope, nullptr);
    EXPECT_GE(none->worldBox().x, envelope->worldBox().x);
    EXPECT_LE(none->worldBox().right(), envelope->worldBox().right());
}

} // namespace
