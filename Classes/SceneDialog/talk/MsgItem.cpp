/*
 * Turns one chat message into a node of labels, links, pictures and game sprites, and handles taps
 * on them. A factory sets the mode and sizes and then parses: the content is read segment by
 * segment, and each segment adds pieces to pieces_ while x_ and lineWidth_ estimate where lines
 * will break. One of the layout methods must follow; it breaks the finished pieces into lines by
 * their real sizes, places them and stores the result in height_, which also marks the item as
 * laid out. Outside the strip mode the first two pieces are the tag and the name, and the layouts
 * count on that order. Taps on links and on the sender's head lead to queries, dialogs, movement
 * or a private chat.
 */
#include "SceneDialog/talk/MsgItem.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/CCMenuExt.h"
#include "ControlExt/WordBreaks.h"
#include "ControlExt/social/CCTalkPop.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyPlayer.h"
#include "SceneDialog/talk/DialogSceneTalk.h"
#include "dialogs/redenvelope/DialogBonus.h"
#include "dialogs/trade/DialogSceneTrade.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/battle/VXGameMonsterMgr.h"
#include "logic/chat/ChatMarkup.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/query/VXGameQueryInfoMgr.h"
#include "lua/LuaEngine.h"
#include "script/VXCallLua.h"

#include <fmt/format.h>

#include <algorithm>

using engine::Color;
using engine::Node;

// One row of pieces as breakLines found it. The width includes the one-point gap after the last
// piece; the height is that of the tallest piece.
struct MsgItem::Line {
    std::vector<engine::Node*> pieces;
    float width = 0;
    float height = 0;
};

