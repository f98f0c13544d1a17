/*
 * Runs a stay on the battle screen, from the start tip to the way back to the map. initself needs
 * a current battle; it registers the observers and builds the fight handler and the chat strip.
 * Once the scene transition is over the start tip plays, and its last step tells the handler to
 * start, while update passes the frames on as long as the battle exists. When another battle
 * arrives, onRspFightScene takes the old stage down and goes through the same steps with a new
 * handler. An open chat window is borrowed from the main scene and given back in onExit.
 */
#include "fight/SceneFight.h"

#include "ControlExt/CCNodeClip.h"
#include "ControlExt/CCPublicMsgNodeMgr.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneMain.h"
#include "Scene/SceneParts.h"
#include "Scene/hud/CCWorldMsgNode.h"
#include "Scene/map/CCMyPlayer.h"
#include "SceneDialog/talk/DialogSceneTalk.h"
#include "SceneDialog/talk/MsgItem.h"
#include "deputy/VXDeputyBase.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "fight/FightNormalHandler.h"
#include "fight/FightPreLoadMgr.h"
#include "fight/FightTeam.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/GameSetConf.h"
#include "gamebase/SceneTags.h"
#include "gamebase/VXGameAudioManager.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_chatroom/GameRoomChatMsg.h"
#include "gamebase/gm_chatroom/msg_chatroom.pb.h"
#include "logic/battle/VXGameFightMgr.h"
#include "logic/chat/VXGamePlayerRoomList.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "proto/msg_fight.pb.h"
#include "proto/obj_team.pb.h"

#include <cmath>
#include <fmt/format.h>

namespace act = engine::act;
using engine::Node;
using Battle = vx::rsp_fight_scene;

namespace {

constexpr int kGuideZ = 1000;
constexpr int kTipZ = 1;
constexpr int kOldTipTag = 6000;
constexpr int kIntroTag = 60001;

constexpr float kChatScale = 1.3f;
constexpr float kChatGrowth = 292;
constexpr float kLineGap = 2;
constexpr int kMostLines = 30;
constexpr int kChatListPriority = -128;
constexpr int kChatFont = 18;
constexpr float kTapSlack = 15;
constexpr int kTeamTab = 4;
constexpr int kWorldTab = 0;

// Effect scripts give their times in milliseconds, played a little faster.
constexpr float kTimeScale = 0.8f;
constexpr int kShortestSoundName = 4;

int musicOf(int sceneType)
{
    switch (sceneType) {
    case Battle::PK:
    case Battle::PK_PASSIVE:
    case Battle::PLUNDER:
    case Battle::PLUNDER_PASSIVE:
    case Battle::PLUNDER_POLICE:
        return 2;
    case Battle::WORLDBOSS:
        return 3;
    default:
        return 1;
    }
}

engine::MenuItem* makeArrow(bool flipped)
{
    auto* item = engine::MenuItem::create();
    const ui::Size arrow = ui::pictureSize("talk/point.png");
    item->setSize({arrow.width + 20 * kChatScale, arrow.height + 20 * kChatScale});
    ui::sprite(item, "talk/point.png", {.flipY = flipped, .at = ui::kCentered});
    return item;
}

} // namespace

engine::Scene* SceneFight::scene()
{
    SceneFight* layer = create();
    return layer ? sceneWith(layer, tags::kFightScene) : nullptr;
}

SceneFight* SceneFight::create()
{
    auto* layer = engine::make<SceneFight>();
    return layer->initself() ? layer : nullptr;
}

SceneFight* SceneFight::running()
{
    return dynamic_cast<SceneFight*>(runningMainLayer());
}

SceneFight::~SceneFight()
{
    unscheduleUpdate();
    VXGameFightMgr& battles = *VXGameFightMgr::getInstance();
    // The battle observers end before clearAll, so that nothing it sets off calls back into a
    // layer that is being destroyed.
    realTimeHpObserver_.end();
    battles.removeObserverRealTimeHp();
    if (CCMyPlayer* figure = CCMyPlayer::getMyPlayer(false))
        figure->setInBattle(false);
    fightObserver_.end();
    battles.clearAll();
    FightPreLoadMgr::removeSelf();
    chatObserver_.end();
    GameSetConf::getInstance()->write();
}

