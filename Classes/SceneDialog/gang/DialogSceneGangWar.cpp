// The gang-war view of the gang window: the war as the server describes it, enrolment by the officers, and the way to
// the war's NPC for an enrolled gang.

#include "ControlExt/CCHelpLayer.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "SceneDialog/gang/DialogSceneGang.h"
#include "engine/ScrollView.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/gm_articles/GameArticles.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/map/VXGameMapMgr.h"
#include "proto/msg_gangwar.pb.h"

#include <fmt/format.h>

namespace {

using Member = VXGamePlayerObjGangMember;

constexpr TextId kSpend{548};
constexpr TextId kActivity{419};
constexpr TextId kNotEnough{122};
constexpr TextId kNeeds{777};
constexpr TextId kToEnrol{738};
constexpr TextId kRules{739};
constexpr TextId kOfficersOnly{755};
constexpr TextId kOnWarMap{922};
constexpr TextId kWarHelp{11, TextTable::Help};

// A map mode, not a map id: onClickTravel hands it to isSameMapMode together with the id of the
// current map.
constexpr int kWarMapMode = 304;
constexpr float kPanelHeight = 390;
constexpr engine::Size kInfoBox{445, 155};
// Follows kInfoBox, so resizing the box resizes the text: 445 - 26 = 419 wide and 155 - 18 = 137
// high.
constexpr engine::Size kInfoText{kInfoBox.width - 26, kInfoBox.height - 18};
constexpr engine::Color kLightInk{255, 248, 222};

VXGamePlayerGang& gangData()
{
    return roleData<VXGamePlayerGang>();
}

// Gives an empty string when the catalogue or the article is missing, so the enrolment messages
// still come out, only without the name.
std::string articleName(int articleId)
{
    const auto* catalogue = GameArticlesMgr::getInstance();
    const auto* article = catalogue ? catalogue->findArticles(articleId) : nullptr;
    return article ? article->getName() : std::string();
}

// Joins the tip2 lines into one rich text and fits it to the box. Text up to 137 high is placed
// directly; taller text goes into a scroll view of that size. No lines leave the box empty.
void placeInfo(engine::Node& box, const vx::obj_gang_war& war, int priority)
{
    std::string lines;
    for (const auto& line : war.tip2())
        lines += line + "\r\n";
    if (lines.empty())
        return;
    // Created without a parent because its height decides where it goes: into the scroll view or
    // straight into the box.
    auto* info = ui::richText(nullptr, lines, {.size = 22, .box = kInfoText, .spacing = 2});
    if (info->height() > kInfoText.height) {
        auto* view = ui::scroll(box, info,
                                {.size = kInfoText, .at = ui::kCentered, .anchor = ui::kMiddle, .priority = priority});
        (void)view;
        return;
    }
    // Short text hangs 5 below the top edge: a text 100 high in the box of 155 gets y = 155 - 5 -
    // 100 = 50.
    ui::add(box, info, {.at = {13, box.height() - 5 - info->height()}});
}

} // namespace

// Runs twice for one visit. Without an answer it draws the bare panel and asks the server; the
// reply comes back through onRspGangWar, which calls it again with the answer to draw the panel
// anew with the war in it.
void DialogSceneGang::initWar(const vx::rsp_gang_war* answer)
{
    // Choosing the view while it is already open neither wipes what is shown nor sends a second
    // request.
    if (!answer && view_ == kWarView)
        return;
    view_ = kWarView;
    clearContent();
    auto& content = *contentNode_;
    const float top = content.height();
    // The header takes the top 39 of the content, centred at half that. buildWarPanel subtracts
    // the same 39, so the two must change together.
    ui::header(content, {.size = ui::Size{content.width(), 39}, .at = {content.width() / 2, top - 19.5f}});
    buildWarPanel(content, answer);
    // Asked for only when there was no answer; asking after an answer too would make each reply
    // trigger the next request.
    if (!answer)
        onReqGangWar();
}

