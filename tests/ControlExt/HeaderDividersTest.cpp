// The dividers between the column titles of a list's header: as high as the strip, or as high as their screen asks.

#include "engine/Node.h"
#include "support/Catalogue.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

using engine::Node;

namespace {

// What one catalogue row must show: the height of each divider as drawn, and exactly how many
// there are.
struct HeaderDividers {
    std::string row;
    float height = 0;
    std::size_t count = 0;
};

const HeaderDividers kHeaders[] = {
    {"marriage_apprentices", 34, 5},
    {"arena_arena", 35, 3},
    {"gang_members_member", 39, 6},
};

const ScreenRow* rowNamed(const std::string& name)
{
    for (const ScreenRow& row : Catalogue::rows()) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

class HeaderDividersTest : public ScreenTest, public testing::WithParamInterface<HeaderDividers> {};

TEST_P(HeaderDividersTest, StandAsHighAsTheScreenAsks)
{
    const ScreenRow* row = rowNamed(GetParam().row);
    ASSERT_NE(row, nullptr) << "no catalogue row " << GetParam().row;
    enter(row->setting);
    row->open.steps(*this);
    settle();
    // The dividers are found by their picture alone, so any other use of it on the same screen
    // would break the count.
    const std::vector<Node*> dividers = findAll("picture:achieve/line.png");
    ASSERT_EQ(dividers.size(), GetParam().count);
    // The node's own scale is part of the height, so a divider may reach it by size or by
    // stretching.
    for (const Node* divider : dividers)
        EXPECT_FLOAT_EQ(divider->height() * divider->scaleY(), GetParam().height) << "at x " << divider->x();
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, HeaderDividersTest, testing::ValuesIn(kHeaders),
                         [](const auto& info) { return info.param.row; });

} // namespace
