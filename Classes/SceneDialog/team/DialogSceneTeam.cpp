/*
 * Runs the team window with its three tabs: the members of the player's own team, the teams nearby
 * and the players nearby. initItem builds the lasting parts first (panels, bottom bar, tabs) and
 * then activates a tab; ClickTab rebuilds the headings and the list for it and fits the bottom bar
 * to it. Taps send requests through VXGameTeamMgr and leave the rows alone; onEnterTeamSuccess
 * redraws the open tab and takes over the team's status. Rows and buttons keep user and player ids
 * instead of member pointers, and look the member up again when tapped. status_ holds the
 * auto-allow choice even without a team, and armed_ tells a player's tap on its toggle from a
 * change made by the window.
 */
#include "SceneDialog/team/DialogSceneTeam.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/PickList.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMemberControl.h"
#include "Scene/map/CCMyMap.h"
#include "dialogs/team/DialogChoseTeamType.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/TableView.h"
#include "gamebase/CCCommStr.h"
#include "gamebase/GameComm.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/chat/VXGameSceneRoom.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/team/VXGameTeamMgr.h"
#include "proto/msg_team.pb.h"
#include "proto/obj_player.pb.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kFightValue{23};
constexpr TextId kLevel{24};
// The start of a run of texts: fillPlayerRow adds a player's phyle to it to get the name of the
// race.
constexpr TextId kRaces{104};
constexpr TextId kNoTeam{133};
constexpr TextId kHandOver{142};
constexpr TextId kNoPurpose{301};
constexpr TextId kOwnTeamTab{914};
constexpr TextId kNearbyTeamsTab{915};
constexpr TextId kNearbyPlayersTab{916};
constexpr TextId kAutoAllow{917};
constexpr TextId kNotCaptain{1137};

// The bar's buttons are found again by these tags, so they must differ from each other.
// kClassListTag sits on the window itself and marks that the purpose list is open.
constexpr int kBottomMenuTag = 44200;
constexpr int kCreateTag = 44201;
constexpr int kToggleTag = 44202;
constexpr int kRefreshTeamsTag = 44203;
constexpr int kRefreshPlayersTag = 44204;
constexpr int kToggleLabelTag = 44205;
constexpr int kClassListTag = 45000;

// The status that shows the toggle's first face; any other value shows the second. onAutoAllow
// switches between this and 0.
constexpr int kAllowed = 1;
constexpr float kRowHeight = 117;
// Half of kRowHeight, 117 / 2; the two have to change together or the row contents leave the
// centre.
constexpr float kRowMiddle = 58.5f;
constexpr float kStripHeight = 39;
constexpr float kBarHeight = 60;
constexpr float kFontSize = 20;
constexpr float kClassEntryHeight = 40;
// Maps whose id begins like this one list only the own gang.
constexpr int kGangWarMap = 304;

constexpr engine::Color kBrown{93, 63, 29};
constexpr engine::Color kGreen{1, 190, 50};
constexpr engine::Color kGold{250, 229, 8};
// The members' rows alternate two tans; the lists of others stripe only every other row.
constexpr ui::RowColors kMemberRows = ui::kTanRows.swapped();
constexpr ui::RowColors kListRows{engine::kTransparent, ui::kTanRows.even};
constexpr engine::Color kTabColor{143, 88, 0};
constexpr engine::Color kChosenTabColor{104, 46, 0};

const vx::obj_team& ownTeam()
{
    return ownRole().getTeamData();
}

// A team id of 0 stands for having no team.
bool hasTeam()
{
    return ownTeam().teamid() != 0;
}

// The player's place in the team, or -1 when not in it. Both ids have to match, and the walk ends
// at the shorter of the two id lists. Seat 0 is the captain's, which is why callers compare the
// result with 0.
int ownSeat()
{
    const auto& team = ownTeam();
    for (int seat = 0; seat < team.userid_size() && seat < team.playerid_size(); ++seat) {
        if (team.userid(seat) == ownRole().getUserId() && team.playerid(seat) == ownRole().getPlayerId())
            return seat;
    }
    return -1;
}

// May be null, so callers test the result before using it.
CCMyMap* map()
{
    return CCMyMap::shareMyMap(false);
}

// Null without a map, without a current room or when the player is not in it. The cast relies on
// the map's room holding members of this type.
VXGameSceneRoomMember* roomMember(int userId, int playerId)
{
    const auto* myMap = map();
    auto* room = myMap ? myMap->findCurRoom() : nullptr;
    return room ? static_cast<VXGameSceneRoomMember*>(room->findMember(userId, playerId)) : nullptr;
}

// 0 without gang data or without a gang; sameGang then matches the members whose gang id is 0 as
// well.
int ownGangId()
{
    const auto* gang = findRoleData<VXGamePlayerGang>();
    const auto* mine = gang ? gang->getMyGang() : nullptr;
    return mine ? mine->gangId : 0;
}

