/*
 * Checks the widgets that show articles (cells with counts, the article popup, reward boxes, the
 * feeding cell and the gem inlay panel) and adds catalogue rows that open several of them. The
 * fixture logs in and loads the items; a test then takes an article from the bag, or fills a
 * protobuf record and has it parsed into article data. What is drawn is looked up with selectors,
 * and what a tap does is read from the tips, the requests sent and the role's data. The catalogue
 * rows at the end use the same helpers, and load the items themselves before they open anything.
 */
#include "ControlExt/gems/CCWeaponUpInset.h"
#include "ControlExt/gems/DiamondInfo.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/items/CCFixBoxInfo.h"
#include "ControlExt/items/CCPetBagMenuItem.h"
#include "ControlExt/items/Rewards.h"
#include "ControlExt/ui/Basics.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "engine/CharMapLabel.h"
#include "engine/Files.h"
#include "engine/ScrollView.h"
#include "engine/Selector.h"
#include "gamebase/Articles.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/msg_articles.pb.h"
#include "gamebase/gm_articles/msg_myarticles.pb.h"
#include "gamebase/gm_friend/msg_friend.pb.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGameArticlesEquip.h"
#include "logic/items/VXGameArticlesMgr.h"
#include "logic/items/VXGameMakeArticlesMgr.h"
#include "logic/items/VXGameOrnamentSmelitMgr.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/items/VXGamePlayerEquip.h"
#include "proto/msg_make_articles.pb.h"
#include "proto/msg_playerequip.pb.h"
#include "proto/obj_articles.pb.h"
#include "proto/obj_friend_buddydata.pb.h"
#include "proto/obj_myequip.pb.h"
#include "support/Catalogue.h"

#include <gmock/gmock.h>

#include <algorithm>

using engine::Color;
using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::WeakRef;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Popup = CCArticlesInfoLayer;

