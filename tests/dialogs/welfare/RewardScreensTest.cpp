// The login box and the two top-up reward screens, over the real main scene with the sample role: the accrued tiers
// and the seven days of the recurring gifts.

#include "Scene/map/CCMyMap.h"
#include "Scene/map/NpcDialogs.h"
#include "dialogs/welfare/DialogCycleCharge.h"
#include "dialogs/welfare/DialogDbdr.h"
#include "dialogs/welfare/DialogFqmm.h"
#include "dialogs/welfare/DialogMixCharge.h"
#include "engine/CharMapLabel.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/items/VXGamePlayerBag.h"
#include "particles/ParticleEmitter.h"
#include "proto/msg_accruedcharge.pb.h"
#include "proto/msg_optact_cyclecharge.pb.h"
#include "proto/msg_receivebox.pb.h"
#include "proto/obj_articles.pb.h"
#include "proto/obj_player.pb.h"
#include "support/Catalogue.h"
#include "support/MainSceneTest.h"

#include <gmock/gmock.h>

#include <limits>
#include <tuple>

using testing::ElementsAre;

namespace {

constexpr int kSevenDayBox = 60080002;
constexpr int kDust = 10090001;
constexpr int kTravelCharm = 10070001;
constexpr int kAlchemist = 1033;
constexpr int kSteward = 1034;

// Opens the dialog by the character's id through the map's parent, with no walk and no tap on the
// map. The map must exist, so the main scene has to be entered first.
void talkTo(ScreenTest& test, int npcId)
{
    openNpcDialog(CCMyMap::shareMyMap()->parent(), npcId, std::nullopt);
    test.settle();
}

// Changes the client's role only, and the server's record keeps its own values. The record carries
// the role's own ids along with the two login fields. With canReceive at 0 the seven-day box
// offers only a button that closes it. Call this before opening the box, as the tests here do.
void setLoginDays(int days, int canReceive)
{
    vx::ObjPlayer record;
    record.set_userid(ownUserId());
    record.set_playerid(ownPlayerId());
    record.set_logindaycount(days);
    record.set_loginboxoper(canReceive);
    ownRole().initPlayer(record);
}

// Pushes a state with class 0, on which the recurring gifts open with the list of classes instead
// of the seven days of one class.
void chooseNoClass(ScreenTest& test)
{
    vx::rsp_mycycle_charge state;
    state.set_chargeclass(0);
    state.set_index(0);
    state.set_finish(false);
    test.push(state);
}

const Catalogue screens("rewards",
                        {
                            {"login_box_first_day", "After login, the first day", Setting::MainScene,
                             opensOn<DialogFqmm>(DialogFqmm::kFirstDayBox)},
                            {"login_box_seven_days", "After login, the third day of the seven", Setting::MainScene,
                             opens<DialogFqmm>([](ScreenTest& test) {
                                 setLoginDays(3, 1);
                                 DialogFqmm::open(catalogueHost(), kSevenDayBox);
                                 // The effect on the current day comes only after about a second,
                                 // so the picture is taken later than a plain settle would allow.
                                 test.seconds(1.5f);
                             })},
                            {"accrued", "Main menu > Top-up Rewards", Setting::MainScene, opens<DialogMixCharge>(1)},
                            {"recurring_view", "Tap Steward Penny, a class chosen", Setting::MainScene,
                             opens<DialogCycleCharge>([](ScreenTest& test) { talkTo(test, kSteward); })},
                            {"recurring_list", "Main menu > Welfare > Daily Top-up, no class chosen",
                             Setting::MainScene, opens<DialogCycleCharge>([](ScreenTest& test) {
                                 // The state must arrive before the window opens, or the sample's
                                 // chosen class would be shown.
                                 chooseNoClass(test);
                                 DialogCycleCharge::open(1);
                                 test.settle();
                             })},
                        });

class RewardScreens : public MainSceneTest {
protected:
    // Counts by article over the client's bag, so the tests compare before and after and need not
    // know what the sample role owns.
    static int bagCount(int articleId) { return roleData<VXGamePlayerBag>().getArticleCountById(articleId); }
};

TEST_F(RewardScreens, TheFirstDaysBoxIsAlwaysAskedForAndClosesOnTheAnswerWithItsTip)
{
    // The flag says that nothing can be received, yet the first day's box must still show its
    // receive button and send the request.
    ownRole().setLoginBoxOper(0);
    DialogFqmm::open(catalogueHost(), DialogFqmm::kFirstDayBox);
    settle();
    EXPECT_TRUE(shows("picture:fqmm/bg.png"));
    EXPECT_EQ(findAll("class:CCArticleWithCount").size(), 3u) << "the three items of the box";
    const int before = bagCount(kTravelCharm);

    tap("picture:fqmm/receive.png");
    EXPECT_EQ(lastSent<vx::req_receivebox>().boxid(), DialogFqmm::kFirstDayBox);
    EXPECT_FALSE(shows("class:DialogFqmm"));
    EXPECT_THAT(tips(), ElementsAre("The gift is in your bag."));
    EXPECT_EQ(bagCount(kTravelCharm), before + 5);
    EXPECT_FALSE(serverRole().record().has_loginboxid()) << "not offered at the next login";

    // The server has dropped the box by now, so the same request is refused. The window closes in
    // this case as well, and only the tip differs.
    DialogFqmm::open(catalogueHost(), DialogFqmm::kFirstDayBox);
    settle();
    tap("picture:fqmm/receive.png");
    EXPECT_FALSE(shows("class:DialogFqmm")) << "a refusal closes it too";
    EXPECT_EQ(tips().back(), "There is nothing to claim.");
}

TEST_F(RewardScreens, AnEntryThatTheCatalogueLacksKeepsItsSlotInTheBox)
{
    // An id without a template. It stands between two known ones, so a list that closed the gap
    // would put the third article into the second slot.
    constexpr int kUnknown = 99999999;
    vx::obj_articles_fixedbox box;
    for (const int id : {kDust, kUnknown, kTravelCharm}) {
        auto& entry = *box.add_items();
        entry.set_articlesid(id);
        entry.set_count(2);
    }
    // Each row holds a box, the x of its first slot and the step between slots. The third entry
    // must stand two steps on: 173 + 2 x 79 = 331 in the first box and 305 + 2 x 80 = 465 in the
    // other.
    for (const auto& [boxId, first, step] : {std::tuple{DialogFqmm::kFirstDayBox, 173, 79}, {kSevenDayBox, 305, 80}}) {
        // Replaces the contents in the client's template, which the window reads when it opens. It
        // must therefore come before the open call.
        findTemplate(boxId)->setExtendData(box.SerializeAsString());
        auto* dialog = DialogFqmm::open(catalogueHost(), boxId);
        settle();
        EXPECT_EQ(findAll("class:CCArticleWithCount").size(), 2u) << boxId;
        ASSERT_TRUE(shows("tag:10090001") && shows("tag:10070001")) << boxId;
        EXPECT_EQ(find("tag:10090001")->position().x, first) << boxId;
        EXPECT_EQ(find("tag:10070001")->position().x, first + 2 * step) << boxId;
        // Closed before the next round, so that the searches by class and tag find only the box
        // under test.
        dialog->close();
        settle();
    }
}

TEST_F(RewardScreens, ASevenDayBoxTicksTheDaysAndOnlyClosesWhenItCannotBeReceivedYet)
{
    setLoginDays(3, 0);
    DialogFqmm::open(catalogueHost(), kSevenDayBox);
    settle();
    // One tick for each of the three days logged in. As the box cannot be received, the button
    // with the other picture takes the place of the receive button.
    EXPECT_EQ(findAll("picture:fqmm/yes.png").size(), 3u);
    EXPECT_TRUE(shows("picture:fqmm/IKnow.png"));
    EXPECT_FALSE(shows("picture:fqmm/receive.png"));
    auto* frame = find<engine::Sprite>("picture:fqmm/bg2.png");
    ASSERT_NE(frame, nullptr);
    // Gathers the positions of the emitters that hang directly on the frame. It is called twice,
    // because the effect is not there on opening and starts after a delay.
    const auto effects = [frame] {
        std::vector<engine::Vec2> at;
        for (const auto& child : frame->children())
            if (dynamic_cast<const engine::ParticleEmitter*>(child.get()))
                at.push_back(child->position());
        return at;
    };
    EXPECT_TRUE(effects().empty());
    seconds(1.1f);
    // Two emitters stand at one and the same point, so the position is expected twice.
    EXPECT_THAT(effects(), ElementsAre(engine::Vec2{415, 479.5f}, engine::Vec2{415, 479.5f}))
        << "the middle of the third slot";

    tap("picture:fqmm/IKnow.png");
    EXPECT_FALSE(shows("class:DialogFqmm"));
    // Nothing was asked for, so this button only closes the box.
    EXPECT_EQ(sentCount<vx::req_receivebox>(), 0);
}

TEST_F(RewardScreens, ALoginDayCountAtTheTopOfItsRangeTicksEverySlotAndPlacesTheEffect)
{
    // The count comes from a message and can be any int. Used as it is, it would lead past the
    // seven slots, and adding one to it would overflow. It has to be held at 7 for the ticks and
    // for the place of the effect.
    setLoginDays(std::numeric_limits<int>::max(), 0);
    DialogFqmm::open(catalogueHost(), kSevenDayBox);
    settle();
    EXPECT_EQ(findAll("picture:fqmm/yes.png").size(), 7u);
    seconds(1.1f);
    auto* frame = find<engine::Sprite>("picture:fqmm/bg2.png");
    ASSERT_NE(frame, nullptr);
    int effects = 0;
    // The cast gives null for children of other kinds, so each emitter adds one.
    for (const auto& child : frame->children())
        effects += dynamic_cast<const engine::ParticleEmitter*>(child.get()) != nullptr;
    EXPECT_EQ(effects, 2);
}

TEST_F(RewardScreens, TheSevenDayBoxShowsItsBodyInTheMiddleWithItsSlotsAndButtonInside)
{
    setLoginDays(3, 0);
    DialogFqmm::open(catalogueHost(), kSevenDayBox);
    settle();
    const auto* frame = find<engine::Sprite>("picture:fqmm/bg2.png");
    ASSERT_NE(frame, nullptr);
    const engine::Rect box = frame->worldBox();
    EXPECT_EQ(box.right(), engine::winSize().width) << "against the right edge";
    // Reads the pixels back from the texture, because the sprite's box also covers the see-through
    // parts of the picture and so does not tell where the body is.
    const std::optional<engine::Image> picture = frame->texture()->pixels();
    ASSERT_TRUE(picture);

    // The body is what the picture shows, across its middle.
    const int middle = picture->height() / 2;
    int first = -1, last = -1;
    for (int x = 0; x < picture->width(); ++x) {
        // A pixel counts as body from an alpha of 128 up, so faint edges and shadows are passed
        // over. first keeps the leftmost such pixel and last ends on the rightmost.
        if (picture->pixel(x, middle).a < 128)
            continue;
        if (first < 0)
            first = x;
        last = x;
    }
    ASSERT_GE(first, 0);
    // Points on the screen for one pixel of the picture. If 1000 pixels were shown 500 wide, a
    // body starting at pixel 100 would begin 50 points after the box's left edge.
    const float across = box.width / static_cast<float>(picture->width());
    const float left = box.x + first * across;
    // One is added because the body ends at the right side of its last pixel, not at the left.
    const float right = box.x + (last + 1) * across;
    // The body is centred although the sprite as a whole touches the right edge of the window.
    EXPECT_NEAR((left + right) / 2, engine::winSize().width / 2, 1);
    for (const engine::Node* inside : findAll("picture:fqmm/dayBg.png")) {
        EXPECT_GE(inside->worldBox().x, left);
        EXPECT_LE(inside->worldBox().right(), right);
    }
    const auto* button = find("picture:fqmm/btn_n.png");
    ASSERT_NE(button, nullptr);
    EXPECT_GE(button->worldBox().x, left);
    EXPECT_LE(button->worldBox().right(), right);
}

TEST_F(RewardScreens, AnUnknownBoxShowsNoItems)
{
    // An id that is neither of the two boxes. It gets the frame of the seven-day box and simply no
    // items.
    DialogFqmm::open(catalogueHost(), 60089999);
    settle();
    EXPECT_TRUE(shows("picture:fqmm/bg2.png"));
    EXPECT_TRUE(findAll("class:CCArticleWithCount").empty());
}

TEST_F(RewardScreens, TheFirstOpenTierIsShownAndItsClaimFillsTheBag)
{
    auto* dialog = show(DialogMixCharge::create(1));
    // Tiers are counted from 0, so 1 is the tier of 300. The window opens on the first tier not
    // yet taken.
    EXPECT_EQ(dialog->shownTier(), 1) << "100 is taken, 300 is not";
    EXPECT_TRUE(shows("text:Left: 6 d"));
    EXPECT_EQ(findAll("picture:shop/hadTake.png").size(), 1u);
    EXPECT_EQ(findAll("picture:package_2.png").size(), 3u) << "100, 300 and 600";
    EXPECT_EQ(findAll("picture:package_3.png").size(), 1u) << "1000";
    const int before = bagCount(kDust);

    tap("picture:commBtn/btn_12_n.png");
    // The request names the tier by its amount and not by its place in the row.
    EXPECT_EQ(lastSent<vx::req_awardaccruedcharge>().amt(), 300);
    EXPECT_EQ(bagCount(kDust), before + 5);
    EXPECT_EQ(findAll("picture:shop/hadTake.png").size(), 2u) << "the row is built again";
    // After the claim the choice moves on to the next open tier, that of 600.
    EXPECT_EQ(dialog->shownTier(), 2);

    // This tag belongs to the first tier, the one of 100 that was taken from the start.
    tap("tag:32600");
    EXPECT_EQ(dialog->shownTier(), 0);
    EXPECT_FALSE(shows("picture:takeIt.png")) << "a taken tier has no claim";
}

TEST_F(RewardScreens, WithEveryTierTakenTheLastIsShownWithoutAClaim)
{
    vx::rsp_myaccruedcharge answer;
    for (const int amount : {100, 300, 1000}) {
        auto* tier = answer.add_objs();
        tier->set_amt(amount);
        tier->set_boxid(60010001);
        tier->set_hasaward(true);
    }
    // Throws away the manager with the sample's tiers and makes a new one. The new one must exist
    // before the push, so that there is something to take in the answer.
    VXGameMixChargeMgr::removeSelf();
    VXGameMixChargeMgr::getInstance();
    push(answer);
    auto* dialog = show(DialogMixCharge::create(1));
    // With no open tier left the choice falls on the last of the three, at place 2.
    EXPECT_EQ(dialog->shownTier(), 2);
    EXPECT_FALSE(shows("picture:takeIt.png"));
}

TEST_F(RewardScreens, ALongRowHasArrowsThatMoveItAViewAtATimeButNotPastItsEnds)
{
    // Eight tiers, more than the view can show at once, all of them open.
    vx::rsp_myaccruedcharge answer;
    for (const int amount : {100, 300, 600, 1000, 2000, 3000, 5000, 8000}) {
        auto* tier = answer.add_objs();
        tier->set_amt(amount);
        tier->set_boxid(60010001);
        tier->set_hasaward(false);
    }
    VXGameMixChargeMgr::removeSelf();
    VXGameMixChargeMgr::getInstance();
    push(answer);
    show(DialogMixCharge::create(1));
    auto* view = find<engine::ScrollView>("class:ScrollView");
    ASSERT_NE(view, nullptr);
    // Each tier takes 120 points and a gap of 45, also after the last one: 8 x 165 = 1320.
    EXPECT_EQ(view->contentSize().width, 8 * (120 + 45));
    EXPECT_EQ(view->contentOffset().x, 0) << "the first tier is open";

    tap("tag:32780");
    seconds(1);
    // The view is 850 wide, so the row can move by 1320 - 850 = 470 at most. A full view would be
    // 850, and the move stops at -470.
    EXPECT_EQ(view->contentOffset().x, -(8 * 165 - 850)) << "to the end, which is less than a view away";
    // A second press at the end must leave the row where it is.
    tap("tag:32780");
    seconds(1);
    EXPECT_EQ(view->contentOffset().x, -(8 * 165 - 850));
    // The other arrow moves back by a view, which is again more than the 470 left, so the row
    // stops at 0.
    tap("tag:32770");
    seconds(1);
    EXPECT_EQ(view->contentOffset().x, 0);
}

TEST_F(RewardScreens, WithoutTiersTheRowIsEmpty)
{
    VXGameMixChargeMgr::removeSelf();
    VXGameMixChargeMgr::getInstance();
    // An answer without tiers, as opposed to no answer at all. The shown tier is then -1, which a
    // caller must not use as an index.
    push(vx::rsp_myaccruedcharge());
    auto* dialog = show(DialogMixCharge::create(1));
    EXPECT_EQ(dialog->shownTier(), -1);
    EXPECT_FALSE(shows("class:CCArticleWithCount"));
}

TEST_F(RewardScreens, TheChosenClassShowsItsSevenDaysAndTheAwardThatCanBeClaimed)
{
    auto* dialog = show(DialogCycleCharge::create(1));
    EXPECT_EQ(dialog->shownClass(), 1);
    EXPECT_EQ(findAll("picture:packageTxt.png").size(), 7u);
    EXPECT_TRUE(shows("text:140")) << "the award of the days done";

    // The claim asks a question first, and the request goes out once it is answered with yes.
    tap("picture:takeAward.png");
    answerQuestion(true);
    EXPECT_EQ(sentCount<vx::req_cycle_charge_award>(), 1);
    // Taking the award ends the chosen class, so the window shows the list, which counts as class
    // 0.
    EXPECT_EQ(dialog->shownClass(), 0) << "back to the classes";
    EXPECT_EQ(findAll("picture:chargeTypeTitle_1.png").size(), 1u);

    // The buttons of the classes are tagged from 50000 upwards, so 50002 opens class 3. Seen from
    // the list a class is only a preview, and its award reads 0.
    tap("tag:50002");
    EXPECT_EQ(dialog->shownClass(), 3);
    EXPECT_EQ(findAll("picture:packageTxt.png").size(), 7u);
    EXPECT_TRUE(shows("text:0")) << "no award from the list";
}

TEST_F(RewardScreens, MissingDaysEndTheBoardsAndMissingDaySevenLeavesOutTheClassCount)
{
    VXGameCycleChargeMgr::removeSelf();
    VXGameCycleChargeMgr::getInstance();
    vx::rsp_cycle_charge_conf conf;
    // Gives class 1 the days 1 to 4 only, with boxes 60020011 to 60020014. No other class has any
    // day.
    for (int day = 1; day <= 4; ++day) {
        auto* row = conf.add_obj();
        row->set_chargeclass(1);
        row->set_index(day);
        row->set_boxid(60020010 + day);
    }
    push(conf);
    // Comes after the new manager is made, since the state of the old one went with it. Without it
    // the test would not state which class is chosen.
    chooseNoClass(*this);
    auto* dialog = show(DialogCycleCharge::create(1));
    EXPECT_EQ(dialog->shownClass(), 0);
    // The count shown for a class depends on its seventh day, so with that day missing no digits
    // are drawn.
    EXPECT_TRUE(findAll("picture:num_0.png").empty()) << "no class has a seventh day";

    tap("tag:50000");
    // The board ends after the fourth day and leaves no empty packages for the other three.
    EXPECT_EQ(findAll("picture:packageTxt.png").size(), 4u);
    EXPECT_FALSE(shows("picture:takeAward.png")) << "no award line";
}

TEST_F(RewardScreens, TheAlchemistOpensTheExchangeAndTheStewardTheTopUpGifts)
{
    talkTo(*this, kAlchemist);
    EXPECT_TRUE(shows("class:DialogDbdr"));
    // The first window is still open here, so the second check looks for its own class and does
    // not depend on the other being gone.
    talkTo(*this, kSteward);
    EXPECT_TRUE(shows("class:DialogCycleCharge"));
}

TEST_F(RewardScreens, EachScreenShowsItsOwnPackagesAfterTheOther)
{
    // Opened and closed first so that its pictures are loaded. Both screens use the same picture
    // names, and the later one must not be given what the earlier one left behind.
    auto* accrued = show(DialogMixCharge::create(1));
    accrued->close();
    settle();
    show(DialogCycleCharge::create(1));
    auto* package = find<engine::Sprite>("picture:package_1.png");
    ASSERT_NE(package, nullptr);
    // The name is the same in both screens, so the size is what tells the two pictures apart.
    EXPECT_EQ(package->size(), (engine::Size{56, 56})) << "the recurring gift, not the accrued chest";
}

TEST_F(RewardScreens, TheCountDigitsRunFromRightToLeftOverlapping)
{
    show(DialogCycleCharge::create(1)); // which loads the digits
    // The node is never put into the scene, so the reference held here is what keeps it alive
    // during the checks.
    engine::Ref<engine::Node> amount = DialogCycleCharge::createAmountCnt(840);
    ASSERT_EQ(amount->childCount(), 3);
    EXPECT_EQ(amount->size(), (engine::Size{35, 53}));
    const auto& digits = amount->children();
    EXPECT_EQ(digits[0]->x(), 35) << "the last digit first, at the right edge";
    // Each digit is 30 wide and overlaps its neighbour by 9, a step of 21. For 840 the 0 stands at
    // 35, the 4 at 14 and the 8 at -7, left of the node's own box.
    EXPECT_EQ(digits[1]->x(), 35 - (30 - 9));
    EXPECT_EQ(digits[2]->x(), 35 - 2 * (30 - 9));
}

} // namespace
