/*
 * Drives the role window and its dialogs through the main scene, as a player would. A catalogue
 * first lists ways to open each screen; the tests then check behaviour one case at a time. A test
 * usually prepares the server's or the client's data, opens a dialog, taps nodes found by
 * selector, and checks the request sent, the dialog's state or the texts shown. Answers come after
 * settle, or are pushed by hand where a test needs an unusual one. Requests are therefore often
 * checked before settling and the redrawn window after it.
 */
#include "ControlExt/CCMenuExt.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "Scene/hud/HeadItem.h"
#include "dialogs/items/DialogChoseCount.h"
#include "dialogs/role/CCFigureLayer.h"
#include "dialogs/role/CCPropertyControl.h"
#include "dialogs/role/CCRideFigureLayer.h"
#include "dialogs/role/CCSkillDescNode.h"
#include "dialogs/role/CCSkillItem.h"
#include "dialogs/role/DialogRole.h"
#include "dialogs/role/DialogSkillDesc.h"
#include "dialogs/role/DialogSkillList.h"
#include "dialogs/role/DialogTitle.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Selector.h"
#include "engine/TableView.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerBag.h"
#include "gamebase/gm_articles/msg_articlesbag.pb.h"
#include "gamebase/gm_articles/msg_myarticles.pb.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "proto/msg_achieve.pb.h"
#include "proto/msg_gang.pb.h"
#include "proto/msg_guide.pb.h"
#include "proto/msg_pet.pb.h"
#include "proto/msg_player_rename.pb.h"
#include "proto/msg_player_skill.pb.h"
#include "proto/msg_ride.pb.h"
#include "proto/msg_shop.pb.h"
#include "proto/obj_player.pb.h"
#include "support/Catalogue.h"
#include "support/Growth.h"
#include "support/MainSceneTest.h"
#include "support/ProcessorTime.h"

#include <gmock/gmock.h>

#include <limits>

using testing::ElementsAre;

namespace {

std::string tagged(int tag)
{
    return "tag:" + std::to_string(tag);
}

// The selector for a node by the picture that it shows, for buttons that the tests know by their
// image and not by a tag.
std::string picture(std::string_view path)
{
    return "picture:" + std::string(path);
}

// The role window, on the role or on its first pet, under what a row opens from it.
void openRoleOn(ScreenTest& test, int page, int tab)
{
    // The last argument is a pet's sequence id, 1 for the first pet; on the player's page no pet
    // is meant and it is 0.
    DialogRole::open(1, page, tab, page == DialogRole::kOnPet ? 1 : 0);
    test.settle();
}

// Snowdrop has learnt Swiftness in its first cell; its second is open and empty.
constexpr int kSwiftness = 2003;
constexpr int kLearntCell = 0;
constexpr int kEmptyCell = 1;

// A cell of the pet skill tab.
engine::Node* petSkillCell(const ScreenTest& test, int index)
{
    // A cell is known by its own index and not by its place in the search, so the order of the
    // nodes does not matter. Skill items that are not pet cells give no petCell and are passed
    // over.
    for (auto* node : test.findAll("class:CCSkillItem"))
        if (const auto* cell = dynamic_cast<CCSkillItem*>(node)->petCell(); cell && cell->index == index)
            return node;
    // Callers that need the cell have to expect null when the pet's skill tab is not showing.
    return nullptr;
}

// The tab comes up with the first cell chosen, which a second touch leaves alone: a player touches another cell,
// closes the book list that it opens, and comes back to the learnt skill.
void tapLearntCell(ScreenTest& test)
{
    test.tap(petSkillCell(test, kEmptyCell));
    test.settle();
    // A touch at a position and not on a node: it closes the book list, so that the next tap
    // reaches the cells beneath.
    test.tap(engine::Vec2{1275, 5});
    test.settle();
    test.tap(petSkillCell(test, kLearntCell));
    test.settle();
}

ScreenRow roleRow(const char* name, int tab)
{
    // The arguments are those of DialogRole::open, with the pet left out.
    return {name, "Main menu > Role", Setting::MainScene, opens<DialogRole>(1, DialogRole::kOnPlayer, tab)};
}

// The chooser as the item popup and the quick buy set it up.
Opening chooser(int articleId, int max, DialogChoseCount::DIALOG_TYPE kind, std::optional<std::pair<int, int>> price,
                int useData, std::optional<int> count)
{
    // Everything is captured by value, since the function runs after chooser has returned and its
    // parameters are gone.
    return opens<DialogChoseCount>([=](ScreenTest&) {
        auto* dialog = DialogChoseCount::open(nullptr, 2, articleId, max, kind);
        // A row without a price skips this call and shows the dialog's own state; so does a row
        // without a count further down.
        if (price)
            dialog->setUnitPriceAndType(price->first, price->second);
        // The meaning of this number follows the kind of dialog: the sale test below passes a bag
        // cell, the purchase test a shop item's id.
        dialog->setUseData(useData, 0);
        if (count)
            dialog->changeCount(*count);
    });
}

const Catalogue
    screens("role", {
                        roleRow("figure", DialogRole::kAttrTab),
                        roleRow("bag", DialogRole::kBagTab),
                        {"bag_equipment_first", "Main menu > Bag > Gear", Setting::MainScene,
                         opens<DialogRole>([](ScreenTest& test) {
                             DialogRole::open(1, DialogRole::kOnPlayer, DialogRole::kBagTab);
                             // This picture is the switch that is not chosen. The bag opens in bag
                             // order, so the tap turns it to equipment first.
                             test.tap(picture("roleinfo/selectnull.png"));
                         })},
                        roleRow("skills", DialogRole::kSkillTab),
                        roleRow("mount", DialogRole::kRideTab),
                        {"on_a_pet", "The pet head of the main scene", Setting::MainScene,
                         opens<DialogRole>(1, DialogRole::kOnPet, DialogRole::kPetAttrTab, 1)},
                        {"titles", "Main menu > Role > the title's button", Setting::MainScene, opens<DialogTitle>(2)},
                        {"relations", "Main menu > Role > the title's button > Relations", Setting::MainScene,
                         opens<DialogTitle>([](ScreenTest& test) {
                             // The tab is asked from the dialog that was just opened, so no
                             // selector is needed to find it.
                             test.tap(DialogTitle::open(2)->pageTab(DialogTitle::kRelationPage));
                         })},
                        {"skill_description", "Main menu > Role > a role skill", Setting::MainScene,
                         opens<DialogSkillDesc>([](ScreenTest& test) {
                             openRoleOn(test, DialogRole::kOnPlayer, DialogRole::kSkillTab);
                             test.tap("picture:skill/skill5.png"); // Cleave
                         })},
                        {"pet_skill_description",
                         "Role > a pet > Skills > a learnt skill",
                         Setting::MainScene,
                         opens<DialogSkillDesc>([](ScreenTest& test) {
                             openRoleOn(test, DialogRole::kOnPet, DialogRole::kPetSkillTab);
                             tapLearntCell(test);
                         }),
                         // Forgetting takes away the skill that the row opens on.
                         {"text:Forget"}},
                        {"skill_books", "Role > a pet > Skills > an empty cell", Setting::MainScene,
                         opens<DialogSkillList>([](ScreenTest& test) {
                             openRoleOn(test, DialogRole::kOnPet, DialogRole::kPetSkillTab);
                             // Opened directly and not by a touch on the cell. The two zeros are
                             // the skill and its level: an empty cell has none, so no book is left
                             // out of the list.
                             DialogSkillList::open(3, 1, kEmptyCell, 0, 0);
                         })},
                        {"count_use", "Bag > an item > Use", Setting::MainScene,
                         chooser(13000008, 5, DialogChoseCount::kUse, std::nullopt, 0, 5)},
                        {"count_sell", "Bag > an item > Sell", Setting::MainScene,
                         chooser(13000008, 5, DialogChoseCount::kSell, std::pair(20, article::kCoin), 0, 5)},
                        {"count_buy", "Chat > a pinned message > quick buy", Setting::MainScene,
                         chooser(10080001, 99, DialogChoseCount::kBuy, std::pair(2, article::kGold), 101, 1)},
                        {"count_market", "Bag > an item > List", Setting::MainScene,
                         chooser(13000008, 5, DialogChoseCount::kPutOnMarket, std::nullopt, 0, std::nullopt)},
                        {"count_release", "Bag > a pet egg > Release", Setting::MainScene,
                         chooser(21000001, 3, DialogChoseCount::kDropPet, std::nullopt, 0, std::nullopt)},
                    });
} // namespace