namespace {

// The script that shows an activity from a link.
constexpr const char* kActivityInfoScript = "conf/DialogActiveInfo.lua";

constexpr TextId kMissingThing{107};
constexpr TextId kActivityLink{754};
constexpr TextId kEnvelopeOfSystem{1178};
constexpr TextId kEnvelope{1121};
constexpr TextId kEnvelopeCard{1128};
constexpr TextId kPrivateTo{645};
constexpr TextId kPrivateFrom{646};
constexpr TextId kPrivateSays{647};
constexpr TextId kLevelTooLowForEnvelope{1119};
constexpr TextId kNotInFight{1030};

constexpr Color kLinkColor{0, 204, 255};
constexpr Color kEnvelopeColor{214, 57, 138};
constexpr Color kStripText{117, 90, 46};
constexpr Color kCardText{86, 50, 34};
constexpr Color kWishColor{255, 254, 197};

constexpr float kLineStart = 6.5f;
// Taken off the width while a bubble is parsed and added back in doLayout, to leave room beside
// the text for the head: a width of 400 wraps text at 318.
constexpr int kBubbleNarrowing = 82;
constexpr int kMinimumHeight = 67;
constexpr float kMinimumBubble = 39;
constexpr float kBubbleLineGap = 2.6f;
constexpr int kLowestEnvelopeLevel = 15;
constexpr int kEnvelopeCardTag = 10001;
constexpr int kPopupTag = 190000;
constexpr int kChatWindowTag = 1110002;
// The app id whose system head picture has no number in its file name.
constexpr int kOwnAppId = 9200;
constexpr float kGameLineScale = 0.6f;

// Puts a dark copy of a label, made as the label was, one point right of it and one below, drawn before it: for light
// text that lies on a light picture.
void putShadowUnder(engine::Label& label, engine::Label* shadow)
{
    // As a child of the label the shadow follows it wherever a layout moves it, and the negative
    // order draws it behind the text.
    label.addChild(shadow, -1);
    shadow->setPosition({label.width() / 2 + 1, label.height() / 2 - 1});
}

const engine::Vec2 kPictureAnchor{0, 0.1f};

// Colours of one chat kind, in pairs: one for the light bubble, one for the single-line form.
// Without a tag text the tag stays blank.
struct KindColors {
    std::optional<TextId> tag;
    Color tagBubble;
    Color tagLine;
    Color nameBubble;
    Color nameLine;
    Color textBubble;
    Color textLine;
};

constexpr Color kNameBubble{86, 50, 34};
constexpr Color kTextBubble{117, 90, 46};
constexpr Color kTextLine{0, 255, 12};
constexpr Color kBright{254, 254, 254};
// For chat kinds outside the table: no tag text, but ordinary colours.
constexpr KindColors kDefaultColors{std::nullopt,   engine::kWhite, engine::kWhite, kNameBubble,
                                    engine::kWhite, kTextBubble,    kTextLine};

// By chat kind 0 to 8.
constexpr std::array<KindColors, 9> kKindColors{{
    {TextId{545}, {255, 0, 0}, {253, 69, 234}, kNameBubble, engine::kWhite, kTextBubble, kTextLine},
    {TextId{537}, {54, 225, 13}, {0, 246, 255}, kNameBubble, engine::kWhite, kTextBubble, kTextLine},
    {TextId{538}, {255, 120, 0}, engine::kWhite, kNameBubble, engine::kWhite, kTextBubble, kTextLine},
    {TextId{541}, {255, 156, 1}, {0, 255, 12}, kNameBubble, {0, 255, 12}, kTextBubble, kTextLine},
    {TextId{539}, engine::kWhite, {247, 187, 129}, kNameBubble, {247, 187, 129}, kTextBubble, {0, 204, 255}},
    {TextId{540}, {253, 88, 154}, {88, 84, 255}, kNameBubble, engine::kWhite, kTextBubble, kTextLine},
    {TextId{542}, {219, 194, 154}, {255, 0, 0}, kNameBubble, engine::kWhite, {255, 0, 0}, engine::kWhite},
    {TextId{537}, {234, 255, 0}, {255, 252, 0}, kNameBubble, {0, 255, 12}, kTextBubble, kBright},
    {TextId{544}, {234, 255, 0}, {255, 252, 0}, kNameBubble, {0, 255, 12}, kTextBubble, kBright},
}};

// Kinds come from the message, so the range is checked before indexing: kind 8 gets the last row,
// while 9 and -1 get the defaults.
const KindColors& colorsOf(int chatKind)
{
    return chatKind >= 0 && chatKind < std::ssize(kKindColors) ? kKindColors[static_cast<std::size_t>(chatKind)]
                                                               : kDefaultColors;
}

// The bytes of the character that starts the text.
std::size_t firstCharacter(std::string_view text)
{
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return std::min(length, text.size());
}

// Layouts measure with the scale applied, because a game picture in line mode is drawn at 0.6 of
// its size.
engine::Vec2 scaledSize(const Node& piece)
{
    return {piece.width() * piece.scaleX(), piece.height() * piece.scaleY()};
}

// Puts the piece's left edge at x, centred in the line whose bottom is at `bottom`.
void placeInLine(Node& piece, float x, float bottom, float lineHeight)
{
    const auto [width, height] = scaledSize(piece);
    const float y = bottom + std::max(lineHeight - height, 0.0f) / 2;
    // Adding the anchor's share makes the result independent of the anchor: with anchor 0.1 and
    // height 20, the piece above is set to 107 and its lower edge is still at 105.
    piece.setPosition({x + piece.anchor().x * width, y + piece.anchor().y * height});
}

using Line = MsgItem::Line;

// Sets the pieces one after another from x, a point apart, in the line whose bottom is at `bottom`.
void placeRow(const std::vector<Node*>& pieces, float x, float bottom, float lineHeight)
{
    for (Node* piece : pieces) {
        placeInLine(*piece, x, bottom, lineHeight);
        // The one-point step has to match the one in breakLines, or the rows would come out wider
        // or narrower than measured.
        x += scaledSize(*piece).x + 1;
    }
}

// Stacks lines of one height from `top` down, `gap` apart.
void stackLines(const std::vector<Line>& lines, float top, float lineHeight, float gap)
{
    // The first line hangs from the top and the last ends at 0 if `top` is the full height: two
    // lines of 20 with a gap of 2 start from 42 and have their bottoms at 22 and 0.
    for (const Line& line : lines) {
        top -= lineHeight;
        placeRow(line.pieces, 0, top, lineHeight);
        top -= gap;
    }
}

// Breaks before a piece that would pass `width`; continuation lines start at `indent`.
std::vector<Line> breakLines(const std::vector<Node*>& pieces, float width, float indent = 0)
{
    // Starts with one empty line, so the result is never empty, and callers can divide by the
    // number of lines or subtract one from it.
    std::vector<Line> lines(1);
    float x = 0;
    for (Node* piece : pieces) {
        const auto [pieceWidth, pieceHeight] = scaledSize(*piece);
        // A piece wider than the whole line stays alone on its line, as an empty line is never
        // broken. With a width of 100, pieces of 40, 50 and 30 give one line of width 92 and one
        // of width 31, since 92 + 30 passes 100.
        if (!lines.back().pieces.empty() && x + pieceWidth > width) {
            lines.emplace_back();
            x = indent;
        }
        Line& line = lines.back();
        line.pieces.push_back(piece);
        x += pieceWidth + 1;
        line.width = x;
        line.height = std::max(line.height, pieceHeight);
    }
    return lines;
}

// Gives the common line height for the layouts that stack lines evenly; 0 if no line holds a
// piece.
float tallest(const std::vector<Line>& lines)
{
    float height = 0;
    for (const Line& line : lines)
        height = std::max(height, line.height);
    return height;
}

std::string headPicture(int sex, int race)
{
    return fmt::format("role/role_{}/head.png", GameComm::getHeadBySexAndPhyle(sex, race));
}

std::string systemHeadPicture()
{
    // App 9200 uses the plain picture; another id is put into the name, as in sysHead_9300.png for
    // 9300.
    const int appId = GameComm::getAppId();
    return appId == kOwnAppId ? std::string("talk/sysHead.png") : fmt::format("talk/sysHead_{}.png", appId);
}

// An unknown id gives an empty name, which readSegment shows as a missing thing. The monster and
// map lookups below follow the same rule.
std::string articleName(int articleId)
{
    const auto* article = findTemplate(articleId);
    return article ? article->getName() : std::string();
}

std::string monsterTypeName(int typeId)
{
    const auto* type = VXGameMonsterMgr::getInstance()->findMonsterType(typeId);
    return type ? type->name : std::string();
}

std::string mapName(int mapId)
{
    const auto* map = VXGameMapMgr::getInstance()->findMap(mapId);
    return map ? map->name : std::string();
}

bool isFightSceneRunning()
{
    const auto* scene = engine::director().runningScene();
    return scene && scene->tag() == tags::kFightScene;
}

} // namespace

