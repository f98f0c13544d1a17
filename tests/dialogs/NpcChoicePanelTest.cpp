/*
 * Checks the panel on which an NPC offers choices, placed inside a small modal that uses it as a
 * dialog would. The modal adds the speaker, an intro and three choices; a tap on a choice records
 * its tag, swaps the choices for an explanation and changes the rule for closing. The tests
 * measure the layout in the panel's own coordinates and then follow touches through both states,
 * before and after an explanation.
 */
#include "dialogs/NpcChoicePanel.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Place.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "support/Catalogue.h"

#include <gmock/gmock.h>

using engine::Node;
using engine::Size;
using engine::Vec2;
using testing::ElementsAre;

namespace {

constexpr int kPropose = 2000;
constexpr int kNotice = 2001;
constexpr int kRules = 2002;
constexpr std::string_view kHead = "npc/npc_1010/head.png";

// A panel as the marriage NPC shows it: at -128, closing on a touch that ends outside its content, or on any touch once
// it explains.
class TalkPanel : public ui::Modal {
public:
    TalkPanel() : Modal(ui::Priority{-128})
    {
        panel_ = ui::add(this, NpcChoicePanel::create(), {.at = ui::kCentered, .anchor = ui::kMiddle});
        panel_->showSpeaker(kHead, "Matchmaker Rose");
        const auto* intro =
            panel_->addText(panel_->content(), "Two hearts on one road may ask my blessing.", {534.75f, 65});
        // The choices hang 31 below the intro's y, so moving the intro moves them along.
        panel_->addChoices({{kPropose, "Propose"}, {kNotice, "Post a notice"}, {kRules, "The wedding rules"}},
                           intro->y() - 31, [this](int tag) { onChoice(tag); });
        // The slack widens the area that keeps the panel open: a touch ending 10 above the content
        // does not close it.
        closeOnTouchEndedOutside(panel_->content(), NpcChoicePanel::kSlack);
    }

    NpcChoicePanel& panel() const { return *panel_; }
    std::vector<int> chosen;

private:
    void onChoice(int tag)
    {
        chosen.push_back(tag);
        panel_->explain("You need a team of two, and your partner must be a friend.");
        // The closing rule changes while the choosing tap is still being handled. That tap must
        // not close the panel itself, since the explanation would then go unseen.
        closeOnAnyTouchEnd();
    }

    engine::Ref<NpcChoicePanel> panel_;
};

const Catalogue screens("npc_panel",
                        {
                            {"choices", "Tap the marriage or the mentoring NPC", Setting::Bare,
                             [](ScreenTest& test) { test.show(engine::make<TalkPanel>()); }},
                            {"explanation", "Tap the marriage NPC > a choice that is refused", Setting::Bare,
                             [](ScreenTest& test) {
                                 auto* talk = test.show(engine::make<TalkPanel>());
                                 // The explanation is reached through a choice, so the screen
                                 // needs this tap and cannot be opened directly.
                                 test.tap("text:Propose");
                                 (void)talk;
                             }},
                        });

class NpcPanel : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        enter(Setting::Bare);
    }
};

