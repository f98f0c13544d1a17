/*
 * Turns chat messages into lines and shows them in two places inside one clipped strip: broadcasts
 * take turns in a marquee at the top, and other messages stack in a scroll list below. A message
 * is first held in one of two bounded queues; laying out empties both queues and builds the line
 * nodes. The arrow switches the strip between two heights and reports the new state through the
 * resize callback. A tap on the background, as opposed to a drag, opens the talk dialog.
 */
#include "Scene/hud/ChatStrip.h"
#include "ControlExt/ui/Prompts.h"
#include "SceneDialog/talk/DialogSceneTalk.h"
#include "SceneDialog/talk/MsgItem.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "Scene/hud/CCWorldMsgNode.h"
#include "gamebase/gm_chatroom/GameRoomChatMsg.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"

#include <cmath>

using engine::Node;

namespace {

constexpr float kScale = 1.3f;
constexpr float kGrowth = 292;
constexpr float kLineGap = 2;
// Bounds both the held queue and the lines in the list, so one held batch never pushes out its own
// lines.
constexpr int kMostLines = 16;

constexpr int kBackgroundPriority = -2;
constexpr float kTapSlack = 15;

constexpr int kMostBroadcasts = 4;
constexpr float kRotationSeconds = 5;
constexpr char kRotationTimer[] = "rotation";

Node* makeLine(const GameRoomChatMsg& message, int width, bool withChannel)
{
    auto* line = MsgItem::create(0, message, 18, width, false, false);
    line->doLayeroutSimple(withChannel);
    return line;
}

// The item is 26 larger than the picture each way, and the arrow sits at its right edge, so the
// extra tap area lies to the left, above and below.
engine::MenuItem* makeArrow(bool flipped)
{
    auto* item = engine::MenuItem::create();
    auto* arrow = ui::sprite(item, "talk/point.png", {.flipY = flipped});
    item->setSize({arrow->width() + 20 * kScale, arrow->height() + 20 * kScale});
    arrow->setPosition({item->width() - arrow->width() / 2, item->height() / 2});
    return item;
}

void grow(Node& node, float height)
{
    node.setSize({node.width(), node.height() + height});
}

} // namespace

CCMsgBg* CCMsgBg::create(std::string_view picture)
{
    auto* background = engine::make<CCMsgBg>();
    return background->setPicture(picture) ? background : nullptr;
}

void CCMsgBg::onEnter()
{
    listenForTouches(kBackgroundPriority, true);
    NineSlice::onEnter();
}

void CCMsgBg::onExit()
{
    stopListeningForTouches();
    NineSlice::onExit();
}

bool CCMsgBg::ccTouchBegan(const engine::Touch& touch)
{
    moved_ = false;
    return isShown() && containsWorldPoint(touch.location);
}

// Once a touch has strayed more than the slack on either axis it stays a drag, even if the finger
// returns to its start.
void CCMsgBg::ccTouchMoved(const engine::Touch& touch)
{
    const engine::Vec2 way = touch.location - touch.start;
    moved_ |= std::abs(way.x) > kTapSlack || std::abs(way.y) > kTapSlack;
}

void CCMsgBg::ccTouchEnded(const engine::Touch& touch)
{
    if (!moved_ && containsWorldPoint(touch.location))
        DialogSceneTalk::open();
}

ChatStrip* ChatStrip::create(ResizeCallback onResize)
{
    auto* strip = engine::make<ChatStrip>();
    strip->onResize_ = std::move(onResize);
    strip->build();
    return strip;
}

// The clip must exist first, since the other parts are its children and are placed by its size. It
// is 117 high, so the separator lies at 75.4, just above the 71.5 high list.
void ChatStrip::build()
{
    setPicture("commFrame/bg_info_1.png");
    setSize({295 * kScale, 90 * kScale});
    setAnchor(ui::kBottomLeft);
    setPosition({0, 19.5f});

    clip_ = ui::add(this, CCNodeClip::create(), {.at = ui::kCentered});
    clip_->setSize({288 * kScale, 90 * kScale});
    const auto [width, height] = clip_->size();
    separator_ = ui::sprite(clip_, "talk/line.png", {.at = {width / 2, height - 41.6f}});
    separator_->setScaleX(kScale);
    marquee_ = ui::add(clip_, CCWorldMsgNode::create(), {.at = {0, height - 22.1f}, .anchor = ui::kLeft});
    list_ = ui::scroll(clip_, Node::create(), {.size = {width, 71.5f}, .priority = engine::kMenuPriority});
    addArrow();
}

