#pragma once

// What every list of other players knows of each: the pair of ids that tells them apart, and a name.

#include "gamebase/GamePlayer.h"

#include <algorithm>
#include <deque>
#include <memory>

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
        return findIf([&](const Entry& entry) { return entry.is(userId, playerId); });
    }

    template <class Predicate>
    int countIf(Predicate fits) const
    {
        return static_cast<int>(std::ranges::count_if(entries_, [&](const auto& entry) { return fits(*entry); }));
    }

    Entry& append(std::unique_ptr<Entry> entry) { return *entries_.emplace_back(std::move(entry)); }
    Entry& prepend(std::unique_ptr<Entry> entry) { return *entries_.emplace_front(std::move(entry)); }
    void remove(const Entry* entry)
    {
        std::erase_if(entries_, [&](const auto& held) { return held.get() == entry; });
    }
    void clear() { entries_.clear(); }

private:
    std::deque<std::unique_ptr<Entry>> entries_;
};
