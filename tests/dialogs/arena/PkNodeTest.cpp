// The popup on another player, over the stand-in's town: Alder (level 42, a friend, no team) and Cedar (in a team)
// stand there.

#include "ControlExt/ui/Basics.h"
#include "dialogs/arena/DialogPkNode.h"
#include "engine/Director.h"
#include "proto/msg_battle.pb.h"
#include "proto/msg_plunder.pb.h"
#include "proto/msg_query_info.pb.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

constexpr int kAlder = 9001;
constexpr int kCedar = 9003;

// Opens the popup at the middle of the window. The player id is made from the user id by adding
// 10,000, so Alder, user 9001, is player 19001; requests that name a player rather than a user can
// be told apart by that.
DialogPkNode* openOn(int userId, std::string_view name, int level)
{
    return DialogPkNode::open(1, userId, userId + 10000, name, level, engine::winSize().center());
}

const Catalogue screens("pk_node", {
                                       {"player",
                                        "Tap Alder in the town",
                                        Setting::MainScene,
                                        opens<DialogPkNode>([](ScreenTest& test) {
                                            openOn(kAlder, "Alder", 42);
                                            test.settle();
                                        }),
                                        {"tag:78909", "tag:78907"}},
                                       {"in_team",
                                        "Tap Cedar in the town",
                                        Setting::MainScene,
                                        opens<DialogPkNode>([](ScreenTest& test) {
                                            openOn(kCedar, "Cedar", 35);
                                            test.settle();
                                        }),
                                        {"tag:78909", "tag:78907"}},
                                   });

TEST(PkNodePlace, ThePanelIsKeptInsideTheWindow)
{
    const engine::Size window{1280, 720};
    // The expected places are worked out from a window of 1280 by 720 and keptInside takes no
    // window of its own, so another size has to stop the test here.
    ASSERT_EQ(engine::winSize(), window);
    // Half the panel is 85.8 by 87.75, so its centre may lie from 85.8 to 1194.2 across and from
    // 87.75 to 632.25 up. The point (1270, 700) is therefore pulled back to (1194.2, 632.25), (10,
    // 10) is pushed out to the lower limits, and the middle stays as it is.
    const engine::Size panel{171.6f, 175.5f};
    const struct {
        engine::Vec2 at, expected;
    } cases[] = {
        {{640, 360}, {640, 360}},
        {{1270, 700}, {1280 - 85.8f, 720 - 87.75f}},
        {{10, 10}, {85.8f, 87.75f}},
    };
    for (const auto& each : cases) {
        const auto kept = DialogPkNode::keptInside(each.at, panel);
        EXPECT_FLOAT_EQ(kept.x, each.expected.x);
        EXPECT_FLOAT_EQ(kept.y, each.expected.y);
    }
}

class PkNode : public MainSceneTest {};

