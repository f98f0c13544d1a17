/*
 * Shows the player's ids and, depending on the kind of account, either a form for a new password
 * or a single button. A valid password is sent to the server and queued until its answer comes.
 * The answer handler shares that queue and knows the page only weakly, so it can still store an
 * accepted password after the page has gone. Answers are matched to passwords purely by order.
 */
#include "dialogs/settings/DialogAccountManager.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Input.h"
#include "ControlExt/ui/Place.h"
#include "ControlExt/ui/Prompts.h"
#include "app/bridges/CCChargeHelper.h"
#include "dialogs/settings/SettingsParts.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameManager.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/VXGameUser.h"
#include "proto/msg_account.pb.h"

using engine::Vec2;
using settings_page::caption;

namespace {

constexpr TextId kNewPassword{435};
constexpr TextId kConfirmation{436};
constexpr TextId kPasswordEmpty{439};
constexpr TextId kPasswordsDiffer{440};
constexpr TextId kPasswordNotAscii{441};
constexpr TextId kUserId{838};
constexpr TextId kPlayerId{839};
constexpr TextId kChanged{926};
constexpr TextId kNotChanged{927};
constexpr TextId kConfirmationEmpty{929};
constexpr TextId kUserCentre{994};

constexpr int kMaxPasswordLength = 10;

// Returns the first objection only, or nothing when the password may be sent. The empty checks
// come before the comparison, so "abc" with an empty confirmation is reported as a missing
// confirmation, not as a mismatch. The character check needs just one of the two, as they are
// equal by then.
std::optional<TextId> objectionTo(const std::string& password, const std::string& confirmation)
{
    if (password.empty())
        return kPasswordEmpty;
    if (confirmation.empty())
        return kConfirmationEmpty;
    if (password != confirmation)
        return kPasswordsDiffer;
    if (GameComm::checkText(password))
        return kPasswordNotAscii;
    return std::nullopt;
}

// The account chooser logs in with the list's copy, so that one changes too.
void storePassword(const std::string& password)
{
    GameUser& account = ownAccount();
    account.setPassword(password);
    // Null when the list has no entry for this user; the account's own copy is changed regardless.
    if (GameAccount* listed = account.getAccountByUserId(account.getUserId()))
        listed->setPassword(password);
    account.saveLocal();
}

} // namespace

// The handler stays while an answer is due: the server will have the new password, so the account file must get it too.
DialogAccountManager::~DialogAccountManager()
{
    // A count above one means that a registered handler still holds this page's queue. With a
    // count of one no handler does, and removing by message name could take away a handler that
    // belongs to something else.
    const bool handlerIsOwn = unanswered_.use_count() > 1;
    if (handlerIsOwn && unanswered_->empty())
        GameManager::getInstance()->removeAndDestroyMsgHandler(wireName<vx::rsp_changepasswd>());
}

DialogAccountManager* DialogAccountManager::create(engine::Size size, int level, bool channelAccount)
{
    auto* page = engine::make<DialogAccountManager>(level);
    return page->initSelf(size, channelAccount) ? page : nullptr;
}

DialogAccountManager* DialogAccountManager::open(ui::Parent host, int level, bool channelAccount)
{
    return ui::add(host, create({401, 246.2f}, level, channelAccount));
}

bool DialogAccountManager::initSelf(engine::Size size, bool channelAccount)
{
    DialogSetComm::initSelf(size, true);
    if (channelAccount)
        initOtherAccountInfo();
    else
        initQvAccountInfo();
    return true;
}

