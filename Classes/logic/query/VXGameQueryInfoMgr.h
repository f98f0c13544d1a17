#pragma once

// Looks at another role, or at a pet or an item of theirs, and opens the dialog that shows the answer one level above
// the screen that asked.

#include "gamebase/Handlers.h"
#include "gamebase/Singleton.h"
#include "logic/query/VXGamePlayerInfo.h"

namespace google::protobuf {
class MessageLite;
}
namespace vx {
class rsp_query_articles;
class rsp_query_pet;
enum req_query_rankplayer_TYPE : int;
} // namespace vx

class VXGameQueryInfoMgr : public Singleton<VXGameQueryInfoMgr> {
public:
    VXGameQueryInfoMgr();

    static VXGameQueryInfoMgr* getInstence() { return getInstance(); }

    // Each shows the wait dialog. All but the first are refused with a tip while a role is held.
    void reqQueryArticles(int targetUserId, int targetPlayerId, int articleId, int seqId, int dialogLevel);
    void reqQueryPet(int targetUserId, int targetPlayerId, int petId, int seqId, int dialogLevel);
    void reqQueryOnlinePlayer(int targetUserId, int targetPlayerId, int dialogLevel);
    void reqQueryRankPlayer(vx::req_query_rankplayer_TYPE ranking, int place, int dialogLevel);
    void reqQueryRankPet(int place, int dialogLevel);

    // The role looked at, or null; after a pet query it has nothing but that pet. The next answer replaces it.
    const VXGamePlayerInfo* getPlayerInfo() const { return player_ ? &*player_ : nullptr; }
    // For the dialog, when it closes.
    void clearPlayerInfo() { player_.reset(); }

private:
    void ask(const google::protobuf::MessageLite& request, int dialogLevel);
    void askUnlessBusy(const google::protobuf::MessageLite& request, int dialogLevel);
    void rspQUeryPlayer(const vx::rsp_query_player& answer);
    void rspQueryRankPet(const vx::rsp_query_pet& answer);
    void rspQueryArticles(const vx::rsp_query_articles& answer);

    int dialogLevel_ = 0;
    std::optional<VXGamePlayerInfo> player_;
    Handlers handlers_;
};
