// The query view of a resident as the stand-in describes him, and of records written out here.

#include "ControlExt/CCRichText.h"
#include "SceneDialog/rank/DialogQueryInfo.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Selector.h"
#include "logic/query/VXGameQueryInfoMgr.h"
#include "proto/msg_query_info.pb.h"
#include "skeleton/Skeleton.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

namespace {

// The player id is the user id plus 10000, so 9001 asks for 19001. The lambda runs after this
// function has returned and therefore holds userId by value. The view comes with the answer, hence
// the settle.
Opening queried(int userId)
{
    return opens<DialogQueryInfo>([userId](ScreenTest& test) {
        VXGameQueryInfoMgr::getInstence()->reqQueryOnlinePlayer(userId, userId + 10000, 1);
        test.settle();
    });
}

const Catalogue screens("query_info", {
                                          {"player", "Tap Alder in the town > Look", Setting::MainScene, queried(9001)},
                                          {"skills", "Tap Alder in the town > Look > Skills", Setting::MainScene,
                                           opens<DialogQueryInfo>([](ScreenTest& test) {
                                               // Settled before the tap as well as after it,
                                               // because the skill button exists only once the
                                               // answer has opened the view.
                                               VXGameQueryInfoMgr::getInstence()->reqQueryOnlinePlayer(9001, 19001, 1);
                                               test.settle();
                                               test.tap("tag:110002");
                                               test.settle();
                                           })},
                                          {"pet", "Ranks > Pets > the first pet", Setting::MainScene,
                                           opens<DialogQueryInfo>([](ScreenTest& test) {
                                               VXGameQueryInfoMgr::getInstence()->reqQueryRankPet(0, 1);
                                               test.settle();
                                           })},
                                      });

// A player without pets, under the same ids as Alder but with another nickname, so a test can tell
// from the text whose record is on show. The query type is passed through for the formation
// button.
vx::rsp_query_player loner(int queryType)
{
    vx::rsp_query_player answer;
    answer.set_result(true);
    auto& shown = *answer.mutable_playerattr();
    shown.set_targetuserid(9001);
    shown.set_targetplayerid(19001);
    shown.set_nickname("Loner");
    shown.set_level(40);
    answer.set_querytype(queryType);
    return answer;
}

class QueryInfo : public MainSceneTest {
protected:
    // Looks the view up anew each time; null while none is open.
    DialogQueryInfo* view() { return find<DialogQueryInfo>("class:DialogQueryInfo"); }

    // Where the node shows on the screen: the pixels that change when it is hidden, in world coordinates.
    engine::Rect shownBox(engine::Node& node)
    {
        // Anything else that changes between the two shots would widen the box. The node is left
        // visible, whatever it was before.
        const engine::Image with = screenshot();
        node.setVisible(false);
        const engine::Image without = screenshot();
        node.setVisible(true);
        // The bounds start inside out, so the first differing pixel sets all four. If no pixel
        // differs, right stays at -1 and the result is an empty box.
        int left = with.width(), right = -1, top = with.height(), bottom = -1;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                const engine::Color a = with.pixel(x, y);
                const engine::Color b = without.pixel(x, y);
                if (a.r == b.r && a.g == b.g && a.b == b.b)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0)
            return {};
        // Image rows count down from the top, world y counts up from the bottom. In an image 640
        // high, rows 100 to 299 give y = 640 - 299 - 1 = 340 and a height of 200.
        const float height = static_cast<float>(with.height());
        return {static_cast<float>(left), height - bottom - 1, static_cast<float>(right - left + 1),
                static_cast<float>(bottom - top + 1)};
    }
};

TEST_F(QueryInfo, AResidentShowsWithHisPetsAndTheHeadsSwitchThePanel)
{
    VXGameQueryInfoMgr::getInstence()->reqQueryOnlinePlayer(9001, 19001, 1);
    settle();
    auto* shown = view();
    ASSERT_NE(shown, nullptr);
    const auto* record = VXGameQueryInfoMgr::getInstence()->getPlayerInfo();
    ASSERT_NE(record, nullptr);
    // The player's head takes 102 and each pet adds 107, so two pets make 316.
    EXPECT_FLOAT_EQ(shown->headColumn().height(), 107 * record->pets.size() + 102);
    EXPECT_EQ(shown->shownMode(), DialogQueryInfo::kPlayerMode);
    EXPECT_TRUE(shows("text:Alder"));
    EXPECT_TRUE(shows("class:CCPropertyControl"));
    if (!record->pets.empty()) {
        // Child 0 is the player's own head and the pets follow in record order, so child 1 is the
        // first pet.
        tap(shown->headColumn().children()[1].get());
        settle();
        EXPECT_EQ(shown->shownMode(), DialogQueryInfo::kPetMode);
        // Compares addresses: the view points into the manager's record and does not hold a copy
        // of the pet.
        EXPECT_EQ(shown->shownPet(), &record->pets.front());
    }
    // Closing the view clears the manager's record, so the record pointer is not read after this.
    shown->onClickExit();
    settle();
    EXPECT_EQ(VXGameQueryInfoMgr::getInstence()->getPlayerInfo(), nullptr);
}

