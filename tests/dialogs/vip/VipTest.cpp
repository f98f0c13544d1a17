/*
 * Checks the VIP window: which level it chooses on opening, which levels carry a dot, and when the
 * welfare of a level can be taken. The standing comes either from the sample role or from a record
 * pushed by the test, and the window is then read through its menu and its take button. A level's
 * button is found by using the level itself as the tag.
 */
#include "dialogs/vip/DialogVip.h"
#include "engine/Image.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "proto/msg_vip.pb.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// Registers the window as a screen of the catalogue, opened with the same argument that the tests
// use.
const Catalogue screens("vip", {
                                   {"levels", "Main menu > Welfare > VIP", Setting::MainScene, opens<DialogVip>(1)},
                               });

class VipTest : public MainSceneTest {
protected:
    DialogVip& openVip()
    {
        auto* dialog = DialogVip::open(1);
        settle();
        return *dialog;
    }

    // The levels whose button carries the red dot.
    std::vector<int> dotted(DialogVip& dialog)
    {
        // A dot belongs to the level whose button is its direct parent, so dots elsewhere in the
        // scene are not counted. The levels come out in rising order, which the ElementsAre checks
        // rely on.
        std::vector<int> levels;
        for (int level = 1; level <= DialogVip::kLevels; ++level) {
            auto* item = dialog.levelMenu()->childByTag(level);
            for (auto* dot : findAll("picture:comm/notice_red1.png")) {
                if (item && dot->parent() == item)
                    levels.push_back(level);
            }
        }
        return levels;
    }

    void choose(DialogVip& dialog, int level)
    {
        tap(dialog.levelMenu()->childByTag(level));
        settle();
    }

    // Each pair is a level and its award flag, 0 for not yet taken and 1 for taken. The amounts
    // are fixed, as no test here looks at them. Pushed before opening it sets the starting state,
    // and pushed later it updates the open window.
    void pushRecord(int level, std::initializer_list<std::pair<int, int>> flags)
    {
        vx::rsp_myvip record;
        record.set_viplv(level);
        record.set_amt(100);
        record.set_needamt(500);
        for (const auto& [vipLevel, taken] : flags) {
            auto* item = record.add_myvipitem();
            item->set_viplv(vipLevel);
            item->set_awardflag(taken);
        }
        push(record);
    }
};

TEST_F(VipTest, TheCloseButtonStandsOverTheInnerBackground)
{
    auto& dialog = openVip();
    const engine::Rect box = dialog.getExitButton()->worldBox();
    // World y grows upwards and picture rows grow downwards, so y is taken from the height of 720.
    // A box at y 600 that is 50 high is sampled at row 720 - 635 = 85.
    const engine::Color seen = screenshot().pixel(box.x + box.width / 2, 720 - (box.y + box.height * 0.7f));
    EXPECT_GT(seen.r, 2 * seen.g);
}

TEST_F(VipTest, AStandingWithoutVipChoosesLevelOneAndOffersNothing)
{
    pushRecord(0, {});
    auto& dialog = openVip();
    EXPECT_EQ(dialog.selectedLevel(), 1);
    EXPECT_THAT(dotted(dialog), ElementsAre());
    EXPECT_FALSE(dialog.takeButton()->isEnabled());
    // The handler is called directly, past the disabled button, to show that it refuses by itself
    // too.
    dialog.onTakeWeal();
    settle();
    EXPECT_EQ(sentCount<vx::req_myvipaward>(), 0);
}

TEST_F(VipTest, AStandingBeyondTheLastLevelChoosesTheLastLevelAndShowsIt)
{
    // The standing is beyond kLevels and no flags come with it, so the choice is held at the last
    // level, and a level without a flag counts as not taken.
    pushRecord(12, {});
    auto& dialog = openVip();
    EXPECT_EQ(dialog.selectedLevel(), DialogVip::kLevels);
    EXPECT_TRUE(dialog.takeButton()->isEnabled());
    EXPECT_GE(findAll("class:CCArticleWithCount").size(), 1u);
}

TEST_F(VipTest, TheDotsAndTheButtonFollowTheLevelsNotYetTaken)
{
    pushRecord(3, {{1, 0}, {2, 1}, {3, 0}});
    auto& dialog = openVip();
    EXPECT_EQ(dialog.selectedLevel(), 3);
    EXPECT_THAT(dotted(dialog), ElementsAre(1, 3));
    EXPECT_TRUE(dialog.takeButton()->isEnabled());
    choose(dialog, 2);
    EXPECT_FALSE(dialog.takeButton()->isEnabled());
    // Level 4 can be looked at but lies above the standing of 3, so nothing can be taken there.
    choose(dialog, 4);
    EXPECT_EQ(dialog.selectedLevel(), 4);
    EXPECT_FALSE(dialog.takeButton()->isEnabled());
}

TEST_F(VipTest, TakingAWelfareSendsItsLevelOnceTheRecordSaysItIsTaken)
{
    auto& dialog = openVip();
    ASSERT_EQ(dialog.selectedLevel(), 3);
    EXPECT_THAT(dotted(dialog), ElementsAre(2, 3));
    // The server's answer is held back, so the button stays enabled between the two presses and
    // both are sent.
    ignore<vx::req_myvipaward>();
    tap(dialog.takeButton());
    tap(dialog.takeButton());
    settle();
    EXPECT_EQ(sentCount<vx::req_myvipaward>(), 2) << "nothing stops a second press before the record";
    EXPECT_EQ(lastSent<vx::req_myvipaward>().viplv(), 3);

    // The record, not the press, ends the offer. Level 2 keeps its dot because its flag is still
    // 0, and the chosen level does not move.
    pushRecord(3, {{1, 1}, {2, 0}, {3, 1}});
    EXPECT_FALSE(dialog.takeButton()->isEnabled());
    EXPECT_THAT(dotted(dialog), ElementsAre(2));
    EXPECT_EQ(dialog.selectedLevel(), 3);
}

TEST_F(VipTest, ALevelShowsTheGoodsOfItsBoxAndItsDescription)
{
    auto& dialog = openVip();
    choose(dialog, 1);
    EXPECT_TRUE(shows("text:Free travel and paid sweeps."));
    EXPECT_GE(findAll("class:CCArticleWithCount").size(), 1u);
}

} // namespace
