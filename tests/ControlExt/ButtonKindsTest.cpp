// What the screens' buttons and tabs do when they are touched, across the screens that share a kind: buttons that keep
// their size while pressed, tabs whose chosen caption has a colour of its own, and the sound of each tap.

#include "ControlExt/ui/Buttons.h"
#include "engine/ControlButton.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Selector.h"
#include "gamebase/VXGameAudioManager.h"
#include "support/Catalogue.h"

#include <fmt/format.h>
#include <functional>
#include <gmock/gmock.h>

using engine::Color;
using engine::Node;
using engine::Vec2;
using testing::ElementsAreArray;

namespace {

const ScreenRow* rowNamed(const std::string& name)
{
    for (const ScreenRow& row : Catalogue::rows()) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

class ButtonKinds : public ScreenTest {
protected:
    void openRow(const std::string& name)
    {
        const ScreenRow* row = rowNamed(name);
        ASSERT_NE(row, nullptr) << "no catalogue row " << name;
        enter(row->setting);
        row->open.steps(*this);
        settle();
    }
};

bool isButton(const Node& node)
{
    return dynamic_cast<const engine::ControlButton*>(&node) || dynamic_cast<const engine::MenuItem*>(&node);
}

// The button that a picture or a caption belongs to.
Node* buttonOf(Node* node)
{
    while (node && !isButton(*node))
        node = node->parent();
    return node;
}

bool isEnabled(const Node& button)
{
    if (const auto* control = dynamic_cast<const engine::ControlButton*>(&button))
        return control->isEnabled();
    return static_cast<const engine::MenuItem&>(button).isEnabled();
}

bool isPressed(const Node& button)
{
    if (const auto* control = dynamic_cast<const engine::ControlButton*>(&button))
        return control->isHighlighted();
    return static_cast<const engine::MenuItem&>(button).isSelected();
}

std::string describe(const Color& color)
{
    return fmt::format("({}, {}, {})", color.r, color.g, color.b);
}

// A control button of the kit keeps its size while pressed unless it asks to swell, as the engine's own does.
TEST_F(ButtonKinds, AControlButtonSwellsWhilePressedOnlyWhenItAsks)
{
    enter(Setting::Bare);
    for (const bool zoom : {false, true}) {
        auto* button = ui::controlButton(
            stage(), {.skin = ui::kBtn3, .size = {95, 35}, .at = {640, 360}, .scale = 0.8f, .zoom = zoom});
        press({640, 360});
        ASSERT_TRUE(button->isHighlighted());
        EXPECT_FLOAT_EQ(button->scaleX(), zoom ? 0.88f : 0.8f) << "zoom " << zoom;
        release();
        EXPECT_FLOAT_EQ(button->scaleX(), 0.8f);
        button->removeFromParent();
    }
}

// Buttons that their screens build with "no zoom": the screen, and pictures or classes that find them there.
struct UnzoomedButtons {
    std::string row;
    std::vector<std::string> selectors;
};

const UnzoomedButtons kUnzoomed[] = {
    {"main_new_item", {"picture:commBtn/btn3_n.png", "picture:commBtn/close_n.png"}},
    {"settings_lock_set", {"picture:commBtn/close_n.png", "picture:commBtn/btn6_n.png"}},
    {"role_bag", {"picture:roleinfo/pm.png"}},
    {"role_figure", {"picture:roleinfo/add_n.png", "picture:roleinfo/btnn.png"}},
    {"role_on_a_pet",
     {"picture:roleinfo/add_n.png", "picture:pet/bzn.png", "picture:equip/WXZHK.png", "picture:pet/type1.png",
      "picture:pet/1.png"}},
    {"role_mount", {"picture:commBtn/btn4_n.png"}},
    {"role_titles", {"picture:commBtn/close_n.png"}},
    {"role_skills", {"picture:roleinfo/sj.png"}},
    {"role_pet_skill_description", {"picture:commBtn/btn3_n.png"}},
    {"pets_feed", {"picture:pet/select_all_n.png", "picture:commBtn/btn7_n.png"}},
    {"pets_inheritance_priced", {"picture:pet/jc.png", "picture:pet/btnn.png"}},
    {"friends_add", {"picture:commBtn/close_n.png", "picture:commBtn/btn3_n.png"}},
    {"friends_gift", {"picture:commFrame/input.png", "picture:commBtn/close_n.png"}},
    {"guidance_level", {"picture:commBtn/close_n.png", "picture:commBtn/btn3_n.png"}},
    {"pk_node_player", {"class:ControlButton"}},
};

class UnzoomedButtonTest : public ButtonKinds, public testing::WithParamInterface<UnzoomedButtons> {};

TEST_P(UnzoomedButtonTest, KeepsItsSizeWhilePressed)
{
    openRow(GetParam().row);
    ASSERT_FALSE(HasFatalFailure());
    for (const std::string& selector : GetParam().selectors) {
        std::vector<engine::WeakRef<Node>> buttons;
        for (Node* match : findAll(selector)) {
            if (Node* button = buttonOf(match); button && isEnabled(*button))
                buttons.emplace_back(button);
        }
        ASSERT_FALSE(buttons.empty()) << "no button for " << selector;
        int pressed = 0;
        for (const auto& button : buttons) {
            if (!button)
                continue;
            const Vec2 scale{button->scaleX(), button->scaleY()};
            const std::string name = engine::classOf(*button) + " of " + selector;
            press(button->toWorld(button->size().center()));
            ASSERT_TRUE(button);
            // One under another window takes no touch, as for the player.
            if (isPressed(*button))
                ++pressed;
            EXPECT_EQ(button->scaleX(), scale.x) << name << " swells while pressed";
            EXPECT_EQ(button->scaleY(), scale.y) << name << " swells while pressed";
            // Let go away from the button, so that it does nothing.
            moveTo({-100, -100});
            release();
        }
        EXPECT_GT(pressed, 0) << "no button of " << selector << " took a touch";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, UnzoomedButtonTest, testing::ValuesIn(kUnzoomed),
                         [](const auto& info) { return info.param.row; });

// Tabs on "commBtn/pagemenu1.png", chosen on "commBtn/pagemenu2.png", whose caption turns from the plain brown to the
// chosen one.
constexpr Color kTabInk{143, 88, 0};
constexpr Color kChosenTabInk{104, 46, 0};
constexpr std::string_view kTabPicture = "commBtn/pagemenu1.png";

std::vector<engine::MenuItemSprite*> pageTabs(Node& node)
{
    std::vector<engine::MenuItemSprite*> found;
    if (!node.isVisible())
        return found;
    if (auto* tab = dynamic_cast<engine::MenuItemSprite*>(&node);
        tab && tab->normalImage() && engine::pictureOf(*tab->normalImage()) == kTabPicture)
        found.push_back(tab);
    for (const auto& child : node.children()) {
        for (auto* tab : pageTabs(*child))
            found.push_back(tab);
    }
    return found;
}

const engine::Label* firstLabel(const Node& node)
{
    for (const auto& child : node.children()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child.get()))
            return label;
    }
    for (const auto& child : node.children()) {
        if (const auto* label = firstLabel(*child))
            return label;
    }
    return nullptr;
}

// The caption that the player sees on the tab: on its shown face, or on the tab itself.
const engine::Label* shownCaption(const engine::MenuItemSprite& tab)
{
    const Node* face = tab.isSelected() && tab.selectedImage() ? tab.selectedImage() : tab.normalImage();
    if (const auto* label = face ? firstLabel(*face) : nullptr)
        return label;
    for (const auto& child : tab.children()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child.get()))
            return label;
    }
    return nullptr;
}

