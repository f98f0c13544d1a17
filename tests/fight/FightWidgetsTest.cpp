/*
 * Puts the fight's jump words, SP bar, skill button and chat bubble on a bare test screen and
 * reads the results back from the node tree, then asks the preloader for its lists and positions.
 * A typical test creates a widget, advances the clock with seconds() or frames(), and compares
 * pictures, labels, sizes and positions. Some widgets remove themselves as time passes, so tests
 * that outlast them hold weak references instead of raw pointers.
 */
#include "engine/CharMapLabel.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/NineSlice.h"
#include "engine/ProgressBar.h"
#include "engine/Selector.h"
#include "engine/Sprite.h"
#include "fight/FightBtnSkill.h"
#include "fight/FightChatMsg.h"
#include "fight/FightJumpWord.h"
#include "fight/FightPreLoadMgr.h"
#include "fight/FightProgressSp.h"
#include "gamebase/gm_chatroom/GameRoomChatMsg.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/battle/VXGameFightMgr.h"
#include "logic/battle/VXGameSkillMgr.h"
#include "proto/msg_fight.pb.h"
#include "support/Catalogue.h"
#include "support/ScreenTest.h"

#include <gmock/gmock.h>

#include <limits>

namespace files = engine::files;
using testing::ElementsAre;

namespace {

class FightWidgetsTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        enter(Setting::Bare);
    }

    // What a and b mean depends on the kind: for kEffects a is a bit mask and b the number, while
    // for kNumber a is the number itself. The returned pointer dangles once the word has faded and
    // gone.
    engine::Node* word(int kind, std::string_view text, int a, int b)
    {
        return showCentered(FightJumpWord::create(kind, text, a, b));
    }
};

// Looks at direct children only, so a sprite nested deeper is not listed. The order is that of
// children(), which the ElementsAre checks depend on.
std::vector<std::string> picturesIn(const engine::Node& node)
{
    std::vector<std::string> pictures;
    for (const auto& child : node.children())
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get()))
            pictures.push_back(sprite->picture());
    return pictures;
}

// The visible labels below the node with their texts and colours, in drawing order: the children below zero, the node,
// then the others.
std::vector<std::pair<std::string, engine::Color>> labelsIn(const engine::Node& node)
{
    std::vector<std::pair<std::string, engine::Color>> found;
    if (!node.isVisible())
        return found;
    // Recursing through labelsIn() applies the visibility test at each level, so one hidden node
    // leaves out its whole subtree.
    const auto add = [&](const engine::Node& child) {
        for (auto& each : labelsIn(child))
            found.push_back(std::move(each));
    };
    const auto children = node.children();
    auto next = children.begin();
    // Stops at the first child whose z is zero or more, so it counts on children() being sorted by
    // z. The iterator is kept, and the later loop carries on from that child.
    for (; next != children.end() && (*next)->z() < 0; ++next)
        add(**next);
    if (const auto* label = dynamic_cast<const engine::Label*>(&node))
        found.emplace_back(label->text(), label->color());
    for (; next != children.end(); ++next)
        add(**next);
    return found;
}

} // namespace

TEST_F(FightWidgetsTest, EffectBitsStackTheirMarkersAboveTheNumber)
{
    const engine::Node* hit = word(FightJumpWord::kEffects, "", 1 | 2, -120);
    EXPECT_THAT(picturesIn(*hit), ElementsAre("fight/tip0.png", "fight/tip1.png"));
    const auto children = hit->children();
    // The second marker is raised by half the height of the first, so the two overlap instead of
    // standing clear of each other.
    EXPECT_FLOAT_EQ(children[1]->y(), children[0]->height() / 2);
    const auto* digits = find<engine::CharMapLabel>("class:CharMapLabel");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->text(), "120");
    EXPECT_EQ(digits->picture(), "fight/hit.png");
    EXPECT_FLOAT_EQ(digits->x(), -digits->width() / 2);
    // The offset includes the digits' own height: digits 30 high would stand at y = -55.
    EXPECT_FLOAT_EQ(digits->y(), -25 - digits->height());

    // The burst marker does not raise the stack; the kept-HP marker needs a number.
    const engine::Node* burst = word(FightJumpWord::kEffects, "", 4 | 64 | 128, 0);
    // The mask 4 + 64 + 128 = 196 has three bits set, yet two pictures are expected, because the
    // number passed with it is 0.
    EXPECT_THAT(picturesIn(*burst), ElementsAre("fight/tip2.png", "fight/tip11.png"));
    EXPECT_FLOAT_EQ(burst->children()[1]->y(), burst->children()[0]->height() / 2);
}

