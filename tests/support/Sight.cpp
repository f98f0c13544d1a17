#include "support/Sight.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/CCNodeClip.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/RichMarkup.h"
#include "ControlExt/ui/Modal.h"
#include "Scene/map/CCMyMap.h"
#include "SceneDialog/talk/MsgItem.h"
#include "engine/CharMapLabel.h"
#include "engine/ClippingNode.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/NineSlice.h"
#include "engine/Renderer.h"
#include "engine/ScrollView.h"
#include "engine/Selector.h"
#include "engine/Sprite.h"
#include "engine/Utf8.h"
#include "engine/Window.h"
#include "gamebase/SceneTags.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

using namespace engine;

namespace {

// Below this, text does not stand out from what lies behind it.
constexpr double kLeastContrast = 3;
// Glyphs reach a little past the box of their line; what goes further shows.
constexpr float kSlack = 3;
// A clip that takes more than this off a glyph cuts it.
constexpr float kCutSlack = 1.5f;
// Text over text that shares less than this square is a touch, not an overlap.
constexpr float kLeastOverlap = 3;
// Text of which something hides this much is hard to read.
constexpr float kLeastHidden = 0.15f;
// A button that shows less than this of itself is covered.
constexpr float kMostCovered = 0.5f;
// What covers the whole screen and is at least this opaque is the cover under an opened dialog.
constexpr float kCoverArea = 0.95f;
constexpr float kCoverOpacity = 0.15f;
// What is drawn at least this opaque hides what lies under it.
constexpr float kOpaque = 0.5f;
constexpr std::size_t kMostSamples = 1500;
// Text smaller than this many pixels of the 1280 x 720 screen is too small to read.
constexpr float kLeastPixels = 12;
// Pieces of a rich text whose middles lie this far apart, up or down, stand on two lines.
constexpr float kLineApart = 2;

struct Piece {
    const Node* node = nullptr;
    std::size_t first = 0;
    std::size_t count = 0;
    const Texture* texture = nullptr;
    Blend blend = Blend::Normal;
    bool isMask = false;
    bool isText = false;
    // Where its triangles lie, and the part of that which can show.
    Rect drawn;
    Rect shown;
    Rect limit;
};

// A letter of a script that breaks lines only between words: Latin, Greek and Cyrillic letters and digits. CJK text
// may break at any character.
bool isWordLetter(char32_t character)
{
    if (character < 0x80)
        return (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z') ||
               (character >= U'0' && character <= U'9');
    return (character >= 0xc0 && character <= 0x24f && character != 0xd7 && character != 0xf7) ||
           (character >= 0x370 && character <= 0x52f);
}

// A text as its characters, with where each begins among its bytes.
struct Characters {
    std::string bytes;
    std::u32string characters;
    std::vector<std::size_t> starts;

    void append(std::string_view text)
    {
        while (!text.empty()) {
            const std::string_view rest = text;
            characters += takeCharacter(text);
            starts.push_back(bytes.size());
            bytes += rest.substr(0, rest.size() - text.size());
        }
    }

    // The word that a break between the two characters cuts, with a bar where it breaks.
    std::string cutWord(std::size_t before, std::size_t after) const
    {
        std::size_t first = before;
        while (first > 0 && isWordLetter(characters[first - 1]))
            --first;
        std::size_t last = after;
        while (last + 1 < characters.size() && isWordLetter(characters[last + 1]))
            ++last;
        const auto end = [&](std::size_t i) { return i + 1 < starts.size() ? starts[i + 1] : bytes.size(); };
        return bytes.substr(starts[first], starts[after] - starts[first]) + "|" +
               bytes.substr(starts[after], end(last) - starts[after]);
    }

    // Whether a line break between two neighbouring characters cuts a word: nothing lay between them, and both are
    // letters.
    bool cutsAWord(std::size_t before, std::size_t after) const
    {
        return after == before + 1 && isWordLetter(characters[before]) && isWordLetter(characters[after]);
    }
};

// What a rich text shows, without its mark-up: a line feed for each line break, and a stand-in for each picture.
Characters shownCharacters(const CCRichText& rich)
{
    using Kind = markup::Token::Kind;
    Characters shown;
    for (std::string_view rest = rich.text(); !rest.empty();) {
        const markup::Token token = markup::takeToken(rest);
        if (token.kind == Kind::Character || token.kind == Kind::Brace)
            shown.append(token.text);
        else if (token.kind == Kind::LineBreak)
            shown.append("\n");
        else if (token.kind == Kind::Picture)
            shown.append("\ufffc");
    }
    return shown;
}

bool isText(const Node& node)
{
    return dynamic_cast<const Label*>(&node) || dynamic_cast<const CharMapLabel*>(&node);
}

bool isWithin(const Node* node, const Node* ancestor)
{
    while (node && node != ancestor)
        node = node->parent();
    return node != nullptr;
}

bool isOnMap(const Node& node)
{
    for (const Node* each = &node; each; each = each->parent()) {
        if (dynamic_cast<const CCMyMap*>(each))
            return true;
    }
    return false;
}

// What comes and goes as a whole: a dialog, the HUD, the map, a bar of the scene's own.
const Node* windowOf(const Node* node)
{
    for (const Node* each = node; each; each = each->parent()) {
        if (dynamic_cast<const ui::Modal*>(each))
            return each;
    }
    for (; node && node->parent(); node = node->parent()) {
        const Node* parent = node->parent();
        if (parent == dialogLayer() || parent == runningMainLayer() || !parent->parent())
            return node;
    }
    return node;
}

// A window that takes the touches over it while it is open: a dialog, a popup, an NPC's talk, a drop-down list.
bool isDialog(const Node* window)
{
    return dynamic_cast<const ui::Modal*>(window) || (window && window->swallowsTouches());
}

// Whether what is drawn of `node` hides what lies under it in `window`. A dialog opened over a window takes its touches
// and the player's eyes, so what it covers is out of play; anything else drawn over a window, its own panels or a
// bar of the scene, hides it from a player who is still using it.
bool hidesFrom(const Node* node, const Node* window)
{
    const Node* other = windowOf(node);
    return other == window || !isDialog(other);
}

float area(const Rect& rect)
{
    return rect.isEmpty() ? 0 : rect.width * rect.height;
}

Rect unite(const Rect& first, const Rect& second)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    const Vec2 low{std::min(first.x, second.x), std::min(first.y, second.y)};
    return {low, Size{std::max(first.right(), second.right()) - low.x, std::max(first.top(), second.top()) - low.y}};
}

Rect grow(const Rect& rect, float by)
{
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

bool holds(const Rect& outer, const Rect& inner, float slack)
{
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.right() <= outer.right() + slack &&
           inner.top() <= outer.top() + slack;
}

std::string quoted(std::string text)
{
    std::ranges::replace(text, '\n', ' ');
    constexpr std::size_t kLongest = 48;
    if (text.size() > kLongest) {
        std::size_t cut = kLongest;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text = text.substr(0, cut) + "...";
    }
    return "\"" + text + "\"";
}

std::string hex(Color color)
{
    return fmt::format("#{:02x}{:02x}{:02x}", color.r, color.g, color.b);
}

// The picture's coordinates, from its top-left corner.
std::string place(const Rect& rect)
{
    const Size screen = winSize();
    return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", rect.x, screen.height - rect.top(), rect.width, rect.height);
}

bool isButton(const Node& node)
{
    return dynamic_cast<const MenuItem*>(&node) || dynamic_cast<const ControlButton*>(&node);
}

// A node by what it shows of itself, or a button by what it shows below it.
std::string describe(const Node& node)
{
    std::string shows = textOf(node).empty() ? pictureOf(node) : textOf(node);
    if (shows.empty() && isButton(node)) {
        for (const auto& child : node.children()) {
            if (!child->isVisible())
                continue;
            shows = textOf(*child).empty() ? pictureOf(*child) : textOf(*child);
            if (!shows.empty())
                break;
        }
    }
    std::string name = classOf(node);
    if (node.tag() != kNoTag)
        name += fmt::format(" with tag {}", node.tag());
    return shows.empty() ? name : fmt::format("{} {}", name, quoted(shows));
}

double luminance(Color color)
{
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

Color opaquePixel(const Image& image, int x, int y)
{
    // The frame is drawn over black, so its premultiplied colours are those that show.
    const Color pixel = image.pixel(x, y);
    return {pixel.r, pixel.g, pixel.b};
}

class Looker {
public:
    Looker(Window& window, Node& scene) : screen_({}, winSize())
    {
        Renderer renderer(Size{std::ceil(screen_.width), std::ceil(screen_.height)});
        renderer.keepPieces(true);
        scene.visit(renderer, {});
        list_ = renderer.drawList();
        collect(renderer.pieces());
        sight_.picture = window.picture(list_);
        findCover();
        gatherTexts();
        if (!texts_.empty())
            background_ = window.picture(withoutText());
    }

    Sight look(Node& scene)
    {
        for (const Text& text : texts_) {
            if (!text.isCopy)
                checkBounds(text);
        }
        checkOverlaps();
        for (const Text& text : texts_) {
            if (!text.isCopy)
                checkContrast(text);
        }
        checkLines();
        checkButtons(scene);
        return std::move(sight_);
    }

private:
    struct Text {
        const Node* node = nullptr;
        std::string text;
        std::vector<std::size_t> pieces;
        Rect drawn;
        Rect shown;
        bool isCopy = false;
        // The shadow or outline drawn under this text, when it has one.
        std::optional<std::size_t> copy;
        // Something drawn after it hides the most of it.
        bool hidden = false;
    };

    void collect(const std::vector<DrawnPiece>& drawn)
    {
        std::size_t batch = 0;
        for (const DrawnPiece& each : drawn) {
            while (batch + 1 < list_.batches.size() && list_.batches[batch + 1].firstVertex <= each.firstVertex)
                ++batch;
            Piece piece{each.node, each.firstVertex, each.vertexCount};
            if (batch < list_.batches.size()) {
                piece.texture = list_.batches[batch].texture.get();
                piece.blend = list_.batches[batch].blend;
            }
            piece.isMask = each.isMask;
            piece.isText = each.node && isText(*each.node);
            piece.drawn = boundsOf(piece);
            piece.limit = each.limit;
            piece.shown = piece.drawn.intersection(each.limit);
            if (!piece.isMask && each.node)
                byNode_[each.node].push_back(pieces_.size());
            pieces_.push_back(piece);
        }
    }

    Rect boundsOf(const Piece& piece) const
    {
        if (piece.count == 0)
            return {};
        Vec2 low = list_.vertices[piece.first].position;
        Vec2 high = low;
        for (std::size_t i = piece.first; i < piece.first + piece.count; ++i) {
            const Vec2 at = list_.vertices[i].position;
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
        return {low, Size{high.x - low.x, high.y - low.y}};
    }

    // How opaque the piece is at a point of the world: 0 where it leaves what lies behind.
    float opacityAt(const Piece& piece, Vec2 point)
    {
        if (!piece.shown.contains(point) || piece.isMask)
            return 0;
        if (piece.blend != Blend::Normal && piece.blend != Blend::Opaque)
            return 0;
        float most = 0;
        for (std::size_t i = piece.first; i + 2 < piece.first + piece.count; i += 3) {
            const Vertex& a = list_.vertices[i];
            const Vertex& b = list_.vertices[i + 1];
            const Vertex& c = list_.vertices[i + 2];
            const float whole = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                (c.position.x - a.position.x) * (b.position.y - a.position.y);
            if (std::abs(whole) < 1e-6f)
                continue;
            const float u = ((b.position.x - point.x) * (c.position.y - point.y) -
                             (c.position.x - point.x) * (b.position.y - point.y)) /
                            whole;
            const float v = ((c.position.x - point.x) * (a.position.y - point.y) -
                             (a.position.x - point.x) * (c.position.y - point.y)) /
                            whole;
            const float w = 1 - u - v;
            if (u < -1e-4f || v < -1e-4f || w < -1e-4f)
                continue;
            float alpha = (u * a.color.a + v * b.color.a + w * c.color.a) / 255;
            if (piece.texture)
                alpha *= texelAlpha(*piece.texture, a.uv * u + b.uv * v + c.uv * w);
            most = std::max(most, alpha);
        }
        return most;
    }

    float texelAlpha(const Texture& texture, Vec2 uv)
    {
        auto found = pixels_.find(&texture);
        if (found == pixels_.end())
            found = pixels_.emplace(&texture, texture.pixels()).first;
        const std::optional<Image>& image = found->second;
        if (!image || image->width() == 0 || image->height() == 0)
            return 1;
        const auto wrap = [](float value) { return value - std::floor(value); };
        const float u = texture.repeats() ? wrap(uv.x) : std::clamp(uv.x, 0.f, 1.f);
        const float v = texture.repeats() ? wrap(uv.y) : std::clamp(uv.y, 0.f, 1.f);
        const int x = std::min(static_cast<int>(u * image->width()), image->width() - 1);
        const int y = std::min(static_cast<int>(v * image->height()), image->height() - 1);
        return image->pixel(x, y).a / 255.f;
    }

    struct Cover {
        float fraction = 0;
        const Node* mostly = nullptr;
    };

    // How much of an area the pieces after `after` that `counts` lets in cover.
    template <class Counts>
    Cover coverOf(const Rect& box, std::size_t after, Counts counts)
    {
        std::vector<std::size_t> over;
        for (std::size_t i = after + 1; i < pieces_.size(); ++i) {
            const Piece& piece = pieces_[i];
            if (!piece.isMask && !piece.isText && piece.shown.intersects(box) && area(piece.shown) > 0 && counts(piece))
                over.push_back(i);
        }
        if (over.empty())
            return {};
        const int across = std::clamp(static_cast<int>(box.width / 4), 4, 16);
        const int up = std::clamp(static_cast<int>(box.height / 4), 2, 16);
        std::map<const Node*, int> by;
        int covered = 0;
        for (int row = 0; row < up; ++row) {
            for (int column = 0; column < across; ++column) {
                const Vec2 point{box.x + (column + 0.5f) * box.width / across, box.y + (row + 0.5f) * box.height / up};
                for (std::size_t i : over) {
                    if (opacityAt(pieces_[i], point) >= kOpaque) {
                        ++covered;
                        ++by[pieces_[i].node];
                        break;
                    }
                }
            }
        }
        Cover cover{static_cast<float>(covered) / static_cast<float>(across * up)};
        int most = 0;
        for (const auto& [node, count] : by) {
            if (count > most) {
                most = count;
                cover.mostly = node;
            }
        }
        return cover;
    }

    // The last thing that spans the screen: what was drawn before it lies under a dialog's cover, or is hidden.
    void findCover()
    {
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            const Piece& piece = pieces_[i];
            if (piece.isMask || piece.isText || area(piece.shown) < kCoverArea * area(screen_))
                continue;
            float sum = 0;
            constexpr int kSide = 6;
            for (int row = 0; row < kSide; ++row) {
                for (int column = 0; column < kSide; ++column) {
                    const Vec2 point{piece.shown.x + (column + 0.5f) * piece.shown.width / kSide,
                                     piece.shown.y + (row + 0.5f) * piece.shown.height / kSide};
                    sum += opacityAt(piece, point);
                }
            }
            if (sum / (kSide * kSide) >= kCoverOpacity)
                cover_ = i;
        }
    }

    bool isUnderCover(std::size_t lastPiece) const { return cover_ && lastPiece < *cover_; }

    void gatherTexts()
    {
        std::vector<const Node*> order;
        for (const auto& [node, indices] : byNode_) {
            if (isText(*node))
                order.push_back(node);
        }
        std::ranges::sort(order,
                          [this](const Node* a, const Node* b) { return byNode_[a].front() < byNode_[b].front(); });
        for (const Node* node : order) {
            Text text{node, textOf(*node), byNode_[node]};
            if (text.text.find_first_not_of(" \t\r\n") == std::string::npos || isUnderCover(text.pieces.back()))
                continue;
            for (std::size_t i : text.pieces) {
                text.drawn = unite(text.drawn, pieces_[i].drawn);
                text.shown = unite(text.shown, pieces_[i].shown);
            }
            // Less than a pixel of it shows: nothing that a player could read.
            if (text.shown.width < 1 || text.shown.height < 1) {
                checkLost(text);
                continue;
            }
            checkCovered(text);
            text.hidden =
                coverOf(text.shown, text.pieces.back(), [](const Piece&) { return true; }).fraction >= kMostCovered;
            texts_.push_back(std::move(text));
        }
        markCopies();
        dropHidden();
    }

    // What is hidden for the most part is not looked at, nor is the shadow of such a text, which lies a pixel aside
    // and may show a little more than its text.
    void dropHidden()
    {
        std::vector<bool> dropped(texts_.size());
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            if (!texts_[i].hidden)
                continue;
            dropped[i] = true;
            if (texts_[i].copy)
                dropped[*texts_[i].copy] = true;
        }
        std::vector<Text> kept;
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            if (dropped[i])
                continue;
            kept.push_back(std::move(texts_[i]));
            kept.back().isCopy = false;
            kept.back().copy.reset();
        }
        texts_ = std::move(kept);
        markCopies();
    }

    // Text that something of its own window, drawn after it, hides in part.
    void checkCovered(const Text& text)
    {
        // On the map, figures walk in front of each other's names.
        if (isOnMap(*text.node))
            return;
        const Node* window = windowOf(text.node);
        const Cover cover = coverOf(text.shown, text.pieces.back(), [&](const Piece& piece) {
            return windowOf(piece.node) == window && !isWithin(piece.node, text.node);
        });
        if (cover.fraction >= kLeastHidden)
            add(SightFinding::Kind::Covered,
                fmt::format("text under {}: {}", cover.mostly ? describe(*cover.mostly) : "?", quoted(text.text)),
                fmt::format("{:.0f}% of {}", cover.fraction * 100, place(text.shown)));
    }

    // A shadow or an outline is the same text drawn just before, a little to one side.
    void markCopies()
    {
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            for (std::size_t j = i + 1; j < texts_.size(); ++j) {
                const Text& front = texts_[j];
                Text& back = texts_[i];
                if (back.text == front.text && back.drawn.center().distanceTo(front.drawn.center()) <= 4 &&
                    std::abs(back.drawn.width - front.drawn.width) <= 4 &&
                    std::abs(back.drawn.height - front.drawn.height) <= 4) {
                    back.isCopy = true;
                    texts_[j].copy = i;
                }
            }
        }
    }

