/*
 * Runs the forge, synthesis and blood store windows inside a test main scene and checks them from
 * three sides: the requests they send, the nodes and tips they show, and the role data left
 * afterwards. A typical test writes the server's role record or pushes a message, opens a window,
 * acts through a tap or a direct call, and settles so that the answer arrives before the result is
 * read. Order matters throughout: a request is often inspected before settle, while bag contents,
 * levels and rebuilt tabs are read after it. The catalogue near the top describes the same windows
 * as named screens, each with its own opening steps.
 */
#include "ControlExt/CCObjectNum.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/items/CCPetBagMenuItem.h"
#include "dialogs/forge/DialogBlood.h"
#include "dialogs/forge/DialogSceneWeapon.h"
#include "dialogs/forge/DialogSynthetic.h"
#include "dialogs/forge/LuckyProp.h"
#include "dialogs/items/DialogChoseCount.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/Selector.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "gamebase/gm_articles/msg_myarticles.pb.h"
#include "logic/items/VXGameArticlesEquip.h"
#include "logic/items/VXGameMakeArticlesMgr.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/items/VXGamePlayerEquip.h"
#include "proto/msg_make_articles.pb.h"
#include "proto/msg_playerequip.pb.h"
#include "proto/obj_fightspan.pb.h"
#include "proto/obj_myequip.pb.h"
#include "proto/obj_player.pb.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

#include <chrono>
#include <climits>
#include <limits>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr int kRawGarnet = 12010001; // three make one Cut Garnet; the bag holds 7
constexpr int kCutGarnet = 12010002;
constexpr int kRawTopaz = 12020001;  // the bag holds 3
constexpr int kWhetstone = 10080001; // the bag holds 120; shop 502 sells it for 2 rubies
constexpr int kRose = 14000001;      // not sold in the quick-buy tab

// Builds the selector by which find, findAll, shows and tap look a node up by its numeric tag.
std::string tagged(int tag)
{
    return "tag:" + std::to_string(tag);
}

// Expected words are taken from the text table by id, so a change of wording in the table does not
// break the tests.
std::string textOf(TextId id)
{
    return text(id);
}

// An entry gives a name, the way a player reaches the window, the setting to enter and the opener.
// The opener is either the plain arguments of the window's open or a function that takes further
// steps after opening.
const Catalogue screens(
    "forge",
    {
        {"strengthen", "Main menu > Forge", Setting::MainScene, opens<DialogSceneWeapon>(1, 0, 0)},
        {"stars", "Bag > a star stone > Use", Setting::MainScene, opens<DialogSceneWeapon>(1, 1, 0)},
        {"stars_lucky", "Main menu > Forge > Stars, on a piece with three stars", Setting::MainScene,
         opens<DialogSceneWeapon>([](ScreenTest& test) {
             auto* dialog = DialogSceneWeapon::open(1, 1, 0);
             test.settle();
             // Takes three steps without reading the star level, unlike raiseStars. Each star-up
             // gets its answer and two more seconds before the next one is sent.
             for (int step = 0; step < 3; ++step) {
                 dialog->sendMsg(DialogSceneWeapon::kStarButton);
                 test.settle();
                 test.seconds(2);
             }
         })},
        {"inlay", "Task > Set a gem > Go", Setting::MainScene, opens<DialogSceneWeapon>(1, 2, 0)},
        {"smelting", "Role > a worn ornament > Strengthen", Setting::MainScene, opens<DialogSceneWeapon>(1, 3, 6)},
        {"smelting_chosen", "Role > a worn ornament > Strengthen > all the ornaments", Setting::MainScene,
         opens<DialogSceneWeapon>([](ScreenTest& test) {
             DialogSceneWeapon::open(1, 3, 6)->onClickSelectAll();
             test.settle();
         })},
        {"synthesis", "Bag > Raw Garnet > Combine", Setting::MainScene, opens<DialogSynthetic>(2, kRawGarnet, 7)},
        {"synthesis_too_few", "Bag > Raw Topaz > Combine", Setting::MainScene, opens<DialogSynthetic>(2, kRawTopaz, 2)},
        {"blood", "Main scene > the life bottle of the head", Setting::MainScene, opens<DialogBlood>(1)},
    });

class ForgeTest : public MainSceneTest {
protected:
    // The window is dereferenced without a check, so a failed open ends the run here. The
    // reference must not be used after the window has been closed.
    DialogSceneWeapon& openForge(int tabIndex = 0, int slot = 0)
    {
        auto* dialog = DialogSceneWeapon::open(1, tabIndex, slot);
        settle();
        return *dialog;
    }

    // Goes from the slot to the sequence id of the worn article and from there to its data. The
    // tests call it again after each operation instead of keeping the pointer, so they read the
    // state the answer left behind.
    const VXGamePlayerArticlesEquipData* piece(int slot)
    {
        return roleData<GamePlayerArticlesList>().findData<VXGamePlayerArticlesEquipData>(
            roleData<VXGamePlayerEquip>().getEquip(slot));
    }