namespace {

// No article has this id. It leads the widgets down the path for an article that is not found.
constexpr int kUnknown = 99999999;
constexpr int kElixir = 13000008;
constexpr int kRawGarnet = 12010001;
constexpr int kCutGarnet = 12010002;
constexpr int kRawTopaz = 12020001;
constexpr int kCutJade = 12030002;
constexpr int kPetPill = 18000001;
constexpr int kEgg = 21000001;
constexpr int kSoul = 23000002;
constexpr int kIronSword = 50000001;
constexpr int kSunfireSword = 50000002;
constexpr int kAmulet = 51060001;
constexpr int kSash = 51090001;
constexpr int kGrandBox = 60010003;

void loadItems(ScreenTest& test)
{
    // The manager's existence stands for the whole load. While it lives a second call does
    // nothing, so the role's data is not set back to its defaults halfway through.
    if (GameArticlesMgr::getInstance())
        return;
    VXGameArticlesMgr::create()->load();
    roleData<VXGamePlayerArticlesList>().initDefaultValue();
    roleData<VXGamePlayerEquip>().initDefaultValue();
    roleData<VXGamePlayerBag>().initDefaultValue();
    VXGameOrnamentSmelitMgr::getInstance()->initDefaultData();
    VXGameMakeArticlesMgr::getInstance()->initDefaultData();
    // Lets what the calls above have started run its course, so that the bag and the equipment are
    // filled before a test looks into them.
    test.settle();
}

// Takes the record through its serialized bytes, the form in which an article's extra data
// arrives. The article id chooses the class that parses them, so the record must be of the message
// type that this class reads. The caller owns the result.
std::unique_ptr<GamePlayerArticlesData> instance(int articleId, const google::protobuf::MessageLite& record)
{
    auto data = createArticlesData(articleId);
    data->parseFromString(record.SerializeAsString());
    return data;
}

// With `gems` in its first sockets, and one more socket open.
vx::obj_myequip forged(int level, int stars, const std::vector<int>& gems = {})
{
    vx::obj_myequip record;
    record.set_equiplv(level);
    record.set_starlv(stars);
    record.set_fightvalue(1250);
    for (int index = 0; index < 5; ++index) {
        auto& hole = *record.add_holelist();
        hole.set_holeid(index);
        // The first socket after the gems is the open one. With two gems, sockets 0 and 1 are
        // filled, 2 is empty, and 3 and 4 are closed; without gems socket 0 is the empty one. Five
        // gems leave none empty.
        hole.set_status(index == std::ssize(gems) ? vx::HOLE_STATUS_EMPTY : vx::HOLE_STATUS_CLOSED);
        if (index < std::ssize(gems)) {
            hole.set_status(vx::HOLE_STATUS_FILLED);
            hole.set_articlesid(gems[index]);
        }
    }
    return record;
}

// With a gem suit, "Three colours", after its gems.
vx::obj_myequip suited(vx::obj_myequip record)
{
    record.set_desc("Three colours");
    // Three attributes that are not zero. The test of the list's height counts on exactly three
    // rows.
    auto& suit = *record.mutable_extentspan();
    suit.set_type(vx::obj_fightspan::SPAN_TYPE_VALUE);
    suit.set_hp(300);
    suit.set_physicalattack(20);
    suit.set_magicattack(20);
    return record;
}

// Three gems and a suit on a piece with nine stars give more attributes than the popup's area can
// hold, which the scrolling test needs.
vx::obj_myequip masterpiece()
{
    return suited(forged(25, 9, {kRawGarnet, kRawTopaz, kCutJade}));
}

// Gives the first `attributes` entries of the setter table the value 150: with 2, health and
// physical armour. The count must lie between 0 and 5, since nothing guards the end of the table.
// With 0 the span has its type but no values.
vx::obj_myornament ornamentWith(int attributes, int level = 0)
{
    using Span = vx::obj_fightspan;
    constexpr void (Span::*kSetters[])(int) = {&Span::set_hp, &Span::set_physicalarmor, &Span::set_magicarmor,
                                               &Span::set_percenthit, &Span::set_percentcrit};
    vx::obj_myornament record;
    record.set_lv(level);
    record.mutable_fightspan()->set_type(vx::obj_fightspan::SPAN_TYPE_VALUE);
    for (int i = 0; i < attributes; ++i)
        (record.mutable_fightspan()->*kSetters[i])(150);
    return record;
}

// As the bag opens it.
Popup* openFromBag(ScreenTest& test, int articleId)
{
    const GameBagCell* found = roleData<VXGamePlayerBag>().findBagCellByArticlesId(articleId);
    if (!found) {
        ADD_FAILURE() << "the bag holds no " << articleId;
        return nullptr;
    }
    const GameBagCell& cell = *found;
    const int seqId = cell.getArticlesSeqId();
    const auto* data = roleData<VXGamePlayerArticlesList>().findData<GamePlayerArticlesData>(seqId);
    // A wearable piece is shown from its own data, found by sequence id, because two pieces of one
    // article can differ. Any other article needs no more than its id.
    auto* popup = article::isWearable(articleId) ? Popup::createNonConstInfo(1, data, Popup::kBag, true, true, seqId)
                                                 : Popup::createArticleInfo(1, articleId, Popup::kBag, false, true);
    // Neither of the factories is given the cell, so the popup has to be told here where in the
    // bag its article lies.
    popup->setCellIndex(cell.getIndex());
    return test.showCentered(popup);
}

Popup* openInstance(ScreenTest& test, int articleId, const google::protobuf::MessageLite& record,
                    int mode = Popup::kOtherPlayer)
{
    // The parsed data lives until this statement ends, which covers the creation and the showing
    // of the popup. It is gone when the caller gets the popup back.
    return test.showCentered(Popup::createNonConstInfo(1, instance(articleId, record).get(), mode, false, true));
}

// Stands where the forging dialog shows the panel.
class InlayBench : public ui::Modal, public GemInlayDialog {
public:
    explicit InlayBench(int slot) : Modal(ui::Level{1})
    {
        // The sprite that follows a dragged gem belongs to the dialog and is found by its tag. It
        // stays hidden until a drag begins.
        ui::add(this, engine::Sprite::create(), {.tag = kDragSpriteTag, .z = 5})->setVisible(false);
        panel = CCWeaponUpInset::create(this, {855, 360}, 1, {416, 570}, this, slot);
    }

    Node& dialogNode() override { return *this; }
    void setGemDragging(bool isDragging) override { dragging = isDragging; }
    // Whatever its name says, this passes a gem on: while a drag is under way the point and the
    // gem go to the panel's addDiamond. Without a drag the call does nothing.
    void ReplaceSpriteTexture(Vec2 point, const VXGameArticlesGem* gem) override
    {
        if (dragging)
            panel->addDiamond(point, gem);
    }

    CCWeaponUpInset* panel = nullptr;
    bool dragging = false;
};

// Every test starts logged in with the items loaded. The order in SetUp matters, as the data that
// loadItems fills is that of the role that has entered.
class ItemWidgets : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        enter(Setting::LoggedIn);
        loadItems(*this);
    }

    int pictures(const std::string& path) { return static_cast<int>(findAll("picture:" + path).size()); }
    // The texts that read exactly so.
    int labelled(const std::string& exactly)
    {
        // The selector's hits are compared once more with the whole text, so that a longer text
        // holding the same words does not count.
        return static_cast<int>(std::ranges::count_if(
            findAll("text:" + exactly), [&](const Node* node) { return engine::textOf(*node) == exactly; }));
    }
    static Vec2 middleOf(const Node* node) { return node->worldBox().center(); }

    // The middle of the socket in world coordinates, ready for a touch. If no socket has the index
    // the result is a default point, and a drop there misses the panel's sockets.
    Vec2 socket(int index)
    {
        for (Node* hole : findAll("class:DiamondInWeapon")) {
            if (static_cast<DiamondInWeapon*>(hole)->holeIndex() == index)
                return middleOf(hole);
        }
        return {};
    }

    Vec2 listed(const std::string& image)
    {
        for (Node* picture : findAll("picture:equip/" + image + ".png")) {
            // The same gem picture may also stand in a socket; the tag picks out the one in the
            // list.
            if (picture->tag() == WeaponUpDiamond::kPictureTag)
                return middleOf(picture);
        }
        return {};
    }

    // In one move, so that the list does not page.
    void drop(const std::string& image, int socketIndex)
    {
        press(listed(image));
        // Leaves the list along the gem's own column: x stays as it was and only the height
        // changes. The way across to the socket comes after that.
        moveTo({listed(image).x, 300});
        moveTo(socket(socketIndex));
        release();
        // Time for the answer to a request, so that the next drop meets the changed equipment.
        seconds(1);
    }
};

