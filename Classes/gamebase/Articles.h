#pragma once

// What the id of an article says by itself, and the pair of an id and a count.

#include <vector>

namespace article {

// Currencies, as prices and rewards name them.
inline constexpr int kCoin = 10010001;
inline constexpr int kGold = 10020001;
inline constexpr int kUserGold = 10030001;
inline constexpr int kAnyGold = 10040001;
inline constexpr int kExperience = 10050001;
inline constexpr int kHonour = 10130001;

inline constexpr int kGemClass = 12;
inline constexpr int kPetClass = 21;
inline constexpr int kEquipClass = 50;
inline constexpr int kOrnamentClass = 51;
inline constexpr int kFixedBoxClass = 60;

inline constexpr int kMaxStack = 99;

constexpr int classOf(int id)
{
    return id / 1'000'000;
}

// The class and the two digits after it.
constexpr int kindOf(int id)
{
    return id / 10'000;
}

constexpr int subClassOf(int id)
{
    return kindOf(id) % 100;
}

// Equipment and ornaments, which never stack.
constexpr bool isWearable(int id)
{
    return classOf(id) == kEquipClass || classOf(id) == kOrnamentClass;
}

} // namespace article

struct articleItem {
    int id = 0;
    int count = 0;

    int getArticlesId() const { return id; }
    void setArticlesId(int value) { id = value; }
    int getArticlesCount() const { return count; }
    void setArticlesCount(int value) { count = value; }

    bool operator==(const articleItem&) const = default;
};

using VXGameArticlesItem = articleItem;

// From a repeated field of vx::obj_articlesitem.
template <class Records>
std::vector<articleItem> toArticleItems(const Records& records)
{
    std::vector<articleItem> items;
    items.reserve(records.size());
    for (const auto& record : records)
        items.push_back({record.articlesid(), record.count()});
    return items;
}
