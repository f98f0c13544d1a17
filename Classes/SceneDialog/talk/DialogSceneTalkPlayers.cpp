// The list of players beside the chat window's messages: who is on the map, the team, the gang, the friends and the
// enemies, with the unread counts of the private talks and the dots on the tab buttons.

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/CCObjectNum.h"
#include "ControlExt/social/CCTalkPop.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "Scene/map/CCMemberControl.h"
#include "Scene/map/CCMyMap.h"
#include "SceneDialog/talk/DialogSceneTalk.h"
#include "SceneDialog/talk/MsgItem.h"
#include "engine/Director.h"
#include "engine/TableView.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/friends/VXGamePlayerEnemy.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/mentoring/VXGameTeacherMgr.h"
#include "logic/team/VXGameTeamMgr.h"
#include "proto/obj_team.pb.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>

using engine::Node;

namespace {

constexpr int kPlayerTableTag = 140001;
constexpr int kTitleTag = 134000;
constexpr int kBadgeTag = 150000;
// Shared by the mark of a pressed row and that of the chosen one. Both places that add it to an
// existing row remove the old one first, so the marks do not pile up.
constexpr int kSelectionTag = 556677;
constexpr int kPopupTag = 190000;
// The contents of a row are placed by this height, while the table steps by kTableRowHeight, so
// ten rows take up 702 and not 700.
constexpr float kRowHeight = 70;
constexpr float kTableRowHeight = 70.2f;
constexpr engine::Color kInk{86, 50, 34};
constexpr engine::Color kOfflineTint{127, 127, 127};

constexpr TextId kFightValue{23};
constexpr TextId kLikes{257};

std::string headPicture(int sex, int phyle)
{
    return fmt::format("role/role_{}/head.png", GameComm::getHeadBySexAndPhyle(sex, phyle));
}

std::string numbered(TextId label, int number)
{
    return fmt::format("{}{}", text(label), number);
}

// A touch then marks the row that it chose again.
void markPressed(Node& row, bool pressed)
{
    row.removeChildByTag(kSelectionTag);
    if (pressed)
        ui::sprite(row, "talk/listsel.png", {.tag = kSelectionTag, .anchor = ui::kBottomLeft, .z = -1});
}

} // namespace

void DialogSceneTalk::buildPlayerColumn(Node& background, engine::Vec2 at, float height)
{
    auto* column =
        ui::panel(background, "talk/contentBg.png", {.size = {217, height}, .at = at, .anchor = ui::kBottomLeft});
    auto* titleFrame =
        ui::sprite(column, "talk/titlebg.png", {.at = {217.0f / 2, height - 6}, .anchor = ui::kTop, .scale = 1.1f});
    title_ = ui::sprite(titleFrame, "talk/list1.png", {.tag = kTitleTag, .at = ui::kCentered, .scale = 0.8f});
    // The handlers read players_ when they are called and find a player by row index. After a
    // change to the order or number of players the table must be reloaded, or a touch would reach
    // another player than the one drawn.
    playerTable_ = ui::table(column, {.size = {217, height - 35},
                                      .rowSize = {217, kTableRowHeight},
                                      .tag = kPlayerTableTag,
                                      .priority = touchPriority() - 10,
                                      .count = [this] { return std::ssize(players_); },
                                      .fill = [this](Node& row, int index) { fillPlayerRow(row, index); },
                                      .onTouch = [this](int index) { onTouchPlayer(index); },
                                      .onPress = [](Node& row, bool pressed) { markPressed(row, pressed); }});
}

void DialogSceneTalk::setTitlePicture()
{
    // Stays for the public tabs, which share one list of players. The choice depends on tab_, so
    // that has to be set before the call.
    const char* picture = "talk/list1.png";
    if (tab_ == kTeam)
        picture = "talk/list2.png";
    else if (tab_ == kGang)
        picture = "talk/list3.png";
    else if (tab_ == kFriend)
        picture = "talk/list4.png";
    else if (tab_ == kEnemy)
        picture = "talk/list5.png";
    title_->setPicture(picture);
}