// Each head builds its panel anew: the buttons of the panel before neither stay nor pile up.
TEST_F(QueryInfo, SwitchingHeadsLeavesOnlyTheShownPanelsButtons)
{
    VXGameQueryInfoMgr::getInstence()->reqQueryOnlinePlayer(9001, 19001, 1);
    settle();
    auto* shown = view();
    ASSERT_NE(shown, nullptr);
    // The taps below index child 1, which needs at least one pet head.
    ASSERT_GE(shown->headColumn().childCount(), 2) << "Alder has a pet";
    // Counts just the menus that are direct children of the panel; those nested deeper do not
    // count.
    const auto menus = [shown] {
        int count = 0;
        for (const auto& child : shown->panel().children())
            count += dynamic_cast<engine::Menu*>(child.get()) != nullptr;
        return count;
    };
    const auto skillFrames = [shown] {
        return engine::Selector::parse("picture:commFrame/bg_skill.png")->findAll(&shown->panel()).size();
    };
    // The counts from the first showing of each panel are the measure. A menu left behind by a
    // switch would raise the number on the way back.
    const int playerMenus = menus();
    const auto playerSkills = skillFrames();
    tap(shown->headColumn().children()[1].get());
    const int petMenus = menus();
    const auto petSkills = skillFrames();
    for (int round = 0; round < 2; ++round) {
        tap(shown->headColumn().children()[0].get());
        EXPECT_EQ(menus(), playerMenus);
        EXPECT_EQ(skillFrames(), playerSkills);
        tap(shown->headColumn().children()[1].get());
        EXPECT_EQ(menus(), petMenus);
        EXPECT_EQ(skillFrames(), petSkills);
    }
}

TEST_F(QueryInfo, TheFigureTheEquipmentAndTheSkillMenusStandAtTheirPlacesAndScales)
{
    VXGameQueryInfoMgr::getInstence()->reqQueryOnlinePlayer(9001, 19001, 1);
    settle();
    auto* shown = view();
    ASSERT_NE(shown, nullptr);
    // The first figure waits for the image loader.
    seconds(1);
    auto* holder = shown->panel().childByTag(DialogQueryInfo::kFigureTag);
    ASSERT_NE(holder, nullptr);
    // Places are given in layout units times 1.3: 170 becomes 221 and 100 becomes 130. The holder
    // itself keeps scale 1, so the enlargement is in the position and not in the node.
    EXPECT_FLOAT_EQ(holder->x(), 170 * 1.3f);
    EXPECT_FLOAT_EQ(holder->y(), 100 * 1.3f);
    EXPECT_FLOAT_EQ(holder->scale(), 1);
    auto* figure = dynamic_cast<engine::Skeleton*>(engine::Selector::parse("class:Skeleton")->find(holder));
    ASSERT_NE(figure, nullptr);
    const engine::Rect body = shownBox(*figure);
    // Loaded at half the creation scene's size, its head below the level.
    EXPECT_GT(body.height, 200);
    // World y grows upwards, so the upper edge of the body has to lie under the lower edge of the
    // level label.
    EXPECT_LT(body.top(), find("text:Level:42")->worldBox().y);

    // The icons at 1.3 whatever the frames' scale; the jewellery row below the lowest row of equipment.
    const auto slots = findAll("picture:commFrame/bg_waepon.png");
    ASSERT_EQ(slots.size(), 11u);
    const engine::Rect panel = shown->panel().worldBox();
    int icons = 0;
    for (engine::Node* slot : slots) {
        for (auto* item : engine::Selector::parse("class:MenuItemSprite")->findAll(slot)) {
            // Width on screen against the icon's own width: one 60 wide must show as 78. If a
            // frame's scale also reached the icon, the ratio would no longer be 1.3.
            EXPECT_NEAR(item->worldBox().width, item->width() * 1.3f, 0.01f);
            ++icons;
        }
        EXPECT_LE(slot->worldBox().right(), panel.right());
        // Each frame is held against the ten others, so an overlap between any two rows or columns
        // is caught.
        for (const engine::Node* other : slots) {
            if (other != slot)
                EXPECT_TRUE(slot->worldBox().intersection(other->worldBox()).isEmpty());
        }
    }
    // Without an icon the inner loop would check nothing and still pass.
    EXPECT_GT(icons, 0);

    // The skill menu and its rows.
    tap("tag:110002");
    settle();
    auto* desc = find<CCRichText>("tag:" + std::to_string(DialogQueryInfo::kSkillDescTag));
    ASSERT_NE(desc, nullptr);
    // 290 by 120 layout units at 1.3 make a wrap box of 377 by 156.
    EXPECT_EQ(desc->wrapBox(), (engine::Size{290 * 1.3f, 120 * 1.3f}));
    const auto cells = findAll("class:CCSkillItem");
    ASSERT_GE(cells.size(), 1u);
    // The menu is reached through its first cell. Its 316 by 250 units come to 410.8 by 325.
    auto* menu = cells.front()->parent();
    EXPECT_FLOAT_EQ(menu->width(), 316 * 1.3f);
    EXPECT_FLOAT_EQ(menu->height(), 250 * 1.3f);
}

