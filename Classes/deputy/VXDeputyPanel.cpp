#include "deputy/VXDeputyBase.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/hud/CCTaskZhuizhong.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCNpcControl.h"
#include "SceneDialog/team/DialogSceneTeam.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/team/VXGameTeamMgr.h"
#include "proto/obj_team.pb.h"

namespace act = engine::act;
using engine::Node;
using engine::Vec2;

namespace {

constexpr TextId kExit{140};
constexpr TextId kRefresh{143};
constexpr TextId kNoTeamsWhileFallen{921};
constexpr TextId kNoTeamsHere{925};

constexpr ui::Size kPanelSize{230, 355};
constexpr ui::Size kBoxSize{230, 275};
constexpr Vec2 kBoxCenter{115, 167.5f};
constexpr float kSlideSpeed = 360;
constexpr int kScrollPriority = -129;

const char* traceTitleOf(VXDeputyBase::e_Deputy_Type type)
{
    switch (type) {
    case VXDeputyBase::kPetIsland:
        return "task/plxj.png";
    case VXDeputyBase::kGangWar:
        return "task/zsd.png";
    case VXDeputyBase::kIce:
        return "task/bysl.png";
    case VXDeputyBase::kHiddenCity:
        return "task/bsmc.png";
    default:
        return "task/act_s.png";
    }
}

engine::MenuItem* createTab(std::string_view name, engine::MenuCallback onTap)
{
    return engine::MenuItemSprite::create(
        CCCombinationSprite::create("task/btnn.png", fmt::format("task/{}_n.png", name)),
        CCCombinationSprite::create("task/btns.png", fmt::format("task/{}_s.png", name)), std::move(onTap));
}

float slideSeconds(const Node& node, float toX)
{
    return std::abs(toX - node.x()) / kSlideSpeed;
}

void slide(Node& node, float toX, float delay = 0)
{
    node.stopAllActions();
    node.runAction(act::sequence(
        {delay > 0 ? act::delay(delay) : nullptr, act::moveTo(slideSeconds(node, toX), {toX, node.y()})}));
}

} // namespace

void VXDeputyBase::initDeputy()
{
    if (teamAllowed_) {
        initTitleTab(data_ ? Title::Tabs : Title::Team);
        data_ && !teamTabSelected_ ? initTraceList() : initTeam();
    } else if (data_) {
        initTitleTab(Title::Traces);
        initTraceList();
    }
}

// The frame

void VXDeputyBase::initTitleTab(Title title)
{
    if (panel_)
        return;
    addToggle();
    addPanel();
    if (title == Title::Tabs) {
        addTabs();
        return;
    }
    auto* plate = ui::panel(panel_, "task/btns.png", {.size = {160, 48}, .tag = kTitleTag, .at = {83, 331}});
    ui::sprite(plate, title == Title::Team ? "task/team_s.png" : traceTitleOf(type_), {.at = ui::kCentered});
}

void VXDeputyBase::addToggle()
{
    auto* item = engine::MenuItemToggle::create(
        {engine::MenuItemImage::create("task/arr_1.png", ""), engine::MenuItemImage::create("task/arr_0.png", "")},
        ui::withSound(ui::Sound::Click, [this] { ClickHideLayer(); }));
    const Vec2 corner{220 - item->width() - 4, engine::winSize().height - 155 - item->height()};
    toggle_ = ui::menu(this, {.size = item->size(), .tag = kToggleTag, .at = corner, .z = 1});
    ui::add(toggle_, item, {.at = ui::kCentered});
}

void VXDeputyBase::addPanel()
{
    const float top = toggle_->y() + toggle_->height();
    panel_ = ui::layer(this, {.size = kPanelSize, .tag = kPanelTag, .at = {0, top - kPanelSize.height}});
    ui::panel(panel_, "task/zbg.png", {.size = kBoxSize, .at = kBoxCenter});
    contentBox_ = ui::node(panel_, {.size = kBoxSize, .tag = kContentBoxTag, .at = kBoxCenter, .anchor = ui::kMiddle});
}