namespace {

// The sample role stands in the main scene with its bag, skills, mounts, titles, guild and pets 1 to 3.
class RoleWindowTest : public MainSceneTest {
protected:
    DialogRole& openRole(int tab)
    {
        // Settles before handing the window over, so that a test can look for nodes and tap them
        // at once.
        auto* dialog = DialogRole::open(1, DialogRole::kOnPlayer, tab);
        settle();
        return *dialog;
    }

    static std::vector<int> tabTags(const DialogRole& dialog)
    {
        // The tags come in child order, so a comparison with ElementsAre checks the order of the
        // tabs as well as which ones there are.
        std::vector<int> tags;
        for (const auto& button : dialog.tabColumn().children())
            tags.push_back(button->tag());
        return tags;
    }

    static int cellOf(int articleId)
    {
        // The article has to be in the role's bag, because the cell found is used directly. Asking
        // for the index keeps most tests free of fixed cell numbers.
        return roleData<GamePlayerBag>().findBagCellByArticlesId(articleId)->getIndex();
    }

    // The text that a rich text shows, without its mark-up.
    static std::string shown(const engine::Node& node)
    {
        std::string all;
        for (const auto& child : node.children()) {
            if (auto* label = dynamic_cast<const engine::Label*>(child.get()))
                all += label->text();
        }
        return all;
    }
};

TEST_F(RoleWindowTest, TheRoleButtonOpensTheWindowOnTheFigureAndTheBagButtonOnTheBag)
{
    tapMenuButton(menuButton::kRole);
    auto* dialog = find<DialogRole>("class:DialogRole");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->tag(), DialogRole::kTag);
    EXPECT_EQ(dialog->currentTab(), DialogRole::kAttrTab);
    EXPECT_THAT(tabTags(*dialog), ElementsAre(0, 1, 2, 3));
    // The player's head first, then one for each pet.
    EXPECT_EQ(dialog->headColumn().childCount(), 4);
    // Four heads make three steps of 107 and a last 102, together 423.
    EXPECT_EQ(dialog->headColumn().height(), 107 * 3 + 102);
    // The first window has to go before the next opens, because the search below is by class and
    // would match either.
    dialog->close();
    settle();

    tapMenuButton(menuButton::kBag);
    dialog = find<DialogRole>("class:DialogRole");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->currentTab(), DialogRole::kBagTab);
    EXPECT_EQ(find<engine::Label>(tagged(DialogRole::kFreeCellsTag))->text(), "26/60");
}

TEST_F(RoleWindowTest, TheBagListsEveryCellInBagOrderOrWithEquipmentFirst)
{
    auto& dialog = openRole(DialogRole::kBagTab);
    const int cellCount = roleData<GamePlayerBag>().getCellCount();
    ASSERT_EQ(static_cast<int>(dialog.bagCells().size()), cellCount);
    // Five cells stand in a row, so the division is exact for a bag whose cell count is a multiple
    // of five.
    EXPECT_EQ(dialog.bagRowCount(), cellCount / 5);
    EXPECT_EQ(dialog.bagCells().front(), 0);

    // Equipment comes first, in reverse bag order; the other cells follow in order.
    const int sword = cellOf(50000002);
    const int amulet = cellOf(51060001);
    const int ring = cellOf(51090001);
    // The reversed order expected below only means something if the three lie in this order in the
    // bag.
    ASSERT_LT(sword, amulet);
    ASSERT_LT(amulet, ring);
    // The switch to equipment first is the one not chosen.
    tap(picture("roleinfo/selectnull.png"));
    EXPECT_EQ(dialog.bagViewType(), DialogRole::kEquipmentFirst);
    // The sample bag holds the sword in cell 25, two amulets and a ring in the cells after it.
    ASSERT_EQ(sword, 25);
    // Cells 25 to 28 hold the equipment and come out backwards as 28, 27, 26, 25; then the rest
    // begins again at 0 and 1. Six entries are enough to show both parts and the seam between
    // them.
    EXPECT_THAT(std::vector(dialog.bagCells().begin(), dialog.bagCells().begin() + 6),
                ElementsAre(28, 27, 26, 25, 0, 1));
}

TEST_F(RoleWindowTest, ACellOpensThePopupOfWhatItHolds)
{
    openRole(DialogRole::kBagTab);
    tap(picture("equip/elixir.png"));
    auto* popup = find<CCArticlesInfoLayer>("class:CCArticlesInfoLayer");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(shows("text:Life Elixir"));
}