    void add(SightFinding::Kind kind, std::string what, std::string detail)
    {
        sight_.findings.push_back({kind, std::move(what), std::move(detail)});
    }

    void checkBounds(const Text& text)
    {
        const std::string name = quoted(text.text);
        const Rect& limit = pieces_[text.pieces.front()].limit;
        const bool clipped = !holds(limit, screen_, 0.5f);
        // What stands on the map at the edge of the screen is for the player to walk to.
        const bool scrolls = isOnMap(*text.node);
        if (!clipped && !scrolls && !holds(screen_, text.drawn, 1)) {
            add(SightFinding::Kind::Outside, "outside the screen: " + name, place(text.drawn));
            return;
        }
        if (clipped && !isMoving(*text.node) && isCut(text, limit)) {
            add(SightFinding::Kind::Outside, "cut by its clip: " + name,
                fmt::format("{} of it, clip {}", place(text.drawn), place(limit)));
            return;
        }
        // Glyphs stand a little past the advance of their letters.
        const auto* label = dynamic_cast<const Label*>(text.node);
        const float slack = kSlack + (label ? label->fontSize() * std::abs(label->toWorldTransform().d) * 0.12f : 0);
        if (label) {
            const Rect box = text.node->worldBox();
            if (!holds(box, text.drawn, slack)) {
                add(SightFinding::Kind::Outside, "outside its box: " + name,
                    fmt::format("{}, box {}", place(text.drawn), place(box)));
                return;
            }
        }
        if (const Node* panel = panelOf(text)) {
            const Rect frame = isButton(*panel) ? faceOf(*panel) : shownArea(*panel);
            if (!holds(frame, text.shown, slack))
                add(SightFinding::Kind::Outside, fmt::format("outside its panel: {} on {}", name, describe(*panel)),
                    fmt::format("{}, panel {}", place(text.shown), place(frame)));
        }
    }