void DialogAccountManager::initQvAccountInfo()
{
    constexpr Vec2 kIdLine{56.4f, 189};
    constexpr Vec2 kDown{0, -42};
    caption(
        frame(),
        formatText("%s:%d    %s:%d", text(kUserId), ownRole().getUserId(), text(kPlayerId), ownRole().getPlayerId()),
        kIdLine);

    // Each line lies 42 below the one before: the ids at y = 189, the new password at 147, the
    // confirmation at 105.
    const Node* first = caption(frame(), text(kNewPassword), kIdLine + Vec2{3, 0} + kDown);
    caption(frame(), text(kConfirmation), first->position() + kDown);
    const auto addBox = [this](Vec2 at) {
        return ui::editBox(frame(), {.size = {178.1f, 27.3f},
                                     .maxLength = kMaxPasswordLength,
                                     .password = true,
                                     .at = at,
                                     .anchor = ui::kLeft});
    };
    // Both boxes start 7 to the right of the first label, whose width depends on its text. The
    // confirmation label has no part in this, so a longer one would run into its box.
    password_ = addBox({first->box().right() + 7, first->y()});
    confirmation_ = addBox(password_->position() + kDown);

    settings_page::cancelAndOk(
        *this, {53.5f, 16.9f}, [this] { onClickCancel(); }, [this] { onClickOk(); });
}

void DialogAccountManager::initOtherAccountInfo()
{
    const float height = frame().height();
    caption(frame(), formatText("%s:%d", text(kUserId), ownRole().getUserId()), {131.4f, height * 3 / 4}, 22);
    caption(frame(), formatText("%s:%d", text(kPlayerId), ownRole().getPlayerId()), {131.4f, height / 2}, 22);

    auto* menu = ui::menu(frame(), {.size = ui::Size{132, 50}, .at = {66.5f, 52.9f}});
    const Vec2 corner{menu->width(), 0};
    // Where the channel has no user centre to show, the button merely closes the page.
    if (CCChargeHelper::getInst()->need3rdShowSdkCenter())
        ui::button(menu, {.skin = ui::kBtn4,
                          .caption = text(kUserCentre),
                          .fontSize = 20,
                          .at = corner,
                          .sound = ui::Sound::Click,
                          .onTap = [this] { onClick3rdAccoundInfo(); }});
    else
        ui::button(menu, {.skin = ui::kBtn4,
                          .picture = "commBtn/sure.png",
                          .at = corner,
                          .sound = ui::Sound::Click,
                          .onTap = [this] { onClickCancel(); }});
}

void DialogAccountManager::onClickOk()
{
    if (const auto objection = objectionTo(password_->text(), confirmation_->text())) {
        ui::tip(*objection);
        return;
    }

    auto request = ownRequest<vx::req_changepasswd>();
    request.set_newpasswd(password_->text());
    // A request that was not sent must not be queued, or every later answer would be matched to
    // the wrong password.
    if (!send(request))
        return;
    unanswered_->push_back(password_->text());
    // The handler owns a share of the queue and does not capture the page itself, so it can run
    // after the page is destroyed. A second request registers a new handler over the same queue,
    // which keeps the earlier password.
    auto handler =
        MakeDelegate([unanswered = unanswered_, page = engine::WeakRef(this)](const vx::rsp_changepasswd& answer) {
            onRspChangePswd(answer, *unanswered, page);
        });
    GameManager::getInstance()->regMsgHandler(wireName<vx::rsp_changepasswd>(), std::move(handler));
}

// Uses no members, because the page may be null here.
void DialogAccountManager::onRspChangePswd(const vx::rsp_changepasswd& answer, Unanswered& unanswered,
                                           DialogAccountManager* page)
{
    if (unanswered.empty())
        return;
    // The oldest entry belongs to this answer. If "aaa" and then "bbb" were sent, the first answer
    // decides on "aaa" and the second on "bbb". The entry is removed before the result is looked
    // at, so a refusal uses up its password too.
    const std::string password = std::move(unanswered.front());
    unanswered.pop_front();

    ui::tip(answer.ret() ? kChanged : kNotChanged);
    if (!answer.ret())
        return;
    storePassword(password);
    // Closing comes after the password is stored, and is skipped when the player has already left
    // the page.
    if (page)
        page->close();
}

void DialogAccountManager::onClick3rdAccoundInfo()
{
    CCChargeHelper& channel = *CCChargeHelper::getInst();
    // Asked again at the tap, since the value is needed for the call; without one nothing happens.
    if (const auto centre = channel.need3rdShowSdkCenter())
        channel.showSdkCenter(*centre);
}
