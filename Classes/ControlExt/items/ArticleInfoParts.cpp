/*
 * Builds the blocks of an item panel from an article's template or from a player's instance of it.
 * Each block has a fixed width and hangs its content from its top edge, with y running upwards, so
 * its height must be known before its rows are placed. Attribute and gem sections therefore count
 * their rows first and fill them afterwards. stacked() then sets the finished blocks below one
 * another, and panel() lays the background behind them.
 */
#include "ControlExt/items/ArticleInfoParts.h"

#include "ControlExt/CCObjectNum.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/ui/Basics.h"
#include "gamebase/Articles.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGameArticlesEquip.h"
#include "logic/items/VXGameMakeArticlesMgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace article_info {
namespace {

using engine::Color;
using engine::Size;
using engine::Vec2;
using EquipData = VXGamePlayerArticlesEquipData;
using OrnamentData = VXGamePlayerArticlesJewelryData;

// The start of a run of texts: kindOf() adds getPhyle() to it, so a phyle of 2 reads text 6.
constexpr TextId kFirstPhyle{4};
// The attribute's number is added to this, so the texts from here on must keep the order of the
// attributes: number 3 reads text 73.
constexpr TextId kFirstAttribute{70};
constexpr TextId kBound{84};
constexpr TextId kTradable{85};
constexpr TextId kAttributesTitle{89};
constexpr TextId kGemsTitle{90};
constexpr TextId kLevel{192};
constexpr TextId kWorn{206};
constexpr TextId kEmptySocket{207};

constexpr Color kNameColor{34, 225, 237};
constexpr Color kGemColor = kNameColor;
constexpr Color kTitleColor{250, 230, 8};
constexpr Color kAttributeColor{252, 227, 200};
constexpr Color kValueColor{66, 255, 0};
constexpr Color kSuitValueColor{255, 131, 250};

constexpr float kMargin = 10;
constexpr float kHeaderHeight = 88.4f;
constexpr float kRowLeft = 34;
constexpr float kRowHeight = 29;
// Sockets stand further apart than attribute rows.
constexpr float kSocketSpacing = 33;
constexpr float kGapBelowTitle = 9;
constexpr int kStarsPerPicture = 8;
// More than fit into a row.
constexpr int kMostStars = 20;
// Numbers as getFightAttr() takes them. shownAttributes() treats this one and the next as a pair.
constexpr int kPhysicalAttack = 3;
constexpr int kMagicAttack = 4;

Node* block(float width, float height)
{
    return ui::node(nullptr, {.size = Size{width, height}});
}

// `y` is in the part's own coordinates: 0 draws along its bottom edge, height() along its top.
void addLine(Node& part, float y)
{
    ui::sprite(part, "commFrame/line5.png", {.stretch = {part.width() - 2 * kMargin, 0}, .at = {part.width() / 2, y}});
}

// Null parts are left out, and each of the others takes a whole number of points.
Node* stacked(float width, const std::vector<Node*>& parts)
{
    // The first part hangs from the full height, so the sum is needed before anything is placed.
    // Both loops must truncate alike, or the last part would not end at 0. Heights of 88.4 and 45
    // with a null between them give 88 + 45 = 133, with tops at 133 and 45.
    float top = 0;
    for (const Node* part : parts)
        top += part ? std::trunc(part->height()) : 0;

    Node* stack = block(width, top);
    for (Node* part : parts) {
        if (!part)
            continue;
        ui::add(stack, part, {.at = {width / 2, top}, .anchor = ui::kTop});
        top -= std::trunc(part->height());
    }
    return stack;
}

// A label `gap` to the right of another node, and level with it.
Node* addAfter(const Node& previous, float gap, std::string_view text, Color color)
{
    // The label becomes a sibling of `previous`, not its child, so `previous` must already have a
    // parent.
    const engine::Rect box = previous.box();
    return ui::label(previous.parent(), text,
                     {.size = 20, .color = color, .at = {box.right() + gap, box.center().y}, .anchor = ui::kLeft});
}

// Headers

// What both kinds share. Gives the box of the cell, moved right to where the texts begin.
engine::Rect fillHeader(Node& header, const GameArticles& article, Node* cell)
{
    // The cell must be in the header before its box is read, since the texts are placed by where
    // it ends up.
    const engine::Rect box = ui::add(header, cell, {.at = {12, 5}})->box();
    ui::label(header, text(article.canTrade() ? kTradable : kBound),
              {.size = 24,
               .color = article.canTrade() ? kValueColor : engine::kRed,
               .at = {header.width() - kMargin, box.y},
               .anchor = ui::kBottomRight});
    addLine(header, 0);
    // Only x moves; y and the size stay the cell's, so callers can align texts with its top,
    // centre and bottom. A cell that ends at 72.4 puts the texts at 81.
    return {{std::trunc(box.right() + 9), box.y}, box.size()};
}

std::string kindOf(const GameArticles& article)
{
    // An article without a type text starts from an empty string, so equipment would then show
    // just the part in brackets.
    std::string kind = GameComm::selectArticleType(article.getArticlesID()).value_or("");
    if (const auto* equipment = dynamic_cast<const VXGameArticlesEquip*>(&article))
        kind += "(" + text(kFirstPhyle + equipment->getPhyle()) + ")";
    return kind;
}

// A name with the colour it is drawn in; kNameColor unless nameOf() finds a better one.
struct Name {
    std::string text;
    Color color = kNameColor;
};

// The instance decides before the template does. `data` may be null: both casts then give null,
// and the name comes from the article.
Name nameOf(const GameArticles& article, const GamePlayerArticlesData* data)
{
    if (const auto* piece = dynamic_cast<const EquipData*>(data)) {
        const int level = piece->getReinforceLevel();
        // Level 0 adds no suffix. Levels 1 to 9 are white, 10 to 59 take the colour of their band,
        // and from 60 on, where strengtheningColor() has none, kNameColor is used.
        return {piece->getName() + (level > 0 ? fmt::format("+{}", level) : ""),
                level / 10 == 0 ? engine::kWhite : strengtheningColor(level).value_or(kNameColor)};
    }
    if (const auto* ornament = dynamic_cast<const OrnamentData*>(data)) {
        const bool grown = ornament->getLv() > 0 || ornament->getSmelitClass() > 0;
        // Each smelting class counts as ten levels: class 2 with level 3 reads +23, class 1 with
        // level 0 reads +10. The 10LL makes the sum a long long, so it cannot overflow an int.
        const long long level = ornament->getLv() + 10LL * ornament->getSmelitClass();
        return {ornament->getName() + (grown ? fmt::format("+{}", level) : ""),
                GameComm::getColor(ornament->getColor())};
    }
    if (const auto* ornament = dynamic_cast<const VXGameArtcilesJewelry*>(&article))
        return {article.getName(), GameComm::getColor(ornament->getColor())};
    return {article.getName()};
}

// Stars

Node* starRow(int count, std::string_view picture)
{
    if (count < 1)
        return nullptr;
    Node* row = block(kWearableWidth, 30);
    const float step = ui::pictureSize(picture).width;
    for (int i = 0; i < std::min(count, kMostStars); ++i)
        ui::sprite(row, picture,
                   {.at = {static_cast<float>(i) * step + kMargin, row->height() / 2}, .anchor = ui::kLeft});
    addLine(*row, 0);
    return row;
}

Node* initEquipStarNode(int starLevel)
{
    if (starLevel < 1)
        return nullptr;
    // Counting from 0 keeps a full picture set together. Level 8 gives 7, so eight stars of X1;
    // level 9 gives 8, so one star of X2. Without the subtraction, level 8 would already show a
    // single X2.
    const int earlier = starLevel - 1;
    return starRow(earlier % kStarsPerPicture + 1, fmt::format("equip/X{}.png", earlier / kStarsPerPicture + 1));
}

// Attributes

// The display numbers of the attributes above 0. Physical attack stands for magic attack too.
std::vector<int> shownAttributes(const VXGameFightAttrSpan& span)
{
    std::vector<int> shown;
    for (int number = 0; number < VXGameFightAttrSpan::kAttrCount; ++number) {
        // Magic attack gives way only to a physical attack above 0. With 120 physical and 80
        // magic, only number 3 is listed; with 0 physical and 80 magic, number 4 is. The numbers
        // come out in ascending order.
        if (span.getFightAttr(number) > 0 && (number != kMagicAttack || span.getFightAttr(kPhysicalAttack) <= 0))
            shown.push_back(number);
    }
    return shown;
}

// The rows that a list is measured for: every attribute that is not 0. Those below 0, and magic attack hidden behind
// physical attack, are not shown but keep their blank rows at the foot of the list.
std::size_t nonZeroAttributes(const VXGameFightAttrSpan& span)
{
    std::size_t count = 0;
    for (int number = 0; number < VXGameFightAttrSpan::kAttrCount; ++number)
        count += span.getFightAttr(number) != 0 ? 1 : 0;
    return count;
}

// What one section may change against the default look; callers name only the fields in which they
// differ.
struct SectionStyle {
    // The height beside the rows, for the title and the margins. Two rows of 29 make a section
    // 95.5 points high.
    float baseHeight = 37.5f;
    float titleMargin = 4;
    // Of the first row, below the section's top. Left out, it follows the title.
    std::optional<float> rowsMargin{};
    // Stands before the number, which is itself padded to four characters.
    std::string_view valuePrefix = " ";
    Color valueColor = kValueColor;
};

// A section with its title in place, and the height, in the node's own coordinates, from which its
// rows go down.
struct Section {
    Node* node = nullptr;
    float firstRowTop = 0;
};

Section titledSection(std::string_view title, std::size_t rowCount, const SectionStyle& style)
{
    Node* node = block(kWearableWidth, kRowHeight * static_cast<float>(rowCount) + style.baseHeight);
    const Node* heading = ui::label(node, title,
                                    {.size = 24,
                                     .color = kTitleColor,
                                     .at = {kMargin, node->height() - style.titleMargin},
                                     .anchor = ui::kTopLeft});
    // A fixed margin of 37 in a section 95.5 high starts the rows at 58.5. Without one they start
    // 9 points below the heading's lower edge, and so follow its font.
    return {node, style.rowsMargin ? node->height() - *style.rowsMargin : heading->box().y - kGapBelowTitle};
}

// Keeps the labels of each row next to the finished section, so that a caller can set bonuses
// beside them. The labels are part of the section's tree and last no longer than it does.
struct AttributeList {
    struct Row {
        int number;
        const Node* name;
        const Node* value;
    };
    Node* node = nullptr; // Null when every attribute is 0.
    std::vector<Row> rows;
};

AttributeList attributeList(std::string_view title, const VXGameFightAttrSpan& span, const SectionStyle& style)
{
    // The height follows the attributes that are not 0, the rows only those shown. With 120
    // physical, 80 magic and -5 of another, the section is measured for three rows and fills one.
    const std::size_t measured = nonZeroAttributes(span);
    if (measured == 0)
        return {};

    auto [node, top] = titledSection(title, measured, style);
    AttributeList list{node, {}};
    for (const int number : shownAttributes(span)) {
        const Node* name =
            ui::label(node, text(kFirstAttribute + number),
                      {.size = 20, .color = kAttributeColor, .at = {kRowLeft, top}, .anchor = ui::kTopLeft});
        // A width of 4 right-aligns short numbers: 85 becomes two spaces and 85, after the prefix.
        const std::string value = fmt::format("{}{:4}", style.valuePrefix, span.getFightAttr(number));
        list.rows.push_back({number, name, addAfter(*name, 8, value, style.valueColor)});
        top -= kRowHeight;
    }
    return list;
}

// The caption picture hangs from the top right and the number stands at the bottom right, so the
// left side stays free for the title that initBaseSxNode() lays it over.
Node* initFightNode(int value)
{
    if (value < 1)
        return nullptr;
    Node* row = block(kWearableWidth, 45);
    const float right = row->width() - kMargin;
    ui::sprite(row, "roleinfo/txt_zdl.png", {.at = {right, row->height()}, .anchor = ui::kTopRight});
    ui::add(row, CCObjectNum::create("roleinfo/zl0.png", value), {.at = {right, 0}, .anchor = ui::kBottomRight});
    return row;
}

// The fight value is a child laid over the title line, so it adds nothing to the section's height.
// If every attribute is 0 there is no section, and the fight value is not shown either.
AttributeList initBaseSxNode(const VXGameFightAttrSpan& span, int fightValue)
{
    AttributeList list = attributeList(text(kAttributesTitle), span, {.rowsMargin = 37, .valuePrefix = ""});
    if (list.node)
        ui::add(list.node, initFightNode(fightValue), {.at = {0, list.node->height()}, .anchor = ui::kTopLeft});
    return list;
}

Node* initEquipBaseSxNode(const EquipData& piece)
{
    const auto* level = piece.levelRecord();
    if (!level)
        return nullptr;
    const AttributeList list = initBaseSxNode(level->initialSpan, piece.getFightValue());

    // bl is in hundredths of a percent: 1500 reads +15%, and the division drops any remainder.
    if (const auto* stars = piece.starRecord(); stars && stars->bl != 0) {
        // The bonuses form a column, so the widest value must be known before the first is placed.
        // Values that end at 120 and 134 put both bonuses at 144; setX() replaces the position
        // that addAfter() chose.
        float widest = 0;
        for (const auto& row : list.rows)
            widest = std::max(widest, row.value->box().right());
        for (const auto& row : list.rows)
            addAfter(*row.value, 0, fmt::format("+{:2}%", stars->bl / 100), kValueColor)->setX(widest + 10);
    }
    return list.node;
}

// Shows the ornament's own attributes and, from level 1 on, what its level and smelting class add
// to each.
Node* initSpBaseSxNode(const OrnamentData& ornament)
{
    const VXGameFightAttrSpan& span = *ornament.getFightSpan();
    const AttributeList list = attributeList(text(kAttributesTitle), span, {});
    if (ornament.getLv() <= 0)
        return list.node;

    const VXGameFightAttrSpan growth = VXGameMakeArticlesMgr::getInstance()->getStrongGrowthPercent(
        ornament.articlesId, ornament.getLv(), ornament.getSmelitClass());
    for (const auto& row : list.rows) {
        // The growth is in ten-thousandths: 250 with a growth of 1500 gives 37, the rest of 37.5
        // being dropped. The cast comes before the multiplication, so that large values do not
        // overflow an int.
        const auto bonus =
            static_cast<long long>(span.getFightAttr(row.number)) * growth.getFightAttr(row.number) / 10'000;
        // A wide value pushes its bonus on.
        const float gap = std::max(45.0f, row.value->box().right() - row.name->box().right());
        // The gap counts from the name, not from the value. A value that ends 38 points past the
        // name leaves the bonus at 45; one that ends 60 past it moves the bonus to 60.
        addAfter(*row.name, gap, fmt::format(" +{}", bonus), kValueColor);
    }
    return list.node;
}

// Gems

void fillSocket(Node& socket, const EquipData::Hole& hole)
{
    if (hole.status == EquipData::kEmpty) {
        addAfter(socket, 4, text(kEmptySocket), kGemColor);
        return;
    }
    const auto* gem = findTemplate<VXGameArticlesGem>(hole.gemId);
    if (!gem)
        return;

    // Centred, this leaves a rim of one point on each side.
    const float side = socket.width() - 2;
    ui::sprite(socket, articlePicture(*gem), {.stretch = {side, side}, .at = ui::kCentered});
    const Node* name = addAfter(socket, 4, gem->getName(), kGemColor);
    // Only the first shown attribute fits on the line, so a gem with both attacks shows the
    // physical one.
    if (const auto shown = shownAttributes(*gem->getFightSpan()); !shown.empty())
        addAfter(*name, 20, fmt::format("+{}", gem->getFightSpan()->getFightAttr(shown.front())), kGemColor);
}

Node* initEquipGemNode(const EquipData& piece)
{
    const int openCount = piece.getInlayHoleOpenCount();
    if (openCount < 1)
        return nullptr;

    // The section grows by what each further socket takes beyond an attribute row, so that the last one stays inside
    // it, above the gem suit.
    const float beyondRows = (kSocketSpacing - kRowHeight) * static_cast<float>(openCount - 1);
    auto [node, top] = titledSection(text(kGemsTitle), openCount, {.baseHeight = 37.5f + beyondRows});
    // Runs until getHoleItem() gives null. Closed holes take no row, so the others move up. The
    // height was measured by getInlayHoleOpenCount(), which must agree with the holes drawn here,
    // or sockets would run out of the section or leave a gap.
    for (int index = 0; const auto* hole = piece.getHoleItem(index); ++index) {
        if (hole->status == EquipData::kClosed)
            continue;
        fillSocket(*ui::sprite(node, "comm/gemhole.png", {.at = {kRowLeft, top}, .anchor = ui::kTopLeft}), *hole);
        top -= kSocketSpacing;
    }
    addLine(*node, node->height());
    return node;
}

Node* initEquipGemSuitNode(const EquipData& piece)
{
    const auto* span = piece.getExtentFightSpan();
    if (!span)
        return nullptr;
    // Without a description the heading is blank, but its height is kept.
    const std::string* title = piece.getGemSuitDesc();
    return attributeList(title ? *title : "", *span,
                         {.baseHeight = 38, .titleMargin = 5, .valueColor = kSuitValueColor})
        .node;
}

// Descriptions

Node* description(std::string_view markup, float width, float extraHeight, bool withLine)
{
    auto* body = ui::richText(nullptr, markup, {.size = 20, .box = {width - 2 * kMargin, 20}, .spacing = 3});
    // Measured from the finished text, which sits in the middle, so the extra height is split. A
    // text 60 high with 40 extra gives 110, with 25 free above and below.
    Node* node = block(width, body->height() + kMargin + extraHeight);
    ui::add(node, body, {.at = {kMargin, node->height() / 2}, .anchor = ui::kLeft});
    if (withLine)
        addLine(*node, node->height());
    return node;
}

} // namespace

