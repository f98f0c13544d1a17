/*
 * Runs a script as a series of steps on the map that CCMyMap shares. initItem splits the file into
 * statements_, and Next takes statements from index_ on, handing each through parseString to
 * runFunc, which calls the command of that name. After the first step, update and ccTouchEnded
 * decide when Next runs again, by elapsed_ and stepTime_ in milliseconds. A text card takes over
 * both until StopCG closes it and calls Next itself. Positions kept in savedMap_ and savedPlayer_
 * are put back by ExitCamera, while end alone restores nothing. Once ended_ is set, timer, touches
 * and Next do nothing more.
 */
#include "Scene/plot/CCPlotLayer.h"
#include "Scene/map/CCPngMap.h"

#include "ControlExt/ui/Basics.h"
#include "Scene/SceneChangeScene.h"
#include "Scene/SceneMain.h"
#include "Scene/map/CCMonsterControl.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCNpcControl.h"
#include "Scene/plot/PlotScript.h"
#include "engine/Actions.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/map/VXGameNpcMgr.h"
#include "logic/tasks/VXGamePlayerTask.h"
#include "script/VXTaskLua.h"

#include <fmt/format.h>

using engine::Node;
using engine::Vec2;
namespace act = engine::act;

namespace {

constexpr engine::Color kBubbleText{96, 48, 0};
constexpr float kBarHeight = 50;
constexpr float kCameraSeconds = 0.5f;
// A scrolling card's text rises one point in this many milliseconds.
constexpr int kScrollStep = 20;

// The numbers are those a script writes as the first argument of createDialogue, so they are part
// of the file format. Any other number means a monster.
enum class Speaker { Player = 0, Npc = 1 };

// Like player(), this dereferences the shared pointer without a test, so the map and the player
// must exist from create() until the plot has ended.
CCMyMap& map()
{
    return *CCMyMap::shareMyMap();
}

CCMyPlayer& player()
{
    return *CCMyPlayer::getMyPlayer();
}

Node* mapLayer()
{
    return map().getPngMap();
}

// Null when the map has no figure layer or no figure has this tag. NpcMove and CreateDialogue then
// skip their command, and the step still runs its time.
Node* figureOnMap(int tag)
{
    Node* figures = map().getFigureLayer();
    return figures ? figures->childByTag(tag) : nullptr;
}

bool runsOnMainScene()
{
    const auto* scene = engine::director().runningScene();
    return scene && scene->tag() == tags::kMainScene;
}

// The picture path for the head in a bubble. An NPC found in the table uses its file number, and
// one that is not found falls back to its own id; id is likewise the fallback for a speaker that
// is not a CCMonsterControl.
std::string headOf(int kind, int id, const Node& speaker)
{
    if (kind == static_cast<int>(Speaker::Player)) {
        const auto& role = ownRole();
        return fmt::format("role/role_{}/bhead.png",
                           GameComm::getHeadBySexAndPhyle(role.getAttr(attr::kSex), role.getAttr(attr::kPhyle)));
    }
    if (kind != static_cast<int>(Speaker::Npc)) {
        // A monster of a plot is known by its figure, not by the NPC table.
        const auto* monster = dynamic_cast<const CCMonsterControl*>(&speaker);
        return fmt::format("monster/monster_{}/head.png", monster ? monster->getMonsterId() : id);
    }
    const auto* npc = VXGameNpcMgr::getInstance()->findNpcItemById(id);
    return fmt::format("npc/npc_{}/head.png", npc ? npc->file : id);
}

// A missing argument reads as 0 here and in the two functions below, so a script may leave out
// trailing ones: moveNpc(3,100,200) walks with follow false and speed 0.
int intOf(const std::vector<float>& arguments, size_t index)
{
    return index < arguments.size() ? static_cast<int>(arguments[index]) : 0;
}

float floatOf(const std::vector<float>& arguments, size_t index)
{
    return index < arguments.size() ? arguments[index] : 0.0f;
}

bool flagOf(const std::vector<float>& arguments, size_t index)
{
    return floatOf(arguments, index) > 0;
}

} // namespace

CCPlotLayer::CCPlotLayer() = default;

