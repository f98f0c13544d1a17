/*
 * Builds one row for each known account and reports the tapped one to the delegate. The list is
 * laid out at its full height first, and that height decides whether it is attached directly or
 * inside a scroll view. A tap on a row and a touch outside both end in the chooser removing
 * itself.
 */
#include "Scene/login/ItemChoseAccount.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGameUser.h"

using engine::MenuItem;

namespace {

constexpr int kPriority = -700;
constexpr int kMenuPriority = -800;
constexpr int kScrollPriority = -900;
constexpr float kRowHeight = 50;
constexpr float kMaxHeight = 150;

} // namespace

ItemChoseAccount* ItemChoseAccount::create(DelegatePtr onChosen)
{
    auto* chooser = engine::make<ItemChoseAccount>();
    return chooser->initItem(std::move(onChosen)) ? chooser : nullptr;
}

bool ItemChoseAccount::initItem(DelegatePtr onChosen)
{
    onChosen_ = std::move(onChosen);
    setTouchPriority(kPriority);
    setTouchEnabled(true);

    const int count = ownAccount().getAccountCount();
    const engine::Size list{GameComm::getAppId() == kWideAppId ? 320 : 295, count * kRowHeight};
    // Made without a parent, since the parent depends on the height, which is tested further down.
    auto* menu = ui::menu<CCMenuSimple>(nullptr, {.size = list, .priority = kMenuPriority});
    for (int index = 0; index < count; ++index) {
        auto* row = ui::button(menu, {.size = {list.width, kRowHeight},
                                      .tag = index,
                                      .at = {list.width / 2, list.height - kRowHeight * (index + 0.5f)},
                                      .sound = ui::Sound::Click,
                                      .onTap = [this](MenuItem& item) { ClickAccount(item); }});
        ui::label(row, ownAccount().getAccountByIndex(index)->getUserName(),
                  {.size = 24, .color = {255, 255, 0}, .at = {5, kRowHeight / 2}, .anchor = ui::kLeft});
    }

    setSize({list.width, std::min(list.height, kMaxHeight)});
    ui::cover(*this, "login/choseActBg.png");
    // Three rows make exactly 150 and still fit; from the fourth on the list scrolls.
    if (list.height > kMaxHeight)
        menu->setClipNode(ui::scroll(this, menu, {.size = size(), .priority = kScrollPriority}));
    else
        addChild(menu);
    return true;
}

void ItemChoseAccount::ccTouchEnded(const engine::Touch& touch)
{
    if (!containsWorldPoint(touch.location))
        removeFromParent();
}

void ItemChoseAccount::ClickAccount(const MenuItem& item)
{
    // Reported before the removal, because the item belongs to the list that goes away.
    if (onChosen_)
        onChosen_->report(item);
    removeFromParent();
}
