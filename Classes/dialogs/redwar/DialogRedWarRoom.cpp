/*
 * Shows the dice-room lobby from what the red-war manager holds, and sends the player's choices
 * back through that manager. Creating the dialog registers three observers and asks for the room
 * list; the layout is built when the first good answer arrives, and later answers just refill the
 * ranking and the room table. Touching a room asks for its members, which arrive through their own
 * observer, while the enter button checks the purse and asks to enter. When the manager reports
 * the player's own room, the lobby closes itself with the other dialogs and opens the dice room.
 * On any other way out, the destructor tells the server that the player left.
 */
#include "dialogs/redwar/DialogRedWarRoom.h"

#include "ControlExt/CCHelpLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "SceneDialog/redwar/DialogSceneRedWar.h"
#include "dialogs/redwar/DialogCreateRedWar.h"
#include "engine/TableView.h"
#include "gamebase/GameComm.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/redwar/VXGameRedWarMgr.h"
#include "proto/msg_redwar.pb.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;

namespace {

constexpr TextId kNotEnough{122};
constexpr TextId kRefresh{143};
constexpr TextId kCreate{1237};
constexpr TextId kLeave{1238};
constexpr TextId kEnter{1239};
constexpr TextId kRubies{1240};
constexpr TextId kChips{1247};
constexpr TextId kHelp{38, TextTable::Help};

constexpr int kRankRows = 3;
constexpr int kVisibleRooms = 6;
constexpr int kMemberRows = 4;
constexpr int kHelpZ = 2;
constexpr engine::Color kBrown{104, 49, 0};
constexpr engine::Color kGreen{37, 134, 4};
// The sum below repeats these widths by hand, so a changed column must be changed in both places.
// The header and the rows both take their positions from here and stay in line.
constexpr float kColumnWidths[] = {137, 182, 102, 293, 186};
// The room list is as wide as its columns, and the panel holds it beside the ranking.
constexpr float kRoomListWidth = 137 + 182 + 102 + 293 + 186;
// The width is the left margin, the ranking, a gap, the room list and the right margin: 30 + 314 +
// 16 + 900 + 20 = 1280. The room list's left edge of 360 in buildLayout is the sum of the first
// three.
constexpr Size kPanelSize{30 + 314 + 16 + kRoomListWidth + 20, 680};

// The middle of each column of the room list.
std::vector<float> columnMiddles()
{
    // A column's middle is the sum of the widths before it plus half its own: 68.5, 228, 370,
    // 567.5 and 807.
    std::vector<float> middles;
    float left = 0;
    for (const float width : kColumnWidths) {
        middles.push_back(left + width / 2);
        left += width;
    }
    return middles;
}

constexpr float kHeaderHeight = 36;

// A frame with its heading picture on top, holding an area with the tag; below a header row when it has one.
Node* headedArea(Node& panel, std::string_view heading, Size size, engine::Vec2 topLeft, int tag, bool header = false)
{
    // The returned node is the inner area, not the frame. Its contents can be cleared and refilled
    // while the heading picture and the column header, which hang on the frame, stay; callers
    // reach the frame through parent().
    auto* frame = ui::panel(panel, "NewTask/ntask_kuang1.png", {.size = size, .at = topLeft, .anchor = ui::kTopLeft});
    ui::sprite(frame, heading, {.at = {size.width / 2, size.height + 16}});
    const float height = header ? size.height - kHeaderHeight : size.height;
    return ui::node(frame, {.size = Size{size.width, height}, .tag = tag});
}

} // namespace

DialogRedWarRoom::DialogRedWarRoom(int level) : Modal(ui::Level{level}) {}

// Leaving by the button, by a failed first load or by being closed from elsewhere all end here, so
// the server is told in one place. onMyRoom clears the flag first, because a player who moves on
// into a room must not be reported as gone.
DialogRedWarRoom::~DialogRedWarRoom()
{
    if (noticeOnLeave_)
        VXGameRedWarMgr::getInstance()->onReqRedWarOpt(vx::req_redwar_oper::OPT_CLOSE);
}

// The observers are in place before the request goes out, so its answer cannot be missed. The wait
// dialog must be up before the first update, since update takes an unbuilt lobby without a wait
// dialog for a failed load and closes it.
DialogRedWarRoom* DialogRedWarRoom::create(int level)
{
    auto* lobby = engine::make<DialogRedWarRoom>(level);
    auto* manager = VXGameRedWarMgr::getInstance();
    auto& registrations = lobby->registrations();
    registrations += manager->appendRoomListObserver(MakeDelegate(lobby, &DialogRedWarRoom::onRoomList));
    registrations += manager->appendMyRoomObserver(MakeDelegate(lobby, &DialogRedWarRoom::onMyRoom));
    registrations += manager->appendRoomMemberObserver(MakeDelegate(lobby, &DialogRedWarRoom::onMembers));
    lobby->scheduleUpdate();
    ui::showWait();
    manager->onReqRedWarRoomList();
    return lobby;
}