CCPlotLayer::~CCPlotLayer()
{
    unscheduleUpdate();
}

CCPlotLayer* CCPlotLayer::create(std::string_view filePath)
{
    auto* layer = engine::make<CCPlotLayer>();
    layer->initItem(filePath);
    return layer;
}

// The first step runs inside this call, so everything it may undo or need comes before Next:
// touches are enabled first because ExitCamera disables them, and the positions are saved first
// because ExitCamera restores them. A file that can't be read counts as an empty script, for which
// Next ends the plot at once.
void CCPlotLayer::initItem(std::string_view filePath)
{
    parseFile(engine::files::read(filePath).value_or(""));
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    player().setZDXLVisible(false);
    map().setSelectNpc(CCMyMap::kNoNpc);
    // A plot that neither enters the camera nor shows a card ends where it began.
    savePositions();
    Next();
}

void CCPlotLayer::parseFile(std::string_view text)
{
    statements_ = plot::parseFile(text);
}

void CCPlotLayer::parseString(std::string_view statement)
{
    const auto parsed = plot::parseString(statement);
    runFunc(parsed.name, static_cast<int>(parsed.arguments.size()), parsed.arguments);
}

// Matches the whole name, including case. An unknown name is only logged and still takes up its
// place in the step. The first argument of enterCamera is not read: x and y are the second and
// third. The commands next and lastTime change only stepTime_, which Next resets, so they affect
// just the step they are joined to; next sets it to 0, which lets the following update move on
// unless the player is walking.
void CCPlotLayer::runFunc(const std::string& name, int /*count*/, const std::vector<float>& a)
{
    if (name == "birthPlace")
        RoleBirthplace(intOf(a, 0), floatOf(a, 1), floatOf(a, 2));
    else if (name == "enterCamera")
        EnterCamera(floatOf(a, 1), floatOf(a, 2));
    else if (name == "exitCamera")
        ExitCamera(intOf(a, 0));
    else if (name == "moveCamera")
        CameraMove(floatOf(a, 0), floatOf(a, 1), floatOf(a, 2));
    else if (name == "createNpc")
        CreateNpc(intOf(a, 0), floatOf(a, 1), floatOf(a, 2));
    else if (name == "deleteNpc")
        DeleteNpc(intOf(a, 0));
    else if (name == "moveNpc")
        NpcMove(intOf(a, 0), floatOf(a, 1), floatOf(a, 2), flagOf(a, 3), floatOf(a, 4));
    else if (name == "createDialogue")
        CreateDialogue(intOf(a, 0), intOf(a, 1), intOf(a, 2), flagOf(a, 3), flagOf(a, 4));
    else if (name == "broadcasEffect")
        BroadcasEffect();
    else if (name == "npcAction")
        NpcAction();
    else if (name == "enterBattle")
        EnterBattle(intOf(a, 0));
    else if (name == "next")
        stepTime_ = 0;
    else if (name == "lastTime")
        stepTime_ = std::max(intOf(a, 0), kShortestStep);
    else if (name == "playCG")
        PlayCG(intOf(a, 0), flagOf(a, 1));
    else if (name == "stopCG")
        StopCG();
    else if (name == "createMonster")
        CreateMonster(intOf(a, 0), intOf(a, 1), floatOf(a, 2), floatOf(a, 3), intOf(a, 4));
    else if (name == "deleteMonster")
        DeleteMonster(intOf(a, 0), intOf(a, 1));
    else if (name == "checkTask")
        CheckTask(intOf(a, 0));
    else if (name == "sendTaskMsg")
        sendTaskMsg(intOf(a, 0), intOf(a, 1));
    else
        engine::log("func is error");
}

// Steps

