/*
 * Queues public chat messages and scrolls them through a bar, each turned into a row of labels and
 * pictures. Two things ask the queue for its next message: a row's own action, once the row has
 * fully entered the bar, and the bar's update, when no row is left. Either way the queue takes out
 * its front message and hands it to the bar found by tag in the running scene, not to the one that
 * asked. The bar hides itself when it is empty and gets nothing new.
 */
#include "ControlExt/CCPublicMsgNodeMgr.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/CCNodeClip.h"
#include "ControlExt/ui/Basics.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_chatroom/GameRoomChatMsg.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/chat/ChatMarkup.h"
#include "logic/map/VXGameMapMgr.h"

#include <fmt/format.h>

#include <optional>

using engine::Color;
using engine::Node;

namespace {

// Over the HUD and the windows. The bar takes no touch, so whatever lies under it still works.
constexpr int kBarZ = 501;
constexpr float kFontSize = 22;
constexpr float kRowHeight = 40;
// Points per second; both parts of a row's way use it, so the row never changes pace.
constexpr float kSpeed = 120;
constexpr float kGap = 35;
constexpr float kIdleCheck = 1;
constexpr float kFaceScale = 1.2f;
constexpr float kGameScale = 0.6f;

constexpr TextId kMissingThing{107};
constexpr TextId kActivityLink{754};
constexpr TextId kEnvelopeOfSystem{1178};
constexpr TextId kEnvelope{1121};

constexpr Color kLinkColor{0, 204, 255};
constexpr Color kEnvelopeColor{214, 57, 138};
constexpr Color kGreen{0, 255, 12};
constexpr Color kYellow{255, 252, 0};
constexpr Color kBright{254, 254, 254};

// How one channel looks in the bar. Without a tag the row starts directly with the sender's name.
struct Style {
    std::optional<TextId> tag;
    Color tagColor;
    Color name;
    Color text;
};

Style styleOf(int type)
{
    switch (type) {
    case gm::CHAT_TYPE_TIANLAI:
        return {TextId{537}, {0, 246, 255}, engine::kWhite, kGreen};
    case gm::CHAT_TYPE_WORLD:
        return {TextId{541}, kGreen, kGreen, kGreen};
    case gm::CHAT_TYPE_SYSTEM:
        return {TextId{542}, engine::kRed, engine::kWhite, engine::kWhite};
    case gm::CHAT_TYPE_RUMOUR:
        return {TextId{537}, kYellow, kGreen, kBright};
    case gm::CHAT_TYPE_BROADCAST:
        return {TextId{544}, kYellow, kGreen, kBright};
    default:
        return {std::nullopt, engine::kWhite, engine::kWhite, kGreen};
    }
}

Node* plainLink(const std::string& text)
{
    return engine::make<CCLabelTTFLine>(text, kFontSize, kLinkColor);
}

// Empty for an unknown id, which makes pieceOf leave the link out of the row.
std::optional<std::string> articleName(int articleId)
{
    const auto* article = findTemplate(articleId);
    return article ? std::optional(article->getName()) : std::nullopt;
}

// Null for a segment that the bar leaves out.
Node* pieceOf(const markup::Segment& segment, int type, const Style& style)
{
    const auto label = [](std::string_view text, Color color) {
        return ui::label(nullptr, text, {.size = kFontSize, .color = color});
    };
    switch (segment.kind) {
    case markup::kText:
        return label(segment.content, style.text);
    case markup::kFace: {
        auto* face = engine::Sprite::create(
            engine::frameCache().find(fmt::format("Sface{}.png", markup::faceNumber(segment.content))));
        // A face without a picture comes back null and is left out like any other dropped segment.
        if (face)
            face->setScale(kFaceScale);
        return face;
    }
    case markup::kFingerGuess:
    case markup::kDie: {
        const int value = markup::throwValue(segment.content);
        const long long frame = markup::throwPicture(segment.kind, value);
        auto* picture = engine::Sprite::create(engine::frameCache().find(fmt::format("yule{}.png", frame)));
        if (picture) {
            picture->setAnchor({0, 0.85f});
            picture->setScale(kGameScale);
        }
        return picture;
    }
    case markup::kActivity:
        return plainLink(text(kActivityLink));
    case markup::kRedEnvelope:
        return label(text(type == gm::CHAT_TYPE_SYSTEM ? kEnvelopeOfSystem : kEnvelope), kEnvelopeColor);
    default:
        break;
    }

    // The kinds that are left carry numbers. A segment whose numbers cannot be read is dropped,
    // and the rest of the message still shows.
    const auto link = markup::readLink(segment);
    if (!link)
        return nullptr;
    // The first value is the id to look up; only a position uses the other two, as its
    // coordinates.
    const auto [first, second, third] = link->values;
    switch (segment.kind) {
    case markup::kItem:
    case markup::kMarket: {
        const auto name = articleName(first);
        return name ? plainLink(fmt::format("[{}]", *name)) : nullptr;
    }
    case markup::kPet: {
        const auto* kind = VXGameMonsterMgr::getInstance()->findMonsterType(first);
        return kind ? plainLink(fmt::format("[{}]", kind->name)) : nullptr;
    }
    case markup::kPosition: {
        const auto* map = VXGameMapMgr::getInstance()->findMap(first);
        return plainLink(fmt::format("{}({},{})", map ? map->name : text(kMissingThing), second, third));
    }
    default:
        return nullptr;
    }
}

} // namespace

// The queue keeps its own strings, so the message need not outlive this call. Null is ignored.
void CCPublicMsgNodeMgr::appendMsg(const GameRoomChatMsg* message)
{
    if (message)
        queue_.push_back({message->type, message->fromNick, message->content});
}