// Narrows both lists of others, the teams in initTab2 and the players in cellCount. The own team
// is listed whole on such maps too.
bool gangOnly()
{
    return GameComm::isSameMapMode(ownRole().getAttr(attr::kMapId), kGangWarMap);
}

bool sameGang(const VXGameSceneRoomMember& member)
{
    return member.getGangData().gangId == ownGangId();
}

std::string fightText(int value)
{
    return fmt::format("{}{}", text(kFightValue), value);
}

// A purpose that is set but empty counts as none, so the column is not left blank.
std::string purposeOf(const vx::obj_team& team)
{
    return team.has_teamclassify() && !team.teamclassify().empty() ? team.teamclassify() : text(kNoPurpose);
}

int purposeCount()
{
    return CCCommStr::getInstance()->getStrCount(static_cast<int>(TextTable::TeamClass));
}

// Text for one column of a row: x is the middle of the text, not its left edge, and the height is
// the middle of the row.
ui::LabelOptions at(float x, engine::Color color = kBrown)
{
    return {.size = kFontSize, .color = color, .at = {x, kRowMiddle}, .anchor = ui::kMiddle};
}

// The gold power figure and the green level carry a dark shadow over the light rows.
ui::LabelOptions shadowedAt(float x, engine::Color color)
{
    ui::LabelOptions options = at(x, color);
    options.shadow = true;
    return options;
}

ui::LabelOptions goldAt(float x)
{
    return shadowedAt(x, kGold);
}

ui::LabelOptions greenAt(float x)
{
    return shadowedAt(x, kGreen);
}

// The table's entries count from 1, so the list's row 0 shows entry 1. pickClass adds the 1 back.
std::vector<std::string> purposes()
{
    std::vector<std::string> rows;
    for (int entry = 1; entry <= purposeCount(); ++entry)
        rows.push_back(text(TextId{entry, TextTable::TeamClass}));
    return rows;
}

} // namespace

// The list of team purposes under the purpose heading. A touch that ends outside it closes it.
class CCChoseTeamClassLayer : public ui::PickList {
public:
    // The height follows the number of purposes: five of them make 5 * 40 = 200. A negative count
    // is held at 0 so that the size cannot turn negative.
    CCChoseTeamClassLayer(int priority, DialogSceneTeam& window, Vec2 topLeft)
        : PickList({.size = {240, kClassEntryHeight * std::max(purposeCount(), 0)},
                    .background = "commFrame/bg_info.png",
                    .rowHeight = kClassEntryHeight,
                    .separator = "commFrame/line2.png",
                    .rows = purposes(),
                    .closeWhenTouchEnds = true,
                    .topLeft = topLeft,
                    .priority = priority,
                    .onPick = [this](int index) { return pickClass(index); }}),
          window_(&window)
    {
    }

    static CCChoseTeamClassLayer* create(int priority, DialogSceneTeam& window, Vec2 topLeft)
    {
        auto* layer = engine::make<CCChoseTeamClassLayer>(priority, window, topLeft);
        layer->build();
        return layer;
    }

protected:
    // Turns the heading's arrow back, since closing the list alone would leave it showing the open
    // face. After a successful pick choseTeamClass does this instead.
    void onTouchOutside() override
    {
        if (auto* window = window_.get())
            window->closeClassToggle();
        close();
    }

private:
    // Turns the row index into a table entry: row 2 asks for entry 3. False when the window is
    // gone or refuses the choice.
    bool pickClass(int index)
    {
        auto* window = window_.get();
        return window && window->choseTeamClass(index + 1);
    }

    // Weak, so that the list neither keeps the window alive nor uses it after its end; both users
    // test it first.
    engine::WeakRef<DialogSceneTeam> window_;
};

namespace {
} // namespace

// Has to be set before initItem runs, because buildBottomBar picks the toggle's face from it.
// Without a team the choice starts as allowed.
DialogSceneTeam::DialogSceneTeam(int level) : DialogSceneComm(level)
{
    status_ = hasTeam() ? ownTeam().teamstatus() : kAllowed;
}

DialogSceneTeam* DialogSceneTeam::create(int level, int tab)
{
    auto* dialog = engine::make<DialogSceneTeam>(level);
    return dialog->initItem(tab) ? dialog : nullptr;
}

DialogSceneTeam* DialogSceneTeam::open(int tab)
{
    return ui::openDialog(create(1, tab));
}

// The order matters: the tabs are placed on panel_, which buildPanels makes, and choosing a tab
// fills headings_ and list_ and switches the buttons of bottomMenu_, so it comes last.
bool DialogSceneTeam::initItem(int tab)
{
    if (!DialogSceneComm::initSelf("team/title.png", true, {890, 615}))
        return false;
    setTag(kTag);
    VXGameTeamMgr::getInstance()->refreshTeam();
    buildPanels();
    buildTabs(*panel_);
    tab_ = tab;
    ui::activateTab(*tabMenu_, tab);
    return true;
}

