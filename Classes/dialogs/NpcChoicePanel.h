#pragma once

// The talk panel of an NPC: "task/bg0.png" enlarged, the speaker's head and name, a text under the name and choices of
// 390 × 40 with an arrow and a caption. The marriage and mentoring NPCs list their own choices on it, and the
// script-driven talk of CCTaskLayer builds its menu from the same pieces. In explanation mode the choices give way to a
// text and the hint to tap on.
//
//     auto* panel = ui::add(this, NpcChoicePanel::create(), {.at = ui::kCentered, .anchor = ui::kMiddle});
//     panel->showSpeaker(NpcChoicePanel::folderOf(npcId) + "/head.png", npc->name);
//     const auto* intro = panel->addText(panel->content(), text(kIntro), {534.75f, 65});
//     panel->addChoices({{kProposeTag, text(kPropose)}, {kRulesTag, text(kRules)}}, intro->y() - 31,
//                       [this](int tag) { onChoice(tag); });
//     closeOnTouchEndedOutside(panel->content(), NpcChoicePanel::kSlack);   // in a ui::Modal at -128
//     ...
//     panel->explain(text(kWhyNot));
//     closeOnAnyTouchEnd();

#include "engine/MenuItem.h"
#include "engine/Node.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Label;
class Menu;
} // namespace engine
class CCRichText;

// How a panel shows its speaker.
struct NpcSpeakerLook {
    float nameSize = 26;
    // The scaled head hangs from the panel's top; else its middle lies half its unscaled height under the top.
    bool headHangs = false;
};

// A piece of a choice's caption.
struct NpcCaption {
    std::string text;
    engine::Color color{93, 61, 9};
    // Over a dark copy of itself: a bright caption on the light plate.
    bool shadow = false;
};

// Where a choice's arrow and caption stand.
struct NpcChoiceLook {
    float arrowLeft = 14; // From the choice's left end to the arrow's.
    float captionGap = 5; // From the arrow to the first caption.
    float fontSize = 22;
};

// A choice of one caption; the tag tells the handler which.
struct NpcChoice {
    int tag = 0;
    std::string caption;
};

class NpcChoicePanel : public engine::Node {
public:
    static constexpr int kHeadTag = 2005;
    static constexpr int kNameTag = 2009;
    static constexpr float kScale = 1.55f;
    static constexpr float kTextLeft = 310;
    static constexpr engine::Size kChoiceSize{390, 40};
    // The panels that close on a touch ending outside their content count it this much taller.
    static constexpr engine::Size kSlack{0, 20};
    static constexpr engine::Color kTextColor{93, 61, 9};
    // The menus of the choices; the panels swallow touches at -128.
    static constexpr int kChoicePriority = -130;

    using SpeakerLook = NpcSpeakerLook;
    using Caption = NpcCaption;
    using ChoiceLook = NpcChoiceLook;
    using Choice = NpcChoice;

    static NpcChoicePanel* create();
    bool initSelf();

    // "npc/npc_N" for a person, "monster/monster_N" for any other kind; empty when the NPC table lacks the NPC.
    static std::string folderOf(int npcId);

    // Covers the panel; what `explain` empties. Head and name stay.
    engine::Node& content() const { return *content_; }

    // Replaces the head, and the name's text, which starts at 310.
    void showSpeaker(std::string_view head, std::string_view name, const SpeakerLook& look = {});
    // Where texts under the name start: the name's left end.
    float textLeft() const;
    // A rich text whose top lies at 305.35, from `textLeft`; `holder` lies on the panel with the panel's origin.
    CCRichText* addText(engine::Node& holder, std::string_view markup, engine::Size box,
                        std::optional<int> tag = {}) const;

    // Gives a choice its pictures, arrow and captions; the captions stand in one line.
    static void dress(engine::MenuItemSprite& item, const std::vector<Caption>& captions, const ChoiceLook& look = {});
    // One under another, 50 apart, in a menu on the content whose origin is at (356.5, top). The first stands at the
    // origin with its left end, so that the choices start a little right of the text above them, clear of the head.
    engine::Menu* addChoices(const std::vector<Choice>& choices, float top, std::function<void(int tag)> onChoice);

    // Explanation mode: the content holds only the text and, unless it is left out, the hint.
    void explain(std::string_view markup, bool withHint = true);
    bool explaining() const { return explaining_; }
    // The hint to tap on, centred across the holder with its bottom at `bottom`.
    static engine::Label* addHint(engine::Node& holder, float fontSize, float bottom, std::optional<int> tag = {});

private:
    engine::Ref<engine::Node> content_;
    bool explaining_ = false;
};
