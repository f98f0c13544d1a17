// Mail, friends, gifts, teams and the gang.

#include "app/lists/ListCase.h"

#include "Scene/map/CCMemberControl.h"
#include "Scene/map/CCMyMap.h"
#include "SceneDialog/gang/DialogSceneGang.h"
#include "SceneDialog/mail/CCMailInfoNode.h"
#include "SceneDialog/mail/DialogMail.h"
#include "SceneDialog/talk/DialogSceneTalk.h"
#include "SceneDialog/team/DialogSceneTeam.h"
#include "dialogs/friends/DialogSendGift.h"
#include "engine/Label.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/gm_articles/msg_articlesbag.pb.h"
#include "gamebase/gm_articles/msg_myarticles.pb.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "gamebase/gm_email/msg_email.pb.h"
#include "gamebase/gm_friend/msg_friend.pb.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "proto/msg_gang.pb.h"
#include "proto/obj_scenemember.pb.h"

#include <algorithm>

namespace listcases {

namespace {

// Mail: the server adds, updates and deletes mails by pushes.

void pushMails(ScreenTest& test, const Rows& rows, gm::OPTTYPE operation)
{
    // A step without rows for an operation sends no message. Clearing is the exception, as it
    // names no rows.
    if (rows.empty() && operation != gm::OPTTYPE_CLEAR)
        return;
    gm::rsp_email mails;
    mails.set_opttype(operation);
    for (const Row& row : rows) {
        auto& mail = *mails.add_items();
        // The row's id is used without an offset, so the chosen mail's id can be compared with it
        // directly.
        mail.set_unique_id(row.id);
        mail.set_type(gm::EMAIL_TYPE_SYSTEM);
        mail.set_title(row.name);
        mail.set_content("A letter.");
        mail.set_sendtime(static_cast<int>(EngineTest::kStartTime));
        // 86400 seconds, one day after the sending time.
        mail.set_deltime(static_cast<int>(EngineTest::kStartTime) + 86400);
        mail.set_unread(0);
    }
    test.push(mails);
}

void serveMails(ScreenTest& test, const Rows& before, const Rows& after)
{
    // A clear does not depend on what before lists. The first call, with two empty lists, needs
    // this, because mails may be there that no row stands for.
    if (after.empty()) {
        pushMails(test, {}, gm::OPTTYPE_CLEAR);
        return;
    }
    // One push for each kind of change. From rows 1 and 2 to a renamed 2 and a new 3, the pushes
    // are delete 1, update 2, add 3.
    pushMails(test, removed(before, after), gm::OPTTYPE_DELETE);
    pushMails(test, changed(before, after), gm::OPTTYPE_UPDATE);
    pushMails(test, added(before, after), gm::OPTTYPE_ADD);
}

// Null and nodes that are not labels both give an empty text, so a failed lookup can be passed in.
std::string labelText(const engine::Node* node)
{
    const auto* label = dynamic_cast<const engine::Label*>(node);
    return label ? label->text() : "";
}

const ListCase mail{
    .name = "mail",
    .screen = "DialogMail",
    .serve = serveMails,
    .open = [](ScreenTest&) { DialogMail::open(1); },
    .count = [](ScreenTest& test) { return tableCells(test.find("class:CCMailLayer")); },
    .chosen =
        [](ScreenTest& test) {
            // Without the mail layer there is nothing chosen; otherwise the mail's id is the row's
            // id as it stands.
            const auto* list = test.find<CCMailLayer>("class:CCMailLayer");
            return list ? list->chosenMail() : kNone;
        },
    .choice = Choice::ARowWhenThereIsOne,
    .chosenShown = [](ScreenTest& test) { return labelText(test.find("tag:7033")); },
};

// The gang: its members and its applicants are one list, which the server changes member by member. The own role
// stays a member and the chairman throughout.

constexpr int kGangId = 1;

// Fills in only what identifies the member, which is all that emptyGang gives for a removal.
// Callers that need more set it on the last entry of the notice afterwards.
void addMember(vx::rsp_my_gang& notice, vx::obj_gang_member::MEMBER_ACTION action, int userId, int playerId)
{
    auto& member = *notice.add_member();
    member.set_action(action);
    member.set_gangid(kGangId);
    member.set_userid(userId);
    member.set_playerid(playerId);
}

void addRow(vx::rsp_my_gang& notice, vx::obj_gang_member::MEMBER_ACTION action, const Row& row, bool isMember)
{
    addMember(notice, action, kFirstUserId + row.id, kFirstPlayerId + row.id);
    // addMember has just appended the entry, so it is the last one.
    auto& member = *notice.mutable_member(notice.member_size() - 1);
    member.set_nickname(row.name);
    // Row 3 has level 23.
    member.set_lv(20 + row.id);
    member.set_fightvalue(1000);
    member.set_last_login_time(0);
    member.set_class_(vx::GANG_CLASS_MEMBER);
    // Members and applicants travel in the same message, and this flag alone tells them apart
    // here.
    member.set_ismember(isMember);
}

// Before the screen opens: the own role as chairman, and nobody else.
void emptyGang(ScreenTest& test)
{
    vx::rsp_my_gang notice;
    // Goes by the gang as the game holds it now, not by rows, so members that no row stands for
    // are removed too. The removals are gathered in one notice and pushed after the loop, so the
    // list does not change while it is being walked.
    for (const auto& member : roleData<VXGamePlayerGang>().getGangMembers()) {
        if (member.userId != GameTest::kUserId)
            addMember(notice, vx::obj_gang_member::ACTION_DEL_MEMBER, member.userId, member.playerId);
    }
    // The own role is updated and never removed. The class is set on the entry that this call
    // appends, so the two lines belong together.
    addMember(notice, vx::obj_gang_member::ACTION_UPDATE_MEMBER, GameTest::kUserId, GameTest::kPlayerId);
    notice.mutable_member(notice.member_size() - 1)->set_class_(vx::GANG_CLASS_CHAIRMAN);
    test.push(notice);
}

void serveGang(ScreenTest& test, const Rows& before, const Rows& after, bool members)
{
    // Both lists are empty for the call before the screen opens. A later step down to no rows has
    // a filled before and takes the path below, which removes those rows by id.
    if (before.empty() && after.empty())
        return emptyGang(test);
    // All changes of a step go in one notice, with removals first, then updates, then additions.
    // It is pushed even when nothing differs.
    vx::rsp_my_gang notice;
    for (const Row& row : removed(before, after))
        addRow(notice, vx::obj_gang_member::ACTION_DEL_MEMBER, row, members);
    for (const Row& row : changed(before, after))
        addRow(notice, vx::obj_gang_member::ACTION_UPDATE_MEMBER, row, members);
    for (const Row& row : added(before, after))
        addRow(notice, vx::obj_gang_member::ACTION_ADD_MEMBER, row, members);
    test.push(notice);
}

void openMembers(ScreenTest& test)
{
    // The tapped node belongs to the window opened here, hence the wait in between. The
    // applications case starts from here as well.
    DialogSceneGang::open(1);
    test.settle();
    test.tap("tag:40003");
}

const ListCase gangMembers{
    .name = "gang_members",
    .screen = "DialogSceneGang",
    .serve = [](ScreenTest& test, const Rows& before, const Rows& after) { serveGang(test, before, after, true); },
    .open = openMembers,
    // Beside the own row.
    .count =
        [](ScreenTest& test) {
            // The own role's row is always in the list and no Row stands for it: three rows on
            // screen count as 2. Without the window the result is -2.
            return countWithin(test, test.find("class:DialogSceneGang"),
                               "tag:" + std::to_string(DialogSceneGang::kMemberRowTag)) -
                   1;
        },
};

const ListCase gangApplications{
    .name = "gang_applications",
    .screen = "DialogApplyFor",
    .serve = [](ScreenTest& test, const Rows& before, const Rows& after) { serveGang(test, before, after, false); },
    .open =
        [](ScreenTest& test) {
            // The applications are reached through the members tab, so that has to be open before
            // the second tap.
            openMembers(test);
            test.tap("tag:40011");
        },
    .count =
        [](ScreenTest& test) { return countWithin(test, test.find("class:DialogApplyFor"), "picture:gang/bg_3.png"); },
};

// Friends, on the chat window's friend tab: the server adds, updates and removes them one by one.

void syncFriend(ScreenTest& test, gm::rsp_sync_roster::SYNC_METHOD method, int userId, int playerId,
                const std::string& name)
{
    // Carries one friend, so a step that changes three friends makes three pushes.
    gm::rsp_sync_roster notice;
    notice.set_result(gm::rsp_sync_roster::SYNC_RET_SUCCESS);
    notice.set_method(method);
    auto& buddy = *notice.mutable_buddy();
    buddy.set_userid(userId);
    buddy.set_playerid(playerId);
    buddy.set_nickname(name);
    buddy.set_status(gm::BUDDY_STATUS_FRIEND);
    buddy.set_online(true);
    test.push(notice);
}

void serveFriends(ScreenTest& test, const Rows& before, const Rows& after)
{
    if (before.empty() && after.empty()) {
        auto& friends = roleData<VXGamePlayerFriend>();
        // The first friend is read anew each time round, and the loop ends only because each
        // pushed delete shortens the list. The friend's name is copied into the notice before the
        // push, so nothing reads buddy once it is deleted.
        while (friends.getFriendItemCount() > 0) {
            const auto* buddy = friends.getFriend(0);
            syncFriend(test, gm::rsp_sync_roster::SYNC_DELETE, buddy->getUserId(), buddy->getPlayerId(),
                       buddy->getNickname());
        }
        return;
    }
    // These ids are built with the same offsets as when the friend was added; otherwise the delete
    // would name somebody else.
    for (const Row& row : removed(before, after))
        syncFriend(test, gm::rsp_sync_roster::SYNC_DELETE, kFirstUserId + row.id, kFirstPlayerId + row.id, row.name);
    for (const Row& row : changed(before, after))
        syncFriend(test, gm::rsp_sync_roster::SYNC_UPDATE, kFirstUserId + row.id, kFirstPlayerId + row.id, row.name);
    for (const Row& row : added(before, after))
        syncFriend(test, gm::rsp_sync_roster::SYNC_ADD, kFirstUserId + row.id, kFirstPlayerId + row.id, row.name);
}

// The table is found through a head picture in one of its rows. With no friends there is no such
// picture, and the count is 0 rather than -1.
const ListCase friends{
    .name = "friends",
    .screen = "DialogSceneTalk",
    .serve = serveFriends,
    .open =
        [](ScreenTest& test) {
            auto* window = test.show(DialogSceneTalk::create(4));
            // No player is named, only the tab to show.
            window->privateChatToPlayer(0, 0, nullptr, DialogSceneTalk::kFriend);
        },
    .count = [](ScreenTest& test) { return cellsOfTableHolding(test, "picture:talk/headBg.png"); },
    // The list is rebuilt when friends come or go, not when one of them changes.
    .showsChanges = false,
};

// The team window's nearby players: the players on the map without a team, who come and go by the map's pushes.

void syncMapMember(ScreenTest& test, gm::rsp_room_sync_member::SYNC_METHOD method, int userId, int playerId,
                   const std::string& name)
{
    vx::obj_scenemember figure;
    // Taken from the current map at each call, so that the figure belongs to the map that the team
    // window looks at.
    figure.set_mapid(CCMyMap::shareMyMap()->getCurMapId());
    // The last digit of the user id spreads the figures out: 7003 stands at 1200 + 10 * 3 = 1230.
    // Ids ten apart share a spot.
    figure.mutable_point()->set_point_x(1200 + 10 * (userId % 10));
    figure.mutable_point()->set_point_y(900);
    figure.set_level(30);
    figure.set_fightvalue(1500);
    figure.set_nickname(name);
    gm::rsp_room_sync_member notice;
    notice.set_roomid("ROOM_SCENE");
    notice.set_method(method);
    notice.mutable_member()->set_userid(userId);
    notice.mutable_member()->set_playerid(playerId);
    notice.mutable_member()->set_nickname(name);
    // The figure travels as bytes inside the notice, so it must be complete by this line; later
    // changes to it would not be sent.
    notice.mutable_member()->set_data(figure.SerializeAsString());
    test.push(notice);
}

void serveMapMembers(ScreenTest& test, const Rows& before, const Rows& after)
{
    if (before.empty() && after.empty()) {
        // The ids are copied out first, because a pushed delete may change the very list that the
        // map hands out. No name is needed to remove a figure, so it is left empty.
        std::vector<std::pair<int, int>> present;
        for (const auto& figure : CCMyMap::shareMyMap()->getMembers())
            present.emplace_back(figure->getUserId(), figure->getPlayerId());
        for (const auto& [userId, playerId] : present)
            syncMapMember(test, gm::rsp_room_sync_member::SYNC_DELETE, userId, playerId, "");
        return;
    }
    // The user id and player id together name the figure, with the offsets that it was added with.
    for (const Row& row : removed(before, after))
        syncMapMember(test, gm::rsp_room_sync_member::SYNC_DELETE, kFirstUserId + row.id, kFirstPlayerId + row.id,
                      row.name);
    for (const Row& row : changed(before, after))
        syncMapMember(test, gm::rsp_room_sync_member::SYNC_UPDATE, kFirstUserId + row.id, kFirstPlayerId + row.id,
                      row.name);
    for (const Row& row : added(before, after))
        syncMapMember(test, gm::rsp_room_sync_member::SYNC_ADD, kFirstUserId + row.id, kFirstPlayerId + row.id,
                      row.name);
}

// A tab without a table counts as no players, since the -1 from tableCells is raised to 0.
const ListCase team{
    .name = "team_nearby_players",
    .screen = "DialogSceneTeam",
    .serve = serveMapMembers,
    .open = [](ScreenTest& test) { test.show(DialogSceneTeam::create(1, DialogSceneTeam::kNearbyPlayers)); },
    // The tab is not told of the map's changes: the refresh button asks the map again.
    .refresh = [](ScreenTest& test) { test.tap("tag:44204"); },
    .count = [](ScreenTest& test) { return std::max(0, tableCells(test.find("class:DialogSceneTeam"))); },
};

// The send-gift dialog's gifts: bouquets in the bag, one bag cell each, which the server fills and empties. A few
// bouquets give one choice, nine give two.

constexpr int kBouquet = 20000001;
constexpr int kFirstGiftCell = 40;
// Row 3 lies in cell 43 as item 90003. Taking this offset off the chosen gift's id gives the row
// again.
constexpr int kFirstGiftSeqId = 90000;

// The name decides the number, so renaming a row to or from Greystone also changes how many
// choices it gives.
int giftCount(const Row& row)
{
    return row.name == "Greystone" ? 9 : 1;
}

void putGifts(ScreenTest& test, const Rows& rows, bool gone)
{
    if (rows.empty())
        return;
    // Two messages describe a gift: one tells what the item is and how many there are, the other
    // which cell holds it. They are joined by the sequence id, so both must use the same one.
    gm::rsp_myarticles owned;
    owned.set_user_id(GameTest::kUserId);
    owned.set_player_id(GameTest::kPlayerId);
    gm::rsp_bag bag;
    for (const Row& row : rows) {
        auto& item = *owned.add_my_articles_items();
        item.set_articles_seq_id(kFirstGiftSeqId + row.id);
        item.set_articles_id(kBouquet);
        // A gift that is gone keeps its sequence id here, so that the game knows which item has
        // run out, while its cell is set to item 0 and count 0.
        item.set_count(gone ? 0 : giftCount(row));
        auto& cell = *bag.add_cells();
        cell.set_index(kFirstGiftCell + row.id);
        cell.set_articles_seq_id(gone ? 0 : kFirstGiftSeqId + row.id);
        cell.set_articles_count(gone ? 0 : giftCount(row));
    }
    // The items go before the cells that refer to them.
    test.push(owned);
    test.push(bag);
}

void serveGifts(ScreenTest& test, const Rows& before, const Rows& after)
{
    // Removed rows are zeroed, while changed and new ones are sent in full. A changed row keeps
    // its id, so its cell is overwritten in place.
    putGifts(test, removed(before, after), true);
    putGifts(test, changed(before, after), false);
    putGifts(test, added(before, after), false);
}

// Rows of 9, 1 and 1 bouquets give 2 + 1 + 1 = 4 choices. The limit of 8 has to lie between the
// two numbers that giftCount returns.
int choiceCount(const Rows& rows)
{
    int choices = 0;
    for (const Row& row : rows)
        choices += giftCount(row) > 8 ? 2 : 1;
    return choices;
}

const ListCase gifts{
    .name = "gifts",
    .screen = "DialogSendGift",
    .serve = serveGifts,
    .open = [](ScreenTest&) { DialogSendGift::open(2, nullptr, 0, 0); },
    // The rows of the drop-down list, which the gift field opens.
    .count =
        [](ScreenTest& test) {
            // Counting works the screen: one tap on the field before reading, and one near the
            // corner after it. The number is kept in rows because the list may be gone after the
            // second tap.
            test.tap("tag:500020");
            const int rows = countWithin(test, test.find("class:DialogContent"), "text:Bouquet X");
            test.tap(engine::Vec2{20, 20});
            return rows;
        },
    .chosen =
        [](ScreenTest& test) {
            const auto* dialog = test.find<DialogSendGift>("class:DialogSendGift");
            // Sequence id 0 stands for no gift, and a missing dialog is read the same way. Item
            // 90003 gives row 3.
            const int seqId = dialog ? dialog->chosenGift().seqId : 0;
            return seqId == 0 ? kNone : seqId - kFirstGiftSeqId;
        },
    .choice = Choice::ARowWhenThereIsOne,
    // Every gift is a bouquet.
    .toldApartByText = false,
    .shownCount = choiceCount,
};

} // namespace

std::vector<ListCase> socialCases()
{
    // Each case is copied from its constant, so the caller may move from the vector freely.
    return {mail, friends, gifts, gangMembers, gangApplications, team};
}

} // namespace listcases
