#pragma once

// Look-ups in the model's lists. `key` is a pointer to a member, or a function of a row.

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <vector>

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

// Positions in a list by key, for merging a server's whole list into it without a scan for each entry. Look-ups find
// the first row of a key, as findRow would. Rows are changed in place, appended and erased only through it while it
// lives; erased rows leave the list when it ends, so a row that it found stays where it is until then.
template <class Rows, class Key>
class RowIndex {
public:
    using Row = typename Rows::value_type;
    using Value = std::remove_cvref_t<std::invoke_result_t<Key&, const Row&>>;

    RowIndex(Rows& rows, Key key) : rows_(rows), key_(key)
    {
        for (std::size_t position = 0; position < rows_.size(); ++position)
            positions_[std::invoke(key_, rows_[position])].push_back(position);
    }
    RowIndex(const RowIndex&) = delete;
    RowIndex& operator=(const RowIndex&) = delete;

    ~RowIndex()
    {
        if (erased_.empty())
            return;
        std::size_t kept = 0;
        for (std::size_t position = 0; position < rows_.size(); ++position) {
            if (position >= erased_.size() || !erased_[position]) {
                if (kept != position)
                    rows_[kept] = std::move(rows_[position]);
                ++kept;
            }
        }
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(kept), rows_.end());
    }

    // The first row with that key, or null.
    Row* find(const Value& value)
    {
        const auto found = positions_.find(value);
        return found == positions_.end() ? nullptr : &rows_[found->second.front()];
    }

    Row& append(Row row)
    {
        positions_[std::invoke(key_, row)].push_back(rows_.size());
        return rows_.emplace_back(std::move(row));
    }

    // The first row with that key; when there is none, a blank one that is given the key and appended.
    Row& findOrAdd(const Value& value) requires std::is_member_object_pointer_v<Key>
    {
        if (auto* held = find(value))
            return *held;
        Row row{};
        row.*key_ = value;
        return append(std::move(row));
    }

    // As mergeRow.
    Row& merge(Row row)
    {
        auto* held = find(std::invoke(key_, row));
        return held ? (*held = std::move(row)) : append(std::move(row));
    }

    void eraseFirst(const Value& value) { erase(value, false); }
    void eraseAll(const Value& value) { erase(value, true); }

private:
    void erase(const Value& value, bool all)
    {
        const auto found = positions_.find(value);
        if (found == positions_.end())
            return;
        auto& positions = found->second;
        erased_.resize(rows_.size());
        for (const std::size_t position : all ? positions : std::vector{positions.front()})
            erased_[position] = true;
        if (all || positions.size() == 1)
            positions_.erase(found);
        else
            positions.erase(positions.begin());
    }

    Rows& rows_;
    Key key_;
    std::map<Value, std::vector<std::size_t>> positions_; // of the rows that are not erased, in list order
    std::vector<bool> erased_;
};

// The first row of each key in a list that only grows and whose rows keep their keys (a server's table merged by its
// keys), for the look-ups that screens make for each row of theirs. It catches up with the list at each look-up, so
// it holds a reference to a list that outlives it and is declared before it.
template <class Rows, class Key>
class GrowingRowIndex {
public:
    using Row = typename Rows::value_type;
    using Value = std::remove_cvref_t<std::invoke_result_t<Key&, const Row&>>;

    GrowingRowIndex(const Rows& rows, Key key) : rows_(rows), key_(key) {}
    GrowingRowIndex(const GrowingRowIndex&) = delete;
    GrowingRowIndex& operator=(const GrowingRowIndex&) = delete;

    // The first row with that key, or null.
    const Row* find(const Value& value) const
    {
        if (rows_.size() < indexed_) {
            positions_.clear();
            indexed_ = 0;
        }
        for (; indexed_ < rows_.size(); ++indexed_)
            positions_.try_emplace(std::invoke(key_, rows_[indexed_]), indexed_);
        const auto found = positions_.find(value);
        return found == positions_.end() ? nullptr : &rows_[found->second];
    }

private:
    const Rows& rows_;
    Key key_;
    mutable std::unordered_map<Value, std::size_t> positions_;
    mutable std::size_t indexed_ = 0;
};

// Merges each record, made a row by `toRow`, as mergeRow would, in the records' order.
template <class Rows, class Key, class Records, class ToRow>
void mergeRows(Rows& rows, Key key, const Records& records, ToRow toRow)
{
    RowIndex index(rows, key);
    for (const auto& record : records)
        index.merge(toRow(record));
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