void CCPublicMsgNodeMgr::addMsgNodeToLayer(Node* layer)
{
    if (!layer)
        layer = runningMainLayer();
    // The tag is what keeps a layer to one bar, and onPlayNextMsg finds the bar by the same tag.
    if (!layer || layer->childByTag(kBarTag))
        return;
    layer->addChild(MsgNode::create(), kBarZ, kBarTag);
}

bool CCPublicMsgNodeMgr::onPlayNextMsg()
{
    // This test comes before anything is taken out, so messages stay queued while no scene runs.
    if (queue_.empty() || !engine::director().runningScene())
        return false;
    const PublicMsg next = std::move(queue_.front());
    queue_.pop_front();
    if (auto* layer = runningMainLayer())
        if (auto* bar = layer->childByTag<MsgNode>(kBarTag))
            bar->addText(next);
    return true;
}

MsgNode* MsgNode::create()
{
    auto* bar = engine::make<MsgNode>();
    bar->init();
    return bar;
}

bool MsgNode::init()
{
    const auto window = engine::winSize();
    setSize({855, 53});
    setAnchor(ui::kTopRight);
    setPosition({window.width - 155, window.height - 91});
    ui::panel(this, "talk/mbg.png", {.size = size(), .source = {0, 0, 37, 37}, .anchor = ui::kBottomLeft});
    ui::sprite(this, "talk/lb.png", {.at = {19.5f, 27}, .scale = 1.3f});
    // The window that rows scroll through. It ends at 45.5 + 805 = 850.5, just inside the bar's
    // 855, and the clip hides whatever part of a row has not entered or has already left.
    scrollArea_ = ui::add(this, CCNodeClip::create(), {.at = {45.5f, 26.5f}, .anchor = ui::kLeft});
    scrollArea_->setSize({805, kRowHeight});
    // The bar starts hidden. The update scheduled next looks for waiting messages, and addText
    // makes the bar visible.
    setVisible(false);
    scheduleUpdate();
    return true;
}

// Builds the pieces first and places them afterwards, because the row's width is the sum of
// theirs. The order is channel tag, name, then the segments of the content.
Node* MsgNode::parseMsg(const PublicMsg& message)
{
    const Style style = styleOf(message.type);
    std::vector<Node*> pieces;
    if (style.tag) {
        auto* tag = ui::sprite(nullptr, "talk/typeBg.png", {.anchor = ui::kLeft});
        ui::label(tag, text(*style.tag), {.size = kFontSize, .color = style.tagColor, .at = ui::kCentered});
        pieces.push_back(tag);
    }
    if (message.name.empty())
        pieces.push_back(ui::label(nullptr, "", {.size = kFontSize}));
    else
        pieces.push_back(engine::make<CCLabelTTFLine>(fmt::format("[{}]", message.name), kFontSize, style.name));

    const markup::Reading reading = markup::read(message.content);
    for (const markup::Segment& segment : reading.segments) {
        if (Node* piece = pieceOf(segment, message.type, style))
            pieces.push_back(piece);
    }
    // What could be read of a broken message has been added by now; two blanks close the row.
    if (reading.broken)
        pieces.push_back(ui::label(nullptr, "  ", {.size = kFontSize}));

    auto* row = Node::create();
    // The pieces, with a point between each: none after the last.
    float width = pieces.empty() ? 0 : -1;
    // Starting at -1 cancels the point added after the last piece: widths 50 and 30 give -1 + 51 +
    // 31 = 81.
    for (Node* piece : pieces)
        width += piece->width() * piece->scaleX() + 1;
    row->setSize({width, kRowHeight});
    float x = 0;
    for (Node* piece : pieces) {
        // Faces and game pictures are scaled, so the drawn width counts. Adding the anchor's share
        // puts each piece's left edge at x whatever its anchor: a centred piece 30 wide at x 51 is
        // set to 66.
        const float pieceWidth = piece->width() * piece->scaleX();
        // Each piece's anchor sits on the middle line, so a game picture hangs below it.
        piece->setPosition({x + piece->anchor().x * pieceWidth, kRowHeight / 2});
        row->addChild(piece);
        x += pieceWidth + 1;
    }
    return row;
}

void MsgNode::addText(const PublicMsg& message)
{
    setVisible(true);
    Node* row = parseMsg(message);
    row->setAnchor(ui::kLeft);
    // The row starts with its left edge on the right border of the window, still wholly hidden.
    row->setPosition({scrollArea_->width(), scrollArea_->height() / 2});
    scrollArea_->addChild(row);

    // A row 205 wide first moves 240 in 2 seconds. Its end is then 35 inside the window and the
    // next message may start behind it. The other 770 of the 1010 points carry it out on the left,
    // where it removes itself. With an empty queue the call does nothing, and update takes over
    // later.
    const float lead = row->width() + kGap;
    const float total = scrollArea_->width() + row->width();
    row->runAction(engine::act::sequence({engine::act::moveBy(lead / kSpeed, {-lead, 0}), engine::act::call([] {
                                              if (auto* queue = CCPublicMsgNodeMgr::existing())
                                                  queue->onPlayNextMsg();
                                          }),
                                          engine::act::moveBy((total - lead) / kSpeed, {lead - total, 0}),
                                          engine::act::removeSelf()}));
}

// Looks at the window a little more than once a second. While a row is in it, the row's own action
// is in charge, so a message that arrives after that action's call waits until the window is
// empty.
void MsgNode::update(float seconds)
{
    idle_ += seconds;
    if (idle_ <= kIdleCheck)
        return;
    idle_ = 0;
    if (scrollArea_->childCount() != 0)
        return;
    auto* queue = CCPublicMsgNodeMgr::existing();
    if (!queue || !queue->onPlayNextMsg())
        setVisible(false);
}
