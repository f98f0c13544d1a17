#pragma once

// The fields that many messages share, under each of their spellings: the own ids and the table stamp.

#include "server/Envelope.h"

namespace sandbox {

// Both fill their field if the message has one and it is not set yet.
template <class T>
void fillUserId([[maybe_unused]] T& message, [[maybe_unused]] int id)
{
    if constexpr (requires { message.has_userid(); })
        message.set_userid(message.has_userid() ? message.userid() : id);
    else if constexpr (requires { message.has_user_id(); })
        message.set_user_id(message.has_user_id() ? message.user_id() : id);
    else if constexpr (requires { message.has_usreid(); })
        message.set_usreid(message.has_usreid() ? message.usreid() : id);
}

template <class T>
void fillPlayerId([[maybe_unused]] T& message, [[maybe_unused]] int id)
{
    if constexpr (requires { message.has_playerid(); })
        message.set_playerid(message.has_playerid() ? message.playerid() : id);
    else if constexpr (requires { message.has_player_id(); })
        message.set_player_id(message.has_player_id() ? message.player_id() : id);
    else if constexpr (requires { message.has_palyerid(); })
        message.set_palyerid(message.has_palyerid() ? message.palyerid() : id);
}

template <class T>
concept Stamped = requires(const T& message)
{
    message.updatetime();
}
|| requires(const T& message)
{
    message.lastupdatetime();
};

template <Stamped T>
int stampOf(const T& message)
{
    if constexpr (requires { message.updatetime(); })
        return message.updatetime();
    else
        return message.lastupdatetime();
}

template <Stamped T>
void setStamp(T& message, int stamp)
{
    if constexpr (requires { message.updatetime(); })
        message.set_updatetime(stamp);
    else
        message.set_lastupdatetime(stamp);
}

// A positive number that changes with the table's content.
int contentStamp(const Message& table);

// Clears every record and text of a complete message, except those that it requires.
void dropRows(Message& table);

} // namespace sandbox
