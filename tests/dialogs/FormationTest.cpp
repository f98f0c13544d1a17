/*
 * Plays the formation dialog by touch in the main scene. The fixture opens it through the menu,
 * and a drop moves a pet, asks the server for the change and lets everything settle. The tests
 * then compare the pets per stage in VXGameAreaMgr with the figures on the board. Others cover
 * locks and their cost, an upgrade, the captions and how the time to open and close grows with the
 * number of pets.
 */
#include "dialogs/formation/DialogBattleArea.h"
#include "dialogs/formation/DialogQueryArea.h"
#include "engine/CharMapLabel.h"
#include "engine/Label.h"
#include "gamebase/GameManager.h"
#include "logic/pets/VXGameAreaMgr.h"
#include "proto/msg_gameconf.pb.h"
#include "proto/msg_pet.pb.h"
#include "proto/msg_zf.pb.h"
#include "support/Catalogue.h"
#include "support/Growth.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

#include <climits>
#include <functional>

using engine::Vec2;
using testing::ElementsAre;

namespace {

std::string tagged(int tag)
{
    return "tag:" + std::to_string(tag);
}

// The left tab is handed to open(), while the right one is tapped after the dialog has settled,
// since only then can its button be found.
ScreenRow ownRow(const char* name, int leftTab, int rightTab)
{
    return {name, "Main menu > Formation", Setting::MainScene, opens<DialogBattleArea>([=](ScreenTest& test) {
                DialogBattleArea::open(1, leftTab);
                test.settle();
                test.tap(tagged(rightTab));
            })};
}

const Catalogue screens("formation", {
                                         ownRow("pets", 0, DialogBattleArea::kPetsTab),
                                         ownRow("upgrade", 0, DialogBattleArea::kUpgradeTab),
                                         ownRow("team_reroll", 1, DialogBattleArea::kBrushTab),
                                         {"query", "Another player's details > Formation", Setting::MainScene,
                                          opens<DialogQueryArea>(1, 9001, 19001, 3, 0)},
                                     });

// The sample role has the pets 1 to 3. Pet 2 stands on stage 4, pet 1 on stage 6 and the role on stage 7.
class FormationTest : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        tapMenuButton(menuButton::kFormation);
    }

    // Stages count from 0 here, and their tags follow on from kFirstStageTag. The dialog must be
    // open, or at(0) throws.
    engine::Node& stageNode(int stage)
    {
        return *findAll("class:CCMenuSelectEffect").at(0)->childByTag(FormationBoard::kFirstStageTag + stage);
    }
    Vec2 onStage(int stage) { return stageNode(stage).worldBox().center() + Vec2{0, 15}; }
    Vec2 inList(int position) { return find(tagged(FormationBoard::kFirstCellTag + position))->worldBox().center(); }

    // Settling lets the request, the server's answer and the redraw pass before the test looks at
    // the result.
    void drop(Vec2 from, Vec2 to)
    {
        drag(from, to);
        settle();
    }

    // By stage, as the model has them; the figures shown must agree.
    std::vector<int> pets()
    {
        std::vector<int> ids;
        for (int stage = 0; stage < 9; ++stage) {
            // The lookup takes stages from 1, hence the added one, and gives the slot under which
            // the model keeps that stage.
            const int slot = FormationBoard::matchAreaIndex(VXGameAreaMgr::kSolo, stage + 1);
            ids.push_back(VXGameAreaMgr::getInstance()->getZfDataByIndex(VXGameAreaMgr::kSolo, slot)->petSeqId);
            // Slot 0 is the role's own: it has a figure but no pet. Stage 7 therefore reads 0 in
            // every list below although somebody stands there.
            EXPECT_EQ(stageNode(stage).childByTag(FormationBoard::kFigureTag) != nullptr, ids.back() > 0 || slot == 0)
                << stage;
        }
        return ids;
    }
};