TEST_F(RoleWindowTest, ArrangingSendsTheOperationUnderTheWaitDialog)
{
    openRole(DialogRole::kBagTab);
    // With the request left unanswered, the wait dialog is still up when the test looks for it.
    ignore<gm::req_operatebag>();
    tap(picture("roleinfo/zl.png"));
    EXPECT_TRUE(isWaiting());
    EXPECT_EQ(lastSent<gm::req_operatebag>().action(), gm::req_operatebag::ACT_ARRANGE);
}

TEST_F(RoleWindowTest, ALockedCellAsksForItsPriceAndOnlyOkUnlocksIt)
{
    auto& dialog = openRole(DialogRole::kBagTab);
    auto& bag = roleData<VXGamePlayerBag>();
    // Usable cells are numbered from 0, so their count is also the index of the first locked one:
    // with 30 usable cells, 0 to 29 are open and 30 is locked.
    const int firstLocked = bag.getCanUseCellCount();
    // The place in the view's list, which need not equal the bag index, since the view may put
    // equipment first. The row and the tag below are both worked out from this place.
    const auto position = std::ranges::find(dialog.bagCells(), firstLocked) - dialog.bagCells().begin();
    auto* table = find<engine::TableView>(tagged(DialogRole::kBagTableTag));
    ASSERT_NE(table, nullptr);
    const int row = static_cast<int>(position) / 5;
    // The table has to be scrolled before the row can be touched. The lowest offset shows the top
    // of the list, and each row further down adds 75, so row 4 needs 300 more.
    table->setContentOffset({0, table->minContainerOffset().y + 75.0f * row});
    // Gives the table time to build the row that has come into view; cellAtIndex is asked only
    // afterwards.
    frames(2);
    auto* rowCell = table->cellAtIndex(row);
    ASSERT_NE(rowCell, nullptr);
    // The cells of a row are tagged with their place in the list. The tap on the neighbour further
    // down uses the same menu, so the first locked cell must not be the last of its row.
    auto* cell = rowCell->childByTag(DialogRole::kBagRowMenuTag)->childByTag(static_cast<int>(position));
    ASSERT_NE(cell, nullptr);

    // Earlier requests are dropped, so that the count of zero after the refusal speaks of this
    // question alone.
    clearSent();
    tap(cell);
    ASSERT_TRUE(shows("class:DialogCommon"));
    EXPECT_TRUE(shows("text:10"));
    answerQuestion(false);
    EXPECT_EQ(sentCount<gm::req_operatebag>(), 0);

    // A row keeps its tapped cell: the next locked one asks as well, and any of them opens the first.
    tap(cell->parent()->childByTag(static_cast<int>(position) + 1));
    answerQuestion(true);
    EXPECT_EQ(lastSent<gm::req_operatebag>().action(), gm::req_operatebag::ACT_UNLOCK);
    // The tap was on the second locked cell, yet the usable range grows by one from its end, so no
    // gap is left in it.
    EXPECT_EQ(bag.getCanUseCellCount(), firstLocked + 1);
}

TEST_F(RoleWindowTest, ASkillIsRaisedFromItsDescriptionAndTheAnswerRedrawsIt)
{
    openRole(DialogRole::kSkillTab);
    auto* desc = find<CCSkillDescNode>("class:CCSkillDescNode");
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->skillId(), 1001);
    EXPECT_EQ(desc->level(), 3);
    // A disabled button would ignore the tap, and the test would then fail on the request and hide
    // the real cause.
    ASSERT_TRUE(desc->upgradeButton()->isEnabled());

    tap(desc->upgradeButton());
    // The request goes out with the tap itself; the level changes only once the answer has come in
    // through settle.
    EXPECT_EQ(lastSent<vx::req_elevate_skill>().skillid(), 1001);
    settle();
    EXPECT_FALSE(isWaiting());
    EXPECT_EQ(desc->level(), 4);
    // The same node is redrawn in place: at level 4 the text already offers the next step, from 4
    // to 5.
    EXPECT_TRUE(shows("text:4 -> 5"));
    EXPECT_TRUE(shows("class:CCSuccessEffect"));
    // The effect removes itself, so time has to pass before its absence can be checked.
    seconds(1.6f);
    EXPECT_FALSE(shows("class:CCSuccessEffect"));
}

// The four upgrade values stand in the label brown, and only a shortfall turns red.
TEST_F(RoleWindowTest, ASkillsUpgradeValuesAreBrownAndRedOnlyWhereTheRoleFallsShort)
{
    openRole(DialogRole::kSkillTab);
    auto* desc = find<CCSkillDescNode>("class:CCSkillDescNode");
    ASSERT_NE(desc, nullptr);
    // Collects each upgrade value as its text followed by its colour, such as "120 93,61,9". The
    // values are labels that lie directly in the children showing the level background, in the
    // order in which they are drawn. Having the text in the entry makes a failed comparison
    // readable.
    const auto valueColors = [&] {
        std::vector<std::string> colors;
        for (const auto& child : desc->children()) {
            if (engine::pictureOf(*child) != "roleinfo/levelbg.png")
                continue;
            for (const auto& value : child->children()) {
                if (const auto* label = dynamic_cast<const engine::Label*>(value.get())) {
                    const engine::Color color = label->color();
                    colors.push_back(fmt::format("{} {},{},{}", label->text(), color.r, color.g, color.b));
                }
            }
        }
        return colors;
    };
    const std::string brown = "93,61,9";
    const auto values = valueColors();
    // Without this check an empty list would pass the loop below unnoticed.
    ASSERT_EQ(values.size(), 4u);
    for (const std::string& value : values)
        EXPECT_TRUE(value.ends_with(brown)) << value;

    ownRole().setAttr(attr::kCoin, 0);
    // Setting the same skill and level again makes the description draw itself anew, which brings
    // in the coins just taken away.
    desc->setDataSource(desc->skillId(), desc->level());
    const auto short_ = valueColors();
    ASSERT_EQ(short_.size(), 4u);
    // Only the fourth value is about coins. The first three must stay brown, which shows that a
    // shortfall colours its own row and not the whole block.
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(short_[row].ends_with(brown)) << short_[row];
    EXPECT_TRUE(short_[3].ends_with("255,0,0")) << short_[3];
}

TEST_F(RoleWindowTest, TheNameIsChangedThroughTheRenameDialog)
{
    openRole(DialogRole::kAttrTab);
    tap(picture("roleinfo/add_n.png"));
    ASSERT_TRUE(shows("class:DialogChangeName"));
    // The box has to be touched first so that the typed text goes to it.
    tap("class:ReportingEditBox");
    type("Rowan");
    tap(picture("commBtn/sure.png"));
    // What is sent is checked before settling, and the name on the window after it, since the new
    // name is shown from the answer.
    EXPECT_EQ(lastSent<vx::req_player_rename>().nickname(), "Rowan");
    settle();
    EXPECT_FALSE(isWaiting());
    EXPECT_TRUE(shows("text:Rowan"));
}