TEST_F(ItemWidgets, ACellAbridgesItsCount)
{
    const auto shown = [](int count, bool showOne) {
        // The count is the cell's last child when it has one. Otherwise the last child is
        // something else, the cast gives null, and the result is an empty text.
        const auto* label = dynamic_cast<engine::CharMapLabel*>(
            CCArticleWithCount::create(kElixir, count, kArticleCell, {}, showOne)->children().back().get());
        return label ? label->text() + (label->childCount() > 0 ? "+suffix" : "") : "";
    };
    EXPECT_EQ(shown(0, true), "");
    EXPECT_EQ(shown(1, false), "");
    EXPECT_EQ(shown(1, true), "1");
    EXPECT_EQ(shown(9999, false), "9999");
    // From ten thousand on the count is given in whole units of ten thousand, rounded down, with
    // the unit as a child of the label: 25000 reads 2 and the suffix, while 9999 is still written
    // out.
    EXPECT_EQ(shown(25000, false), "2+suffix");
}

TEST_F(ItemWidgets, BadArticlesAndPictureNamesDoNoHarm)
{
    // For an unknown article this factory still returns a cell, empty and without size, whose
    // setters must do nothing. The factories below return null instead.
    auto* empty = CCArticleWithCount::create(kUnknown, 5);
    empty->setGray(100);
    empty->setNum(7);
    EXPECT_EQ(empty->childCount(), 0);
    EXPECT_EQ(empty->size(), Size());
    EXPECT_FALSE(CCArticleWithCount::createForQuery(kUnknown, nullptr));
    EXPECT_FALSE(Popup::createArticleInfo(1, kUnknown, Popup::kBag, true, true));
    EXPECT_FALSE(Popup::createNonConstInfo(1, nullptr, Popup::kBag, true, true));

    // The picture must exist, or the empty name below would prove nothing: it has to come from
    // refusing a path that climbs out of the articles' folder, not from a missing file.
    ASSERT_TRUE(engine::files::exists("comm/lock.png"));
    findTemplate(kElixir)->setImage("../comm/lock");
    EXPECT_EQ(CCArticleWithCount::create(kElixir, 1)->picture()->picture(), "");
}

TEST_F(ItemWidgets, TheOwnRingNamesTheWeddingDayAndTheCouple)
{
    constexpr int kSeqId = 7777;
    ownPlayer().setNickname("Ann");
    roleData<VXGamePlayerFriend>().initDefaultValue();
    settle();

    vx::obj_friend_buddydata bond;
    // Bo is the first spouse, so the text expected below names him as the groom and the role, Ann,
    // as the bride.
    bond.set_relation(vx::FRIEND_RELATION_SPOUSE_FIRST);
    // This is 07:00 UTC on 5 March 2024, so the date reads the same in time zones from seven hours
    // behind UTC eastwards.
    bond.set_marrytime(1709622000);
    gm::rsp_sync_roster wedding;
    wedding.set_result(gm::rsp_sync_roster::SYNC_RET_SUCCESS);
    wedding.set_method(gm::rsp_sync_roster::SYNC_ADD);
    auto& spouse = *wedding.mutable_buddy();
    spouse.set_userid(8001);
    spouse.set_playerid(18001);
    spouse.set_nickname("Bo");
    spouse.set_buddydata(bond.SerializeAsString());
    push(wedding);

    vx::obj_mymarryring ring;
    *ring.mutable_base() = ornamentWith(2);
    ring.set_status(1);
    ring.set_desc("A plain band");
    gm::ObjMyArticles item;
    item.set_articles_seq_id(kSeqId);
    item.set_articles_id(article::kMarriageRing);
    item.set_count(1);
    item.set_ex_data(ring.SerializeAsString());
    auto& owned = roleData<VXGamePlayerArticlesList>();
    owned.onReplaceIntoMyArticles(item);

    // One ring record is opened twice: as the role's own piece, with its sequence id, and as a
    // stranger's, without one. Only the own ring has its description replaced by the wedding text,
    // so the descriptions are compared after both popups have been made.
    const auto* own = owned.findData<GamePlayerArticlesData>(kSeqId);
    const auto strangers = instance(article::kMarriageRing, ring);
    ASSERT_TRUE(Popup::createNonConstInfo(1, own, Popup::kBag, false, true, kSeqId));
    ASSERT_TRUE(Popup::createNonConstInfo(1, strangers.get(), Popup::kOtherPlayer, false, true));
    EXPECT_EQ(own->getDesc(), "Wed on 2024-03-05. Groom: Bo, bride: Ann, of one heart for ever.");
    EXPECT_EQ(strangers->getDesc(), "A plain band");
}