float panelWidth(const GameArticles& article)
{
    return article::isWearable(article.getArticlesID()) ? kWearableWidth : kPlainWidth;
}

// Never enlarges. A text 240 wide that has 180 to fit into is scaled to 0.75.
void shrinkToFit(Node& text, float width)
{
    if (text.width() > width)
        text.setScale(width / text.width());
}

Node* panel(float width, const std::vector<Node*>& parts)
{
    Node* stack = stacked(width, parts);
    // As a child of the stack the background moves with it, and z = -1 keeps it behind the parts,
    // which were added before it.
    ui::panel(
        stack, "commFrame/bg_info.png",
        {.size = stack->size(), .source = {0, 0, 53, 54}, .insets = {20, 20, 10, 10}, .at = ui::kCentered, .z = -1});
    return stack;
}

Node* initBaseInfo(const GameArticles& article)
{
    Node* header = block(kPlainWidth, kHeaderHeight);
    // A count of 0 is below both thresholds of CCArticleWithCount, so the cell shows no number.
    const engine::Rect texts = fillHeader(*header, article, CCArticleWithCount::create(article.getArticlesID(), 0));
    Node* name = ui::label(header, article.getName(),
                           {.size = 24, .color = kNameColor, .at = {texts.x, texts.top()}, .anchor = ui::kTopLeft});
    // The name may reach from the text edge to the right margin: with texts at 81 that is 328 - 10
    // - 81 = 237 points.
    shrinkToFit(*name, header->width() - kMargin - texts.x);
    ui::label(header, kindOf(article),
              {.size = 20, .color = kTitleColor, .at = {texts.x, texts.y + 4}, .anchor = ui::kBottomLeft});
    return header;
}