    // The coins stay at a million, so tests vary just level and gold. The system gold is zeroed
    // because it can be spent too; otherwise the role would own more than the gold argument. The
    // server's record is changed first and then sent, and settle brings it to the client.
    void setRole(int level, int gold)
    {
        serverRole().record().set_level(level);
        serverRole().record().set_coin(1'000'000);
        serverRole().record().set_golduser(gold);
        serverRole().record().set_goldsys(0);
        session().sendRole();
        settle();
    }

    // Star-ups on the chosen piece until it has that many stars; the stand-in grants every even chance.
    void raiseStars(DialogSceneWeapon& dialog, int stars)
    {
        // The level is read anew each round, so a piece that already has enough stars sends
        // nothing. The loop has no other exit: it ends because the server keeps granting star-ups,
        // and a rule that refused them would make it run on.
        while (piece(dialog.equipSlot())->getUpgradeStarLevel() < stars) {
            dialog.sendMsg(DialogSceneWeapon::kStarButton);
            settle();
            seconds(2);
        }
    }

    // The tabs carry the tags of their buttons.
    engine::Node* buttonIn(engine::Node& content, int tag)
    {
        // A lookup by tag alone may hit the tab instead of the button inside it. Climbing the
        // parents keeps the first node that lies below the content; null means the content has no
        // such button, which some tests use as their expectation.
        for (auto* node : findAll(tagged(tag))) {
            for (auto* above = node->parent(); above; above = above->parent()) {
                if (above == &content)
                    return node;
            }
        }
        return nullptr;
    }

    // Fetch the row again after a star-up, since the tab content is built anew and an older
    // pointer may be stale. The result is null when the tab has no such row.
    LuckyProp* luckyRow(DialogSceneWeapon& dialog)
    {
        return dialog.tabContent().childByTag<LuckyProp>(DialogSceneWeapon::kLuckyRowTag);
    }

    int shownRate()
    {
        auto* number = find<CCObjectNum>(tagged(DialogSceneWeapon::kRateNumberTag));
        // A rate of -1 stands for a number that is not on screen, so it can't be confused with a
        // shown rate of 0.
        return number ? static_cast<int>(number->value()) : -1;
    }

    // The server says that each chosen material is an ornament of that much experience.
    void giveOrnamentsExperience(const std::vector<ConsumeArticle>& chosen, int experience)
    {
        gm::rsp_myarticles answer;
        for (const auto& entry : chosen) {
            const int seqId = roleData<VXGamePlayerBag>().getCell(entry.cellIndex)->getArticlesSeqId();
            const auto* owned = roleData<GamePlayerArticlesList>().findMyArticles(seqId);
            // In a helper this assertion leaves just the helper: nothing is pushed, and the
            // calling test goes on with the failure recorded.
            ASSERT_NE(owned, nullptr);
            vx::obj_myornament ornament;
            ornament.mutable_fightspan()->set_type(vx::obj_fightspan::SPAN_TYPE_VALUE);
            ornament.set_all_exp(experience);
            auto& item = *answer.add_my_articles_items();
            item.set_articles_seq_id(seqId);
            // Id and count are copied from the owned article, so the answer alters the ornament's
            // data and nothing else about the stack.
            item.set_articles_id(owned->articlesId);
            item.set_count(owned->count);
            // The ornament travels as serialized bytes inside the article message, so it has to be
            // complete before this line.
            item.set_ex_data(ornament.SerializeAsString());
        }
        // There is no settle here; the callers select the materials right afterwards and rely on
        // the new experience being in place.
        push(answer);
    }
};

TEST_F(ForgeTest, StrengtheningSendsTheSlotThenPlaysTheEffectAndRebuildsTheTab)
{
    // A piece can't be strengthened beyond the role's level, so level 5 leaves room for the step
    // from 0 to 1.
    setRole(5, 0);
    auto& dialog = openForge();
    ASSERT_EQ(dialog.currentTab(), DialogSceneWeapon::kStrengthenTab);
    EXPECT_EQ(dialog.equipSlot(), 0);
    // The button is looked up inside the content because its tab has the same tag, and a tap on
    // the tab would send no request.
    tap(buttonIn(dialog.tabContent(), DialogSceneWeapon::kStrengthenButton));
    const auto request = lastSent<vx::req_equip_operate>();
    EXPECT_EQ(request.equiptype(), 0);
    EXPECT_EQ(request.optype(), VXGamePlayerEquip::kStrengthen);

    // The answer removes the wait node and starts the effect. The word picture is up after 0.3 s,
    // and after 1.3 s in total the effect is gone and the tab shows the new level.
    settle();
    EXPECT_FALSE(shows(tagged(DialogSceneWeapon::kWaitTag)));
    EXPECT_TRUE(shows(tagged(DialogSceneWeapon::kEffectTag)));
    seconds(0.3f);
    EXPECT_TRUE(shows("picture:weapon/tip_qh.png"));
    seconds(1);
    EXPECT_FALSE(shows(tagged(DialogSceneWeapon::kEffectTag)));
    EXPECT_EQ(piece(0)->getReinforceLevel(), 1);
    EXPECT_TRUE(shows("text:" + textOf(TextId{57}) + "1")) << "the rebuilt tab shows the new level";
}