void VXDeputyBase::addTabs()
{
    auto* traces = createTab("act", [this] { ClickMapBtn(); });
    auto* team = createTab("team", [this] { ClickTeamBtn(); });
    const auto [width, height] = traces->size();
    auto* tabs = ui::menu<CCMenuSimple>(
        panel_, {.size = ui::Size{2 * width + 10, height}, .tag = kTitleTag, .at = {0, kPanelSize.height - height}});
    tabs->isClickRepeat(true);
    ui::add(tabs, traces, {.at = {width / 2 + 7, height / 2}});
    ui::add(tabs, team, {.at = traces->position() + Vec2{width + 3, 0}});
    tabs->select(teamTabSelected_ ? team : traces);
}

void VXDeputyBase::ClickHideLayer()
{
    if (panelHidden_) {
        const float toggleX = kPanelSize.width - toggle_->width() - 6;
        slide(*toggle_, toggleX, slideSeconds(*panel_, 0) - slideSeconds(*toggle_, toggleX));
        slide(*panel_, 0);
    } else {
        slide(*panel_, -kPanelSize.width);
        slide(*toggle_, 0);
    }
    panelHidden_ = !panelHidden_;
}

bool VXDeputyBase::ccTouchBegan(const engine::Touch& touch)
{
    if (!panel_)
        return false;
    const engine::Rect area = panelHidden_ ? engine::Rect{toggle_->position() - toggle_->center(), toggle_->size()}
                                           : engine::Rect{panel_->position(), panel_->size()};
    return area.contains(touch.location);
}

void VXDeputyBase::ClickMapBtn()
{
    if (std::exchange(teamTabSelected_, false))
        initTraceList();
}

void VXDeputyBase::ClickTeamBtn()
{
    if (!std::exchange(teamTabSelected_, true))
        initTeam();
    else if (type_ == kGangWar && CCMyPlayer::getMyPlayer()->hasStatusLabel())
        ui::tip(kNoTeamsWhileFallen);
    else
        DialogSceneTeam::open(DialogSceneTeam::kOwnTeam);
}

// The goals

void VXDeputyBase::initTraceList()
{
    freshData_ = false;
    if (!panel_ || !data_)
        return;

    contentBox_->removeAllChildren();
    auto* rows = ui::menu<CCMenuSimple>(nullptr);
    rows->isClickRepeat(true);
    rows->setKeepSelection(false);

    const float width = kBoxSize.width - 5;
    float height = 0;
    for (const VXObjDeputyTrace& trace : data_->traces) {
        Node* row = ui::add(rows, createTraceRow(trace), {.at = {width / 2, -height}, .anchor = ui::kTop});
        height += row->height();
    }
    for (const auto& row : rows->children())
        row->setY(row->y() + height);
    rows->setSize({width, height});

    showTraceRows(*rows);
    addButtonRow();
}

Node* VXDeputyBase::createTraceRow(const VXObjDeputyTrace& trace)
{
    auto* words = ui::richText(nullptr, trace.tracetip, {.color = {209, 207, 184}, .box = {155, 22}, .spacing = 1});
    const int lines = wholePart(words->height() / 23);
    auto* row = ui::button(nullptr, {.size = {kBoxSize.width, 50 + (lines - 1) * 22},
                                     .sound = ui::Sound::Click,
                                     .onTap = [this, trace] { ClickTrace(trace); }});

    const float middle = row->height() / 2;
    const auto* bullet = ui::sprite(row, "task/dian.png", {.at = {15, middle}, .anchor = ui::kLeft});
    ui::add(row, words, {.at = {15 + bullet->width() + 10, middle}, .anchor = ui::kLeft});
    ui::panel(row, "task/line.png", {.size = {202, 10}, .at = {row->width() / 2, 0}});
    return row;
}

void VXDeputyBase::showTraceRows(CCMenuSimple& rows)
{
    const ui::Size view{rows.width(), kBoxSize.height - 8};
    const float left = (kBoxSize.width - view.width) / 2;
    if (rows.height() <= view.height)
        ui::add(contentBox_, &rows, {.at = {left, kBoxSize.height - 4 - rows.height()}});
    else
        rows.setClipNode(ui::scroll(contentBox_, &rows, {.size = view, .at = {left, 4}, .priority = kScrollPriority}));
}