bool SceneFight::initself()
{
    VXGameFightMgr& battles = *VXGameFightMgr::getInstance();
    const VXGameFightScene* battle = battles.getFightScene();
    // Without a battle create gives null, so scene() does too and the intro pushes nothing.
    if (!battle)
        return false;

    setSize(engine::winSize());
    scheduleUpdate();
    // Taken, so that the back key does nothing while a fight is shown.
    setBackKeyEnabled(true);
    realTimeHpObserver_ = battles.setObserverRealTimeHp(MakeDelegate(this, &SceneFight::onFightBossRealTimeHp));
    fightObserver_ = battles.appendObserver(MakeDelegate(this, &SceneFight::onRspFightScene));

    // Kept in a member because onExit needs it for the map's tracker, when the battle's records
    // may have ended already.
    monsterGroupId_ = battle->getMonsterGroupId();
    if (const auto* group = VXGameGuideMgr::getInstance()->isFinishGuideGroup(VXGameGuideMgr::kBattle, monsterGroupId_))
        addChild(DialogGuideLayer::create(group), kGuideZ, tags::kGuideLayer);

    FightPreLoadMgr::getInstance()->preloadImage();
    addHandler();
    VXGameAudioManager::getInstance()->playMusic(musicOf(battle->getSceneType()));
    initChat();
    chatObserver_ =
        roleData<VXGamePlayerRoomList>().appendChatMsgObserver(MakeDelegate(this, &SceneFight::onWordMsgReceive));
    return true;
}

// Called for the first battle and again for each later one. The handler has its type, size and
// parent before initFightScene runs; keep that order when adding a step.
void SceneFight::addHandler()
{
    const VXGameFightScene* battle = VXGameFightMgr::getInstance()->getFightScene();
    handler_ = FightNormalHandler::create();
    handler_->setFightType(battle ? battle->getSceneType() : Battle::NORMAL);
    handler_->setSize(engine::winSize());
    addChild(handler_);
    handler_->initFightScene();
}

void SceneFight::onEnter()
{
    // An open chat window comes along into the fight.
    if (DialogSceneTalk* chat = DialogSceneTalk::getInstance();
        chat && chat->isOpen() && !GameComm::isExistGuideLayer() && chat->parent() != this) {
        // Leaving the old parent could free the window; this reference holds it until addChild has
        // taken it.
        const engine::Ref<Node> keep(chat);
        chat->removeFromParent(false);
        addChild(chat, kChatZ);
    }
    listenForTouches(0, false);
    GameComm::onControlActive(true);
    CCPublicMsgNodeMgr::getInstance()->addMsgNodeToLayer(this);
    Layer::onEnter();
}

void SceneFight::onEnterTransitionDidFinish()
{
    Layer::onEnterTransitionDidFinish();
    // Shown here and not in onEnter, so that the tip's time is not spent behind the scene
    // transition.
    showStartTip();
}

void SceneFight::onExit()
{
    stopListeningForTouches();
    // The chat window goes back to the main scene rather than down with the fight.
    if (DialogSceneTalk* chat = DialogSceneTalk::getInstance(); chat && chat->parent() == this) {
        const engine::Ref<Node> keep(chat);
        chat->removeFromParent(false);
        ui::open(chat);
    }
    if (SceneMain* main = GameComm::getMainLayer()) {
        // The map's tracker offers the guide that follows this battle when the main scene comes back.
        main->setTrackerGuide(monsterGroupId_);
        if (VXDeputyBase* deputy = main->getDeputy(); deputy && deputy->isVisible())
            deputy->initTraceList();
    }
    Layer::onExit();
}

void SceneFight::update(float seconds)
{
    // A scene answer that says the battle does not exist has ended its records under this fight.
    if (!VXGameFightMgr::getInstance()->getFightScene()) {
        leaveLostBattle();
        return;
    }
    if (handler_)
        handler_->update(seconds);
    FightPreLoadMgr::getInstance()->preloadImage();
}

void SceneFight::leaveLostBattle()
{
    // Unscheduled first, so that later frames don't pop again. The pop needs this scene on top and
    // another below it: otherwise it would remove a different scene or leave the director with
    // none.
    unscheduleUpdate();
    engine::log("[er] the battle has gone: the fight is left");
    engine::Director& director = engine::director();
    if (director.sceneCount() > 1 && director.topScene() == parent())
        director.popScene();
}