TEST_F(ForgeTest, APieceAtTheLastStarOfTheServersRangeOffersNoNextStar)
{
    setRole(5, 0);
    const int seqId = roleData<VXGamePlayerEquip>().getEquip(0);
    const auto* owned = roleData<GamePlayerArticlesList>().findMyArticles(seqId);
    ASSERT_NE(owned, nullptr);
    vx::obj_myequip record;
    // The highest int has no successor: adding one star to it would overflow. The tab is expected
    // to show its picture for a finished piece and to leave out both star buttons.
    record.set_starlv(INT_MAX);
    gm::rsp_myarticles answer;
    auto& item = *answer.add_my_articles_items();
    item.set_articles_seq_id(seqId);
    item.set_articles_id(owned->articlesId);
    item.set_count(1);
    item.set_ex_data(record.SerializeAsString());
    push(answer);

    // The window is opened after the push, so the tab is built from the changed record.
    auto& dialog = openForge(1);
    EXPECT_EQ(piece(0)->getUpgradeStarLevel(), INT_MAX);
    EXPECT_TRUE(shows("picture:weapon/cgjl.png"));
    EXPECT_EQ(buttonIn(dialog.tabContent(), DialogSceneWeapon::kStarButton), nullptr);
    EXPECT_EQ(buttonIn(dialog.tabContent(), DialogSceneWeapon::kPaidStarButton), nullptr);
}

TEST_F(ForgeTest, TheBackKeyWaitsForTheAnswerToAnOperation)
{
    setRole(5, 0);
    auto& dialog = openForge();
    dialog.sendMsg(DialogSceneWeapon::kStrengthenButton);
    ASSERT_TRUE(shows(tagged(DialogSceneWeapon::kWaitTag)));
    // The answer has not been handled yet because no settle has run, so the key must leave the
    // window open. After the answer and two more seconds the same key closes it.
    dialog.keyBackClicked();
    EXPECT_TRUE(shows("class:DialogSceneWeapon"));
    settle();
    seconds(2);
    dialog.keyBackClicked();
    settle();
    EXPECT_FALSE(shows("class:DialogSceneWeapon"));
}

TEST_F(ForgeTest, APieceAtTheRoleLevelIsRefusedAndSendsNothing)
{
    // With role level 1 the first strengthening, from 0 to 1, is still allowed. The second finds
    // the piece at the role's level and is turned down by the client.
    setRole(1, 0);
    auto& dialog = openForge();
    dialog.sendMsg(DialogSceneWeapon::kStrengthenButton);
    settle();
    seconds(2);
    ASSERT_EQ(piece(0)->getReinforceLevel(), 1);
    dialog.sendMsg(DialogSceneWeapon::kStrengthenButton);
    EXPECT_THAT(tips(), ElementsAre(textOf(TextId{513})));
    // The one request counted is that of the first, permitted step.
    EXPECT_EQ(sentCount<vx::req_equip_operate>(), 1);
}