    // Text that runs through its clip, as a news bar's does.
    static bool isMoving(const Node& node)
    {
        for (const Node* each = &node; each && !isClip(*each); each = each->parent()) {
            if (each->actionCount() > 0)
                return true;
        }
        return false;
    }

    static bool isClip(const Node& node)
    {
        return dynamic_cast<const CCNodeClip*>(&node) || dynamic_cast<const ClippingNode*>(&node) ||
               dynamic_cast<const ScrollView*>(&node);
    }

    // Text that its clip leaves out altogether, where the clip does not scroll that way.
    void checkLost(const Text& text)
    {
        const Rect& limit = pieces_[text.pieces.front()].limit;
        if (area(text.drawn) > 0 && area(limit) > 0 && !holds(limit, screen_, 0.5f) && !isMoving(*text.node) &&
            isCut(text, limit))
            add(SightFinding::Kind::Outside, "cut by its clip: " + quoted(text.text),
                fmt::format("none of {} shows, clip {}", place(text.drawn), place(limit)));
    }

    // Whether a clip cuts the text across the way that its list does not scroll.
    bool isCut(const Text& text, const Rect& limit) const
    {
        bool acrossCut = text.drawn.x < limit.x - kCutSlack || text.drawn.right() > limit.right() + kCutSlack;
        bool upCut = text.drawn.y < limit.y - kCutSlack || text.drawn.top() > limit.top() + kCutSlack;
        for (const Node* node = text.node->parent(); node; node = node->parent()) {
            if (const auto* list = dynamic_cast<const ScrollView*>(node)) {
                if (list->direction() != ScrollView::Direction::Vertical)
                    acrossCut = false;
                if (list->direction() != ScrollView::Direction::Horizontal)
                    upCut = false;
                break;
            }
        }
        return acrossCut || upCut;
    }