// The caller supplies the cell, which is added to the header here. Name, kind and level line up
// with its top, centre and bottom. `data` may be null, for an article without an instance.
Node* initBaseInfo_equip(const GameArticles& article, Node* cell, const GamePlayerArticlesData* data, bool markAsWorn)
{
    Node* header = block(kWearableWidth, kHeaderHeight);
    const engine::Rect texts = fillHeader(*header, article, cell);

    Name name = nameOf(article, data);
    if (markAsWorn)
        name.text += "{c #ff59ca}{f 18}(" + text(kWorn) + "){/f}{/c}";
    Node* title = ui::richText(header, name.text,
                               {.size = 24,
                                .color = name.color,
                                .box = {kWearableWidth, 24},
                                .at = {texts.x, texts.top()},
                                .anchor = ui::kTopLeft});
    shrinkToFit(*title, header->width() - kMargin - texts.x);
    ui::label(header, kindOf(article),
              {.size = 20, .color = kTitleColor, .at = {texts.x, texts.center().y}, .anchor = ui::kLeft});
    ui::label(header, fmt::format("{}:{}", text(kLevel), article.getLevel()),
              {.size = 20, .color = kTitleColor, .at = texts.origin(), .anchor = ui::kBottomLeft});
    return header;
}

Node* initPetStarNode(const GameArticles& article)
{
    const auto* pet = dynamic_cast<const VXGameArticlesPet*>(&article);
    // Null for an article that is no pet, and through starRow() also for a pet without stars.
    return pet ? starRow(pet->star, "equip/X6.png") : nullptr;
}

