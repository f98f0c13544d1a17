/*
 * Draws an NPC's talk window from pictures, labels and a menu. buildPanel has to succeed first: it
 * makes panel_, which keeps the background, head and name, and content_, a layer on it that
 * showChoices and showExplanation empty and refill, so a page can change without the frame being
 * rebuilt. When a touch ends, explaining_ and the bounds of content_ decide whether the window
 * closes.
 */
#include "dialogs/marriage/NpcChoicePanel.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "engine/Director.h"
#include "logic/map/VXGameNpcMgr.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kTapToGoOn{58};

constexpr float kScale = 1.55f;
constexpr float kTextLeft = 310;
constexpr float kNameY = 336.35f;
constexpr float kTextTop = 305.35f;
constexpr Size kIntroBox{534.75f, 65};
constexpr Size kChoiceSize{390, 40};
constexpr float kChoiceX = 356.5f;
constexpr float kChoiceStep = 50;
constexpr engine::Color kNameColor{28, 161, 1};
constexpr engine::Color kTextColor{93, 61, 9};
constexpr engine::Color kHintColor{148, 128, 94};

Node* choiceFace(std::string_view picture, const std::string& caption)
{
    // The face has no parent yet, because the menu item takes it over. The arrow is made before
    // the caption, whose x depends on the arrow's width: an arrow 20 wide puts the caption at 14 +
    // 20 + 5 = 39.
    auto* face = ui::panel(nullptr, picture, {.size = kChoiceSize, .source = {0, 0, 33, 31}, .insets = {9, 9, 15, 15}});
    auto* arrow = ui::sprite(face, "task/arr.png", {.at = {14, kChoiceSize.height / 2}, .anchor = ui::kLeft});
    ui::label(
        face, caption,
        {.color = kTextColor, .at = {arrow->x() + arrow->width() + 5, kChoiceSize.height / 2}, .anchor = ui::kLeft});
    return face;
}

} // namespace

bool NpcChoicePanel::buildPanel(int npcId)
{
    npcId_ = npcId;
    const Size picture = ui::pictureSize("task/bg0.png");
    if (picture.width <= 0)
        return false;
    // The node gets the enlarged size but no scale of its own, so whatever is placed in it uses
    // final units. A 600 x 200 picture gives a panel of 930 x 310.
    panel_ = ui::node(
        this,
        {.size = Size{picture.width * kScale, picture.height * kScale}, .at = ui::kCentered, .anchor = ui::kMiddle});
    ui::sprite(panel_, "task/bg0.png", {.at = ui::kCentered, .anchor = ui::kMiddle, .scale = kScale});

    const auto* npc = VXGameNpcMgr::getInstance()->findNpcItemById(npcId);
    // Without its row the panel shows neither head nor name.
    if (npc) {
        const std::string folder = npc->type == VXGameNpcItem::kPerson ? fmt::format("npc/npc_{}", npc->file)
                                                                       : fmt::format("monster/monster_{}", npc->file);
        const std::string head = folder + "/head.png";
        const Size headSize = ui::pictureSize(head);
        // The x adds half of the scaled width, which keeps the head's left edge at 31 for a
        // picture of any width.
        ui::sprite(panel_, head,
                   {.at = {31 + headSize.width * kScale / 2, panel_->height() - headSize.height / 2},
                    .anchor = ui::kMiddle,
                    .scale = kScale});
        ui::label(panel_, npc->name, {.size = 26, .color = kNameColor, .at = {kTextLeft, kNameY}, .anchor = ui::kLeft});
    }
    content_ = ui::layer(panel_, {.size = panel_->size()});
    return true;
}

float NpcChoicePanel::showIntro(const std::string& markup)
{
    auto* intro = ui::richText(
        content_, markup, {.color = kTextColor, .box = kIntroBox, .at = {kTextLeft, kTextTop}, .anchor = ui::kTopLeft});
    return kTextTop - intro->height();
}

void NpcChoicePanel::showChoices(const std::string& intro, const std::vector<Choice>& choices)
{
    // The old page goes first, since the new intro and menu are added to the same layer. Choices
    // hang below the measured intro: one 65 high ends at 240.35, so the first choices stand at
    // 209.35 and 159.35.
    content_->removeAllChildren();
    const float introBottom = showIntro(intro);
    auto* menu = ui::menu(content_, {.size = content_->size(), .priority = kMenuPriority});
    for (int index = 0; index < std::ssize(choices); ++index) {
        const auto& choice = choices[index];
        // The handler keeps its own copy, because the caller's vector may be gone by the time the
        // item is tapped.
        auto onTap = choice.onTap;
        auto* item = engine::MenuItemSprite::create(choiceFace("task/n.png", choice.caption),
                                                    choiceFace("task/s.png", choice.caption),
                                                    ui::withSound(ui::Sound::Click, [onTap] {
                                                        if (onTap)
                                                            onTap();
                                                    }));
        ui::add(menu, item,
                {.tag = choice.tag, .at = {kChoiceX, introBottom - 31 - kChoiceStep * index}, .anchor = ui::kLeft});
    }
}

void NpcChoicePanel::showExplanation(const std::string& markup)
{
    // Nothing sets this back, so the panel stays in explanation mode until it closes.
    explaining_ = true;
    content_->removeAllChildren();
    ui::richText(
        content_, markup,
        {.color = kTextColor, .box = {kIntroBox.width, 0}, .at = {kTextLeft, kTextTop}, .anchor = ui::kTopLeft});
    ui::label(content_, text(kTapToGoOn),
              {.color = kHintColor, .at = {content_->width() / 2, 77.5f}, .anchor = ui::kBottom});
}

void NpcChoicePanel::ccTouchEnded(const engine::Touch& touch)
{
    if (explaining_)
        return close();
    engine::Rect box = content_->worldBox();
    // The area that keeps the panel open is 20 higher than the content, with the same origin and
    // width.
    box = engine::Rect{box.origin(), box.size() + Size{0, 20}};
    if (!box.contains(touch.location))
        close();
}