// Makes three nested frames and, in the innermost, the heading strip on top, the button bar at the
// bottom and the list between them. headings_ and list_ stay for the life of the window; the tabs
// only replace their children.
void DialogSceneTeam::buildPanels()
{
    auto& layer = content();
    const auto [width, height] = layer.size();
    auto* outer = ui::panel(layer, "commFrame/main_bg_5.png",
                            {.size = {width - 10, height - 10}, .at = {width / 2, 5}, .anchor = ui::kBottom});
    auto* middle = ui::panel(outer, "commFrame/main_bg_7.png",
                             {.size = outer->size() - Size{10, 8}, .at = ui::kCentered, .anchor = ui::kMiddle});
    panel_ = ui::panel(middle, "commFrame/main_bg_3.png",
                       {.size = {middle->width() - 5, 499.6f}, .at = {middle->width() / 2, 5}, .anchor = ui::kBottom});
    const auto [panelWidth, panelHeight] = panel_->size();
    ui::panel(panel_, "achieve/nameBg.png",
              {.size = {panelWidth, kStripHeight}, .at = {panelWidth / 2, panelHeight}, .anchor = ui::kTop});
    ui::sprite(panel_, "commFrame/light2.png",
               {.stretch = {panelWidth, 0}, .at = {panelWidth / 2, panelHeight - kStripHeight}, .anchor = ui::kTop});
    headings_ = ui::node(panel_, {.size = Size{panelWidth, kStripHeight}, .at = {0, panelHeight - kStripHeight}});
    buildBottomBar(*panel_);
    // Takes what the strip and the bar leave: 499.6 - 39 - 60 = 400.6, a little under three and a
    // half rows of 117.
    list_ =
        ui::node(panel_, {.size = Size{panelWidth, panelHeight - kStripHeight - kBarHeight}, .at = {0, kBarHeight}});
}

void DialogSceneTeam::buildBottomBar(Node& panel)
{
    const float width = panel.width();
    auto* bar = ui::bottomBar(panel, {.size = {width, kBarHeight}, .rightFlower = ui::RightFlower::Turned});

    // The tabs, the heading menu and the scrolling lists share this priority. Buttons inside rows
    // go one lower than the list they lie in, and the purpose list goes 500 below the window's
    // own.
    bottomMenu_ =
        ui::menu(bar, {.size = Size{width, kBarHeight}, .tag = kBottomMenuTag, .priority = menuPriority() - 1});
    const Vec2 centre{width / 2, kBarHeight / 2};
    // This button and the two refresh buttons below share one spot. Only this one starts visible;
    // setBarForTab shows the one that belongs to the tab.
    ui::button(bottomMenu_, {.skin = ui::kBtn2.withDisabled("commBtn/btn2_u.png"),
                             .picture = "task/cteam.png",
                             .tag = kCreateTag,
                             .at = centre,
                             .anchor = ui::kMiddle,
                             .sound = ui::Sound::Click,
                             .onTap = [this] { onCreateTeam(); }});

    auto* allow = engine::MenuItemImage::create("team/allow.png", "team/allow.png");
    auto* disallow = engine::MenuItemImage::create("team/disallow.png", "team/disallow.png");
    // Index 0 is the allowing face and index 1 the refusing one; the places that set the index
    // from status_ depend on this order.
    toggle_ = engine::MenuItemToggle::create({allow, disallow}, [this] { onAutoAllow(); });
    // The item is anchored at its middle, so half its width is added to put its left edge at
    // 643.5. The label then starts 5 beyond its right edge.
    ui::add(bottomMenu_, toggle_,
            {.tag = kToggleTag, .at = {toggle_->width() / 2 + 643.5f, kBarHeight / 2}, .anchor = ui::kMiddle});
    if (status_ != kAllowed) {
        // Disarmed around the change, so that a callback from setSelectedIndex cannot make
        // onAutoAllow flip status_ away from the value just shown.
        armed_ = false;
        toggle_->setSelectedIndex(1);
        armed_ = true;
    }
    toggleLabel_ = ui::label(bar, text(kAutoAllow),
                             {.size = 18,
                              .color = {109, 72, 43},
                              .tag = kToggleLabelTag,
                              .at = {toggle_->x() + toggle_->width() / 2 + 5, kBarHeight / 2},
                              .anchor = ui::kLeft});

    ui::button(bottomMenu_, {.skin = ui::kBtn1,
                             .picture = "team/sx.png",
                             .visible = false,
                             .tag = kRefreshTeamsTag,
                             .at = centre,
                             .anchor = ui::kMiddle,
                             .sound = ui::Sound::Click,
                             .onTap = [this] { initTab2(); }});
    ui::button(bottomMenu_, {.skin = ui::kBtn1,
                             .picture = "team/sx.png",
                             .visible = false,
                             .tag = kRefreshPlayersTag,
                             .at = centre,
                             .anchor = ui::kMiddle,
                             .sound = ui::Sound::Click,
                             .onTap = [this] {
                                 // Reloading goes through cellCount, which gathers the players
                                 // from the map afresh. table_ is null while another tab's list is
                                 // up, hence the test.
                                 players_.clear();
                                 if (table_)
                                     table_->reloadData();
                             }});
}

