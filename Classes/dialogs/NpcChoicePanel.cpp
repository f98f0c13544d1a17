/*
 * Lays out a panel on which a speaker is shown with text or a column of choices. The head and name
 * are children of the panel itself, while choices and explanations go into `content_`, so
 * `explain` can clear those and leave the speaker standing. Text is aligned with the name's left
 * edge, so `showSpeaker` should come before `addText` where a name is wanted.
 */
#include "dialogs/NpcChoicePanel.h"

#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "gamebase/Text.h"
#include "logic/map/VXGameNpcMgr.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;

namespace {

constexpr std::string_view kBackground = "task/bg0.png";
constexpr float kHeadLeft = 31;
constexpr float kNameY = 336.35f;
constexpr float kTextTop = 305.35f;
constexpr float kExplanationWidth = 534.75f;
constexpr float kChoicesX = 356.5f;
constexpr float kChoiceStep = 50;
constexpr float kHintBottom = 77.5f;
constexpr engine::Color kNameColor{28, 161, 1};
constexpr engine::Color kHintColor{148, 128, 94};
constexpr TextId kTapToGoOn{58};

engine::NineSlice* choicePicture(std::string_view picture)
{
    // Makes a new node per call, since a node can have just one parent and the items can't share a
    // picture.
    return ui::panel(nullptr, picture,
                     {.size = NpcChoicePanel::kChoiceSize, .source = {{0, 0}, {33, 31}}, .insets = {{9, 9}, {15, 15}}});
}

} // namespace

NpcChoicePanel* NpcChoicePanel::create()
{
    auto* panel = engine::make<NpcChoicePanel>();
    return panel->initSelf() ? panel : nullptr;
}

bool NpcChoicePanel::initSelf()
{
    setSize(ui::pictureSize(kBackground) * kScale);
    ui::sprite(this, kBackground, {.at = ui::kCentered, .scale = kScale});
    // As large as the scaled panel, so positions computed from the holder's width, as in
    // `addHint`, fit both.
    content_ = ui::node(this, {.size = size()});
    return true;
}

std::string NpcChoicePanel::folderOf(int npcId)
{
    const auto* npc = VXGameNpcMgr::getInstance()->findNpcItemById(npcId);
    // An unknown id gives an empty string, which callers must expect. Otherwise a person with file
    // 7 gives "npc/npc_7", and other types give "monster/monster_7".
    if (!npc)
        return {};
    return npc->type == VXGameNpcItem::kPerson ? fmt::format("npc/npc_{}", npc->file)
                                               : fmt::format("monster/monster_{}", npc->file);
}

void NpcChoicePanel::showSpeaker(std::string_view head, std::string_view name, const SpeakerLook& look)
{
    removeChildByTag(kHeadTag);
    auto* picture = ui::sprite(this, head, {.tag = kHeadTag, .scale = kScale});
    // `height()` is unscaled. With `headHangs`, half the drawn height puts the head's top edge
    // level with the panel's; otherwise half the unscaled height is used, which differs once the
    // scale isn't 1.
    const float drop = look.headHangs ? picture->height() * kScale / 2 : picture->height() / 2;
    picture->setPosition({kHeadLeft + picture->width() * kScale / 2, height() - drop});

    // The head is replaced on each call, but the label is reused, so `look.nameSize` counts just
    // when the label is first made.
    auto* label = childByTag<engine::Label>(kNameTag);
    if (!label)
        label = ui::label(this, "", {.size = look.nameSize, .color = kNameColor, .tag = kNameTag});
    label->setText(name);
    // Placed by its centre, so this must follow `setText`: a name 80 wide is centred 40 to the
    // right of `kTextLeft`, and the left edge stays fixed for names of different length.
    label->setPosition({kTextLeft + label->width() / 2, kNameY});
}

float NpcChoicePanel::textLeft() const
{
    const Node* label = childByTag(kNameTag);
    return label ? label->x() - label->width() / 2 : kTextLeft;
}

CCRichText* NpcChoicePanel::addText(Node& holder, std::string_view markup, Size box, std::optional<int> tag) const
{
    auto* text = ui::richText(holder, markup, {.size = 22, .color = kTextColor, .box = box, .tag = tag, .z = 9});
    // Keeps the top fixed and lets longer text grow downwards: a text 60 high is placed at 305.35
    // - 60 = 245.35.
    text->setPosition({textLeft(), kTextTop - text->height()});
    return text;
}

void NpcChoicePanel::dress(engine::MenuItemSprite& item, const std::vector<Caption>& captions, const ChoiceLook& look)
{
    item.setNormalImage(choicePicture("task/n.png"));
    item.setSelectedImage(choicePicture("task/s.png"));
    auto* arrow = ui::sprite(item, "task/arr.png");
    // The captions start from the arrow's right edge, so it is placed first. An arrow 20 wide with
    // `arrowLeft` 10 is centred at 20 and ends at 30; a `captionGap` of 5 starts the captions at
    // 35.
    arrow->setPosition({arrow->width() / 2 + look.arrowLeft, kChoiceSize.height / 2});
    std::vector<Node*> labels;
    for (const auto& caption : captions)
        labels.push_back(ui::label(nullptr, caption.text,
                                   {.size = look.fontSize, .color = caption.color, .shadow = caption.shadow}));
    ui::lineUp(item, labels, {arrow->x() + arrow->width() / 2 + look.captionGap, kChoiceSize.height / 2});
}

engine::Menu* NpcChoicePanel::addChoices(const std::vector<Choice>& choices, float top,
                                         std::function<void(int tag)> onChoice)
{
    auto* menu = ui::menu(content_, {.at = {kChoicesX, top}, .priority = kChoicePriority});
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const int tag = choices[i].tag;
        // Captures copies of the callback and the tag, so neither the caller's function nor the
        // vector has to outlive this call. With an empty callback a tap does nothing beyond the
        // click sound.
        auto* item = engine::MenuItemSprite::create(nullptr, nullptr, ui::withSound(ui::Sound::Click, [onChoice, tag] {
                                                        if (onChoice)
                                                            onChoice(tag);
                                                    }));
        dress(*item, {{choices[i].caption}});
        // Rows run downwards from `top`: the first three items are at 0, -50 and -100 within the
        // menu.
        ui::add(menu, item, {.tag = tag, .at = {0, -kChoiceStep * static_cast<float>(i)}, .anchor = ui::kLeft});
    }
    return menu;
}

void NpcChoicePanel::explain(std::string_view markup, bool withHint)
{
    explaining_ = true;
    // Removes the choice menu too, as `addChoices` puts it here; pointers to it must not be used
    // afterwards.
    content_->removeAllChildren();
    addText(*content_, markup, {kExplanationWidth, 0});
    if (withHint)
        addHint(*content_, 22, kHintBottom);
}

engine::Label* NpcChoicePanel::addHint(Node& holder, float fontSize, float bottom, std::optional<int> tag)
{
    auto* hint = ui::label(holder, text(kTapToGoOn), {.size = fontSize, .color = kHintColor, .tag = tag});
    // `bottom` is the lower edge, while the label is placed by its centre: 77.5 with a hint 25
    // high gives 90.
    hint->setPosition({holder.width() / 2, bottom + hint->height() / 2});
    return hint;
}
