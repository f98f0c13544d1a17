/*
 * Checks the pet tabs of the role window and the smaller pet screens around it, together with the
 * arithmetic of their progress bars. A typical test opens a tab, taps items and a button, reads
 * the request just sent, and then lets the screen settle so that the server's answer reaches the
 * role's data and the views. The role's data is shared by the screens and the tests, so a test may
 * write to a pet directly, though a bar that is already open needs a refresh to take the change
 * in. The PetBarWalk tests need no scene and call the walk over steps with small tables.
 */
#include "ControlExt/CCMenuExt.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/items/CCPetBagMenuItem.h"
#include "Scene/map/CCMyPlayer.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/pets/CCPetAttrNode.h"
#include "dialogs/pets/CCPetChoseLayer.h"
#include "dialogs/pets/CCPetExpProgress.h"
#include "dialogs/pets/CCPetFigureLayer.h"
#include "dialogs/pets/CCPetGainLayer.h"
#include "dialogs/pets/CCPetInHeirtControl.h"
#include "dialogs/pets/CCPetNurtureAttrNode.h"
#include "dialogs/pets/CCPetOperateBagNode.h"
#include "dialogs/pets/DialogPetFeatureDesc.h"
#include "dialogs/pets/DialogTisheng.h"
#include "dialogs/role/DialogRole.h"
#include "engine/Audio.h"
#include "engine/ControlButton.h"
#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Rows.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "gamebase/gm_articles/msg_articlesbag.pb.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "proto/msg_pet.pb.h"
#include "proto/msg_task.pb.h"
#include "server/features/Pets.h"
#include "support/Catalogue.h"
#include "support/EngineTest.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

#include <limits>

using testing::ElementsAre;

namespace {

std::string picture(std::string_view path)
{
    // Makes the selector that find, tap and shows take for a node by its picture: pet/jc.png
    // becomes picture:pet/jc.png.
    return "picture:" + std::string(path);
}

ScreenRow petTab(const char* name, const char* path, int tab)
{
    // Each of these rows opens the role window on the pet with sequence id 1, so the screens
    // differ by their tab alone.
    return {name, path, Setting::MainScene, opens<DialogRole>(1, DialogRole::kOnPet, tab, 1)};
}

void openInheritance(ScreenTest& test)
{
    // Inheritance is reached from the attribute tab by the button with this picture, so the window
    // has to open on that tab first.
    DialogRole::open(1, DialogRole::kOnPet, DialogRole::kPetAttrTab, 1);
    test.tap(picture("pet/jc.png"));
}

const Catalogue screens(
    "pets",
    {
        petTab("feed", "Role > a pet > Feed", DialogRole::kPetFeedTab),
        petTab("skills", "Role > a pet > Skills", DialogRole::kPetSkillTab),
        petTab("up_star", "Role > a pet > Stars", DialogRole::kPetUpStarTab),
        petTab("nurture", "Role > a pet > Grow", DialogRole::kPetNurtureTab),
        {"inheritance", "Role > a pet > Inherit", Setting::MainScene, opens<DialogRole>(openInheritance)},
        {"inheritance_priced", "Role > a pet > Inherit > Change > a pet", Setting::MainScene,
         opens<DialogRole>([](ScreenTest& test) {
             openInheritance(test);
             test.tap("text:Change");
             test.tap("text:Cinder");
             // Choosing the pet asks the server for a price; settling lets the answer arrive
             // before the screen is taken as ready.
             test.settle();
         })},
        {"pet_list", "Role > a pet > Inherit > Change", Setting::MainScene, opens<PlayerPetList>([](ScreenTest& test) {
             openInheritance(test);
             test.tap("text:Change");
         })},
        {"release",
         "Role > a pet > Release",
         Setting::MainScene,
         opens<DialogCommon>([](ScreenTest& test) {
             DialogRole::open(1, DialogRole::kOnPet, DialogRole::kPetAttrTab, 2);
             test.settle();
             test.tap(picture("pet/fs.png"));
         }),
         {"picture:commBtn/sure.png"}},
        {"feature", "Role > a pet > its feature", Setting::MainScene, opens<DialogPetFeatureDesc>([](ScreenTest& test) {
             DialogRole::open(1, DialogRole::kOnPet, DialogRole::kPetAttrTab, 1);
             test.settle();
             test.tap(picture("pet/type1.png")); // Snowdrop's kind strikes hard
         })},
        {"chooser", "Merchant Tansy > A Companion", Setting::MainScene, opens<CCPetChoseLayer>(1)},
        {"gain", "A new pet", Setting::MainScene, opens<CCPetGainLayer>(2, 9003)},
        {"notice", "The pet notice", Setting::MainScene, opens<DialogTisheng>()},
    });

// The sample role stands in the main scene with pets 1 to 3 (Snowdrop 9001, Cinder 9002, Skylark 9003).
class PetScreensTest : public MainSceneTest {
protected:
    DialogRole& openOnPet(int tab, int petSeqId = 1)
    {
        // Settling lets the tab finish before a test looks for its nodes. The returned reference
        // holds until the test closes the window.
        auto* dialog = DialogRole::open(1, DialogRole::kOnPet, tab, petSeqId);
        settle();
        return *dialog;
    }

    // Gives the live record and not a copy, so a write through it is seen by the screens. The pet
    // must exist: after a release, tests ask findPetDataBySeqId for null instead of calling this.
    static VXGamePetData& pet(int seqId) { return *roleData<VXGamePlayerPet>().findPetDataBySeqId(seqId); }

    static CCPetOperateBagNode& strip(const DialogRole& dialog)
    {
        // Looks at the direct children of the right panel and takes the first strip found there.
        // Without one it throws, so that callers can go on with a plain reference.
        for (const auto& child : dialog.rightPanel().children()) {
            if (auto* found = dynamic_cast<CCPetOperateBagNode*>(child.get()))
                return *found;
        }
        throw std::runtime_error("no strip");
    }

