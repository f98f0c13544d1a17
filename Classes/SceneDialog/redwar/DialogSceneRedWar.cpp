/*
 * Runs the dice room's screen: six chairs round a table, and a side panel with ranking, messages
 * and chat buttons. The room's state lives in VXGameRedWarMgr; each change comes in through
 * onMyRoom, which hands the records to the chairs and refreshes messages, status and chips. create
 * builds the layout before the messages and chairs, which are placed inside it, and adds the
 * observers last. Leaving takes two steps: onClickExit sends a request, and onRspExit goes back to
 * the lobby once the answer concerns this player.
 */
#include "SceneDialog/redwar/DialogSceneRedWar.h"

#include "ControlExt/CCRedWarChatMsg.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneMain.h"
#include "Scene/hud/HudCommon.h"
#include "Scene/map/CCMyPlayer.h"
#include "SceneDialog/redwar/CCRedWarControlNode.h"
#include "SceneDialog/redwar/DialogAddChip.h"
#include "SceneDialog/redwar/DialogRedWarChat.h"
#include "SceneDialog/talk/DialogSceneTalk.h"
#include "dialogs/redwar/DialogRedWarRoom.h"
#include "engine/Director.h"
#include "engine/TableView.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_chatroom/GameChatRoom.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/chat/ChatMarkup.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/redwar/VXGameRedWarMgr.h"
#include "proto/msg_redwar.pb.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kNotEnoughOf{940};
constexpr TextId kInvite{1244};
constexpr TextId kRoom{1245};
constexpr TextId kChips{1246};
constexpr TextId kNoLeaving{55, TextTable::Game};
constexpr TextId kInvitation{39, TextTable::Help};

constexpr char kInviteArticle[] = "tianlaichatarticleid";
constexpr float kTableWidth = 960;
constexpr float kMessageWidth = 275;
constexpr float kMessageGap = 10;
constexpr engine::Color kBrown{104, 49, 0};
// Indexed by position as seen from the own seat: 0 at the bottom, 1 and 2 on the right, 3 at the
// top, 4 and 5 on the left. CCRedWarControlNode places its marks and rolls its dice by the same
// numbering, so the orders must stay alike.
constexpr Vec2 kChairPlaces[] = {{480, 130}, {862, 325}, {862, 575}, {480, 665}, {92, 575}, {92, 325}};

VXGameRedWarObjMyRoom* ownRoom()
{
    return VXGameRedWarMgr::getInstance()->getMyRoom();
}

void markInRoom(bool inRoom)
{
    // There may be no player figure at the moment; the mark is then skipped.
    if (auto* player = CCMyPlayer::getMyPlayer(false))
        player->setInDiceRoom(inRoom);
}

} // namespace

DialogSceneRedWar::DialogSceneRedWar(int level) : Modal(ui::Level{level}) {}

DialogSceneRedWar::~DialogSceneRedWar()
{
    // The room ends with its screen: from here on getMyRoom has no room to give, which is why
    // other dialogs check it before sending. The lines below undo the music and the player's mark
    // set in create.
    VXGameRedWarMgr::getInstance()->clearMyRoom();
    const auto* map = hud::currentMap();
    VXGameAudioManager::getInstance()->playMusic(mapMusic(map ? map->file : 0));
    markInRoom(false);
}

DialogSceneRedWar* DialogSceneRedWar::create(int level)
{
    auto* room = engine::make<DialogSceneRedWar>(level);
    markInRoom(true);
    VXGameAudioManager::getInstance()->playMusic(kMusic);
    room->scheduleUpdate();
    room->registrations().handlers().on(room, &DialogSceneRedWar::onRspExit);
    if (auto* mainScene = GameComm::getMainLayer())
        mainScene->clearGametip();
    room->buildLayout();
    if (room->rankArea_)
        DialogRedWarRoom::showRanking(*room->rankArea_);
    room->reloadMessages();
    room->buildChairs();
    // Observers come last, so that a notification finds the table, message list and chairs already
    // built.
    auto* manager = VXGameRedWarMgr::getInstance();
    room->registrations() += manager->appendRoomListObserver(MakeDelegate(room, &DialogSceneRedWar::onRoomList));
    room->registrations() += manager->appendMyRoomObserver(MakeDelegate(room, &DialogSceneRedWar::onMyRoom));
    return room;
}

DialogSceneRedWar* DialogSceneRedWar::open(int level)
{
    return ui::openDialog(create(level));
}

int DialogSceneRedWar::mapMusic(int mapFile)
{
    // Map file 201 gives music 7. A file not in the list gives 4, as does the 0 used when there is
    // no current map.
    constexpr std::pair<int, int> kMusicByFile[] = {{101, 6}, {102, 8}, {103, 5}, {201, 7}, {309, 10}};
    for (const auto& [file, music] : kMusicByFile) {
        if (file == mapFile)
            return music;
    }
    return 4;
}