// The handlers registered here rebuild the list when the open tab shows the players concerned.
// Other tabs need nothing, because onTab rebuilds the list when they are chosen. A room that is
// not found is passed over.
void DialogSceneTalk::observePlayers()
{
    auto& list = roleData<VXGamePlayerRoomList>();
    if (auto* room = list.findRoom(room::kScene))
        registrations() += room->regMemberObserver(MakeDelegate(this, &DialogSceneTalk::onSceneMembers));
    if (auto* room = list.findRoom(room::kGang))
        registrations() += room->regMemberObserver(MakeDelegate(this, &DialogSceneTalk::onGangMembers));
    registrations() += VXGameTeamMgr::getInstance()->appendObserver(MakeDelegate(this, [this] { onTeamChange(); }));
    registrations() += roleData<VXGamePlayerFriend>().regObserver(MakeDelegate(this, &DialogSceneTalk::onFriendChange));
    registrations() += roleData<VXGamePlayerEnemy>().regObserver(MakeDelegate(this, &DialogSceneTalk::onEnemyChange));
}

bool DialogSceneTalk::onSceneMembers(const GameChatRoom::MemberEvent& event)
{
    // Mere updates of a member are ignored, so the values in a row stay as they were until the
    // next rebuild. The result tells whether the event was of another kind, not whether the list
    // was drawn again.
    if (event.kind == GameChatRoom::MemberEvent::kUpdated)
        return false;
    if (isPublicTab(tab_))
        initPlayerList(tab_, true);
    return true;
}

bool DialogSceneTalk::onGangMembers(const GameChatRoom::MemberEvent& event)
{
    if (event.kind == GameChatRoom::MemberEvent::kUpdated)
        return false;
    if (tab_ == kGang)
        initPlayerList(tab_, true);
    return true;
}

void DialogSceneTalk::onTeamChange()
{
    if (tab_ == kTeam)
        initPlayerList(tab_, true);
}

bool DialogSceneTalk::onFriendChange(const GamePlayerFriend::FriendEvent& event)
{
    if (event.kind == GamePlayerFriend::FriendEvent::kUpdated)
        return false;
    if (tab_ == kFriend)
        initPlayerList(tab_, true);
    return true;
}

void DialogSceneTalk::onEnemyChange(const GamePlayerEnemy::Change& change)
{
    if (change == GamePlayerEnemy::Change::Updated)
        return;
    if (tab_ == kEnemy)
        initPlayerList(tab_, true);
}

void DialogSceneTalk::reLayerOutPlayerList(int tab)
{
    initPlayerList(tab, false);
}

void DialogSceneTalk::initPlayerList(int tab, bool shownOnly)
{
    // Observers pass true, which spares the work while the window is out of the scene. open() gets
    // here with false, because the list must be brought up to date before the window enters.
    if (shownOnly && !isRunning())
        return;
    // Sets the tab without the work of onTab: messages, buttons and target stay as they are. The
    // handlers here and open() pass the tab that is already current.
    tab_ = tab;
    // Read before the reload, which changes both. They are needed below to find the old place
    // again.
    const float oldHeight = playerTable_->contentSize().height;
    const float oldOffset = playerTable_->contentOffset().y;
    rebuildPlayers();
    playerTable_->reloadData();
    const float view = playerTable_->viewSize().height;
    const float content = playerTable_->contentSize().height;
    // A list that fits is held at the top edge: a view of 400 and four rows, 280.8 high, give an
    // offset of 119.2.
    if (content <= view)
        playerTable_->setContentOffset({0, view - content});
    else if (std::abs(oldOffset) < 0.5f)
        playerTable_->setContentOffset({0, 0});
    else
        playerTable_->setContentOffset({0, oldOffset - (content - oldHeight)});
    setTitlePicture();
}

void DialogSceneTalk::reloadPlayers(bool toTop)
{
    playerTable_->reloadData();
    // View minus content puts the first row at the top edge for a long list (400 - 702 = -302) as
    // well as for a short one (400 - 280.8 = 119.2).
    if (toTop)
        playerTable_->setContentOffset({0, playerTable_->viewSize().height - playerTable_->contentSize().height});
}

