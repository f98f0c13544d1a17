/*
 * Takes a gift code from an edit box and sends it to VXGameCDKeyMgr, whose answer comes back later
 * through an observer. initItem registers that observer and builds the box that the handlers share
 * through editBox_, so they work only after it has run. The text stays in the box until the answer
 * arrives.
 */
#include "dialogs/welfare/DialogCDKey.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Prompts.h"
#include "app/bridges/JavaBridges.h"
#include "engine/EditBox.h"
#include "engine/Log.h"
#include "logic/rewards/VXGameCDKeyMgr.h"

using engine::Size;

namespace {

constexpr TextId kEnterCode{893};
constexpr TextId kPaste{894};

constexpr Size kFrameSize{533, 208};
constexpr Size kEditSize{259.6f, 38.8f};
constexpr float kEditMargin = 40;
constexpr int kEditTag = 10000;
constexpr int kMaxLength = 20;
constexpr std::size_t kClipboardBytes = 127;

} // namespace

// Returns null when initItem fails, so the caller gets either a finished dialog or nothing.
DialogCDKey* DialogCDKey::create(int level)
{
    auto* dialog = engine::make<DialogCDKey>(level);
    return dialog->initItem() ? dialog : nullptr;
}

DialogCDKey* DialogCDKey::open(int level)
{
    return ui::openDialog(create(level));
}

bool DialogCDKey::initItem()
{
    registrations() += VXGameCDKeyMgr::getInstance()->regObserver(MakeDelegate(this, &DialogCDKey::onRspCDKeyAward));
    if (!initSelf(kFrameSize, true))
        return false;
    auto& box = frame();
    const auto [width, height] = box.size();

    auto* plate = addTitle("CDKey/title.png");
    ui::sprite(box, "roleinfo/line.png",
               {.stretch = Size{260, 0}, .at = {width / 2, plate->y() - plate->height() / 2 - 4}});

    const float row = height / 2 + 20;
    // Anchored by its right edge. In a frame 533 wide the box runs from 233.4 to 493, so the
    // prompt, set 8 further left, ends at 225.4.
    editBox_ = ui::editBox(box, {.background = "commFrame/input1.png",
                                 .size = kEditSize,
                                 .fontSize = 20,
                                 .color = {240, 240, 15},
                                 .maxLength = kMaxLength,
                                 .tag = kEditTag,
                                 .at = {width - kEditMargin, row},
                                 .anchor = ui::kRight});
    // The prompt ends where the box begins, however long the table's text is.
    ui::label(
        box, text(kEnterCode),
        {.size = 24, .color = {90, 55, 10}, .at = {editBox_->x() - kEditSize.width - 8, row}, .anchor = ui::kRight});
    ui::button(box, {.skin = ui::kBtn3,
                     .caption = text(kPaste),
                     .fontSize = 16,
                     .color = {75, 15, 0},
                     .visible = false,
                     .at = {width - 50, row},
                     .sound = ui::Sound::None,
                     .onTap = [this] { onClickCopy(); }});

    const Size strip{width - 2, height / 3};
    auto* bottom = ui::panel(box, "commFrame/bg_act.png", {.size = strip, .at = {1, 2}, .anchor = engine::Vec2{0, 0}});
    ui::sprite(bottom, "commFrame/light2.png",
               {.stretch = Size{strip.width, 0}, .at = {strip.width / 2, strip.height}});
    ui::button(bottom, {.skin = ui::kBtn4,
                        .picture = "CDKey/get.png",
                        .at = {strip.width / 2, strip.height / 2},
                        .sound = ui::Sound::None,
                        .onTap = [this] { onClickGetAward(); }});
    return true;
}

void DialogCDKey::onClickGetAward()
{
    // The button is made with Sound::None, so the click is played here, also when the box turns
    // out to be empty.
    ui::play(ui::Sound::Click);
    const std::string code = editBox_->text();
    // An empty box is the one case stopped here, with a tip and no request; any other text goes to
    // the manager, which has to judge it.
    if (code.empty())
        return ui::tip(kEnterCode);
    VXGameCDKeyMgr::getInstance()->reqCDKeyAward(code);
}

void DialogCDKey::onClickCopy()
{
    ui::play(ui::Sound::Click);
    const auto clipboard = QvNativePhoneUtils::getClipboard(kClipboardBytes);
    // With no clipboard, or an empty one, the text already typed is left as it is.
    if (!clipboard || clipboard->empty()) {
        engine::log("clipboard has no text");
        return;
    }
    editBox_->setText(*clipboard);
}

// Clears the box for the next code. It does not look at the outcome, so a refused code would be
// cleared like an accepted one; a null manager leaves the text alone and returns false.
bool DialogCDKey::onRspCDKeyAward(const VXGameCDKeyMgr* manager)
{
    if (!manager)
        return false;
    editBox_->setText("");
    return true;
}
