/*
 * Builds a map NPC from its table row: initItem sets up the figure, name, shadow and spoken lines,
 * and with them the size and head height that marks and touches are placed by. Task status comes
 * in through setStatu and shows as a picture over the head. The touch callbacks tell a tap from a
 * drag, and a tap opens the dialogue or walks the player over. Gathering runs from bechinCollect
 * through a timed bar to endCollect, unless cancelCollect steps in. The bar hangs on the player,
 * so its tags are shared between NPCs.
 */
#include "Scene/map/CCNpcControl.h"

#include "ControlExt/CCLableWithStroke.h"
#include "ControlExt/ui/Basics.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCPngMap.h"
#include "Scene/map/FigureBody.h"
#include "Scene/map/OwnTeam.h"
#include "engine/Actions.h"
#include "engine/Files.h"
#include "engine/ProgressBar.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/map/VXGameNpcMgr.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "logic/tasks/VXGamePlayerTask.h"
#include "particles/ParticleEmitter.h"

#include <fmt/format.h>

namespace act = engine::act;
using engine::Vec2;

namespace {

constexpr int kTouchPriority = -3;
constexpr float kTapSlack = 15;
constexpr float kTalkingDistance = 100;
constexpr float kMarkLift = 60;
constexpr float kGatherSeconds = 2;
// Moves faster than the others, and is gathered without the icon.
constexpr int kFlickeringNpcId = 1018;
constexpr int kLargeFigureFile = 9014;

struct BodyStyle {
    float scale;
    float secondsPerFrame;
};

BodyStyle styleOf(const VXGameNpcItem& npc)
{
    switch (npc.type) {
    case VXGameNpcItem::kPerson:
        return {1.25f, npc.npcId == kFlickeringNpcId ? 0.1f : 0.3f};
    case VXGameNpcItem::kOtherMonster:
        return {npc.file == kLargeFigureFile ? 1.1f : 0.8f, 0.2f};
    default:
        return {1.15f, 0.3f};
    }
}

// Bar and frame are separate children of the player, so both tags have to go.
void removeGatherBar()
{
    auto& player = *CCMyPlayer::getMyPlayer();
    player.removeChildByTag(CCNpcControl::kGatherBarTag);
    player.removeChildByTag(CCNpcControl::kGatherFrameTag);
}

bool isCurrentDailyTask(int taskId)
{
    auto& dailies = roleData<VXGamePlayerDailyTask>();
    for (int index = 0; index < dailies.getDailyTaskCount(); ++index) {
        // The list gives only the type; the player's own entry for that type holds the task id,
        // and there may be none.
        const auto* daily = dailies.findMyDaily(dailies.getDailyTaskByIndex(index)->type);
        if (daily && daily->getTaskId() == taskId)
            return true;
    }
    return false;
}

} // namespace

CCNpcControl* CCNpcControl::create(int npcId)
{
    auto* npc = engine::make<CCNpcControl>();
    return npc->initItem(npcId) ? npc : nullptr;
}

bool CCNpcControl::initItem(int npcId)
{
    npcId_ = npcId;
    const auto* npc = row();
    const auto model = npc ? figure::loadNpc(*npc) : std::nullopt;
    // An unknown id gives no row and thus no model, so past this point the row can be
    // dereferenced.
    if (!model)
        return false;

    const auto [scale, secondsPerFrame] = styleOf(*npc);
    showModel(*model, scale, secondsPerFrame);
    // Needs showModel first, because a model with a head height of 0 falls back to height(), which
    // showModel has just set. A head height of 80 at scale 1.25 gives 100.
    headHeight_ = wholePart(model->headHeight != 0 ? model->headHeight * scale : height());

    auto* name = ui::add(this, CCLableWithStroke::create(npc->name, 23, npc->nameColor), {.tag = kNameTag});
    name->setPosition({width() / 2, headHeight_ - scale * model->foot.y + name->height() / 2});
    addShadow(scale);
    loadSayTexts(*npc);
    return true;
}

const VXGameNpcItem* CCNpcControl::row() const
{
    // Looked up by npcId_ on each call, so the id must be set before this is used.
    return VXGameNpcMgr::getInstance()->findNpcItemById(npcId_);
}

void CCNpcControl::showModel(const figure::Model& model, float scale, float secondsPerFrame)
{
    foot_ = model.foot;
    auto* body = figure::createBody(model.frames, secondsPerFrame);
    ui::add(this, body,
            {.tag = kBodyTag, .at = Vec2{body->width() - model.foot.x, -model.foot.y} * scale, .scale = scale});
    setSize(body->size() * scale);
}