TEST_F(RoleWindowTest, AnOwnedTitleIsWornFromTheTitles)
{
    openRole(DialogRole::kAttrTab);
    tap(picture("roleinfo/btnn.png"));
    auto* titles = find<DialogTitle>("class:DialogTitle");
    ASSERT_NE(titles, nullptr);
    // The owned titles first, then those of the table that no finished achievement grants.
    EXPECT_THAT(titles->titleRows(), ElementsAre(1, 2, 3, 20));
    // The first row, title 1, is chosen when the dialog opens. It is owned and not yet worn, so it
    // can be put on but not hidden.
    EXPECT_TRUE(titles->wearButton()->isEnabled());
    EXPECT_FALSE(titles->hideButton()->isEnabled());

    tap(titles->wearButton());
    EXPECT_EQ(lastSent<vx::req_settitle>().titleid(), 1);
    // The titles close with the tap, before the server has answered; the worn title then appears
    // on the role window beneath.
    EXPECT_FALSE(shows("class:DialogTitle"));
    settle();
    EXPECT_FALSE(isWaiting());
    EXPECT_TRUE(shows(picture("achieve/t/novice.png")));
}

TEST_F(RoleWindowTest, TheTitlesOfALongTableOpenInTimeOfTheirLengthOwnedFirst)
{
    // High ids keep the added titles apart from the sample's 1, 2, 3 and 20, and make them easy to
    // tell in the expected rows.
    constexpr int kFirst = 100'000;
    // Titles and the achievements that grant them, every other one finished.
    const auto grant = [this](int length) {
        vx::rsp_achieve table;
        table.set_lastupdatetime(99);
        vx::rsp_myachieve mine;
        // Title and achievement share an id, and each achievement grants its own title. Even steps
        // are finished, so 16,000 entries give 8,000 owned and 8,000 unowned titles, mixed evenly
        // through the table.
        for (int i = 0; i < length; ++i) {
            auto& title = *table.add_title();
            title.set_titleid(kFirst + i);
            title.set_name("Long");
            title.set_desc("Long");
            title.set_image("novice");
            auto& achieve = *table.add_achieve();
            achieve.set_achieveid(kFirst + i);
            achieve.set_name("Long");
            achieve.set_desc("Long");
            achieve.set_image("a");
            achieve.set_type(vx::obj_achieve::ACHIEVETYPE_LIFE);
            achieve.set_achievevalue(1);
            achieve.set_neednum(1);
            achieve.set_titleid(kFirst + i);
            if (i % 2 == 0) {
                auto& record = *mine.add_achieveitems();
                record.set_achieveid(kFirst + i);
                record.set_status(vx::obj_myachieve_item::ACHIEVE_STATUS_FINISH);
            }
        }
        push(table);
        push(mine);
    };
    auto* sample = DialogTitle::open(2);
    ASSERT_NE(sample, nullptr);
    // Pins the sample's own rows first, because the positions checked in the long table are
    // counted from them.
    ASSERT_THAT(sample->titleRows(), ElementsAre(1, 2, 3, 20));
    sample->close();

    constexpr int kLong = 16'000;
    // The growth check calls this with several lengths, the full one last. Each call starts again
    // at the same first id, so a longer table covers the shorter one and adds no duplicates.
    expectLinearGrowth("the titles", kLong, [&](int length) {
        grant(length);
        DialogTitle* titles = nullptr;
        // Only the opening is timed; building and pushing the tables stays outside the
        // measurement.
        const double took = secondsOf([&] { titles = DialogTitle::open(2); });
        // The shorter runs clean up after themselves. The longest leaves its dialog open, and its
        // rows are read below.
        if (length < kLong)
            titles->close();
        return took;
    });
    const auto& rows = find<DialogTitle>("class:DialogTitle")->titleRows();
    // The sample's four rows and the 16,000 added ones; a title listed twice or lost would change
    // the sum.
    ASSERT_EQ(rows.size(), 4u + kLong);
    EXPECT_THAT(std::vector(rows.begin(), rows.begin() + 4), ElementsAre(1, 2, kFirst, kFirst + 2));
    // Two owned titles of the sample and 8,000 added ones fill places 0 to 8,001, and the last of
    // them is 115,998. The unowned follow from place 8,002, starting with the sample's 3 and 20
    // and then 100,001 and 100,003.
    EXPECT_EQ(rows[2 + kLong / 2 - 1], kFirst + kLong - 2) << "the last owned";
    EXPECT_THAT(std::vector(rows.begin() + 2 + kLong / 2, rows.begin() + 6 + kLong / 2),
                ElementsAre(3, 20, kFirst + 1, kFirst + 3));
}

TEST_F(RoleWindowTest, ARelationNamesTheGuildAsItIsWritten)
{
    auto gang = serverRole().table<vx::rsp_my_gang>("gang/mine");
    // The name is itself written in the mark-up of rich text. If it were put into such a text
    // unescaped, the braces would vanish and only "Red" would be shown.
    gang.mutable_mygang()->set_name("{c #ff0000}Red{/c}");
    push(gang);
    auto* titles = show(DialogTitle::create(2));
    titles->onClickSelectBtn(DialogTitle::kRelationPage);
    ASSERT_FALSE(titles->relations().empty());
    EXPECT_EQ(titles->relations().front().kind, DialogTitle::kGang);
    // The handler is called directly with the kind of relation, which the line above has shown to
    // be in the list.
    titles->onClickRelationItem(DialogTitle::kGang);
    EXPECT_TRUE(shows("text:{c #ff0000}Red{/c}"));
}

TEST_F(RoleWindowTest, AMountIsRiddenFromTheMountTab)
{
    auto& dialog = openRole(DialogRole::kRideTab);
    auto* mounts = find<CCRideFigureLayer>("class:CCRideFigureLayer");
    ASSERT_NE(mounts, nullptr);
    EXPECT_EQ(mounts->selectedRide(), 101);
    EXPECT_TRUE(shows("text:+100 (total +1%)"));

    tap(picture("pet/qicheng.png"));
    // Kept as a copy before settling, so that both checks read the same request.
    const auto request = lastSent<vx::req_operate_ride>();
    EXPECT_EQ(request.rideid(), 101);
    EXPECT_EQ(request.type(), vx::RIDEOPERATE_TYPE_RIDE);
    settle();
    // The ridden mount comes first and chooses itself again.
    EXPECT_EQ(mounts->shownRides().front(), 101);
    EXPECT_EQ(mounts->selectedRide(), 101);
    // The button now offers the opposite, to dismount, which shows that the answer has reached the
    // panel.
    EXPECT_TRUE(shows(picture("pet/cancel.png")));
    (void)dialog;
}