// Works on the template alone, so it shows the fight value but no growth from levels.
Node* initSp(const GameArticles& article)
{
    const auto* ornament = dynamic_cast<const VXGameArtcilesJewelry*>(&article);
    return ornament ? initBaseSxNode(*ornament->getFightSpan(), ornament->getFightValue()).node : nullptr;
}

Node* initEquipExclusiveWithData(const EquipData& piece)
{
    // Built ahead of the list because the suit depends on it: a piece without open sockets shows
    // no gem suit.
    Node* gems = initEquipGemNode(piece);
    Node* area = stacked(kWearableWidth, {initEquipStarNode(piece.getUpgradeStarLevel()), initEquipBaseSxNode(piece),
                                          gems, gems ? initEquipGemSuitNode(piece) : nullptr});
    // If all parts were null, the stack is an empty node; null lets the caller leave it out like
    // any other part.
    return area->childCount() > 0 ? area : nullptr;
}

Node* initSpExclusiveWithData(const OrnamentData& ornament)
{
    return initSpBaseSxNode(ornament);
}

Node* initDescNode(const GameArticles& article, bool withLine)
{
    // Panels of articles that are not worn give the description 40 points more, shared between
    // above and below.
    const float extraHeight = article::isWearable(article.getArticlesID()) ? 0 : 40;
    return description(article.getDesc(), panelWidth(article), extraHeight, withLine);
}

// Takes the text from the ornament itself, where initDescNode() takes the template's.
Node* initDescNodeOfSp(const OrnamentData& ornament, bool withLine)
{
    return description(ornament.getDesc(), kWearableWidth, 0, withLine);
}

} // namespace article_info
