/*
 * Runs a box through two stages. At first it shows a heading with a confirm and a cancel button,
 * and the first confirm calls the first delegate. `runText` starts the second stage: it builds a
 * list, swaps the buttons for a single disabled confirm and starts a timer that adds a text per
 * tick. When the texts run out, the timer stops and the button is enabled; tapping it calls the
 * second delegate and closes the box.
 */
#include "dialogs/DialogShowTips.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "gamebase/Text.h"

#include <algorithm>

using engine::MenuItem;
using engine::Size;

namespace {

constexpr TextId kConfirm{109};
constexpr TextId kCancel{54};
// The buttons are not kept as members; `setBtnStates` and `onShowTips` find them in the menu by
// these tags, so the tags must stay distinct.
constexpr int kMenuTag = 100;
constexpr int kFirstConfirmTag = 200;
constexpr int kCancelTag = 300;
constexpr int kSecondConfirmTag = 400;

constexpr Size kBoxSize{300, 300};
constexpr Size kListSize{256, 186};
constexpr float kFontSize = 14;
constexpr int kLineSpacing = 5;
constexpr float kLineLength = 288;
constexpr float kRevealSeconds = 0.3f;
constexpr std::string_view kRevealTimer = "reveal";

// Used both to measure and to add texts, so the heights summed for the container match what is
// laid out later. A line takes 14 + 5 = 19.
CCRichText* listText(std::string_view text, float width, engine::Color color)
{
    return ui::richText(
        nullptr, text,
        {.size = kFontSize, .color = color, .box = {width, kFontSize + kLineSpacing}, .spacing = kLineSpacing});
}

} // namespace

DialogShowTips::DialogShowTips() : Modal(ui::Priority{-130}, ui::dim(150)) {}

DialogShowTips* DialogShowTips::open(std::string_view text)
{
    return ui::openDialog(create(text));
}

DialogShowTips* DialogShowTips::create(std::string_view text)
{
    auto* dialog = engine::make<DialogShowTips>();
    return dialog->initWithData(text) ? dialog : nullptr;
}

bool DialogShowTips::initWithData(std::string_view text)
{
    const auto [width, height] = kBoxSize;
    box_ = ui::layer(this, {.size = kBoxSize, .at = ui::kCentered});
    ui::cover(*box_, "roleinfo/bagk.png", {11, 11, 32, 30});
    const auto* heading = ui::richText(box_, text,
                                       {.size = 15,
                                        .box = {kListSize.width, kFontSize + kLineSpacing},
                                        .spacing = kLineSpacing,
                                        .at = {width / 2, height - 11},
                                        .anchor = ui::kTop});
    // The line follows the heading's height: a heading 40 high hangs from 289 down to 249, and the
    // line lies at 247.
    ui::sprite(box_, "roleinfo/tuline.png",
               {.stretch = {kLineLength, 0}, .at = {width / 2, height - 13 - heading->height()}});
    ui::sprite(box_, "roleinfo/aoline.png", {.stretch = {kLineLength, 0}, .at = {width / 2, 55}});
    addButtons();
    return true;
}

void DialogShowTips::addButtons()
{
    menu_ = ui::menu(box_, {.size = Size{kBoxSize.width, 45}, .tag = kMenuTag, .at = {0, 7}});
    const auto addButton = [this](TextId caption, int tag, float share, engine::MenuCallback onTap) {
        auto* button = ui::button(menu_, {.skin = ui::kTeamBtn,
                                          .tag = tag,
                                          .at = {share * menu_->width(), menu_->height() / 2},
                                          .sound = ui::Sound::Click,
                                          .onTap = std::move(onTap)});
        ui::add(button, CCLableWithStroke::create(text(caption), kFontSize), {.at = ui::kCentered});
        return button;
    };
    // Shares of the 300 wide menu: confirm at 75, cancel at 225 and the later confirm at 150, in
    // the middle.
    addButton(kConfirm, kFirstConfirmTag, 0.25f, [this] { onSureFirst(); });
    addButton(kCancel, kCancelTag, 0.75f, [this] { onClose(); });
    MenuItem* second = addButton(kConfirm, kSecondConfirmTag, 0.5f, [this] { onSureSecond(); });
    // Hidden until `runText`, and disabled until the last text has appeared, so the box can't be
    // confirmed halfway through.
    second->setEnabled(false);
    second->setVisible(false);
}

// Lays out each text in a temporary node just to read its height, so the cost grows with the
// texts. With none it returns 0.
float DialogShowTips::getAllTextHeight(float width) const
{
    float height = 0;
    for (const std::string& text : texts_)
        height += listText(text, width, engine::kWhite)->height();
    return height;
}

void DialogShowTips::runText(std::vector<std::string> texts)
{
    texts_ = std::move(texts);
    nextText_ = 0;
    // The texts must be stored before this, as they are what is measured. The container is at
    // least as high as the view, so short lists start at its top: three lines of 19 need 57, yet
    // the cursor starts at 186.
    cursor_ = std::max(getAllTextHeight(kListSize.width), kListSize.height);
    // A further call drops the earlier list with its texts before the new one is made.
    box_->removeChild(list_);
    list_ = ui::scroll(box_, ui::node(nullptr, {.size = Size{kListSize.width, cursor_}}),
                       {.size = kListSize, .at = {22, 58}});
    setBtnStates();
    registrations().timers().every(kRevealTimer, kRevealSeconds, [this](float) { onShowTips(); });
}

void DialogShowTips::setBtnStates()
{
    menu_->childByTag(kFirstConfirmTag)->setVisible(false);
    menu_->childByTag(kCancelTag)->setVisible(false);
    menu_->childByTag(kSecondConfirmTag)->setVisible(true);
}

// Needs the list and cursor that `runText` sets up. The cursor moves down by the text's height
// before placing: from 186, a text 38 high goes at 148, and the next one continues from there.
void DialogShowTips::addText(const std::string& text, engine::Color color)
{
    CCRichText* added = listText(text, kListSize.width, color);
    cursor_ -= added->height();
    ui::place(list_, added, {.at = {0, cursor_}});
}

void DialogShowTips::onShowTips()
{
    // The end is checked before adding, so the button is enabled one tick after the last text:
    // three texts appear at about 0.3, 0.6 and 0.9 seconds, and the button follows at 1.2. An
    // empty list enables it on the first tick.
    if (nextText_ == texts_.size()) {
        registrations().timers().cancel(kRevealTimer);
        menu_->childByTag<MenuItem>(kSecondConfirmTag)->setEnabled(true);
        return;
    }
    addText(texts_[nextText_++], engine::kGreen);
    // Scrolls once the revealed part is higher than the view. In a 400 high container with the
    // cursor at 200, 200 exceeds 186, so the offset of -200 brings the newest text to the view's
    // bottom edge.
    if (list_->contentSize().height - cursor_ > kListSize.height)
        list_->setContentOffset({0, -cursor_});
}

void DialogShowTips::setTextInLayer()
{
    for (const std::string& text : texts_)
        addText(text, engine::kWhite);
}

void DialogShowTips::onSureFirst()
{
    if (firstDelegate_)
        firstDelegate_->Invoke(this);
}

void DialogShowTips::onSureSecond()
{
    // The delegate receives the box and might remove it, so it is kept alive for the `close`
    // below.
    engine::keepForFrame(this);
    if (secondDelegate_)
        secondDelegate_->Invoke(this);
    close();
}

void DialogShowTips::onClose()
{
    close();
}