// Each tab carries its own number as its tag, and that number is what ClickTab receives. The first
// is centred half a tab width after a margin of 11, and the step leaves a gap of 8 between
// neighbours.
void DialogSceneTeam::buildTabs(Node& panel)
{
    const Size tab = ui::pictureSize("commBtn/pagemenu1.png");
    tabMenu_ = ui::menu<CCMenuSimple>(
        panel, {.size = Size{panel.width(), tab.height}, .at = {0, panel.height()}, .priority = menuPriority() - 1});
    ui::tabs(*tabMenu_, {.skin = ui::kPageTab,
                         .tabs = {{kOwnTeam, text(kOwnTeamTab)},
                                  {kNearbyTeams, text(kNearbyTeamsTab)},
                                  {kNearbyPlayers, text(kNearbyPlayersTab)}},
                         .fontSize = 24,
                         .color = kTabColor,
                         .chosenColor = kChosenTabColor,
                         .first = {11 + tab.width / 2, tab.height / 2},
                         .step = {tab.width + 8, 0},
                         .sound = ui::Sound::Tab,
                         .onSelect = [this](int tag) { ClickTab(tag); }});
}

// Tabs

void DialogSceneTeam::ClickTab(int tab)
{
    // Set before anything is built, because buildHeadings and setBarForTab choose by tab_ and not
    // by a parameter. A number that is neither of the first two tabs ends up at the nearby
    // players.
    tab_ = tab;
    if (tab == kOwnTeam)
        initTab1();
    else if (tab == kNearbyTeams)
        initTab2();
    else
        initTab3();
    setBarForTab();
}

// Shows the one centre button of the tab and hides the other two. The auto-allow toggle is hidden
// on the tabs of others and shown on the own tab without a team or as captain. For a plain member
// nothing is changed there, so what initTab1 decided stands; this is why ClickTab calls it after
// the tab is built.
void DialogSceneTeam::setBarForTab()
{
    const auto show = [this](int tag, bool shown) {
        if (auto* item = bottomMenu_->childByTag(tag))
            item->setVisible(shown);
    };
    show(kCreateTag, tab_ == kOwnTeam);
    show(kRefreshTeamsTag, tab_ == kNearbyTeams);
    show(kRefreshPlayersTag, tab_ == kNearbyPlayers);
    if (tab_ != kOwnTeam)
        setToggleShown(false);
    else if (!hasTeam() || ownSeat() == 0)
        setToggleShown(true);
}

void DialogSceneTeam::setToggleShown(bool shown)
{
    toggle_->setVisible(shown);
    toggleLabel_->setVisible(shown);
}

// Replaces the strip's contents for tab_. The purpose toggle goes away with the old children, so
// classToggle_ is cleared at once and set again only for the own team's tab; its users test it for
// null.
void DialogSceneTeam::buildHeadings()
{
    headings_->removeAllChildren();
    classToggle_ = nullptr;
    const float width = headings_->width();
    const float middle = kStripHeight / 2;
    // The picture number goes into the file name: 42 draws achieve/title42.png.
    struct Heading {
        float x;
        int picture;
    };
    std::vector<float> separators;
    std::vector<Heading> headings;
    if (tab_ == kOwnTeam) {
        separators = {140, 280, 380, 570, 710};
        headings = {{210, 1}, {330, 8}, {475, 42}, {640, 25}};
    } else if (tab_ == kNearbyTeams) {
        separators = {140, 240, 320, 400, 550, 700};
        headings = {{190, 1}, {280, 8}, {360, 10}, {475, 42}, {625, 25}};
    } else {
        // Even twelfths of the width for the lines and odd ones for the titles, so each title
        // stands midway between two lines. At a width of 840 the first two lines are at 140 and
        // 280 and the title between them at 210.
        separators = {width * 2 / 12, width * 4 / 12, width * 6 / 12, width * 8 / 12, width * 10 / 12};
        headings = {{width * 3 / 12, 1}, {width * 5 / 12, 8}, {width * 7 / 12, 27}, {width * 9 / 12, 25}};
    }
    for (const float x : separators)
        ui::sprite(headings_, "achieve/line.png", {.at = {x, middle}, .anchor = ui::kMiddle});

    if (tab_ == kOwnTeam) {
        // Builds one face of the purpose heading with its arrow, turned over for the closed state.
        // Its width of 190, centred on 475, fills the column between the lines at 380 and 570.
        const auto face = [](std::string_view picture, bool flipped) {
            auto* button = ui::panel(nullptr, picture, {.size = {190, kStripHeight}});
            ui::sprite(button, "trade/up.png", {.flipY = flipped, .at = {185, kStripHeight / 2}, .anchor = ui::kRight});
            return engine::MenuItemSprite::create(button, nullptr);
        };
        auto* menu = ui::menu(headings_, {.size = headings_->size(), .priority = menuPriority() - 1});
        // The closed face comes first, as closeClassToggle returns to index 0.
        classToggle_ =
            engine::MenuItemToggle::create({face("team/btn_n.png", true), face("team/btn_s.png", false)},
                                           ui::withSound(ui::Sound::Click, [this] { ClickChoseTeamClass(); }));
        ui::add(menu, classToggle_, {.at = {475, middle}, .anchor = ui::kMiddle});
    }
    // The raised z keeps the purpose title above the toggle, which lies at the same spot on the
    // own team's tab.
    for (const auto& heading : headings)
        ui::sprite(headings_, fmt::format("achieve/title{}.png", heading.picture),
                   {.at = {heading.x, middle}, .anchor = ui::kMiddle, .z = 1});
}

