/*
 * Puts a text and two picture buttons on a framed box, and keeps nothing of its own but the
 * article id it was opened with. Confirming turns that id into a bag cell and asks the bag to use
 * one unit; both buttons then close the window.
 */
#include "dialogs/items/DialogZhuanZhi.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "ControlExt/ui/Prompts.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/gm_articles/GamePlayerBag.h"

using engine::Size;

namespace {

constexpr TextId kExplanation{40, TextTable::Help};
constexpr TextId kNoItem{608};
constexpr Size kBox{416, 286};
constexpr Size kButtonSize{110, 42};

} // namespace

DialogZhuanZhi* DialogZhuanZhi::create(int articleId, int level)
{
    auto* dialog = engine::make<DialogZhuanZhi>(level);
    return dialog->initSelf(articleId) ? dialog : nullptr;
}

DialogZhuanZhi* DialogZhuanZhi::open(int articleId, int level)
{
    return ui::openDialog(create(articleId, level));
}

bool DialogZhuanZhi::initSelf(int articleId)
{
    articleId_ = articleId;
    auto* box = ui::framedPanel(this, {.size = kBox, .at = ui::kCentered, .anchor = ui::kMiddle}).frame;

    // Both buttons are silent themselves because their handlers play the click; a sound set here
    // would be heard twice. They mirror each other, 40 from the box's sides: 40 to 150 for
    // cancelling and 266 to 376 for confirming.
    ui::controlButton(box, {.skin = ui::kBtn4,
                            .size = kButtonSize,
                            .picture = "commBtn/sure.png",
                            .at = {kBox.width - 40, 15},
                            .anchor = ui::kBottomRight,
                            .zoom = true,
                            .sound = ui::Sound::None,
                            .onTap = [this] { onClickSureBtn(); }});
    ui::controlButton(box, {.skin = ui::kBtn4,
                            .size = kButtonSize,
                            .picture = "commBtn/cancel.png",
                            .at = {40, 15},
                            .anchor = ui::kBottomLeft,
                            .zoom = true,
                            .sound = ui::Sound::None,
                            .onTap = [this] { onClickCancelBtn(); }});
    ui::richText(box, text(kExplanation),
                 {.size = 24,
                  .color = {107, 76, 29},
                  .box = kBox - Size{35, 50},
                  .spacing = 5,
                  .at = {kBox.width / 2, kBox.height - 50},
                  .anchor = ui::kTop});
    return true;
}

void DialogZhuanZhi::onClickSureBtn()
{
    ui::play(ui::Sound::Click);
    auto& bag = roleData<GamePlayerBag>();
    // The cell is looked up at the moment of the tap, since only the article id is kept and the
    // item may have moved or been used up in the meantime. If it is gone the player gets a tip,
    // and the window closes either way.
    if (const auto* cell = bag.findBagCellByArticlesId(articleId_))
        bag.useArticles(cell->getIndex(), 1);
    else
        ui::tip(kNoItem);
    close();
}

void DialogZhuanZhi::onClickCancelBtn()
{
    ui::play(ui::Sound::Click);
    close();
}