class ChosenTabTest : public ButtonKinds, public testing::WithParamInterface<std::string> {};

TEST_P(ChosenTabTest, ShowsTheChosenCaptionInItsOwnColour)
{
    openRow(GetParam());
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t count = pageTabs(stage()).size();
    ASSERT_GE(count, 1u) << "the screen shows no page tabs";
    for (std::size_t index = 0; index < count; ++index) {
        auto tabs = pageTabs(stage());
        ASSERT_EQ(tabs.size(), count);
        const int tag = tabs[index]->tag();
        tap(tabs[index]);
        settle();
        tabs = pageTabs(stage());
        ASSERT_EQ(tabs.size(), count);
        for (const auto* tab : tabs) {
            const auto* caption = shownCaption(*tab);
            ASSERT_NE(caption, nullptr) << "tab " << tab->tag() << " has no caption";
            const bool chosen = tab->tag() == tag;
            EXPECT_EQ(tab->isSelected(), chosen) << "after tab " << tag << ", tab " << tab->tag();
            EXPECT_EQ(describe(caption->color()), describe(chosen ? kChosenTabInk : kTabInk))
                << "after tab " << tag << ", the caption \"" << caption->text() << "\" of tab " << tab->tag();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ChosenTabTest,
                         testing::Values("role_titles", "market_buy", "shop_goods", "mail_inbox", "gang_info",
                                         "team_own", "seven_days_goals", "achieve_level", "exchange_band",
                                         "rank_level"));

// Without a guild the guild window's one tab carries its caption in the chosen colour on either face.
TEST_F(ButtonKinds, TheGuildWindowsOnlyTabReadsInTheChosenColour)
{
    openRow("gang_list");
    ASSERT_FALSE(HasFatalFailure());
    const auto tabs = pageTabs(stage());
    ASSERT_EQ(tabs.size(), 1u);
    for (const Node* face : {tabs[0]->normalImage(), tabs[0]->selectedImage()}) {
        ASSERT_NE(face, nullptr);
        const auto* caption = firstLabel(*face);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(describe(caption->color()), describe(kChosenTabInk)) << engine::pictureOf(*face);
    }
}

// A tap and the sounds that it makes: the numbers of the effects, none for a silent tap.
struct TapSound {
    std::string name;
    std::string row;
    std::string selector;
    std::vector<int> sounds;
    // What brings the button up, after the row has opened its screen.
    std::function<void(ScreenTest&)> before{};
};

void sweepOnce(ScreenTest& test)
{
    test.tap("picture:saodang_start.png");
    test.settle();
    test.seconds(5);
}

const TapSound kTapSounds[] = {
    {"sweep", "instanced_sweep", "picture:saodang_start.png", {1}},
    {"sweep_reward", "instanced_sweep", "class:CCArticleWithCount", {}, sweepOnce},
    {"chooser_pet", "pets_chooser", "tag:9002", {}},
    {"mail_tab", "mail_inbox", "tag:1", {1}},
    {"rank_tab", "rank_level", "tag:2", {3}},
    {"add_friend_close", "friends_add", "picture:commBtn/close_n.png", {2}},
    {"add_friend_add", "friends_add", "picture:commBtn/btn3_n.png", {1}},
    {"delete_friend_ok", "friends_delete", "picture:commBtn/sure.png", {1}},
    {"delete_friend_cancel", "friends_delete", "picture:commBtn/cancel.png", {1}},
    {"gift_field", "friends_gift", "picture:commFrame/input.png", {}},
    {"gift_arrow", "friends_gift", "picture:comm/down.png", {1}},
    {"gift_close", "friends_gift", "picture:commBtn/close_n.png", {1}},
    {"gift_list_row", "friends_gift_friends", "text:Alder", {1}},
    {"ride", "role_mount", "picture:commBtn/btn4_n.png", {1}},
    // The title window that it opens activates its first tab as a tap on it does.
    {"change_title", "role_figure", "picture:roleinfo/btnn.png", {1, 3}},
    // The answer activates the chosen skill again, which clicks as a touch on it does.
    {"skill_upgrade", "role_skills", "picture:roleinfo/sj.png", {1, 1}},
    {"title_use", "role_titles", "picture:roleinfo/use.png", {1}},
    {"title_row", "role_titles", "picture:mail/bg_email.png", {}},
    {"title_tab", "role_titles", "text:Relations", {3}},
    {"title_close", "role_titles", "picture:commBtn/close_n.png", {2}},
    {"skill_book_row", "role_skill_books", "picture:roleinfo/aoline.png", {}},
    {"chooser_confirm", "pets_chooser", "picture:commBtn/sure.png", {1}},
    // The answer rebuilds the level buttons, and choosing the level again plays the tab's sound.
    {"vip_take", "vip_levels", "picture:vip/take.png", {1, 3}},
    {"daily_go", "daily_calendar", "picture:commBtn/btn6_n.png", {1}},
    {"daily_cell", "daily_calendar", "picture:NewTask/ntask_kuang2.png", {}},
    {"daily_tab", "daily_calendar", "tag:41001", {3}},
    {"activity_notice_go", "guidance_activity_notice", "picture:commBtn/btn3_n.png", {1}},
    {"ten_turns_again", "welfare_wheel_ten_turns", "picture:commBtn/btn6_n.png", {1}},
    {"exchange", "exchange_band", "picture:dbdr/exchange.png", {1}},
    {"exchange_article", "exchange_band", "class:CCArticleWithCount", {}},
    {"login_box", "rewards_login_box_first_day", "picture:fqmm/receive.png", {1}},
    {"login_box_article", "rewards_login_box_first_day", "class:CCArticleWithCount", {}},
    {"accrued_article", "rewards_accrued", "class:CCArticleWithCount", {}},
    {"dice_create", "dice_room_lobby", "text:Create", {1}},
    {"dice_refresh", "dice_room_lobby", "text:Refresh", {1}},
    {"dice_enter", "dice_room_lobby", "text:Enter", {1}},
    {"invite_rules", "invite_friends", "text:Rules", {1}},
    {"invite_rules_ok", "invite_rules", "picture:set/iknow.png", {1}},
    {"query_pet_type", "query_info_pet", "picture:pet/type3.png", {1}},
    // The day clicks; a group of its goals is taken without a sound.
    {"seven_days_group_tab", "seven_days_goals", "tag:57302", {}},
    {"market_sort", "market_buy", "picture:trade/down.png", {1}},
    {"team_purpose_heading", "team_own", "picture:team/btn_n.png", {1}},
    {"journal_next_section", "tasks_journal_story", "tag:21005", {1}},
    {"envelope_shares", "red_envelope_send", "text:10", {}},
    // The talk's handler plays the click itself.
    {"npc_choice", "npc_talk_hand_in", "text:What do you need?", {1}},
};

class TapSoundTest : public ButtonKinds, public testing::WithParamInterface<TapSound> {};

TEST_P(TapSoundTest, PlaysWhatItsScreenNames)
{
    openRow(GetParam().row);
    ASSERT_FALSE(HasFatalFailure());
    if (GetParam().before)
        GetParam().before(*this);
    Node* target = buttonOf(find(GetParam().selector));
    ASSERT_NE(target, nullptr) << "no button for " << GetParam().selector;
    auto& audio = *VXGameAudioManager::getInstance();
    audio.stopEffect(VXGameAudioManager::kAllEffects);
    tap(target);
    EXPECT_THAT(audio.recentEffects(), ElementsAreArray(GetParam().sounds));
}

INSTANTIATE_TEST_SUITE_P(Screens, TapSoundTest, testing::ValuesIn(kTapSounds),
                         [](const auto& info) { return info.param.name; });

// A screen that opens on a tab activates it as a tap on it would, with the tap's sound, unless the screen opens in
// silence.
struct OpeningSound {
    std::string row;
    std::vector<int> sounds;
};

const OpeningSound kOpeningSounds[] = {
    {"team_own_alone", {3}},
    {"rank_level", {3}},
    {"mail_inbox", {1}},
    {"role_titles", {3}},
    {"exchange_band", {3}},
    // The day to open on; the first group of its goals follows in silence.
    {"seven_days_goals", {3}},
    {"chat_window", {1}},
    // Opened at a chat, the window takes that tab as a tap on it does.
    {"chat_window_world", {1, 1}},
    {"settings_support", {}},
    {"daily_calendar", {}},
};

class OpeningSoundTest : public ButtonKinds, public testing::WithParamInterface<OpeningSound> {};

TEST_P(OpeningSoundTest, IsWhatATapOnItsStartTabPlays)
{
    const ScreenRow* row = rowNamed(GetParam().row);
    ASSERT_NE(row, nullptr) << "no catalogue row " << GetParam().row;
    enter(row->setting);
    settle();
    auto& audio = *VXGameAudioManager::getInstance();
    audio.stopEffect(VXGameAudioManager::kAllEffects);
    row->open.steps(*this);
    settle();
    EXPECT_THAT(audio.recentEffects(), ElementsAreArray(GetParam().sounds));
}

INSTANTIATE_TEST_SUITE_P(Screens, OpeningSoundTest, testing::ValuesIn(kOpeningSounds),
                         [](const auto& info) { return info.param.row; });

} // namespace
