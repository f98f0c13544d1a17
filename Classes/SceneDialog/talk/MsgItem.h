#pragma once

// One chat message laid out: as a bubble with the sender's head in the chat window, as plain lines on the marquees,
// as a short block in the fight chat, or as an entry of the pinned strip. It reads the message's mark-up into pieces
// (labels, pictures, links) once, lays them out once, and answers taps on its links and on the head.

#include "engine/Sprite.h"
#include "gamebase/gm_chatroom/GameRoomChatMsg.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class Menu;
}
class CCMenuSimple;

// The link behind a tappable piece: its segment kind and the segment's numbers, 0 where it has none.
struct MsgItemData {
    int kind = 0;
    std::array<int, 3> values{};
};

class MsgItem : public engine::Node {
public:
    // Bubble mode for the chat window, line mode for the marquees and the fight chat. Animated games play their throw.
    // Null never; a message that cannot be read shows what could be read of it.
    static MsgItem* create(int level, const GameRoomChatMsg& message, int fontSize, int width, bool bubble,
                           bool animate);
    // For the pinned strip.
    static MsgItem* createForFixNode(int level, const GameRoomChatMsg& message, int fontSize, int width);
    // How many messages create has read since the start, for telling what laying out a list of them costs.
    static long long createdCount() { return created_; }

    // Each lays the pieces out the first time and returns the height; later calls return it at once.
    int doLayout();
    int doLayeroutSimple(bool multiLine);
    int doLayoutForFight();
    int doLayeroutForFixMsgNode();

    // Its links and head take touches only inside this node, the list that shows the item.
    void setClipNode(engine::Node* clip);

    int chatKind() const { return chatKind_; }
    bool isOwn() const { return own_; }
    bool hasRedEnvelope() const { return hasEnvelope_; }
    const std::string& name() const { return name_; }
    int level() const { return level_; }

    struct Line;

private:
    static inline long long created_ = 0;
    enum class Mode { Bubble, Line, Strip };
    struct Colors;

    void readHeader(const GameRoomChatMsg& message);
    void parseMsg(const GameRoomChatMsg& message);
    void parseMsgForFixMsgNode(const GameRoomChatMsg& message);
    // False when the reading ends there.
    bool readSegment(int kind, std::string_view content, const Colors& colors);
    void addTag(const Colors& colors);
    void addName(const GameRoomChatMsg& message, const Colors& colors);

    void flowText(std::string_view text, const std::function<engine::Node*(std::string_view piece)>& place);
    void addText(std::string_view text, engine::Color color);
    // A link shows its text in pieces that all lead to the same data.
    void addLink(std::string_view text, const MsgItemData& data, bool tappable);
    void addFace(int number);
    void addGame(int kind, int value);
    void addEnvelopeCard(const MsgItemData& data, std::string_view wish);
    void addEnvelopeText();
    void addPiece(engine::Node* piece);
    void newLine();
    float lineStart() const;

    engine::Node* makeHead();
    void placeBubble(const engine::Node& bubble, const std::vector<Line>& lines);

    void onTapLink(const MsgItemData& data);
    void onTapHead(engine::Node& head);
    bool isSenderOwnSide() const;

    int level_ = 0;
    int width_ = 0;
    int height_ = 0;
    int fontSize_ = 22;
    int chatKind_ = -1;
    int fromUserId_ = 0;
    int fromPlayerId_ = 0;
    std::string name_;
    int sex_ = 0;
    int race_ = 0;
    bool own_ = false;
    bool hasEnvelope_ = false;
    bool animate_ = false;
    Mode mode_ = Mode::Bubble;
    std::vector<engine::Ref<engine::Node>> pieces_;
    std::vector<engine::Ref<CCMenuSimple>> menus_;
    engine::Ref<engine::Node> envelopeCard_;

    // While reading.
    float x_ = 0;
    float lineWidth_ = 0;
    float tagWidth_ = 0;
    bool brokeLine_ = false;
};

// The short animation of a finger-guess throw (kind 9) or a die (kind 10), ending on the result.
class CCYuLeSprite : public engine::Sprite {
public:
    // Null when a frame is missing.
    static CCYuLeSprite* create(int kind, int value);

    void onEnter() override;
    void update(float seconds) override;

private:
    std::vector<engine::Ref<engine::SpriteFrame>> frames_;
    int frameCount_ = 0;
    int frameIndex_ = 0;
    float gathered_ = 0;
};

// The name of a message's sender as an item keeps it: cut to 63 bytes at a character boundary.
std::string cutName(std::string_view name, std::size_t most = 63);
