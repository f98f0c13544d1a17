/*
 * Builds a message frame from a title with a close button, a content area and a bottom row of
 * buttons, all hung on inner_. The confirm button reports words_ to the delegate and closes the
 * frame, while the cancel and title buttons only close it. A caller sets the delegate and the
 * words on the frame that open or create returns.
 */
#include "dialogs/CCTipFrame.h"

#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "gamebase/Text.h"

using engine::Size;

namespace {

constexpr TextId kConfirm{109};
constexpr TextId kCancel{54};
constexpr Size kSize{357, 250};

} // namespace

CCTipFrame::CCTipFrame(int level) : Modal(ui::Priority{engine::kMenuPriority})
{
    setLevel(level);
}

CCTipFrame* CCTipFrame::open(int level, std::string_view text, Node* extra, Buttons style)
{
    return ui::openDialog(create(level, text, extra, style));
}

CCTipFrame* CCTipFrame::create(int level, std::string_view text, Node* extra, Buttons style)
{
    auto* frame = engine::make<CCTipFrame>(level);
    return frame->init(text, extra, style) ? frame : nullptr;
}

bool CCTipFrame::init(std::string_view text, Node* extra, Buttons style)
{
    setSize(kSize);
    // Half the size is taken off to get from the wanted middle to the lower left corner: 400 -
    // 178.5 = 221.5 and 240 - 125 = 115.
    setPosition(engine::Vec2{400, 240} - kSize.center());
    inner_ = ui::layer(this, {.size = kSize});
    auto* title = CCWinTitleNode::create(
        "comm/sure.png", [this] { TipBtnClose(); }, menuPriority());
    // The title lies half its height below 230, so at 210 when it is 40 high. Its z of 1 keeps it
    // above the panel that is added after it.
    ui::add(inner_, title, {.at = {0, 230 - title->height() / 2}, .z = 1});
    ui::panel(inner_, "roleinfo/bagk.png",
              {.size = {340, 190}, .insets = {9, 9, 36, 36}, .at = {kSize.width / 2, 0}, .anchor = ui::kBottom});
    addContent(text, extra);
    setBtn(style);
    return true;
}

void CCTipFrame::addContent(std::string_view text, Node* extra)
{
    auto* content = ui::layer(inner_, {.size = Size{330, 120}, .at = {10, 60}});
    ui::sprite(content, "roleinfo/banmianbg.png", {.stretch = {327, 119}, .at = {165, 65}});
    if (!text.empty())
        ui::richText(content, text, {.size = 14, .box = {270, 100}, .spacing = 6, .at = ui::kCentered});
    content->addChild(extra);
    ui::sprite(content, "roleinfo/aoline.png", {.stretch = {320, 0}, .at = {content->width() / 2, 2}});
}

void CCTipFrame::setBtn(Buttons style)
{
    auto* row = ui::layer(inner_, {.size = Size{330, 60}, .at = {13, 5}});
    ui::sprite(row, "roleinfo/fgttl.png", {.stretch = {327, 50}, .at = ui::kCentered});
    auto* menu = ui::menu(row, {.size = row->size()});
    // The buttons have no sound of their own because the handlers play the click.
    const auto addButton = [&](TextId caption, float share, engine::MenuCallback onTap) {
        ui::button(menu, {.skin = ui::kTeamBtn,
                          .caption = text(caption),
                          .fontSize = 15,
                          .at = {share * row->width(), row->height() / 2},
                          .sound = ui::Sound::None,
                          .onTap = std::move(onTap)});
    };
    // A single button stands in the middle, at 165 of 330. With two, confirm is on the right at
    // 247.5 and cancel on the left at 82.5.
    if (style != Buttons::None)
        addButton(kConfirm, style == Buttons::Ok ? 0.5f : 0.75f, [this] { TipBtnSure(); });
    if (style == Buttons::OkCancel)
        addButton(kCancel, 0.25f, [this] { TipBtnClose(); });
}

void CCTipFrame::TipBtnSure()
{
    // The delegate may remove the frame during the report, and close() still needs it afterwards.
    engine::keepForFrame(this);
    ui::play(ui::Sound::Click);
    if (delegate_)
        delegate_->report(words_);
    close();
}

void CCTipFrame::TipBtnClose()
{
    ui::play(ui::Sound::Click);
    close();
}
