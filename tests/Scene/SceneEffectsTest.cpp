/*
 * Shows the scene's short-lived effects and the prize wheel, as catalogue entries and in timed
 * tests. A test enters a setting, shows an effect, lets a chosen time pass and checks what is
 * left. Several hold the effect through a WeakRef: it turns null once the effect has removed
 * itself, so a duration can be checked from both sides. The helpers that open the wheel and the
 * fireworks serve the catalogue and the tests alike. The wheel and the flying articles need the
 * article templates loaded first.
 */
#include "ControlExt/Effects.h"
#include "ControlExt/activity/CCTurnTable.h"
#include "Scene/effects/CCAtriclesFlyLayer.h"
#include "Scene/effects/CCExpUpEffect.h"
#include "Scene/effects/CCFeiLevelEffect.h"
#include "Scene/effects/CCFightValueEffect.h"
#include "Scene/effects/CCMarryEffect.h"
#include "engine/Image.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/activity/VXGameTurnTableMgr.h"
#include "logic/items/VXGameArticlesMgr.h"
#include "support/Catalogue.h"
#include "support/Growth.h"

#include <gmock/gmock.h>

using engine::Node;
using engine::WeakRef;

namespace {

constexpr char kDigits[] = "roleinfo/zl0.png";

void loadCatalogue(ScreenTest& test)
{
    // The template stands for the whole catalogue: if it is known, the articles are loaded already
    // and a second call changes nothing.
    if (!findTemplate(10010001))
        VXGameArticlesMgr::create()->load();
    test.settle();
}

CCTurnTable* openWheel(ScreenTest& test)
{
    loadCatalogue(test);
    // The table is asked for and settled before the wheel is created, so that the wheel finds its
    // prizes.
    VXGameTurnTableMgr::getInstance()->reqMyTableInfo();
    test.settle();
    return test.showCentered(CCTurnTable::create(1));
}

CCMarryEffect* fireworks(CCMarryEffect::Timing timing)
{
    return CCMarryEffect::create({0, 0}, {1, 1}, timing, "Ash and Birch are married!");
}

const Catalogue
    screens("effects",
            {
                {"wheel", "An event's script", Setting::LoggedIn, openWheel, {"picture:activeNew/turnTable/start.png"}},
                {"fight_value", "The fight value changes", Setting::Bare,
                 [](ScreenTest& test) { test.showCentered(CCFightValueEffect::create(kDigits, 995, 1003)); }},
                {"ascension", "The role ascends", Setting::Bare,
                 [](ScreenTest& test) {
                     // Frames are looked up by name in the cache, so the sheet has to be in it
                     // before the effect is created.
                     engine::frameCache().loadSheet("main/menu_items.plist");
                     test.show(CCFeiLevelEffect::create(test.mainLayer().size()));
                     test.seconds(1.6f);
                 }},
                {"wedding", "A couple's fireworks", Setting::Bare,
                 [](ScreenTest& test) {
                     test.show(fireworks({60, 10, 2}));
                     test.seconds(1.5f);
                 }},
            });

class SceneEffectsTest : public ScreenTest {
protected:
    // What the window of the effect shows, column by column.
    static std::string readDigits(const Node& effect)
    {
        std::string digits;
        for (const auto& column : effect.children()) {
            for (const auto& child : column->children()) {
                // Each child of a column has to be a sprite; the cast to a reference throws on
                // anything else.
                const auto& digit = dynamic_cast<const engine::Sprite&>(*child);
                // A column also holds digits that are rolled out of view. A digit counts if its
                // centre lies in the effect's own box.
                if (effect.worldBox().contains(digit.worldBox().center()))
                    digits += static_cast<char>('0' + digit.frame()->rect().x / digit.width());
            }
        }
        return digits;
    }
};

TEST_F(SceneEffectsTest, TheFightValueRollsToTheNewValueAndGoes)
{
    enter(Setting::Bare);
    // Both numbers are padded to the longer one's length: 995 to 1003 starts as 0995, and 120 to
    // 95 ends as 095. In the last case a single digit in the middle changes.
    for (const auto& [from, to, before, after] :
         {std::tuple{995, 1003, "0995", "1003"}, {120, 95, "120", "095"}, {4017, 4217, "4017", "4217"}}) {
        const WeakRef<Node> effect = CCFightValueEffect::create(kDigits, from, to);
        EXPECT_EQ(readDigits(*effect), before);
        showCentered(effect.get());
        // After 1.5 s the new value must stand and still be on show; 2.2 s after the start the
        // effect must be gone.
        seconds(1.5f);
        EXPECT_EQ(readDigits(*effect), after);
        seconds(0.7f);
        EXPECT_FALSE(effect);
    }
}

TEST_F(SceneEffectsTest, TheExperienceLightRunsTheBarOncePerLevelAndAlsoBackwards)
{
    enter(Setting::Bare);
    for (const auto& [from, to, levels, runSeconds] : {std::tuple{50.f, 20.f, 2, 1.7f}, {50.f, 10.f, 0, 0.4f}}) {
        // Optional, because the second case reports 0 levels, which must differ from not having
        // been told yet.
        std::optional<int> told;
        const WeakRef<CCExpUpEffect> effect = show(CCExpUpEffect::create(from, to, levels));
        effect->setDelegate(MakeDelegate([&](const int& count) { told = count; }));
        ASSERT_TRUE(runUntil([&] { return told.has_value(); }));
        EXPECT_EQ(told, levels);

        // The run after the report is bracketed: the effect is still there 0.05 s before its end
        // and gone 0.05 s after it.
        seconds(runSeconds - 0.05f);
        ASSERT_TRUE(effect);
        // The bar starts at 32 and has 12.16 points per percent, so 20 percent lies at 275.2 and
        // 10 percent at 153.6. The tolerance of 70 leaves room for the last stretch of the run.
        EXPECT_NEAR(effect->childByTag(CCExpUpEffect::kLightTag)->x(), 32 + 12.16f * to, 70);
        seconds(0.1f);
        EXPECT_FALSE(effect);
    }
}

TEST_F(SceneEffectsTest, FireworksEndWhenTheirTimeIsUsedUpOrCannotBe)
{
    enter(Setting::Bare);
    // Seven seconds of 2 on and 1 off end after 2 + 1 + 2 = 5. In the last case 1 and -1 cancel
    // out, so rounds would never use up the 60, and the effect must end after its first second.
    for (const auto& [timing, lasts] :
         {std::pair{CCMarryEffect::Timing{3, 2, 1}, 2.f}, {{7, 2, 1}, 5.f}, {{60, 1, -1}, 1.f}}) {
        const WeakRef<Node> effect = show(fireworks(timing));
        seconds(lasts - 0.2f);
        EXPECT_TRUE(effect) << timing.remaining;
        seconds(0.4f);
        EXPECT_FALSE(effect) << timing.remaining;
    }
}

// The petals fall over the whole window and over the couple's line, which is small; the line must still read while
// they fall: at most a few looks find letters hidden under them.
TEST_F(SceneEffectsTest, TheCouplesLineReadsThroughTheFallingPetals)
{
    enter(Setting::Bare);
    // The sixteen looks below take 8 s, and the 60 s keep the effect alive behind this plain
    // pointer meanwhile.
    const auto* effect = show(fireworks({60, 10, 2}));
    const Node* line = find("text:Ash and Birch are married!");
    ASSERT_NE(line, nullptr);
    const engine::Rect box = line->worldBox();
    const auto showPetals = [&](bool shown) {
        for (const auto& child : effect->children())
            if (dynamic_cast<const CCFlowerEffect*>(child.get()))
                child->setVisible(shown);
    };
    // The share of the line's pixels that the petals change.
    const auto hiddenShare = [&] {
        showPetals(false);
        const engine::Image bare = screenshot();
        showPetals(true);
        const engine::Image shown = screenshot();
        int changed = 0, all = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x, ++all) {
                // World y grows upwards and image rows grow downwards, so y 0 is row 719.
                const engine::Color a = bare.pixel(x, 720 - 1 - y), b = shown.pixel(x, 720 - 1 - y);
                // A pixel counts as changed if its three channels differ by more than 48 in sum;
                // fainter tints do not count.
                changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 48;
            }
        }
        // The lower bound of 1 keeps an empty box from dividing by zero.
        return static_cast<float>(changed) / static_cast<float>(std::max(all, 1));
    };
    int hiddenLooks = 0;
    for (int look = 0; look < 16; ++look) {
        seconds(0.5f);
        // A look counts as hidden once more than 1.5 percent of the line's pixels have changed.
        hiddenLooks += hiddenShare() > 0.015f;
    }
    EXPECT_LE(hiddenLooks, 3);
}

