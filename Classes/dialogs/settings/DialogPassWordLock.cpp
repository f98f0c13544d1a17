/*
 * Shows an explanation and a row of buttons for the current state of the role's password lock. The
 * state is read from the role, and each state maps to one text and a set of button tags that
 * showState draws. A tapped button opens the dialog for its step one level higher, or sends the
 * withdrawal directly. Nothing here changes the state itself: the role's callback leads back to
 * the observer method, which draws the dialog again.
 */
#include "dialogs/settings/DialogPassWordLock.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/settings/LockDialogs.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGamePlayer.h"
#include "proto/msg_passwordlock.pb.h"

using engine::Size;

namespace {

constexpr TextId kNoLockHelp{41, TextTable::Help};
constexpr TextId kLockedHelp{42, TextTable::Help};
constexpr TextId kAppealHelp{44, TextTable::Help};
constexpr TextId kAppealStart{45, TextTable::Help};
constexpr TextId kAppealEnd{46, TextTable::Help};
constexpr TextId kProtectedHelp{49, TextTable::Help};
constexpr TextId kUnlockedHelp{53, TextTable::Help};

constexpr TextId kSetTitle{1065};
// By button tag.
constexpr TextId kCaptions[] = {{1276}, {1277}, {1278}, {831}, {1279}, {1282}};

// Works only for tags of ButtonTag, since the captions are in the order of that enum: kAppealTag
// is 100003, so its index is 2 and its text 1278. A new tag needs a caption at the same place.
std::string captionOf(int tag)
{
    return text(kCaptions[tag - DialogPassWordLock::kSetTag]);
}

} // namespace

DialogPassWordLock* DialogPassWordLock::create(int level)
{
    auto* dialog = engine::make<DialogPassWordLock>(level);
    return dialog->initSelf("comm/passwordlock.png", false, {630, 405}) ? dialog : nullptr;
}

DialogPassWordLock* DialogPassWordLock::open(int level)
{
    return ui::openDialog(create(level));
}

bool DialogPassWordLock::initSelf(std::string_view title, bool dim, Size size)
{
    DialogSceneComm::initSelf(title, dim, size);
    auto* sheet = ui::panel(frame(), "commFrame/main_bg_8.png",
                            {.size = {610, 350}, .at = {size.width / 2, 5}, .anchor = ui::kBottom});
    auto* card = ui::panel(sheet, "bonus/bonus_bg.png",
                           {.size = {540, 200}, .at = {sheet->width() / 2, sheet->height() - 45}, .anchor = ui::kTop});
    const Node* girl = ui::sprite(card, "set/girl.png", {.at = {-5, 0}, .anchor = ui::kBottomLeft, .scale = 0.55f});
    explanation_ = ui::scroll(card, ui::node(nullptr), {.size = {345, 190}, .at = {girl->box().right() + 10, 5}});
    buttons_ = ui::menu(frame(), {.size = Size{470, 55}, .at = {size.width / 2, 22}, .anchor = ui::kBottom});

    // The callback serves later changes, and the direct call after it draws the state that holds
    // now. Both fill explanation_ and buttons_, so these have to exist by this point.
    registrations() += ownRole().setPassStateCallback(MakeDelegate(this, &DialogPassWordLock::onPassWordStateObserver));
    onPassWordStateObserver();
    return true;
}

void DialogPassWordLock::onPassWordStateObserver()
{
    // There is no default: a state outside LockState leaves the text and the buttons as they were.
    switch (ownRole().getPassState()) {
    case kNoLock:
        return initInterfaceWhenNoLock();
    case kLocked:
        return initInterfaceWhenLocked();
    case kUnlocked:
        return initInterfaceWhenUnlock();
    case kUnderAppeal:
        return initInterfaceWhenCancelLock();
    case kProtected:
        return initInterfaceProtect();
    }
}

void DialogPassWordLock::initInterfaceWhenNoLock()
{
    showState(text(kNoLockHelp), {kSetTag});
}

void DialogPassWordLock::initInterfaceWhenLocked()
{
    showState(text(kLockedHelp), {kUnlockTag, kAppealTag});
}

void DialogPassWordLock::initInterfaceWhenUnlock()
{
    showState(text(kUnlockedHelp), {kChangeTag, kCancelTag});
}

void DialogPassWordLock::initInterfaceWhenCancelLock()
{
    const VXGamePlayer& role = ownRole();
    // Three parts, each on a line of its own: the help text, the start of the appeal and its end.
    showState(text(kAppealHelp) + "\r\n" + text(kAppealStart) + role.getAppealStart() + "\r\n" + text(kAppealEnd) +
                  role.getAppealTimeout(),
              {kWithdrawTag});
}

void DialogPassWordLock::initInterfaceProtect()
{
    showState(text(kProtectedHelp), {kAppealTag});
}

void DialogPassWordLock::showState(const std::string& explanation, std::initializer_list<ButtonTag> buttons)
{
    // The scroll view and the menu are kept for the life of the dialog and only their contents
    // change, so the old words and buttons must go before new ones are added.
    explanation_->removeAllChildren();
    const Node* words =
        ui::richText(explanation_, explanation, {.size = 24, .color = engine::kBlack, .box = {345, 195}, .spacing = 3});
    // The scroll range has to match the new words before the view can be moved to their top.
    explanation_->setContentSize(words->size());
    explanation_->scrollToTop();

    buttons_->removeAllChildren();
    // The buttons divide the width into equal parts, one more than there are buttons. In a menu
    // 470 wide one button stands at 235, and two stand at about 156.7 and 313.3.
    const float step = buttons_->width() / (buttons.size() + 1);
    for (float x = step; const ButtonTag tag : buttons) {
        ui::button(buttons_, {.skin = ui::kBtn6,
                              .caption = captionOf(tag),
                              .fontSize = 26,
                              .color = engine::kBlack,
                              .tag = tag,
                              .at = {x, buttons_->height() / 2},
                              .sound = ui::Sound::None,
                              .onTap = [this, tag] { onMenuItemClickCallBack(tag); }});
        x += step;
    }
}

void DialogPassWordLock::onMenuItemClickCallBack(int tag)
{
    // The dialogs opened from here lie one level above this one.
    const int above = level() + 1;
    switch (tag) {
    case kSetTag:
        // The title has a text of its own here, while the other dialogs reuse the caption of the
        // button that opened them.
        return void(DialogSetPassWord::open(this, above, {420, 380}, text(kSetTitle)));
    case kUnlockTag:
        return void(DialogUnLockPassWord::open(this, above, {420, 280}, captionOf(tag)));
    case kAppealTag:
        return void(DialogComplyUnLock::open(this, above, {420, 305}, captionOf(tag)));
    case kChangeTag:
        return void(DialogChangePassWord::open(this, above, {420, 325}, captionOf(tag)));
    case kCancelTag:
        return void(DialogCancelPassWord::open(this, above, {420, 280}, captionOf(tag)));
    case kWithdrawTag:
        // The one button without a dialog: the request goes out on the tap, and the display stays
        // as it is until the role reports a new state.
        send(ownRequest<vx::req_reappeal>());
    }
}