TEST_F(ItemWidgets, GlowsAndQualityMarks)
{
    // At 9 there is no glow at all. From the values 35 and 60 the first child's colour tells the
    // steps apart.
    EXPECT_EQ(CCEquipLight::create({45, 45}, 9)->childCount(), 0);
    EXPECT_EQ(CCEquipLight::create({45, 45}, 35)->children().at(0)->color(), Color(241, 241, 67));
    EXPECT_EQ(CCEquipLight::create({45, 45}, 60)->children().at(0)->color(), Color(120, 214, 67));

    // The mark follows from how many attributes the ornament has: none for 2, one picture for 4
    // and another for 5.
    for (const auto& [attributes, mark] : {std::pair{2, ""}, {4, "roleinfo/y.png"}, {5, "roleinfo/j.png"}}) {
        const auto data = instance(kAmulet, ornamentWith(attributes));
        const auto marks = CCArticleWithCount::createForQuery(kAmulet, data.get())->picture()->children();
        EXPECT_EQ(marks.empty() ? "" : static_cast<engine::Sprite&>(*marks[0]).picture(), mark);
    }
}

TEST_F(ItemWidgets, AFeedingCellReportsWhatItsSelectionIsWorth)
{
    auto* cell = show(CCPetBagMenuItem::create(1, "equip/pet_pill_1.png", kPetPill, 3, [] {}));
    // The result is the change in worth, not the total. The first call selects all three pills for
    // 1500, which makes 500 a pill; selectAll then has nothing left to add, and the next call
    // takes the same 1500 back.
    EXPECT_EQ(cell->changeSelNumber(), 1500);
    EXPECT_TRUE(shows("text:3/3"));
    EXPECT_EQ(cell->selectAll(), 0);
    EXPECT_EQ(cell->changeSelNumber(), -1500);
    EXPECT_FALSE(shows("picture:pet/cut.png"));
    EXPECT_EQ(cell->clearData(), 0);
}

TEST_F(ItemWidgets, AnUnknownEntryLeavesAGapInAFixedBoxOnly)
{
    vx::obj_articles_fixedbox fixed;
    vx::obj_articles_randbox random;
    // Both boxes get the same three entries, with the unknown one in the middle, so that a gap
    // would show in the place of the last.
    for (const int id : {kElixir, kUnknown, kPetPill}) {
        auto& entry = *fixed.add_items();
        entry.set_articlesid(id);
        entry.set_count(1);
        auto& chance = *random.add_items();
        *chance.mutable_item() = entry;
        chance.set_rate(1);
    }
    findTemplate(kGrandBox)->setExtendData(fixed.SerializeAsString());
    findTemplate(61000001)->setExtendData(random.SerializeAsString());

    // The pill is the third entry. In the fixed box it keeps the third place, at 261; in the
    // random box it moves up to the second, at 150, which is 111 further left.
    for (const auto& [boxId, kind, x] : {std::tuple{kGrandBox, 0, 261}, {61000001, 1, 150}}) {
        const WeakRef<Node> box = show(CCFixBoxInfo::create(1, "Holds", boxId, kind, false));
        EXPECT_EQ(find("picture:equip/pet_pill_1.png")->parent()->position(), Vec2(x, 170));
        tap({900, 600});
        EXPECT_FALSE(box);
    }
}

TEST_F(ItemWidgets, ARowOfRewardsOpensTheTappedArticle)
{
    const articleItem items[] = {{kElixir, 2}, {kUnknown, 1}, {kPetPill, 3}};
    const auto cells = ui::rewards(mainLayer(), items, {.first = {15, 10}, .gap = 15, .onTap = ui::articleInfo(1)});
    // The unknown article gets no cell and leaves no gap. The second cell's x of 102 is the start
    // of 15, a cell of 72 and the gap of 15.
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1]->position(), Vec2(102, 10));
    // A reward cell is tagged with its article id, here that of kPetPill. The popup that it opens
    // is for reading only, so it offers no use.
    tap("tag:18000001");
    EXPECT_TRUE(shows("text:Small Pet Pill"));
    EXPECT_FALSE(shows("text:Use"));
}

TEST_F(ItemWidgets, ThePopupComparesWithWhatIsWorn)
{
    Popup* popup = openFromBag(*this, kSunfireSword);
    // Two panels side by side: 606 is twice the 298 of a single one and 10 between them. The worn
    // piece stands in the left half, and it cannot be taken off from here.
    EXPECT_EQ(popup->width(), 606);
    EXPECT_LT(middleOf(find("text:(worn)")).x, 640);
    EXPECT_FALSE(shows("text:Take off"));
    popup->close();
    // With no worn piece to compare with, the popup keeps to one panel.
    EXPECT_EQ(openFromBag(*this, kSash)->width(), 298);
}

