/*
 * Lists the screens that can be reached from the role window as rows of one catalogue named
 * "role". Each row has a name, the player's path to the screen, the setting it needs and a
 * function that brings the screen up. Rows for the window's tabs come from a helper. The others
 * build their dialog by hand, and some then tap a node in it to reach the state they stand for.
 * The functions only run when called with a ScreenTest, so nothing opens while the catalogue is
 * built.
 */
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "dialogs/items/DialogChoseCount.h"
#include "dialogs/role/CCFigureLayer.h"
#include "dialogs/role/CCPropertyControl.h"
#include "dialogs/role/CCRideFigureLayer.h"
#include "dialogs/role/CCSkillDescNode.h"
#include "dialogs/role/CCSkillItem.h"
#include "dialogs/role/DialogRole.h"
#include "dialogs/role/DialogSkillDesc.h"
#include "dialogs/role/DialogTitle.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

std::string tagged(int tag)
{
    // The selector for a node's tag: 7 becomes "tag:7".
    return "tag:" + std::to_string(tag);
}

ScreenRow roleRow(const char* name, int tab, std::vector<std::string> untapped = {})
{
    // The tab is captured by value because the function outlives this call; a reference would
    // dangle by the time the row is opened.
    return {name, "Main menu > Role", Setting::MainScene,
            [=](ScreenTest&) { DialogRole::open(1, DialogRole::kOnPlayer, tab); }, std::move(untapped)};
}

const Catalogue screens(
    "role",
    {
        roleRow("figure", DialogRole::kAttrTab),
        roleRow("bag", DialogRole::kBagTab),
        {"bag_equipment_first", "Main menu > Bag > Gear", Setting::MainScene,
         [](ScreenTest& test) {
             DialogRole::open(1, DialogRole::kOnPlayer, DialogRole::kBagTab);
             // The button belongs to the window, so the window has to be open first.
             test.tap(tagged(DialogRole::kEquipmentFirst));
         }},
        roleRow("skills", DialogRole::kSkillTab),
        roleRow("mount", DialogRole::kRideTab),
        {"titles", "Main menu > Role > Title", Setting::MainScene,
         [](ScreenTest& test) { test.show(DialogTitle::create(2)); }},
        {"relations", "Main menu > Role > Title > Relations", Setting::MainScene,
         [](ScreenTest& test) {
             auto* dialog = test.show(DialogTitle::create(2));
             test.tap(dialog->pageTab(DialogTitle::kRelationPage));
         }},
        {"skill_description", "Main menu > Role > a role skill", Setting::MainScene,
         [](ScreenTest& test) { test.showCentered(DialogSkillDesc::create(2, DialogSkillDesc::kRoleSkill, 1001, 0, -1, 0)); }},
        {"count_use", "Bag > an item > Use", Setting::MainScene,
         [](ScreenTest& test) {
             auto* dialog = DialogChoseCount::create(2, 13000008, 5, DialogChoseCount::kUse);
             dialog->setUseData(0, 0);
             // Five is also the maximum given to create, so the row shows the whole stack chosen.
             dialog->changeCount(5);
             test.show(dialog);
         }},
        {"count_sell", "Bag > an item > Sell", Setting::MainScene,
         [](ScreenTest& test) {
             auto* dialog = DialogChoseCount::create(2, 13000008, 5, DialogChoseCount::kSell);
             dialog->setUnitPriceAndType(20, article::kCoin);
             dialog->setUseData(0, 0);
             dialog->changeCount(5);
             test.show(dialog);
         }},
        {"count_buy", "Chat > a pinned message > quick buy", Setting::MainScene,
         [](ScreenTest& test) {
             auto* dialog = DialogChoseCount::create(2, 10080001, 99, DialogChoseCount::kBuy);
             // No changeCount here: the row shows the count that the dialog starts with.
             dialog->setUseData(101, 0);
             dialog->setUnitPriceAndType(2, article::kGold);
             test.show(dialog);
         }},
        {"count_release", "Bag > a pet egg > Release", Setting::MainScene,
         [](ScreenTest& test) { test.show(DialogChoseCount::create(2, 21000001, 3, DialogChoseCount::kDropPet)); }},
    });

} // namespace
