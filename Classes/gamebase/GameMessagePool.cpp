/*
 * Maps type names to prototype messages and makes new messages by asking the prototype for an
 * empty one of its kind. The hub uses the table in two ways: its decoders create received messages
 * from it, and its count of awaited answers includes only requests whose answer is registered
 * here.
 */
#include "gamebase/GameMessagePool.h"

#include "gamebase/gm_account/msg_login.pb.h"
#include "gamebase/gm_account/msg_register.pb.h"
#include "gamebase/gm_account/obj_serverzone.pb.h"
#include "gamebase/gm_articles/msg_articles.pb.h"
#include "gamebase/gm_articles/msg_articlesbag.pb.h"
#include "gamebase/gm_articles/msg_myarticles.pb.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "gamebase/gm_email/msg_email.pb.h"
#include "gamebase/gm_friend/msg_friend.pb.h"
#include "gamebase/msg_comm.pb.h"
#include "proto/msg_gameconf.pb.h"

using google::protobuf::MessageLite;

namespace {
GameMessagePool* instance = nullptr;
}

GameMessagePool::GameMessagePool()
{
    instance = this;
}

GameMessagePool::~GameMessagePool()
{
    // A pool that a newer one has replaced must not clear the pointer, or the newer pool could no
    // longer be found.
    if (instance == this)
        instance = nullptr;
}

GameMessagePool* GameMessagePool::getInstance()
{
    return instance;
}

// Default instances last as long as the program, so the pool can keep bare pointers to them.
// Adding an answer here also changes the hub's bookkeeping: gm.req_bag is awaited because
// gm.rsp_bag is listed, while gm.req_operatebag has no such partner in this list.
void GameMessagePool::initPrototype()
{
    append<gm::ObjServerZone>();
    append<gm::req_login, gm::rsp_login>();
    append<gm::req_register, gm::rsp_register>();
    append<gm::req_articles, gm::rsp_articles, gm::ObjArticles>();
    append<gm::req_myarticles, gm::ObjMyArticles, gm::rsp_myarticles>();
    append<gm::req_bag, gm::rsp_bag, gm::req_operatebag, gm::req_articles_pet_drop, gm::rsp_articles_pet_drop>();
    append<gm::req_email, gm::rsp_email, gm::req_sendemail, gm::req_operateemail, gm::rsp_operateemail, gm::ObjMail,
           gm::ObjEmailReceiver>();
    append<gm::ObjBuddy, gm::req_roster, gm::rsp_roster, gm::rsp_sync_roster, gm::req_operatefriend,
           gm::req_friend_sendgift, gm::rsp_friend_sendgift, gm::req_add_friend_by_name, gm::rsp_add_friend_by_name,
           gm::req_enemy, gm::rsp_enemy, gm::rsp_sync_enemy, gm::req_delenemy, gm::rsp_delenemy>();
    append<gm::rsp_room_presence, gm::rsp_room_sync_member, gm::rsp_room_chatmsg, gm::rsp_room_chatcontext,
           gm::rsp_room_presence_result>();
    append<gm::rsp_commtip, gm::rsp_namespace, gm::req_comm_rank, gm::rsp_comm_rank, gm::rsp_comm_acquire>();
    append<gm::req_game_conf, gm::rsp_game_conf>();
}

void GameMessagePool::appendPrototype(const MessageLite* prototype)
{
    if (prototype)
        prototypes_.insert_or_assign(prototype->GetTypeName(), prototype);
}

std::unique_ptr<MessageLite> GameMessagePool::CreateMessageLite(std::string_view typeName) const
{
    const auto found = prototypes_.find(typeName);
    if (found == prototypes_.end())
        return nullptr;
    // New returns a separate empty message that the caller owns; the shared prototype stays
    // untouched.
    return std::unique_ptr<MessageLite>(found->second->New());
}