TEST_F(FightWidgetsTest, NumbersUseTheHitDigitsForDamageAndTheHealDigitsOtherwise)
{
    // Zero counts as damage here. The smallest int has no positive counterpart in int, so its
    // digits come out right only if the sign is dropped in a wider or unsigned type.
    for (const auto& [value, text, picture] : {std::tuple{-35, "35", "fight/hit.png"},
                                               {0, "0", "fight/hit.png"},
                                               {48, "48", "fight/hot.png"},
                                               {std::numeric_limits<int>::min(), "2147483648", "fight/hit.png"},
                                               {std::numeric_limits<int>::max(), "2147483647", "fight/hot.png"}}) {
        SCOPED_TRACE(value);
        const engine::Node* number = word(FightJumpWord::kNumber, "", value, 0);
        const auto* digits = dynamic_cast<const engine::CharMapLabel*>(number->children().front().get());
        ASSERT_NE(digits, nullptr);
        EXPECT_EQ(digits->text(), text);
        EXPECT_EQ(digits->picture(), picture);
    }
}

TEST_F(FightWidgetsTest, WordsFadeForTheirOwnTimesAndGo)
{
    // All five words start before the clock moves, so the waits add up: the checks fall at 0.85,
    // 2.15, 2.45 and 4.15 seconds. The healed marker, for example, must still be there at 2.15 and
    // be gone by 2.45.
    const engine::WeakRef<engine::Node> number = word(FightJumpWord::kNumber, "", -5, 0);
    const engine::WeakRef<engine::Node> healed = word(FightJumpWord::kMarker, "", 10, 30);
    const engine::WeakRef<engine::Node> stunned = word(FightJumpWord::kMarker, "", 9, 0);
    const engine::WeakRef<engine::Node> name = word(FightJumpWord::kSkillName, "sklName1002", 0, 0);
    const engine::WeakRef<engine::Node> burst = word(FightJumpWord::kParticle, "", 0, 0);
    EXPECT_THAT(picturesIn(*healed), ElementsAre("fight/tip9.png"));
    EXPECT_THAT(picturesIn(*stunned), ElementsAre("fight/tip8.png"));
    EXPECT_THAT(picturesIn(*name), ElementsAre("skill/sklName1002.png"));
    seconds(0.85f);
    EXPECT_FALSE(number);
    EXPECT_FALSE(stunned);
    seconds(1.3f);
    EXPECT_TRUE(healed);
    EXPECT_FALSE(burst);
    seconds(0.3f);
    EXPECT_FALSE(healed);
    EXPECT_TRUE(name);
    seconds(1.7f);
    EXPECT_FALSE(name);
}

TEST_F(FightWidgetsTest, AShortSkillNameShowsNoPictureAndAnUnknownOneTheCommonOne)
{
    const engine::Node* shortName = word(FightJumpWord::kSkillName, "abc", 0, 0);
    EXPECT_EQ(shortName->childCount(), 0);
    const engine::Node* unknown = word(FightJumpWord::kSkillName, "sklName9999", 0, 0);
    EXPECT_THAT(picturesIn(*unknown), ElementsAre("skill/sklName330201.png"));
    // The cast holds because word() hands back the very node that FightJumpWord::create() made.
    EXPECT_FLOAT_EQ(static_cast<const FightJumpWord*>(unknown)->getFadeFactor(), 5);
}

