/*
 * Shows the gang's enemies and their members in two scrolling lists that a single kind of server
 * answer fills. The frame is built first with two empty tagged areas, then the observers are
 * registered and the request goes out; each rsp_enemy_gang that comes back empties both areas and
 * builds their rows again. Taps on the bar and in the rows meet in ClickBtnCallBack, which picks
 * the action by the button's tag and takes the ids that the row's button carries. The dialog keeps
 * no copy of the answer, so what a row needs later is held by its own button.
 */
#include "SceneDialog/gang/DialogGangWar.h"

#include "ControlExt/CCHelpLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "SceneDialog/gang/DialogSceneGang.h"
#include "dialogs/gang/DialogAddEnemyGang.h"
#include "engine/ScrollView.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Text.h"
#include "logic/gang/GangRules.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "proto/msg_gang.pb.h"

#include <fmt/format.h>

#include <unordered_map>

namespace {

using Member = VXGamePlayerObjGangMember;
using Enemy = vx::obj_enemy_gang;
using EnemyMember = vx::obj_enemy_member;

constexpr TextId kWar{410};
constexpr TextId kDrop{218};
constexpr TextId kTrace{412};
constexpr TextId kAtWar{413};
constexpr TextId kHours{300};
constexpr TextId kOffline{766};
constexpr TextId kAbout{872};
// Base of a run of texts: postTitle adds the member's class to it, so class 2 reads text 371.
constexpr TextId kPostTitles{369};
constexpr TextId kNoPost{375};
constexpr TextId kHelp{26, TextTable::Help};

constexpr float kHeaderMiddle = 545;
// The enemy area shows three rows of 171.6 / 3 = 57.2 each, the member area four of 211.6 / 4 =
// 52.9; the rebuild methods derive their row heights from the areas, so a change here resizes the
// rows too.
constexpr float kEnemyAreaHeight = 171.6f;
constexpr float kBarHeight = 71.5f;
constexpr float kMemberAreaHeight = kEnemyAreaHeight + 40;
// Column middles, shared by the header and the rows below it, which keeps titles and words in
// line.
constexpr float kEnemyX[] = {76.7f, 228.8f, 387.4f, 526.5f, 700.7f};
constexpr float kMemberX[] = {76.7f, 252.2f, 414.7f, 569.4f, 737.1f};
constexpr engine::Color kInk{107, 67, 39};
constexpr engine::Color kAwayInk{120, 120, 120};
constexpr engine::Color kLightInk{255, 248, 222};

VXGamePlayerGang& gangData()
{
    return roleData<VXGamePlayerGang>();
}

// Clears the area of a tag so that a repeated answer does not lay new rows over the old ones.
// Gives null when the frame has no such child, and the callers then draw nothing.
engine::Node* emptied(engine::Node& frame, int tag)
{
    auto* area = frame.childByTag(tag);
    if (area)
        area->removeAllChildren();
    return area;
}

// The class is an offset into the run of titles; a member sent without one gets the text for no
// post.
std::string postTitle(const EnemyMember& member)
{
    if (!member.has_class_())
        return text(kNoPost);
    return text(kPostTitles + static_cast<int>(member.class_()));
}

} // namespace

DialogGangWar::DialogGangWar(int level) : DialogSceneComm(level)
{
    // The trace answer is taken by a message handler here, while the other answers come through
    // observers of the role's gang data, registered in initScene.
    registrations().handlers().on(this, &DialogGangWar::rspEnemyMemberTrace);
}

void DialogGangWar::keyBackClicked()
{
    if (GameComm::isExistWaitDialog())
        return;
    ui::play(ui::Sound::Close);
    close();
}

DialogGangWar* DialogGangWar::create(int level, DialogSceneGang& window)
{
    auto* dialog = engine::make<DialogGangWar>(level);
    // The frame has to exist before initScene puts areas and bars into it, so initSelf comes
    // first; if it fails, initScene is not run and the result is null.
    return dialog->initSelf("gang/bpyz.png", true, {890, 615}) && dialog->initScene(window) ? dialog : nullptr;
}

DialogGangWar* DialogGangWar::open(int level, DialogSceneGang& window)
{
    return ui::openDialog(create(level, window));
}