// The colours picked for one message after its kind and mode are known, so the segment readers
// need not ask for either.
struct MsgItem::Colors {
    Color tag;
    Color name;
    Color text;
};

// Cuts a name to at most `most` bytes without splitting a UTF-8 character. With a limit of 4, two
// letters and a three-byte character are cut to the two letters, since byte 4 is inside the
// character and the loop steps back to its first byte at 2.
std::string cutName(std::string_view name, std::size_t most)
{
    if (name.size() <= most)
        return std::string(name);
    std::size_t end = most;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return std::string(name.substr(0, end));
}

// The settings must be in place before parseMsg, which uses width, font size, mode and animation
// while it builds the pieces. The caller still has to run a layout. Only items made here are
// counted in created_.
MsgItem* MsgItem::create(int level, const GameRoomChatMsg& message, int fontSize, int width, bool bubble, bool animate)
{
    ++created_;
    auto* item = engine::make<MsgItem>();
    item->level_ = level;
    item->fontSize_ = fontSize;
    item->width_ = width;
    item->mode_ = bubble ? Mode::Bubble : Mode::Line;
    item->animate_ = animate;
    item->parseMsg(message);
    return item;
}

// Makes the strip form, which has neither tag nor name, so it fits doLayeroutForFixMsgNode and not
// the layouts that expect those two pieces first.
MsgItem* MsgItem::createForFixNode(int level, const GameRoomChatMsg& message, int fontSize, int width)
{
    auto* item = engine::make<MsgItem>();
    item->level_ = level;
    item->fontSize_ = fontSize;
    item->width_ = width;
    item->mode_ = Mode::Strip;
    item->parseMsgForFixMsgNode(message);
    return item;
}

void MsgItem::readHeader(const GameRoomChatMsg& message)
{
    chatKind_ = message.type;
    fromUserId_ = message.fromUserId;
    fromPlayerId_ = message.fromPlayerId;
    // Without a sender's name the receiver's is used. This name is the one handed to the popup
    // when the head is tapped.
    name_ = cutName(message.fromNick.empty() ? message.toNick : message.fromNick);
    sex_ = message.sex;
    race_ = message.phyle;
    own_ = GameComm::isMineAccount(fromUserId_, fromPlayerId_);
}

// Reading

void MsgItem::parseMsg(const GameRoomChatMsg& message)
{
    readHeader(message);
    setAnchor(own_ ? ui::kTopRight : ui::kTopLeft);
    const KindColors& kind = colorsOf(chatKind_);
    const bool bubble = mode_ == Mode::Bubble;
    const Colors colors{bubble ? kind.tagBubble : kind.tagLine, bubble ? kind.nameBubble : kind.nameLine,
                        bubble ? kind.textBubble : kind.textLine};
    addTag(colors);
    addName(message, colors);

    if (bubble) {
        // From here on width_ means the width of the text; doLayout adds the same amount again to
        // get the full width.
        width_ -= kBubbleNarrowing;
        x_ = 0;
        lineWidth_ = static_cast<float>(width_);
    } else {
        x_ = kLineStart;
        tagWidth_ = pieces_[0]->width();
        // Tag and name share the first line with the text, so it is shorter: a width of 300 with a
        // tag of 40 and a name of 80 leaves 180. newLine widens the later lines to 260.
        lineWidth_ = static_cast<float>(width_) - tagWidth_ - pieces_[1]->width();
    }

    const markup::Reading reading = markup::read(message.content);
    for (const markup::Segment& segment : reading.segments) {
        if (!readSegment(segment.kind, segment.content, colors))
            return;
    }
    if (reading.broken)
        addPiece(ui::label(this, "  ", {.size = static_cast<float>(fontSize_), .color = colors.text}));
}

// Reads content only, so pieces_ starts with the first piece of the message. Text is red for
// system messages and brown for the rest, whatever colours the table gives the kind.
void MsgItem::parseMsgForFixMsgNode(const GameRoomChatMsg& message)
{
    readHeader(message);
    setAnchor(ui::kTopLeft);
    const Colors colors{engine::kWhite, engine::kWhite, chatKind_ == gm::CHAT_TYPE_SYSTEM ? engine::kRed : kStripText};
    x_ = 0;
    lineWidth_ = static_cast<float>(width_);

    const markup::Reading reading = markup::read(message.content);
    for (const markup::Segment& segment : reading.segments) {
        if (!readSegment(segment.kind, segment.content, colors))
            return;
    }
    if (reading.broken)
        addPiece(ui::label(this, "  ", {.size = static_cast<float>(fontSize_), .color = colors.text}));
}