void SceneFight::showStartTip()
{
    removeChildByTag(kOldTipTag);
    auto* tip = ui::add(this, CCCombinationSprite::create("task/tip_bg.png", "fight/start.png"),
                        {.tag = kStartTipTag, .at = ui::kCentered, .z = kTipZ, .scale = 0.45f});
    // The tip grows for half a second and holds for another half, so startGame comes one second
    // after it appears.
    tip->runAction(act::sequence({act::scaleTo(0.5f, 1.3f), act::delay(0.5f), act::call([this] { startGame(); })}));
}

void SceneFight::startGame()
{
    for (int tag : {kIntroTag, kStartTipTag, kOldTipTag})
        removeChildByTag(tag);
    if (handler_)
        handler_->startGame();
}

// With the sound setting off nothing is played or queued. A zero delay plays at once; otherwise
// 500 milliseconds become 500 * 0.8 / 1000 = 0.4 seconds, and the file waits in pendingSounds_
// until playSound takes it out.
void SceneFight::createSound(const char* name, float delayMs)
{
    if (GameSetConf::getInstance()->getSetConf(setting::kSoundEffect) == 0 || !name ||
        std::string_view(name).size() < kShortestSoundName)
        return;
    std::string file = fmt::format("{}.ogg", name);
    if (delayMs == 0) {
        VXGameAudioManager::getInstance()->playEffect(file);
        return;
    }
    pendingSounds_.push_back(file);
    runAction(act::sequence(
        {act::delay(delayMs * kTimeScale / 1000), act::call([this, file = std::move(file)] { playSound(file); })}));
}

void SceneFight::playSound(const std::string& file)
{
    VXGameAudioManager::getInstance()->playEffect(file);
    // One entry goes, not all of that name, since the same sound may be waiting more than once.
    if (const auto found = std::ranges::find(pendingSounds_, file); found != pendingSounds_.end())
        pendingSounds_.erase(found);
}

// A missing list gives an empty vector and leaves count as the caller set it.
std::vector<confData> SceneFight::parseConf(int listId, int& count, int skillId, int ownerIndex)
{
    const std::string name = fmt::format("fight/effect/conf_{}.txt", listId);
    if (!engine::files::exists(name))
        return {};
    return parseFightEffectList(engine::files::read(name).value_or(""), count, skillId, ownerIndex);
}

// The old handler is stopped while it is still in place, because its team has to take its layers
// down; addHandler then reads the new battle. An answer without a battle is left to update, which
// leaves the fight.
void SceneFight::onRspFightScene(VXGameFightMgr& battles)
{
    if (!battles.getFightScene())
        return;
    stopAllChildrenActions();
    if (handler_)
        handler_->removeFromParent();
    addHandler();
    setChatVisible(true);
    showStartTip();
}

bool SceneFight::onFightBossRealTimeHp(const vx::rsp_fight_realtimehp&)
{
    return true;
}

void SceneFight::stopAllChildrenActions()
{
    stopAllActions();
    if (!handler_)
        return;
    handler_->stopAllActions();
    // The team clears its own layers before the handler drops its children. That way it forgets
    // its layer pointers, and a late effect finds no stage to join.
    if (FightTeam* team = handler_->getFightTeam())
        team->stopAllChildrenAction();
    handler_->removeAllChildren();
}

void SceneFight::setChatVisible(bool visible)
{
    if (chatFrame_)
        chatFrame_->setVisible(visible);
}

// The chat strip

void SceneFight::initChat()
{
    chatFrame_ = ui::panel(this, "commFrame/bg_info_1.png",
                           {.size = {295 * kChatScale, 90 * kChatScale}, .anchor = ui::kBottomLeft, .z = kChatZ});
    chatClip_ = ui::add(chatFrame_, CCNodeClip::create(), {.at = ui::kCentered, .anchor = engine::kAnchorCenter});
    chatClip_->setSize({288 * kChatScale, 90 * kChatScale});
    chatClip_->setPosition(chatFrame_->center());

    const auto [width, height] = chatClip_->size();
    // The clip is 117 high (90 * 1.3), so the line lies at 75.4, just above the message list with
    // its height of 71.5. The marquee runs above the line.
    chatLine_ = ui::sprite(chatClip_, "talk/line.png", {.at = {width / 2, height - 41.6f}});
    chatLine_->setScaleX(kChatScale);
    marquee_ = ui::add(chatClip_, CCWorldMsgNode::create(), {.at = {0, height - 22.1f}, .anchor = ui::kLeft});
    chatList_ = ui::scroll(chatClip_, Node::create(), {.size = {width, 71.5f}, .priority = kChatListPriority});

    auto* toggle = engine::MenuItemToggle::create({makeArrow(false), makeArrow(true)},
                                                  [this](engine::MenuItem&) { msgContentChangeSize(); });
    chatToggle_ =
        ui::menu(chatClip_, {.size = toggle->size(), .at = {width - toggle->width() - 5, height - toggle->height()}});
    ui::add(chatToggle_, toggle, {.at = ui::kCentered});
}

