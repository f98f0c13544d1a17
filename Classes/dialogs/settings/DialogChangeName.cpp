/*
 * Builds a small framed dialog with a two-line prompt, one edit box and two buttons, and passes on
 * what was typed when the OK button is tapped. The purpose given at creation picks the prompt and
 * the length limit, and is kept because the tap handler needs it again. An accepted name goes to
 * the delegate if there is one, otherwise to the server as a rename of the role. The dialog closes
 * right after handing the name over and does not wait for an answer.
 */
#include "dialogs/settings/DialogChangeName.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Prompts.h"
#include "dialogs/settings/SettingsParts.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGameUser.h"
#include "proto/msg_player_rename.pb.h"

using engine::Size;

namespace {

constexpr TextId kBadName{49};
// Two lines each.
constexpr TextId kPetPrompt{236};
constexpr TextId kRolePrompt{1010};

constexpr int kMaxPetName = 5;
constexpr int kMaxRoleName = 6;
constexpr Size kFrame{359.5f, 229.5f};

void requestRename(const std::string& nickname)
{
    ui::showWait();
    auto request = ownRequest<vx::req_player_rename>();
    request.set_nickname(nickname);
    request.set_username(ownAccount().getUserName());
    send(request);
}

} // namespace

DialogChangeName* DialogChangeName::create(int level, Purpose purpose)
{
    auto* dialog = engine::make<DialogChangeName>(level);
    return dialog->initSelf(purpose) ? dialog : nullptr;
}

DialogChangeName* DialogChangeName::open(int level, Purpose purpose)
{
    return ui::openDialog(create(level, purpose));
}

bool DialogChangeName::initSelf(Purpose purpose)
{
    purpose_ = purpose;
    Node* content = buildFrame();
    const auto [width, height] = kFrame;

    auto* menu = ui::menu(content, {.size = Size{width, 37}, .at = {0, 20}});
    ui::button(menu, {.skin = ui::kBtn2,
                      .picture = "commBtn/sure.png",
                      .at = {width * 3 / 4, 0},
                      .anchor = ui::kBottom,
                      .sound = ui::Sound::Click,
                      .onTap = [this] { onMenuOkClick(); }});
    ui::button(menu, {.skin = ui::kBtn2,
                      .picture = "commBtn/cancel.png",
                      .at = {width / 4, 0},
                      .anchor = ui::kBottom,
                      .sound = ui::Sound::Click,
                      .onTap = [this] { onMenuCancelClick(); }});

    const TextId prompt = purpose == kRole ? kRolePrompt : kPetPrompt;
    ui::label(content, text(prompt), {.color = settings_page::kInk, .at = {width / 2, height - 35}});
    // The second line is the id after the first: 1010 and 1011 for the role, 236 and 237 for a
    // pet. Both pairs have to stay adjacent in the text table.
    ui::label(content, text(prompt + 1), {.color = settings_page::kInk, .at = {width / 2, height - 70}});
    name_ = ui::editBox(content, {.size = {220.5f, 40},
                                  .fontSize = 20,
                                  .maxLength = purpose == kRole ? kMaxRoleName : kMaxPetName,
                                  .at = {width / 2, height - 115}});
    return true;
}

// Returns the node for the content.
engine::Node* DialogChangeName::buildFrame()
{
    constexpr engine::Rect kRimSource{0, 0, 128, 128};
    auto* frame = ui::panel(this, "commFrame/bg_transf.png", {.size = kFrame, .at = ui::kCentered});
    ui::panel(frame, "commFrame/kuang.png",
              {.size = kFrame + Size{15, 15}, .source = kRimSource, .insets = {42, 42, 42, 42}, .at = ui::kCentered});
    // With z 2 this rim is drawn over the content node, which has z 1.
    ui::panel(frame, "commFrame/kuang2.png",
              {.size = kFrame, .source = kRimSource, .insets = {50, 50, 30, 30}, .at = ui::kCentered, .z = 2});
    return ui::node(frame, {.size = kFrame, .at = ui::kCentered, .z = 1});
}

void DialogChangeName::onMenuOkClick()
{
    const std::string name = name_->text();
    // Turns away an empty name and one with a space anywhere, so "a b" and " ab" both fail. The
    // dialog stays open with the text in place, and the player can correct it.
    if (name.empty() || name.find(' ') != name.npos) {
        ui::tip(kBadName);
        return;
    }

    // The delegate may run code that lets go of this dialog. The reference keeps it alive until
    // close() below has run.
    const engine::Ref<Node> alive = this;
    // A delegate takes the name for either purpose and keeps the request from being sent. For a
    // pet without a delegate nothing is sent and the dialog just closes.
    if (delegate_)
        delegate_->report(name);
    else if (purpose_ == kRole)
        requestRename(name);
    close();
}
