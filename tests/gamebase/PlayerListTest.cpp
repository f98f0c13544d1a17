/*
 * Checks that PlayerList finds an entry by user id and player id, and that among entries with the
 * same ids the first in list order wins, however the entries came and went. The second test holds
 * the time of such searches to linear growth, which a walk through the list for each search would
 * not meet. Lookups go through nameFound, which turns a missing entry into "none".
 */
#include "gamebase/OtherPlayer.h"
#include "support/Growth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// identify() takes the ids and the name from the three accessors, so this struct has to keep their
// names.
struct Record {
    int user = 0;
    int player = 0;
    std::string name;
    int userid() const { return user; }
    int playerid() const { return player; }
    const std::string& nickname() const { return name; }
};

std::unique_ptr<OtherPlayer> player(int userId, int playerId, std::string name)
{
    auto entry = std::make_unique<OtherPlayer>();
    entry->identify(Record{userId, playerId, std::move(name)});
    return entry;
}

// "none" stands for no entry, so no test entry may carry that nickname.
std::string nameFound(const PlayerList<OtherPlayer>& list, int userId, int playerId)
{
    const auto* found = list.find(userId, playerId);
    return found ? found->getNickname() : "none";
}

TEST(PlayerListTest, FindsTheFirstInTheListsOrderAsEntriesComeAndGo)
{
    PlayerList<OtherPlayer> list;
    EXPECT_EQ(nameFound(list, 1, 1), "none");
    auto& middle = list.append(player(1, 1, "middle"));
    EXPECT_EQ(nameFound(list, 1, 1), "middle");
    auto& last = list.append(player(1, 1, "last"));
    list.append(player(1, 2, "other player"));
    list.prepend(player(2, 1, "other user"));
    EXPECT_EQ(nameFound(list, 1, 1), "middle") << "the first of two of one id";
    auto& first = list.prepend(player(1, 1, "first"));
    EXPECT_EQ(nameFound(list, 1, 1), "first");
    EXPECT_EQ(nameFound(list, 1, 2), "other player");
    EXPECT_EQ(nameFound(list, 2, 1), "other user");
    EXPECT_EQ(nameFound(list, 2, 2), "none");

    // The filter passes over "first", and the search goes on in list order to "middle". Addresses
    // are compared, so entries must stay where they are while others are added.
    EXPECT_EQ(list.find(1, 1, [](const OtherPlayer& entry) { return entry.getNickname() != "first"; }), &middle);
    EXPECT_EQ(list.find(1, 1, [](const OtherPlayer& entry) { return entry.getNickname() == "last"; }), &last);
    EXPECT_EQ(list.find(1, 1, [](const OtherPlayer&) { return false; }), nullptr);

    list.remove(&middle);
    EXPECT_EQ(nameFound(list, 1, 1), "first");
    // With "middle" and "first" gone, "last" has to move up, although it was never the first of
    // its ids before.
    list.remove(&first);
    EXPECT_EQ(nameFound(list, 1, 1), "last");
    list.remove(&last);
    EXPECT_EQ(nameFound(list, 1, 1), "none");
    EXPECT_EQ(nameFound(list, 1, 2), "other player");

    // An entry may be put in first and told its ids after, before the list is searched.
    auto& named = list.append(std::make_unique<OtherPlayer>());
    named.identify(Record{3, 3, "told after"});
    EXPECT_EQ(nameFound(list, 3, 3), "told after");
    // Removed before any search has run, this entry must leave nothing behind: the next search has
    // to give the older entry with the same ids.
    auto& removedUnsearched = list.prepend(player(3, 3, "gone before a search"));
    list.remove(&removedUnsearched);
    EXPECT_EQ(nameFound(list, 3, 3), "told after");

    list.clear();
    EXPECT_EQ(nameFound(list, 1, 2), "none");
    list.append(player(1, 2, "again"));
    EXPECT_EQ(nameFound(list, 1, 2), "again");
    EXPECT_EQ(list.size(), 1);
}

TEST(PlayerListTest, EveryEntryIsFoundInTheListsLength)
{
    int found = 0;
    expectLinearGrowth("finding every player of a list", 16'000, [&](int length) {
        PlayerList<OtherPlayer> list;
        for (int i = 0; i < length; ++i) {
            // Adding at both ends keeps the list out of numeric order: length 4 gives 2, 0, 1, 3.
            if (i % 2)
                list.append(player(i, i + 1, ""));
            else
                list.prepend(player(i, i + 1, ""));
        }
        // Reset for each length, so the final check sees the count of the last run only.
        found = 0;
        // Only the searches are timed, not the building. Scanning for each would take about 16,000
        // * 8,000 = 128 million steps at the full length.
        return secondsOf([&] {
            for (int i = 0; i < length; ++i)
                found += list.find(i, i + 1) != nullptr;
        });
    });
    EXPECT_EQ(found, 16'000);
}

} // namespace
