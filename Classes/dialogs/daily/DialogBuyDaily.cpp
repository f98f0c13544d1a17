/*
 * Asks whether the player wants to buy more runs of one daily task, and sends the purchase on OK.
 * The wording, the text width and the OK button's tag come from the task's record as it stands
 * when the dialog is built, while a tap on OK reads the record again. After a request the dialog
 * stays open under a wait sign until the daily-task data notifies its observers, which refreshes
 * the map's NPCs and closes it.
 */
#include "dialogs/daily/DialogBuyDaily.h"

#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "engine/MenuItem.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Saturated.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"

#include <fmt/format.h>

using engine::Size;

namespace {

constexpr TextId kBuyMore{569};
constexpr TextId kCannotBuy{570};
constexpr TextId kNoneLeft{531};
constexpr TextId kDigMore{584};
constexpr TextId kDigRuns{585};
constexpr TextId kDigAsk{586};
constexpr TextId kComma{580};
constexpr TextId kCost{473};
constexpr TextId kBuyFor{546};
constexpr TextId kInstanceRuns{578};
constexpr TextId kTaskRuns{579};
constexpr TextId kRunsFor{581};
constexpr TextId kAskBuy{583};
constexpr TextId kRunsOf{582};
constexpr TextId kAccept{52};
constexpr TextId kCannotPay{387};

// These two kinds have wordings of their own in message(); every other kind gets the general one.
constexpr int kTreasureKind = 3;
constexpr int kInstanceKind = 4;
constexpr engine::Color kInk{107, 76, 29};
constexpr Size kFrame{390, 247};

VXGamePlayerDailyTask& dailyTasks()
{
    return roleData<VXGamePlayerDailyTask>();
}

std::string articleName(int articleId)
{
    // A missing catalogue or article yields an empty name, so the question can still be built.
    const auto* catalogue = GameArticlesMgr::getInstance();
    const auto* article = catalogue ? catalogue->findArticles(articleId) : nullptr;
    return article ? article->getName() : std::string();
}

} // namespace

DialogBuyDaily* DialogBuyDaily::create(int level, int dailyType)
{
    auto* dialog = engine::make<DialogBuyDaily>(level);
    // The dialog is built completely before it is handed out; open() then puts it on the scene.
    return dialog->initItem(dailyType) ? dialog : nullptr;
}

DialogBuyDaily* DialogBuyDaily::open(int level, int dailyType)
{
    return ui::openDialog(create(level, dailyType));
}

std::string DialogBuyDaily::message(int dailyType, std::string_view name, std::string_view currency, int price,
                                    int bought, int buyable)
{
    // The order of the tests matters: a price of 0 wins over the counts, so a task without a
    // record, whose numbers are all 0, reads as not for sale rather than as used up. Doubled
    // braces come out of the formatter as single ones, which leaves {c #00ff00} and {/c} as colour
    // markup around the name.
    if (price == 0)
        return fmt::format("   {}\"{{c #00ff00}}{}{{/c}}\"{}", text(kBuyMore), name, text(kCannotBuy));
    // Nothing can be bought, or all of it has been: 3 bought of 3 lands here, 1 of 3 goes on to
    // the wordings with a price.
    if (buyable == 0 || bought == buyable)
        return fmt::format("   {}{{c #00ff00}}{}{{/c}}{}", text(kBuyMore), name, text(kNoneLeft));
    // For a price of 20 with 1 bought of 3, the number 20 is followed directly by the currency's
    // name, and the text ends in "(1/3)". The last pair is bought and buyable, not the runs that
    // remain.
    if (dailyType == kTreasureKind)
        return fmt::format("   {}{{c #00ff00}}{}{{/c}}{},{}{}{}{}{},{}({}/{})", text(kDigMore), name, text(kDigRuns),
                           text(kComma), text(kCost), price, currency, text(kBuyFor), text(kDigAsk), bought, buyable);
    // This wording repeats the name near its end, outside the colour markup, so name is passed
    // twice; the arguments must stay in step with the placeholders.
    if (dailyType == kInstanceKind)
        return fmt::format("   {}{{c #00ff00}}{}{{/c}}{},{}{}{}{}{},{}{}{}?({}/{})", text(kBuyMore), name,
                           text(kInstanceRuns), text(kComma), text(kCost), price, currency, text(kBuyFor),
                           text(kAskBuy), text(kRunsOf), name, bought, buyable);
    return fmt::format("   {}{{c #00ff00}}{}{{/c}}{},{}{}{}{}{},{}{}?({}/{})", text(kBuyMore), name, text(kTaskRuns),
                       text(kComma), text(kCost), price, currency, text(kRunsFor), text(kAskBuy), text(kAccept), bought,
                       buyable);
}