// table_ is a child of list_, so it is cleared together with the children; otherwise the refresh
// button and onEnterTeamSuccess would reload a table that has been taken away.
void DialogSceneTeam::emptyList()
{
    list_->removeAllChildren();
    table_ = nullptr;
}

// Indexes run from the top while y grows upwards, so the offset is counted from the end: of three
// rows, index 0 lies at 234, index 1 at 117 and index 2 at 0.
Node* DialogSceneTeam::addRow(Node& container, int index, int rows)
{
    return ui::node(container, {.size = Size{list_->width(), kRowHeight}, .at = {0, kRowHeight * (rows - index - 1)}});
}

void DialogSceneTeam::addHead(Node& row, Vec2 at, int sex, int phyle)
{
    auto* frame = ui::sprite(row, "set/bg_tx.png", {.tag = 1, .at = at, .anchor = ui::kMiddle});
    ui::sprite(frame, fmt::format("role/role_{}/head.png", GameComm::getHeadBySexAndPhyle(sex, phyle)),
               {.at = ui::kCentered, .anchor = ui::kMiddle, .scale = 1.3f});
}

// Lists the team by seat and works out captain_ anew, which onAutoAllow and choseTeamClass consult
// before they send anything. Without a team, a map or a current room the list stays empty and
// captain_ stays false.
void DialogSceneTeam::initTab1()
{
    buildHeadings();
    emptyList();
    captain_ = false;
    const auto& team = ownTeam();
    const auto* myMap = map();
    if (!hasTeam() || !myMap || !myMap->findCurRoom())
        return;

    const float width = content().width() - 25;
    // The ids come as two parallel lists; going by the shorter one keeps both reads inside their
    // bounds.
    const int count = std::min(team.userid_size(), team.playerid_size());
    auto* container = ui::node(nullptr, {.size = Size{list_->width(), kRowHeight * count}});
    const bool viewerLeads = ownSeat() == 0;
    for (int seat = 0; seat < count; ++seat) {
        const Seat member{team.userid(seat), team.playerid(seat)};
        const bool own = member.userId == ownRole().getUserId() && member.playerId == ownRole().getPlayerId();
        std::string name;
        int level = 0, fightValue = 0, sex = 0, phyle = 0;
        if (own) {
            // The player's own row is filled from the role data and needs no entry in the room;
            // the others are known only through the room.
            captain_ = captain_ || seat == 0;
            name = ownRole().getNickname();
            level = ownRole().getAttr(attr::kLevel);
            fightValue = ownRole().getAttr(attr::kFightValue);
            sex = ownRole().getAttr(attr::kSex);
            phyle = ownRole().getAttr(attr::kPhyle);
        } else if (const auto* found = roomMember(member.userId, member.playerId)) {
            name = found->getNickName();
            level = found->getLevel();
            fightValue = found->getFightValue();
            sex = found->getSex();
            phyle = found->getPhyle();
        } else {
            // A member who is not in the room cannot be drawn. Rows are placed by seat, so the
            // others keep their places and this one stays blank.
            continue;
        }

        Node* row = addRow(*container, seat, count);
        ui::stripe(*row, seat, kMemberRows);
        const Vec2 headAt{width / 12, kRowMiddle};
        addHead(*row, headAt, sex, phyle);
        const Size frame = ui::pictureSize("set/bg_tx.png");
        const Vec2 frameBottom = headAt - Vec2{0, frame.height / 2};
        if (seat == 0) {
            ui::sprite(row, "team/dz.png", {.at = frameBottom, .anchor = ui::kBottom});
        } else {
            if (viewerLeads) {
                auto* hint = ui::label(row, text(kHandOver), {.size = 18, .color = kBrown});
                // Puts the hint on the row's bottom edge: for a hint 20 high this gives 10 - 58.5
                // = -48.5, so its middle is at 58.5 - 48.5 = 10. The badge then starts at 20,
                // right on top of the hint.
                const float hintY = hint->height() / 2 - kRowMiddle;
                hint->setAnchor(ui::kMiddle);
                hint->setPosition(headAt + Vec2{0, hintY});
                ui::sprite(row, "team/dy.png",
                           {.at = headAt + Vec2{0, hintY + hint->height() / 2}, .anchor = ui::kBottom});
            } else {
                ui::sprite(row, "team/dy.png", {.at = frameBottom, .anchor = ui::kBottom});
            }
            // Without a skin and as large as the head's frame, this makes the head itself the
            // button for handing over the lead. Seat 0 has none, as it leads already.
            ui::button(row, {.size = frame,
                             .at = headAt,
                             .anchor = ui::kMiddle,
                             .priority = menuPriority() - 2,
                             .sound = ui::Sound::Click,
                             .onTap = [this, member] { onPromote(member); }});
        }
        ui::label(row, name, at(width * 3 / 12));
        ui::label(row, std::to_string(level), greenAt(325));
        ui::label(row, purposeOf(team), at(470));
        ui::label(row, fightText(fightValue), goldAt(width * 9 / 12));

        // A captain gets the leave button in seat 0 and a kick button in every other row; a plain
        // member gets only the leave button, in the own row. In a team of four the captain sees
        // one leave and three kick buttons, the member in seat 2 a single leave button.
        const bool leaveButton = viewerLeads ? seat == 0 : own;
        if (leaveButton || viewerLeads) {
            ui::button(row, {.skin = ui::kBtn4,
                             .picture = leaveButton ? "team/lk.png" : "team/tc.png",
                             .at = {width * 11 / 12, kRowMiddle},
                             // Centred like the buttons of the other tabs, so that it leaves the fight value whole.
                             .anchor = ui::kMiddle,
                             .priority = menuPriority() - 2,
                             .sound = ui::Sound::Click,
                             .onTap = [this, leaveButton, member] { leaveButton ? onLeave() : onKick(member); }});
        }
    }
    ui::scroll(list_, container, {.size = list_->size(), .priority = menuPriority() - 1});
    // A team is certain at this point, so the toggle shows exactly when the player is its captain.
    setToggleShown(!(hasTeam() && !captain_));
    // Somebody who has a team cannot create another. onEnterTeamSuccess enables the button again
    // before it rebuilds the tab.
    if (auto* create = bottomMenu_->childByTag<engine::MenuItem>(kCreateTag))
        create->setEnabled(false);
}