TEST_F(ItemWidgets, ThePopupShowsStarsAndStrengthening)
{
    struct Case {
        int level, stars;
        Color color;
        std::string star;
        int starCount;
    };
    // The strengthening level picks the colour of the name. Stars are drawn one by one up to 8,
    // and 9 of them become a single picture of the higher kind.
    for (const Case& each :
         {Case{10, 8, {40, 161, 228}, "equip/X1.png", 8}, Case{60, 9, {34, 225, 237}, "equip/X2.png", 1},
          Case{9, 0, engine::kWhite, "equip/X1.png", 0}}) {
        Popup* popup = openInstance(*this, kIronSword, forged(each.level, each.stars));
        const Node* name = find("text:Sword+" + std::to_string(each.level));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->color(), each.color);
        EXPECT_EQ(pictures(each.star), each.starCount);
        popup->close();
    }
}

TEST_F(ItemWidgets, ATallAttributeAreaScrollsFromItsTop)
{
    openInstance(*this, kIronSword, masterpiece());
    const auto* view = find<engine::ScrollView>("class:ScrollView");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->height(), 331);
    // Heights grow upwards, so the top of the content is in view when its offset is the view's
    // height less its own: content 500 high would stand at -169.
    EXPECT_EQ(view->contentOffset().y, 331 - view->contentSize().height);
    EXPECT_TRUE(shows("text:Three colours"));
    EXPECT_FALSE(shows("text:" + text(TextId{74})));
}

TEST_F(ItemWidgets, AnAttributeListIsAsTallAsItsNonZeroAttributes)
{
    Popup* sword = openInstance(*this, kIronSword, suited(forged(25, 9, {kRawGarnet})));
    const Node* suit = find("text:Three colours");
    ASSERT_TRUE(suit);
    // Health, physical and magic attack: magic attack is not shown beside physical attack, but its row stays.
    EXPECT_EQ(suit->parent()->height(), 29 * 3 + 38);
    EXPECT_FALSE(shows("text:" + text(TextId{74})));
    sword->close();

    // A value below 0 is not shown, but it is counted; a list of nothing but such values still stands.
    struct Case {
        int hp, armour;
        float height; // 0: no list
        int rows;
    };
    // One counted attribute makes 66.5 and the second adds a row of 29. So 150 and -5 give 95.5
    // with one row shown, 0 and -5 give 66.5 with none, and a plain 0 adds nothing. With two zeros
    // there is not even a title.
    for (const Case& each :
         {Case{150, -5, 95.5f, 1}, Case{0, -5, 66.5f, 0}, Case{150, 0, 66.5f, 1}, Case{0, 0, 0, 0}}) {
        vx::obj_myornament record = ornamentWith(0);
        record.mutable_fightspan()->set_hp(each.hp);
        record.mutable_fightspan()->set_physicalarmor(each.armour);
        Popup* popup = openInstance(*this, kAmulet, record);
        const Node* title = find("text:" + text(TextId{89}));
        const std::string name = std::to_string(each.hp) + ", " + std::to_string(each.armour);
        if (each.height == 0) {
            EXPECT_EQ(title, nullptr) << name;
        } else {
            ASSERT_NE(title, nullptr) << name;
            EXPECT_FLOAT_EQ(title->parent()->height(), each.height) << name;
            // These are exact counts of the health and the armour label. Armour is never above 0
            // in these cases, so its label must not appear.
            EXPECT_EQ(labelled(text(TextId{70})), each.rows) << name;
            EXPECT_EQ(labelled(text(TextId{75})), 0) << name;
        }
        popup->close();
    }
}

TEST_F(ItemWidgets, EveryOpenSocketLiesAboveTheGemSuit)
{
    // forged opens one socket more than there are gems, so these lists give 1, 2 and 4 open
    // sockets.
    for (const std::vector<int>& gems : {std::vector<int>{}, {kRawGarnet}, {kRawGarnet, kRawTopaz, kCutJade}}) {
        Popup* popup = openInstance(*this, kIronSword, suited(forged(25, 9, gems)));
        // The last open socket is the empty one.
        const Node* socket = find("text:" + text(TextId{207}));
        const Node* suit = find("text:Three colours");
        ASSERT_TRUE(socket && suit);
        // With y growing upwards, the socket's lower edge must not fall below the upper edge of
        // the suit's title.
        EXPECT_GE(socket->worldBox().y, suit->worldBox().top()) << gems.size() + 1 << " open sockets";
        popup->close();
    }
}