// Builds for three states: no war known (frame and help only), an enrolled gang (the way to the
// NPC) and a gang not enrolled (the enrol button or a notice). Title, band, info box and bullet
// each take their height from the box of the piece above, so they must be created in this order,
// and moving one moves those below it.
void DialogSceneGang::buildWarPanel(engine::Node& content, const vx::rsp_gang_war* answer)
{
    // The bottom bar later gets whatever the header and panel leave: with content 500 high, the
    // panel's y is 500 - 39 - 390 = 71 and the bar is 71 high.
    const float panelTop = content.height() - 39;
    auto* panel =
        ui::node(content, {.size = ui::Size{content.width(), kPanelHeight}, .at = {0, panelTop - kPanelHeight}});
    ui::sprite(panel, "gang/warbg.jpg", {.stretch = panel->size(), .at = ui::kCentered});
    ui::sprite(panel, "commFrame/light2.png",
               {.stretch = {panel->width(), 0}, .at = {panel->width() / 2, kPanelHeight}, .anchor = ui::kTop});
    auto* title =
        ui::sprite(panel, "gang/wartitle.png", {.at = {panel->width() / 2 - 20, kPanelHeight - 3}, .anchor = ui::kTop});
    auto* band =
        ui::sprite(panel, "gang/bg_1.png", {.at = {panel->width() / 2, title->box().y - 5}, .anchor = ui::kTop});
    // Null both before the answer and when the answer carries no war, so the code below needs just
    // one test.
    const vx::obj_gang_war* war = answer && answer->has_gangwar() ? &answer->gangwar() : nullptr;
    if (war)
        ui::label(band, war->tip1(), {.size = 20, .color = kLightInk, .at = ui::kCentered});

    auto* box = ui::panel(panel, "commFrame/bg_info.png",
                          {.size = kInfoBox, .at = {panel->width() / 2, band->box().y - 5}, .anchor = ui::kTop});
    if (war)
        placeInfo(*box, *war, menuPriority() - 1);
    auto* bullet =
        ui::sprite(panel, "login/normal.png", {.at = {panel->width() / 2 - 85, box->box().y - 10}, .anchor = ui::kTop});
    if (war)
        ui::label(panel, war->tip3(),
                  {.size = 22,
                   .color = kLightInk,
                   .at = {bullet->box().right(), bullet->box().center().y},
                   .anchor = ui::kLeft});

    auto* bar = ui::bottomBar(content, {.size = ui::Size{content.width(), panel->y()}, .blackLine = true});
    auto* menu = ui::menu(bar, {.size = bar->size(), .tag = kButtonRowTag, .priority = menuPriority() - 1});
    const auto tap = [this](engine::MenuItem& item) { MenuClickCallBack(item); };
    const engine::Vec2 middle = bar->center();
    if (war && war->enroll()) {
        // The ids are kept for onClickTravel, which runs later, when the answer is no longer at
        // hand. A field the server did not send is not copied.
        if (war->has_mapid())
            warMapId_ = war->mapid();
        if (war->has_npcid())
            warNpcId_ = war->npcid();
        warActivityId_ = war->activityid();
        ui::button(menu, {.skin = ui::kBtn4,
                          .picture = "gang/qw.png",
                          .tag = kTravelTag,
                          .at = middle,
                          .sound = ui::Sound::None,
                          .onTap = tap});
        ui::sprite(panel, "gang/roll.png", {.at = {740, kPanelHeight}, .anchor = ui::kTop});
    } else if (war) {
        // The lookup can find no member; that player is treated like an ordinary member and sees
        // the notice instead of the button.
        const Member* own = gangData().getGangMember(ownUserId(), ownPlayerId());
        if (own && (own->gangClass == Member::kChairman || own->gangClass == Member::kDeputy))
            ui::button(menu, {.skin = ui::kBtn4,
                              .picture = "gang/bm.png",
                              .tag = kEnrolTag,
                              .at = middle,
                              .sound = ui::Sound::None,
                              .onTap = tap});
        else
            ui::label(bar, text(kOfficersOnly),
                      {.size = 22, .color = engine::kRed, .at = middle, .anchor = ui::kMiddle});
        ui::sprite(panel, "gang/unroll.png", {.at = {740, kPanelHeight}, .anchor = ui::kTop});
    }
    auto* help = ui::button(menu, {.skin = ui::kHelpBtn, .tag = kWarHelpTag, .sound = ui::Sound::None, .onTap = tap});
    // Placed after creation because the position needs the button's own width: half of it plus 32
    // keeps a margin of 32 on the left.
    help->setPosition({help->width() / 2 + 32, middle.y});
    // The light caption carries a dark shadow over the bar's mid tone.
    ui::label(bar, text(kRules),
              {.size = 22,
               .color = kLightInk,
               .shadow = true,
               .at = {help->box().right() + 2, middle.y},
               .anchor = ui::kLeft});
}

