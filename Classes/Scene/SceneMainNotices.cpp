// The row of notices under the world item: the running activities, and the box for reaching a level.

#include "Scene/SceneMain.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/hud/HudCommon.h"
#include "Scene/hud/WorldPtItem.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/MapPaths.h"
#include "Scene/map/OwnTeam.h"
#include "SceneDialog/gang/DialogSceneGang.h"
#include "dialogs/arena/DialogWorldBoss.h"
#include "engine/Menu.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/map/VXGameMapMgr.h"
#include "particles/ParticleEffect.h"
#include "proto/msg_receivebox.pb.h"
#include "script/VXTaskLua.h"

#include <fmt/format.h>

using engine::Node;
using engine::Vec2;

namespace {

constexpr TextId kNotFromPrison{50, TextTable::Game};
constexpr TextId kNotFromInstance{51, TextTable::Game};
constexpr TextId kActivityOver{711};
constexpr TextId kTeammateBelow{1138};
constexpr TextId kNoGangForWar{1139};
constexpr TextId kNotEnrolled{1140};
constexpr TextId kTeammateOfOtherGang{1141};
constexpr TextId kOnlyCaptain{1137};
constexpr TextId kBoxNotReady{1189};

// The values serve as activity ids, as tags of the notice buttons and as part of the picture
// names: 3 leads to activitytip_btnn_3.png.
enum Activity { kWorldBoss = 3, kTravelling = 5, kGangWar = 6, kIceWar = 7 };

// Used as the kind of notice, as the tag of its button and as the box id in the request.
constexpr int kLevelBox = 60080003;
enum LevelBoxState { kPromised = 1, kReady = 2 };

int levelBoxState()
{
    // A missing status counts as 0, which is neither of the two states, so updateLevelBox hides
    // the box.
    return ownRole().getLvTenPetStatus().value_or(0);
}

bool areNoticesOpen()
{
    return VXGameGuideMgr::getInstance()->isOpenTabId(VXGameGuideMgr::kDailyActivityTab);
}

bool hasNotice(int kind)
{
    return kind == kWorldBoss || kind == kTravelling || kind == kGangWar || kind == kIceWar;
}

// Being on the map of either war hides its notice. The other two kinds never count as taken part
// in.
bool isTakingPart(int kind)
{
    return (kind == kGangWar && hud::isOnMapOf(hud::kGangWarMap)) || (kind == kIceWar && hud::isOnMapOf(hud::kIceMap));
}

void decorate(Node& button, std::string_view nameFrame, std::string_view effectFile, Vec2 effectOffset)
{
    ui::add(button, hud::sheetSprite(nameFrame), {.at = {button.width() / 2, 0}, .anchor = ui::kTop});
    // Relative space makes the particles follow the button, which layOutNotices moves after it has
    // been decorated.
    if (auto* effect = ui::add(button, engine::ParticleEffect::create(effectFile), {.at = ui::centered(effectOffset)}))
        effect->setSpace(engine::ParticleSpace::Relative);
}

void travelTo(const VXGameObjActivityInfo& activity)
{
    auto* maps = VXGameMapMgr::getInstance();
    const auto* npc = maps->findMapNpc(activity.getMapId(), activity.getNpcId());
    // The NPC's own place is preferred; the coordinates of the activity serve only when the map
    // has no such NPC.
    const Vec2 point = npc ? npc->point : Vec2{activity.getDoX(), activity.getDoY()};
    // On the same map the player walks there; from another map a request to be conveyed is sent
    // instead.
    if (hud::currentMapId() == activity.getMapId())
        CCMyPlayer::getMyPlayer()->MoveToAddr(activity.getMapId(), npc ? npc->npcId : CCMyPlayer::kNone, point,
                                              CCMyPlayer::kNone);
    else
        maps->onReqConveryToMap(activity.getMapId(), wholePart(point.x), wholePart(point.y), true);
}

// It only warns.
void checkPartyLevels(const VXGameObjActivityInfo& activity)
{
    const auto* host = VXTaskLua::shareTaskLua();
    for (int i = 0; i < host->getTeammateCount(); ++i) {
        // Stops at the first teammate who is too low, so one tip appears however many there are.
        // With a minimum of 40 and teammates of 35 and 38, the tip ends in 40 and is shown once.
        if (host->getTeammmateLv(i) < activity.getMinLevel()) {
            ui::tip(fmt::format("{}{}", text(kTeammateBelow), activity.getMinLevel()));
            return;
        }
    }
}

void enterGangWar()
{
    switch (VXTaskLua::shareTaskLua()->getGangWarEnroll()) {
    case -1:
        ui::tip(text(kNoGangForWar));
        DialogSceneGang::open(1);
        break;
    case 0:
        ui::tip(text(kNotEnrolled));
        break;
    case -2:
        ui::tip(text(kTeammateOfOtherGang));
        break;
    // Any value other than -1, 0 and -2 counts as enrolled and leads onto the map.
    default:
        hud::enterMap(hud::kGangWarMap);
        break;
    }
}

void join(const VXGameObjActivityInfo& activity)
{
    const int kind = activity.getActivityId();
    // Handled before the check for followers, so a member who follows a captain can open this
    // dialog too.
    if (kind == kWorldBoss) {
        DialogWorldBoss::open(1);
        return;
    }
    // From here on the whole team would be moved, so a follower is turned away.
    if (isTeamFollower())
        return ui::tip(kOnlyCaptain);
    if (kind == kTravelling)
        return travelTo(activity);

    checkPartyLevels(activity);
    // The last branch takes whatever is left for the ice war. That holds because clickActivityTip
    // lets only the four kinds of hasNotice through.
    if (kind == kGangWar)
        enterGangWar();
    else
        hud::enterMap(hud::kIceMap);
}

} // namespace

