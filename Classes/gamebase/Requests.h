#pragma once

// How the game sends a request once it is logged in.
//
//     auto request = ownRequest<vx::req_buff>();
//     request.set_updatetime(stamp);
//     send(request);

namespace google::protobuf {
class MessageLite;
}

// Sends with the session key and no digest. False when there is no connection; nothing is kept for later.
bool send(const google::protobuf::MessageLite& request);

// The ids of the account and of the role; 0 while there is none.
int ownUserId();
int ownPlayerId();

// A request with whichever of the two ids it has a field for filled in, under either spelling of the schemas.
template <class Request>
Request ownRequest()
{
    Request request;
    if constexpr (requires { request.set_userid(0); })
        request.set_userid(ownUserId());
    else if constexpr (requires { request.set_usreid(0); })
        request.set_usreid(ownUserId());
    else if constexpr (requires { request.set_user_id(0); })
        request.set_user_id(ownUserId());

    if constexpr (requires { request.set_playerid(0); })
        request.set_playerid(ownPlayerId());
    else if constexpr (requires { request.set_palyerid(0); })
        request.set_palyerid(ownPlayerId());
    else if constexpr (requires { request.set_player_id(0); })
        request.set_player_id(ownPlayerId());
    return request;
}