bool DialogBuyDaily::initItem(int dailyType)
{
    dailyType_ = dailyType;
    const auto* definition = dailyTasks().getDailyTaskByType(dailyType);
    const auto* record = dailyTasks().getMyDailyTaskType(dailyType);
    // Without a record all three numbers are 0, which selects the "cannot buy" wording and gives
    // the OK button a tag of 0.
    const int price = record ? record->getBuyArticleCount() : 0;
    const int bought = record ? record->getBuyCount() : 0;
    const int buyable = record ? record->getCanBuyCount() : 0;

    auto* frame = ui::framedPanel(this, {.size = kFrame, .at = ui::kCentered}).frame;
    ui::button(frame, {.skin = ui::kCloseBtn,
                       .size = {72.8f, 72.8f},
                       .tag = kCloseTag,
                       .at = {kFrame.width - 7.8f, kFrame.height - 13},
                       .anchor = ui::kTopRight,
                       .sound = ui::Sound::None,
                       .onTap = [this] { ClickCloseBtn(); }});

    // Mirrors the branches of message(): true for the wording without a price and for the treasure
    // wording with runs left. Kind 3 at price 20 with 1 of 3 bought gets a width of 325; with 3 of
    // 3 bought it gets 331.5. A change to the order of the tests there has to be repeated here.
    const bool narrow = price == 0 || (dailyType == kTreasureKind && buyable != 0 && bought != buyable);
    const std::string name = definition ? definition->getName() : std::string();
    const int currency = record ? record->getBuyArticleId() : 0;
    // message() inserts both names unchanged into marked-up text, so they are made literal before
    // the call.
    ui::richText(frame,
                 message(dailyType, CCRichText::literal(name), CCRichText::literal(articleName(currency)), price,
                         bought, buyable),
                 {.size = 24,
                  .color = kInk,
                  .box = {narrow ? 325 : 331.5f, 65},
                  // The daily's bright green name among the brown words.
                  .shadow = true,
                  .at = {kFrame.width / 2, kFrame.height / 2 + 13},
                  .anchor = ui::kMiddle});

    // The tag carries the runs left to buy at the time of building: 3 buyable and 1 bought give 2.
    // ClickOkBtn treats a tag of 0 or less as nothing to sell.
    ui::button(frame, {.skin = ui::kBtn4,
                       .picture = "commBtn/sure.png",
                       .tag = saturatedDifference(buyable, bought),
                       .at = {kFrame.width / 2, 19.5f},
                       .anchor = ui::kBottom,
                       .sound = ui::Sound::None,
                       .onTap = [this](engine::MenuItem& sender) { ClickOkBtn(sender); }});
    registrations() += dailyTasks().rsgObserve(MakeDelegate(this, &DialogBuyDaily::onRspBuyCountBack));
    return true;
}

void DialogBuyDaily::ClickOkBtn(engine::MenuItem& sender)
{
    ui::play(ui::Sound::Click);
    const auto* record = dailyTasks().getMyDailyTaskType(dailyType_);
    // Both the tag from building time and the present record must still offer a run. If the record
    // was used up meanwhile, or is gone, OK merely closes the dialog.
    if (sender.tag() > 0 && record && record->getCanBuyCount() != 0 &&
        record->getBuyCount() != record->getCanBuyCount()) {
        // The price is taken from the present record, not from the text shown. When the money does
        // not suffice, a tip appears and the question stays open for another try.
        if (GameComm::hasEnoughMoney(record->getBuyArticleId(), record->getBuyArticleCount(), true)) {
            dailyTasks().reqBuyDailyTask(dailyType_);
            ui::showWait();
        } else {
            ui::tip(kCannotPay);
        }
        // Returns without closing, because after a request onRspBuyCountBack does that.
        return;
    }
    close();
}

void DialogBuyDaily::ClickCloseBtn()
{
    ui::play(ui::Sound::Click);
    close();
}

bool DialogBuyDaily::onRspBuyCountBack()
{
    // The NPCs are updated before closing, and the step is skipped when no map exists.
    if (auto* map = CCMyMap::shareMyMap(false))
        map->updataNpc();
    close();
    return true;
}