TEST_F(SceneEffectsTest, GainedArticlesFlyOneAfterAnotherButPointsDoNot)
{
    enter(Setting::LoggedIn);
    loadCatalogue(*this);
    auto* layer = show(CCAtriclesFlyLayer::create());
    // The return value tells whether the article flies; points are refused and add no child.
    EXPECT_FALSE(layer->addArticlesItem(*findTemplate(10050001)));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(layer->addArticlesItem(*findTemplate(10080001)));
    // The two icons were added together but leave one by one: the first is gone by 0.85 s, the
    // second by 0.95 s.
    seconds(0.85f);
    EXPECT_EQ(layer->childCount(), 1);
    seconds(0.1f);
    EXPECT_EQ(layer->childCount(), 0);
}

TEST_F(SceneEffectsTest, TheWheelStopsOnThePrizeAndTakesNoTouchMeanwhile)
{
    enter(Setting::LoggedIn);
    const WeakRef<Node> wheel = openWheel(*this);
    tap("picture:activeNew/turnTable/start.png");
    settle();
    // The first tap's request is dropped here, so that anything found below comes from the second
    // tap, made while the wheel turns.
    clearSent();
    tap("picture:activeNew/turnTable/start.png");
    EXPECT_THAT(sentTypes(), testing::IsEmpty());

    ASSERT_TRUE(runUntil([&] { return shows("text:You won"); }));
    const int prize = VXGameTurnTableMgr::getInstance()->getGainTurnItem().articleId;
    // The prizes are tagged with their article ids, so the marker's centre must lie within the
    // picture of the article that was won.
    EXPECT_TRUE(find("tag:" + std::to_string(prize))
                    ->containsWorldPoint(find("picture:activeNew/turnTable/select.png")->worldBox().center()));

    seconds(2.1f);
    EXPECT_FALSE(wheel);
    EXPECT_FALSE(shows("class:CCCoverLayer"));
}

} // namespace

// Thousands of flying icons stop at once, in time of their number.
TEST_F(SceneEffectsTest, ManyFlyingArticlesStopInTheirLength)
{
    enter(Setting::LoggedIn);
    loadCatalogue(*this);
    auto* layer = show(CCAtriclesFlyLayer::create());
    const auto stopping = growsWithLength(20'000, [&](int count) {
        for (int i = 0; i < count; ++i)
            layer->addArticlesItem(*findTemplate(10080001));
        EXPECT_EQ(layer->childCount(), count);
        const double start = threadSeconds();
        layer->stopAllEffect();
        // The clock runs around stopAllEffect alone; filling the layer is not charged to it.
        const double took = threadSeconds() - start;
        EXPECT_EQ(layer->childCount(), 0);
        return took;
    });
    EXPECT_TRUE(stopping);
}