// Fills players_ from the source that belongs to tab_ and leaves the table alone, so each caller
// reloads it afterwards. Rows hold copies of the values, which do not change with the records
// later. References into players_ are invalid after this call.
void DialogSceneTalk::rebuildPlayers()
{
    players_.clear();
    const auto& role = ownRole();
    // For players found among the scene members, who count as online and have no unread messages
    // in this list.
    const auto member = [](const VXGameSceneRoomMember& record) {
        return PlayerRow{record.getUserId(),
                         record.getPlayerId(),
                         record.getNickname(),
                         record.getSex(),
                         record.getPhyle(),
                         numbered(kFightValue, record.getFightValue()),
                         true,
                         0};
    };
    // Each online record goes in front of those before it, so the online ones end in reverse of their order; they are
    // gathered apart and put in front once.
    std::vector<PlayerRow> online;
    const auto insert = [this, &online](PlayerRow row) {
        if (row.online)
            online.push_back(std::move(row));
        else
            players_.push_back(std::move(row));
    };

    if (isPublicTab(tab_)) {
        // Without a map the public tabs show an empty list. A figure for which no member record is
        // found is left out.
        if (auto* map = CCMyMap::shareMyMap(false)) {
            for (const auto& figure : map->getMembers()) {
                if (const auto* record = findSceneMember(figure->getUserId(), figure->getPlayerId()))
                    players_.push_back(member(*record));
            }
        }
    } else if (tab_ == kTeam) {
        if (role.isHasTeam()) {
            const auto& team = role.getTeamData();
            // The ids come in two parallel lists, and an index must be valid in both, so the
            // shorter one ends the loop.
            for (int index = 0; index < team.userid_size() && index < team.playerid_size(); ++index) {
                if (team.userid(index) == role.getUserId())
                    continue;
                // Team mates without a record among the scene members are left out. That is why
                // refreshScenePlayerWhenChangeMap rebuilds the team tab too.
                if (const auto* record = findSceneMember(team.userid(index), team.playerid(index)))
                    players_.push_back(member(*record));
            }
        }
    } else if (tab_ == kGang) {
        const auto* gang = findRoleData<VXGamePlayerGang>();
        if (gang && gang->getMyGang()) {
            for (const auto& record : gang->getGangMembers()) {
                if (record.isMember)
                    insert({record.userId, record.playerId, record.nickname, record.sex, record.phyle,
                            numbered(kFightValue, record.fightValue), record.isOnline(), 0});
            }
        }
    } else if (tab_ == kFriend) {
        auto& friends = roleData<VXGamePlayerFriend>();
        for (int index = 0; index < friends.getFriendItemCount(); ++index) {
            const auto* buddy = friends.getFriend(index);
            if (buddy && buddy->isFriend())
                insert({buddy->getUserId(), buddy->getPlayerId(), buddy->getNickname(), buddy->getSex(),
                        buddy->getPhyle(), numbered(kLikes, buddy->getLikeNum()), buddy->getOnline(),
                        buddy->getUnreadCount()});
        }
    } else if (tab_ == kEnemy) {
        auto& enemies = roleData<VXGamePlayerEnemy>();
        for (int index = 0; index < enemies.getEnemyItemCount(); ++index) {
            // The cast gives null for an entry of another type, and for a null entry as well; both
            // are skipped.
            const auto* enemy = dynamic_cast<const VXGamePlayerEnemyItem*>(enemies.getEnemy(index));
            if (enemy)
                insert({enemy->getUserId(), enemy->getPlayerId(), enemy->getNickname(), enemy->getSex(),
                        enemy->getPhyle(), numbered(kFightValue, enemy->getFightValue()), enemy->getOnline(),
                        enemy->getUnreadCount()});
        }
    }
    // Records A online, B offline, C online and D offline come out as C, A, B, D. The public and
    // team tabs leave online empty, so their order is not touched.
    players_.insert(players_.begin(), std::make_move_iterator(online.rbegin()), std::make_move_iterator(online.rend()));
}

