/*
 * Counts what a screen shows by walking its node tree, and compares two lists of rows by id.
 * Helpers that take a node accept null, so the result of a failed lookup can be passed straight
 * in. The comparisons rest on findId and keep the order of the list they copy from. No state is
 * kept between calls.
 */
#include "app/lists/ListCase.h"

#include "engine/Label.h"
#include "engine/TableView.h"

#include <algorithm>

namespace listcases {

namespace {

// The pointer leads into rows and holds only while that list lives unaltered.
const Row* findId(const Rows& rows, int id)
{
    const auto found = std::ranges::find(rows, id, &Row::id);
    return found == rows.end() ? nullptr : &*found;
}

} // namespace

int tableCells(const engine::Node* node)
{
    if (!node)
        return -1;
    if (const auto* table = dynamic_cast<const engine::TableView*>(node))
        return table->cellCount();
    for (const auto& child : node->children()) {
        // An empty table gives 0 and ends the search; only -1 lets it go on to the next child.
        const int cells = tableCells(child.get());
        if (cells >= 0)
            return cells;
    }
    return -1;
}

int cellsOfTableHolding(ScreenTest& test, std::string_view selector)
{
    for (const engine::Node* node : test.findAll(selector)) {
        // Climbs from the match, itself included, to the nearest table. A match outside any table
        // is passed over for the next one.
        for (; node; node = node->parent()) {
            if (const auto* table = dynamic_cast<const engine::TableView*>(node))
                return table->cellCount();
        }
    }
    return 0;
}

int countWithin(ScreenTest& test, const engine::Node* node, std::string_view selector)
{
    if (!node)
        return -1;
    const auto inside = [node](const engine::Node* each) {
        for (; each; each = each->parent()) {
            if (each == node)
                return true;
        }
        return false;
    };
    // A shadowed label's shadow is the same text again, a child of the label.
    const auto isShadow = [](const engine::Node* each) {
        const auto* label = dynamic_cast<const engine::Label*>(each);
        // A node without a parent is fine here: the cast of null gives null.
        const auto* parent = dynamic_cast<const engine::Label*>(each->parent());
        return label && parent && label->text() == parent->text();
    };
    return static_cast<int>(std::ranges::count_if(
        test.findAll(selector), [&](const engine::Node* each) { return inside(each) && !isShadow(each); }));
}

engine::Node* descendantByTag(engine::Node* node, int tag)
{
    if (!node)
        return nullptr;
    for (const auto& child : node->children()) {
        // Depth first: a child's whole subtree is searched before its next sibling. The starting
        // node's own tag is not looked at.
        if (child->tag() == tag)
            return child.get();
        if (auto* found = descendantByTag(child.get(), tag))
            return found;
    }
    return nullptr;
}

Rows added(const Rows& before, const Rows& after)
{
    Rows rows;
    std::ranges::copy_if(after, std::back_inserter(rows), [&](const Row& row) { return !findId(before, row.id); });
    return rows;
}

Rows removed(const Rows& before, const Rows& after)
{
    // The rows come from before, with their old names.
    return added(after, before);
}

Rows changed(const Rows& before, const Rows& after)
{
    Rows rows;
    std::ranges::copy_if(after, std::back_inserter(rows), [&](const Row& row) {
        // From 1 Elm, 2 Oak to 2 Ash, 3 Fir this keeps 2 Ash alone, with its new name.
        const Row* old = findId(before, row.id);
        return old && old->name != row.name;
    });
    return rows;
}

} // namespace listcases