// A player without a gang still asks, with gang id 0.
void DialogSceneGang::onReqGangWar()
{
    const VXGamePlayerObjGang* gang = gangData().getMyGang();
    auto request = ownRequest<vx::req_gang_war>();
    request.set_gangid(gang ? gang->gangId : 0);
    send(request);
}

void DialogSceneGang::onReqGangWarEnroll()
{
    const VXGamePlayerObjGang* gang = gangData().getMyGang();
    auto request = ownRequest<vx::req_gangwar_enroll>();
    request.set_gangid(gang ? gang->gangId : 0);
    send(request);
}

// A reply may arrive after the player has moved to another view; drawing it then would replace
// that view.
void DialogSceneGang::onRspGangWar(const vx::rsp_gang_war& answer)
{
    if (view_ == kWarView)
        initWar(&answer);
}

void DialogSceneGang::onRspGangWarEnroll(const vx::rsp_gangwar_enroll& answer)
{
    if (answer.has_tip())
        ui::tip(answer.tip());
}

// Offers one of two ways to pay. Gang activity at or above the configured value is spent; below
// it, articles are asked for. With a value of 500, an activity of 500 spends activity and 499
// needs articles. No gang counts as activity 0. The price is only told here: the request carries
// just the gang id.
void DialogSceneGang::onClickEnrol()
{
    const auto& conf = *VXGameConf::getInstance();
    const int free = conf.getParam("gangwarenrollactvalue");
    const VXGamePlayerObjGang* gang = gangData().getMyGang();
    const int activity = gang ? gang->activeValue : 0;
    std::string question;
    if (activity >= free) {
        question = fmt::format("{}{}{}{}?", text(kSpend), free, text(kActivity), text(kToEnrol));
    } else {
        const articleItem price{conf.getParam("gangwarenrollarticlesid"), conf.getParam("gangwarenrollarticlesicount")};
        const std::string name = articleName(price.id);
        // Checked before asking, so a player short of articles gets a tip naming the price and no
        // question to confirm.
        if (!GameComm::JudgeArticlesIsEoungh(std::span(&price, 1))) {
            return ui::tip(fmt::format("{}{}{},{}{}{}{}", text(kActivity), text(kNotEnough), free, text(kNeeds),
                                       price.count, name, text(kToEnrol)));
        }
        question = fmt::format("{}{}{},{}{}{}{}?", text(kActivity), text(kNotEnough), free, text(kSpend), price.count,
                               name, text(kToEnrol));
    }
    ui::ask({.text = question, .size = ui::Size{390, 260}, .parent = this, .owner = this, .onOk = [this] {
                 ClickGaneWarEnrollBtn();
             }});
}

void DialogSceneGang::ClickGaneWarEnrollBtn()
{
    onReqGangWarEnroll();
}

// Walks the player to the war's NPC and closes the window. On a map of the war's mode already, it
// only says so.
void DialogSceneGang::onClickTravel()
{
    const auto* map = CCMyMap::shareMyMap(false);
    if (map && GameComm::isSameMapMode(map->getCurMapId(), kWarMapMode))
        return ui::tip(kOnWarMap);
    int mapId = warMapId_;
    int npcId = warNpcId_;
    // One missing id replaces both, so that map and NPC come from the same source: map 12 with NPC
    // 0 takes both from the activity.
    if (mapId == 0 || npcId == 0) {
        const auto* info = VXGameActivityMgr::getInstance()->getInfoById(warActivityId_);
        if (!info)
            return;
        mapId = info->getMapId();
        npcId = info->getNpcId();
    }
    // The walk needs the NPC's point on the map; without a known NPC the window stays open.
    const VXGameMapNpc* npc = VXGameMapMgr::getInstance()->findMapNpc(mapId, npcId);
    if (!npc)
        return;
    if (auto* player = CCMyPlayer::getMyPlayer(false))
        player->MoveToAddr(mapId, npcId, npc->point, -1);
    close();
}

void DialogSceneGang::onClickWarHelp(engine::Node& button)
{
    auto* help = CCHelpLayer::create(level() + 1, kWarHelp);
    if (!help)
        return;
    // The button sits in the bar's menu while the help layer is added to this window, so the
    // position goes through world coordinates. The layer is centred on the button and set one
    // button height above its middle.
    const engine::Vec2 middle = button.toWorld(button.center());
    ui::add(this, help, {.at = toLocal({middle.x - help->width() / 2, middle.y + button.height()}), .z = 10});
}