TEST_F(RoleWindowTest, TheMountTabListsALongTableAndALongStableInTime)
{
    // Searching the whole table for each mount in the stable would cost 50,000 times 50,000 steps,
    // or 2.5 billion. That is far beyond the time allowed below, while a lookup by id stays well
    // within it.
    constexpr int kLong = 50'000;
    constexpr int kFirstListed = 100'000;
    vx::rsp_rides table;
    table.set_lastupdatetime(99);
    // The listed mounts take the ids 100,000 to 149,999; the unlisted ones of the stable follow
    // from 150,000, so an id alone tells which group it belongs to.
    for (int id = kFirstListed; id < kFirstListed + kLong; ++id) {
        auto& ride = *table.add_rides();
        ride.set_rideid(id);
        ride.set_name("Listed");
        ride.set_desc("It carries one.");
        ride.set_image("ride_1");
        ride.set_fileid(1);
        ride.set_playercount(1);
        ride.set_speed(100);
    }
    push(table);
    // Mounts that the table does not list, two of them ridden: the later ridden one comes first.
    vx::rsp_myride stable = serverRole().table<vx::rsp_myride>("rides/own");
    for (int id = kFirstListed + kLong; id < kFirstListed + 2 * kLong; ++id)
        stable.add_rides()->set_rideid(id);
    // Both ridden mounts are in the table. 100,007 is added first and 100,003 after it, so the
    // expected order is not explained by sorting on ids descending or by the order of adding.
    for (const int ridden : {kFirstListed + 7, kFirstListed + 3}) {
        auto& mount = *stable.add_rides();
        mount.set_rideid(ridden);
        mount.set_status(vx::obj_myride::MYRIDESTATUS_RIDING);
    }
    push(stable);

    // Started after both pushes, so that only opening the tab counts. The time is the thread's own
    // processor time, which other work on the machine does not lengthen.
    const double start = threadSeconds();
    openRole(DialogRole::kRideTab);
    EXPECT_LT(threadSeconds() - start, 2.0);
    const auto* mounts = find<CCRideFigureLayer>("class:CCRideFigureLayer");
    ASSERT_NE(mounts, nullptr);
    const auto& shown = mounts->shownRides();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], kFirstListed + 3);
    EXPECT_EQ(shown[1], kFirstListed + 7);
    // A ridden mount is moved to the front and not copied there: it must not appear again at its
    // place in the table.
    EXPECT_EQ(std::ranges::count(shown, kFirstListed + 7), 1);
    // A mount that the table does not describe is left out, even though the role owns it.
    EXPECT_EQ(std::ranges::count_if(shown, [](int id) { return id >= kFirstListed + kLong; }), 0);
    EXPECT_EQ(shown.back(), kFirstListed + kLong - 1);
}

TEST_F(RoleWindowTest, ADismountAnswerWithoutMountsLeavesTheChoiceToTheFirstMount)
{
    openRole(DialogRole::kRideTab);
    auto* mounts = find<CCRideFigureLayer>("class:CCRideFigureLayer");
    ASSERT_NE(mounts, nullptr);
    vx::rsp_operate_ride answer;
    answer.set_result(true);
    answer.set_type(vx::RIDEOPERATE_TYPE_DISMOUNT);
    *answer.add_rides() = serverRole().table<vx::rsp_myride>("rides/own").rides(2);
    push(answer);
    // The mount named in the answer, the third of the stable, becomes the chosen one. This also
    // makes sure that the next answer has a choice to move away from.
    EXPECT_EQ(mounts->selectedRide(), 104);

    // The same answer without a mount names nothing to choose, so the panel has to fall back on
    // its first entry and must not read one from the empty list.
    answer.clear_rides();
    push(answer);
    EXPECT_EQ(mounts->selectedRide(), mounts->shownRides().front());
}

TEST_F(RoleWindowTest, AJumpToAPetTabChoosesTheLastQualifyingPetOfTheHighestFightValue)
{
    auto& dialog = openRole(DialogRole::kAttrTab);
    auto& pets = roleData<VXGamePlayerPet>();
    for (int index = 0; index < pets.getPetCnt(); ++index)
        pets.getPetData(index)->fightvalue = 100;
    // Of equal fight values the last qualifying pet wins.
    dialog.JumpTabToPetInterface(DialogRole::kPetFeedTab);
    EXPECT_EQ(dialog.mode(), DialogRole::kPetMode);
    EXPECT_EQ(dialog.currentTab(), DialogRole::kPetFeedTab);
    EXPECT_EQ(dialog.selectedHead(), 3);
    EXPECT_EQ(dialog.headColumn().getSelectItem()->tag(), 3);
    // A later pet replaces the choice only with a fight value at least as high.
    pets.findPetDataBySeqId(3)->fightvalue = 50;
    dialog.JumpTabToPetInterface(DialogRole::kPetUpStarTab);
    // The values are now 100, 100 and 50. Pet 2 replaces pet 1 because it is equal, and pet 3 does
    // not replace pet 2 because it is lower.
    EXPECT_EQ(dialog.selectedHead(), 2);
    // Any other tab goes to the fighting pet, the first of the highest fight value.
    dialog.JumpTabToPetInterface(DialogRole::kPetSkillTab);
    // With the same values the other rule gives pet 1, since here an equal value does not replace
    // the first. The jump before left pet 2 chosen, so the head really has to move.
    EXPECT_EQ(dialog.selectedHead(), 1);
}

TEST_F(RoleWindowTest, ARoleAtTheHighestLevelMayFeedEveryPet)
{
    // The largest level there is. A feeding limit worked out by adding to the role's level would
    // overflow here and turn every pet away.
    serverRole().record().set_level(std::numeric_limits<int>::max());
    // The changed record lives on the server side; it has to be sent and taken in before the
    // window reads the level.
    session().sendRole();
    settle();
    auto& dialog = openRole(DialogRole::kAttrTab);
    auto& pets = roleData<VXGamePlayerPet>();
    for (int index = 0; index < pets.getPetCnt(); ++index) {
        pets.getPetData(index)->fightvalue = 100;
        pets.getPetData(index)->level = std::numeric_limits<int>::max();
        pets.getPetData(index)->feilv = 1;
    }
    dialog.JumpTabToPetInterface(DialogRole::kPetFeedTab);
    EXPECT_EQ(dialog.currentTab(), DialogRole::kPetFeedTab);
    // All values are equal, so the last qualifying pet is chosen. Reaching the third means that it
    // passed the level check at the highest level.
    EXPECT_EQ(dialog.selectedHead(), 3);
}

