#pragma once

// Look-ups in the model's lists. `key` is a pointer to a member, or a function of a row.

#include <algorithm>
#include <functional>
#include <iterator>

// The first row with that key, or null.
template <class Rows, class Key, class Value>
auto* findRow(Rows& rows, Key key, const Value& value)
{
    const auto found = std::ranges::find(rows, value, key);
    return found == std::ranges::end(rows) ? nullptr : &*found;
}

// What a map holds under that key, or null.
template <class Map>
auto* findValue(Map& map, const typename Map::key_type& key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// The row at an index that may come from outside, or null.
template <class Rows>
auto* rowAt(Rows& rows, int index)
{
    return index >= 0 && index < std::ssize(rows) ? &rows[index] : nullptr;
}

// Puts `row` in the place of the first one with the same key, or else at the end.
template <class Rows, class Key>
auto& mergeRow(Rows& rows, Key key, typename Rows::value_type row)
{
    auto* held = findRow(rows, key, std::invoke(key, row));
    return held ? (*held = std::move(row)) : rows.emplace_back(std::move(row));
}

// The first row with that key; when there is none, a blank one that is given the key and appended.
template <class Rows, class Row, class Value>
Row& findOrAddRow(Rows& rows, Value Row::*key, const Value& value)
{
    if (auto* held = findRow(rows, key, value))
        return *held;
    auto& added = rows.emplace_back();
    added.*key = value;
    return added;
}

// For a list of std::unique_ptr: the object that findRow or rowAt found, or null.
template <class Owner>
auto* ownedBy(Owner* owner)
{
    return owner ? owner->get() : nullptr;
}