void CCPlotLayer::Next()
{
    // A command can end the plot while a step is still being run, so this is tested here and again
    // after each statement.
    if (ended_)
        return;
    elapsed_ = 0;
    stepTime_ = kStepTime;
    // A bubble lasts for one step; this clears those of the step before, ahead of any new ones.
    removeBubbles();

    // True only when a single statement is left, or none, and then the plot ends as soon as it has
    // run. A final step of joined statements gets its time instead: for "a", ";", "b" the test is
    // 1 >= 3, so both run, index_ becomes 3, and the following call of Next finds nothing left and
    // exits.
    const bool lastStep = index_ + 1 >= static_cast<int>(statements_.size());
    do {
        // Reached in the middle of a step too, when the script's last statement is followed by a
        // join marker.
        if (index_ >= static_cast<int>(statements_.size()))
            return ExitCamera(0);
        parseString(statements_[index_++]);
        if (ended_)
            return;
    } while (checkNextString(index_));

    if (lastStep)
        ExitCamera(0);
}

// Steps over the join marker as a side effect: with the marker at position 1, index_ becomes 2 and
// the loop in Next goes on with the same step. Without a marker index_ stays, ready for the next
// step.
bool CCPlotLayer::checkNextString(int position)
{
    if (position < 0 || position >= static_cast<int>(statements_.size()) || statements_[position] != plot::kJoin)
        return false;
    index_ = position + 1;
    return true;
}

bool CCPlotLayer::isPlayerWalking() const
{
    return map().isWalking();
}

void CCPlotLayer::update(float seconds)
{
    if (ended_)
        return;
    // Each frame is cut to whole milliseconds, so a step runs slightly long: at 60 frames a second
    // each adds 16, and 2000 ms take 125 frames, about 2.08 seconds.
    elapsed_ += static_cast<int>(seconds * 1000);
    if (!cardShown_) {
        // Time alone does not end a step while the player is walking, so a walk can hold it beyond
        // stepTime_.
        if (elapsed_ >= stepTime_ && !isPlayerWalking())
            Next();
        return;
    }
    if (cardScrolling_) {
        if (auto* text = childByTag(kCardTag) ? childByTag(kCardTag)->childByTag(kCardWindowTag) : nullptr) {
            if (auto* words = text->childByTag(kCardTextTag)) {
                // The position is worked out from the elapsed time and not added up, so uneven
                // frames cause no drift. Text 200 high starts at -200 and reaches its resting
                // place, 100, after 300 points or 6000 ms. StopCG then only ends the scrolling;
                // the next update closes the card if stepTime_ has passed.
                words->setY(static_cast<float>(elapsed_ / kScrollStep) - words->height());
                if (words->y() >= words->height() / 2)
                    StopCG();
            }
        }
        return;
    }
    if (elapsed_ > stepTime_)
        StopCG();
}

bool CCPlotLayer::ccTouchBegan(const engine::Touch& /*touch*/)
{
    return !ended_ && runsOnMainScene();
}

// With a card up, a touch acts on the card at any time. Otherwise a step must have run for at
// least kShortestStep, so that quick taps can't skip several steps, and the player must have
// stopped walking.
void CCPlotLayer::ccTouchEnded(const engine::Touch& /*touch*/)
{
    if (cardShown_)
        StopCG();
    else if (!isPlayerWalking() && elapsed_ >= kShortestStep)
        Next();
}

// create() runs the first step before the layer has a parent, so a script of one statement has
// already ended by now, and end() had nothing to remove it from.
void CCPlotLayer::onEnter()
{
    // A plot that ended before it had a parent goes as soon as it is given one.
    if (ended_) {
        Layer::onEnter();
        runAction(act::removeSelf());
        return;
    }
    if (!runsOnMainScene())
        return;
    Layer::onEnter();
    scheduleUpdate();
}

void CCPlotLayer::onExit()
{
    unscheduleUpdate();
    Layer::onExit();
}

// A plot can end inside initItem, after touches were enabled, so an ended one must not sign up for
// them here.
void CCPlotLayer::registerForTouches()
{
    if (!ended_)
        Layer::registerForTouches();
}

// Commands

void CCPlotLayer::RoleBirthplace(int mapId, float x, float y)
{
    map().presenceRoomScene(mapId, {x, y}, 0, -1, -1);
}

void CCPlotLayer::showHud(bool shown) const
{
    if (auto* main = GameComm::getMainLayer(); main && main->getOtherLayer())
        main->getOtherLayer()->setVisible(shown);
}

