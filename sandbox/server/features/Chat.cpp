// The chat channels: their history, and passing a message on to those who may hear it.

#include "gamebase/gm_chatroom/GameChatRoom.h"
#include "proto/obj_player.pb.h"
#include "server/Feature.h"
#include "server/features/Gang.h"
#include "server/features/Scene.h"

namespace sandbox {
namespace {

// A room other than the scene gets two messages, first one that names the room and then the
// result; the scene gets the result alone.
void onPresence(Session& session, const gm::req_room_presence& request)
{
    if (request.roomid() != room::kScene) {
        gm::rsp_room_presence answer;
        answer.set_roomid(request.roomid());
        session.send(answer);
    }
    gm::rsp_room_presence_result result;
    result.set_result(true);
    session.send(result);
}

// The history comes from one table shared by all rooms, filtered by room id. onChat does not add
// to it.
void onHistory(Session& session, const gm::req_room_chatcontext& request)
{
    gm::rsp_room_chatcontext answer;
    answer.set_roomid(request.roomid());
    for (const auto& message : session.server().table<gm::rsp_room_chatcontext>("chat/history").msgs()) {
        if (message.roomid() == request.roomid())
            *answer.add_msgs() = message;
    }
    session.send(answer);
}

// The speaker's identity is taken from the role, not from the request, which supplies just the
// room and the type. The content is passed separately so that a resident's reply can reuse the
// speaker's request. The recipient's fields stay unset here; whisper fills them.
gm::rsp_room_chatmsg messageFrom(const Role& speaker, const gm::req_room_chatmsg& request, const std::string& content)
{
    gm::rsp_room_chatmsg message;
    message.set_roomid(request.roomid());
    message.set_type(request.type());
    message.set_from_userid(speaker.userId());
    message.set_from_playerid(speaker.playerId());
    message.set_from_nick(speaker.record().nickname());
    message.set_sexy(speaker.record().sexy());
    message.set_phyle(speaker.record().phyle());
    message.set_content(content);
    return message;
}

// The message is taken by value, so the recipient is written into a copy and the caller's message
// stays as it was.
void whisper(Server& server, const Role& speaker, const Role& listener, gm::rsp_room_chatmsg message)
{
    Session* session = server.sessionOf(listener.playerId());
    // A listener without a session gets nothing, and neither does a role that whispers to itself.
    if (!session || &speaker == &listener)
        return;
    message.set_to_userid(listener.userId());
    message.set_to_playerid(listener.playerId());
    message.set_to_nick(listener.record().nickname());
    session->send(message);
}

bool mayHear(Server& server, Role& speaker, Role& listener, gm::ChatType type)
{
    // An id of 0 means no team or gang, so two roles with 0 do not hear each other: 7 and 7 match,
    // 0 and 0 do not.
    const auto sharedId = [](int first, int second) { return first != 0 && first == second; };
    switch (type) {
    case gm::CHAT_TYPE_SCENE:
        return speaker.record().mapid() == listener.record().mapid();
    case gm::CHAT_TYPE_TEAM:
        return sharedId(speaker.record().teamdata().teamid(), listener.record().teamdata().teamid());
    case gm::CHAT_TYPE_GANG:
        return sharedId(gangBadge(server, speaker).gangid(), gangBadge(server, listener).gangid());
    // Every other type goes to all players. Private messages do not come this way, as onChat sends
    // them through whisper.
    default:
        return true;
    }
}

// The speaker gets no copy: the client shows its own messages at once.
void onChat(Session& session, const gm::req_room_chatmsg& request)
{
    Server& server = session.server();
    Role& speaker = session.role();
    const auto message = messageFrom(speaker, request, request.content());
    if (request.type() != gm::CHAT_TYPE_PRIVATE) {
        for (Session* other : server.players()) {
            if (other != &session && mayHear(server, speaker, other->role(), request.type()))
                other->send(message);
        }
    } else if (const Role* listener = server.accounts().findRole(request.to_playerid())) {
        whisper(server, speaker, *listener, message);
        // A resident replies at once with a fixed line. Speaker and listener change places, so the
        // reply reaches the session of the one who wrote, in the same room and with the same type.
        if (isResident(server, *listener))
            whisper(server, *listener, speaker,
                    messageFrom(*listener, request, "{type:1,content:Good to hear from you!/}"));
    }
}

const Feature feature([](Server& server) {
    server.on(onPresence);
    server.on(onHistory);
    server.on(onChat);
});

} // namespace
} // namespace sandbox