TEST_F(NpcPanel, ChoicesStandFiftyApartUnderTheIntro)
{
    auto* talk = show(engine::make<TalkPanel>());
    const NpcChoicePanel& panel = talk->panel();
    EXPECT_EQ(panel.size(), ui::pictureSize("task/bg0.png") * 1.55f);

    const auto* name = panel.childByTag(NpcChoicePanel::kNameTag);
    ASSERT_NE(name, nullptr);
    EXPECT_FLOAT_EQ(name->box().x, 310);
    EXPECT_FLOAT_EQ(name->box().center().y, 336.35f);
    const auto* head = panel.childByTag<engine::Sprite>(NpcChoicePanel::kHeadTag);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->picture(), kHead);
    EXPECT_FLOAT_EQ(head->box().x, 31);
    // Half its unscaled height under the panel's top.
    EXPECT_FLOAT_EQ(head->box().center().y, panel.height() - head->height() / 2);

    std::vector<Vec2> middles;
    for (const char* caption : {"text:Propose", "text:Post a notice", "text:The wedding rules"}) {
        const Node* choice = find(caption)->parent();
        EXPECT_EQ(choice->size(), NpcChoicePanel::kChoiceSize);
        // The choices sit deeper in the tree than the panel's children, so their world boxes are
        // brought back into panel coordinates before they are compared.
        middles.push_back(panel.toLocal(choice->worldBox().center()));
        EXPECT_FLOAT_EQ(panel.toLocal(choice->worldBox().origin()).x, 356.5f);
    }
    ASSERT_EQ(middles.size(), 3u);
    EXPECT_FLOAT_EQ(middles[0].y - middles[1].y, 50);
    EXPECT_FLOAT_EQ(middles[1].y - middles[2].y, 50);
    // The arrow 14 from the choice's left end, the caption 5 right of the arrow.
    const Node* caption = find("text:Propose");
    const Node* choice = caption->parent();
    // Starts from the last child and then prefers a sprite that shows the arrow picture, so the
    // order of the choice's children does not matter.
    const auto* arrow = dynamic_cast<const engine::Sprite*>(choice->children().back().get());
    for (const auto& child : choice->children()) {
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            sprite && sprite->picture() == "task/arr.png")
            arrow = sprite;
    }
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->box().x, 14);
    // Measured from the arrow's right edge, so the gap holds whatever the width of the arrow's
    // picture.
    EXPECT_FLOAT_EQ(caption->box().x, arrow->box().right() + 5);
}

TEST_F(NpcPanel, ATouchEndingOutsideTheContentClosesItButNotOneJustAboveIt)
{
    auto* talk = show(engine::make<TalkPanel>());
    // Closing takes the modal out of its parent, which may drop the last reference. This one keeps
    // it alive so that its parent can still be asked for.
    const engine::Ref<Node> kept(talk);
    const engine::Rect content = talk->panel().content().worldBox();
    tap({content.center().x, content.top() + 10});
    EXPECT_NE(talk->parent(), nullptr);
    tap(content.center());
    EXPECT_NE(talk->parent(), nullptr);
    // The slack does not help here: 10 to the left of the content is already outside.
    tap({content.x - 10, content.center().y});
    EXPECT_EQ(talk->parent(), nullptr);
}

TEST_F(NpcPanel, AnExplanationReplacesTheChoicesAndAnyTouchThenCloses)
{
    auto* talk = show(engine::make<TalkPanel>());
    const engine::Ref<Node> kept(talk);
    tap("text:Post a notice");
    EXPECT_THAT(talk->chosen, ElementsAre(kNotice));
    const NpcChoicePanel& panel = talk->panel();
    EXPECT_TRUE(panel.explaining());
    EXPECT_FALSE(shows("text:Propose"));
    EXPECT_TRUE(shows("text:You need a team"));
    // The explanation replaces what stood in the content, while the speaker's head and name are
    // children of the panel and stay.
    EXPECT_NE(panel.childByTag(NpcChoicePanel::kHeadTag), nullptr);
    EXPECT_NE(panel.childByTag(NpcChoicePanel::kNameTag), nullptr);
    const Node* hint = nullptr;
    // The closing hint is looked up by its type, and the last label among the content's direct
    // children is taken.
    for (const auto& child : panel.content().children()) {
        if (dynamic_cast<const engine::Label*>(child.get()))
            hint = child.get();
    }
    ASSERT_NE(hint, nullptr);
    EXPECT_FLOAT_EQ(hint->box().y, 77.5f);
    EXPECT_FLOAT_EQ(hint->box().center().x, panel.width() / 2);

    // The same touch in the middle of the content left the panel open while it showed its choices.
    tap(panel.content().worldBox().center());
    EXPECT_EQ(talk->parent(), nullptr);
}

} // namespace
