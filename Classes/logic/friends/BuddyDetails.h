#pragma once

// What the game keeps of a friend and of an enemy alike: a profile, and the private messages exchanged with them.

#include "gamebase/gm_chatroom/GameRoomChatMsg.h"

class BuddyDetails {
public:
    int getPhyle() const { return phyle_; }
    int getSex() const { return sex_; }
    int getLevel() const { return level_; }
    int getLastLoginTime() const { return lastLoginTime_; }
    int getFightValue() const { return fightValue_; }

    int getChatMsgItemCount() const { return messages_.size(); }
    const GameRoomChatMsg* getChatMsg(int index) const { return messages_.at(index); }
    void appendChatMsg(const gm::rsp_room_chatmsg& message);
    int getUnreadCount() const { return unreadCount_; }
    void setUnreadCount(int count) { unreadCount_ = count; }

protected:
    // A field that the record lacks becomes 0.
    template <class Record>
    void setProfile(const Record& record)
    {
        phyle_ = record.phyle();
        sex_ = record.sexy();
        level_ = record.level();
        lastLoginTime_ = record.lastlogintime();
        fightValue_ = record.fightvalue();
    }

private:
    int phyle_ = 0;
    int sex_ = 0;
    int level_ = 0;
    int lastLoginTime_ = 0;
    int fightValue_ = 0;
    ChatLog messages_;
    int unreadCount_ = 0;
};

// The confirmed friend with these ids, or else the enemy, or null.
BuddyDetails* findFriendOrEnemy(int userId, int playerId);