// Works in two passes: first it picks the teams that can be shown, then it draws them, so that the
// stripes and places of the rows follow the shown teams and not the skipped ones.
void DialogSceneTeam::initTab2()
{
    auto* teams = VXGameTeamMgr::getInstance();
    teams->refreshTeam();
    buildHeadings();
    emptyList();
    if (teams->getTeams().empty())
        return;

    const float width = content().width() - 25;
    const auto* myMap = map();
    // These pointers lead into the team list and the map and are used only while this call runs;
    // the join button takes a copy of the ids.
    struct Shown {
        const VXGameTeamInfo* team;
        const VXGameSceneRoomMember* captain;
    };
    std::vector<Shown> shown;
    for (const auto& [id, team] : teams->getTeams()) {
        int userId = 0, playerId = 0;
        team.getCaptain(userId, playerId);
        // Leaves out teams without a known captain and the player's own team, and everything when
        // there is no map to look captains up on.
        if ((userId == 0 && playerId == 0) || id == ownTeam().teamid() || !myMap)
            continue;
        const auto* captain = myMap->findMember(userId, playerId);
        // Name, level, head and power of a row come from the captain's figure on the map, so a
        // team whose captain is not there cannot be drawn.
        if (!captain || (gangOnly() && !sameGang(*captain)))
            continue;
        shown.push_back({&team, captain});
    }

    const int rows = static_cast<int>(teams->getTeams().size());
    auto* container = ui::node(nullptr, {.size = Size{list_->width(), kRowHeight * rows}});
    for (int index = 0; index < std::ssize(shown); ++index) {
        const auto& [team, captain] = shown[index];
        Node* row = addRow(*container, index, rows);
        ui::stripe(*row, index, kListRows);
        ui::sprite(row, "commFrame/line.png", {.rotation = -90, .at = {row->width() / 2, 0}, .anchor = ui::kMiddle});
        const Vec2 headAt{width / 12, kRowMiddle};
        addHead(*row, headAt, captain->getSex(), captain->getPhyle());
        const Size frame = ui::pictureSize("set/bg_tx.png");
        ui::sprite(row, "team/dz.png", {.at = headAt - Vec2{0, frame.height / 2}, .anchor = ui::kBottom});
        ui::label(row, captain->getNickName(), at(188));
        ui::label(row, std::to_string(captain->getLevel()), greenAt(280));
        ui::label(row, std::to_string(team->getMemberCount()), at(360));
        ui::label(row, team->getTeamClassify().empty() ? text(kNoPurpose) : team->getTeamClassify(), at(475));
        ui::label(row, fightText(captain->getFightValue()), goldAt(630));
        const Seat seat{captain->getUserId(), captain->getPlayerId()};
        ui::button(row, {.skin = ui::kBtn4,
                         .picture = "team/sqjr.png",
                         .at = {width * 11 / 12, kRowMiddle},
                         .anchor = ui::kMiddle,
                         .priority = menuPriority() - 2,
                         .sound = ui::Sound::Click,
                         .onTap = [this, seat] { onJoin(seat); }});
    }
    ui::scroll(list_, container, {.size = list_->size(), .priority = menuPriority() - 1});
}