void SceneMain::showActivityNotices()
{
    const auto* activities = VXGameActivityMgr::getInstance();
    for (int index = 0; index < activities->getActiveCount(); ++index) {
        const auto& activity = *activities->getInfoByIndex(index);
        const int status = activity.getStatus();
        // A notice is up before the activity opens and while it is open. Any other status hides
        // it, and so does being on its map already.
        const bool current = status == VXGameObjActivityInfo::kNotOpenYet || status == VXGameObjActivityInfo::kOpen;
        showActivityTip(activity.getActivityId(), !current || isTakingPart(activity.getActivityId()), kActivityNotice);
    }
}

void SceneMain::updateLevelBox()
{
    if (!ownRole().isLvTenPetChanged())
        return;
    showActivityTip(kLevelBox, levelBoxState() != kPromised && levelBoxState() != kReady, kLevelBoxNotice);
    // Cleared last, because showActivityTip reads the same flag to decide whether the old box must
    // be replaced.
    ownRole().clearLvTenPetChange();
}

void SceneMain::showActivityTip(int kind, bool hide, int mode)
{
    const bool isBox = mode != kActivityNotice;
    // Each mode accepts only its own kinds: the box mode takes kLevelBox, the activity mode takes
    // the four activities, and those only once the daily activity tab is open.
    if (isBox ? kind != kLevelBox : !(areNoticesOpen() && hasNotice(kind)))
        return;

    // The look of the box is fixed when its button is made, so a change of state removes the
    // button and the next step builds it anew.
    if (hide || (isBox && ownRole().isLvTenPetChanged()))
        noticeMenu_->removeChildByTag(kind);
    // An existing button is kept, so repeated calls for the same kind add no second one.
    if (!hide && !noticeMenu_->childByTag(kind)) {
        if (isBox)
            addLevelBox();
        else
            addActivityNotice(kind);
    }
    layOutNotices();
}

void SceneMain::addActivityNotice(int kind)
{
    auto* button =
        hud::sheetButton(fmt::format("activitytip_btnn_{}.png", kind), fmt::format("activitytip_btns_{}.png", kind),
                         [this](const Node& sender) { clickActivityTip(sender); });
    // The tag is how showActivityTip finds the button again and how clickActivityTip learns the
    // kind. The position is left at zero, as layOutNotices sets it.
    noticeMenu_->addChild(button, {}, kind);
    decorate(*button, fmt::format("activitytip_name_{}.png", kind), "NewParticles/activeTipEffect.p", {11, -10});
}

void SceneMain::addLevelBox()
{
    auto* button = hud::sheetButton("boxbg.png", "boxbg.png", [this] { clickReciveLvTenBox(); });
    noticeMenu_->addChild(button, {}, kLevelBox);
    ui::add(button, hud::sheetSprite("60080003_2.png"), {.at = ui::kCentered});
    // showActivityTip gets here only with the box to be shown, so the state is kPromised or kReady
    // and the other branch means ready.
    if (levelBoxState() == kPromised)
        decorate(*button, "60080003_0.png", "NewParticles/ql_10lq.p", {});
    else
        decorate(*button, "60080003_1.png", "NewParticles/ql_lq.p", {});
}

void SceneMain::layOutNotices()
{
    const float y = worldItem_->y() - worldItem_->height() / 2 - 65;
    float right = noticeMenu_->width() - 10;
    // Fills the row from right to left with gaps of 10. In a menu 640 wide, two buttons 80 wide
    // get their centres at 590 and 500.
    for (const auto& button : noticeMenu_->children()) {
        button->setPosition({right - button->width() / 2, y});
        right -= button->width() + 10;
    }
}

void SceneMain::clickActivityTip(const Node& sender)
{
    if (hud::isOnMapOf(hud::kPrisonMap))
        return ui::tip(kNotFromPrison);
    if (hud::isOnInstancedMap())
        return ui::tip(kNotFromInstance);

    const auto* activity = VXGameActivityMgr::getInstance()->getInfoById(sender.tag());
    // The activity may have gone from the list while its button was still up; the click then does
    // nothing.
    if (!activity)
        return;
    if (activity->getStatus() == 2 || activity->getStatus() == 3)
        ui::tip(kActivityOver);
    else if (hasNotice(sender.tag()))
        join(*activity);
}

void SceneMain::clickReciveLvTenBox()
{
    // A promised box is shown and can be clicked, but only a ready one sends the request. The
    // button stays until updateLevelBox sees a change of status.
    if (levelBoxState() != kReady)
        return ui::tip(kBoxNotReady);
    auto request = ownRequest<vx::req_receivebox>();
    request.set_boxid(kLevelBox);
    send(request);
}