TEST_F(ItemWidgets, ThePopupClosesOnATapButNotAfterADrag)
{
    WeakRef<Popup> popup = openFromBag(*this, kElixir);
    press({100, 100});
    // Sixteen units between press and release are enough to make this a drag, which must leave the
    // popup open.
    moveTo({100, 116});
    release();
    ASSERT_TRUE(popup);
    tap({100, 100});
    EXPECT_FALSE(popup);

    bool reached = false;
    ui::button(mainLayer(), {.size = {50, 50}, .at = {100, 100}, .onTap = [&] { reached = true; }});
    popup = openFromBag(*this, kElixir);
    // The tap still closes the popup, but it is no longer swallowed: the button that lies under
    // the same point has to get it as well.
    popup->setTapClosesAnywhere(false);
    tap({100, 100});
    EXPECT_FALSE(popup);
    EXPECT_TRUE(reached);
}

TEST_F(ItemWidgets, ThePopupsButtonsSendTheirRequests)
{
    // The cell is remembered before the egg is used, because afterwards the bag can no longer be
    // searched for it.
    const int eggCell = roleData<VXGamePlayerBag>().findBagCellByArticlesId(kEgg)->getIndex();
    const WeakRef<Popup> popup = openFromBag(*this, kEgg);
    EXPECT_TRUE(shows("text:Release"));
    EXPECT_FALSE(shows("text:Sell"));
    tap("text:Use");
    settle();
    EXPECT_FALSE(popup);
    EXPECT_NE(roleData<VXGamePlayerBag>().getCell(eggCell)->getArticlesId(), kEgg);

    openFromBag(*this, kSoul);
    tap("text:Combine");
    // The request names the article to be made, not the soul that is used up for it.
    EXPECT_EQ(lastSent<vx::req_synthesis>().articlesid(), 21000002);
    settle();

    openInstance(*this, 50020001, forged(0, 0), Popup::kWorn);
    tap("text:Take off");
    // What is sent is the slot of the worn piece, 2 for article 50020001, not the article's id.
    EXPECT_EQ(lastSent<vx::req_set_equip>().demounttype(), 2);
}

TEST_F(ItemWidgets, ThePopupsButtonsRefuseWithTips)
{
    // Logging in and loading the items have sent requests of their own. They must be forgotten for
    // the check that the refusals send nothing.
    clearSent();
    // One level short of what the sash asks for; at level 20, further down, the same button sends
    // its request.
    ownRole().setAttr(attr::kLevel, 19);
    for (const auto& [article, button] :
         {std::pair{kSash, "text:Wear"}, {kPetPill, "text:Use"}, {kCutJade, "text:Combine"}}) {
        openFromBag(*this, article);
        tap(button);
    }
    EXPECT_THAT(tips(), ElementsAre("Your level is too low.", "You have no pet yet.", HasSubstr("too few")));
    EXPECT_THAT(sentTypes(), IsEmpty());

    ownRole().setAttr(attr::kLevel, 20);
    openFromBag(*this, kSash);
    tap("text:Wear");
    EXPECT_EQ(sentCount<vx::req_set_equip>(), 1);
}

TEST_F(ItemWidgets, ThePopupOutlivesAnActionThatRemovesEveryDialog)
{
    // The action removes every dialog, this popup among them, while the popup's own method is
    // still running. The weak reference turns null when the popup goes, so it can be asked
    // afterwards.
    const WeakRef<Popup> popup = openInstance(*this, kAmulet, ornamentWith(1), Popup::kWorn);
    popup->onClickStrong();
    EXPECT_THAT(tips(), ElementsAre("Smelting is not open yet."));
    frames();
    EXPECT_FALSE(popup);
}

TEST_F(ItemWidgets, ADraggedGemIsInlaidOrRefused)
{
    auto* bench = show(engine::make<InlayBench>(0));
    // Socket 1 is still closed and opens only with strengthening. The next gem fits an open socket
    // but asks for more stars than the piece has. Neither drop may send a request.
    drop("garnet_1", 1);
    EXPECT_THAT(tips(), ElementsAre(HasSubstr("Strengthen the piece")));
    drop("emerald_2", 0);
    EXPECT_EQ(tips().back(), "Stars that the piece needs for this gem: 2");
    EXPECT_EQ(sentCount<vx::req_equip_operate>(), 0);

    drop("garnet_1", 0);
    EXPECT_EQ(lastSent<vx::req_equip_operate>().gemcellindex(), 10);
    EXPECT_FALSE(bench->dragging || shows("tag:1900"));
    // Choosing the slot again rebuilds the panel from the role's equipment, so that socket 0 holds
    // the gem just inlaid and the same drop is now refused.
    bench->panel->setSelectWeapon(0);
    drop("garnet_1", 0);
    EXPECT_THAT(tips().back(), HasSubstr("already"));

    // Slot 9 offers no piece to work on, so the drop ends in a tip. The count below still includes
    // just the one accepted gem.
    bench->panel->setSelectWeapon(9);
    drop("garnet_1", 0);
    EXPECT_EQ(tips().back(), "Choose a piece of equipment first.");
    EXPECT_EQ(sentCount<vx::req_equip_operate>(), 1);
}

