#include "dialogs/settings/LockDialogs.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Prompts.h"
#include "gamebase/GameComm.h"
#include "gamebase/Requests.h"
#include "gamebase/SceneTags.h"
#include "proto/msg_passwordlock.pb.h"

using engine::Color;
using engine::Size;

namespace {

constexpr TextId kOk{109};
constexpr TextId kNewPassword{435};
constexpr TextId kConfirmation{436};
constexpr TextId kPasswordEmpty{439};
constexpr TextId kPasswordsDiffer{440};
constexpr TextId kPasswordNotAscii{441};
constexpr TextId kUnlock{1277};
constexpr TextId kAppeal{1278};
constexpr TextId kPassword{1280};
constexpr TextId kPasswordTooShort{1281};
constexpr TextId kAppealHelp{43, TextTable::Help};
constexpr TextId kSetHint{47, TextTable::Help};
constexpr TextId kRulesHint{48, TextTable::Help};
constexpr TextId kCancelHint{52, TextTable::Help};

constexpr Color kCaptionColor{114, 85, 53};
constexpr Color kHintColor{172, 144, 122};
constexpr Color kEntryColor{86, 50, 34};

constexpr std::size_t kMinPasswordBytes = 4;
constexpr int kMaxPasswordLength = 12;

std::optional<TextId> objectionTo(const std::string& password, const std::string& confirmation)
{
    const std::size_t shorter = std::min(password.size(), confirmation.size());
    if (shorter == 0)
        return kPasswordEmpty;
    if (shorter < kMinPasswordBytes)
        return kPasswordTooShort;
    if (password != confirmation)
        return kPasswordsDiffer;
    if (GameComm::checkText(password))
        return kPasswordNotAscii;
    return std::nullopt;
}

// Shows the objection, if there is one.
bool accepts(const engine::EditBox& password, const engine::EditBox& confirmation)
{
    const auto objection = objectionTo(password.text(), confirmation.text());
    if (objection)
        ui::tip(*objection);
    return !objection;
}

} // namespace

DialogWinBase* DialogWinBase::create(int level, Size size, std::string_view title)
{
    auto* dialog = engine::make<DialogWinBase>(level);
    return dialog->initSelf(size, title) ? dialog : nullptr;
}

bool DialogWinBase::initSelf(Size size, std::string_view title)
{
    frame_ = ui::panel(this, "farm/articleBg.png",
                       {.size = size, .source = {0, 0, 237, 101}, .insets = {100, 15, 5, 5}, .at = ui::kCentered});
    penY_ = size.height;
    auto* bar = ui::sprite(frame_, "farm/titleBg2.png", {.at = {size.width / 2, size.height - 20}, .anchor = ui::kTop});
    ui::label(bar, title, {.size = 24, .color = engine::kBlack, .at = ui::kCentered});
    ui::controlButton(frame_, {.skin = ui::kCloseBtn,
                               .size = {50, 50},
                               .at = {size.width, size.height},
                               .sound = ui::Sound::None,
                               .onTap = [this] { onClickClose(); }});
    return true;
}

void DialogWinBase::addHint(TextId hint, float down)
{
    penY_ -= down;
    // The pale brown hint reads over a dark shadow on the paper frame.
    ui::label(frame_, text(hint), {.color = kHintColor, .shadow = true, .at = {frame_->width() / 2, penY_}});
}

engine::EditBox* DialogWinBase::addPasswordBox(TextId caption, float down)
{
    constexpr float kLeftEdge = 65;
    penY_ -= down;
    ui::label(frame_, text(caption), {.color = kCaptionColor, .at = {kLeftEdge, penY_}, .anchor = ui::kLeft});
    return ui::editBox(frame_, {.background = "bonus/inputBg.png",
                                .size = {145, 45},
                                .color = kEntryColor,
                                .maxLength = kMaxPasswordLength,
                                .password = true,
                                .at = {kLeftEdge + 115, penY_},
                                .anchor = ui::kLeft});
}

void DialogWinBase::addDivider(float down)
{
    penY_ -= down;
    ui::sprite(frame_, "task/l.png", {.at = {frame_->width() / 2, penY_}})->setScaleX(2.5f);
}

void DialogWinBase::addConfirmButton(TextId caption, float down)
{
    penY_ -= down;
    ui::controlButton(frame_, {.skin = ui::kBtn6,
                               .size = {110, 55},
                               .caption = text(caption),
                               .color = {103, 47, 0},
                               .at = {frame_->width() / 2, penY_},
                               .sound = ui::Sound::None,
                               .onTap = [this] { onClickBtnSure(); }});
}

bool DialogSetPassWord::initSelf(Size size, std::string_view title)
{
    DialogWinBase::initSelf(size, title);
    addHint(kSetHint, 95);
    password_ = addPasswordBox(kNewPassword, 60);
    confirmation_ = addPasswordBox(kConfirmation, 70);
    addHint(kRulesHint, 50);
    addDivider(20);
    addConfirmButton(kOk, 40);
    return true;
}

void DialogSetPassWord::onClickBtnSure()
{
    if (!accepts(*password_, *confirmation_))
        return;
    auto request = ownRequest<vx::req_setpassword>();
    request.set_passwordlock(password_->text());
    send(request);
    close();
}

bool DialogChangePassWord::initSelf(Size size, std::string_view title)
{
    DialogWinBase::initSelf(size, title);
    password_ = addPasswordBox(kNewPassword, 100);
    confirmation_ = addPasswordBox(kConfirmation, 70);
    addHint(kRulesHint, 50);
    addDivider(20);
    addConfirmButton(kOk, 40);
    return true;
}

void DialogChangePassWord::onClickBtnSure()
{
    if (!accepts(*password_, *confirmation_))
        return;
    auto request = ownRequest<vx::req_chancepassword>();
    request.set_newpassword(password_->text());
    send(request);
    close();
}

void DialogUnLockPassWord::demand()
{
    constexpr int kLevel = 8;
    constexpr int kZ = 600;
    if (Node* layer = runningMainLayer())
        open(layer, kLevel, {420, 280}, text(kUnlock), kZ);
}

bool DialogUnLockPassWord::initSelf(Size size, std::string_view title)
{
    DialogWinBase::initSelf(size, title);
    password_ = addPasswordBox(kPassword, 110);
    addDivider(65);
    addConfirmButton(kOk, 55);
    return true;
}

void DialogUnLockPassWord::onClickBtnSure()
{
    if (!accepts(*password_, *password_))
        return;
    auto request = ownRequest<vx::req_unlock>();
    request.set_password(password_->text());
    send(request);
    close();
}

bool DialogComplyUnLock::initSelf(Size size, std::string_view title)
{
    DialogWinBase::initSelf(size, title);
    ui::richText(frame(), text(kAppealHelp),
                 {.size = 24,
                  .color = kEntryColor,
                  .box = {335, 150},
                  .spacing = 3,
                  .at = {size.width / 2, size.height - 80},
                  .anchor = ui::kTop});
    addDivider(215);
    addConfirmButton(kAppeal, 40);
    return true;
}

void DialogComplyUnLock::onClickBtnSure()
{
    send(ownRequest<vx::req_appeal>());
    close();
}

bool DialogCancelPassWord::initSelf(Size size, std::string_view title)
{
    DialogWinBase::initSelf(size, title);
    addHint(kCancelHint, 130);
    addDivider(50);
    addConfirmButton(kOk, 40);
    return true;
}

void DialogCancelPassWord::onClickBtnSure()
{
    send(ownRequest<vx::req_cancel_lock>());
    close();
}