// Adds the pieces of one segment and tells whether to go on. Unknown kinds are skipped and reading
// continues; a link that cannot be read, or an envelope shown as a card, ends it.
bool MsgItem::readSegment(int kind, std::string_view content, const Colors& colors)
{
    const markup::Segment segment{kind, content};
    // In line mode links keep their look, but their menus are disabled.
    const bool tappable = mode_ != Mode::Line;
    switch (kind) {
    case markup::kText:
        addText(content, colors.text);
        return true;
    case markup::kFace:
        addFace(markup::faceNumber(content));
        return true;
    case markup::kFingerGuess:
    case markup::kDie:
        addGame(kind, markup::throwValue(content));
        return true;
    case markup::kItem:
    case markup::kPet:
    case markup::kPosition:
    case markup::kMarket:
    case markup::kActivity:
    case markup::kRedEnvelope:
        break;
    default:
        return true;
    }

    const auto link = markup::readLink(segment);
    if (!link)
        return false;
    const MsgItemData data{link->kind, link->values};
    const auto [first, second, third] = link->values;
    // A thing whose id is unknown here is shown as missing and cannot be tapped, because there is
    // nothing to open for it.
    const auto named = [&](const std::string& name) {
        if (name.empty())
            addLink(fmt::format("[{}]", text(kMissingThing)), data, false);
        else
            addLink(fmt::format("[{}]", name), data, tappable);
    };
    switch (kind) {
    case markup::kItem:
    case markup::kMarket:
        named(articleName(first));
        return true;
    case markup::kPet:
        named(monsterTypeName(first));
        return true;
    case markup::kPosition: {
        const std::string name = mapName(first);
        // The coordinates are shown even when the map is unknown, but then the link cannot be
        // tapped.
        addLink(fmt::format("{}({},{})", name.empty() ? text(kMissingThing) : name, second, third), data,
                tappable && !name.empty());
        return true;
    }
    case markup::kActivity:
        addLink(text(kActivityLink), data, tappable);
        return true;
    default:
        break;
    }

    // A red envelope.
    if (mode_ == Mode::Strip) {
        engine::log("bonus msg type error");
        return true;
    }
    if (mode_ == Mode::Line) {
        addEnvelopeText();
        return true;
    }
    // The card stands for the whole message, so reading stops here, and doLayout hides the pieces
    // added before it.
    addEnvelopeCard(data, link->wish);
    return false;
}

void MsgItem::addTag(const Colors& colors)
{
    const KindColors& kind = colorsOf(chatKind_);
    auto* tag = ui::sprite(this, "talk/typeBg.png", {.anchor = ui::kBottomLeft});
    // The label is made even without a tag text, and the background is always added, so the tag
    // keeps its place as the first piece.
    ui::label(tag, kind.tag ? text(*kind.tag) : std::string(),
              {.size = static_cast<float>(fontSize_), .color = colors.tag, .at = ui::kCentered});
    pieces_.emplace_back(tag);
}

void MsgItem::addName(const GameRoomChatMsg& message, const Colors& colors)
{
    // Own private messages name the receiver, received ones the sender. The label is added even if
    // the name stays empty, because the layouts expect the name as the second piece.
    std::string name;
    if (chatKind_ == gm::CHAT_TYPE_PRIVATE && own_)
        name = fmt::format("{}[{}]{}", text(kPrivateTo), cutName(message.toNick), text(kPrivateSays));
    else if (chatKind_ == gm::CHAT_TYPE_PRIVATE)
        name = fmt::format("[{}]{}{}", cutName(message.fromNick), text(kPrivateFrom), text(kPrivateSays));
    else if (!message.fromNick.empty())
        name = fmt::format("[{}]", cutName(message.fromNick));
    pieces_.emplace_back(ui::label(
        this, name, {.size = static_cast<float>(fontSize_), .color = colors.name, .anchor = ui::kBottomLeft}));
}

float MsgItem::lineStart() const
{
    return kLineStart;
}

// Resets the position for the next line. In line mode the first break also widens the lines, as
// only the first one shares its width with the name; brokeLine_ keeps that to one time.
void MsgItem::newLine()
{
    x_ = lineStart();
    if (mode_ == Mode::Line && !brokeLine_)
        lineWidth_ = static_cast<float>(width_) - tagWidth_;
    brokeLine_ = true;
}

void MsgItem::addPiece(Node* piece)
{
    pieces_.emplace_back(piece);
}

// Lays a text out in pieces, breaking lines where the next piece does not fit, and not inside a Latin word; `place`
// makes and adds each piece.
void MsgItem::flowText(std::string_view text, const std::function<Node*(std::string_view piece)>& place)
{
    const float font = static_cast<float>(fontSize_);
    // Each round either places a piece or starts a new line, and a new line is started only if the
    // current one is in use. Without that condition, a text too wide for an empty line would break
    // lines forever.
    while (!text.empty()) {
        auto fitting = static_cast<std::size_t>(
            GameComm::TextCanUseLen(text, static_cast<int>(lineWidth_), static_cast<int>(x_), fontSize_));
        if (fitting == 0 && x_ > lineStart()) {
            newLine();
            continue;
        }
        // Not even one character fits on an empty line: it takes the line alone.
        fitting = std::max(fitting, firstCharacter(text));
        // Shortens the cut so that it falls between words where that is possible; the rest of the
        // word goes to the next round.
        const std::size_t whole = wordbreaks::keepWordWhole(text, fitting);
        // On a line that holds something already, a word that does not fit goes to the next line whole. The rest of a
        // cut text can come back here too, as pieces measure narrower than their estimate.
        if (x_ > lineStart() && wordbreaks::cutsAWord(text, whole)) {
            newLine();
            continue;
        }
        Node* piece = place(text.substr(0, whole));
        addPiece(piece);
        text.remove_prefix(whole);
        x_ += piece->width() + 1;
        // A shortened piece means the next word did not fit, so the line is done. So is a line
        // with less than half a character left: at font size 20 and a line width of 300, it ends
        // from 290 on.
        if (whole < fitting || x_ >= lineWidth_ - font / 2)
            newLine();
    }
}