// The stars open the skill cells, up to the last cell; from a server they may be any number.
TEST_F(RoleWindowTest, ASkillBadgeCountsTheCellsThatAPetsStarsOpenWhateverTheirNumber)
{
    auto& dialog = openRole(DialogRole::kAttrTab);
    // A reference into the client's own data, so the changes below count at once without a message
    // from the server.
    VXGamePetData& pet = *roleData<VXGamePlayerPet>().findPetDataBySeqId(1);
    ASSERT_TRUE(dialog.isPetCanUpSkill(1));
    // The lowest number stands for a count far below zero, where a subtraction could wrap round to
    // a large one; 1 is an ordinary count that opens too few cells.
    for (int quality : {std::numeric_limits<int>::min(), 1}) {
        pet.quality = quality;
        EXPECT_FALSE(dialog.isPetCanUpSkill(1)) << quality;
    }
    // At the other end the cells have to stop at the last one: a loop up to the raw number of
    // stars would run past them.
    pet.quality = std::numeric_limits<int>::max();
    EXPECT_TRUE(dialog.isPetCanUpSkill(1));
}

TEST_F(RoleWindowTest, AReleasedPetLeavesTheColumnAndTheHeadAboveItIsChosen)
{
    auto& dialog = *DialogRole::open(1, DialogRole::kOnPet, DialogRole::kPetAttrTab, 2);
    settle();
    ASSERT_EQ(dialog.selectedHead(), 2);
    // The answer is written by hand, since the test needs to push it twice and then change it. It
    // carries the second pet of the sample, the one that the window is open on.
    vx::rsp_operate_pet answer;
    answer.set_result(vx::rsp_operate_pet::RESULT_OK);
    answer.set_type(vx::PETOPERATE_TYPE_RELEASE);
    *answer.add_pets() = serverRole().table<vx::rsp_mypet>("pets/own").pets(1);
    push(answer);
    EXPECT_EQ(dialog.headColumn().childCount(), 3);
    // Three heads are left: two steps of 107 and a last 102, together 316.
    EXPECT_EQ(dialog.headColumn().height(), 107 * 2 + 102);
    EXPECT_EQ(dialog.selectedHead(), 1);
    EXPECT_EQ(dialog.headColumn().getSelectItem()->tag(), 1);

    // The same answer again, and a recall without a pet, find no head to take away.
    const auto places = [&] {
        std::vector<float> ys;
        for (const auto& head : dialog.headColumn().children())
            ys.push_back(head->y());
        return ys;
    };
    const auto before = places();
    // The pet is already gone, so the column must neither shrink again nor move the choice a
    // second time.
    push(answer);
    answer.set_type(vx::PETOPERATE_TYPE_CALL_BACK);
    answer.clear_pets();
    // The recall names no pet, so the window has nothing to look up and leaves the column as it
    // is.
    push(answer);
    EXPECT_EQ(dialog.headColumn().childCount(), 3);
    EXPECT_EQ(dialog.headColumn().height(), 107 * 2 + 102);
    EXPECT_EQ(places(), before);
    EXPECT_EQ(dialog.selectedHead(), 1);
}

// Each pet of one answer gets its head right after the player's, the last of the answer first.
TEST_F(RoleWindowTest, HundredsOfNewPetsJoinTheOpenWindowInTheirLength)
{
    auto& dialog = openRole(DialogRole::kAttrTab);
    // The sample's first pet serves as the pattern for the new ones. Only the sequence id is
    // changed, which is what the heads are tagged with.
    const auto pet = serverRole().table<vx::rsp_mypet>("pets/own").pets(0);
    int first = 1000;
    const auto took = [&](int count) {
        vx::rsp_mypet answer;
        answer.set_userid(kUserId);
        answer.set_playerid(kPlayerId);
        for (int seqId = first; seqId < first + count; ++seqId) {
            auto& added = *answer.add_pets();
            added = pet;
            added.set_petseqid(seqId);
        }
        // The next call goes on where this one stopped, so its pets are new ones and not updates
        // of those already there.
        first += count;
        const double start = threadSeconds();
        push(answer);
        return threadSeconds() - start;
    };
    expectLinearGrowth("the pets", 400, took);

    const auto heads = dialog.headColumn().children();
    // The growth check asks for 100 pets and then for 400, which join the player and the three
    // pets of the sample.
    ASSERT_EQ(heads.size(), 4u + 500u);
    EXPECT_EQ(dialog.headColumn().height(), 107 * 503 + 102);
    EXPECT_EQ(heads[0]->tag(), 0);
    EXPECT_EQ(heads[1]->tag(), 1499);
    // The second answer, 1100 to 1499, stands on top in places 1 to 400, last pet first. The first
    // answer, 1099 down to 1000, fills places 401 to 500, and the sample's pets begin at 501.
    EXPECT_EQ(heads[400]->tag(), 1100);
    EXPECT_EQ(heads[401]->tag(), 1099);
    EXPECT_EQ(heads[501]->tag(), 1);
    // The new heads stand a column's growth apart, the first pets a head's own step.
    for (std::size_t index = 1; index < heads.size(); ++index)
        EXPECT_EQ(heads[index]->y(), heads[index - 1]->y() - (index <= 500 ? 107 : 105)) << index;
    // The player's head hangs at the top edge, so growing the column has to move it up. The places
    // are whole numbers small enough for a float to hold exactly, so they can be compared for
    // equality.
    EXPECT_EQ(heads[0]->y(), dialog.headColumn().height());
    // New heads are put in between, but the choice must stay with the player, whose tag is 0.
    EXPECT_EQ(dialog.headColumn().getSelectItem()->tag(), 0);
}

TEST_F(RoleWindowTest, ThePetHeadOpensTheWindowOnItsPet)
{
    auto* head = showCentered(PetHeadItem::create("main/frame.png"));
    ASSERT_NE(head, nullptr);
    tap(head);
    auto* dialog = find<DialogRole>("class:DialogRole");
    ASSERT_NE(dialog, nullptr);
    // The head knows the pet's kind, 9001; the window knows pets by sequence id.
    EXPECT_EQ(dialog->selectedHead(), 1);
    EXPECT_EQ(dialog->mode(), DialogRole::kPetMode);
}