void CCNpcControl::addShadow(float scale)
{
    ui::sprite(this, "main/shadow.png", {.tag = kShadowTag, .at = {width() / 2, 0}, .z = -1, .scale = scale});
}

void CCNpcControl::loadSayTexts(const VXGameNpcItem& npc)
{
    // An NPC without such a file keeps an empty list, and getNpcSay then returns null for every
    // index.
    const std::string file = fmt::format("{}/npc_{}_say.txt", figure::folderOf(npc), npcId_);
    if (engine::files::exists(file))
        CCCommStr::getCommStr()->InitByType(-1, file, &sayTexts_);
}

const char* CCNpcControl::getNpcSay(int index) const
{
    // The text belongs to sayTexts_, so the pointer must not be kept beyond the NPC or a reload of
    // the list.
    return index >= 0 && index < std::ssize(sayTexts_) ? sayTexts_[index].text.c_str() : nullptr;
}

void CCNpcControl::update(float)
{
    setVisible(CCMyMap::shareMyMap()->checkWithWin(this));
}

// Marks

void CCNpcControl::setStatu(int taskStatus, bool gather)
{
    using Task = GamePlayerTaskItem;
    // Relies on the numeric order of the statuses. Once a finished task is shown, lower ones are
    // ignored: kAccepted for a second task leaves the mark alone, while kOver gets through,
    // removes it and resets the flag below.
    if (taskStatus < Task::kCanAccept || taskStatus > Task::kOver ||
        (showsFinishedTask_ && taskStatus < Task::kFinished))
        return;

    removeChildByTag(kTaskMarkTag);
    showsFinishedTask_ = taskStatus == Task::kFinished;
    if (taskStatus == Task::kFinished)
        addMark("npc/ask.png", kTaskMarkTag);
    else if (taskStatus == Task::kCanAccept)
        addMark("npc/ask0.png", kTaskMarkTag);
    else if (taskStatus == Task::kAccepted)
        gather ? addGatherMark() : addMark("npc/ask1.png", kTaskMarkTag);
}

void CCNpcControl::setFarmMark(bool shown)
{
    // Has a tag of its own, so that setStatu does not remove it. Showing it twice adds no second
    // mark.
    if (!shown)
        removeChildByTag(kFarmMarkTag);
    else if (!childByTag(kFarmMarkTag))
        addMark("npc/ask0.png", kFarmMarkTag);
}

void CCNpcControl::addMark(std::string_view picture, int tag)
{
    ui::sprite(this, picture, {.tag = tag, .at = {width() / 2, headTop() + kMarkLift}});
}

void CCNpcControl::addGatherMark()
{
    constexpr char kGlow[] = "npc/npc_1019_s.png";
    constexpr float kScale = 1.25f;
    const Node* body = childByTag(kBodyTag);
    if (!body)
        return;

    const engine::Size size = ui::pictureSize(kGlow) * kScale;
    // Glow, arrow and sparks are children of this one node, so removing kTaskMarkTag in setStatu
    // takes them all away together.
    auto* mark = ui::node(
        this,
        {.size = size, .tag = kTaskMarkTag, .at = body->position() + Vec2{0, size.height / 2}, .anchor = ui::kMiddle});
    ui::sprite(mark, kGlow, {.at = ui::kCentered, .scale = kScale});
    ui::sprite(mark, "npc/arrow.png", {.at = {size.width / 2, size.height}, .anchor = ui::kBottom})
        ->runAction(act::repeatForever(act::sequence({act::moveBy(0.2f, {0, 5}), act::moveBy(0.2f, {0, -5})})));
    if (auto* sparks = ui::add(mark, engine::ParticleEmitter::create("Particles/caiji.plist"), {.at = mark->center()}))
        sparks->setRemovesWhenFinished(true);
}

// Gathering

void CCNpcControl::beginCollect(int taskId)
{
    collecting_ = true;
    gatherTaskId_ = taskId;
    // The player may still carry a bar from an earlier gathering; it is set back to 0 instead of
    // adding a second one under the same tag.
    if (auto* bar = CCMyPlayer::getMyPlayer()->childByTag<engine::ProgressBar>(kGatherBarTag))
        bar->setPercentage(0);
    else
        addGatherBar();
}