void MsgItem::addText(std::string_view text, Color color)
{
    const float font = static_cast<float>(fontSize_);
    flowText(text, [&](std::string_view piece) {
        return ui::label(this, piece, {.size = font, .color = color, .anchor = ui::kBottomLeft});
    });
}

// A link that runs over several lines becomes several menus, one for each piece. Each holds its
// own copy of the data, so a tap on any of them opens the same thing.
void MsgItem::addLink(std::string_view text, const MsgItemData& data, bool tappable)
{
    const float font = static_cast<float>(fontSize_);
    flowText(text, [&](std::string_view piece) -> Node* {
        auto* label = engine::make<CCLabelTTFLine>(piece, font, kLinkColor);
        // Links are light blue on the light bubbles and strip as on the dark marquees.
        putShadowUnder(*label, engine::make<CCLabelTTFLine>(piece, font, engine::kBlack));
        // The priority is one below that of the item's level, the same value as the head's menu
        // and the envelope button use.
        auto* menu = ui::menu<CCMenuSimple>(
            this, {.size = label->size(), .anchor = ui::kBottomLeft, .priority = ui::levelPriority(level_) - 1});
        auto* item = engine::MenuItem::create(ui::withSound(ui::Sound::Click, [this, data] { onTapLink(data); }));
        item->setSize(label->size());
        ui::add(item, label, {.at = ui::kCentered});
        ui::add(menu, item, {.at = ui::kCentered});
        menu->setEnabled(tappable);
        // Kept so that setClipNode can reach the menu later.
        menus_.emplace_back(menu);
        return menu;
    });
}

void MsgItem::addFace(int number)
{
    constexpr float kFaceMargin = 10;
    constexpr float kStripFaceMargin = 8;
    // A number without a picture adds nothing, and the text goes on as if the face were not there.
    auto* face = engine::Sprite::create(engine::frameCache().find(fmt::format("Sface{}.png", number)));
    if (!face)
        return;
    face->setAnchor(kPictureAnchor);
    addChild(face);
    // Breaks before a face that would pass the line's end. The check after it breaks early when
    // less than the margin is left, which is 8 in the strip and 10 elsewhere.
    if (x_ + face->width() > lineWidth_)
        newLine();
    addPiece(face);
    x_ += face->width() + 1;
    if (x_ >= lineWidth_ - (mode_ == Mode::Strip ? kStripFaceMargin : kFaceMargin))
        newLine();
}

void MsgItem::addGame(int kind, int value)
{
    Node* picture = nullptr;
    // Only a fresh message in a bubble rolls. Elsewhere the picture of the final result is shown
    // at once.
    if (animate_ && mode_ == Mode::Bubble) {
        picture = CCYuLeSprite::create(kind, value);
    } else {
        const long long frame = markup::throwPicture(kind, value);
        picture = engine::Sprite::create(engine::frameCache().find(fmt::format("yule{}.png", frame)));
        if (picture) {
            picture->setAnchor(kPictureAnchor);
            if (mode_ == Mode::Line)
                picture->setScale(kGameLineScale);
        }
    }
    if (!picture)
        return;
    // Added to the item first and measured with its scale: a picture 50 wide takes 30 in line
    // mode.
    addChild(picture);
    if (x_ + scaledSize(*picture).x > lineWidth_)
        newLine();
    addPiece(picture);
    x_ += scaledSize(*picture).x + 1;
}

void MsgItem::addEnvelopeCard(const MsgItemData& data, std::string_view wish)
{
    // Set before the picture is loaded, so the flag holds even without a card; doLayout goes by
    // envelopeCard_ and then draws an ordinary bubble.
    hasEnvelope_ = true;
    auto* card = engine::Sprite::create(own_ ? "talk/hbr.png" : "talk/hbl.png");
    if (!card)
        return;
    card->setTag(kEnvelopeCardTag);
    card->setAnchor(ui::kBottomLeft);
    addChild(card);
    ui::label(card, text(kEnvelopeCard),
              {.size = 22, .color = kCardText, .at = {own_ ? 119 : 131, 14}, .anchor = ui::kLeft});
    ui::label(card, wish,
              {.size = 22,
               .color = kWishColor,
               .box = {155, 80},
               .align = engine::Align::Left,
               .verticalAlign = engine::VerticalAlign::Center,
               .at = {own_ ? 150 : 100, 68},
               .anchor = ui::kLeft});
    ui::button(card, {.size = card->size(),
                      .at = ui::kCentered,
                      .priority = ui::levelPriority(level_) - 1,
                      .sound = ui::Sound::Click,
                      .onTap = [this, data] { onTapLink(data); }});
    envelopeCard_ = card;
}

