// The panel on which the player picks a zone and one of its servers.

#include "Scene/SceneLogin.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/AppServices.h"
#include "app/bridges/JavaBridges.h"
#include "gamebase/GameManager.h"
#include "gamebase/VXGameUser.h"
#include "gamebase/gm_account/obj_serverzone.pb.h"

#include <algorithm>

using engine::Color;
using engine::MenuItemSprite;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using gm::ObjServer;

namespace {

constexpr TextId kChooseServer{46};
constexpr TextId kCannotEnter{830};
constexpr TextId kNewMark{339};
constexpr TextId kRecommendedMark{340};

// A cell is larger than its card, which leaves 8 between columns and 11.75 between rows. The
// centre is half a cell across but half a card up, so the card rests on the bottom of its cell and
// the spare height lies above it.
constexpr Size kCellSize{285, 58.75f};
constexpr Size kCardSize{277, 47};
constexpr Vec2 kCardCenter{142.5f, 23.5f};
// Room for two columns and four rows of cells: 2 * 285 = 570 and 4 * 58.75 = 235. It has to change
// together with kCellSize.
constexpr Size kViewSize{570, 235};
constexpr Rect kFrameSource{0, 0, 38, 36};
constexpr float kTabGap = 4;

// One row holds all that depends on a server's status: how describeServer draws it and whether
// onClickServerEnter lets the player in.
struct ServerState {
    int status;
    std::string_view icon;
    TextId name;
    Color color;
    // Set for a server that cannot be entered. Its icon is hidden, but keeps the text in line.
    std::optional<TextId> refusal{};
};

constexpr Color kGreen{28, 161, 1};
constexpr Color kGrey{125, 125, 125};
// Used for a status that the table lacks. It has no icon and no refusal, so such a server can be
// entered.
constexpr ServerState kUnknownState{0, {}, {336}, kGreen};
// The name is shown in the list and the refusal in the tip. They may differ: a server of status
// WILLOPEN is listed with text 342 but refused with text 998.
constexpr ServerState kStates[] = {
    {ObjServer::SERVER_STATUS_IDLE, "login/normal.png", {336}, kGreen},
    {ObjServer::SERVER_STATUS_NORMAL, "login/normal.png", {337}, kGreen},
    {ObjServer::SERVER_STATUS_HOT, "login/hot.png", {844}, {229, 57, 2}},
    {ObjServer::SERVER_STATUS_BUSY, "login/busy.png", {338}, {43, 122, 187}},
    {ObjServer::SERVER_STATUS_FULL, "login/hot.png", {845}, kGreen, TextId{845}},
    {ObjServer::SERVER_STATUS_MAINT, "login/busy.png", {846}, kGrey, TextId{846}},
    {ObjServer::SERVER_STATUS_WILLOPEN, "login/busy.png", {342}, kGrey, TextId{998}},
};

const ServerState& stateOf(const ObjServer& server)
{
    // The table is searched by status, so the order of its rows is free. The returned reference
    // points to a constant and stays valid after the call.
    const auto* state = std::ranges::find(kStates, server.status(), &ServerState::status);
    return state != std::end(kStates) ? *state : kUnknownState;
}

Node* tabFace(std::string_view picture, const std::string& name, Color color)
{
    // Made without a parent, because the face is handed to a MenuItemSprite as one of its two
    // looks.
    auto* face = ui::sprite(nullptr, picture);
    ui::label(face, name, {.size = 24, .color = color, .at = ui::kCentered});
    return face;
}

Node* cardFace(std::string_view picture)
{
    // The node has the size of a cell and not of the card, so the positions that describeServer
    // uses are relative to the cell.
    auto* face = ui::node(nullptr, {.size = kCellSize});
    ui::panel(face, picture,
              {.size = kCardSize, .source = {0, 0, 27, 40}, .insets = {5, 5, 15, 18}, .at = kCardCenter});
    return face;
}

void describeServer(Node& cell, const ObjServer& server)
{
    // Works out to x = 4, y = 0, a right edge of 281 and a top of 47.
    constexpr Rect kCard{kCardCenter - kCardSize.center(), kCardSize};
    const ServerState& state = stateOf(server);
    // The texts are chained from left to right, each starting from the right edge of the one
    // before. Without an icon the status begins at the cell's edge.
    float left = 0;
    if (!state.icon.empty()) {
        const auto* icon = ui::sprite(
            cell, state.icon, {.visible = !state.refusal, .at = {kCard.x + 4, kCardCenter.y}, .anchor = ui::kLeft});
        left = icon->box().right();
    }
    const auto* status = ui::label(
        cell, text(state.name), {.size = 18, .color = state.color, .at = {left, kCardCenter.y}, .anchor = ui::kLeft});
    ui::label(
        cell, server.name(),
        {.size = 24, .color = {93, 61, 9}, .at = {status->box().right() + 16, kCardCenter.y}, .anchor = ui::kLeft});

    if (server.type() == ObjServer::SERVER_TYPE_NEW || server.type() == ObjServer::SERVER_TYPE_RECOMMEND) {
        auto* mark = ui::sprite(cell, "login/tbg.png", {.at = {5, kCard.height - 1}, .anchor = ui::kLeft});
        ui::label(mark, text(server.type() == ObjServer::SERVER_TYPE_NEW ? kNewMark : kRecommendedMark),
                  {.size = 12, .color = engine::kBlack, .at = ui::kCentered});
    }
    if (server.exist())
        ui::sprite(cell, "login/exist.png", {.at = {kCard.right() - 5, kCard.top()}, .anchor = ui::kTopRight});
}

// The pointer leads into the zone data of the GameManager and owns nothing. It is null when no
// zone lists a server.
struct ListedServer {
    int zoneIndex = 0;
    const ObjServer* server = nullptr;
};

// The server with that id, else the very first.
ListedServer findListed(int serverId)
{
    // With zones {11, 12} and {21, 22}, id 22 answers zone 1 and its server, while the unknown id
    // 99 answers zone 0 and server 11. Empty zones are passed over, so the first server may belong
    // to a later zone. With no servers at all the index is 0.
    const GameManager& hub = *GameManager::getInstance();
    ListedServer first;
    for (int index = 0; index < hub.getServerZoneCount(); ++index) {
        for (const ObjServer& server : hub.getServerZone(index)->servers()) {
            if (server.serverid() == serverId)
                return {index, &server};
            if (!first.server)
                first = {index, &server};
        }
    }
    return first;
}

} // namespace

