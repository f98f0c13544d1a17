// The tables of maps, NPCs and monsters.

#include "proto/msg_map.pb.h"
#include "proto/msg_monster.pb.h"
#include "proto/msg_npc.pb.h"
#include "server/Feature.h"

namespace sandbox {
namespace {

// Building this namespace-scope object hands the function over, so nothing else here calls it by
// name. Each line pairs a request type with its response type and the path of the table that
// answers it.
const Feature feature([](Server& server) {
    server.answerWith<vx::req_map, vx::rsp_map>("map/maps");
    server.answerWith<vx::req_mapentry, vx::rsp_mapentry>("map/exits");
    server.answerWith<vx::req_mapnpc, vx::rsp_mapnpc>("map/npc_places");
    server.answerWith<vx::req_npc, vx::rsp_npc>("map/npcs");
    server.answerWith<vx::req_monstertype, vx::rsp_monstertype>("monsters/types");
    server.answerWith<vx::req_monster, vx::rsp_monster>("monsters/monsters");
});

} // namespace
} // namespace sandbox