void MsgItem::addEnvelopeText()
{
    addText(text(chatKind_ == gm::CHAT_TYPE_SYSTEM ? kEnvelopeOfSystem : kEnvelope), kEnvelopeColor);
}

// Layouts

int MsgItem::doLayout()
{
    if (height_ != 0)
        return height_;
    const int fullWidth = width_ + kBubbleNarrowing;
    std::vector<Node*> content;
    // Pieces 0 and 1 are the tag and the name, which stand above the bubble and do not take part
    // in the line breaking.
    for (std::size_t index = 2; index < pieces_.size(); ++index)
        content.push_back(pieces_[index].get());
    // The card replaces the text. The pieces before it are hidden, not removed, and the empty list
    // then gives a single empty line.
    if (envelopeCard_) {
        for (Node* piece : content)
            piece->setVisible(false);
        content.clear();
    }

    // Breaks the lines anew from the real sizes of the pieces, as the parse only worked with
    // estimates.
    const std::vector<Line> lines = breakLines(content, static_cast<float>(width_));
    float widest = 0;
    float contentHeight = 1;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
        contentHeight += line.height;
    }
    contentHeight += kBubbleLineGap * static_cast<float>(lines.size() - 1);

    Node* bubble = envelopeCard_.get();
    if (!bubble) {
        bubble = ui::panel(this, own_ ? "talk/msgBgR.png" : "talk/msgBg.png",
                           {.size = {widest + 15, std::max(contentHeight + 13, kMinimumBubble)},
                            .source = {0, 0, 26, 28},
                            .insets = own_ ? engine::Rect{5, 17, 4, 2} : engine::Rect{15, 18, 4, 2},
                            .anchor = ui::kBottomLeft,
                            .z = -1});
    }
    Node& tag = *pieces_[0];
    Node& name = *pieces_[1];
    const float bubbleHeight = bubble->height();
    // With a tag 20 high, a bubble of 39 gives 60, which is under 67, so the item is 67 high. A
    // bubble of 80 gives 101, which is then the height.
    const bool minimum = tag.height() + 1 + bubbleHeight <= kMinimumHeight;
    height_ = minimum ? kMinimumHeight : static_cast<int>(tag.height() + 1 + bubbleHeight);
    setSize({static_cast<float>(fullWidth), static_cast<float>(height_)});

    Node* head = makeHead();
    const float headX = own_ ? static_cast<float>(fullWidth) - 26 : 40;
    head->setAnchor(ui::kMiddle);
    head->setPosition({headX, static_cast<float>(height_) / 2});

    // In a short item the bubble sits 1 above the bottom and the tag 4 above the bubble's height,
    // so they stay together; in a taller one the tag is measured from the top.
    const float bubbleY = minimum ? 1 : 0;
    const float tagY = minimum ? bubbleHeight + 4 : static_cast<float>(height_) - tag.height() + 1;
    // Own messages are placed from the right edge leftwards, so the name stands left of the tag
    // and its position depends on the tag's. The tag must be placed first.
    if (own_) {
        bubble->setPosition({headX - 35.1f - bubble->width(), bubbleY});
        tag.setPosition({headX - 52 - tag.width(), tagY});
        name.setPosition({tag.x() - 1 - name.width(), tagY + (tag.height() - name.height()) / 2});
    } else {
        bubble->setPosition({headX + 35.1f, bubbleY});
        tag.setPosition({headX + 52, tagY});
        name.setPosition({tag.x() + tag.width() + 1, tagY + (tag.height() - name.height()) / 2});
    }
    // The card has its own labels, so there are no lines to put into it.
    if (!envelopeCard_)
        placeBubble(*bubble, lines);
    return height_;
}

// Shares the bubble's height evenly among the lines: one line in a bubble of 39 is centred in all
// of it, three lines in one of 60 get 20 each. The bubble must already have its position, since
// the pieces are children of the item and not of the bubble.
void MsgItem::placeBubble(const Node& bubble, const std::vector<Line>& lines)
{
    const float lineHeight = bubble.height() / static_cast<float>(lines.size());
    const float left = bubble.x() + (own_ ? 5 : 12);
    float top = bubble.y() + bubble.height();
    for (const Line& line : lines) {
        top -= lineHeight;
        placeRow(line.pieces, left, top, lineHeight);
    }
}