DialogRedWarRoom* DialogRedWarRoom::open(int level)
{
    return ui::openDialog(create(level));
}

std::string DialogRedWarRoom::notEnoughText()
{
    const auto* currency = GameArticlesMgr::getInstance()->findArticles(kCurrency);
    return fmt::format("{}{}", currency ? currency->getName() : std::string{}, text(kNotEnough));
}

// Until the layout exists, this watches the wait dialog: if that goes away without a usable room
// list, the lobby closes too. Afterwards it counts milliseconds and asks for the list again once
// more than 10000 have passed. This request shows no wait dialog, unlike the refresh button, so
// the player is not interrupted.
void DialogRedWarRoom::update(float seconds)
{
    if (!built_) {
        if (!GameComm::isExistWaitDialog())
            close();
        return;
    }
    elapsed_ = static_cast<int>(elapsed_ + seconds * 1000);
    if (elapsed_ > kRefreshMilliseconds) {
        VXGameRedWarMgr::getInstance()->onReqRedWarRoomList();
        elapsed_ = 0;
    }
}

// An answer without a result field counts as good. A refusal before the first layout leaves built_
// false with the wait dialog closed, so the next update closes the lobby; a refusal later keeps
// the rows already shown.
void DialogRedWarRoom::onRoomList(const vx::rsp_redroomlist& answer)
{
    ui::closeWait();
    if (answer.has_result() && !answer.result())
        return;
    if (!built_) {
        buildLayout();
        built_ = true;
    }
    if (rankArea_)
        showRanking(*rankArea_);
    showRooms();
}

bool DialogRedWarRoom::onMyRoom(const VXGameRedWarMgr& /*manager*/)
{
    // Cleared before anything is closed, because the destructor reads it.
    noticeOnLeave_ = false;
    // Copied while the lobby is certainly alive; the dice room opens at the same level.
    const int lobbyLevel = level();
    // Closing every dialog ends this one too; the room opens after it.
    engine::keepForFrame(this);
    GameComm::removeAllDialogScene();
    DialogSceneRedWar::open(lobbyLevel);
    return false;
}

// Static and fed by the manager alone, so it can fill any area. The area is split into three equal
// rows from the top; in the lobby it is 149 high, which makes rows of about 49.7.
void DialogRedWarRoom::showRanking(Node& area)
{
    area.removeAllChildren(true);
    const auto [width, height] = area.size();
    const float rowHeight = height / kRankRows;
    const auto* manager = VXGameRedWarMgr::getInstance();
    // Ranks beyond the third would lie below the area, over the members' heading and under their frame; the ranking
    // keeps to its own box, so only the rows that fit in it are drawn, however long the list.
    for (int i = 0; i < manager->getRankListCount(); ++i) {
        const float middle = height - rowHeight * (i + 0.5f);
        // The half point of slack absorbs float rounding: the third row's lower edge should be
        // exactly 0 but may come out slightly below it. A fourth row would end a full row height
        // below the area and stops the loop.
        if (middle - rowHeight / 2 < -0.5f)
            break;
        const auto* rank = manager->getRank(i);
        ui::label(area, rank->nickname, {.color = kBrown, .at = {width / 4, middle}, .anchor = ui::kMiddle});
        ui::label(area, fmt::format("+{}", rank->articlesCount),
                  {.color = kGreen, .at = {width * 3 / 4, middle}, .anchor = ui::kMiddle});
        // Lines separate rows, so the third row gets none at the bottom edge.
        if (i + 1 < kRankRows)
            ui::sprite(area, "commFrame/line7.png",
                       {.stretch = {width - 10, 0}, .at = {width / 2, middle - rowHeight / 2}});
    }
}