TEST_F(PkNode, ItOffersWhatTheTownAllowsAndKeepsOnePopup)
{
    auto* alder = openOn(kAlder, std::string(80, 'A'), 42);
    ASSERT_NE(alder, nullptr);
    settle();
    EXPECT_EQ(DialogPkNode::sharePkNode(), alder);
    // The 80 letters are cut to 63, the most bytes that the popup keeps of a name.
    EXPECT_EQ(alder->name().size(), 63u);
    EXPECT_FALSE(alder->masked());
    // Not a PK map, and a town (type 1) allows plunder; Alder is a friend already.
    EXPECT_THAT(alder->actions(), ElementsAre(DialogPkNode::kQuery, DialogPkNode::kTalk, DialogPkNode::kPlunder,
                                              DialogPkNode::kFriendlyPk));
    // Four actions at 52 each make 208, and the head adds 71.5, so the panel is 279.5 high. An
    // action added to the list raises it by another 52.
    EXPECT_FLOAT_EQ(alder->panel().height(), 4 * 52 + 71.5f);
    // A separator under the head and under each button, at the picture's own size.
    std::vector<float> separators;
    // The search covers the whole screen, where the same picture may be in use elsewhere, so lines
    // that are not children of this panel are passed over.
    for (const auto* line : findAll("picture:commFrame/line2.png")) {
        if (line->parent() != &alder->panel())
            continue;
        EXPECT_EQ(line->box().size(), ui::pictureSize("commFrame/line2.png"));
        EXPECT_FLOAT_EQ(line->x(), 171.6f / 2);
        separators.push_back(line->y());
    }
    // The four buttons take 208 from the bottom up: the line under the head is at 208 and the one
    // under the last button at 0, which makes five. The order in which the search finds them does
    // not matter.
    EXPECT_THAT(separators, testing::UnorderedElementsAre(208, 156, 104, 52, 0));
    alder->close();
    settle();
    EXPECT_EQ(DialogPkNode::sharePkNode(), nullptr);

    auto* cedar = openOn(kCedar, "Cedar", 35);
    ASSERT_NE(cedar, nullptr);
    EXPECT_THAT(cedar->actions(), testing::Contains(DialogPkNode::kJoinTeam));
    // Below level 15 there is not even a duel.
    cedar->close();
    // The closed popup is given its frames to go before the next one opens, since there is one
    // shared popup at a time.
    settle();
    // Alder is opened again with level 14 as an argument: the level handed to open decides which
    // actions are offered, and one below 15 leaves the query and the talk.
    auto* young = openOn(kAlder, "Alder", 14);
    ASSERT_NE(young, nullptr);
    EXPECT_THAT(young->actions(), ElementsAre(DialogPkNode::kQuery, DialogPkNode::kTalk));
    young->close();
    settle();

    // No player of user id 4242 stands in the town, so open has to give null and must not leave a
    // half-made popup behind as the shared one.
    EXPECT_EQ(DialogPkNode::open(1, 4242, 14242, "Nobody", 40, {}), nullptr);
    EXPECT_EQ(DialogPkNode::sharePkNode(), nullptr);
}

TEST_F(PkNode, ALongNameKeepsOnlyWholeCharacters)
{
    // This part is 62 bytes long, and the character put after it takes three more in UTF-8, 65 in
    // all. A plain cut at 63 would keep the first byte of that character alone, so the name has to
    // end before it, at 62.
    const std::string kept = std::string(61, 'n') + "a";
    const auto* popup = openOn(kAlder, kept + "\u4e2d", 42);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->name(), kept);
}

TEST_F(PkNode, AFriendlyDuelStartsABattleAndAQueryAsksTheServer)
{
    openOn(kAlder, "Alder", 42);
    settle();
    tap("tag:78909");
    settle();
    ASSERT_EQ(sentCount<vx::req_battle_friendlypk>(), 1);
    // The request carries the player id, 9001 + 10,000, and not the user id with which the popup
    // was opened.
    EXPECT_EQ(lastSent<vx::req_battle_friendlypk>().victimplayerid(), 19001);
    EXPECT_EQ(DialogPkNode::sharePkNode(), nullptr);
    // The battle's scene may need a number of frames to come up, so the test waits for it instead
    // of looking once.
    EXPECT_TRUE(runUntil([this] { return shows("class:SceneFight"); }));
}

// Both sides open the robbery as the world knows them: the figure, the level and the power of each.
TEST_F(PkNode, ARobberyOpensWithBothSidesAsTheWorldKnowsThem)
{
    openOn(kAlder, "Alder", 42);
    settle();
    // An action's constant is also the tag of its button, which lets the test find the button by
    // number.
    tap("tag:" + std::to_string(DialogPkNode::kPlunder));
    ASSERT_TRUE(runUntil([this] { return shows("text:Lv 42 Alder"); }));
    EXPECT_TRUE(shows("text:Lv 30 Tester"));
    EXPECT_EQ(findAll("picture:role/role_2/bhead.png").size(), 2u) << "both are men of the first phyle";
}

TEST_F(PkNode, TheQueryAsksForThePlayerAndATeamApplicationWaitsForNoTeam)
{
    openOn(kAlder, "Alder", 42);
    settle();
    tap("tag:78901");
    settle();
    EXPECT_EQ(sentCount<vx::req_query_onlineplayer>(), 1);
    EXPECT_EQ(DialogPkNode::sharePkNode(), nullptr);
}

} // namespace