void CCNpcControl::addGatherBar()
{
    auto& player = *CCMyPlayer::getMyPlayer();
    auto* frame = ui::sprite(player, "task/cbg.png", {.tag = kGatherFrameTag, .at = {player.width() / 2, 0}});
    if (npcId_ != kFlickeringNpcId)
        ui::sprite(frame, "npc/colect.png", {.at = {frame->width() / 2, 0}, .anchor = ui::kTop});

    auto* bar = engine::make<engine::ProgressBar>(engine::SpriteFrame::create("task/collect.png"));
    ui::add(player, bar, {.tag = kGatherBarTag, .at = frame->position(), .z = 10});
    // The bar is on the player, who outlives the NPC and its map.
    const auto finish = [npc = engine::WeakRef(this)] { npc ? npc->endCollect() : removeGatherBar(); };
    // Fills from 0 to 100 in two seconds and then ends the gathering. If the NPC has gone by then,
    // the bar is still removed but no task is completed.
    bar->runAction(act::sequence({act::progressFromTo(kGatherSeconds, 0, 100), act::call(finish)}));
}

void CCNpcControl::cancelCollect()
{
    removeGatherBar();
    collecting_ = false;
    // With -1 here, endCollect would complete nothing, since it asks for an id above 0.
    gatherTaskId_ = -1;
}

void CCNpcControl::endCollect()
{
    removeGatherBar();
    collecting_ = false;
    if (gatherTaskId_ > 0)
        completeGathering(gatherTaskId_);
}

// Reports the task as done once more. A daily task needs nothing further; for others the player is
// sent on, and an NPC that was put there for this very task is taken off the map.
void CCNpcControl::completeGathering(int taskId)
{
    auto& tasks = roleData<VXGamePlayerTask>();
    tasks.finishTask(taskId);
    if (isCurrentDailyTask(taskId))
        return;

    // Ahead of the server's answer, so that the player sets off to hand it in.
    if (auto* task = tasks.getTaskItem(taskId); task && task->getDoCount() + 1LL == task->getNeedCount())
        task->setStatus(GamePlayerTaskItem::kFinished);

    // deleteNpc may drop the last other reference to this NPC while its own method is still
    // running.
    const engine::Ref keepAlive(this);
    CCMyPlayer::getMyPlayer()->gotoDoTask(taskId);
    // A spawnTaskId_ of 0 never matches, because endCollect passes only ids above 0.
    if (taskId != spawnTaskId_)
        return;
    auto& map = *CCMyMap::shareMyMap();
    map.deleteNpc(npcId_);
    if (auto* tiles = map.getPngMap())
        tiles->removeChildByTag(CCMyMap::kSelectionMarkTag);
}

// Touch

void CCNpcControl::onEnter()
{
    listenForTouches(kTouchPriority, true);
    Sprite::onEnter();
}

void CCNpcControl::onExit()
{
    stopListeningForTouches();
    Sprite::onExit();
}

bool CCNpcControl::ccTouchBegan(const engine::Touch& touch)
{
    // The NPC's position is relative to the map layer, the touch is not, so the layer's offset is
    // added. With position (300, 200), layer (-100, -50), width 80 and foot y 10, the corner is
    // (160, 140).
    const Vec2 corner =
        position() + CCMyMap::shareMyMap()->getMapLayerPosition() - Vec2{width() / 2, foot_ ? foot_->y : 0};
    touchMoved_ = false;
    return engine::Rect{corner, size()}.contains(touch.location);
}

void CCNpcControl::ccTouchMoved(const engine::Touch& touch)
{
    const Vec2 slide = touch.location - touch.start;
    // Stays set until the next touch begins, so a finger that slides away and comes back is no
    // tap. A slide of exactly 15 still is one.
    if (std::abs(slide.x) > kTapSlack || std::abs(slide.y) > kTapSlack)
        touchMoved_ = true;
}

void CCNpcControl::ccTouchEnded(const engine::Touch&)
{
    if (!touchMoved_ && !isTeamFollower())
        onTap();
}

// While the player is walking, even a tap on a near NPC goes to walkHere. Subclasses replace this
// to decide differently.
void CCNpcControl::onTap()
{
    auto& map = *CCMyMap::shareMyMap();
    if (map.checkNearByNpc(npcId_) && !map.isWalking())
        map.showNpcDialog(npcId_);
    else
        walkHere();
}

bool CCNpcControl::isPlayerBeside() const
{
    const Vec2 offset = CCMyPlayer::getMyPlayer()->position() - position();
    // Each axis is checked on its own, so the area is a square: an offset of (99, 99) is beside,
    // (100, 0) is not.
    return std::abs(offset.x) < kTalkingDistance && std::abs(offset.y) < kTalkingDistance;
}

void CCNpcControl::walkHere() const
{
    CCMyPlayer::getMyPlayer()->MoveToAddr(ownRole().getAttr(attr::kMapId), npcId_, position(), CCMyPlayer::kNone);
}