CCRedWarControlNode* DialogSceneRedWar::chair(int position) const
{
    // Null for a position outside the table, and also for a chair that was not built because there
    // was no room.
    return position >= 0 && position < kChairCount ? chairs_[position].get() : nullptr;
}

void DialogSceneRedWar::buildLayout()
{
    const auto [width, height] = size();
    // The table has a fixed width and keeps to the right edge; the side panel gets the rest. On a
    // screen 1280 wide the table starts at 320.
    const float tableLeft = width - kTableWidth;
    // One picture serves for both halves, the second one mirrored. Each is 480 wide, with centres
    // 240 and 720 from the table's left edge.
    for (int copy = 0; copy < 2; ++copy) {
        ui::sprite(this, "bonus/bonus_arena_bg.png",
                   {.stretch = {kTableWidth / 2, height},
                    .flipX = copy == 1,
                    .at = {tableLeft + kTableWidth / 4 * (1 + 2 * copy), height / 2}});
    }
    auto* table = ui::node(this, {.size = Size{kTableWidth, height}, .tag = kTableTag, .at = {tableLeft, 0}, .z = 1});
    table_ = table;
    // The layout is built even without a room; the line then shows an empty room id and 0 chips.
    const auto* room = ownRoom();
    ui::label(
        table,
        fmt::format("{}{} {}{}", text(kRoom), room ? room->roomId : "", text(kChips), room ? room->minRedChip : 0),
        {.color = kBrown, .at = {20, height - 20}, .anchor = ui::kTopLeft});
    ui::button(table, {.skin = {"bonus/bonus_exit_n.png", "bonus/bonus_exit_s.png"},
                       .at = {kTableWidth - 45, height - 45},
                       .sound = ui::Sound::Click,
                       .onTap = [this] { onClickExit(); }});
    auto* chipBar = ui::sprite(table, "bonus/bonus_di_0.png", {.at = {10, 10}, .anchor = ui::kBottomLeft});
    const float barMiddle = chipBar->size().height / 2;
    ui::sprite(chipBar, "comm/blue.png", {.at = {30, barMiddle}});
    // Holds 0 until showChips finds the own seat.
    chipLabel_ = ui::label(chipBar, "0", {.at = {60, barMiddle}, .anchor = ui::kLeft});
    ui::button(chipBar, {.skin = {"roleinfo/btnn.png", "roleinfo/btns.png"},
                         .at = {chipBar->size().width - 30, barMiddle},
                         .sound = ui::Sound::Click,
                         .onTap = [this] { onClickAdd(); }});
    // Above the chairs, whose dice roll towards it.
    status_ = ui::node(table, {.tag = kStatusTag, .at = {kTableWidth / 2, height / 2}, .z = 4});
    buildSidePanel();
}

