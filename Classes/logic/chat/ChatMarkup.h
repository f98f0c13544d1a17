#pragma once

// The mark-up of a chat message's content: segments written "{type:K,content:C/}" back to back, with no escaping.
// The readers take plain text and give plain values, so every screen that shows a message reads it the same way.
//
//     {type:1,content:Meet me at/}{type:5,content:110,320,96/}{type:2,content:face7/}

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace markup {

// The segment kinds.
enum Kind : int {
    kText = 1,
    kFace = 2,
    kItem = 3,
    kPet = 4,
    kPosition = 5,
    kMarket = 6,
    kActivity = 7,
    kRedEnvelope = 8,
    kFingerGuess = 9,
    kDie = 10,
};

struct Segment {
    int kind = 0;
    std::string_view content;
};

struct Reading {
    std::vector<Segment> segments;
    // A segment lacked its "content:" or its "/}": the readers end the message with a label of two blanks.
    bool broken = false;
};

// The views point into `content`.
Reading read(std::string_view content);

// The numbers of a link segment in order; those it does not have are 0. Nothing when it lacks a comma that its kind
// needs. For a red envelope the third value is 0 and the wish is the rest after the second comma.
struct Link {
    int kind = 0;
    std::array<int, 3> values{};
    std::string_view wish;
};
std::optional<Link> readLink(const Segment& segment);
// The number N of "faceN".
int faceNumber(std::string_view content);
// The number of a game throw.
int throwValue(std::string_view content);
// The number N of the picture "yuleN.png" that shows a throw at rest: a finger-guess throw V is picture V + 10, a die
// shows its value. Wide, so that no value from outside overflows it.
long long throwPicture(int kind, int value);
// The leading decimal number, 0 without one; it saturates rather than overflows.
int leadingNumber(std::string_view text);

// Writers.

// A text segment of what a player typed. A segment opener inside it is defused, so typed text can never start a
// segment of its own.
std::string text(std::string_view typed);
std::string face(int number);
std::string item(int articleId, int ownId);
std::string pet(int monsterType, int ownId);
std::string position(int mapId, int x, int y);
std::string market(int articleId, int tradeId);
// Kind 9 or 10.
std::string game(int kind, int value);
// With two faces behind it, as the red-envelope announcement is sent.
std::string envelopeAnnouncement(int envelopeId, std::uint32_t number, std::string_view wish);
// Replaces each segment opener by one that no reader takes.
std::string defused(std::string_view typed);

// One attachment while a message is typed: its place in the list, its segment kind and the finished segment.
struct MsgExtData {
    int index = 0;
    int kind = 0;
    std::string text;
};

// The edit box stands for attachment i by "{" i NAME "}", NAME being the six bytes of its kind's name.
inline constexpr std::size_t kPlaceholderSize = 9;
inline constexpr int kMostAttachments = 10;
std::string placeholder(int index, std::string_view kindName);

// The edit-box text with its placeholders replaced by their attachments' segments, in the order of the placeholders.
// `kindName` gives the name of each kind. A placeholder whose index, name or length was changed stays text, and an
// attachment whose placeholder was deleted is left out. Empty for an empty text.
std::string convert(std::string_view typed, std::span<const MsgExtData> attachments,
                    const std::function<std::string(int kind)>& kindName);

} // namespace markup