TEST_F(QueryInfo, ASecondAnswerWhileAViewIsOpenLeavesItsRecordAlone)
{
    VXGameQueryInfoMgr::getInstence()->reqQueryOnlinePlayer(9001, 19001, 1);
    settle();
    auto* shown = view();
    ASSERT_NE(shown, nullptr);
    const auto* record = VXGameQueryInfoMgr::getInstence()->getPlayerInfo();
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->pets.empty());
    // Puts the view in pet mode, where it holds a pointer into record->pets. Replacing the record
    // under it would leave that pointer dangling.
    tap(shown->headColumn().children()[1].get());
    settle();

    // Two queries went out before the first answer; the second answer comes now.
    push(loner(1));
    EXPECT_EQ(findAll("class:DialogQueryInfo").size(), 1u);
    // The same address as before: the loner's answer neither replaced the record nor opened a
    // second view.
    EXPECT_EQ(VXGameQueryInfoMgr::getInstence()->getPlayerInfo(), record);
    EXPECT_EQ(shown->shownPet(), &record->pets.front());
    // Builds a panel once more after the second answer. Had the loner's data been taken over,
    // Alder's name would be gone.
    tap(shown->headColumn().children().back().get());
    settle();
    EXPECT_TRUE(shows("text:Alder"));
    shown->onClickExit();
    settle();
    EXPECT_EQ(VXGameQueryInfoMgr::getInstence()->getPlayerInfo(), nullptr);
}

TEST_F(QueryInfo, TheFormationButtonNeedsQueryTypeZeroAndAPetlessRoleHasOneHead)
{
    for (const int type : {0, 1}) {
        // The answer is laid down before the request that it is for. Type 0 shows the formation
        // button and type 1 does not, while both give a single head of 102.
        answer<vx::req_query_onlineplayer>(loner(type));
        VXGameQueryInfoMgr::getInstence()->reqQueryOnlinePlayer(9001, 19001, 1);
        settle();
        auto* shown = view();
        ASSERT_NE(shown, nullptr) << type;
        EXPECT_FLOAT_EQ(shown->headColumn().height(), 102);
        EXPECT_EQ(shows("picture:pet/bzn.png"), type == 0) << type;
        // Closed and settled before the next round, so view() finds the new window and not this
        // one.
        shown->close();
        settle();
    }
}

TEST_F(QueryInfo, APetOfQualityOneHasEveryEmptyCellLocked)
{
    vx::rsp_query_pet answer;
    answer.set_result(true);
    auto& pet = *answer.mutable_pet();
    pet.set_petid(9001);
    pet.set_level(10);
    // The record carries no skills, so all eight cells are empty, and at this quality each of them
    // shows the lock.
    pet.set_quality(1);
    pet.set_nickname("Tiny");
    pet.set_ownername("Alder");
    pet.set_fightvalue(100);
    *pet.mutable_totalspan() = serverRole().record().fightspan();
    // The local variable answer hides the fixture's method of the same name, so the call needs
    // this->.
    this->answer<vx::req_query_rankpet>(answer);
    VXGameQueryInfoMgr::getInstence()->reqQueryRankPet(0, 1);
    settle();
    auto* shown = view();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->shownMode(), DialogQueryInfo::kPetMode);
    tap("tag:110002");
    settle();
    EXPECT_EQ(findAll("picture:roleinfo/skilllock.png").size(), 8u);
}

} // namespace

// Stands outside the unnamed namespace but can still use its fixture, since those names stay
// visible in the same translation unit.
TEST_F(QueryInfo, TheEquipmentAndTheSkillCellsLieInsideTheirPanels)
{
    VXGameQueryInfoMgr::getInstence()->reqQueryOnlinePlayer(9001, 19001, 1);
    settle();
    auto* shown = view();
    ASSERT_NE(shown, nullptr);
    const engine::Rect panel = shown->panel().worldBox();
    const auto frames = findAll("picture:commFrame/bg_waepon.png");
    ASSERT_EQ(frames.size(), 11u);
    for (auto* frame : frames) {
        // Checks the left and right edges; the vertical position is left open here.
        const engine::Rect box = frame->worldBox();
        EXPECT_GE(box.x, panel.x);
        EXPECT_LE(box.right(), panel.right());
    }
    tap("tag:110002");
    settle();
    const auto cells = findAll("class:CCSkillItem");
    // An empty list would let the loop below pass without checking a cell.
    ASSERT_FALSE(cells.empty());
    // Taken after the switch to the skills, and the cells are held against this page rather than
    // the whole panel.
    const engine::Rect page = shown->page().worldBox();
    for (auto* cell : cells) {
        EXPECT_GE(cell->worldBox().x, page.x);
        EXPECT_LE(cell->worldBox().right(), page.right());
    }
}
