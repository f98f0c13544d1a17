#pragma once

// What every list of other players knows of each: the pair of ids that tells them apart, and a name.

#include "gamebase/GamePlayer.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

class OtherPlayer {
public:
    virtual ~OtherPlayer() = default;

    int getUserId() const { return userId_; }
    int getPlayerId() const { return playerId_; }
    bool is(int userId, int playerId) const { return userId_ == userId && playerId_ == playerId; }
    const std::string& getNickname() const { return nickname_; }
    void setNickname(std::string_view name) { nickname_ = wholeCharacters(name, GamePlayer::kMaxNicknameBytes); }

    // Takes the ids and the name of a server's record.
    template <class Record>
    void identify(const Record& record)
    {
        userId_ = record.userid();
        playerId_ = record.playerid();
        setNickname(record.nickname());
    }

private:
    int userId_ = 0;
    int playerId_ = 0;
    std::string nickname_;
};

// A list of other players. An entry stays where it is in memory until it is removed. Entries are put at either end in
// constant time, so that a room that lists its newest member first takes a long answer in the answer's length.
// `find` is a look-up by ids: of several entries with the same ids it gives the first in the list's order, as a walk
// from the front would. An entry may be told its ids after it is put in, before the list is next searched; its ids
// stay as they are from then on.
template <class Entry>
class PlayerList {
public:
    int size() const { return static_cast<int>(entries_.size()); }
    // Null outside the list.
    Entry* at(int index) const { return index >= 0 && index < size() ? entries_[index].get() : nullptr; }

    // The first that fits, or null.
    template <class Predicate>
    Entry* findIf(Predicate fits) const
    {
        const auto found = std::ranges::find_if(entries_, [&](const auto& entry) { return fits(*entry); });
        return found == entries_.end() ? nullptr : found->get();
    }

    Entry* find(int userId, int playerId) const
    {
        return find(userId, playerId, [](const Entry&) { return true; });
    }

    // The first with those ids that fits, or null.
    template <class Predicate>
    Entry* find(int userId, int playerId, Predicate fits) const
    {
        indexWaiting();
        const auto found = index_.find(keyOf(userId, playerId));
        if (found == index_.end())
            return nullptr;
        const Placed* first = nullptr;
        for (const Placed& placed : found->second) {
            if ((!first || placed.place < first->place) && fits(*placed.entry))
                first = &placed;
        }
        return first ? first->entry : nullptr;
    }

    template <class Predicate>
    int countIf(Predicate fits) const
    {
        return static_cast<int>(std::ranges::count_if(entries_, [&](const auto& entry) { return fits(*entry); }));
    }

    Entry& append(std::unique_ptr<Entry> entry)
    {
        waiting_.push_back({backPlace_++, entry.get()});
        return *entries_.emplace_back(std::move(entry));
    }
    Entry& prepend(std::unique_ptr<Entry> entry)
    {
        waiting_.push_back({--frontPlace_, entry.get()});
        return *entries_.emplace_front(std::move(entry));
    }
    void remove(const Entry* entry)
    {
        const auto held = std::ranges::find(entries_, entry, &std::unique_ptr<Entry>::get);
        if (held == entries_.end())
            return;
        if (std::erase_if(waiting_, [&](const Placed& placed) { return placed.entry == entry; }) == 0) {
            const auto key = keyOf(entry->getUserId(), entry->getPlayerId());
            if (const auto found = index_.find(key); found != index_.end()) {
                std::erase_if(found->second, [&](const Placed& placed) { return placed.entry == entry; });
                if (found->second.empty())
                    index_.erase(found);
            }
        }
        entries_.erase(held);
    }
    void clear()
    {
        entries_.clear();
        index_.clear();
        waiting_.clear();
        frontPlace_ = 0;
        backPlace_ = 0;
    }

private:
    // Places only grow at the back and shrink at the front, so their order is the list's order.
    struct Placed {
        long long place;
        Entry* entry;
    };

    static std::uint64_t keyOf(int userId, int playerId)
    {
        return std::uint64_t{static_cast<std::uint32_t>(userId)} << 32 | static_cast<std::uint32_t>(playerId);
    }

    // Entries put in since the last search join the index now that their ids are known.
    void indexWaiting() const
    {
        for (const Placed& placed : waiting_)
            index_[keyOf(placed.entry->getUserId(), placed.entry->getPlayerId())].push_back(placed);
        waiting_.clear();
    }

    std::deque<std::unique_ptr<Entry>> entries_;
    mutable std::unordered_map<std::uint64_t, std::vector<Placed>> index_;
    mutable std::vector<Placed> waiting_;
    long long frontPlace_ = 0;
    long long backPlace_ = 0;
};