void CCPlotLayer::EnterCamera(float x, float y)
{
    cinemaOn_ = true;
    showHud(false);
    const engine::Size window = engine::winSize();
    setSize(window);

    auto* top = ui::colorLayer(this, engine::kBlack.withAlpha(100),
                               {.size = engine::Size{window.width, kBarHeight}, .tag = kTopBarTag});
    top->setPosition({0, window.height});
    top->runAction(act::spawn({act::moveTo(kCameraSeconds, {0, window.height - kBarHeight}), act::fadeTo(1, 255)}));
    auto* bottom = ui::colorLayer(this, engine::kBlack.withAlpha(100),
                                  {.size = engine::Size{window.width, kBarHeight}, .tag = kBottomBarTag});
    bottom->setPosition({0, -25});
    bottom->runAction(act::spawn({act::moveTo(kCameraSeconds, {0, 0}), act::fadeTo(1, 255)}));

    Node* layer = mapLayer();
    if (!layer)
        return;
    // The player's place in the window is the map's offset plus the player's place on the map;
    // shift is what would bring it to the middle.
    const Vec2 inWindow = layer->position() + player().position();
    const Vec2 shift = Vec2{window.width / 2, window.height / 2} - inWindow;
    Vec2 moved = layer->position();
    // Each axis is centred only if the map still covers the window afterwards. In a window 960
    // wide with a map 2000 wide, nx must lie between -1040 and 0. With the map at -100 and the
    // player at 700, nx is -220 and is used; with the player at 300 it would be 180, so x stays at
    // -100.
    if (const float nx = moved.x + shift.x; nx < 0 && nx > window.width - layer->width())
        moved.x = nx;
    if (const float ny = moved.y + shift.y; ny < 0 && ny > window.height - layer->height())
        moved.y = ny;
    layer->setPosition(moved);

    map().setPrePosition();
    // Saved after centring but before the jump to x, y, so leaving the camera returns to a view
    // centred on the player as far as the map's edges allow. It replaces what initItem saved.
    savedMap_ = layer->position();
    if (x == 0 && y == 0)
        engine::log("stay current ");
    else
        layer->setPosition({window.width / 2 - x, window.height / 2 - y});

    player().setPrePosition();
    savedPlayer_ = player().position();
    map().SetMapAndNodePosition(layer->position(), player().position());
    map().checkWithMemberAndNpc();
}

// Sets the point ExitCamera goes back to. Without a map layer, savedMap_ keeps its earlier value,
// possibly none, and the map is not told of the positions. PlayCG calls this as well, so a card
// moves the return point to where things stand when it opens.
void CCPlotLayer::savePositions()
{
    if (Node* layer = mapLayer()) {
        map().setPrePosition();
        savedMap_ = layer->position();
    }
    player().setPrePosition();
    savedPlayer_ = player().position();
    if (savedMap_)
        map().SetMapAndNodePosition(*savedMap_, *savedPlayer_);
}

void CCPlotLayer::ExitCamera(int task)
{
    if (ended_)
        return;
    // Set before anything else, so that a call coming back here from the work below returns at
    // once.
    ended_ = true;
    setTouchEnabled(false);
    unscheduleUpdate();
    showHud(true);
    cinemaOn_ = false;

    if (savedPlayer_)
        player().setPosition(*savedPlayer_);
    if (Node* layer = mapLayer(); layer && savedMap_)
        layer->setPosition(*savedMap_);
    if (savedMap_ && savedPlayer_)
        map().SetMapAndNodePosition(*savedMap_, *savedPlayer_);
    // The last step does not wait, so its bubble may stand on anyone.
    removeBubbles();

    if (task != 0) {
        auto& tasks = roleData<VXGamePlayerTask>();
        tasks.finishTask(task);
        const int here = ownRole().getAttr(attr::kMapId);
        // The task is looked up again after finishTask, and the scene changes only if it is still
        // held and its map is not the current one.
        if (const auto* held = tasks.getTaskItem(task); held && held->getRspMapId() != here)
            engine::director().pushScene(SceneChangeScene::scene(held->getRspMapId(), player().position()));
    }
    // Comes last because it takes the layer out of its parent.
    end();
}

