/*
 * Shows a card with a gang's name and a button that sends a request to join it. open builds the
 * card through create and hands it to the dialog layer, while initItem keeps just the gang's id
 * for onClickJoin.
 */
#include "dialogs/gang/DialogJoin.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "logic/gang/VXGamePlayerGang.h"

namespace {

constexpr TextId kJoin{356};
constexpr engine::Size kCard{155, 100};

} // namespace

DialogJoin::DialogJoin() : Modal(ui::Priority{kPriority}) {}

DialogJoin* DialogJoin::create(engine::Vec2 point, const VXGamePlayerObjGang& gang)
{
    auto* card = engine::make<DialogJoin>();
    return card->initItem(point, gang) ? card : nullptr;
}

DialogJoin* DialogJoin::open(engine::Vec2 point, const VXGamePlayerObjGang& gang)
{
    return ui::openDialog(create(point, gang));
}

bool DialogJoin::initItem(engine::Vec2 point, const VXGamePlayerObjGang& gang)
{
    gangId_ = gang.gangId;
    closeOnAnyTouchEnd();
    auto* card = CCInfoBg::create("comm/infobg.png", kCard.width, kCard.height);
    if (!card)
        return false;
    // Of the point, only the height counts; the card is centred across the dialog. For a width of
    // 640 and a point at y 300, its lower-left corner is at 242.5, 200, so its top touches the
    // point's height.
    ui::add(this, card, {.at = {(width() - kCard.width) / 2, point.y - kCard.height}});
    ui::label(card, gang.name,
              {.size = 15, .color = {255, 255, 0}, .at = {kCard.width / 2, kCard.height - 12}, .anchor = ui::kTop});
    auto* join = ui::button(
        card,
        {.skin = ui::kTeamBtn, .priority = kPriority, .sound = ui::Sound::Click, .onTap = [this] { onClickJoin(); }});
    join->setPosition({kCard.width / 2, 10 + join->height() / 2});
    ui::add(join, CCLableWithStroke::create(text(kJoin), GameComm::getFontName(), 15), {.at = ui::kCentered});
    return true;
}

void DialogJoin::onClickJoin()
{
    // The card closes at once, without waiting for the answer.
    roleData<VXGamePlayerGang>().sendMsgJoinGang(gangId_, 0, 0);
    close();
}