TEST_F(ItemWidgets, TheGemPopupInlaysAndTakesOut)
{
    auto* bench = show(engine::make<InlayBench>(0));
    // Reads the role's own data afresh on each call, from the slot to the sequence id to the
    // piece's first socket, because an answer may have replaced the piece. 0 means that the socket
    // is empty.
    const auto socketHolds = [] {
        const int seqId = roleData<VXGamePlayerEquip>().getEquip(0);
        return roleData<VXGamePlayerArticlesList>().findData<VXGamePlayerArticlesEquipData>(seqId)->getInlayStone(0);
    };
    const auto choose = [&](Vec2 gem, std::string_view button) {
        tap(gem);
        tap(button);
        settle();
    };
    choose(listed("topaz_1"), "text:Inlay");
    EXPECT_EQ(socketHolds(), kRawTopaz);
    // The topaz has taken the piece's only open socket, so the garnet is refused. Its popup stays
    // open after the tip, and the tap in the corner puts it away.
    choose(listed("garnet_1"), "text:Inlay");
    EXPECT_THAT(tips(), ElementsAre("The piece has no free socket."));
    tap({50, 50});

    bench->panel->setSelectWeapon(0);
    choose(socket(0), "text:Take out");
    EXPECT_EQ(socketHolds(), 0);
    EXPECT_FALSE(shows("class:DiamondInfo"));
}

// A gem that the catalogue lacks, in a socket or in the bag.
constexpr int kUnknownGem = 12999999;

TEST_F(ItemWidgets, AnUnknownGemInASocketCanStillBeTakenOut)
{
    // Opened as from a socket, not from the list as in the catalogue row below. Taking out needs
    // only the socket's number, so a gem without a template must not stand in the way.
    showCentered(DiamondInfo::create(2, kUnknownGem, 0, 0));
    ASSERT_TRUE(shows("text:Take out"));
    tap("text:Take out");
    const auto removal = lastSent<vx::req_equip_operate>();
    EXPECT_EQ(removal.optype(), vx::OPERATE_TYPE_REMOVE_GEM);
    EXPECT_EQ(removal.holeid(), 0);
    EXPECT_FALSE(shows("class:DiamondInfo"));
}

// The inlay guide points at the list's first cell only while that cell holds a gem.
TEST_F(ItemWidgets, TheInlayGuidePointsAtTheFirstCellOnlyWhenItHoldsAGem)
{
    for (const bool known : {true, false}) {
        if (!known) {
            const auto& bag = roleData<VXGamePlayerBag>().cells();
            const auto first = std::ranges::find_if(bag, [](const GameBagCell& cell) {
                return !cell.isEmpty() && article::classOf(cell.getArticlesId()) == article::kGemClass;
            });
            ASSERT_NE(first, bag.end());
            // An answer with the sequence id and count of the bag's first gem but an unknown
            // article id turns that gem into one that the catalogue lacks. Its cell in the bag
            // stays taken.
            gm::rsp_myarticles answer;
            auto& item = *answer.add_my_articles_items();
            item.set_articles_seq_id(first->getArticlesSeqId());
            item.set_articles_id(kUnknownGem);
            item.set_count(first->getArticlesCount());
            push(answer);
            settle();
        }
        auto* guide =
            DialogGuideLayer::open({.id = 19, .steps = {"click tips:(0,10)(Pick)", "click tips:(0,10)(Inlay)"}});
        auto* bench = show(engine::make<InlayBench>(0));
        // The guide waits for the forge, which lets it go on once the panel is built.
        guide->onNextGuide(true);
        settle();
        const auto* anyCell = find("class:WeaponUpDiamond");
        ASSERT_NE(anyCell, nullptr);
        // find may return any of the cells, so the list's first one is reached through their
        // common parent.
        const Node* cell = anyCell->parent()->children().front().get();
        const auto* hole = find("class:CCGuideNode");
        if (known) {
            ASSERT_NE(hole, nullptr);
            EXPECT_EQ(hole->worldBox().center(), cell->worldBox().center());
            EXPECT_TRUE(shows("text:Inlay"));
        } else {
            EXPECT_EQ(hole, nullptr) << "the first cell is empty";
        }
        // The guide and the bench must both go before the second round, or the next search would
        // find the nodes of this one.
        GameComm::getGuideLayer()->removeFromParent();
        bench->removeFromParent();
        settle();
    }
}

TEST_F(ItemWidgets, RebuildingThePanelEndsADrag)
{
    auto* bench = show(engine::make<InlayBench>(0));
    press(listed("garnet_1"));
    ASSERT_TRUE(bench->dragging && shows("tag:1900"));
    // The panel is rebuilt while the finger is still down. The gem being dragged has to be dropped
    // at once, so that the release which follows finds nothing to inlay.
    bench->panel->setSelectWeapon(1);
    release();
    EXPECT_FALSE(bench->dragging || shows("tag:1900"));
}