void ChatStrip::addArrow()
{
    auto* toggle = engine::MenuItemToggle::create({makeArrow(false), makeArrow(true)},
                                                  ui::withSound(ui::Sound::Click, [this] { toggleSize(); }));
    arrowMenu_ = ui::menu(clip_, {.size = toggle->size(),
                                  .at = {clip_->width() - toggle->width() - 5, clip_->height() - toggle->height()}});
    ui::add(arrowMenu_, toggle, {.at = ui::kCentered});
}

void ChatStrip::append(const GameRoomChatMsg& message)
{
    hold(message);
    layOutHeld();
}

void ChatStrip::hold(const GameRoomChatMsg& message)
{
    // Every message gives a line, and each line held beyond these would be pushed out by those after it.
    const bool isBroadcast = message.type == gm::CHAT_TYPE_SYSTEM;
    auto& held = isBroadcast ? heldBroadcasts_ : heldLines_;
    held.push_back(message);
    if (std::ssize(held) > (isBroadcast ? kMostBroadcasts : kMostLines))
        held.pop_front();
}

void ChatStrip::layOutHeld()
{
    const int width = static_cast<int>(clip_->width());
    // The exchange leaves the member queue empty before the first line is built, so no message is
    // laid out twice.
    for (const auto& message : std::exchange(heldBroadcasts_, {}))
        marquee_->appendMsgItem(makeLine(message, width, false));
    for (const auto& message : std::exchange(heldLines_, {}))
        appendToList(*makeLine(message, width, true));
}

void ChatStrip::appendToList(Node& line)
{
    Node& lines = *list_->container();
    if (lines.childCount() >= kMostLines)
        lines.removeChild(lines.children().front());
    ui::add(lines, &line, {.anchor = ui::kTopLeft});

    // Line heights differ, so every line is placed again from the top down. With heights 20 and 30
    // the content is 54 high; the older line hangs from 54 and the newer from 32.
    float top = 0;
    for (const auto& each : lines.children())
        top += each->height() + kLineGap;
    lines.setSize({list_->width(), top});
    for (const auto& each : lines.children()) {
        each->setPosition({2, top});
        top -= each->height() + kLineGap;
    }
    scrollToNewest();
}

void ChatStrip::scrollToNewest()
{
    // Offset 0 shows the bottom of the content, where the newest line is. Content shorter than the
    // list is raised to its top edge: 20 in a list of 71.5 gives 51.5.
    list_->setContentOffset({0, std::max(list_->height() - list_->contentSize().height, 0.0f)});
}

void ChatStrip::toggleSize()
{
    expanded_ = !expanded_;
    const float growth = expanded_ ? kGrowth : -kGrowth;
    grow(*this, growth);
    grow(*clip_, growth);
    clip_->setPosition(center());
    // These are placed by their distance from the clip's top edge, so they move with it, while the
    // list keeps its place and only gets taller.
    for (Node* top : std::initializer_list<Node*>{separator_, marquee_, arrowMenu_})
        top->setY(top->y() + growth);
    grow(*list_, growth);
    // The offset depends on the list's height, so it is worked out again after the change.
    scrollToNewest();
    if (onResize_)
        onResize_(expanded_);
}

CCWorldMsgNode* CCWorldMsgNode::create()
{
    auto* marquee = engine::make<CCWorldMsgNode>();
    marquee->setSize({260 * kScale, 30 * kScale});
    return marquee;
}

void CCWorldMsgNode::appendMsgItem(Node* item)
{
    if (!item)
        return;
    if (childCount() >= kMostBroadcasts)
        removeChild(children().front());
    ui::add(this, item, {.at = {0, height() / 2}, .anchor = ui::kLeft});
    // Showing the new last line also resets the index, which the removal of the oldest line would
    // otherwise have shifted.
    show(childCount() - 1);
    restartRotation();
}

void CCWorldMsgNode::show(int index)
{
    shownIndex_ = index;
    // The index counts down to zero at the line to show; for 2, the third line is the only visible
    // one.
    for (const auto& line : children())
        line->setVisible(index-- == 0);
}

// Cancelling first keeps a single timer and gives the line now shown its full five seconds.
void CCWorldMsgNode::restartRotation()
{
    timers().cancel(kRotationTimer);
    timers().every(kRotationTimer, kRotationSeconds, [this](float) { onPlayNextMsg(); });
}

void CCWorldMsgNode::onPlayNextMsg()
{
    // After the newest line the turn wraps to the oldest. The check also keeps the remainder from
    // dividing by zero when there are no lines.
    if (childCount() >= 2)
        show((shownIndex_ + 1) % childCount());
}

void CCWorldMsgNode::onEnter()
{
    CCNodeClip::onEnter();
    restartRotation();
}

void CCWorldMsgNode::onExit()
{
    timers().cancel(kRotationTimer);
    CCNodeClip::onExit();
}