void DialogSceneTalk::fillPlayerRow(Node& row, int index)
{
    if (index < 0 || index >= std::ssize(players_))
        return;
    const PlayerRow& player = players_[static_cast<std::size_t>(index)];
    const float middle = kRowHeight / 2;

    auto* frame = ui::sprite(row, "talk/headBg.png", {.at = {40, middle}});
    // The head has a menu of its own, so that a tap on it opens the popup through onTapPlayerHead,
    // while a touch on the row goes to onTouchPlayer.
    auto* menu = ui::menu<CCMenuSimple>(frame, {.size = frame->size(), .priority = touchPriority() - 9});
    menu->setClipNode(playerTable_.get());
    auto* head = ui::sprite(nullptr, headPicture(player.sex, player.phyle));
    // Captures the index and not the player, whose place in memory changes with each rebuild;
    // onTapPlayerHead checks the index again. The frame is in the same row as this item.
    auto* item = engine::MenuItemSprite::create(head, nullptr, [this, index, frame](engine::MenuItem&) {
        ui::play(ui::Sound::Click);
        onTapPlayerHead(index, *frame);
    });
    ui::add(menu, item, {.at = ui::kCentered});

    const engine::Color ink = player.online ? kInk : engine::kBlack;
    const float x = frame->width() / 2 + 39;
    ui::label(row, cutName(player.name, kMostNameBytes),
              {.size = 20, .color = ink, .at = {x, middle + 5}, .anchor = ui::kBottomLeft});
    ui::label(row, player.number, {.size = 20, .color = ink, .at = {x, middle - 5}, .anchor = ui::kTopLeft});
    if (index + 1 < std::ssize(players_))
        ui::sprite(row, "commFrame/line.png", {.rotation = 90, .at = {row.width() / 2, 0}, .scale = 0.8f});

    // The relation is not looked up on the gang tab, nor for a player without both ids. Its number
    // is also the name of the picture, so a picture is asked for just for the two values tested.
    if (tab_ != kGang && player.userId != 0 && player.playerId != 0) {
        const int relation = VXGameTeacherMgr::getInstance()->getTeachAndStu(player.userId, player.playerId);
        if (relation == VXGameTeacherMgr::kMaster || relation == VXGameTeacherMgr::kApprentice)
            ui::sprite(row, fmt::format("teacher/{}.png", relation),
                       {.at = {row.width() - 3, kRowHeight - 3}, .anchor = ui::kTopRight});
    }
    // markRow places a badge in the same way and under the same tag on a row that is already
    // drawn, so the two have to be changed together.
    if (player.unread > 0) {
        auto* badge = CCNoticeNode::create(player.unread);
        ui::add(row, badge, {.tag = kBadgeTag, .at = {badge->width() / 2, kRowHeight - badge->height() / 2}, .z = 5});
    }
    // Draws the mark again when the row is filled anew; otherwise the chosen player would lose it
    // with a reload or by scrolling.
    if ((tab_ == kFriend || tab_ == kEnemy) && player.userId == targetUserId_ && player.playerId == targetPlayerId_)
        ui::sprite(row, "talk/listsel.png", {.tag = kSelectionTag, .anchor = ui::kBottomLeft, .z = -1});
    if (!player.online)
        head->setColor(kOfflineTint);
}