TEST_F(ForgeTest, AShortfallOpensTheQuickBuyPresetToWhatIsMissingOrNamesTheItem)
{
    setRole(5, 100);
    auto& dialog = openForge();
    // 123 are needed and 120 owned, so the chooser starts at 3. Its limit is what the gold buys:
    // 100 rubies at 2 each make 50.
    const std::vector<articleItem> shortWhetstones{{kWhetstone, 123}};
    EXPECT_FALSE(dialog.JudgeArticlesIsEoungh(shortWhetstones, 1));
    auto* chooser = find<DialogChoseCount>(tagged(DialogSceneWeapon::kQuickBuyTag));
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->count(), 3);
    EXPECT_EQ(chooser->maxCount(), 50);
    EXPECT_THAT(tips(), IsEmpty());
    // The chooser must be gone before the refusals below, because they check that none is shown.
    chooser->close();
    settle();

    // None of these shortfalls leads to the quick buy: the rose is not sold there, and coins and
    // gold are currencies. The role has 1,000,000 coins and 100 gold, so each amount is out of
    // reach.
    const std::pair<std::vector<articleItem>, TextId> refusals[] = {
        {{{kRose, 500}}, TextId{122}},
        {{{article::kCoin, 2'000'000'000}}, TextId{118}},
        {{{article::kUserGold, 1000}}, TextId{120}},
    };
    for (const auto& [materials, tip] : refusals) {
        EXPECT_FALSE(dialog.JudgeArticlesIsEoungh(materials, 1));
        // Tips pile up over the rounds, so the last one belongs to the current case.
        ASSERT_FALSE(tips().empty());
        EXPECT_THAT(tips().back(), HasSubstr(textOf(tip)));
        EXPECT_FALSE(shows(tagged(DialogSceneWeapon::kQuickBuyTag)));
    }
    // Owning exactly the needed amount is enough: 120 of 120 whetstones, and 9 of 100 gold.
    EXPECT_TRUE(dialog.JudgeArticlesIsEoungh(std::vector<articleItem>{{kWhetstone, 120}, {article::kAnyGold, 9}}, 2));

    // With 5 rubies the shortfall of three can't be paid in full, and the chooser is not offered
    // at all, not even for the two that are affordable.
    setRole(5, 5);
    EXPECT_FALSE(dialog.JudgeArticlesIsEoungh(shortWhetstones, 1)) << "three cost 6 rubies";
    EXPECT_FALSE(shows(tagged(DialogSceneWeapon::kQuickBuyTag)));
}

TEST_F(ForgeTest, TheTabIndexCountsTheShownTabs)
{
    EXPECT_EQ(openForge(1).currentTab(), DialogSceneWeapon::kStarTab);
    EXPECT_EQ(openForge(2).currentTab(), DialogSceneWeapon::kInlayTab);
    // An index beyond the shown tabs falls back to the strengthening tab.
    EXPECT_EQ(openForge(7).currentTab(), DialogSceneWeapon::kStrengthenTab);
    EXPECT_TRUE(shows("class:CCWeaponUpInset"));
}

TEST_F(ForgeTest, LuckyStonesRaiseTheShownRateToAtMostAHundredAndGoWithTheStarUp)
{
    setRole(5, 0);
    auto& dialog = openForge(1);
    // A piece without stars has a rate of 100, so lucky stones can add nothing and their row
    // exists but stays hidden.
    EXPECT_EQ(shownRate(), 100);
    ASSERT_NE(luckyRow(dialog), nullptr);
    EXPECT_FALSE(luckyRow(dialog)->isVisible()) << "certain already";

    raiseStars(dialog, 3);
    // The star-ups rebuilt the tab, so the row has to be fetched again.
    auto* row = luckyRow(dialog);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(row->baseRate(), 76) << "73, and 3 of the role's VIP level";
    EXPECT_EQ(row->maxCount(), 3) << "24 missing at 10 a stone";
    EXPECT_EQ(row->count(), 3) << "as many as matter of the 5 left; the first stars took 1 and 2";
    EXPECT_EQ(shownRate(), 100) << "76 + 30, cut at 100";

    // Two stones are left: 76 + 20 = 96, now below the cut.
    row->onClickMinus();
    EXPECT_EQ(shownRate(), 96);
    row->onClickMinus();
    row->onClickMinus();
    EXPECT_EQ(row->count(), 0);
    row->onClickMinus();
    EXPECT_EQ(row->count(), 3) << "minus at 0 wraps to what can be used";
    // The bag holds 5 stones, yet the count stays at 3 because a fourth could not raise the rate
    // any further.
    row->onClickPlus();
    EXPECT_EQ(row->count(), 3) << "not past the stones that matter";

    // The row is back at 3, and the request names the stone's id once for each stone. Of the 5 in
    // the bag 2 remain, so the chosen count, which would otherwise stay at 3, drops to 2.
    dialog.sendMsg(DialogSceneWeapon::kStarButton);
    const auto request = lastSent<vx::req_equip_operate>();
    EXPECT_EQ(request.optype(), VXGamePlayerEquip::kUpStar);
    EXPECT_THAT(request.luckstoneid(), ElementsAre(11000001, 11000001, 11000001));
    settle();
    EXPECT_EQ(roleData<VXGamePlayerBag>().getArticleCountById(11000001), 2);
    EXPECT_EQ(dialog.luckyCount(), 2) << "cut to the stones left";
}

TEST_F(ForgeTest, AWindowOpenedOnTheStarTabCountsTheStonesTakenInItsRate)
{
    setRole(5, 0);
    // The first window just brings the piece to three stars. It is closed so that the second one
    // is built from the start with stones to take.
    auto& first = openForge(1);
    raiseStars(first, 3);
    first.close();
    settle();

    auto& dialog = openForge(1);
    auto* row = luckyRow(dialog);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->count(), 3);
    // A number drawn from the base rate alone would read 76 here, since no click follows that
    // could refresh it.
    EXPECT_EQ(shownRate(), 100) << "76 and the three stones taken while the window was built";
}

TEST_F(ForgeTest, TheMostUsefulStonesStayWithinZeroToSix)
{
    // The result is the gap to 100 divided by the bonus, rounded up and kept within 0 to 6. For 95
    // and 2 the gap 5 needs 3 stones; for 40 and 5 the gap 60 would need 12 and is cut to 6. With
    // INT_MIN the gap is 2147483748, more than an int holds: a bonus of INT_MAX covers it in 2
    // stones.
    const struct {
        int baseRate, bonus, expected;
    } cases[] = {
        {95, 2, 3},       {40, 5, 6},
        {100, 10, 0},     {73, 10, 3},
        {130, 10, 0},                            // a VIP bonus can lift the base rate past 100
        {50, 0, 0},                              // a stone that adds nothing
        {INT_MIN, 10, 6}, {INT_MIN, INT_MAX, 2}, // a rate at the end of the range
    };
    for (const auto& test : cases)
        EXPECT_EQ(LuckyProp::maxUseful(test.baseRate, test.bonus), test.expected) << test.baseRate << " " << test.bonus;
}

TEST_F(ForgeTest, ThePaidStarUpIsRefusedWhenCertainAndOtherwiseSendsItsOperation)
{
    setRole(5, 0);
    auto& dialog = openForge(1);
    // Without stars the rate is 100, so paying for a better chance is pointless: a tip appears and
    // no request leaves the client.
    dialog.sendMsg(DialogSceneWeapon::kPaidStarButton);
    EXPECT_THAT(tips(), ElementsAre(text(TextId{49, TextTable::Game})));
    EXPECT_EQ(sentCount<vx::req_equip_operate>(), 0);

    raiseStars(dialog, 1);
    ASSERT_TRUE(shows(tagged(DialogSceneWeapon::kPaidStarButton)));
    EXPECT_TRUE(shows("text:1000")) << "the price is the parameter times the stars";
    dialog.sendMsg(DialogSceneWeapon::kPaidStarButton);
    // The one request is the star-up of raiseStars; this click added none.
    EXPECT_EQ(sentCount<vx::req_equip_operate>(), 1) << "the stone chosen makes the chance certain";
    // Taking the stone away brings the rate below 100, and the same button now sends the paid
    // operation.
    luckyRow(dialog)->onClickMinus();
    dialog.sendMsg(DialogSceneWeapon::kPaidStarButton);
    EXPECT_EQ(lastSent<vx::req_equip_operate>().optype(), VXGamePlayerEquip::kUpStarWithItem);
}

TEST_F(ForgeTest, AStarUpAnswerAfterLeavingTheTabShowsOnlyTheWord)
{
    setRole(5, 0);
    auto& dialog = openForge(1);
    dialog.sendMsg(DialogSceneWeapon::kStarButton);
    // The tab changes while the request is still unanswered. When the answer arrives the star
    // tab's content is gone, so its effect has nothing to play on and just the word picture is
    // shown.
    dialog.onClickTab(DialogSceneWeapon::kInlayTab);
    settle();
    EXPECT_FALSE(shows(tagged(DialogSceneWeapon::kEffectTag)));
    EXPECT_TRUE(shows("picture:weapon/tip_sx.png"));
}

TEST_F(ForgeTest, SmeltingFeedsTheChosenOrnamentsToTheWornOneAndPlaysTheFlyIn)
{
    auto& dialog = openForge(3, 6);
    ASSERT_EQ(dialog.currentTab(), DialogSceneWeapon::kSmeltTab);
    EXPECT_EQ(dialog.ornamentSlot(), 6);
    const auto cells = findAll("class:CCPetBagMenuItem");
    EXPECT_EQ(cells.size(), 8u) << "two rows at least";

    // Nothing is chosen yet, so this click must end in a tip and not in a request.
    dialog.onClickSwallow();
    EXPECT_THAT(tips(), ElementsAre(textOf(TextId{568})));
    // The cast relies on the cells having been found by exactly this class. Cells are also made
    // for empty places, which have article id 0.
    const auto filled = std::ranges::find_if(
        cells, [](engine::Node* cell) { return static_cast<CCPetBagMenuItem*>(cell)->articleId() != 0; });
    ASSERT_NE(filled, cells.end());
    tap(*filled);
    ASSERT_EQ(dialog.chosenMaterials().size(), 1u);
    EXPECT_GT(dialog.chosenExp(), 0);
    EXPECT_TRUE(shows(tagged(DialogSceneWeapon::kMaterialPopupTag)));
    // The cell index is kept now because the rebuilt tab empties the list of chosen materials.
    const int fed = dialog.chosenMaterials().front().cellIndex;

    dialog.onClickSwallow();
    const auto request = lastSent<vx::req_ornament_strong>();
    EXPECT_EQ(request.equiptype(), 6);
    ASSERT_EQ(request.item_size(), 1);
    EXPECT_EQ(request.item(0).bagindex(), fed);
    settle();
    // The fly-in runs before the word appears and the tab is rebuilt, hence the longer wait.
    seconds(4);
    EXPECT_TRUE(shows("picture:weapon/tip_rl.png"));
    EXPECT_TRUE(dialog.chosenMaterials().empty()) << "the tab is built anew";
}

TEST_F(ForgeTest, SelectAllAlternatesAndPricesTheChosenExperience)
{
    auto& dialog = openForge(3, 6);
    // The label must be on screen: the result of find is cast and read without a check.
    const auto label = [this](int tag) { return static_cast<engine::Label*>(find(tagged(tag)))->text(); };
    dialog.onClickSelectAll();
    EXPECT_EQ(dialog.chosenMaterials().size(), 3u) << "the three cells of ornaments";
    EXPECT_EQ(dialog.chosenExp(), 300) << "100 a cell, whatever its count";
    // 300 experience at 10 coins a point.
    EXPECT_EQ(label(DialogSceneWeapon::kCoinLabelTag), "3000");
    EXPECT_EQ(label(DialogSceneWeapon::kExpLabelTag), "300");

    // With materials chosen, the same button clears the choice and brings the coins back to 0.
    dialog.onClickSelectAll();
    EXPECT_TRUE(dialog.chosenMaterials().empty());
    EXPECT_EQ(dialog.chosenExp(), 0);
    EXPECT_EQ(label(DialogSceneWeapon::kCoinLabelTag), "0");
}

TEST_F(ForgeTest, AnOrnamentOfTheHighestExperienceReachesTheTopAndTheBarStopsClimbing)
{
    auto& dialog = openForge(3, 6);
    dialog.onClickSelectAll();
    // This is a copy: the next click empties the dialog's own list, and the cells are still needed
    // for the push.
    const auto chosen = dialog.chosenMaterials();
    ASSERT_FALSE(chosen.empty());
    dialog.onClickSelectAll();

    // Two such ornaments already add up to more than an int holds, so the selection must stop as
    // soon as the top is reached.
    giveOrnamentsExperience(chosen, INT_MAX);

    // One such ornament reaches the top, and the bar climbs a bounded number of levels.
    dialog.onClickSelectAll();
    EXPECT_EQ(dialog.chosenMaterials().size(), 1u);
    EXPECT_GT(dialog.chosenExp(), 1'000'000'000);
    seconds(1);
    dialog.onClickSelectAll();
    EXPECT_EQ(dialog.chosenExp(), 0);
}

// The worn ornament of slot 6 at a level and class of the server's choosing, with a growth of every attribute.
TEST_F(ForgeTest, TheSmeltingPreviewOfAnyLevelOpensAtOnceAndStaysInRange)
{
    const int seqId = roleData<VXGamePlayerEquip>().getEquip(6);
    const auto* worn = roleData<GamePlayerArticlesList>().findMyArticles(seqId);
    ASSERT_NE(worn, nullptr);
    const int article = worn->articlesId;
    vx::rsp_oranment_strong_rule rule;
    auto& growth = *rule.add_item();
    // The growth rule is keyed by the article id without its last four digits; an id like 12010001
    // would give 1201.
    growth.set_ornatype(article / 10'000);
    growth.set_lv(0);
    growth.set_exp(1);
    growth.set_smelitclass(1);
    growth.mutable_span()->set_type(vx::obj_fightspan::SPAN_TYPE_VALUE);
    // Growth of INT_MAX on top of the worn 100 exceeds int with the first level gained, so the
    // preview has to keep its sums in range.
    growth.mutable_span()->set_hp(INT_MAX);
    push(rule);

    // Replaces the worn ornament's data under the same sequence id, so the slot still refers to
    // it, and settles before the next window reads it.
    const auto wear = [&](int level) {
        vx::obj_myornament ornament;
        ornament.mutable_fightspan()->set_type(vx::obj_fightspan::SPAN_TYPE_VALUE);
        ornament.mutable_fightspan()->set_hp(100);
        ornament.set_lv(level);
        ornament.set_smelitclass(1);
        gm::rsp_myarticles answer;
        auto& item = *answer.add_my_articles_items();
        item.set_articles_seq_id(seqId);
        item.set_articles_id(article);
        item.set_count(1);
        item.set_ex_data(ornament.SerializeAsString());
        push(answer);
        settle();
    };
    // INT_MAX leaves no further level, and INT_MAX - 5 leaves five before an overflow. At
    // 100,000,000 the range is no concern, but a walk over the levels one at a time would be slow.
    for (const int level : {INT_MAX, 100'000'000, INT_MAX - 5}) {
        SCOPED_TRACE(level);
        wear(level);
        // The measured time covers opening, settling and selecting, since the preview is computed
        // both when the tab is built and when the choice changes.
        const auto started = std::chrono::steady_clock::now();
        auto& dialog = openForge(3, 6);
        dialog.onClickSelectAll();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        dialog.close();
        settle();
    }
}

TEST_F(ForgeTest, TheSmeltingPreviewHangsTenBelowItsBoxAndIsAsHighAsItsRows)
{
    const int seqId = roleData<VXGamePlayerEquip>().getEquip(6);
    const auto* worn = roleData<GamePlayerArticlesList>().findMyArticles(seqId);
    ASSERT_NE(worn, nullptr);
    vx::obj_myornament ornament;
    ornament.mutable_fightspan()->set_type(vx::obj_fightspan::SPAN_TYPE_VALUE);
    // Two attributes are set, which gives the 2 in the expected row count; the other three rows do
    // not depend on them.
    ornament.mutable_fightspan()->set_hp(100);
    ornament.mutable_fightspan()->set_magicarmor(50);
    ornament.set_lv(2);
    ornament.set_smelitclass(1);
    gm::rsp_myarticles answer;
    auto& item = *answer.add_my_articles_items();
    item.set_articles_seq_id(seqId);
    item.set_articles_id(worn->articlesId);
    item.set_count(1);
    item.set_ex_data(ornament.SerializeAsString());
    push(answer);
    settle();

    auto& dialog = openForge(3, 6);
    const auto* box = dialog.tabContent().childByTag(DialogSceneWeapon::kPreviewBoxTag);
    ASSERT_NE(box, nullptr);
    const auto* view = box->childByTag<engine::ScrollView>(DialogSceneWeapon::kPreviewTag);
    ASSERT_NE(view, nullptr);
    EXPECT_NEAR(view->box().x, 0, 0.01f);
    EXPECT_NEAR(view->box().y, -10, 0.01f);
    EXPECT_NEAR(view->box().height, 122.2f, 0.01f);
    // Five rows of 26 make 130, a little more than the view's 122.2, so the content scrolls.
    EXPECT_EQ(view->contentSize().height, (2 + 3) * 26) << "two attributes";
}

TEST_F(ForgeTest, TheVipBadgeOfTheStarTabStandsInTheContentsTopLeftCorner)
{
    auto& dialog = openForge(1);
    const auto* badge = find("picture:weapon/vipbg.png");
    ASSERT_NE(badge, nullptr);
    // The boxes are compared in world coordinates because the badge and the content need not share
    // a parent.
    const engine::Rect content = dialog.tabContent().worldBox();
    EXPECT_NEAR(badge->worldBox().x, content.x, 0.01f);
    EXPECT_NEAR(badge->worldBox().top(), content.top(), 0.01f);
}

TEST_F(ForgeTest, AMaterialGivesTheWholePartOfItsShareOfExperience)
{
    auto& dialog = openForge(3, 6);
    dialog.onClickSelectAll();
    const auto chosen = dialog.chosenMaterials();
    ASSERT_EQ(chosen.size(), 3u);
    dialog.onClickSelectAll();

    // A share of 1 % of 100: one point more than the fixed 100 of each cell.
    vx::rsp_oranment_strong_rule rule;
    // The share is counted in ten-thousandths: 100 × 100 / 10,000 = 1. Each cell then gives 100 +
    // 1, three cells give 303, and at 10 coins a point that costs 3030.
    rule.set_needexp(1);
    rule.set_needcoin(10);
    rule.set_changepercent(100);
    push(rule);
    giveOrnamentsExperience(chosen, 100);

    dialog.onClickSelectAll();
    EXPECT_EQ(dialog.chosenExp(), 303);
    EXPECT_EQ(static_cast<engine::Label*>(find(tagged(DialogSceneWeapon::kCoinLabelTag)))->text(), "3030");
}

class SynthesisTest : public MainSceneTest {
protected:
    // The owned number is handed to the window as the bag or a popup would do it, so tests can
    // pass values that the bag doesn't hold.
    DialogSynthetic& openFor(int material, int owned)
    {
        auto* dialog = DialogSynthetic::open(2, material, owned);
        settle();
        return *dialog;
    }

    // The tap gives the field the focus, and settle lets the window correct the entry before the
    // count is read.
    void typeCount(std::string_view typed)
    {
        tap(tagged(DialogSynthetic::kEditTag));
        type(typed);
        settle();
    }
};

TEST_F(SynthesisTest, TheCountStartsAtWhatTheMaterialAllowsAndTheConfirmationSendsIt)
{
    auto& dialog = openFor(kRawGarnet, 7);
    // 7 / 3 = 2 with one left over; two combinations use up 6, the number the tip shows in green.
    EXPECT_EQ(dialog.maxCount(), 2);
    EXPECT_EQ(dialog.count(), 2);
    EXPECT_THAT(dialog.spliceRichTip(), HasSubstr("{c #00ff00}6 {/c}"));
    EXPECT_THAT(dialog.spliceRichTip(), HasSubstr("{c #00ff00}2 {/c}"));

    // Entries are held between 1 and the maximum of 2. The 1 comes last because it is the count
    // that the confirmation below must send.
    const std::pair<std::string_view, int> typed[] = {{"0", 1}, {"50", 2}, {"1", 1}};
    for (const auto& [entry, expected] : typed) {
        typeCount(entry);
        EXPECT_EQ(dialog.count(), expected) << entry;
    }
    dialog.onClickSure();
    settle();
    const auto request = lastSent<vx::req_synthesis>();
    // The request names the product and not the material.
    EXPECT_EQ(request.articlesid(), kCutGarnet);
    EXPECT_EQ(request.synthesiscount(), 1);
    EXPECT_FALSE(shows("class:DialogSynthetic"));
}

TEST_F(SynthesisTest, EveryMaterialAndTargetNameFitsOnItsPlate)
{
    // The gems of the world's synthesis rules, in the two grades that make the next; pet souls are combined at once.
    for (const int material : {12010001, 12010002, 12020001, 12020002, 12030001, 12030002}) {
        auto& dialog = openFor(material, 9);
        int plates = 0;
        for (const engine::Node* plate : findAll("picture:roleinfo/bg_name.png")) {
            // The same picture can be drawn elsewhere in the scene, so a plate counts if it hangs
            // on the dialog directly or one level below.
            if (plate->parent()->parent() != &dialog && plate->parent() != &dialog)
                continue;
            ++plates;
            for (const auto& name : plate->children())
                EXPECT_LE(name->width(), plate->width()) << engine::textOf(*name);
        }
        // Without this count the width check would pass unnoticed if no plate were found.
        EXPECT_EQ(plates, 2) << material;
        dialog.close();
        settle();
    }
}

TEST_F(SynthesisTest, TooFewMaterialsKeepTheCountAtZeroEvenWhenTyped)
{
    // Two pieces of the three needed give 2 / 3 = 0 combinations, so 0 is both the starting count
    // and the maximum.
    auto& dialog = openFor(kRawTopaz, 2);
    EXPECT_EQ(dialog.count(), 0);
    EXPECT_THAT(dialog.spliceRichTip(), HasSubstr("{c #ff0000}" + textOf(TextId{746})));
    typeCount("5");
    EXPECT_EQ(dialog.count(), 0) << "raised to 1, then capped at 0";
    dialog.onClickPlus();
    dialog.onClickMax();
    EXPECT_EQ(dialog.count(), 0);
    dialog.onClickSure();
    EXPECT_THAT(tips(), ElementsAre(textOf(TextId{746})));
    EXPECT_EQ(sentCount<vx::req_synthesis>(), 0);
    EXPECT_EQ(DialogSynthetic::create(2, kWhetstone, 5), nullptr) << "no rule names it";

    // This pushed rule names the rose, so create finds a rule this time and must turn it down
    // because of its count of 0.
    vx::rsp_synthesis_rule rules;
    auto* rule = rules.add_obj();
    rule->set_targetarticlesid(kCutGarnet);
    rule->mutable_item()->set_articlesid(kRose);
    rule->mutable_item()->set_count(0);
    rule->set_succper(100);
    push(rules);
    EXPECT_EQ(DialogSynthetic::create(2, kRose, 5), nullptr) << "a rule that needs none would divide by zero";
}

// The gem popup passes the bag's count as it stands, which a server may make negative.
TEST_F(SynthesisTest, ANegativeOwnedCountKeepsTheCountAtZero)
{
    // Integer division of -5 by 3 gives -1, so the maximum has to be held at 0 or the count would
    // turn negative.
    for (const int owned : {-5, std::numeric_limits<int>::min()}) {
        auto& dialog = openFor(kRawGarnet, owned);
        EXPECT_EQ(dialog.count(), 0) << owned;
        typeCount("9");
        EXPECT_EQ(dialog.count(), 0) << owned;
        dialog.onClickSure();
        // Requests are counted over the whole test, so the check in the second round covers the
        // first as well.
        EXPECT_EQ(sentCount<vx::req_synthesis>(), 0) << owned;
        dialog.close();
        settle();
    }
}

TEST_F(SynthesisTest, TheCountControlsStandWhereTheWindowPutsThem)
{
    auto& dialog = openFor(kRawGarnet, 7);
    auto* edit = find(tagged(DialogSynthetic::kEditTag));
    ASSERT_NE(edit, nullptr);
    // The centre goes through world coordinates into those of the frame, so the check holds
    // however deep the field is nested.
    const auto middle = dialog.frame().toLocal(edit->toWorld(edit->size().center()));
    EXPECT_NEAR(middle.x, 119, 0.01f);
    EXPECT_NEAR(middle.y, 122, 0.01f);
    const auto* minus = find("picture:commBtn/sub.png");
    ASSERT_NE(minus, nullptr);
    // The picture belongs to a menu item and the item to the menu, whose origin is what the window
    // places.
    const engine::Node* menu = minus->parent()->parent();
    const auto corner = dialog.frame().toLocal(menu->toWorld({0, 0}));
    EXPECT_NEAR(corner.x, 2, 0.01f);
    EXPECT_NEAR(corner.y, 85, 0.01f);
}

TEST(BloodStore, TheBottleShowsAtLeastAThirdOfAnyStore)
{
    // A store of 1,000,000 counts as full. 100,000 is a tenth but is drawn at 30, 600,000 at its
    // true 60, and 2,000,000 stops at 100. An empty store shows neither gas nor surface, and a
    // full one has no surface.
    const struct {
        long long amount;
        float percentage;
        bool gas, surface;
    } cases[] = {
        {0, 0, false, false},
        {100'000, 30, false, true},
        {600'000, 60, true, true},
        {2'000'000, 100, true, false},
    };
    for (const auto& test : cases) {
        const auto fill = DialogBlood::fillOf(test.amount);
        EXPECT_FLOAT_EQ(fill.percentage, test.percentage) << test.amount;
        EXPECT_EQ(fill.gas, test.gas) << test.amount;
        EXPECT_EQ(fill.surface, test.surface) << test.amount;
    }
}

// GoogleTest does not allow TEST and TEST_F under one suite name, so the tests that need the main
// scene get a suite of their own.
class BloodStoreTest : public MainSceneTest {};

TEST_F(BloodStoreTest, AddingHandsOverToTheChooserOfTheQuickBuyTab)
{
    serverRole().record().set_golduser(0);
    // All the gold is system gold here, which shows that it counts towards the price: 20 / 8 gives
    // 2 bottles with 4 rubies left.
    serverRole().record().set_goldsys(20);
    serverRole().record().set_cache_hp(2'000'000);
    session().sendRole();
    settle();
    auto* store = DialogBlood::open(1);
    settle();
    // The label shows the true amount even above the full mark, unlike the bottle, which stops at
    // 100.
    EXPECT_TRUE(shows("text:2000000/1000000"));
    // The store closes itself here, so its pointer must not be used afterwards.
    store->onClickAdd();
    settle();
    EXPECT_FALSE(shows("class:DialogBlood"));
    auto* chooser = find<DialogChoseCount>("class:DialogChoseCount");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->kind(), DialogChoseCount::kBuy);
    EXPECT_EQ(chooser->maxCount(), 2) << "20 rubies at 8 a bottle";
}

} // namespace