void DialogSceneRedWar::buildSidePanel()
{
    const float height = size().height;
    // Five units wider than the space beside the table, so the panel, drawn above it, covers the
    // seam.
    const float width = size().width - kTableWidth + 5;
    auto* panel =
        ui::panel(this, "bonus/bonus_bg_1.png",
                  {.size = {width, height}, .tag = kSidePanelTag, .at = {0, 0}, .anchor = ui::kBottomLeft, .z = 2});
    ui::sprite(panel, "bonus/bonus_phb.png", {.at = {width / 2, height - 25}});
    auto* rankFrame = ui::panel(panel, "NewTask/ntask_kuang1.png",
                                {.size = {width - 20, 185}, .at = {10, height - 45}, .anchor = ui::kTopLeft});
    ui::header(rankFrame,
               {.size = {width - 20, 36},
                .columns = {{(width - 20) / 4, "achieve/title23.png"}, {(width - 20) * 3 / 4, "achieve/title39.png"}},
                .at = {(width - 20) / 2, 185 - 18}});
    // The area is what the 36 high header leaves of the frame's 185, that is 149.
    rankArea_ = ui::node(rankFrame, {.size = Size{width - 20, 185 - 36}, .tag = kRankTag});

    ui::sprite(panel, "bonus/bonus_xtxx.png", {.at = {width / 2, height - 255}});
    auto* messageFrame = ui::panel(panel, "NewTask/ntask_kuang1.png",
                                   {.size = {width - 20, 300}, .at = {10, height - 275}, .anchor = ui::kTopLeft});
    messageArea_ = ui::node(messageFrame, {.size = Size{width - 20, 300}, .tag = kMessageTag});

    // The three buttons share the panel's bottom, side by side.
    const float chatWidth = ui::pictureSize("bonus/bonus_chat_n.png").width;
    const float inviteWidth = ui::pictureSize(ui::kBtn6.normal).width;
    // What the three buttons leave free is split into two equal gaps. For a panel 325 wide, chat
    // pictures of 60 and an invite button of 110, each gap is 42.5 and the last button ends 5
    // before the edge. If there is no space left the gap is 0.
    const float gap = std::max(0.0f, (width - 10 - 2 * chatWidth - inviteWidth) / 2);
    const float roomChatAt = 5 + chatWidth + gap + chatWidth / 2;
    auto* chat = ui::button(panel, {.skin = {"bonus/bonus_chat_n.png", "bonus/bonus_chat_s.png"},
                                    .at = {5 + chatWidth / 2, 45},
                                    .sound = ui::Sound::Click,
                                    .onTap = [] { DialogSceneTalk::open(); }});
    // Hidden at first, and placed on the chat button so that it moves with it.
    badge_ = ui::sprite(chat, "comm/notice_red1.png",
                        {.visible = false, .at = {chat->size().width - 8, chat->size().height - 8}});
    auto* roomChat = ui::button(panel, {.skin = {"bonus/bonus_chat_n.png", "bonus/bonus_chat_s.png"},
                                        .at = {roomChatAt, 45},
                                        .sound = ui::Sound::Click,
                                        .onTap = [this] { DialogRedWarChat::open(level() + 1); }});
    // Beside the chat symbol, which the picture keeps at its left end.
    ui::sprite(roomChat, "bonus/bonus_room.png",
               {.at = {roomChat->width() - 8, roomChat->height() / 2}, .anchor = ui::kRight});
    ui::button(panel, {.skin = ui::kBtn6,
                       .caption = text(kInvite),
                       .color = kBrown,
                       .at = {roomChatAt + chatWidth / 2 + gap + inviteWidth / 2, 45},
                       .sound = ui::Sound::Click,
                       .onTap = [this] { onClickInvite(); }});
}

void DialogSceneRedWar::buildChairs()
{
    // Without a room the chairs stay unbuilt, and onMyRoom skips them one by one.
    const auto* room = ownRoom();
    if (!room || !table_)
        return;
    const auto* own = room->getPlayerListMyChair();
    // Kept for the life of the screen: onMyRoom maps positions to chairs with the same id, so each
    // node goes on showing the chair it was built for. Without an own seat it is 0.
    ownChairId_ = own ? own->chairId : 0;
    for (int position = 0; position < kChairCount; ++position) {
        // A chair without a record gives null, and its node is then built empty.
        const auto* record = room->getPlayerListByChairId(chairAt(position, ownChairId_));
        auto* node = CCRedWarControlNode::create(menuPriority(), record, position);
        chairs_[position] = ui::add(table_, node, {.at = kChairPlaces[position], .z = 3});
    }
    showStatus();
    showChips();
}

void DialogSceneRedWar::onRoomList(const vx::rsp_redroomlist& /*answer*/)
{
    // The answer itself is not read; it is the signal to draw the ranking again.
    if (rankArea_)
        DialogRedWarRoom::showRanking(*rankArea_);
}

bool DialogSceneRedWar::onMyRoom(const VXGameRedWarMgr& /*manager*/)
{
    auto* room = ownRoom();
    // Without a room or an own seat the screen keeps its last state instead of drawing a table the
    // player is no longer part of.
    if (!room || !room->getPlayerListMyChair())
        return true;
    reloadMessages();
    for (int position = 0; position < kChairCount; ++position) {
        // A null record leaves the chair as it was, because resetData ignores it.
        if (auto* node = chairs_[position].get())
            node->resetData(room->getPlayerListByChairId(chairAt(position, ownChairId_)));
    }
    showStatus();
    showChips();
    return true;
}

void DialogSceneRedWar::showChips()
{
    const auto* room = ownRoom();
    const auto* own = room ? room->getPlayerListMyChair() : nullptr;
    if (!own || !chipLabel_)
        return;
    const std::string chips = fmt::format("{}", own->chipValue);
    // The text is set only if the number changed, since this runs on every room update.
    if (chipLabel_->text() != chips)
        chipLabel_->setText(chips);
}