void DialogRedWarRoom::buildLayout()
{
    auto* panel =
        ui::panel(this, "commFrame/main_bg_8.png", {.size = kPanelSize, .tag = kPanelTag, .at = ui::kCentered});
    const auto [width, height] = panel->size();

    auto* ranking = headedArea(*panel, "bonus/bonus_phb.png", {314, 185}, {30, height - 50}, kRankTag, true);
    rankArea_ = ranking;
    // The header hangs on the frame, in the strip of 36 that headedArea left free above the area:
    // its middle is 185 - 18 = 167. The columns at 78 and 235 match the quarter and three quarters
    // of the width that showRanking uses.
    ui::header(ranking->parent(), {.size = {314, kHeaderHeight},
                                   .columns = {{78, "achieve/title23.png"}, {235, "achieve/title39.png"}},
                                   .at = {157, 185 - 18}});
    memberArea_ = headedArea(*panel, "bonus/bonus_fjxx.png", {314, 330}, {30, height - 290}, kMemberTag);

    auto* rooms = headedArea(*panel, "bonus/bonus_fjlb.png", {kRoomListWidth, 515}, {360, height - 50}, kRoomTag, true);
    roomArea_ = rooms;
    std::vector<ui::Column> columns;
    const auto middles = columnMiddles();
    const char* pictures[] = {"achieve/title37.png", "achieve/title38.png", "achieve/title10.png",
                              "achieve/tittle40.png", "achieve/title35.png"};
    for (int i = 0; i < std::ssize(middles); ++i)
        columns.push_back({middles[i], pictures[i]});
    ui::header(rooms->parent(),
               {.size = {kRoomListWidth, kHeaderHeight}, .columns = columns, .at = {kRoomListWidth / 2, 515 - 18}});

    // The white balance and captions read by their dark shadows: the sand bar and the light gold buttons also bear
    // other windows' dark texts.
    auto* bar = ui::panel(panel, "bonus/bonus_bg.png", {.size = {314, 56}, .at = {30, 60}, .anchor = ui::kLeft});
    ui::sprite(bar, "comm/blue.png", {.at = {40, 28}});
    ui::label(bar, fmt::format("{}", ownRole().getAttr(attr::kGoldUser)),
              {.shadow = true, .at = {70, 28}, .anchor = ui::kLeft});

    // The create dialog is a child of the lobby, one level above it, so it goes away with the
    // lobby.
    ui::button(panel, {.skin = ui::kBtn6,
                       .caption = text(kCreate),
                       .shadow = true,
                       .at = {560, 60},
                       .sound = ui::Sound::Click,
                       .onTap = [this] { DialogCreateRedWar::open(this, level() + 1); }});
    ui::button(panel, {.skin = ui::kBtn6,
                       .caption = text(kRefresh),
                       .shadow = true,
                       .at = {760, 60},
                       .sound = ui::Sound::Click,
                       .onTap = [] {
                           ui::showWait();
                           VXGameRedWarMgr::getInstance()->onReqRedWarRoomList();
                       }});
    ui::button(panel, {.skin = ui::kBtn6,
                       .caption = text(kLeave),
                       .shadow = true,
                       .at = {960, 60},
                       .sound = ui::Sound::None,
                       .onTap = [this] { close(); }});
    ui::button(panel, {.skin = ui::kHelpBtn, .at = {width - 60, 60}, .sound = ui::Sound::Click, .onTap = [this] {
                           ui::add(this, CCHelpLayer::create(level() + 1, kHelp), {.at = ui::kCentered, .z = kHelpZ});
                       }});
}

// Switches between two contents of the same area: two pictures when there is no room, the table
// otherwise. An existing table is reloaded in place; after an empty list a new one is built.
void DialogRedWarRoom::showRooms()
{
    Node* area = roomArea_.get();
    if (!area)
        return;
    const int count = VXGameRedWarMgr::getInstance()->getRoomListCount();
    if (count == 0) {
        // Dropped before its node is removed, so that the next list with rooms takes the building
        // path and clears the pictures.
        table_ = nullptr;
        area->removeAllChildren(true);
        const float middle = area->size().height / 2;
        ui::sprite(area, "bonus/bonus_noroom.png", {.at = {205, middle}});
        ui::sprite(area, "set/girl.png", {.at = {445, middle}});
        return;
    }
    if (table_) {
        // The rooms are read from the top: rooms that come or go below leave the rooms in view where they were.
        table_->reloadDataKeepingTop();
        return;
    }
    area->removeAllChildren(true);
    const Size size = area->size();
    // The callbacks ask the manager anew at each call and keep no copy of the list, so a reload is
    // enough to show a new answer. An index touched after the list has shrunk can find no room and
    // is ignored.
    table_ = ui::table(area, {.size = size,
                              .rowSize = {size.width, size.height / kVisibleRooms},
                              .tag = kRoomTableTag,
                              .count = [] { return VXGameRedWarMgr::getInstance()->getRoomListCount(); },
                              .fill = [this](Node& row, int index) { fillRoom(row, index); },
                              .onTouch =
                                  [](int index) {
                                      if (const auto* room = VXGameRedWarMgr::getInstance()->getRoomByIndex(index))
                                          VXGameRedWarMgr::getInstance()->onReqRedRoomMember(room->roomId);
                                  }});
}