// Also runs before the layer has a parent; onEnter does the removal then. CheckTask comes here
// directly, so neither the HUD, the positions nor the bubbles are touched on that path.
void CCPlotLayer::end()
{
    ended_ = true;
    setTouchEnabled(false);
    unscheduleUpdate();
    if (parent())
        removeFromParent();
}

// Brings the map point x, y to the middle of the window, with 0, 0 standing for the player. In a
// window of 960 by 640, the point 1000, 700 moves the map layer to -520, -380. The pan always
// takes kCameraSeconds; speed is only passed to the map.
void CCPlotLayer::CameraMove(float x, float y, float speed)
{
    if (x == 0 && y == 0) {
        x = player().x();
        y = player().y();
    }
    map().SetMoveSpeed(static_cast<int>(speed));
    Node* layer = mapLayer();
    if (!layer)
        return;
    const engine::Size window = engine::winSize();
    layer->runAction(act::sequence({act::moveTo(kCameraSeconds, {window.width / 2 - x, window.height / 2 - y}),
                                    act::call([] { map().checkWithMemberAndNpc(); })}));
}

void CCPlotLayer::CameraMoveEnd()
{
    map().checkWithMemberAndNpc();
}

void CCPlotLayer::CreateNpc(int npc, float x, float y)
{
    map().AddNpc(npc, {x, y});
}

void CCPlotLayer::DeleteNpc(int npc)
{
    map().deleteNpc(npc);
}

// NPC 0 stands for the player. The map is given the walker's own position before the path search,
// since earlier commands may have left it with another figure's.
void CCPlotLayer::NpcMove(int npc, float x, float y, bool follow, float speed)
{
    map().SetMoveSpeed(static_cast<int>(speed));
    Node* walker = npc != 0 ? figureOnMap(CCMyMap::npcTag(npc)) : &player();
    Node* layer = mapLayer();
    if (!walker || !layer)
        return;
    map().SetMapAndNodePosition(layer->position(), walker->position());
    map().findPathByAstar(walker, {x, y}, false, follow, npc != 0, true);
}

// The bubble is a child of its speaker, so it moves along with a walking figure and has to be
// removed from that figure later, not from this layer.
void CCPlotLayer::CreateDialogue(int kind, int id, int textId, bool left, bool blink)
{
    Node* speaker = nullptr;
    if (kind == static_cast<int>(Speaker::Player))
        speaker = &player();
    else if (kind == static_cast<int>(Speaker::Npc))
        speaker = figureOnMap(CCMyMap::npcTag(id));
    else
        speaker = figureOnMap(CCMyMap::monsterTag(id));
    if (!speaker)
        return;

    const float height = speaker->height();
    auto* bubble = ui::sprite(speaker, "comm/txtbg.png", {.flipX = left, .tag = kBubbleTag});
    const auto [bubbleWidth, bubbleHeight] = bubble->size();
    // Puts the bubble beside the speaker's middle with a gap of 10: for a speaker 80 wide and a
    // bubble 200 wide, x is -70 on the left and 150 on the right.
    const float x = left ? speaker->width() / 2 - bubbleWidth / 2 - 10 : speaker->width() / 2 + bubbleWidth / 2 + 10;
    bubble->setPosition({x, height + bubbleHeight / 2});

    auto* head = ui::sprite(bubble, headOf(kind, id, *speaker), {.scale = 0.5f});
    // width() is the unscaled size and the head is drawn at half scale, so a quarter of it is half
    // the drawn width. A picture 100 wide is centred at 35, and the words start at 75.
    head->setPosition({head->width() * 0.25f + 10, bubbleHeight / 2});

    auto* words = ui::richText(bubble, text(TextId{textId, TextTable::Game}),
                               {.size = 22, .color = kBubbleText, .box = {120, 55}});
    words->setPosition({head->x() + head->width() * 0.25f + 15, bubbleHeight / 2 - words->height() / 2});

    auto* arrow = ui::sprite(bubble, "npc/next.png", {.tag = 1});
    arrow->setPosition({bubbleWidth - arrow->width() / 2 - 20, arrow->height() / 2 + 10});
    if (blink)
        arrow->runAction(act::repeatForever(act::sequence({act::fadeOut(0.5f), act::fadeIn(0.5f)})));
}