bool SceneFight::onWordMsgReceive(const GameRoomChatMsg& message)
{
    if (!chatList_)
        return true;
    if (handler_)
        handler_->checkMsg(message);
    MsgItem* item = MsgItem::create(0, message, kChatFont, static_cast<int>(chatClip_->width()), false, false);
    item->doLayeroutSimple(true);
    // A system message goes to the marquee and ends here; the others become lines of the list. The
    // handler has seen both kinds by then.
    if (message.type == gm::CHAT_TYPE_SYSTEM) {
        marquee_->appendMsgItem(item);
        return true;
    }
    Node& lines = *chatList_->container();
    if (lines.childCount() > kMostLines)
        lines.removeChild(lines.children().front());
    ui::add(lines, item, {.anchor = ui::kTopLeft});
    layOutChat();
    return true;
}

void SceneFight::layOutChat()
{
    Node& lines = *chatList_->container();
    float top = 0;
    for (const auto& each : lines.children())
        top += each->height() + kLineGap;
    lines.setSize({chatList_->width(), top});
    for (const auto& each : lines.children()) {
        each->setPosition({2, top});
        top -= each->height() + kLineGap;
    }
    alignChatList();
}

void SceneFight::alignChatList()
{
    // Aligned to the top while the lines do not fill the view, else scrolled to the newest.
    const float hidden = chatList_->height() - chatList_->contentSize().height;
    // In a view 71.5 high, 54 of lines leave 17.5, and that offset lifts them to the top. With 100
    // of lines the difference is -28.5, and offset 0 shows the bottom end, where the newest line
    // is.
    chatList_->setContentOffset({0, hidden > 0 ? hidden : 0});
}

// The frame is anchored at its bottom left and so grows upward; the line, marquee and toggle move
// by the same 292 to stay at the top. The list is resized before alignChatList, which reads its
// height.
void SceneFight::msgContentChangeSize()
{
    ui::play(ui::Sound::Click);
    expanded_ = !expanded_;
    const float growth = expanded_ ? kChatGrowth : -kChatGrowth;
    for (Node* grown : {chatFrame_.get(), chatClip_.get()})
        grown->setSize({grown->width(), grown->height() + growth});
    chatClip_->setPosition(chatFrame_->center());
    for (Node* top : {chatLine_.get(), static_cast<Node*>(marquee_.get()), chatToggle_.get()})
        top->setY(top->y() + growth);
    chatList_->setSize({chatList_->width(), chatList_->height() + growth});
    alignChatList();
}

bool SceneFight::ccTouchBegan(const engine::Touch& touch)
{
    touchStart_ = touch.location;
    touchMoved_ = false;
    // Taken wherever it lands, so that the moves and the end arrive too; ccTouchEnded decides
    // whether it was a tap on the strip.
    return true;
}

void SceneFight::ccTouchMoved(const engine::Touch& touch)
{
    const engine::Vec2 way = touch.location - touchStart_;
    // The mark stays once set, so a finger that strays by 16 and comes back is no tap.
    touchMoved_ |= std::abs(way.x) > kTapSlack || std::abs(way.y) > kTapSlack;
}

void SceneFight::ccTouchEnded(const engine::Touch& touch)
{
    if (touchMoved_ || !chatClip_ || !chatClip_->worldBox().contains(touch.location))
        return;
    // A team with a single listed member counts like no team, and the window opens on the world
    // tab.
    const bool inTeam = ownRole().isHasTeam() && ownRole().getTeamData().userid_size() > 1;
    DialogSceneTalk* chat = DialogSceneTalk::shareDialogSceneTalk();
    chat->privateChatToPlayer(0, 0, nullptr, inTeam ? kTeamTab : kWorldTab);
    if (chat->parent() != this) {
        const engine::Ref<Node> keep(chat);
        chat->removeFromParent(false);
        addChild(chat, kChatZ);
    }
}