// Rebuilds the panel from nothing, so it can be called again; the container itself must exist. The
// parts hang from one another from top to bottom, title, frame, caption and box, so moving one
// also moves those below it.
void SceneLogin::initServerList()
{
    Node& container = *childByTag(kServerListTag);
    container.removeAllChildren();

    auto* panel = ui::sprite(container, "login/lbg.png", {.at = ui::kCentered});
    const float middle = panel->width() / 2;
    ui::sprite(panel, "commFrame/light2.png", {.at = {middle, 0}, .anchor = ui::kTop});
    const auto* title =
        ui::sprite(panel, "login/fwqxz.png", {.at = {middle, panel->height() - 18}, .anchor = ui::kTop});
    const auto* frame = ui::panel(panel, "login/frame1.png",
                                  {.size = {591.5f, 250},
                                   .source = kFrameSource,
                                   .insets = {1, 1, 36, 34},
                                   .at = {middle, title->box().y - 35},
                                   .anchor = ui::kTop});
    CCMenuSimple* tabs = addZoneTabs(*panel, *frame);

    const auto* recent = ui::sprite(panel, "login/zjdl.png", {.at = {middle, frame->box().y - 8}, .anchor = ui::kTop});
    auto* recentBox =
        ui::panel(panel, "login/frame1.png",
                  {.size = {250, 40}, .source = kFrameSource, .at = {middle, recent->box().y - 4}, .anchor = ui::kTop});
    addServerButtons(*panel);

    // preselectServer is evaluated before the tab is activated, so the label and the selected
    // server are already in place when the tab's zone is opened.
    ui::activateTab(*tabs, preselectServer(*recentBox));
    // Only the beginning of the channel's name is compared, so names that go on after it count
    // too.
    if (QvNativePhoneUtils::getChannel().starts_with("qihoo"))
        addRealNameButtons(container);
}

