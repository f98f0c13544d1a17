#pragma once

// Writes any message of the schema table with the values that a careless or hostile server might send: fields left
// out, 0, -1 and the largest numbers, large ordinary ones (10^6 to 10^9), ids that name nothing, empty and very long
// texts, empty and uneven lists, and garbage where a record is expected. The same seed writes the same messages.
//
//     AwkwardMessages messages(seed, {.userId = kUserId, .playerId = kPlayerId});
//     session().sendEnvelope(messages.make("vx.rsp_buff", true));

#include "server/Envelope.h"
#include "server/Schemas.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

class AwkwardMessages {
public:
    struct OwnIds {
        int userId = 0;
        int playerId = 0;
    };

    AwkwardMessages(std::uint64_t seed, OwnIds ids);

    // With `ownIds`, the fields that name the player's account or role carry its own ids, which gets a message past
    // the checks that it is meant for this player.
    sandbox::Envelope make(std::string_view typeName, bool ownIds);
    sandbox::Envelope make(const schemas::Message& message, bool ownIds);

    // Null when the table has no such message.
    static const schemas::Message* find(std::string_view typeName);

private:
    std::string message(const schemas::Message& message, int depth);
    void field(std::string& out, const schemas::Field& field, int depth);
    void value(std::string& out, const schemas::Field& field, int depth);
    int listLength(int depth);

    std::uint64_t integer(bool isSigned, bool wide);
    std::int64_t ownId(std::string_view fieldName) const;
    std::string text();
    std::string bytes(int depth);

    bool chance(int inN) { return std::uniform_int_distribution<int>(1, inN)(random_) == 1; }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    std::mt19937_64 random_;
    OwnIds ids_;
    bool useOwnIds_ = false;
    // A few messages lack a required field, or hold garbage where a record belongs.
    bool mayBreak_ = false;
    std::size_t size_ = 0;
};