    static CCPetBagMenuItem* itemOf(const CCPetOperateBagNode& node, int articleId)
    {
        // Gives null when no item of the strip has this article. If the article lies in several
        // cells, the first item wins.
        for (auto* item : node.items()) {
            if (item->articleId() == articleId)
                return item;
        }
        return nullptr;
    }

    static int cellOf(int articleId)
    {
        // The cell is what requests name, not the article. Read it before sending, since the
        // answer may empty the cell; the article must be in the bag.
        return roleData<GamePlayerBag>().findBagCellByArticlesId(articleId)->getIndex();
    }
};

TEST_F(PetScreensTest, FeedingPreviewsTheLevelAndSendsTheSelectedCells)
{
    auto& dialog = openOnPet(DialogRole::kPetFeedTab);
    auto& items = strip(dialog);
    auto* pill = itemOf(items, 18000001);
    ASSERT_NE(pill, nullptr);
    auto* expected = find<engine::Label>("tag:" + std::to_string(CCPetAttrNode::kExpectedLevelTag));
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(expected->text(), "20");

    tap(pill);
    // One tap selects the whole stack. Ten pills make the total of 5000 below, so each counts 500.
    EXPECT_EQ(pill->selectedCount(), 10);
    EXPECT_EQ(items.totalValue(), 5000);
    EXPECT_NE(expected->text(), "20");
    auto* bar = find<CCPetExpProgress>("class:CCPetExpProgress");
    ASSERT_NE(bar, nullptr);
    // The pet stands at level 20, so the preview moves the bar beyond it although nothing has been
    // sent yet.
    EXPECT_GT(bar->step(), 20);

    // Looked up before the tap on the button: once the answer has taken the ten pills, the cell
    // may no longer hold them.
    const int cell = cellOf(18000001);
    tap(&items.operateButton());
    const auto request = lastSent<vx::req_operate_pet>();
    EXPECT_EQ(request.type(), vx::PETOPERATE_TYPE_USE_ITEM);
    EXPECT_EQ(request.petseqid(), 1);
    ASSERT_EQ(request.item_size(), 1);
    EXPECT_EQ(request.item(0).bagindex(), cell);
    EXPECT_EQ(request.item(0).count(), 10);
    // The request was read before the answer came. From here on, the values are those the server
    // sent back and no longer the preview.
    settle();
    EXPECT_FALSE(isWaiting());
    // The answer brings the pet's new level, which the box and the bar show.
    EXPECT_EQ(bar->step(), pet(1).level + pet(1).feilv);
    EXPECT_EQ(bar->experience(), pet(1).exp);
}

TEST_F(PetScreensTest, TheLevelBarHangsSixAboveTheTopOfItsTitle)
{
    openOnPet(DialogRole::kPetFeedTab);
    auto* bar = find<CCPetExpProgress>("class:CCPetExpProgress");
    auto* caption = find(picture("pet/jyd.png"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(caption, nullptr);
    const auto* title = caption->parent();
    // Both y values count only within the same parent, so that is settled before the edges are
    // compared.
    ASSERT_EQ(bar->parent(), title->parent());
    // The top edge is y plus the part of the height above the anchor, which lets the two nodes
    // have different anchors. With y 100, height 40 and anchor 0.5 it would be 100 + 20 = 120.
    EXPECT_FLOAT_EQ(bar->y() + bar->height() * (1 - bar->anchor().y),
                    title->y() + title->height() * (1 - title->anchor().y) + 6);
}

TEST_F(PetScreensTest, DeselectingAllReturnsThePreviewToThePet)
{
    auto& dialog = openOnPet(DialogRole::kPetFeedTab);
    auto& items = strip(dialog);
    tap(&items.selectAllButton());
    EXPECT_GT(items.totalValue(), 0);
    // The same button works as a switch: when everything is selected, a second tap lets it all go.
    tap(&items.selectAllButton());
    EXPECT_EQ(items.totalValue(), 0);
    auto* bar = find<CCPetExpProgress>("class:CCPetExpProgress");
    // Level 20 and experience 300 are the pet's own values, so the preview has to return to them
    // exactly and keep no remainder.
    EXPECT_EQ(bar->step(), 20);
    EXPECT_EQ(bar->experience(), 300);
    EXPECT_EQ(find<engine::Label>("tag:" + std::to_string(CCPetAttrNode::kExpectedLevelTag))->text(), "20");
}

TEST_F(PetScreensTest, TheStripSendsNothingWithoutASelectionAndRefusesStarsOfAFullPet)
{
    auto& dialog = openOnPet(DialogRole::kPetUpStarTab);
    auto& items = strip(dialog);
    // Opening the window may have sent requests of its own; clearing them makes the count below
    // speak for this tap alone.
    clearSent();
    tap(&items.operateButton());
    EXPECT_EQ(sentCount<vx::req_operate_pet>(), 0);
    EXPECT_THAT(tips(), testing::IsEmpty());

    // The strip is not refreshed after this write, so the refusal shows that it reads the pet's
    // stars at the moment of the tap.
    pet(1).quality = 9;
    tap(itemOf(items, 35000001));
    // A refused item must also stay unselected, or a later tap on the button would send it.
    EXPECT_EQ(itemOf(items, 35000001)->selectedCount(), 0);
    EXPECT_THAT(tips(), testing::Contains(text(TextId{223})));
}

TEST_F(PetScreensTest, AStripWithoutItemsShowsEightEmptyCellsInTwoRows)
{
    auto* node = showCentered(CCPetOperateBagNode::create(1, CCPetOperateBagNode::kFeed, 1, {}));
    // The feed tab lists class 18: take the pills out of the bag's reach by locking nothing; a kind that the bag lacks.
    auto* skills = showCentered(CCPetOperateBagNode::create(1, 99, 1, {}));
    // The grid is filled up to eight cells even when there is nothing to show, and the empty ones
    // are disabled so that taps cannot select them.
    EXPECT_EQ(skills->items().size(), 8u);
    for (const auto* item : skills->items())
        EXPECT_FALSE(item->isEnabled());
    // Two rows need one row step of 60 and a last row of 50, and the scale of 1.3 turns 110 into
    // 143.
    EXPECT_FLOAT_EQ(skills->itemMenu().height(), (1 * 60 + 50) * 1.3f);
    EXPECT_GE(node->items().size(), 8u);
}

TEST_F(PetScreensTest, RaisingStarsNurturingAndSkillsSendTheirOperations)
{
    // The three tabs share one strip class; what differs is the article that it lists and the
    // operation that its button sends.
    struct Case {
        int tab;
        int articleId;
        vx::petoperate_type type;
    };
    for (const Case& c : {Case{DialogRole::kPetUpStarTab, 35000001, vx::PETOPERATE_TYPE_UP_STAR},
                          Case{DialogRole::kPetNurtureTab, 10150004, vx::PETOPERATE_TYPE_BREED},
                          Case{DialogRole::kPetSkillTab, 19000001, vx::PETOPERATE_TYPE_UP_SKILL}}) {
        SCOPED_TRACE(c.tab);
        auto& dialog = openOnPet(c.tab);
        auto& items = strip(dialog);
        auto* item = itemOf(items, c.articleId);
        ASSERT_NE(item, nullptr);
        tap(item);
        if (c.tab == DialogRole::kPetSkillTab) {
            // A selected book shows what it is, at level 3.
            auto* info = find<ui::Modal>("class:CCArticlesInfoLayer");
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->level(), 3);
            // The information layer came up with the selection and lies over the strip, so it has
            // to go before the button can be tapped.
            info->close();
            settle();
        }
        // As in the feeding test, the cell is noted before sending, because the answer may empty
        // it.
        const int cell = cellOf(c.articleId);
        tap(&items.operateButton());
        const auto request = lastSent<vx::req_operate_pet>();
        EXPECT_EQ(request.type(), c.type);
        EXPECT_EQ(request.item(0).bagindex(), cell);
        if (c.tab == DialogRole::kPetSkillTab)
            EXPECT_EQ(request.skillcellindex(), 0);
        settle();
        EXPECT_FALSE(isWaiting());
        // Closing the window each time keeps the next round's searches from finding nodes of the
        // previous tab.
        dialog.close();
        settle();
    }
}

TEST_F(PetScreensTest, TheSkillStripRefusesCellsThatBooksCannotRaise)
{
    struct Case {
        int skillId;
        int level;
        int tip;
    };
    auto& dialog = openOnPet(DialogRole::kPetSkillTab);
    auto& items = strip(dialog);
    // Each case rewrites the first skill cell while the strip stays open, so the check must read
    // the pet anew on every call. It also raises its own tip, which is why the newest one is
    // compared.
    for (const Case& c : {Case{0, 0, 734}, Case{333888, 1, 770}, Case{2003, 10, 752}}) {
        pet(1).cells[0].skillId = c.skillId;
        pet(1).cells[0].skillLevel = c.level;
        EXPECT_FALSE(items.isCanClickBtn());
        EXPECT_EQ(tips().back(), text(TextId{c.tip}));
    }
    // Without a chosen cell there is no skill to look at, so this case has a tip of its own.
    items.setSelectedSkillCell(CCPetOperateBagNode::kNoCell);
    EXPECT_FALSE(items.isCanClickBtn());
    EXPECT_EQ(tips().back(), text(TextId{733}));
}

TEST_F(PetScreensTest, NurtureBarsShowTheCultivatedShareAndOnlyChangedOnesMove)
{
    auto& dialog = openOnPet(DialogRole::kPetNurtureTab);
    (void)dialog;
    auto* node = find<CCPetNurtureAttrNode>("class:CCPetNurtureAttrNode");
    ASSERT_NE(node, nullptr);
    // Snowdrop fights physically: no magic attack, and never SP.
    EXPECT_THAT(CCPetNurtureAttrNode::shownAttributes(9001), ElementsAre(0, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12));
    // Cinder's list has 4 where Snowdrop's has 3: each kind shows one of the two attack values,
    // and both lists leave out 1.
    EXPECT_THAT(CCPetNurtureAttrNode::shownAttributes(9002), ElementsAre(0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    // Each bar carries the tag base plus the number of its attribute, so adding 0 finds the first
    // one, HP.
    auto* hp = node->childByTag<CCPetNurtureExpProgress>(CCPetNurtureAttrNode::kBarTagBase + 0);
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->label().text(),
              formatText("%d/%d", pet(1).cultivatespan.getFightAttr(0), pet(1).maxbreed.getFightAttr(0)));
    // A full bar stops at 99.9 percent although its label says 50/50. The second that passes lets
    // the movement end before it is measured.
    auto* full = CCPetNurtureExpProgress::create(50, 50);
    stage().addChild(full);
    seconds(1);
    EXPECT_FLOAT_EQ(full->bar()->percentage(), 99.9f);
    EXPECT_EQ(full->label().text(), "50/50");
}

// The needs of steps, and 0 for a step that the table lacks.
std::function<int(int)> needs(std::map<int, int> table)
{
    // The table is moved into the returned function, which therefore owns it and can outlive this
    // call. A lookup with find reports a missing step as 0 and does not add it.
    return [table = std::move(table)](int step) {
        const auto found = table.find(step);
        return found != table.end() ? found->second : 0;
    };
}

using Walk = CCPetProgressBase::Walk;
// The level bar has no upper limit and passes this; the star walks pass 9.
constexpr int kNoTop = CCPetProgressBase::kNoTop;

TEST(PetBarWalk, CrossesStepsBothWaysAndSweepsOnlyTheFirstOnTheLevelBar)
{
    const auto table = needs({{1, 100}, {2, 200}, {3, 400}});
    // 50 + 350 gives 400; step 1 takes 100 and step 2 takes 200, which leaves 100 at step 3. The
    // last three arguments say whether every crossed step sweeps, and give the lowest and the
    // highest step.
    const Walk up = CCPetProgressBase::walkSteps(1, 50, 350, table, false, 1, kNoTop);
    EXPECT_EQ(up.step, 3);
    EXPECT_EQ(up.experience, 100);
    EXPECT_EQ(up.need, 400);
    EXPECT_THAT(up.sweeps, ElementsAre(true));

    // The same way back: 100 - 350 is -250, step 2 gives back 200 and step 1 gives back 100, which
    // leaves 50. The single false is a sweep downwards.
    const Walk down = CCPetProgressBase::walkSteps(3, 100, -350, table, false, 1, kNoTop);
    EXPECT_EQ(down.step, 1);
    EXPECT_EQ(down.experience, 50);
    EXPECT_THAT(down.sweeps, ElementsAre(false));

    // With the flag set, each of the two crossed steps gets its own sweep, where the level bar
    // above showed one for both.
    const Walk stars = CCPetProgressBase::walkSteps(1, 50, 350, table, true, 0, 9);
    EXPECT_THAT(stars.sweeps, ElementsAre(true, true));
}

TEST(PetBarWalk, ANeedOfZeroEndsTheWalk)
{
    // An empty table: the experience only grows.
    const Walk empty = CCPetProgressBase::walkSteps(1, 0, 500, needs({}), false, 1, kNoTop);
    // With no need there is no border to cross, so the walk stays on its step and must not loop on
    // a step that costs nothing.
    EXPECT_EQ(empty.step, 1);
    EXPECT_EQ(empty.experience, 500);
    EXPECT_EQ(empty.need, 0);
    // A table that ends: the walk stops at the first step without a need.
    const Walk ending = CCPetProgressBase::walkSteps(1, 0, 250, needs({{1, 100}}), false, 1, kNoTop);
    // 250 pays the 100 of step 1 and carries 150 into step 2, where the table has no entry.
    EXPECT_EQ(ending.step, 2);
    EXPECT_EQ(ending.experience, 150);
    EXPECT_EQ(ending.need, 0);
    // Going down to the lowest step, where there is no need, ends as well.
    const Walk lowest = CCPetProgressBase::walkSteps(2, 10, -500, needs({{2, 100}}), false, 1, kNoTop);
    // 10 - 500 leaves a debt that no step can cover. The lower limit of 1 ends the walk all the
    // same.
    EXPECT_EQ(lowest.step, 1);
    EXPECT_EQ(lowest.need, 0);
}

TEST(PetBarWalk, StarsStopAtNine)
{
    const auto table = needs({{7, 100}, {8, 100}});
    // Steps 7 and 8 take 100 each, and the remaining 800 stay as experience at the top step.
    const Walk up = CCPetProgressBase::walkSteps(7, 0, 1000, table, true, 0, 9);
    EXPECT_EQ(up.step, 9);
    EXPECT_EQ(up.experience, 800);
    // Going down, what the experience covers stays at nine stars; more steps down.
    EXPECT_EQ(CCPetProgressBase::walkSteps(9, 800, -300, table, true, 0, 9).step, 9);
    // 50 - 100 is -50, and the 100 that step 8 needs is given back, so the walk ends there with
    // 50.
    const Walk down = CCPetProgressBase::walkSteps(9, 50, -100, table, true, 0, 9);
    EXPECT_EQ(down.step, 8);
    EXPECT_EQ(down.experience, 50);
    // A table with a need for the ninth star still keeps a walk that starts there from going on.
    const Walk more = CCPetProgressBase::walkSteps(9, 800, 500, needs({{8, 100}, {9, 100}}), true, 0, 9);
    // The added 500 just join the 800 already there; no step is crossed, so nothing sweeps.
    EXPECT_EQ(more.step, 9);
    EXPECT_EQ(more.experience, 1300);
    EXPECT_TRUE(more.sweeps.empty());
}

TEST_F(PetScreensTest, TheStarTabStopsItsPreviewAtNineStars)
{
    auto& dialog = openOnPet(DialogRole::kPetUpStarTab);
    // Written while the tab is already open, so the bar must be refreshed below before it starts
    // from eight stars.
    pet(1).quality = 8;
    auto* bar = find<CCPetUpStarExpProgress>("class:CCPetUpStarExpProgress");
    ASSERT_NE(bar, nullptr);
    bar->refresh();
    tap(itemOf(strip(dialog), 35000001));
    EXPECT_EQ(bar->step(), 9);
    // At nine stars there is no next need to show, and a fixed text takes the place of the
    // numbers.
    EXPECT_EQ(bar->label().text(), text(TextId{498}));
    // Gives the sweeps time to end, since the percentage is read from the moving bar and not from
    // its goal.
    seconds(2);
    EXPECT_FLOAT_EQ(bar->percentage(), 99.9f);
    // The row of stars is a separate node from the bar, and both must follow the same preview.
    auto* stars = find<CCStar>("tag:" + std::to_string(DialogRole::kStarRowTag));
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->count(), 9);
}

// A server's levels, experience and factors may lie anywhere in their range.
TEST_F(PetScreensTest, TheLevelBarWalksAnyNumbersBothWaysInAFewSteps)
{
    constexpr int kMost = std::numeric_limits<int>::max();
    openOnPet(DialogRole::kPetFeedTab);
    auto* bar = find<CCPetExpProgress>("class:CCPetExpProgress");
    ASSERT_NE(bar, nullptr);
    // Every level needs 1: the walk crosses two thousand million of them.
    vx::rsp_pet_exp_lv levels;
    auto* row = levels.add_obj();
    // One row for level 1 is enough here: the levels above it use its need of 1 as well.
    row->set_lv(1);
    row->set_exp(1);
    push(levels);
    settle();
    pet(1).level = 1;
    pet(1).feilv = 0;
    pet(1).exp = 0;
    bar->refresh();
    // Going from level 1 to the largest int costs one less than that number, so 1 is left over.
    // Crossing the levels one at a time would take about two thousand million turns, so equal
    // needs have to be crossed in bulk.
    bar->addValue(kMost);
    EXPECT_EQ(bar->step(), kMost);
    EXPECT_EQ(bar->experience(), 1);
    // Starting with 1 and taking the largest int away leaves a debt of one less than it, which is
    // exactly the number of levels down to 1. The experience ends at 0.
    bar->addValue(-kMost);
    EXPECT_EQ(bar->step(), 1);
    EXPECT_EQ(bar->experience(), 0);

    // At the largest level, and with the smallest experience, the walk stays in range.
    pet(1).level = kMost - 1;
    // The refresh drops the previous walk and starts again from the record, one level below the
    // largest int.
    bar->refresh();
    bar->addValue(kMost);
    // One level up is all that fits; going further would overflow the step.
    EXPECT_EQ(bar->step(), kMost);
    pet(1).exp = std::numeric_limits<int>::min();
    bar->refresh();
    // Experience below nothing lies below every level: the walk ends at the lowest.
    bar->addValue(-1);
    EXPECT_EQ(bar->step(), 1);
    EXPECT_EQ(bar->experience(), 0);
}

TEST_F(PetScreensTest, TheStripsTotalOfTheLargestStacksStaysInRange)
{
    auto& dialog = openOnPet(DialogRole::kPetFeedTab);
    const auto& bag = roleData<GamePlayerBag>();
    const auto* pills = bag.findBagCellByArticlesId(18000001);
    ASSERT_NE(pills, nullptr);
    // Both cells of the answer will refer to this one article, so that two stacks of the same
    // pills exist.
    const int seqId = pills->getArticlesSeqId();
    int spare = -1;
    // Takes the first cell that is both empty and unlocked, so the second stack neither replaces
    // another article nor lands in a locked cell.
    for (const auto& cell : bag.cells()) {
        if (cell.isEmpty() && !cell.isLocked()) {
            spare = cell.getIndex();
            break;
        }
    }
    ASSERT_GE(spare, 0);
    // The same pills spread over two cells, each a stack of the largest count.
    gm::rsp_bag answer;
    for (const int index : {pills->getIndex(), spare}) {
        auto* cell = answer.add_cells();
        cell->set_index(index);
        cell->set_articles_seq_id(seqId);
        cell->set_articles_count(std::numeric_limits<int>::max());
        cell->set_locked(false);
    }
    // The strip is looked up after this answer has settled, so that it already shows both stacks.
    push(answer);
    settle();
    auto& items = strip(dialog);
    tap(&items.selectAllButton());
    // Two stacks of the largest count are worth far more than an int can hold; the total has to
    // stop at the largest int and not wrap round to a negative number.
    EXPECT_EQ(items.totalValue(), std::numeric_limits<int>::max());

    // Letting one stack go leaves the other chosen, and the total no lower.
    std::vector<CCPetBagMenuItem*> stacks;
    // The two stacks are told apart from everything else on the screen by their count, which no
    // ordinary item has.
    for (auto* node : findAll("class:CCPetBagMenuItem")) {
        auto* item = static_cast<CCPetBagMenuItem*>(node);
        if (item->ownedCount() == std::numeric_limits<int>::max())
            stacks.push_back(item);
    }
    ASSERT_EQ(stacks.size(), 2U);
    tap(stacks[0]);
    EXPECT_EQ(stacks[1]->selectedCount(), std::numeric_limits<int>::max());
    // The remaining stack alone still exceeds the range. Taking the first stack's value off the
    // limited total would give a number that is too low, so the total has to come from what is
    // still selected.
    EXPECT_EQ(items.totalValue(), std::numeric_limits<int>::max());
    tap(stacks[1]);
    EXPECT_EQ(items.totalValue(), 0);
}

TEST_F(PetScreensTest, TheStarPreviewOfLargeFactorsStaysInRange)
{
    vx::rsp_pet_fightspan spans;
    // One factor for each star from 1 to 9, all as large as the field allows.
    for (int star = 1; star <= 9; ++star)
        spans.add_increasefactor(std::numeric_limits<int>::max());
    // The factors apply to a base row that matches the pet's level and kind; without such a row
    // there would be no value to raise.
    auto* row = spans.add_obj();
    row->set_lv(pet(1).level);
    row->set_petid(pet(1).petid);
    row->mutable_span()->set_type(vx::obj_fightspan::SPAN_TYPE_VALUE);
    row->mutable_span()->set_hp(700);
    push(spans);
    settle();
    // The box is created after this write and so starts at no stars; the change by 1 below then
    // previews the first star.
    pet(1).quality = 0;
    auto* box = showCentered(CCPetAttrNode::create(CCPetAttrNode::kUpStar, 1));
    box->changeAttr(1);
    // 700 HP raised by such a factor lies beyond the range of an int, so the box must show the
    // largest int itself.
    EXPECT_NE(find("text:" + std::to_string(std::numeric_limits<int>::max())), nullptr);
}

TEST_F(PetScreensTest, TheLevelBoxShowsAscentsBeyondLevelSixtyNine)
{
    // Up to the highest ordinary level, here 69, the number is shown as it is. One above it, level
    // 70 reads as the first ascent.
    EXPECT_EQ(CCPetAttrNode::levelText(69, 69), "69");
    EXPECT_EQ(CCPetAttrNode::levelText(70, 69), text(TextId{1182}) + ":1");
    // The highest level is the server's parameter, which may be below nothing.
    EXPECT_EQ(CCPetAttrNode::levelText(std::numeric_limits<int>::max(), -1),
              text(TextId{1182}) + ":" + std::to_string(std::numeric_limits<int>::max()));
}

TEST_F(PetScreensTest, ANinthStarShowsOneColumnWithoutPreview)
{
    // Set before the box is created, because the number of columns is decided from the pet's
    // stars.
    pet(1).quality = 9;
    auto* box = showCentered(CCPetAttrNode::create(CCPetAttrNode::kUpStar, 1));
    EXPECT_EQ(findAll(picture("pet/point.png")).size(), 0u);
    pet(1).quality = 2;
    auto* lower = showCentered(CCPetAttrNode::create(CCPetAttrNode::kUpStar, 1));
    // The search covers the whole stage, where the first box still stands. It added none of these
    // pictures, so all five belong to the second box.
    EXPECT_EQ(findAll(picture("pet/point.png")).size(), 5u);
    (void)box;
    (void)lower;
}

TEST_F(PetScreensTest, ATakenNameIsShownAndARefusedOneKeepsTheOld)
{
    // The assertion inside leaves just this helper when it fails, not the test. The request is
    // checked before anything settles, so on return the answer is still to come.
    const auto rename = [this](const char* name) {
        tap(picture("roleinfo/add_n.png"));
        ASSERT_TRUE(shows("class:DialogChangeName"));
        // The tap gives the edit box the focus; without it the typed name would have nowhere to
        // go.
        tap("class:ReportingEditBox");
        type(name);
        tap(picture("commBtn/sure.png"));
        EXPECT_EQ(lastSent<vx::req_operate_pet>().type(), vx::PETOPERATE_TYPE_RENAME);
        EXPECT_EQ(lastSent<vx::req_operate_pet>().nickname(), name);
    };
    auto& dialog = openOnPet(DialogRole::kPetAttrTab);
    rename("Frost");
    settle();
    EXPECT_EQ(pet(1).nickname, "Frost");
    // The label on the figure is checked as well as the record, since the open view has to follow
    // the answer too.
    EXPECT_EQ(find<CCPetFigureLayer>("class:CCPetFigureLayer")->nameLabel()->text(), "Frost");

    // The stand-in refuses the name of another pet of the role; until its answer the record keeps its name, and after.
    dialog.close();
    openOnPet(DialogRole::kPetAttrTab, 2);
    rename("Frost");
    // The request is out but not answered, so the view must not have put the wished name into the
    // record in advance.
    EXPECT_EQ(pet(2).nickname, "Cinder");
    settle();
    EXPECT_EQ(pet(2).nickname, "Cinder");
    EXPECT_EQ(find<CCPetFigureLayer>("class:CCPetFigureLayer")->nameLabel()->text(), "Cinder");
}

TEST_F(PetScreensTest, TheReleaseQuestionListsWhatComesBack)
{
    const auto& type = *VXGameMonsterMgr::getInstance()->findMonsterType(9002);
    // A copy on purpose: the counts set below must not reach the pet that the role owns.
    VXGamePetData cinder = pet(2);
    cinder.highcount = 2;
    cinder.midcount = 0;
    cinder.primarycount = 3;
    // The counts at zero are left out of the question, so two high and three primary pills make a
    // list of two entries, with the high ones first.
    cinder.soulcount = 0;
    EXPECT_EQ(CCPetFigureLayer::releaseQuestion(cinder, type),
              text(TextId{235}) + "\r\n" + text(TextId{551}) + text(TextId{460}) + "x2、" + text(TextId{458}) + "x3");
    // With no pills left, the soul follows the opening sentence on a line of its own, and no empty
    // pill list comes before it.
    cinder.highcount = 0;
    cinder.primarycount = 0;
    cinder.soulcount = 1;
    EXPECT_EQ(CCPetFigureLayer::releaseQuestion(cinder, type),
              text(TextId{235}) + "\r\n" + text(TextId{551}) + "\r\nCommon Pet Soulx1");
    // A class from the server's table that names no soul article.
    VXGameMonsterTypeItem unknown = type;
    // No article can be found for such a class, and the text still has to be built: it ends in the
    // count without needing a name.
    unknown.monsterClass = std::numeric_limits<int>::max();
    EXPECT_THAT(CCPetFigureLayer::releaseQuestion(cinder, unknown), testing::EndsWith("x1"));
}

TEST_F(PetScreensTest, ReleasingAPetAsksAndSendsTheRelease)
{
    auto& dialog = openOnPet(DialogRole::kPetAttrTab, 2);
    tap(picture("pet/fs.png"));
    // The release goes out after the question is confirmed; the tap on the button alone opens the
    // question.
    answerQuestion(true);
    EXPECT_EQ(lastSent<vx::req_operate_pet>().type(), vx::PETOPERATE_TYPE_RELEASE);
    EXPECT_EQ(lastSent<vx::req_operate_pet>().petseqid(), 2);
    settle();
    // Asked directly, since the helper for pets expects the pet to exist.
    EXPECT_EQ(roleData<VXGamePlayerPet>().findPetDataBySeqId(2), nullptr);
    EXPECT_EQ(dialog.headColumn().childCount(), 3);
}

// What the question promises is what the stand-in puts into the bag: Cinder gives back two high and three primary
// pills, and the soul of its kind's class. Each pill text names an article of the catalogue.
TEST_F(PetScreensTest, AReleasedPetLeavesInTheBagWhatTheQuestionNamed)
{
    struct Returned {
        int articleId;
        int count;
    };
    constexpr Returned kHigh{18000002, 2};
    // These four middle pills are known to the server alone; the client's record says none until
    // the release is answered.
    constexpr Returned kMiddle{18000003, 4};
    constexpr Returned kPrimary{18000001, 3};
    constexpr Returned kSoul{35000000, 1};
    // A missing article yields a text with its id, so a failed comparison names it and does not
    // follow a null pointer.
    const auto name = [](int articleId) {
        const auto* article = findTemplate(articleId);
        return article ? article->getName() : "no article " + std::to_string(articleId);
    };
    // Ties each text to its article: 458 is the primary pill, 459 the middle one and 460 the high
    // one. A mix-up would promise one pill and return another.
    EXPECT_EQ(text(TextId{458}), name(kPrimary.articleId));
    EXPECT_EQ(text(TextId{459}), name(kMiddle.articleId));
    EXPECT_EQ(text(TextId{460}), name(kHigh.articleId));

    const auto& bag = roleData<VXGamePlayerBag>();
    // The bag may already hold some of these articles, so the test compares what was added and not
    // the final counts.
    std::vector<int> before;
    for (const auto& item : {kHigh, kMiddle, kPrimary, kSoul})
        before.push_back(bag.getArticleCountById(item.articleId));
    auto& dialog = openOnPet(DialogRole::kPetAttrTab, 2);
    const auto& type = *VXGameMonsterMgr::getInstance()->findMonsterType(pet(2).petid);
    // The middle pills are missing from the expected text, because the question is built from the
    // client's record, where their count is zero.
    EXPECT_EQ(CCPetFigureLayer::releaseQuestion(pet(2), type),
              text(TextId{235}) + "\r\n" + text(TextId{551}) + name(kHigh.articleId) + "x2、" +
                  name(kPrimary.articleId) + "x3\r\n" + name(kSoul.articleId) + "x1");

    // A middle count that the stand-in has and the client was not told of still comes back.
    auto& cinder = *findRow(*sandbox::petsOf(server(), serverRole()).mutable_pets(), &vx::obj_mypet::petseqid, 2);
    // Changed on the server's side after the question was compared, so the client has no way to
    // know of it before the release.
    cinder.set_midcount(kMiddle.count);
    tap(picture("pet/fs.png"));
    answerQuestion(true);
    settle();
    ASSERT_EQ(roleData<VXGamePlayerPet>().findPetDataBySeqId(2), nullptr);
    // Runs through the articles in the same order as the loop that took the counts before, so the
    // index picks the matching one.
    for (std::size_t i = 0; const auto& item : {kHigh, kMiddle, kPrimary, kSoul})
        EXPECT_EQ(bag.getArticleCountById(item.articleId), before[i++] + item.count) << item.articleId;

    // The soul lies among the star stones, and raises another pet's stars.
    dialog.close();
    // Opens on pet 1, the default of the helper, because pet 2 has just been released.
    auto& stones = strip(openOnPet(DialogRole::kPetUpStarTab));
    ASSERT_NE(itemOf(stones, kSoul.articleId), nullptr);
    tap(itemOf(stones, kSoul.articleId));
    EXPECT_GT(stones.totalValue(), 0);
    tap(&stones.operateButton());
    settle();
    EXPECT_EQ(tips().back(), text(TextId{225}));
}

TEST_F(PetScreensTest, TheOnlyPetIsNeitherReleasedNorRecycled)
{
    openOnPet(DialogRole::kPetAttrTab);
    auto& pets = roleData<VXGamePlayerPet>();
    // The other two pets leave the client's record alone, with no request. The refusal therefore
    // has to come from the client, before it would ask the server.
    pets.erasePetBySeqId(2);
    pets.erasePetBySeqId(3);
    for (const char* button : {"pet/hs.png", "pet/fs.png"}) {
        tap(picture(button));
        // Neither button may open its question; the reason is given as a tip instead.
        EXPECT_FALSE(shows("class:DialogCommon"));
        EXPECT_EQ(tips().back(), text(TextId{938}));
    }
}

TEST_F(PetScreensTest, TheElementAndFeatureButtonsClickAndExplain)
{
    openOnPet(DialogRole::kPetAttrTab);
    const auto& type = *VXGameMonsterMgr::getInstance()->findMonsterType(pet(1).petid);
    // The second picture is built from the number of the kind's feature: feature 1 gives
    // pet/type1.png.
    for (const std::string& button : {std::string("pet/1.png"), "pet/type" + std::to_string(type.feature) + ".png"}) {
        // Silences what still sounds from opening the window or from the previous round, so that
        // exactly one playing effect means this tap clicked.
        engine::audio::stopAllEffects();
        tap(picture(button));
        EXPECT_EQ(engine::audio::playingEffectCount(), 1) << button;
        ASSERT_TRUE(shows("class:DialogPetFeatureDesc")) << button;
        // A touch near the lower edge of the screen closes the explanation, which clears the way
        // for the next button.
        tap(engine::Vec2{640, 20});
        EXPECT_FALSE(shows("class:DialogPetFeatureDesc")) << button;
    }
}

TEST_F(PetScreensTest, ConversionUsesAnElementStone)
{
    openOnPet(DialogRole::kPetAttrTab);
    // The stone is used up by the conversion, so its cell is noted before the request goes out.
    const int cell = cellOf(36000000);
    tap(picture("equip/WXZHK.png"));
    answerQuestion(true);
    const auto request = lastSent<vx::req_operate_pet>();
    EXPECT_EQ(request.type(), vx::PETOPERATE_TYPE_CONVERT_WUXING);
    ASSERT_EQ(request.item_size(), 1);
    EXPECT_EQ(request.item(0).bagindex(), cell);
    EXPECT_EQ(request.item(0).count(), 1);
    settle();
    // The element's picture changes from 1 to 2 once the answer has come, which shows that the
    // open view follows the record.
    EXPECT_TRUE(shows(picture("pet/2.png")));
}

TEST_F(PetScreensTest, InheritanceAsksThePriceAndSendsTheOperation)
{
    auto& dialog = openOnPet(DialogRole::kPetAttrTab);
    tap(picture("pet/jc.png"));
    // The view for inheriting counts as a tab state of its own, though a button leads to it and
    // not one of the tabs.
    EXPECT_EQ(dialog.currentTab(), DialogRole::kInheritState);
    tap("text:Change");
    auto* list = find<PlayerPetList>("class:PlayerPetList");
    ASSERT_NE(list, nullptr);
    // The list leaves out pet 1, whose window is open, as a pet cannot inherit from itself.
    EXPECT_THAT(list->rows(), ElementsAre(2, 3));
    tap("text:Cinder");
    // The choice in the list already asks for the price; no further button is needed for that.
    const auto asked = lastSent<vx::req_pet_inherit_price>();
    EXPECT_EQ(asked.scrseqid(), 1);
    EXPECT_EQ(asked.targetseqid(), 2);
    settle();
    EXPECT_FALSE(isWaiting());
    auto* price = find<engine::Label>("tag:2000056");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text(), "20");

    // Cancelling sends nothing; OK sends the inheritance.
    tap(picture("pet/jc.png"));
    answerQuestion(false);
    // Counts the operations sent so far and not the price request, which is a different message.
    EXPECT_EQ(sentCount<vx::req_operate_pet>(), 0);
    tap(picture("pet/jc.png"));
    answerQuestion(true);
    const auto request = lastSent<vx::req_operate_pet>();
    EXPECT_EQ(request.type(), vx::PETOPERATE_TYPE_INHERIT);
    EXPECT_EQ(request.petseqid(), 1);
    EXPECT_EQ(request.inheritpetseqid(), 2);
    settle();
    EXPECT_EQ(price->text(), "  ");
    // After the inheritance the price is blanked and the button is disabled, so the finished
    // operation cannot be sent a second time.
    EXPECT_FALSE(find<engine::ControlButton>("tag:2000059")->isEnabled());
}

TEST_F(PetScreensTest, APetOfALowerClassCannotInherit)
{
    auto& dialog = openOnPet(DialogRole::kPetAttrTab);
    // Written after the window has opened. The check must therefore look at the pet's class when
    // the button is tapped and not when the view was built.
    pet(1).petid = 9009; // class 2
    tap(picture("pet/jc.png"));
    tap("text:Change");
    tap("text:Cinder");
    settle();
    tap(picture("pet/jc.png"));
    // The refusal comes as a tip before the question, so the player is not asked to confirm
    // something that cannot happen.
    EXPECT_FALSE(shows("class:DialogCommon"));
    EXPECT_EQ(tips().back(), text(TextId{1025}));
    (void)dialog;
}

TEST_F(PetScreensTest, APriceThatComesAfterTheViewWentIsIgnored)
{
    auto& dialog = openOnPet(DialogRole::kPetAttrTab);
    // Keeps the server from answering, so that the price can be pushed by hand later, at the worst
    // moment.
    ignore<vx::req_pet_inherit_price>();
    tap(picture("pet/jc.png"));
    tap("text:Change");
    tap("text:Cinder");
    // With no answer coming, a long time passes before the view is left, and the request is still
    // open at that point.
    seconds(21);
    dialog.JumpTabToPetInterface(DialogRole::kPetFeedTab);
    settle();
    vx::rsp_pet_inherit_price late;
    // Differs from the usual price of 20, so a label that shows it could come from nothing but
    // this late message.
    late.set_price(77);
    push(late);
    // The late answer must neither bring the view back nor write into labels that went away with
    // it.
    EXPECT_EQ(dialog.currentTab(), DialogRole::kPetFeedTab);
    EXPECT_FALSE(shows("text:77"));
}

TEST_F(PetScreensTest, TheStarterTaskChoosesAPetAndAnnouncesIt)
{
    auto* chooser = CCPetChoseLayer::open(1);
    settle();
    // One pet is chosen from the start, so confirming without a tap would still have a valid pet
    // to send.
    EXPECT_EQ(chooser->chosenPet(), 9003);
    tap("tag:9002");
    EXPECT_EQ(chooser->chosenPet(), 9002);
    ASSERT_NE(chooser->selectionFrame(), nullptr);
    // The frame is a child of the chosen entry, so its parent's tag shows that it has moved along
    // with the choice.
    EXPECT_EQ(chooser->selectionFrame()->parent()->tag(), 9002);
    tap(picture("commBtn/sure.png"));
    const auto request = lastSent<gm::req_task_operate>();
    EXPECT_EQ(request.taskid(), 4);
    EXPECT_EQ(request.petid(), 9002);
    // The chosen id is kept with the player as a promise until the gain effect for the new pet
    // opens and resets it to -1.
    EXPECT_EQ(CCMyPlayer::getMyPlayer()->getNewPetId(), 9002);
}

TEST_F(PetScreensTest, TheGainEffectClearsThePromiseSwallowsTouchesAndGoes)
{
    CCMyPlayer::getMyPlayer()->setNewPetId(9003);
    ASSERT_NE(CCPetGainLayer::open(2, 9003), nullptr);
    // The promise is cleared as soon as the layer opens, before its effect has run, so the same
    // pet is not announced again.
    EXPECT_EQ(CCMyPlayer::getMyPlayer()->getNewPetId(), -1);
    settle();
    // The layer swallows this touch and is not closed by it; it leaves by its own time.
    tap(engine::Vec2{100, 100});
    EXPECT_TRUE(shows("class:CCPetGainLayer"));
    seconds(2);
    EXPECT_TRUE(shows("class:CCPetGainLayer"));
    // Together with the two seconds before, 3.5 seconds outlast the effect, which was still there
    // at two.
    seconds(1.5f);
    EXPECT_FALSE(shows("class:CCPetGainLayer"));
    // For a pet id that it cannot show, the layer is not created at all, and the caller gets null.
    EXPECT_EQ(CCPetGainLayer::create(2, 4242), nullptr);
}

// The words rest on the 420 x 400 turn effect and the name plate hangs under it, whatever the size of its frames.
TEST_F(PetScreensTest, TheGainEffectPlacesItsWordsByTheTurnEffectsSize)
{
    ASSERT_NE(CCPetGainLayer::open(2, 9003), nullptr);
    settle();
    const auto middleOf = [this](std::string_view path) { return find(picture(path))->worldBox().center(); };
    // The middle of the screen is at (640, 360). Half of the effect's height of 400 leads to its
    // upper edge at 560, and the words have their middle 24 above that, at 584.
    EXPECT_EQ(middleOf("pet/gain_pet_ttf.png"), engine::Vec2(640, 360 + 200 + 24));
    // In the same way the lower edge is at 160, and the plate's middle lies 22 below it, at 138.
    EXPECT_EQ(middleOf("pet/pet_name_big.png"), engine::Vec2(640, 360 - 200 - 22));
}

TEST_F(PetScreensTest, TheNoticeClosesWithItsButton)
{
    DialogTisheng::open();
    settle();
    ASSERT_TRUE(shows("class:DialogTisheng"));
    tap(picture("comm/xx0.png"));
    EXPECT_FALSE(shows("class:DialogTisheng"));
}

} // namespace

namespace {

TEST_F(PetScreensTest, APetsHeadInTheWindowOpensItsTabs)
{
    // The window opens on the player here, unlike in the other tests, so the switch to the pet has
    // to come from the tap on its head.
    auto& dialog = *DialogRole::open(1, DialogRole::kOnPlayer, DialogRole::kAttrTab);
    settle();
    tap(picture("monster/monster_9001/s.png"));
    EXPECT_EQ(dialog.mode(), DialogRole::kPetMode);
    EXPECT_TRUE(shows("class:CCPetFigureLayer"));
}

} // namespace