// Unlike the other two tabs this one uses a table: it asks cellCount for the number of rows and
// has fillPlayerRow draw them from players_.
void DialogSceneTeam::initTab3()
{
    buildHeadings();
    emptyList();
    players_.clear();
    table_ = ui::table(list_, {.size = list_->size(),
                               .rowSize = {list_->width(), kRowHeight},
                               .priority = menuPriority() - 1,
                               .count = [this] { return cellCount(); },
                               .fill = [this](Node& row, int index) { fillPlayerRow(row, index); }});
    table_->reloadData();
}

// More than a count: it gathers players_ anew, and the row indexes given to fillPlayerRow refer to
// that result. Figures without a member and players who have a team are left out, and on gang maps
// those of other gangs too.
int DialogSceneTeam::cellCount()
{
    players_.clear();
    const auto* myMap = map();
    if (!myMap)
        return 0;
    const bool onlyGang = gangOnly();
    for (const auto& figure : myMap->getMembers()) {
        const auto* member = figure ? figure->getMember() : nullptr;
        if (!member || member->getTeamId() != 0 || (onlyGang && !sameGang(*member)))
            continue;
        players_.push_back({member->getUserId(), member->getPlayerId()});
    }
    return static_cast<int>(players_.size());
}

void DialogSceneTeam::fillPlayerRow(Node& row, int index)
{
    // The player may have left the room since the rows were counted, and the index may lie past a
    // shortened list. In both cases the row stays empty.
    const auto* member =
        index < std::ssize(players_) ? roomMember(players_[index].userId, players_[index].playerId) : nullptr;
    if (!member)
        return;
    const float width = content().width() - 25;
    ui::stripe(row, index, kListRows);
    ui::sprite(row, "commFrame/line4.png",
               {.stretch = {row.width(), 0}, .at = {row.width() / 2, 0}, .anchor = ui::kBottom});
    addHead(row, {70, kRowMiddle}, member->getSex(), member->getPhyle());
    ui::label(row, member->getNickName(), at(215));
    ui::label(row, fmt::format("{}{}", text(kLevel), member->getLevel()), greenAt(360));
    ui::label(row, text(kRaces + member->getPhyle()), at(500));
    ui::label(row, fightText(member->getFightValue()), goldAt(645));
    auto* menu = ui::menu<CCMenuSimple>(row, {.size = row.size(), .priority = menuPriority() - 2});
    // The row moves inside the table, so its menu is tied to the table's area as its clip node.
    menu->setClipNode(table_);
    const int userId = member->getUserId();
    ui::button(menu, {.skin = ui::kBtn4,
                      .picture = "team/yqrd.png",
                      .tag = userId,
                      .at = {width * 11 / 12, kRowMiddle},
                      .anchor = ui::kMiddle,
                      .sound = ui::Sound::Click,
                      .onTap = [this, userId] { onInvite(userId); }});
}

// Buttons

void DialogSceneTeam::onLeave()
{
    // Goes without ids, since leaving concerns the player and not another member.
    VXGameTeamMgr::getInstance()->send_req_teamopt(vx::TEAM_OPT_LEAVE);
}

void DialogSceneTeam::onKick(Seat seat)
{
    // The row may be older than the room, so the member is looked up again; for someone who has
    // gone nothing is sent.
    if (roomMember(seat.userId, seat.playerId))
        VXGameTeamMgr::getInstance()->send_req_teamopt(vx::TEAM_OPT_KICK, seat.userId, seat.playerId);
}

void DialogSceneTeam::onPromote(Seat seat)
{
    if (roomMember(seat.userId, seat.playerId))
        VXGameTeamMgr::getInstance()->send_req_teamopt(vx::TEAM_OPT_HAND_LEAD, seat.userId, seat.playerId);
}