    // What a button and all below it show but its text.
    Rect faceOf(const Node& button)
    {
        Rect face = shownArea(button);
        for (const auto& child : button.children()) {
            if (child->isVisible() && !isText(*child))
                face = unite(face, faceOf(*child));
        }
        return face;
    }

    Rect shownArea(const Node& node)
    {
        Rect shown;
        const auto found = byNode_.find(&node);
        if (found != byNode_.end()) {
            for (std::size_t i : found->second)
                shown = unite(shown, pieces_[i].shown);
        }
        return shown;
    }

    // The nearest picture or frame below the text that holds its middle. A caption lies on its button's face.
    const Node* panelOf(const Text& text)
    {
        for (const Node* node = text.node->parent(); node; node = node->parent()) {
            const bool isFrame = dynamic_cast<const Sprite*>(node) || dynamic_cast<const NineSlice*>(node);
            if (!isFrame && !isButton(*node))
                continue;
            const Rect frame = isButton(*node) ? faceOf(*node) : shownArea(*node);
            if (frame.contains(text.shown.center()) && area(frame) > area(text.shown))
                return node;
        }
        return nullptr;
    }

    std::vector<Rect> glyphsOf(const Text& text) const
    {
        std::vector<Rect> glyphs;
        for (std::size_t i : text.pieces) {
            if (area(pieces_[i].shown) > 0)
                glyphs.push_back(pieces_[i].shown);
        }
        return glyphs;
    }