void DialogRedWarRoom::fillRoom(Node& row, int index)
{
    // A row may still hold an earlier room's nodes, so it is emptied even when the index no longer
    // has a room.
    row.removeAllChildren(true);
    const auto* room = VXGameRedWarMgr::getInstance()->getRoomByIndex(index);
    if (!room)
        return;
    const auto [width, height] = row.size();
    ui::panel(row, "NewTask/ntask_kuang2.png", {.size = {width - 5, height - 5}, .at = ui::kCentered});
    const auto middles = columnMiddles();
    const std::string cells[] = {
        room->roomId, room->roomName, fmt::format("{}/{}", room->curPlayerCount, room->maxPlayerCount),
        fmt::format("{}{}/{}{}", room->redValue, text(kRubies), room->minRedChip, text(kRubies))};
    for (int i = 0; i < 4; ++i)
        ui::label(row, cells[i], {.color = kBrown, .at = {middles[i], height / 2}, .anchor = ui::kMiddle});
    // The button keeps the id, not the index or the pointer: a refresh can move or drop the room
    // between drawing and tapping, and enterRoom looks it up again by this id.
    const std::string roomId = room->roomId;
    ui::button(row, {.skin = ui::kBtn6,
                     .caption = text(kEnter),
                     .shadow = true,
                     .at = {middles[4], height / 2},
                     .priority = menuPriority() - 1,
                     .sound = ui::Sound::Click,
                     .onTap = [this, roomId] { enterRoom(roomId); }});
}

// A room that has vanished since the row was drawn is passed over without a message. The player
// needs the room's minimum in rubies to ask for entry; the move into the dice room comes later,
// through onMyRoom.
void DialogRedWarRoom::enterRoom(const std::string& roomId)
{
    const auto* room = VXGameRedWarMgr::getInstance()->getRoomByRoomId(roomId);
    if (!room)
        return;
    const articleItem needed[] = {{kCurrency, room->minRedChip}};
    if (!GameComm::JudgeArticlesIsEoungh(needed))
        return ui::tip(notEnoughText());
    VXGameRedWarMgr::getInstance()->onReqRedWarOpt(vx::req_redwar_oper::OPT_ENTERROOM, roomId);
}

// The old members go first, so an answer without players leaves the area empty. Up to four rows of
// 82.5 fit into the area's 330 and are centred; more are laid on a taller node that scrolls.
void DialogRedWarRoom::onMembers(const vx::rsq_redroom_member& answer)
{
    Node* area = memberArea_.get();
    if (!area)
        return;
    area->removeAllChildren(true);
    if (answer.players_size() == 0)
        return;
    const Size size = area->size();
    const float rowHeight = size.height / kMemberRows;
    const float total = rowHeight * answer.players_size();
    auto* rows = ui::node(nullptr, {.size = Size{size.width, std::max(total, size.height)}});
    // Two members take 165 of 330, so the first row starts at (330 + 165) / 2 = 247.5 and the
    // middles lie at 206.25 and 123.75, evenly around the centre. Six take 495 and start at the
    // top of a node of that height.
    const float top = total > size.height ? total : (size.height + total) / 2;
    for (int i = 0; i < answer.players_size(); ++i) {
        const auto& member = answer.players(i);
        const float middle = top - rowHeight * (i + 0.5f);
        ui::panel(rows, "NewTask/ntask_kuang2.png",
                  {.size = {size.width - 10, rowHeight - 20}, .at = {size.width / 2, middle}});
        auto* frame = ui::sprite(rows, "set/bg_tx.png", {.at = {40, middle}});
        // Fits the portrait frame to the row height less 5; the check avoids a division by zero
        // when the picture has no size. The head is added as a child of the frame and is scaled
        // along with it.
        if (frame->size().height > 0)
            frame->setScale((rowHeight - 5) / frame->size().height);
        const auto [fw, fh] = frame->size();
        ui::sprite(frame,
                   fmt::format("role/role_{}/head.png", GameComm::getHeadBySexAndPhyle(member.sexy(), member.pyhle())),
                   {.at = {fw / 2, fh / 2}});
        ui::label(rows, member.nickname(), {.at = {85, middle + 12}, .anchor = ui::kLeft});
        ui::label(rows, fmt::format("{}{}", text(kChips), member.chipvalue()),
                  {.at = {85, middle - 14}, .anchor = ui::kLeft});
    }
    if (total > size.height)
        ui::scroll(area, rows, {.size = size});
    else
        ui::add(area, rows);
}