// A tab's tag is the index of its zone.
CCMenuSimple* SceneLogin::addZoneTabs(Node& panel, const Node& frame)
{
    const GameManager& hub = *GameManager::getInstance();
    const Size tab = ui::pictureSize(ui::kPageTab.normal);
    const int count = hub.getServerZoneCount();
    // Each tab takes its own width plus one gap, and the gap lies to its left. With tabs 120 wide,
    // the centres are at 64, 188 and 312.
    auto* menu = ui::menu<CCMenuSimple>(nullptr, {.size = Size{count * (tab.width + kTabGap), tab.height}});
    for (int index = 0; index < count; ++index) {
        const std::string& name = hub.getServerZone(index)->name();
        // The index is captured by value, since the loop is long over when the tab is tapped.
        auto* item = MenuItemSprite::create(tabFace(ui::kPageTab.normal, name, {142, 92, 40}),
                                            tabFace(ui::kPageTab.selected, name, {118, 51, 11}),
                                            [this, index] { selectZone(index); });
        ui::add(menu, item, {.tag = index, .at = tab.center() + Vec2{index * (tab.width + kTabGap) + kTabGap, 0}});
    }

    // One less than the frame's top, so that the tabs overlap its edge and leave no slit.
    const Vec2 corner{frame.box().x, frame.box().top() - 1};
    // Tabs that fit into the frame's width are added directly. Only a wider row is put into a
    // scroll view, whose touch priority is one below the menu's, the same relation that selectZone
    // sets up for the servers.
    if (menu->width() <= frame.width())
        return ui::add(panel, menu, {.at = corner});
    menu->setClipNode(ui::scroll(panel, menu,
                                 {.size = {frame.width(), tab.height},
                                  .direction = ui::Direction::Horizontal,
                                  .at = corner,
                                  .priority = menu->touchPriority() - 1}));
    return menu;
}

void SceneLogin::addServerButtons(Node& panel)
{
    // The buttons stand at a quarter and three quarters of the width, each moved 15 towards the
    // middle. On a panel 600 wide that is 165 and 435.
    auto* menu = ui::menu(panel, {.size = Size{panel.width(), 60}});
    addButton(*menu, {.skin = ui::kBtn2,
                      .picture = isOtherChannel("kf") ? "commBtn/logout.png" : "commBtn/back.png",
                      .tag = kBackTag,
                      .at = {panel.width() * 0.25f + 15, 30}});
    addButton(
        *menu,
        {.skin = ui::kBtn2, .picture = "login/enter.png", .tag = kEnterTag, .at = {panel.width() * 0.75f - 15, 30}});
}

// Answers the index of the server's zone.
int SceneLogin::preselectServer(Node& recentBox)
{
    // The old label went with the old panel, so both members start empty. They are then set
    // together or not at all, which changeLastZone relies on.
    serverLabel_.reset();
    selectedServer_.reset();
    const auto [zoneIndex, server] = findListed(lastServerId_);
    if (server) {
        serverLabel_ =
            ui::label(recentBox, server->name(), {.size = 24, .color = {240, 237, 215}, .at = ui::kCentered});
        // The selection is a copy, so it does not depend on the GameManager keeping its list
        // unchanged, and a later choice can overwrite it.
        selectedServer_ = std::make_unique<ObjServer>(*server);
    }
    return zoneIndex;
}