TEST_F(FormationTest, PetsAreDraggedOntoBetweenAndOffTheStages)
{
    // Both stages are taken, so the pets change places: 2 goes to stage 6 and 1 to stage 4.
    drop(onStage(4), onStage(6));
    EXPECT_THAT(pets(), ElementsAre(0, 0, 0, 0, 1, 0, 2, 0, 0));
    seconds(0.3f);
    // Position 2 of the list holds pet 3, which is free, so it takes the place of pet 2 on stage
    // 6.
    drop(onStage(6), inList(2));
    EXPECT_THAT(pets(), ElementsAre(0, 0, 0, 0, 1, 0, 3, 0, 0));
    // Pet 2 has just been freed and can go from the list to the empty stage 0.
    drop(inList(1), onStage(0));
    EXPECT_THAT(pets(), ElementsAre(2, 0, 0, 0, 1, 0, 3, 0, 0));
    // Position 1 holds pet 2, which already stands on stage 0. It cannot take over stage 4, so pet
    // 1 just leaves the board.
    drop(onStage(4), inList(1));
    EXPECT_THAT(pets(), ElementsAre(2, 0, 0, 0, 0, 0, 3, 0, 0));
    EXPECT_FALSE(shows(tagged(DraggedFigure::kTag)));
}

TEST_F(FormationTest, SomeDropsSendNothing)
{
    // The role's stage refuses both ways, as the start of a drag and as its goal, with one tip for
    // each.
    drop(onStage(7), onStage(0));
    drop(inList(2), onStage(7));
    EXPECT_THAT(tips(), ElementsAre("Your own stage cannot change.", "Your own stage cannot change."));
    // Pet 1 already stands on stage 6, so dragging it out of the list moves nothing.
    drop(inList(0), onStage(0));
    // This drop ends away from the stages and the list. The two taps after it move nothing at all,
    // and none of these may reach the server.
    drop(onStage(4), {20, 700});
    tap(inList(2));
    tap(onStage(4));
    EXPECT_EQ(sentCount<vx::req_changezf>(), 0);
    EXPECT_THAT(pets(), ElementsAre(0, 0, 0, 0, 2, 0, 1, 0, 0));
}

TEST_F(FormationTest, ARefusedChangeIsUndone)
{
    // Replaces the server's usual reply with a refusal that repeats the type of the request, so
    // the client can tell which formation it concerns.
    answer<vx::req_changezf>([](sandbox::Session& session, const vx::req_changezf& request) {
        vx::rsp_changezf refusal;
        refusal.set_type(request.type());
        refusal.set_result(false);
        refusal.set_tip("Not now.");
        session.send(refusal);
    });
    drop(onStage(4), onStage(0));
    // The pets are back where they began, and pets() checks the figures as well as the model.
    EXPECT_THAT(pets(), ElementsAre(0, 0, 0, 0, 2, 0, 1, 0, 0));
}

TEST_F(FormationTest, AllStagesButOneCanBeLockedForAReroll)
{
    tap(tagged(FormationBoard::kTeamTab));
    EXPECT_FALSE(shows(tagged(DialogBattleArea::kUpgradeTab)));
    tap(tagged(DialogBattleArea::kBrushTab));
    // Three stages are tapped but only two locks appear, because the third would leave nothing to
    // reroll.
    for (int stage = 0; stage < 3; ++stage)
        tap(onStage(stage));
    EXPECT_EQ(tips().back(), "One stage must stay unlocked.");
    EXPECT_EQ(findAll("picture:trade/lock.png").size(), 2u);

    tap(tagged(DialogBattleArea::kBrushButton));
    settle();
    EXPECT_EQ(tips().back(), "Roll succeeded!");
}