void showCells(ScreenTest& test)
{
    auto* sheet = ui::colorLayer(nullptr, {120, 100, 75});
    // One row shows the different counts: one that is abridged, a 1 that is written out because
    // showOne is set, a wearable piece, and 9999, the largest shown in full.
    const articleItem items[] = {
        {article::kCoin, 250000}, {kElixir, 1}, {19000001, 20}, {kSunfireSword, 1}, {kEgg, 9999}};
    ui::rewards(sheet, items,
                {.showOne = true, .highlight = true, .first = {300, 500}, .gap = 20, .onTap = ui::articleInfo(1)});

    auto* feed = CCPetBagMenuItem::create(1, "equip/pet_pill_1.png", kPetPill, 10, [] {});
    // Selects everything before the cell is shown, so that the picture has a feeding cell with its
    // selection marked.
    feed->selectAll();
    ui::lineUp(sheet,
               {CCArticleWithCount::createForQuery(kIronSword, instance(kIronSword, forged(25, 0)).get()),
                CCArticleWithCount::createForQuery(kAmulet, instance(kAmulet, ornamentWith(5)).get()),
                CCArticleWithCount::create(kCutGarnet, 3, {}), CCEquipLight::create("equip/iron_boots.png", 55),
                CCPetBagMenuItem::create(1, {}, 0, 0)},
               {300, 400}, 20);
    ui::add(ui::menu(sheet), feed, {.at = {800, 400}});
    test.show(sheet);
}

ScreenRow row(std::string name, std::string reachedBy, Opening open)
{
    // Puts loadItems in front of the row's own steps, since a catalogue row may be opened without
    // the fixture above. The steps are copied into the new opening, and the list of screens is
    // passed on as it is.
    return {std::move(name), std::move(reachedBy), Setting::LoggedIn,
            Opening(
                [steps = open.steps](ScreenTest& test) {
                    loadItems(test);
                    steps(test);
                },
                open.screens)};
}

// The piece that the role wears in the slot of that article, as the role screen opens it.
Popup* openWorn(ScreenTest& test, int articleId)
{
    // The article only names the slot, through its subclass. What opens is the piece worn there,
    // which may be another article of the same kind.
    const int seqId = roleData<VXGamePlayerEquip>().getEquip(article::subClassOf(articleId));
    const auto* worn = roleData<VXGamePlayerArticlesList>().findData<GamePlayerArticlesData>(seqId);
    if (!worn) {
        ADD_FAILURE() << "the role wears no " << articleId;
        return nullptr;
    }
    return test.showCentered(Popup::createNonConstInfo(1, worn, Popup::kWorn, false, true, seqId));
}

// Taking the piece off would leave nothing to open again.
ScreenRow worn(ScreenRow row)
{
    row.untapped.push_back("text:Take off");
    return row;
}

// These rows' buttons do not use up the article that the next opening needs.
Popup* openArticle(ScreenTest& test, int articleId, int mode)
{
    // Built from the id alone, without a cell of the bag or a sequence id behind it.
    return test.showCentered(Popup::createArticleInfo(1, articleId, mode, true, true));
}

// Each row names the way to its screen and how to open it. The rows that use opens also name the
// class that the steps must bring up, so a helper that fails and returns null does not pass
// unseen.
const Catalogue
    screens("items",
            {
                row("cells", "Bags, shops and rewards", showCells),
                row("popup_gem", "Bag > a gem",
                    opens<CCArticlesInfoLayer>([](ScreenTest& test) { openFromBag(test, kRawGarnet); })),
                row("popup_pet", "Bag > a pet",
                    opens<CCArticlesInfoLayer>([](ScreenTest& test) { openArticle(test, kEgg, Popup::kBag); })),
                row("popup_compared", "Bag > an ornament",
                    opens<CCArticlesInfoLayer>([](ScreenTest& test) { openArticle(test, kAmulet, Popup::kBag); })),
                worn(row("popup_worn", "Role > a worn piece",
                         opens<CCArticlesInfoLayer>([](ScreenTest& test) { openWorn(test, kIronSword); }))),
                row("popup_ornament", "Another player > an ornament", opens<CCArticlesInfoLayer>([](ScreenTest& test) {
                        // All five attributes, the most that ornamentWith can give, at level 4.
                        openInstance(test, kAmulet, ornamentWith(5, 4));
                    })),
                // Each of these popups is put beside what was tapped, in the size that it has been given.
                row("box", "A reward box", opens<CCFixBoxInfo>([](ScreenTest& test) {
                        test.showCentered(CCFixBoxInfo::create(1, "This box holds", kGrandBox, 0, true));
                    })),
                row("inlay", "Forge > Inlay", [](ScreenTest& test) { test.show(engine::make<InlayBench>(0)); }),
                row("inlay_gem", "Forge > Inlay > a gem", opens<DiamondInfo>([](ScreenTest& test) {
                        test.showCentered(DiamondInfo::create(2, kRawGarnet, DiamondInfo::kFromList, 0));
                    })),
            });

} // namespace