void SceneLogin::selectZone(int zoneIndex)
{
    ui::play(ui::Sound::Tab);
    Node& container = *childByTag(kServerListTag);
    // The old list is removed before the zone is checked, so a missing or empty zone leaves the
    // view blank instead of showing the servers of the previous one.
    container.removeChildByTag(kServerScrollTag);
    const gm::ObjServerZone* zone = GameManager::getInstance()->getServerZone(zoneIndex);
    if (!zone || zone->servers_size() == 0)
        return;

    // Rounds up, so that an odd server gets a row of its own: 7 servers need 4 rows.
    const int rows = (zone->servers_size() + 1) / 2;
    auto* menu = ui::menu<CCMenuSimple>(nullptr, {.size = Size{kViewSize.width, rows * kCellSize.height}});
    // Rows are counted downwards from the top of the menu. With 4 rows the menu is 235 high and
    // the first cell's centre is at {142.5, 205.625}.
    const Vec2 firstCell{kCellSize.width / 2, menu->height() - kCellSize.height / 2};
    std::optional<int> lastUsed;
    for (int index = 0; index < zone->servers_size(); ++index) {
        const ObjServer& server = zone->servers(index);
        // The handler holds its own copy of the server, so a tap does not reach back into the zone
        // data.
        auto* item = MenuItemSprite::create(cardFace("mail/bg_email.png"), cardFace("mail/bg_email_2.png"),
                                            [this, server] { changeLastZone(server); });
        describeServer(*item, server);
        ui::add(menu, item,
                {.tag = index, .at = ui::gridPoint(index, 2, firstCell, {kCellSize.width, -kCellSize.height})});
        if (!lastUsed && server.serverid() == lastServerId_)
            lastUsed = index;
    }

    // One cell's width is half the width of the view, so this subtraction centres the two columns
    // on the scene.
    auto* view = ui::scroll(container, menu,
                            {.size = kViewSize, .tag = kServerScrollTag, .at = center() - Vec2{kCellSize.width, 89}});
    menu->setTouchPriority(view->touchPriority() + 1);
    menu->setClipNode(view);
    // Without the last used server in this zone the first one is activated. Index 0 exists,
    // because an empty zone has already returned above.
    ui::activateTab(*menu, lastUsed.value_or(0));
}

void SceneLogin::changeLastZone(const ObjServer& server)
{
    ui::play(ui::Sound::Tab);
    // This one check covers the selected server too, since preselectServer sets both or neither.
    if (!serverLabel_)
        return;
    serverLabel_->setText(server.name());
    *selectedServer_ = server;
}

void SceneLogin::onClickServerBack()
{
    // The conditions are tested from left to right, so the channel is asked to log out only after
    // a channel login on that channel. If logOutOfChannel answers false, the ordinary way back is
    // taken.
    if (channelLogin_ && isOtherChannel("kf") && logOutOfChannel())
        return;
    backFromServerList();
}

void SceneLogin::onClickServerEnter()
{
    if (!selectedServer_) {
        ui::tip(kChooseServer);
        return;
    }
    const ObjServer& server = *selectedServer_;
    // Looks at the status stored with the selection. For a full server the tip is text 830
    // followed by text 845.
    if (const auto refusal = stateOf(server).refusal) {
        ui::tip(text(kCannotEnter) + text(*refusal));
        return;
    }
    if (!server.has_serverid())
        return;

    // Shown only after every check has passed, so none of the early returns can leave it on the
    // screen.
    showWait();
    GameUser& account = ownAccount();
    // The choice is written to the account and saved before the connection is started. The
    // database index is set only if the server's message carries one.
    account.setLastSerId(server.serverid());
    account.setZoomName(server.name());
    if (server.has_dbindex())
        account.setDBIndex(server.dbindex());
    account.saveLocal();
    AppServices::get()->connectGameServer(server.serverid());
}