bool DialogGangWar::initScene(DialogSceneGang& window)
{
    window_ = &window;
    // The areas must stand before an answer arrives: rebuildEnemies and rebuildMembers find them
    // by tag and return without drawing if they are missing.
    buildFrame();
    auto& gang = gangData();
    registrations() +=
        gang.setObsever(MakeDelegate(this, &DialogGangWar::onRspEnemyGang), VXGamePlayerGang::kEnemyGang);
    registrations() +=
        gang.setObsever(MakeDelegate(this, &DialogGangWar::onRspOptEnemyGang), VXGamePlayerGang::kOptEnemy);
    // Sent after both enemy observers are in place, so that the answer finds someone to take it.
    gang.sendMsgEnemyGang();
    setBackKeyEnabled(false);
    registrations() += gang.appendMygangObservers(MakeDelegate(this, &DialogGangWar::onRspMyGang));
    return true;
}

void DialogGangWar::buildFrame()
{
    auto& frame = this->frame();
    const engine::Size strip = ui::pictureSize("achieve/nameBg.png");
    const float left = (frame.width() - strip.width) / 2;
    // The vector's size before each push is the index of the column's position: title6 takes
    // kEnemyX[0], title18 takes kEnemyX[1]. The picture list must therefore not be longer than the
    // array of positions.
    std::vector<ui::Column> enemyColumns;
    for (const int number : {6, 18, 7, 10, 12})
        enemyColumns.push_back({kEnemyX[enemyColumns.size()], fmt::format("achieve/title{}.png", number)});
    ui::header(frame, {.size = strip, .columns = enemyColumns, .at = {frame.width() / 2, kHeaderMiddle}});
    // From here y is the lower edge of the part last placed and moves down the frame. With a strip
    // 40 high the enemy area starts at 545 - 20 - 171.6 = 353.4, the bar at 281.9 and the member
    // area at 281.9 - 40 - 211.6 = 30.3.
    float y = kHeaderMiddle - strip.height / 2 - kEnemyAreaHeight;
    ui::layer(frame, {.size = ui::Size{strip.width, kEnemyAreaHeight}, .tag = kEnemyAreaTag, .at = {left, y}});

    y -= kBarHeight;
    auto* bar = ui::bottomBar(frame, {.size = ui::Size{strip.width, kBarHeight}, .at = {left, y}});
    auto* menu = ui::menu(bar, {.size = bar->size(), .priority = menuPriority() - 1});
    // The add button needs a record of the player in the gang with a post above ordinary; a player
    // whose record is not found gets none. This is settled once, when the frame is built.
    const Member* own = gangData().getGangMember(ownUserId(), ownPlayerId());
    if (own && own->gangClass != Member::kOrdinary)
        ui::button(menu, {.skin = ui::kBtn4,
                          .picture = "gang/add.png",
                          .tag = kAddTag,
                          .at = bar->center(),
                          .sound = ui::Sound::None,
                          .onTap = [this](engine::MenuItem& item) { ClickBtnCallBack(item); }});
    auto* help = ui::button(menu, {.skin = ui::kHelpBtn,
                                   .tag = kHelpTag,
                                   .sound = ui::Sound::None,
                                   .onTap = [this](engine::MenuItem& item) { ClickBtnCallBack(item); }});
    // Placed after creation because its own width is needed: its left edge lies 32 from the bar's,
    // and the caption then starts 2 past its right edge.
    help->setPosition({help->width() / 2 + 32, bar->height() / 2});
    // The light caption carries a dark shadow over the bar's mid tone.
    ui::label(bar, text(kAbout),
              {.size = 22,
               .color = kLightInk,
               .shadow = true,
               .at = {help->box().right() + 2, bar->height() / 2},
               .anchor = ui::kLeft});

    std::vector<ui::Column> memberColumns;
    for (const int number : {1, 22, 26, 25, 12})
        memberColumns.push_back({kMemberX[memberColumns.size()], fmt::format("achieve/title{}.png", number)});
    ui::header(frame, {.size = strip, .columns = memberColumns, .at = {frame.width() / 2, y - strip.height / 2}});
    y -= strip.height + kMemberAreaHeight;
    ui::layer(frame, {.size = ui::Size{strip.width, kMemberAreaHeight}, .tag = kMemberAreaTag, .at = {left, y}});
}

bool DialogGangWar::onRspEnemyGang(const vx::rsp_enemy_gang& answer)
{
    // Both lists come from the same answer, and the member rows look up their gang names among its
    // gangs, so the two are always rebuilt together.
    rebuildEnemies(answer);
    rebuildMembers(answer);
    return true;
}

