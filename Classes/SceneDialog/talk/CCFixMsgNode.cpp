/*
 * Keeps a short list of chat entries in a strip and lets one of them be seen at a time.
 * appendMsgItem makes room for the new message, hides what is there, adds an entry built by
 * makeEntry and restarts the timer that calls onPlayNextMsg. Both paths share the children of
 * entries_: a child carries its message type as its tag, which the next append reads to count, and
 * its place among the children is the index that show uses. A strip must come from create, since
 * init makes entries_.
 */
#include "SceneDialog/talk/CCFixMsgNode.h"

#include "ControlExt/ui/Basics.h"
#include "SceneDialog/talk/MsgItem.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"

#include <fmt/format.h>

namespace {

constexpr engine::Size kSize{755, 95};
constexpr float kTurnSeconds = 5;
constexpr char kTurnTimer[] = "turn";
constexpr int kOwnAppId = 9200;
constexpr float kFontSize = 24;

constexpr TextId kSystemTag{542};
constexpr TextId kPinnedTag{537};
constexpr engine::Color kSystemTagColor{219, 194, 154};
constexpr engine::Color kPinnedTagColor{234, 255, 0};
constexpr engine::Color kNameColor{100, 67, 48};

} // namespace

CCFixMsgNode* CCFixMsgNode::create()
{
    auto* strip = engine::make<CCFixMsgNode>();
    strip->init();
    return strip;
}

bool CCFixMsgNode::init()
{
    setSize(kSize);
    setAnchor(ui::kTop);
    auto* background = ui::panel(this, "talk/fix.png", {.size = kSize, .at = ui::kCentered});
    ui::sprite(background, "talk/zd.png",
               {.at = {kSize.width - 40, kSize.height + 5}, .anchor = ui::kTopRight, .z = 1});
    // Holds nothing but entries, so that counting, replacing and turning can go through all its
    // children; the background pictures stay outside it.
    entries_ = ui::node(background, {.size = kSize});
    return true;
}

void CCFixMsgNode::appendMsgItem(int level, const GameRoomChatMsg* message)
{
    if (!message || message->content.find("type:8") != std::string::npos)
        return;

    const bool isSystem = message->type == gm::CHAT_TYPE_SYSTEM;
    int systemCount = 0;
    Node* firstSystem = nullptr;
    Node* firstOther = nullptr;
    for (const auto& entry : entries_->children()) {
        if (entry->tag() == gm::CHAT_TYPE_SYSTEM) {
            ++systemCount;
            firstSystem = firstSystem ? firstSystem : entry.get();
        } else {
            firstOther = firstOther ? firstOther : entry.get();
        }
    }
    // Removal waits until the loop is done, because it changes the list being walked. Four system
    // entries are kept, so a fifth pushes out the oldest; the other kinds share one place, and a
    // new message replaces the one there.
    if (isSystem && systemCount >= kMostSystemEntries)
        entries_->removeChild(firstSystem);
    else if (!isSystem && firstOther)
        entries_->removeChild(firstOther);

    for (const auto& entry : entries_->children())
        entry->setVisible(false);
    entries_->addChild(makeEntry(level, *message), 0, message->type);

    index_ = 0;
    // Starting the timer afresh gives the new entry a full five seconds before the first turn.
    timers().cancel(kTurnTimer);
    timers().every(kTurnTimer, kTurnSeconds, [this](float seconds) { onPlayNextMsg(seconds); });
}

engine::Node* CCFixMsgNode::makeEntry(int level, const GameRoomChatMsg& message)
{
    auto* entry = ui::node(nullptr, {.size = kSize});
    const float height = kSize.height;
    // Judged by the sender, while isSystem below goes by the message type: a system message that
    // has a sender id gets the system tag, but a role's head and a name.
    const bool fromSystem = message.fromUserId == 0 && message.fromPlayerId == 0;
    if (fromSystem) {
        const int appId = GameComm::getAppId();
        ui::sprite(entry,
                   appId == kOwnAppId ? std::string("talk/sysHead.png") : fmt::format("talk/sysHead_{}.png", appId),
                   {.at = {40, height / 2}});
    } else {
        auto* frame = ui::sprite(entry, "talk/headBg.png", {.at = {40, height / 2}});
        ui::sprite(frame,
                   fmt::format("role/role_{}/head.png", GameComm::getHeadBySexAndPhyle(message.sex, message.phyle)),
                   {.at = ui::kCentered});
    }

    const bool isSystem = message.type == gm::CHAT_TYPE_SYSTEM;
    auto* tag = ui::sprite(entry, isSystem ? "talk/typeBg.png" : "talk/typeBgBig.png", {.at = {125, height - 18}});
    ui::label(tag, text(isSystem ? kSystemTag : kPinnedTag),
              {.size = kFontSize, .color = isSystem ? kSystemTagColor : kPinnedTagColor, .at = ui::kCentered});
    ui::label(
        entry, fromSystem ? std::string() : fmt::format("[{}]", cutName(message.fromNick)),
        {.size = kFontSize, .color = kNameColor, .at = {tag->box().right() + 15, height - 18}, .anchor = ui::kLeft});

    auto* item = MsgItem::createForFixNode(level, message, static_cast<int>(kFontSize), 650);
    item->doLayeroutForFixMsgNode();
    ui::add(entry, item, {.at = {78, 39}, .anchor = ui::kLeft});
    return entry;
}

void CCFixMsgNode::onPlayNextMsg(float /*seconds*/)
{
    const int count = entries_->childCount();
    if (count < 2)
        return;
    // Wraps round at the end: with three entries, index 2 leads back to 0.
    show(index_ + 1 >= count ? 0 : index_ + 1);
}

void CCFixMsgNode::show(int index)
{
    index_ = index;
    int at = 0;
    for (const auto& entry : entries_->children())
        entry->setVisible(at++ == index);
}
