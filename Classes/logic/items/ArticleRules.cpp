/*
 * Chooses type labels, checks room in the bag and tests gems against sockets, from the arguments
 * alone and without any state. The label functions go through small tables and fall back to a
 * general label. fitInBag counts the items for which needsCell finds no room in the given stacks.
 */
#include "logic/items/ArticleRules.h"

#include "gamebase/Rows.h"

#include <algorithm>

namespace article {
namespace {

constexpr int kSundryClass = 10;
constexpr TextId kOtherLabel{514};
constexpr TextId kWearableLabels{91};

struct Label {
    int key;
    int text;
};

constexpr Label kLabelsByClass[] = {{11, 162}, {12, 163}, {13, 164}, {14, 165},
                                    {17, 166}, {18, 167}, {19, 168}, {60, 171}};
constexpr Label kSundryLabelsBySubClass[] = {{0, 157}, {1, 158}, {2, 158},  {3, 158},  {4, 158},  {7, 159},
                                             {8, 160}, {9, 161}, {10, 161}, {11, 159}, {12, 515}, {15, 515}};
constexpr Label kPetLabelsByKind[] = {{1, 453}, {2, 504}};
constexpr TextId kOtherPetLabel{505};

// Ids that need no cell, whatever their count.
constexpr int kTakeNoCell[] = {kCoin, kGold, kUserGold, kAnyGold, kHonour};

TextId findLabel(std::span<const Label> labels, int key, TextId otherwise)
{
    const auto* label = findRow(labels, &Label::key, key);
    return label ? TextId{label->text} : otherwise;
}

// What the stacks of the same item cannot take goes into one new cell, however much it is.
bool needsCell(const articleItem& item, std::span<const articleItem> stacks)
{
    if (findRow(kTakeNoCell, std::identity{}, item.id))
        return false;
    // A wearable never joins a stack, so the stacks are not searched.
    if (isWearable(item.id))
        return true;

    // Wider than the counts, so that the sums cannot overflow. If kMaxStack were 99, 10 items
    // against stacks of 95 and 90 would leave 6 after the first and fit into the second, as 96 is
    // within 99.
    long long left = item.count;
    for (const auto& stack : stacks) {
        if (stack.id != item.id)
            continue;
        left += stack.count;
        if (left <= kMaxStack)
            return false;
        left -= kMaxStack;
    }
    return left > 0;
}

} // namespace

TextId typeLabel(int id)
{
    // The sub-class is an offset from the first label: 3 gives text 94.
    if (isWearable(id))
        return kWearableLabels + subClassOf(id);
    if (classOf(id) == kSundryClass)
        return findLabel(kSundryLabelsBySubClass, subClassOf(id), kOtherLabel);
    return findLabel(kLabelsByClass, classOf(id), kOtherLabel);
}

TextId petTypeLabel(int monsterKind)
{
    return findLabel(kPetLabelsByKind, monsterKind, kOtherPetLabel);
}

bool fitInBag(std::span<const articleItem> items, std::span<const articleItem> stacks, int freeCells)
{
    return std::ranges::count_if(items, [&](const auto& item) { return needsCell(item, stacks); }) <= freeCells;
}

bool canSetGem(std::span<const LooseGem> gems, const Sockets& piece)
{
    // One gem must pass both tests. Kinds are compared, not ids, so a different gem of a kind
    // already set is refused too.
    return piece.emptyCount > 0 && std::ranges::any_of(gems, [&](const LooseGem& gem) {
               return gem.requiredStars <= piece.stars && !findRow(piece.gemIds, kindOf, kindOf(gem.id));
           });
}

} // namespace article