TEST_F(RoleWindowTest, OpeningOnAPetThatIsNotThereShowsOnlyTheHeads)
{
    auto& dialog = *DialogRole::open(1, DialogRole::kOnPet, DialogRole::kPetAttrTab, 77);
    settle();
    // No pet has the sequence id 77, so there is nothing to fill the figure, the panel or the tabs
    // with. The heads do not depend on the chosen pet and still show the player and all three
    // pets.
    EXPECT_EQ(dialog.figureArea().childCount(), 0);
    EXPECT_EQ(dialog.rightPanel().childCount(), 0);
    EXPECT_EQ(dialog.tabColumn().childCount(), 0);
    EXPECT_EQ(dialog.headColumn().childCount(), 4);
}

TEST_F(RoleWindowTest, TheBookListLeavesOutTheBookOfTheCellsOwnSkill)
{
    // The template tells which skill and level the book teaches; the second list below is opened
    // with exactly these.
    const auto* book = findTemplate<VXGameArticlesPetSkillBook>(19000001);
    ASSERT_NE(book, nullptr);
    // With no skill in the cell, all three books of the bag are listed, by their cells.
    auto* all = show(DialogSkillList::create(3, 1, 1, 0, 0));
    EXPECT_THAT(all->rows(), ElementsAre(cellOf(19000001), cellOf(19000011), cellOf(19330001)));
    all->close();
    // The cell now holds the very skill and level of the first book, so learning it again would
    // change nothing and its row is gone.
    auto* others = show(DialogSkillList::create(3, 1, 1, book->skillId, book->skillLevel));
    EXPECT_THAT(others->rows(), ElementsAre(cellOf(19000011), cellOf(19330001)));

    // The request stays unanswered, so that the wait dialog is still there at the end of the test.
    ignore<vx::req_operate_pet>();
    others->onClickLearn(cellOf(19000011));
    const auto request = lastSent<vx::req_operate_pet>();
    EXPECT_EQ(request.type(), vx::PETOPERATE_TYPE_LEARN_SKILL);
    // The cell is the one given when the list was created; the click itself only says which book
    // is used.
    EXPECT_EQ(request.skillcellindex(), 1);
    ASSERT_EQ(request.item_size(), 1);
    EXPECT_EQ(request.item(0).count(), 1);
    EXPECT_TRUE(isWaiting());
}

// Article ids come from the server and may lie anywhere in their range.
TEST_F(RoleWindowTest, TheBookListSkipsItemsWhoseArticleIdsLieFarOutsideTheBooks)
{
    // Remembered before the loop, because the first round already changes the article id and the
    // book could no longer be found by it.
    const int seqId = roleData<GamePlayerBag>().findBagCellByArticlesId(19000001)->getArticlesSeqId();
    for (int articleId : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        gm::ObjMyArticles item;
        item.set_articles_seq_id(seqId);
        item.set_articles_id(articleId);
        item.set_count(1);
        // The same sequence id makes this replace the book's entry, so the bag still holds three
        // items, one of them now unknown to the book list.
        roleData<VXGamePlayerArticlesList>().onReplaceIntoMyArticles(item);
        auto* list = show(DialogSkillList::create(3, 1, 1, 0, 0));
        // Sorting out books by arithmetic on such ids could overflow; the item has to be skipped
        // and the two real books kept.
        EXPECT_THAT(list->rows(), ElementsAre(cellOf(19000011), cellOf(19330001))) << articleId;
        list->close();
    }
}

// The count chooser.

class CountChooserTest : public RoleWindowTest {
protected:
    DialogChoseCount& chooser(int max, DialogChoseCount::DIALOG_TYPE kind = DialogChoseCount::kConfirm)
    {
        // Creates the chooser for a fixed article; the tests vary only the maximum and the kind.
        // Tests that need a price or a use set it on the dialog afterwards.
        return *show(DialogChoseCount::create(2, 13000008, max, kind));
    }
    static std::string countShown(DialogChoseCount& dialog)
    {
        // Reads the label that the player sees, which can differ from the dialog's count if the
        // drawing falls behind.
        return dialog.frame()
            .childByTag(DialogChoseCount::kControlTag)
            ->childByTag<engine::Label>(DialogChoseCount::kCountTag)
            ->text();
    }
    static engine::EditBox& box(DialogChoseCount& dialog)
    {
        // The box for typing lies in the same control as the label of the count, so both are
        // reached by the same path.
        return *dialog.frame()
                    .childByTag(DialogChoseCount::kControlTag)
                    ->childByTag<engine::EditBox>(DialogChoseCount::kEditTag);
    }
};

TEST_F(CountChooserTest, TheButtonsStepWithinOneAndTheMaximum)
{
    auto& dialog = chooser(99);
    dialog.changeCount(98);
    // Holding steps by two, so 98 would become 100 and is cut to 99. In the same way 2 would fall
    // to 0 and is raised to 1 further down.
    dialog.onHoldPlus();
    EXPECT_EQ(dialog.count(), 99);
    dialog.onClickPlus();
    EXPECT_EQ(dialog.count(), 99);
    dialog.changeCount(2);
    dialog.onHoldMinus();
    EXPECT_EQ(dialog.count(), 1);
    dialog.onClickMinus();
    EXPECT_EQ(dialog.count(), 1);
    dialog.onClickMax();
    EXPECT_EQ(countShown(dialog), "99");

    // With a maximum of 0 the two limits contradict each other; the lower one wins and the count
    // stays at 1.
    auto& empty = chooser(0);
    empty.onClickMax();
    empty.onClickPlus();
    empty.onHoldPlus();
    EXPECT_EQ(empty.count(), 1);
}

TEST_F(CountChooserTest, HoldingPlusOrMinusStaysInRangeAtTheLargestStacks)
{
    constexpr int kMost = std::numeric_limits<int>::max();
    auto& dialog = chooser(kMost);
    // One below the largest int: a step of two added first and compared afterwards would overflow
    // and come out negative.
    dialog.changeCount(kMost - 1);
    dialog.onHoldPlus();
    EXPECT_EQ(dialog.count(), kMost);
    dialog.onHoldPlus();
    EXPECT_EQ(dialog.count(), kMost);
}

TEST_F(CountChooserTest, WhatIsTypedIsCappedAtTheMaximumAndTheTotalFollows)
{
    auto& dialog = chooser(40, DialogChoseCount::kSell);
    dialog.setUnitPriceAndType(20, article::kCoin);
    tap(&box(dialog));
    type("75");
    // 75 is above the maximum and becomes 40; at a price of 20 the total is 800. The box is
    // emptied again so that the next number starts afresh.
    EXPECT_EQ(countShown(dialog), "40");
    EXPECT_TRUE(shows("text:800"));
    EXPECT_EQ(box(dialog).text(), "");
    tap(&box(dialog));
    type("0");
    // Typing may bring the count to 0, although the buttons stop at 1.
    EXPECT_EQ(countShown(dialog), "0");
    tap(&box(dialog));
    type("123");
    // The box takes no third digit. Had it taken all of 123, the cap would have shown 40.
    EXPECT_EQ(countShown(dialog), "12");
}

