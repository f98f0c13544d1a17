/*
 * Builds a bubble around a laid-out chat message, mirrors it by the side of the speaker's slot and
 * starts the timer that removes it again.
 */
#include "fight/FightChatMsg.h"

#include "ControlExt/ui/Basics.h"
#include "SceneDialog/talk/MsgItem.h"
#include "engine/Actions.h"
#include "gamebase/gm_chatroom/GameRoomChatMsg.h"

#include <algorithm>

namespace act = engine::act;

namespace {

constexpr ui::Rect kBubbleSource{0, 0, 26, 28};
constexpr ui::Rect kLeftInsets{15, 18, 4, 2};
constexpr ui::Rect kRightInsets{5, 17, 4, 2};
constexpr float kLowestBubble = 39;
constexpr int kFontSize = 18;
constexpr int kLineWidth = 200;

} // namespace

FightChatMsg* FightChatMsg::create(const GameRoomChatMsg& message, int slot)
{
    auto* bubble = engine::make<FightChatMsg>();
    return bubble->initItem(message, slot) ? bubble : nullptr;
}

bool FightChatMsg::initItem(const GameRoomChatMsg& message, int slot)
{
    // The message laid out as a chat line of the battle, 200 wide.
    MsgItem* item = MsgItem::create(1, message, kFontSize, kLineWidth, false, false);
    item->doLayoutForFight();
    const engine::Size text = item->size();

    // The margins add 15 to the width and 13 to the height. A text 20 high would give 33, so the
    // lowest height of 39 is used instead.
    const engine::Size size{text.width + 15, std::max(text.height + 13, kLowestBubble)};
    const bool leftSide = slot <= 8;
    engine::NineSlice* frame = ui::panel(this, leftSide ? "talk/msgBg.png" : "talk/msgBgR.png",
                                         {.size = size,
                                          .source = kBubbleSource,
                                          .insets = leftSide ? kLeftInsets : kRightInsets,
                                          .at = {leftSide ? 0.f : size.width, 0.f},
                                          .anchor = leftSide ? ui::kBottomLeft : ui::kBottomRight});
    item->setAnchor({0, 0});
    // Inside the frame the text keeps 10 free on the left and 5 on the right for slots up to 8,
    // and the reverse for the others.
    item->setPosition({leftSide ? size.width - text.width - 5 : 5.f, size.height / 2 - text.height / 2});
    frame->addChild(item);
    setSize(size);
    runAction(act::sequence({act::delay(kLifeSeconds), act::call([this] { onActionBack(); })}));
    return true;
}

void FightChatMsg::onActionBack()
{
    // Stopping the actions first also cancels the timer when the bubble is taken away before its
    // time.
    stopAllActions();
    removeFromParent(true);
}
