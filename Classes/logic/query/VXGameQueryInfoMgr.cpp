/*
 * Sends queries about other roles and opens a dialog when the answer comes. A request stores the
 * asking screen's dialog level, shows the wait dialog and is sent; the handler closes the wait
 * dialog and opens the result one level higher. Role and pet answers are held in player_, which
 * also serves as the busy flag: until clearPlayerInfo empties it, new role and pet queries are
 * refused and their late answers dropped. Item answers are not held, so they pass by that flag.
 */
#include "logic/query/VXGameQueryInfoMgr.h"

#include "engine/Log.h"
#include "gamebase/Articles.h"
#include "gamebase/Requests.h"
#include "gamebase/Screens.h"
#include "gamebase/Text.h"
#include "proto/msg_query_info.pb.h"

namespace {

using QueryView = screens::Dialogs::QueryView;

constexpr TextId kPlayerOffline{766};
constexpr TextId kAlreadyLooking{1082};

// The view of the record reads it until it closes; a second answer (two queries sent before the first answer came)
// would pull the record from under it.
void ignoreWhileShown()
{
    engine::log("A query answer while another is shown is dropped");
}

// Fills in the two ids that name the target; the caller adds what is particular to its query.
template <class Request>
Request requestAbout(int targetUserId, int targetPlayerId)
{
    auto request = ownRequest<Request>();
    request.set_targetuserid(targetUserId);
    request.set_targetplayerid(targetPlayerId);
    return request;
}

} // namespace

VXGameQueryInfoMgr::VXGameQueryInfoMgr()
{
    // No message id is given: the parameter type of each method tells which answer it takes.
    handlers_.on(this, &VXGameQueryInfoMgr::rspQUeryPlayer);
    handlers_.on(this, &VXGameQueryInfoMgr::rspQueryArticles);
    handlers_.on(this, &VXGameQueryInfoMgr::rspQueryRankPet);
}

void VXGameQueryInfoMgr::reqQueryArticles(int targetUserId, int targetPlayerId, int articleId, int seqId,
                                          int dialogLevel)
{
    auto request = requestAbout<vx::req_query_articles>(targetUserId, targetPlayerId);
    request.set_targetarticlesid(articleId);
    request.set_targetseqid(seqId);
    // Goes out even while a role is held, since the answer doesn't touch player_. This lets an
    // item be opened from a role's dialog.
    ask(request, dialogLevel);
}

void VXGameQueryInfoMgr::reqQueryPet(int targetUserId, int targetPlayerId, int petId, int seqId, int dialogLevel)
{
    auto request = requestAbout<vx::req_query_pet>(targetUserId, targetPlayerId);
    request.set_targetpetid(petId);
    request.set_targetseqid(seqId);
    askUnlessBusy(request, dialogLevel);
}

void VXGameQueryInfoMgr::reqQueryOnlinePlayer(int targetUserId, int targetPlayerId, int dialogLevel)
{
    askUnlessBusy(requestAbout<vx::req_query_onlineplayer>(targetUserId, targetPlayerId), dialogLevel);
}

void VXGameQueryInfoMgr::reqQueryRankPlayer(vx::req_query_rankplayer_TYPE ranking, int place, int dialogLevel)
{
    auto request = ownRequest<vx::req_query_rankplayer>();
    request.set_type(ranking);
    request.set_place(place);
    askUnlessBusy(request, dialogLevel);
}

void VXGameQueryInfoMgr::reqQueryRankPet(int place, int dialogLevel)
{
    auto request = ownRequest<vx::req_query_rankpet>();
    request.set_place(place);
    askUnlessBusy(request, dialogLevel);
}

void VXGameQueryInfoMgr::ask(const google::protobuf::MessageLite& request, int dialogLevel)
{
    // One level serves all queries, so an answer opens above the screen that asked last.
    dialogLevel_ = dialogLevel;
    screens::showWait();
    send(request);
}

void VXGameQueryInfoMgr::askUnlessBusy(const google::protobuf::MessageLite& request, int dialogLevel)
{
    // player_ is set by an answer, not by a request, so this doesn't stop a second query while the
    // first is still under way.
    if (player_)
        screens::tip(text(kAlreadyLooking));
    else
        ask(request, dialogLevel);
}

void VXGameQueryInfoMgr::rspQUeryPlayer(const vx::rsp_query_player& answer)
{
    // Comes before the checks, so that a refused or dropped answer also takes the wait dialog
    // away.
    screens::closeWait();
    if (!answer.result()) {
        screens::tip(text(kPlayerOffline));
        return;
    }
    if (player_)
        return ignoreWhileShown();
    // Filled before the dialog opens, because the dialog gets only a level and a view and has to
    // fetch the record through getPlayerInfo.
    player_.emplace(answer);
    screens::dialogs().openQueryInfo(dialogLevel_ + 1, QueryView::Role);
}

void VXGameQueryInfoMgr::rspQueryRankPet(const vx::rsp_query_pet& answer)
{
    screens::closeWait();
    if (!answer.result())
        return;
    if (player_)
        return ignoreWhileShown();
    // The record is otherwise at its defaults: user id 0, no skills and no equipment.
    player_.emplace().addPetData(answer.pet());
    screens::dialogs().openQueryInfo(dialogLevel_ + 1, QueryView::Pet);
}

void VXGameQueryInfoMgr::rspQueryArticles(const vx::rsp_query_articles& answer)
{
    screens::closeWait();
    if (!answer.result())
        return;
    const int articleId = answer.targetarticlesid();
    // What can't be worn is shown by its id alone; the extra data of the answer is not used.
    if (!article::isWearable(articleId)) {
        screens::dialogs().openLinkedArticle(dialogLevel_ + 1, articleId);
        return;
    }

    // Lives only until this method returns, and the article data passed to the dialog goes with
    // it.
    VXGamePlayerEquipInfo piece(articleId);
    piece.setEquipData(answer.extdata());
    if (piece.data)
        screens::dialogs().openLinkedEquip(dialogLevel_ + 1, *piece.data);
    else
        engine::log("[er] linked item {} is not in the catalogue", articleId);
}
