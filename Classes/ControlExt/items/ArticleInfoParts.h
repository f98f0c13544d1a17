// The parts that the item popup stacks into a panel. Each is a node without a parent, or null when it has nothing to
// show.
#pragma once

#include <vector>

namespace engine {
class Node;
}
class GameArticles;
class GamePlayerArticlesData;
class VXGamePlayerArticlesEquipData;
class VXGamePlayerArticlesJewelryData;

namespace article_info {

using engine::Node;

inline constexpr float kPlainWidth = 328;
inline constexpr float kWearableWidth = 298;
float panelWidth(const GameArticles& article);

// Scales a text down, where it must, to fit into that width.
void shrinkToFit(Node& text, float width);

// The parts from the top down, on the popup's background.
Node* panel(float width, const std::vector<Node*>& parts);

// Headers. That of a wearable item shows the given cell, and the instance if there is one.
Node* initBaseInfo(const GameArticles& article);
Node* initBaseInfo_equip(const GameArticles& article, Node* cell, const GamePlayerArticlesData* data, bool markAsWorn);

Node* initPetStarNode(const GameArticles& article);

// Attribute areas: of an ornament's template, of a piece of equipment and of one ornament.
Node* initSp(const GameArticles& article);
Node* initEquipExclusiveWithData(const VXGamePlayerArticlesEquipData& piece);
Node* initSpExclusiveWithData(const VXGamePlayerArticlesJewelryData& ornament);

Node* initDescNode(const GameArticles& article, bool withLine);
Node* initDescNodeOfSp(const VXGamePlayerArticlesJewelryData& ornament, bool withLine);

} // namespace article_info