    void checkOverlaps()
    {
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            const Text& first = texts_[i];
            if (first.isCopy)
                continue;
            for (std::size_t j = i + 1; j < texts_.size(); ++j) {
                const Text& second = texts_[j];
                if (second.isCopy || !first.shown.intersects(second.shown) || isWithin(first.node, second.node) ||
                    isWithin(second.node, first.node))
                    continue;
                if (const auto shared = sharedGlyphs(first, second))
                    add(SightFinding::Kind::Overlap,
                        fmt::format("overlap: {} and {}", quoted(first.text), quoted(second.text)), place(*shared));
            }
        }
    }

    std::optional<Rect> sharedGlyphs(const Text& first, const Text& second)
    {
        const std::vector<Rect> theirs = glyphsOf(second);
        for (const Rect& mine : glyphsOf(first)) {
            for (const Rect& other : theirs) {
                const Rect shared = mine.intersection(other);
                if (shared.width >= kLeastOverlap && shared.height >= kLeastOverlap &&
                    !isHiddenBetween(shared, first, second))
                    return shared;
            }
        }
        return std::nullopt;
    }

    // Whether what is drawn after the earlier text and before the later one hides the earlier there: a window over
    // the map hides the names under its own text.
    bool isHiddenBetween(const Rect& shared, const Text& earlier, const Text& later)
    {
        const std::size_t after = earlier.pieces.back();
        const std::size_t before = later.pieces.front();
        if (after >= before)
            return false;
        const Cover between = coverOf(shared, after, [&](const Piece& piece) {
            const auto index = static_cast<std::size_t>(&piece - pieces_.data());
            return index < before;
        });
        return between.fraction >= kMostCovered;
    }

    DrawList withoutText() const
    {
        DrawList list = list_;
        for (const Piece& piece : pieces_) {
            if (!piece.isText || piece.isMask)
                continue;
            for (std::size_t i = piece.first; i < piece.first + piece.count; ++i)
                list.vertices[i].color = kTransparent;
        }
        return list;
    }

    void checkContrast(const Text& text)
    {
        if (!dynamic_cast<const Label*>(text.node))
            return;
        const Color ink = list_.vertices[pieces_[text.pieces.front()].first].color;
        const std::optional<Color> behind = typicalBehind(text);
        if (!behind || ink.a == 0)
            return;
        const auto mix = [&](std::uint8_t over, std::uint8_t under) {
            return static_cast<int>(std::lround((over * ink.a + under * (255 - ink.a)) / 255.0));
        };
        const Color shown{mix(ink.r, behind->r), mix(ink.g, behind->g), mix(ink.b, behind->b)};
        const double ratio = contrastRatio(shown, *behind);
        if (ratio >= kLeastContrast)
            return;
        // A shadow or an outline reads when the text stands out from it and it stands out from the picture.
        if (text.copy) {
            const Color edge = list_.vertices[pieces_[texts_[*text.copy].pieces.front()].first].color;
            const double inner = contrastRatio(shown, edge);
            const double outer = contrastRatio(edge, *behind);
            if (edge.a == 255 && inner >= kLeastContrast && outer >= kLeastContrast)
                return;
            add(SightFinding::Kind::Contrast, "low contrast: " + quoted(text.text),
                fmt::format("{:.1f}:1 on its shadow {}, which is {:.1f}:1 on {}, at {}", inner, hex(edge), outer,
                            hex(*behind), place(text.shown)));
            return;
        }
        add(SightFinding::Kind::Contrast, "low contrast: " + quoted(text.text),
            fmt::format("{:.1f}:1, {} on {}, at {}", ratio, hex(shown), hex(*behind), place(text.shown)));
    }

    // Words that a line break cuts, and text too small to read. A rich text is looked at as a whole, as its pieces
    // stand on its lines.
    void checkLines()
    {
        std::vector<const CCRichText*> richTexts;
        std::map<const MsgItem*, std::vector<const Text*>> messages;
        for (const Text& text : texts_) {
            const auto* label = dynamic_cast<const Label*>(text.node);
            if (text.isCopy || !label)
                continue;
            checkSize(*label, text);
            const auto* rich = dynamic_cast<const CCRichText*>(label->parent());
            if (const MsgItem* message = flowsIn(*label))
                messages[message].push_back(&text);
            else if (!rich)
                checkBreaks(*label, text);
            else if (std::ranges::find(richTexts, rich) == richTexts.end())
                richTexts.push_back(rich);
        }
        for (const CCRichText* rich : richTexts)
            checkBreaks(*rich);
        for (const auto& [message, pieces] : messages)
            checkBreaks(pieces);
    }

    // The chat message whose text flows through the label: a piece of its text, or of a link on it.
    static const MsgItem* flowsIn(const Label& label)
    {
        if (const auto* message = dynamic_cast<const MsgItem*>(label.parent()))
            return message;
        if (!dynamic_cast<const CCLabelTTFLine*>(&label))
            return nullptr;
        for (const Node* each = label.parent(); each; each = each->parent()) {
            if (const auto* message = dynamic_cast<const MsgItem*>(each))
                return message;
        }
        return nullptr;
    }

    // A chat message's pieces, in the order drawn, keep the blank that ends a line at the end of its piece.
    void checkBreaks(const std::vector<const Text*>& pieces)
    {
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            const auto& before = dynamic_cast<const Label&>(*pieces[i - 1]->node);
            const auto& after = dynamic_cast<const Label&>(*pieces[i]->node);
            const float apart = std::abs(before.worldBox().y - after.worldBox().y);
            if (apart <= before.fontSize() / 2)
                continue;
            Characters joined;
            joined.append(before.text());
            const std::size_t last = joined.characters.size() - 1;
            joined.append(after.text());
            if (last + 1 < joined.characters.size() && joined.cutsAWord(last, last + 1))
                return addCut(joined.bytes, joined.cutWord(last, last + 1),
                              unite(pieces[i - 1]->shown, pieces[i]->shown));
        }
    }

    void checkSize(const Label& label, const Text& text)
    {
        const Transform toWorld = label.toWorldTransform();
        const float pixels = label.fontSize() * std::hypot(toWorld.c, toWorld.d) * pixelsPerPoint();
        if (pixels < kLeastPixels - 0.01f)
            add(SightFinding::Kind::Small, "small text: " + quoted(text.text),
                fmt::format("{:.1f} px, at {}", pixels, place(text.shown)));
    }

    float pixelsPerPoint() const
    {
        return screen_.height > 0 ? static_cast<float>(sight_.picture.height()) / screen_.height : 1;
    }

    void addCut(const std::string& text, const std::string& word, const Rect& shown)
    {
        add(SightFinding::Kind::WordCut, "word cut by a line break: " + quoted(text),
            fmt::format("\"{}\", at {}", word, place(shown)));
    }

    // The characters of a label's layout are those of its text, but for the line feeds and the blanks that end its
    // lines.
    void checkBreaks(const Label& label, const Text& text)
    {
        const auto& placed = label.layout().characters;
        Characters source;
        source.append(label.text());
        std::size_t at = 0;
        std::optional<std::size_t> previous;
        for (std::size_t i = 0; i < placed.size(); ++i, ++at) {
            while (at < source.characters.size() && source.characters[at] != placed[i].character)
                ++at;
            if (at == source.characters.size())
                return;
            if (previous && placed[i].pen.y != placed[i - 1].pen.y && source.cutsAWord(*previous, at))
                return addCut(text.text, source.cutWord(*previous, at), text.shown);
            previous = at;
        }
    }

    // A rich text's pieces are its labels in the order of its text, one line each.
    void checkBreaks(const CCRichText& rich)
    {
        const Characters shown = shownCharacters(rich);
        std::size_t at = 0;
        std::optional<std::size_t> previousEnd;
        float previousY = 0;
        Rect area;
        for (const auto& child : rich.children()) {
            const auto* piece = dynamic_cast<const Label*>(child.get());
            if (!piece || piece->text().empty())
                continue;
            Characters own;
            own.append(piece->text());
            const std::size_t found = shown.characters.find(own.characters, at);
            if (found == std::u32string::npos)
                return;
            area = unite(area, piece->worldBox());
            if (previousEnd && std::abs(piece->y() - previousY) > kLineApart && shown.cutsAWord(*previousEnd, found))
                return addCut(shown.bytes, shown.cutWord(*previousEnd, found), area);
            at = found + own.characters.size();
            previousEnd = at - 1;
            previousY = piece->y();
        }
    }

    // The median colour, by brightness, of what is drawn under the glyphs.
    std::optional<Color> typicalBehind(const Text& text) const
    {
        const std::vector<Rect> glyphs = glyphsOf(text);
        float total = 0;
        for (const Rect& glyph : glyphs)
            total += area(glyph);
        const int step = std::max(1, static_cast<int>(std::sqrt(total / kMostSamples)));
        std::vector<std::pair<double, Color>> samples;
        const int height = background_.height();
        for (const Rect& glyph : glyphs) {
            const int left = std::max(0, static_cast<int>(std::floor(glyph.x)));
            const int right = std::min(background_.width(), static_cast<int>(std::ceil(glyph.right())));
            const int bottom = std::max(0, static_cast<int>(std::floor(glyph.y)));
            const int top = std::min(height, static_cast<int>(std::ceil(glyph.top())));
            for (int y = bottom; y < top; y += step) {
                for (int x = left; x < right; x += step) {
                    const Color pixel = opaquePixel(background_, x, height - 1 - y);
                    samples.emplace_back(luminance(pixel), pixel);
                }
            }
        }
        if (samples.empty())
            return std::nullopt;
        const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
        std::ranges::nth_element(samples, middle, {}, &std::pair<double, Color>::first);
        return middle->second;
    }

    void gatherSubtree(const Node& node, std::unordered_set<const Node*>& nodes) const
    {
        if (!node.isVisible())
            return;
        nodes.insert(&node);
        for (const auto& child : node.children())
            gatherSubtree(*child, nodes);
    }

    void findButtons(const Node& node, std::vector<const Node*>& found) const
    {
        if (!node.isVisible())
            return;
        if (isButton(node))
            found.push_back(&node);
        for (const auto& child : node.children())
            findButtons(*child, found);
    }

    void checkButtons(Node& scene)
    {
        std::vector<const Node*> buttons;
        findButtons(scene, buttons);
        for (const Node* button : buttons) {
            std::unordered_set<const Node*> own;
            gatherSubtree(*button, own);
            std::optional<std::size_t> first;
            std::size_t last = 0;
            for (const Node* node : own) {
                const auto found = byNode_.find(node);
                if (found == byNode_.end())
                    continue;
                first = std::min(first.value_or(found->second.front()), found->second.front());
                last = std::max(last, found->second.back());
            }
            if (!first || isUnderCover(last))
                continue;
            const Rect box = button->worldBox().intersection(pieces_[*first].limit);
            if (area(box) < 1)
                continue;
            const Rect face = grow(box, 4);
            const Node* window = windowOf(button);
            // The map scrolls under the HUD and what else the scene lays over it: the player walks to what lies there.
            const bool onMap = isOnMap(*button);
            const Cover cover = coverOf(box, last, [&](const Piece& piece) {
                if (own.contains(piece.node) ||
                    (onMap ? windowOf(piece.node) != window : !hidesFrom(piece.node, window)))
                    return false;
                // A picture that lies on the button's face is part of what it shows, unless it is another button.
                const bool onFace = holds(face, piece.shown, 0);
                return !onFace || isInsideButton(piece.node);
            });
            if (cover.fraction > kMostCovered)
                add(SightFinding::Kind::Covered, "covered: " + describe(*button),
                    fmt::format("{:.0f}% of {} under {}", cover.fraction * 100, place(box),
                                cover.mostly ? describe(*cover.mostly) : "?"));
        }
    }

    static bool isInsideButton(const Node* node)
    {
        for (; node; node = node->parent()) {
            if (isButton(*node))
                return true;
        }
        return false;
    }

    Rect screen_;
    DrawList list_;
    std::vector<Piece> pieces_;
    std::unordered_map<const Node*, std::vector<std::size_t>> byNode_;
    std::map<const Texture*, std::optional<Image>> pixels_;
    std::optional<std::size_t> cover_;
    std::vector<Text> texts_;
    Image background_;
    Sight sight_;
};

} // namespace

double contrastRatio(Color first, Color second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Sight lookAt(Window& window, Node& scene)
{
    return Looker(window, scene).look(scene);
}