void DialogGangWar::rebuildEnemies(const vx::rsp_enemy_gang& answer)
{
    auto* area = emptied(frame(), kEnemyAreaTag);
    if (!area)
        return;
    const float rowHeight = area->height() / 3;
    const int count = answer.enemygan_size();
    // As tall as all rows together and without a parent until ui::scroll takes it at the end. Rows
    // count down from the top: with five gangs the layer is 286 high and row 0 lies at 286 - 57.2
    // = 228.8.
    auto* rows = ui::layer(nullptr, {.size = ui::Size{area->width(), rowHeight * static_cast<float>(count)}});
    for (int i = 0; i < count; ++i) {
        const Enemy& enemy = answer.enemygan(i);
        auto* row = ui::colorLayer(rows, i % 2 == 0 ? ui::kTanRows.even : ui::kTanRows.odd,
                                   {.size = ui::Size{area->width(), rowHeight},
                                    .tag = enemy.gangid(),
                                    .at = {0, rows->height() - rowHeight * static_cast<float>(i + 1)}});
        const float middle = rowHeight / 2;
        const std::string texts[] = {enemy.name(), std::to_string(enemy.gangranking()), enemy.chairmanname(),
                                     std::to_string(enemy.hasmember())};
        for (int c = 0; c < 4; ++c)
            ui::label(row, texts[c], {.size = 18, .color = kInk, .at = {kEnemyX[c], middle}, .anchor = ui::kMiddle});
        // A running war takes the fifth column for its remaining hours and skips the buttons, so
        // this row offers neither a second declaration nor a drop. An end time that is unset or
        // zero means no war.
        if (enemy.has_endwartime() && enemy.endwartime() > 0) {
            ui::label(row, fmt::format("{}{}{}", text(kAtWar), gang::warHoursLeft(enemy.endwartime()), text(kHours)),
                      {.size = 18, .color = kInk, .at = {kEnemyX[4], middle}, .anchor = ui::kMiddle});
            continue;
        }
        // Copied because the buttons capture it by value: a tap comes long after this call, when
        // the reference into the answer can no longer be relied on.
        const int gangId = enemy.gangid();
        // The menu begins halfway between the fourth and fifth columns, at (526.5 + 700.7) / 2 =
        // 613.6, and runs to the row's end; the two buttons stand side by side in it with a gap of
        // 5.
        auto* menu = ui::menu(row, {.size = ui::Size{row->width() - (kEnemyX[3] + kEnemyX[4]) / 2, rowHeight},
                                    .tag = gangId,
                                    .at = {(kEnemyX[3] + kEnemyX[4]) / 2, 0},
                                    .priority = menuPriority() - 1});
        auto* war =
            ui::button(menu, {.skin = ui::kBtn3,
                              .caption = text(kWar),
                              .fontSize = 18,
                              .color = kInk,
                              .tag = kWarTag,
                              .sound = ui::Sound::None,
                              .onTap = [this, gangId](engine::MenuItem& item) { ClickBtnCallBack(item, gangId); }});
        war->setPosition({war->width() / 2, middle});
        auto* drop =
            ui::button(menu, {.skin = ui::kBtn3,
                              .caption = text(kDrop),
                              .fontSize = 18,
                              .color = kInk,
                              .tag = kDropTag,
                              .sound = ui::Sound::None,
                              .onTap = [this, gangId](engine::MenuItem& item) { ClickBtnCallBack(item, gangId); }});
        drop->setPosition({war->box().right() + 5 + drop->width() / 2, middle});
    }
    ui::scroll(area, rows, {.size = area->size(), .priority = menuPriority() - 2});
}