// The button hands over only the user id; the player id is read from the figure on the map at the
// time of the tap. A player who has gone is passed over silently, while a missing own team is
// answered with a tip.
void DialogSceneTeam::onInvite(int userId)
{
    const auto* myMap = map();
    const auto* figure = myMap ? myMap->findMemberControl(userId) : nullptr;
    const auto* member = figure ? figure->getMember() : nullptr;
    if (!member)
        return;
    if (!hasTeam())
        return ui::tip(kNoTeam);
    VXGameTeamMgr::getInstance()->send_req_invite_enterteam(member->getUserId(), member->getPlayerId());
}

// Asks for the team the captain is in now and not the one the row was drawn for. If that captain
// has no team any more, nothing is sent.
void DialogSceneTeam::onJoin(Seat captain)
{
    const auto* myMap = map();
    const auto* member = myMap ? myMap->findMember(captain.userId, captain.playerId) : nullptr;
    if (member && member->getTeamId() != 0)
        VXGameTeamMgr::getInstance()->send_req_enterteam(member->getTeamId());
}

// Ignores changes the window makes itself while armed_ is off. A tap flips status_ in every case
// but sends it only for the captain of a team; without a team the choice is kept and onCreateTeam
// passes it on to the next dialog.
void DialogSceneTeam::onAutoAllow()
{
    if (!armed_)
        return;
    ui::play(ui::Sound::Click);
    status_ = status_ == kAllowed ? 0 : kAllowed;
    if (hasTeam() && captain_)
        VXGameTeamMgr::getInstance()->send_req_teamopt(vx::TEAM_OPT_SET_STATUS, 0, 0, status_);
}

void DialogSceneTeam::onCreateTeam()
{
    // Nothing opens while a guide layer is up.
    if (GameComm::isExistGuideLayer())
        return;
    DialogChoseTeamType::open(level() + 1, status_);
}

// The tag test keeps a second list from opening over the first, and without the heading's toggle
// there is no place to open one.
void DialogSceneTeam::ClickChoseTeamClass()
{
    if (childByTag(kClassListTag) || !classToggle_)
        return;
    // Half the list's width of 240 is taken from the toggle's middle, so the list hangs centred
    // from its lower edge: with a toggle 190 wide it reaches from -25 to 215 in the toggle's own
    // coordinates.
    const Vec2 topLeft = classToggle_->toWorld({classToggle_->width() / 2 - 120, 0});
    ui::add(this, CCChoseTeamClassLayer::create(menuPriority() - 500, *this, topLeft), {.tag = kClassListTag});
}

// Returns the purpose heading to its closed face. There is nothing to do once another tab has
// replaced the headings.
void DialogSceneTeam::closeClassToggle()
{
    if (!classToggle_)
        return;
    classToggle_->setSelectedIndex(0);
    classToggle_->unselected();
}

// Takes an entry counted from 1 and answers whether the choice was sent. The team is checked
// before the captaincy, so someone without a team gets the tip that fits. The request carries the
// purpose's text, not its number.
bool DialogSceneTeam::choseTeamClass(int entry)
{
    if (!hasTeam()) {
        ui::tip(kNoTeam);
        return false;
    }
    if (!captain_) {
        ui::tip(kNotCaptain);
        return false;
    }
    const std::string purpose = text(TextId{entry, TextTable::TeamClass});
    VXGameTeamMgr::getInstance()->send_req_teamopt(vx::TEAM_OPT_SET_LABEL, 0, 0, 0, purpose.c_str());
    closeClassToggle();
    return true;
}

// Redraws the open tab after a change of the team, then brings the toggle in line with it. For
// kTeamChanged the redraw is enough, and the toggle and status_ stay as they are.
void DialogSceneTeam::onEnterTeamSuccess(int mode)
{
    // Has to come before the rebuild: initTab1 disables the button again when it draws a team, and
    // would otherwise be overruled here.
    if (auto* create = bottomMenu_->childByTag<engine::MenuItem>(kCreateTag))
        create->setEnabled(true);
    if (tab_ == kOwnTeam)
        initTab1();
    else if (tab_ == kNearbyTeams)
        initTab2();
    else if (table_) {
        players_.clear();
        table_->reloadData();
    }
    if (mode == VXGameTeamMgr::kTeamChanged)
        return;
    if (mode == VXGameTeamMgr::kLeftTeam)
        setToggleShown(true);
    // The window's own flip sends nothing.
    armed_ = false;
    // Takes over the team's status only when it is set and differs. If the window holds 1 and the
    // team says 0, status_ becomes 0 and the toggle goes to index 1.
    if (ownTeam().has_teamstatus() && ownTeam().teamstatus() != status_) {
        status_ = ownTeam().teamstatus();
        toggle_->setSelectedIndex(status_ == kAllowed ? 0 : 1);
    }
    // Armed again only after the toggle has turned; without this the player's later taps would be
    // ignored.
    armed_ = true;
}
