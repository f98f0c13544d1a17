#pragma once

// The two columns of attributes that the forging tabs show: what a piece has now, and in green what the next step
// gives.

#include "gamebase/VXGameFightAttrSpan.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

namespace forge {

struct AttributeRow {
    int index;
    int value;
};

// The attributes above 0, in the order of display. Where physical attack is listed, the magic attack is left out.
std::vector<AttributeRow> attributeRows(const VXGameFightAttrSpan& span);
std::string attributeName(int index);

// A label and a value in each row.
using Column = std::vector<std::pair<std::string, std::string>>;

// A vertical scroll view over the box, 31 points to a row, with lines between the rows.
engine::Node* twoColumns(engine::Node& box, const Column& left, const Column& right, int priority);

} // namespace forge