// The white captions carry a dark shadow: the light gold button also bears other windows' dark captions.
void VXDeputyBase::addButtonRow()
{
    constexpr ui::Size kRowSize{kBoxSize.width, 30};
    panel_->removeChild(buttonRow_);
    buttonRow_ = ui::menu(panel_, {.size = kRowSize});

    const float spread = data_->refreshTip && data_->exitTip ? kRowSize.width / 4 : 0;
    if (data_->refreshTip) {
        ui::button(buttonRow_, {.skin = ui::kBtn3,
                                .caption = text(kRefresh),
                                .shadow = true,
                                .at = ui::centered({-spread, 0}),
                                .sound = ui::Sound::Click,
                                .onTap = [this] { ClickRefreshBtn(); }});
    }
    if (data_->exitTip) {
        ui::button(buttonRow_, {.skin = ui::kBtn3,
                                .caption = text(kExit),
                                .shadow = true,
                                .at = ui::centered({spread, 0}),
                                .sound = ui::Sound::Click,
                                .onTap = [this] { ClickExitBtn(); }});
    }
}

void VXDeputyBase::ClickTrace(const VXObjDeputyTrace& trace) const
{
    if (trace.type != VXObjDeputyTrace::kWalk)
        return;

    auto& player = *CCMyPlayer::getMyPlayer();
    if (trace.npcid != 0) {
        if (const auto* npc = CCMyMap::shareMyMap()->FindNpc(trace.npcid))
            player.MoveToAddr(mapId_, trace.npcid, npc->position(), CCMyPlayer::kNone);
    } else if (trace.x != 0 || trace.y != 0) {
        player.MoveToAddr(mapId_, CCMyPlayer::kNone, {trace.x, trace.y}, CCMyPlayer::kNone);
    }
}

// The team

void VXDeputyBase::initTeam()
{
    if (!contentBox_)
        return;
    contentBox_->removeAllChildren();
    if (ownRole().isHasTeam())
        addTeammates();
    else
        addTeamButtons();
}

// A row of a third of the box for each member, from the top; a member who cannot be shown leaves no gap.
void VXDeputyBase::addTeammates()
{
    const float rowHeight = std::floor(kBoxSize.height / 3);
    int rows = 0;
    for (int index = 0; index < ownRole().getTeamData().userid_size(); ++index) {
        auto* row = TeammateItem::create(index, {kBoxSize.width, rowHeight}, contentBox_.get());
        if (row)
            ui::add(contentBox_, row, {.at = {0, kBoxSize.height - rowHeight * static_cast<float>(++rows)}});
    }
}

void VXDeputyBase::addTeamButtons()
{
    auto* menu = ui::menu(contentBox_, {.size = kBoxSize});
    const auto* create = ui::button(menu, {.skin = ui::kBtn2,
                                           .picture = "task/cteam.png",
                                           .at = {kBoxSize.width / 2, kBoxSize.height - 10},
                                           .anchor = ui::kTop,
                                           .sound = ui::Sound::Click,
                                           .onTap = [] { ClickCreateTeam(); }});
    ui::button(menu, {.skin = ui::kBtn2,
                      .picture = "task/moreteam.png",
                      .at = create->position() - Vec2{0, create->height() + 10},
                      .anchor = ui::kTop,
                      .sound = ui::Sound::None,
                      .onTap = [] { ClickMoreTeam(); }});
}

void VXDeputyBase::ClickCreateTeam()
{
    VXGameTeamMgr::getInstance()->send_req_createteam(1, nullptr);
}

void VXDeputyBase::ClickMoreTeam()
{
    const auto* map = VXGameMapMgr::getInstance()->findMap(CCMyMap::shareMyMap()->getCurMapId());
    if (map && map->has(VXGameMapData::kTeamEnter))
        DialogSceneTeam::open(DialogSceneTeam::kNearbyTeams);
    else
        ui::tip(kNoTeamsHere);
}