TEST_F(FightWidgetsTest, TheSpBarAnimatesAtFiftyAPointASecondAndStaysEmptyOnceDisabled)
{
    FightProgressSp* bar = showCentered(FightProgressSp::create(100, 100));
    // At 50 points a second, 100 points take 2 seconds; the extra tenth lets the animation finish.
    seconds(2.1f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    bar->setProgress(40);
    // The stored value jumps to 40 at once, while the drawn percentage still has to travel there.
    EXPECT_EQ(bar->getCurSp(), 40);
    seconds(0.6f);
    // After 0.6 seconds the bar has moved 30 of its 60 points, from 100 to 70. The tolerance of 2
    // allows for time advancing in whole frames. The rest needs another 0.6 seconds, and the next
    // wait gives 0.65.
    EXPECT_NEAR(bar->getPercentage(), 70, 2);
    seconds(0.65f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 40);
    EXPECT_TRUE(shows("text:40"));

    // Setting the value already shown must not restart the animation from another point, which the
    // very next frame would reveal.
    bar->setProgress(40);
    frames(1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 40);

    bar->enableUse(false);
    bar->setProgress(90);
    // A bar that still accepted the 90 would have climbed about 50 points in this second.
    seconds(1);
    EXPECT_EQ(bar->getCurSp(), 0);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
}

TEST_F(FightWidgetsTest, ASkillButtonWithoutALearntSkillShowsOnlyTheLockedFrame)
{
    auto* container = engine::Node::create();
    stage().addChild(container);
    // Level 0 is what makes the skill count as unlearnt: the button then reports skill id 0
    // although the record says 1001.
    const VXGameFightObjSkill unlearnt{.skillId = 1001, .needSp = 10, .selected = false, .skillLevel = 0};
    FightBtnSkill* locked = FightBtnSkill::create({}, &unlearnt, false, container);
    EXPECT_EQ(locked->getSkillId(), 0);
    EXPECT_FALSE(locked->isUsable());
    EXPECT_THAT(picturesIn(*locked), ElementsAre("fight/not.png"));
    // With the picture present the width is 62 * 0.77 * 1.3, about 62.06. Without the file the
    // expected width is 0, so the test also runs where the artwork is absent.
    EXPECT_FLOAT_EQ(locked->width(), files::exists("fight/not.png") ? 62 * 0.77f * 1.3f : 0);

    FightBtnSkill* missing = FightBtnSkill::create({}, nullptr, true, container);
    EXPECT_THAT(picturesIn(*missing), ElementsAre("fight/not.png"));
    EXPECT_FLOAT_EQ(missing->children().front()->scale(), 1.3f);
}

TEST_F(FightWidgetsTest, TheChosenButtonRingsAndTheOthersTurnGrey)
{
    auto* container = stage().add(engine::Node::create());
    const VXGameFightObjSkill cleave{.skillId = 1001, .needSp = 10, .selected = false, .skillLevel = 3};
    FightBtnSkill* large = stage().add(FightBtnSkill::create({}, &cleave, true, container));
    EXPECT_EQ(large->getSkillId(), 1001);
    // The grey cover exists from creation and is merely hidden; setStatus() switches its
    // visibility.
    EXPECT_FALSE(large->childByTag(FightBtnSkill::kGreyTag)->isVisible());
    EXPECT_TRUE(shows("picture:fight/10.png"));

    large->setStatus(FightBtnSkill::kSelected);
    // The ring is added to the container passed to create(), not to the button. The assertion
    // stops the test before front() is called on an empty list.
    ASSERT_EQ(container->childCount(), 1);
    EXPECT_FLOAT_EQ(container->children().front()->scale(), 1.53f * 1.3f);
    EXPECT_EQ(container->children().front()->position(), engine::Vec2(-5, 25));

    large->setStatus(FightBtnSkill::kGrey);
    EXPECT_TRUE(large->childByTag(FightBtnSkill::kGreyTag)->isVisible());
    // Leaving the selected state has to take the ring out again, since the container is not part
    // of the button.
    EXPECT_EQ(container->childCount(), 0);
}

TEST_F(FightWidgetsTest, ABubbleIsAtLeastThirtyNineHighAndGoesAfterFourSeconds)
{
    GameRoomChatMsg message;
    message.type = gm::CHAT_TYPE_TEAM;
    message.fromNick = "Willow";
    message.content = "{type:1,content:Hello/}";
    const engine::WeakRef<FightChatMsg> left = showCentered(FightChatMsg::create(message, 3));
    // Both bubbles carry the same message, so the second argument, 3 or 12, decides which of the
    // two backgrounds is used.
    const engine::WeakRef<FightChatMsg> right = showCentered(FightChatMsg::create(message, 12));
    EXPECT_GE(left->height(), 39);
    EXPECT_GT(left->width(), 40);
    // The team's light blue words read on the light bubble over a dark copy of themselves.
    using Labels = std::vector<std::pair<std::string, engine::Color>>;
    // Order matters here: the black copy must be drawn first, or it would cover the coloured
    // words.
    const Labels words{{"Hello", engine::kBlack}, {"Hello", engine::Color(0, 204, 255)}};
    EXPECT_EQ(labelsIn(*left), words);
    EXPECT_EQ(labelsIn(*right), words);
    EXPECT_TRUE(shows("picture:talk/msgBg.png"));
    EXPECT_TRUE(shows("picture:talk/msgBgR.png"));
    // The checks at 3.9 and 4.1 seconds bracket the four-second lifetime.
    seconds(3.9f);
    EXPECT_TRUE(left && right);
    seconds(0.2f);
    EXPECT_FALSE(left || right);
}

TEST_F(FightWidgetsTest, PreloadListsCollectTheNamedPictures)
{
    std::vector<std::string> list;
    FightPreLoadMgr::parseFolder(list, 10011);
    // The second call must neither add an entry nor clear what the first one collected.
    FightPreLoadMgr::parseFolder(list, 10012); // without a list
    EXPECT_THAT(list, ElementsAre("fight/effect/eff_10011/slash.png"));

    FightPreLoadMgr& preload = *FightPreLoadMgr::getInstance();
    EXPECT_FLOAT_EQ(preload.getNodePosition(17, 0), 1158.4f);
    EXPECT_FLOAT_EQ(preload.getNodePosition(8, 1), 422.64f);
}