void DialogGangWar::rebuildMembers(const vx::rsp_enemy_gang& answer)
{
    auto* area = emptied(frame(), kMemberAreaTag);
    if (!area)
        return;
    const float rowHeight = area->height() / 4;
    const int count = answer.enemymember_size();
    auto* rows = ui::layer(nullptr, {.size = ui::Size{area->width(), rowHeight * static_cast<float>(count)}});
    // The name of each gang of the answer, the first where an id comes twice.
    std::unordered_map<int, const std::string*> gangNames;
    // The map holds pointers into the answer, so it must not be kept beyond this call.
    for (const Enemy& gang : answer.enemygan())
        gangNames.emplace(gang.gangid(), &gang.name());
    for (int i = 0; i < count; ++i) {
        const EnemyMember& member = answer.enemymember(i);
        auto* row = ui::colorLayer(rows, i % 2 == 0 ? ui::kTanRows.even : ui::kTanRows.odd,
                                   {.size = ui::Size{area->width(), rowHeight},
                                    .at = {0, rows->height() - rowHeight * static_cast<float>(i + 1)}});
        // A last login time of zero marks a member who is on line. The field must also be present,
        // since an unset one could read as zero by default and pass for on line; such a member
        // counts as off line.
        const bool online = member.has_last_login_time() && member.last_login_time() == 0;
        const engine::Color ink = online ? kInk : kAwayInk;
        const float middle = rowHeight / 2;
        if (online) {
            const int gangId = member.gangid();
            const int userId = member.userid();
            const int playerId = member.playerid();
            ui::button(row, {.skin = ui::kBtn3,
                             .caption = text(kTrace),
                             .fontSize = 18,
                             .color = kInk,
                             .tag = kTraceTag,
                             .at = {kMemberX[4], middle},
                             .priority = menuPriority() - 1,
                             .sound = ui::Sound::None,
                             .onTap = [this, gangId, userId, playerId](engine::MenuItem& item) {
                                 ClickBtnCallBack(item, gangId, userId, playerId);
                             }});
        } else {
            ui::label(row, text(kOffline),
                      {.size = 18, .color = ink, .at = {kMemberX[4], middle}, .anchor = ui::kMiddle});
        }
        const auto column = [&](int c, const std::string& words) {
            ui::label(row, words, {.size = 18, .color = ink, .at = {kMemberX[c], middle}, .anchor = ui::kMiddle});
        };
        if (member.has_nickname())
            column(0, member.nickname());
        // A member whose gang is not among the answer's enemies keeps an empty gang column.
        if (const auto found = gangNames.find(member.gangid()); found != gangNames.end())
            column(1, *found->second);
        column(2, postTitle(member));
        if (member.has_fightvalue())
            column(3, std::to_string(member.fightvalue()));
    }
    ui::scroll(area, rows, {.size = area->size(), .priority = menuPriority() - 2});
}

void DialogGangWar::ClickBtnCallBack(engine::Node& sender, int gangId, int userId, int playerId)
{
    // The buttons are made with Sound::None because the click is played here for all of them; a
    // sound of their own would be heard as well.
    ui::play(ui::Sound::Click);
    switch (sender.tag()) {
    case kAddTag:
        return onClickAdd();
    case kWarTag:
        gangData().sendMsgOptEnemyGang(gangId, vx::req_opt_enemygang::OPT_WAR);
        return;
    case kDropTag:
        gangData().sendMsgOptEnemyGang(gangId, vx::req_opt_enemygang::OPT_DEL);
        return;
    case kTraceTag:
        gangData().sendMsgEnemyGangMemberTrace(gangId, userId, playerId);
        return;
    case kHelpTag:
        return onClickHelp(sender);
    default:
        return;
    }
}

void DialogGangWar::onClickAdd()
{
    // The picker receives its own list by move, so it does not depend on the window staying open.
    // If the window has already closed, the list is empty.
    std::vector<VXGamePlayerObjGang> gangs;
    if (window_)
        gangs = window_->gangList();
    DialogAddEnemyGang::open(*this, level() + 1, std::move(gangs));
}

void DialogGangWar::onClickHelp(engine::Node& button)
{
    auto* help = CCHelpLayer::create(level() + 1, kHelp);
    if (!help)
        return;
    // The button sits deep inside the bar's menu while the help layer is added to the dialog
    // itself, so the point goes through world coordinates. A button 40 wide with its middle at
    // world (100, 80) puts the help at (140, 80), turned into the dialog's own space.
    const engine::Vec2 middle = button.toWorld(button.center());
    ui::add(this, help, {.at = toLocal({middle.x + button.width(), middle.y}), .z = 10});
}

bool DialogGangWar::onRspOptEnemyGang(const vx::rsp_opt_enemygang& answer)
{
    // Only the tip is shown; the rows stay as they are until the next rsp_enemy_gang rebuilds
    // them.
    if (answer.has_tip())
        ui::tip(answer.tip());
    return true;
}

void DialogGangWar::rspEnemyMemberTrace(const vx::rsp_enemygangmember_trace& answer)
{
    // A result other than 0, or an answer without a description, shows nothing.
    if (answer.result() == 0 && answer.has_desc())
        ui::tip(answer.desc());
}

bool DialogGangWar::onRspMyGang(const vx::rsp_my_gang&)
{
    // Asks the role's data rather than the answer, and closes once the player has no gang, as the
    // enemies belong to it.
    if (!gangData().getMyGang())
        close();
    return true;
}