void DialogSceneRedWar::reloadMessages()
{
    auto* area = messageArea_.get();
    const auto* room = ownRoom();
    if (!area || !room)
        return;
    // The room's messages only grow: each is laid out once, when it first comes.
    const int count = room->getRoomMsgListCount();
    // Starts over for another room, or when the list is shorter than what was already read: with
    // 12 read and 3 now present, the rows are dropped and all 3 are laid out afresh.
    if (room->roomId != messagesRoom_ || count < messagesRead_) {
        messages_.clear();
        messagesRead_ = 0;
        messagesRoom_ = room->roomId;
    }
    // messagesRead_ counts the records read, not the rows: a record for which create gives nothing
    // adds no row, so messages_ can be shorter. The two numbers must not be swapped.
    for (; messagesRead_ < count; ++messagesRead_) {
        if (auto* message = CCRedWarChatMsg::create(*room->getRoomMsgListByIndex(messagesRead_)))
            messages_.emplace_back(message);
    }
    // The table is made once. Its callbacks read messages_ when they are called, so later messages
    // need just the reload below.
    if (!messageList_) {
        messageList_ =
            ui::table(area, {.size = {kMessageWidth, area->size().height},
                             .tag = kMessageListTag,
                             .at = {(area->size().width - kMessageWidth) / 2, 0},
                             .count = [this] { return static_cast<int>(messages_.size()); },
                             .fill =
                                 [this](Node& row, int index) {
                                     auto& message = messages_[index];
                                     // messages_ holds on to the laid-out message while the table
                                     // shows it in changing rows. It has to leave its former row
                                     // before it can be added to this one.
                                     message->removeFromParent();
                                     ui::add(row, message.get(), {.at = {0, kMessageGap / 2}});
                                 },
                             .sizeOf =
                                 [this](int index) {
                                     // Each row is 10 higher than its message; the fill above puts
                                     // 5 of that below the message, which leaves 5 above it.
                                     return Size{kMessageWidth, messages_[index]->size().height + kMessageGap};
                                 }});
    }
    messageList_->reloadData();
    // Adds up the same heights as sizeOf. In an area 300 high, five messages of 45 make 275 and
    // the list is not moved; a sixth makes 330 and the offset is set.
    float total = 0;
    for (const auto& message : messages_)
        total += message->size().height + kMessageGap;
    if (total > area->size().height)
        messageList_->setContentOffset({0, 0});
}

void DialogSceneRedWar::onClickExit()
{
    const auto* room = ownRoom();
    // With no room left there is nobody to ask, so the screen goes straight back.
    if (!room)
        return backToLobby();
    const auto* own = room->getPlayerListMyChair();
    // Leaving is refused only if both the own seat and the room are past waiting. A player who is
    // ready in a room that still waits may go, and so may one without a seat.
    if (own && own->status != VXGameRedWarObjPlayer::kWaiting && room->status != VXGameRedWarObjMyRoom::kWaiting)
        return ui::tip(kNoLeaving);
    // The screen stays open until onRspExit gets the answer.
    VXGameRedWarMgr::getInstance()->onReqRedWarOpt(vx::req_redwar_oper::OPT_EXIT, room->roomId);
}

void DialogSceneRedWar::onClickAdd()
{
    DialogAddChip::open(this, level() + 1);
}

void DialogSceneRedWar::onClickInvite()
{
    const auto* room = ownRoom();
    const int articleId = VXGameConf::getInstance()->getParam(kInviteArticle);
    const articleItem needed[] = {{articleId, 1}};
    // An invitation needs one article of the configured id. This only checks for it; nothing is
    // taken away here.
    if (!GameComm::JudgeArticlesIsEoungh(needed)) {
        const auto* article = GameArticlesMgr::getInstance()->findArticles(articleId);
        // The article may be unknown, in which case the tip goes without its name.
        return ui::tip(fmt::format("{}{}", article ? article->getName() : std::string{}, text(kNotEnoughOf)));
    }
    // The nickname is the player's own text: it goes through the writer that defuses typed text.
    const std::string invitation = markup::text(
        fmt::format("{}{}{}", ownRole().getNickname(), text(kInvitation), room ? room->roomId : std::string{}));
    // The invitation ends with the id of the room at the time of the tap, or with nothing after
    // the text if there is no room.
    roleData<VXGamePlayerRoomList>().chat(room::kTianlai, gm::CHAT_TYPE_TIANLAI, 0, 0, invitation, {});
}

void DialogSceneRedWar::onRspExit(const vx::rsp_exit_myroom& answer)
{
    // The tip is shown whoever the answer is about, before it is decided whether this screen
    // closes.
    if (answer.has_tip() && !answer.tip().empty())
        ui::tip(answer.tip());
    const auto* room = ownRoom();
    if (!room)
        return backToLobby();
    // User, player and room must all match. An answer about another player, or about a room other
    // than the current one, leaves the screen open.
    if (answer.userid() == ownUserId() && answer.playerid() == ownPlayerId() && answer.roomid() == room->roomId)
        backToLobby();
}

void DialogSceneRedWar::backToLobby()
{
    // close() can end this dialog while one of its own handlers is still running, so it is held
    // for the frame first. The lobby opens before the close, at the same level.
    engine::keepForFrame(this);
    DialogRedWarRoom::open(level());
    close();
}