// Lays out the line form with tag and name in front. As one row it never breaks and the item grows
// as wide as its pieces; with multiLine it wraps at width_, and later lines start below the end of
// the tag.
int MsgItem::doLayeroutSimple(bool multiLine)
{
    if (height_ != 0)
        return height_;
    std::vector<Node*> all;
    for (const auto& piece : pieces_)
        all.push_back(piece.get());

    if (!multiLine) {
        float rowHeight = 0;
        float rowWidth = 0;
        for (Node* piece : all) {
            rowHeight = std::max(rowHeight, scaledSize(*piece).y);
            rowWidth += scaledSize(*piece).x + 1;
        }
        height_ = static_cast<int>(rowHeight);
        setSize({rowWidth, rowHeight});
        placeRow(all, 0, 0, rowHeight);
        return height_;
    }

    constexpr float kGap = 3;
    // The indent given here has to equal the x used for later lines below, or lines would be
    // broken for another width than they are placed in.
    const std::vector<Line> lines = breakLines(all, static_cast<float>(width_), tagWidth_);
    float total = 2;
    for (const Line& line : lines)
        total += line.height;
    total += kGap * static_cast<float>(lines.size() - 1);
    height_ = static_cast<int>(total);
    setSize({static_cast<float>(width_), total});
    float top = total;
    bool first = true;
    for (const Line& line : lines) {
        // Unlike the even stacking elsewhere, each line here takes its own height, so a line with
        // a tall picture does not stretch the others.
        top -= line.height;
        placeRow(line.pieces, first ? 0 : tagWidth_, top, line.height);
        top -= kGap;
        first = false;
    }
    return height_;
}

// Shows the content alone, with tag and name hidden, and sizes the item to the widest line, not to
// the full width.
int MsgItem::doLayoutForFight()
{
    if (height_ != 0)
        return height_;
    std::vector<Node*> content;
    for (std::size_t index = 0; index < pieces_.size(); ++index) {
        if (index < 2)
            pieces_[index]->setVisible(false);
        else
            content.push_back(pieces_[index].get());
    }
    // The pieces keep the marquees' light colours, which on the fight's light bubble read by a dark shadow.
    for (Node* piece : content) {
        // Only plain text labels match. Links are menus at this level and got their shadows in
        // addLink. The height test above keeps a second call from adding shadows twice.
        if (auto* label = dynamic_cast<engine::Label*>(piece))
            putShadowUnder(*label,
                           ui::label(nullptr, label->text(), {.size = label->fontSize(), .color = engine::kBlack}));
    }
    const std::vector<Line> lines = breakLines(content, static_cast<float>(width_));
    const float lineHeight = tallest(lines);
    float widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    const float total =
        lineHeight * static_cast<float>(lines.size()) + kBubbleLineGap * static_cast<float>(lines.size() - 1);
    // At least 1, because a height of 0 would read as not yet laid out.
    height_ = std::max(static_cast<int>(total), 1);
    setSize({widest, total});
    stackLines(lines, total, lineHeight, kBubbleLineGap);
    return height_;
}

// All pieces are content here, so nothing is skipped. The item keeps the full width, and the lines
// share the height of the tallest one.
int MsgItem::doLayeroutForFixMsgNode()
{
    if (height_ != 0)
        return height_;
    constexpr float kGap = 2;
    std::vector<Node*> all;
    for (const auto& piece : pieces_)
        all.push_back(piece.get());
    const std::vector<Line> lines = breakLines(all, static_cast<float>(width_));
    const float lineHeight = tallest(lines);
    const float total = lineHeight * static_cast<float>(lines.size()) + kGap * static_cast<float>(lines.size() - 1);
    height_ = std::max(static_cast<int>(total), 1);
    setSize({static_cast<float>(width_), total});
    stackLines(lines, total, lineHeight, kGap);
    return height_;
}

Node* MsgItem::makeHead()
{
    // Two zero ids mark a message from the system: it gets a plain picture without a menu, so its
    // head cannot be tapped.
    if (fromUserId_ == 0 && fromPlayerId_ == 0)
        return ui::sprite(this, systemHeadPicture());
    auto* frame = ui::sprite(this, "talk/headBg.png");
    auto* menu = ui::menu<CCMenuSimple>(frame, {.size = frame->size(), .priority = ui::levelPriority(level_) - 1});
    menus_.emplace_back(menu);
    auto* item = engine::MenuItemSprite::create(ui::sprite(nullptr, headPicture(sex_, race_)), nullptr,
                                                [this, frame](engine::MenuItem&) {
                                                    ui::play(ui::Sound::Click);
                                                    onTapHead(*frame);
                                                });
    ui::add(menu, item, {.at = ui::kCentered});
    return frame;
}

// Taps

void MsgItem::setClipNode(Node* clip)
{
    for (const auto& menu : menus_)
        menu->setClipNode(clip);
}

bool MsgItem::isSenderOwnSide() const
{
    const auto& role = ownRole();
    return fromUserId_ == role.getUserId() || fromPlayerId_ == role.getPlayerId();
}