// Clears the badge on whichever tab is open. On the friend and enemy tabs it also marks the row,
// settles the unread counts and, for another player who is online, makes that one the target and
// loads the talk.
void DialogSceneTalk::onTouchPlayer(int index)
{
    if (index < 0 || index >= std::ssize(players_))
        return;
    ui::play(ui::Sound::Click);
    // A reference into players_, so nothing up to its last use in setTarget may rebuild the list.
    PlayerRow& player = players_[static_cast<std::size_t>(index)];
    if (auto* cell = playerTable_->cellAtIndex(index))
        cell->removeChildByTag(kBadgeTag);
    if (tab_ != kFriend && tab_ != kEnemy)
        return;

    // The rows are not filled anew here, so the mark is moved by hand. Rows without a cell at the
    // moment are skipped and get theirs from fillPlayerRow.
    for (int row = 0; row < playerTable_->cellCount(); ++row) {
        if (auto* cell = playerTable_->cellAtIndex(row)) {
            cell->removeChildByTag(kSelectionTag);
            if (row == index)
                ui::sprite(cell, "talk/listsel.png", {.tag = kSelectionTag, .anchor = ui::kBottomLeft, .z = -1});
        }
    }

    auto* room = roleData<VXGamePlayerRoomList>().findRoom(tab_ == kFriend ? room::kFriend : room::kEnemy);
    BuddyDetails* buddy = nullptr;
    if (tab_ == kFriend)
        buddy = roleData<VXGamePlayerFriend>().getFriendByUserId(player.userId, player.playerId);
    else
        buddy = roleData<VXGamePlayerEnemy>().getEnemyById(player.userId, player.playerId);
    if (room && buddy) {
        // The room's count covers its players together, so just this player's share is taken off,
        // and that before it is set to 0 below. With 5 in the room and 3 from this player, 2
        // remain and the dot stays; it goes when those are read too.
        room->setUnreadCount(room->getUnreadCount() - buddy->getUnreadCount());
        if (room->getUnreadCount() <= 0)
            GameComm::removeNoticeRed(tabMenu_->childByTag(tab_), 140002);
        buddy->setUnreadCount(0);
    }
    player.unread = 0;
    // An offline player has the unread count cleared above but does not become the target, and the
    // messages on view stay.
    if (!player.online || !buddy)
        return;
    if (player.userId == targetUserId_ && player.playerId == targetPlayerId_)
        return;
    setTarget(player.userId, player.playerId, player.name);

    // The talk on view is replaced as a whole by the messages kept with this player, of which the
    // newest kMostMessages remain.
    auto& list = lists_[static_cast<std::size_t>(tab_)];
    list.clear();
    for (int message = 0; message < buddy->getChatMsgItemCount(); ++message) {
        if (const auto* kept = buddy->getChatMsg(message)) {
            if (std::ssize(list) >= kMostMessages)
                list.pop_front();
            auto* item = MsgItem::create(level(), *kept, 22, 460, true, false);
            item->doLayout();
            list.emplace_back(item);
        }
    }
    reloadMessages(false);
}

void DialogSceneTalk::onTapPlayerHead(int index, Node& head)
{
    if (index < 0 || index >= std::ssize(players_))
        return;
    // A copy, unlike in onTouchPlayer, so it stays valid for the popup even if a call below
    // rebuilds players_.
    const PlayerRow player = players_[static_cast<std::size_t>(index)];
    // The gang list can contain the player's own row, whose head opens nothing.
    if (tab_ == kGang && GameComm::isMineAccount(player.userId, player.playerId))
        return;
    if (tab_ == kFriend || tab_ == kEnemy)
        setTarget(player.userId, player.playerId, player.name);
    // Takes away the popup of another head first, so that there is one at a time and the tag stays
    // unique.
    removeChildByTag(kPopupTag);
    // The popup stands one level above the window and reports back to onClickPrivateChat, which
    // sets the target or writes a mention.
    auto* popup = CCTalkPop::create(level() + 1, player.userId, player.playerId, player.name,
                                    MakeDelegate(this, &DialogSceneTalk::onClickPrivateChat), player.online, false);
    if (!popup)
        return;
    // The popup's right edge goes to the middle of the head and its own middle to half the screen
    // height, so it opens to the left, over the messages. The point is in screen coordinates and
    // has to be converted for this window.
    const engine::Vec2 at{head.worldBox().center().x, engine::winSize().height / 2};
    ui::add(this, popup, {.tag = kPopupTag, .at = toLocal(at), .anchor = ui::kRight, .z = 3});
}

// Changes one row in place, without a reload, so the list keeps its position. A player who is not
// in the list is ignored.
void DialogSceneTalk::markRow(int userId, int playerId, int unread)
{
    for (int index = 0; index < std::ssize(players_); ++index) {
        PlayerRow& player = players_[static_cast<std::size_t>(index)];
        if (player.userId != userId || player.playerId != playerId)
            continue;
        // Stored before the cell is looked up: a row out of sight has no cell, and fillPlayerRow
        // draws the badge from this value when it scrolls in.
        player.unread = unread;
        auto* cell = playerTable_->cellAtIndex(index);
        if (!cell)
            return;
        // A badge that is already there gets the new number, since a second one would lie on top
        // of it under the same tag.
        if (auto* badge = cell->childByTag<CCNoticeNode>(kBadgeTag)) {
            badge->setNumber(unread);
        } else {
            auto* made = CCNoticeNode::create(unread);
            ui::add(cell, made, {.tag = kBadgeTag, .at = {made->width() / 2, kRowHeight - made->height() / 2}, .z = 5});
        }
        return;
    }
}