TEST_F(CountChooserTest, TotalsAndMoneyBeyondTheRangeOfOneServerNumberAreShownWhole)
{
    constexpr int kMost = std::numeric_limits<int>::max();
    // Both parts of the gold are at the largest int, so their sum needs a wider type.
    serverRole().record().set_goldsys(kMost);
    serverRole().record().set_golduser(kMost);
    session().sendRole();
    settle();
    auto& dialog = chooser(40, DialogChoseCount::kBuy);
    dialog.changeCount(2);
    dialog.setUnitPriceAndType(kMost, article::kGold);
    // Twice the price, and the game's and the player's gold together.
    EXPECT_EQ(findAll("text:4294967294").size(), 2u);
}

TEST_F(CountChooserTest, ASaleSendsTheChosenCount)
{
    const int cell = cellOf(13000008);
    auto& dialog = chooser(10, DialogChoseCount::kSell);
    dialog.setUseData(cell, 0);
    dialog.changeCount(10);
    // Steps from 10 down to 8, so the sale shows that the chosen count is sent and not the
    // maximum.
    dialog.onHoldMinus();
    tap(picture("commBtn/btn6_n.png"));
    const auto sale = lastSent<gm::req_operatebag>();
    EXPECT_EQ(sale.action(), gm::req_operatebag::ACT_SELL);
    EXPECT_EQ(sale.index(), cell);
    EXPECT_EQ(sale.count(), 8);
    // The chooser has closed itself with the tap, so the reference to it is not used from here on.
    EXPECT_FALSE(shows("class:DialogChoseCount"));
}

TEST_F(CountChooserTest, PetExperienceWithoutAFightingPetSendsNothing)
{
    auto& pets = roleData<VXGamePlayerPet>();
    // Erasing shifts the remaining pets, so the first one is taken each time until none is left.
    while (pets.getPetCnt() > 0)
        pets.erasePetBySeqId(pets.getPetData(0)->petseqid);
    auto& dialog = chooser(10, DialogChoseCount::kUse);
    dialog.setUseData(cellOf(18000001), 0);
    // Clears what opening the scene and the chooser sent, so that the empty list at the end is
    // about this click alone.
    clearSent();
    dialog.onClickSure();
    settle();
    EXPECT_THAT(tips(), ElementsAre("You have no pet yet."));
    EXPECT_THAT(sentTypes(), testing::IsEmpty());
}

TEST_F(CountChooserTest, AShopItemThatIsGoneIsNotBought)
{
    auto& dialog = chooser(5, DialogChoseCount::kBuy);
    // For a purchase this number names the shop item, and the shop has none with this id. The
    // player gets a tip and no request goes out.
    dialog.setUseData(99999, 0);
    clearSent();
    dialog.onClickSure();
    settle();
    EXPECT_THAT(tips(), ElementsAre("That is no longer for sale."));
    EXPECT_EQ(sentCount<vx::req_shop_buy>(), 0);
}

// What the panels show.

class RoleTexts : public EngineTest {};

TEST_F(RoleTexts, TimeLeftOnAMount)
{
    EXPECT_EQ(CCRideFigureLayer::timeLeft(25 * 3600), "Left: 1 d1 h");
    // Days are shown only above 24 hours: 25 hours become one day and one hour, while 24 and a
    // half stay in hours and minutes.
    EXPECT_EQ(CCRideFigureLayer::timeLeft(24 * 3600 + 30 * 60), "Left: 24 h30 min");
    EXPECT_EQ(CCRideFigureLayer::timeLeft(59), "Left: 0 h");
    // In days the minutes are dropped, and an hour count of zero is left out, so the extra half
    // hour does not show.
    EXPECT_EQ(CCRideFigureLayer::timeLeft(3 * 86400 + 1800), "Left: 3 d");
}

TEST_F(RoleTexts, AttributeValuesAndTitleBonuses)
{
    // A value of 0 is shown as a percentage for kinds 0 and 9, while kind 2 is a plain number.
    // Kinds 7 and 8 add the percentage, a hundredth of the value: 1234 gives 12.34.
    EXPECT_EQ(CCPropertyControl::valueText(0, 0), "0%");
    EXPECT_EQ(CCPropertyControl::valueText(9, 0), "0%");
    EXPECT_EQ(CCPropertyControl::valueText(2, 120), "120");
    EXPECT_EQ(CCPropertyControl::valueText(7, 1234), "1234(12.34%)");
    EXPECT_EQ(CCPropertyControl::valueText(8, 5), "5(0.05%)");

    EXPECT_EQ(DialogTitle::bonusMarkup(100, 0), "{c #fff2d6}+100{/c}");
    // The second number is in hundredths of a percent, so 250 reads 2.50. Next to a plain bonus it
    // is called a total with two decimals; alone, as in the next line, 300 reads 3.0 with one.
    EXPECT_EQ(DialogTitle::bonusMarkup(10, 250), "{c #fff2d6}+10{/c} {c #00ff00}total +2.50%{/c}");
    EXPECT_EQ(DialogTitle::bonusMarkup(0, 300), "{c #00ff00}+3.0%{/c}");
}

TEST_F(RoleWindowTest, ALearntPetSkillOpensItsDescriptionOverTheWindow)
{
    auto* window = DialogRole::open(1, DialogRole::kOnPet, DialogRole::kPetSkillTab, 1);
    settle();
    auto* learnt = dynamic_cast<CCSkillItem*>(petSkillCell(*this, kLearntCell));
    ASSERT_NE(learnt, nullptr);
    // Makes sure that the sample really has the skill in this cell, since a tap on an empty one
    // would open the book list instead.
    ASSERT_EQ(learnt->petCell()->skillId, kSwiftness);
    tapLearntCell(*this);
    auto* popup = find<DialogSkillDesc>("class:DialogSkillDesc");
    ASSERT_NE(popup, nullptr);
    // Beside the window's own dialogs, and so drawn after it.
    ASSERT_EQ(popup->parent(), window->parent());
    // The children are fetched once, because the two iterators compared below have to belong to
    // the same range.
    const auto drawn = popup->parent()->children();
    const auto at = [&](const engine::Node* node) {
        return std::find_if(drawn.begin(), drawn.end(), [&](const auto& child) { return child.get() == node; });
    };
    // Children are drawn in order, so a later place means that the description lies on top of the
    // window.
    EXPECT_GT(at(popup), at(window));
}

} // namespace