// The surcharge for the locks is summed as the manager checks it, which holds at the largest count.
TEST_F(FormationTest, TheRerollCostShownIsTheOneThatIsChecked)
{
    constexpr int kLockedMaterial = 10090001;
    gm::rsp_game_conf parameters;
    parameters.set_updatetime(2'000'000'000);
    auto& row = *parameters.add_obj();
    row.set_confkey("zflockarticlescount");
    // One locked stage makes the surcharge one times this count, the largest an int can hold.
    // Adding anything to it would overflow.
    row.set_confvalue(INT_MAX);
    GameManager::getInstance()->dispatch(parameters);

    tap(tagged(DialogBattleArea::kBrushTab));
    tap(onStage(0));
    EXPECT_EQ(VXGameAreaMgr::getInstance()->getZfCosts(VXGameAreaMgr::kSolo, true)->at(1).count, INT_MAX);
    // The search goes depth first and calls itself, which a lambda stored as auto could not do by
    // name. The cast on the last return gives all returns the same type.
    const std::function<const engine::CharMapLabel*(const engine::Node&)> countIn = [&](const engine::Node& node) {
        for (const engine::Node* child : node.children()) {
            if (const auto* label = dynamic_cast<const engine::CharMapLabel*>(child))
                return label;
            if (const auto* label = countIn(*child))
                return label;
        }
        return static_cast<const engine::CharMapLabel*>(nullptr);
    };
    const engine::Node* slot = find(tagged(kLockedMaterial));
    ASSERT_NE(slot, nullptr);
    const auto* count = countIn(*slot);
    ASSERT_NE(count, nullptr);
    // The label counts in units of ten thousand and drops the rest: 2147483647 is shown as 214748.
    EXPECT_EQ(count->text(), std::to_string(INT_MAX / 10'000));
}

TEST_F(FormationTest, AnUpgradeRaisesTheLevel)
{
    tap(tagged(DialogBattleArea::kUpgradeTab));
    tap(tagged(DialogBattleArea::kUpgradeButton));
    settle();
    EXPECT_EQ(VXGameAreaMgr::getInstance()->getZfLevel(), 2);
    EXPECT_THAT(tips(), ElementsAre("Up succeeded!"));
}

// A stage's caption names the effect of its fixed formation; the list beside the stages names it again, over the
// effect of the random one.
TEST_F(FormationTest, TheCaptionsRiseFromTheStagesLowerEdgeAndTheEntriesFirstLinesAboveTheirStrips)
{
    constexpr int kCaptionTag = 50952;
    for (int stage = 0; stage < 9; ++stage) {
        const auto* caption = stageNode(stage).childByTag<engine::Label>(kCaptionTag);
        ASSERT_NE(caption, nullptr) << stage;
        EXPECT_FALSE(caption->text().empty()) << stage;
        EXPECT_FLOAT_EQ(caption->box().y, 4) << stage;
    }
    const auto strips = findAll("picture:area_txtBg.png");
    ASSERT_EQ(strips.size(), 9u);
    for (const engine::Node* strip : strips) {
        const auto lines = strip->children();
        // The first line ends at 56, which is 5 points above the strip's upper edge, and the
        // second begins 2 points above the lower edge.
        ASSERT_EQ(lines.size(), 2u);
        // The strip is 51 points high.
        EXPECT_FLOAT_EQ(lines[0]->box().top(), 56);
        EXPECT_FLOAT_EQ(lines[1]->box().y, 2);
    }
}

} // namespace

// A list of thousands of pets opens, each head taking touches of its own, and closes in time of its length.
TEST_F(FormationTest, AListOfManyPetsOpensAndClosesInItsLength)
{
    // Closes the dialog that SetUp opened, so that only the ones opened below are counted and
    // timed.
    find("class:DialogBattleArea")->removeFromParent();
    settle();
    const vx::obj_mypet sample = serverRole().table<vx::rsp_mypet>("pets/own").pets(0);
    const auto opening = growsWithLength(8'000, [&](int count) {
        vx::rsp_mypet answer;
        // Every pet is a copy of the sample with an id of its own, counted from 1000, as equal ids
        // could not be told apart.
        for (int i = 0; i < count; ++i)
            (*answer.add_pets() = sample).set_petseqid(1000 + i);
        push(answer);
        // The clock starts after the list has been built and pushed. It covers opening, settling
        // and closing, so a slow removal shows up too.
        const double start = threadSeconds();
        DialogBattleArea::open(1, 0);
        settle();
        auto* dialog = find("class:DialogBattleArea");
        EXPECT_GE(findAll("class:CCPetHeadControl").size(), static_cast<std::size_t>(count));
        if (dialog)
            dialog->removeFromParent();
        settle();
        return threadSeconds() - start;
    });
    EXPECT_TRUE(opening);
}