// Goes through all figures because no record is kept of who has spoken.
void CCPlotLayer::removeBubbles() const
{
    auto& figures = map();
    for (const auto& npc : figures.getNpcs())
        npc->removeChildByTag(kBubbleTag);
    for (auto* monster : figures.getMonsters())
        monster->removeChildByTag(kBubbleTag);
    player().removeChildByTag(kBubbleTag);
}

// Sends the request first and then leaves the plot; the 0 means no task is finished by leaving.
void CCPlotLayer::EnterBattle(int task)
{
    constexpr int kFightCommand = 5;
    VXTaskLua::shareTaskLua()->sendMsgCommand(kFightCommand, fmt::format("type=1&taskid={}", task));
    ExitCamera(0);
}

// The text is made without a parent because its place depends on scroll: straight on the card, or
// inside a clipping window over the upper half of the screen. update and StopCG find it again by
// the chain of card, window and text tags, so these must match.
void CCPlotLayer::PlayCG(int textId, bool scroll)
{
    showHud(false);
    cardShown_ = true;
    auto* card = ui::colorLayer(this, engine::kBlack, {.size = size(), .tag = kCardTag});
    cardScrolling_ = scroll ? 1 : 0;
    auto* words = ui::richText(nullptr, text(TextId{textId, TextTable::Game}),
                               {.size = 22, .color = engine::kWhite, .box = {300, 200}, .tag = kCardTextTag});
    const engine::Size window = engine::winSize();
    if (!scroll) {
        ui::add(card, words, {.tag = kCardTextTag});
        words->setPosition({card->width() / 2 - words->width() / 2, card->height() / 2 + words->height() / 2});
    } else {
        auto* stencil =
            ui::colorLayer(nullptr, engine::kWhite, {.size = engine::Size{window.width, window.height / 2}});
        auto* clip = engine::ClippingNode::create(stencil);
        clip->setAnchor({0, 0});
        clip->setSize({window.width, window.height / 2});
        ui::add(card, clip, {.tag = kCardWindowTag, .at = {0, window.height / 2}});
        ui::add(clip, words, {.tag = kCardTextTag});
        // The same place update computes for elapsed time 0, just below the clipping window.
        words->setPosition({window.width / 2 - words->width() / 2, -words->height()});
    }
    savePositions();
}

// Closing a scrolling card takes two calls: the first stops the text at its resting place, the
// second removes the card and runs the next step. Without a card nothing happens.
void CCPlotLayer::StopCG()
{
    if (cardScrolling_) {
        cardScrolling_ = 0;
        if (auto* card = childByTag(kCardTag); card && card->childByTag(kCardWindowTag)) {
            if (auto* words = card->childByTag(kCardWindowTag)->childByTag(kCardTextTag))
                words->setY(words->height() / 2);
        }
        return;
    }
    if (!cardShown_)
        return;
    cardShown_ = false;
    removeChildByTag(kCardTag);
    Next();
}

void CCPlotLayer::CreateMonster(int id, int figure, float x, float y, int task)
{
    map().AddMonster(id, figure, {x, y}, task);
}

void CCPlotLayer::DeleteMonster(int id, int task)
{
    map().deleteMonster(task, id);
}

// The plot goes on only while the player's tasks include this one. Otherwise ended_ also keeps
// Next from running the statements joined after it.
void CCPlotLayer::CheckTask(int task)
{
    if (roleData<VXGamePlayerTask>().getTaskItem(task))
        return;
    // Abandoned: nothing is restored.
    end();
}

// Changes the task without leaving the plot, unlike exitCamera with a task. A kind other than 0, 1
// or 2 does nothing.
void CCPlotLayer::sendTaskMsg(int task, int kind)
{
    auto& tasks = roleData<VXGamePlayerTask>();
    switch (kind) {
    case 0:
        tasks.finishTask(task);
        break;
    case 1:
        tasks.overTask(task, -1);
        break;
    case 2:
        tasks.receiveTask(task);
        break;
    default:
        break;
    }
}
