#pragma once

// The room of the red-envelope war that the player sits in: its chairs, its chat and its envelope.

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vx {
class obj_redwar_myroom;
class obj_redwar_player;
class obj_redwar_redinf;
} // namespace vx

// A chair, and who sits on it.
struct VXGameRedWarObjPlayer {
    enum ChairType { kClosed, kIdle, kTaken };
    enum Status { kWaiting, kPrepared, kMustThrow, kThrown, kAtEnvelope };

    // Takes what the record carries.
    void update(const vx::obj_redwar_player& record);
    void resetData(const VXGameRedWarObjPlayer& other) { *this = other; }

    int chairId = 0;
    int chairType = kClosed;
    int userId = 0;
    int playerId = 0;
    int phyle = 0;
    int sex = 0;
    std::string nickname;
    bool online = true;
    int chipValue = 0;
    int status = kWaiting;
    int diceValue = 0;
    int getCount = 0; // taken from the envelope
};

struct VXGameRedWarObjRedInf {
    std::vector<int> chairIds; // the losers
    int sumCount = 0;
};

class VXGameRedWarObjMyRoom {
public:
    enum Status { kWaiting, kPreparing, kDice, kEnvelope };

    // Takes what the record carries. No chair is ever removed.
    void update(const vx::obj_redwar_myroom& record);

    // The look-ups give null when there is none. Chairs and messages stay where they are as long as the room.
    int getPlayerListCount() const { return static_cast<int>(chairs_.size()); }
    const VXGameRedWarObjPlayer* getPlayerListByIndex(int index) const;
    const VXGameRedWarObjPlayer* getPlayerListByChairId(int chairId) const;
    const VXGameRedWarObjPlayer* getPlayerListMyChair() const;
    int getHumanCount() const;
    void addPlayerList(const vx::obj_redwar_player& record);

    // In the chat's mark-up, oldest first; the screen lays each out as a CCRedWarChatMsg.
    int getRoomMsgListCount() const { return static_cast<int>(messages_.size()); }
    const std::string* getRoomMsgListByIndex(int index) const;
    void addRoomMsgList(const std::string& message) { messages_.push_back(message); }

    const VXGameRedWarObjRedInf* getRedInfo() const { return redInfo_ ? &*redInfo_ : nullptr; }
    void setRedInfo(const vx::obj_redwar_redinf& record);

    std::string roomId;
    int nextTime = 0; // the server time at which the stage ends
    int redValue = 0;
    int minRedChip = 0;
    int status = kWaiting;

private:
    std::deque<VXGameRedWarObjPlayer> chairs_;
    std::deque<std::string> messages_;
    std::optional<VXGameRedWarObjRedInf> redInfo_;
};