void MsgItem::onTapLink(const MsgItemData& data)
{
    if (!engine::director().runningScene())
        return;
    const auto [first, second, third] = data.values;
    // Envelopes are handled before the fight test, so they can be opened during a fight, while the
    // other links only give a tip there. The level limit lets 15 pass and refuses 14.
    if (data.kind == markup::kRedEnvelope) {
        if (ownRole().getAttr(attr::kLevel) < kLowestEnvelopeLevel)
            return ui::tip(kLevelTooLowForEnvelope);
        if (auto* window = DialogSceneTalk::getInstance())
            DialogBonus::open(window, level_ + 1, first);
        return;
    }
    if (isFightSceneRunning())
        return ui::tip(kNotInFight);

    switch (data.kind) {
    case markup::kItem:
        if (!isSenderOwnSide())
            VXGameQueryInfoMgr::getInstance()->reqQueryArticles(fromUserId_, fromPlayerId_, first, second, level_);
        break;
    case markup::kPet:
        if (!isSenderOwnSide())
            VXGameQueryInfoMgr::getInstance()->reqQueryPet(fromUserId_, fromPlayerId_, first, second, level_);
        break;
    case markup::kPosition: {
        auto* player = CCMyPlayer::getMyPlayer(false);
        // The chat window is hidden and its dialog removed only if the walk was accepted;
        // otherwise the player stays in the chat.
        if (player && player->MoveToAddr(first, -1, {static_cast<float>(second), static_cast<float>(third)}, -1)) {
            if (auto* window = DialogSceneTalk::getInstance())
                window->setShown(false);
            GameComm::removeDialogScene(kChatWindowTag);
        }
        break;
    }
    case markup::kMarket:
        // The trade dialog gets the second value of the link; the first was used for the article's
        // name in the text.
        if (!isSenderOwnSide())
            DialogSceneTrade::open(level_ + 1, second, DialogSceneTrade::kBuyTab);
        break;
    case markup::kActivity:
        // The script defines what is called next, so the call is made only after the file has run.
        if (VXCallLua::sharedHD()->runFile(kActivityInfoScript))
            lua::LuaEngine::shared().call("createActiveLayer", {static_cast<long long>(first)});
        break;
    default:
        break;
    }
}

void MsgItem::onTapHead(Node& head)
{
    const auto& role = ownRole();
    // Both ids must match, so tapping the head on one's own message does nothing.
    if (fromUserId_ == role.getUserId() && fromPlayerId_ == role.getPlayerId())
        return;
    Node* window = nullptr;
    // The chat window hangs in a different place during a fight, so it is looked up in the main
    // layer there and among the scene layers otherwise.
    if (isFightSceneRunning()) {
        if (auto* layer = runningMainLayer())
            window = layer->childByTag(kChatWindowTag);
    } else {
        window = GameComm::getSceneLayer(kChatWindowTag);
    }
    // The popup is added to the chat window and reports back to it, so without that window there
    // is nothing to show.
    auto* talk = dynamic_cast<DialogSceneTalk*>(window);
    if (!talk)
        return;
    auto* popup = CCTalkPop::create(level_ + 1, fromUserId_, fromPlayerId_, name_,
                                    MakeDelegate(talk, &DialogSceneTalk::onClickPrivateChat), true, false);
    if (!popup)
        return;
    // The popup starts 13 to the right of the head's centre and at half the screen's height,
    // whatever the height of the message. The point is in screen coordinates and is converted for
    // the chat window.
    const engine::Vec2 at{head.worldBox().center().x + 13, engine::winSize().height / 2};
    ui::add(talk, popup, {.tag = kPopupTag, .at = talk->toLocal(at), .anchor = ui::kLeft, .z = 3});
}

// Games

CCYuLeSprite* CCYuLeSprite::create(int kind, int value)
{
    static constexpr std::array<int, 6> kFingerFrames{11, 12, 13, 11, 12, 13};
    static constexpr std::array<int, 8> kDieFrames{7, 8, 9, 10, 7, 8, 9, 10};
    std::vector<long long> numbers;
    if (kind == markup::kFingerGuess)
        numbers.assign(kFingerFrames.begin(), kFingerFrames.end());
    else
        numbers.assign(kDieFrames.begin(), kDieFrames.end());
    // The result goes in as the last frame, so the roll ends on it: 6 + 1 = 7 frames for the
    // finger game and 8 + 1 = 9 for a die.
    numbers.push_back(markup::throwPicture(kind, value));
    auto* sprite = engine::make<CCYuLeSprite>();
    for (const long long number : numbers) {
        auto* frame = engine::frameCache().find(fmt::format("yule{}.png", number));
        // One missing picture gives up the whole sprite, and addGame then adds nothing.
        if (!frame)
            return nullptr;
        sprite->frames_.emplace_back(frame);
    }
    sprite->frameCount_ = static_cast<int>(sprite->frames_.size());
    sprite->setFrame(sprite->frames_.front().get());
    // The size is taken from the result's picture, so the line is laid out for what remains
    // visible and not for the first frame.
    sprite->setSize(sprite->frames_.back()->size());
    sprite->setAnchor(kPictureAnchor);
    return sprite;
}

void CCYuLeSprite::onEnter()
{
    Sprite::onEnter();
    // A roll that has reached its last frame is not started again when the sprite re-enters the
    // scene; one cut short goes on from its current frame.
    if (frameIndex_ + 1 >= frameCount_)
        return;
    gathered_ = 0;
    scheduleUpdate();
}

void CCYuLeSprite::update(float seconds)
{
    constexpr float kFrameSeconds = 0.1f;
    gathered_ += seconds;
    if (gathered_ < kFrameSeconds)
        return;
    // Time beyond the tenth of a second is dropped, so a slow frame moves the roll one step and
    // skips no picture. Seven frames need six steps, at least 0.6 seconds.
    gathered_ = 0;
    setFrame(frames_[static_cast<std::size_t>(++frameIndex_)].get());
    // Stopping at the last frame also keeps the index above from running past the end of frames_.
    if (frameIndex_ + 1 >= frameCount_)
        unscheduleUpdate();
}
