/*
 * Runs one conversation with an NPC: it executes the NPC's Lua script, shows the choices the
 * script creates and carries out what the player picks. Control goes from create through the
 * script's top level to afterScript, which shows the menu, starts a collection or gives the layer
 * up. A pick arrives in MenuCallBack, becomes the current command type and text, is normally
 * offered to the script's clickBtn, and goes to operateWithCommand unless the script answers 1.
 * Queued dialogue lines are paged by touches, and at their end the script's endDialogue is asked
 * in a similar way. The layer registers with the script host before its first run, and closing_
 * tells create and the opener that the talk is over.
 */
#include "Scene/task/CCTaskLayer.h"
#include "dialogs/NpcChoicePanel.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/CCScrollViewExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneMain.h"
#include "Scene/hud/CCMsgTipItem.h"
#include "Scene/hud/CCSystoleMenu.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/CCNpcControl.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "dialogs/pets/CCPetChoseLayer.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "gamebase/GameComm.h"
#include "gamebase/SceneTags.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/map/VXGameNpcMgr.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "logic/tasks/VXGamePlayerTask.h"
#include "lua/LuaEngine.h"
#include "proto/obj_team.pb.h"
#include "script/VXTaskLua.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr float kMenuWidth = 511.5f;
constexpr float kGap = 15.5f;
constexpr int kVisibleChoices = 3;
constexpr int kMenuPriority = -130;
constexpr int kTouchPriority = -128;
constexpr Size kTextBox{534.75f, 100.75f};
constexpr float kHintBottom = 80.6f;
constexpr Vec2 kMenuHolder{356.5f, 69.75f};
// Scripts hand over a file name when the text is this short.
constexpr size_t kShortestScript = 10;
// A player who is in a team can neither accept this task nor take its move; both only show a tip
// and leave the talk open.
constexpr int kSpecialTeamTask = 21;
// Command 6 does something for this task id only.
constexpr int kPetTask = 4;

constexpr engine::Color kTextColor{93, 61, 9};
constexpr engine::Color kYellow{255, 255, 0};

constexpr TextId kLeave{54};
constexpr TextId kHealMe{683};
constexpr TextId kLeaveTeamFirst{948};
constexpr TextId kOk{109};

// The values serve as menu item tags and as the number handed to the script's functions, so they
// have to agree with what the scripts use. The numbers 4, 5 and 6 have no name here but are tested
// or handled as plain numbers below. CCTaskLayerActions.cpp also writes several of these values as
// literals, so a change here has to be repeated there.
enum Command {
    kAwardOffer = 0,
    kAwardHandIn = 1,
    kLeaveChoice = 2,
    kAccept = 7,
    kSubmit = 8,
    kFinish = 9,
    kMarry = 10,
    kDivorce = 11,
    kDailyStart = 12,
    kDailyConfirm = 13,
    kDeputyConfirm = 14,
    kDeputyStart = 15,
    kHealer = 16,
    kHeal = 17,
    kMoveOffer = 18,
    kMove = 19,
};

// A choice, with the command text that it carries.
class Choice : public engine::MenuItemSprite {
public:
    Choice() : MenuItemSprite(nullptr, nullptr, nullptr) {}
    std::string commandText;
};

// The pointer is dereferenced without a test, so the map has to exist for as long as a talk is
// open. The same holds for player().
CCMyMap& map()
{
    return *CCMyMap::shareMyMap();
}

CCMyPlayer& player()
{
    return *CCMyPlayer::getMyPlayer();
}

bool isMainSceneRunning()
{
    const auto* scene = engine::director().runningScene();
    return scene && scene->tag() == tags::kMainScene;
}

// The bright greens and yellows carry a dark shadow on the light plate of a choice.
struct Status {
    TextId name;
    engine::Color color;
    bool shadow = false;
};

// Every status but accepted and can-accept gets the last caption, finished included.
Status statusOf(int status)
{
    switch (status) {
    case GamePlayerTaskItem::kAccepted:
        return {TextId{681}, {255, 0, 0}};
    case GamePlayerTaskItem::kCanAccept:
        return {TextId{682}, {0, 255, 0}, true};
    default:
        return {TextId{531}, {0, 0, 255}};
    }
}

// Threads without a case of their own share the default caption.
Status threadOf(int thread)
{
    switch (thread) {
    case VXGamePlayerTaskItem::kMain:
        return {TextId{178}, {0, 255, 0}, true};
    case VXGamePlayerTaskItem::kFeeder:
        return {TextId{179}, {0, 0, 255}};
    case VXGamePlayerTaskItem::kDaily:
        return {TextId{181}, kYellow, true};
    case VXGamePlayerTaskItem::kGang:
        return {TextId{423}, kYellow, true};
    default:
        return {TextId{180}, kYellow, true};
    }
}

// Reads the line from the NPC as it stands on the map, not from the NPC table. An absent NPC or an
// unknown line gives an empty string, so callers need no null test.
std::string sayOf(int npcId, int sayId)
{
    const auto* npc = map().FindNpc(npcId);
    const char* say = npc ? npc->getNpcSay(sayId) : nullptr;
    return say ? say : "";
}

} // namespace

CCTaskLayer::CCTaskLayer() = default;

CCTaskLayer::~CCTaskLayer()
{
    // The host holds a callback that captures this layer, so it has to be withdrawn before the
    // object is gone.
    unregisterFromHost();
}

// Null does not mean that nothing happened: a collection may have begun, or an automatic choice
// may have been carried out, before the layer was given up.
CCTaskLayer* CCTaskLayer::create(int npcId, const std::optional<std::string>& script)
{
    auto* layer = engine::make<CCTaskLayer>();
    return layer->initLayer(npcId, script) ? layer : nullptr;
}

// Finds the key as plain text at its first occurrence and reads the number behind it. For
// "taskid=21&x=5" and "taskid" the match is at 0, the value starts at 0 + 6 + 1 = 7, and "21&x=5"
// is cut at the ampersand to give 21. An empty key gives 0.
int CCTaskLayer::getParamValue(std::string_view text, std::string_view key)
{
    const size_t at = key.empty() ? std::string_view::npos : text.find(key);
    // Keeps substr within the text, which would throw for a start past the end. "taskid" alone has
    // 6 characters and would need 7, so it gives 0; "taskid=" passes with an empty value.
    if (at == std::string_view::npos || at + key.size() + 1 > text.size())
        return 0;
    const std::string_view value = text.substr(at + key.size() + 1);
    // With no further ampersand find returns npos, and substr then keeps the whole rest.
    return engine::leadingInt(value.substr(0, value.find('&')));
}

// Creation

bool CCTaskLayer::initLayer(int npcId, const std::optional<std::string>& script)
{
    // The id has to be in the NPC table even when the script text is handed in.
    const auto* npc = VXGameNpcMgr::getInstance()->findNpcItemById(npcId);
    if (!npc)
        return false;
    npcId_ = npcId;
    folder_ = NpcChoicePanel::folderOf(npcId);
    scriptPath_ = fmt::format("{}/npc_{}.lua", folder_, npcId);
    // A text of 11 characters or more is run itself; one of 10 or fewer is ignored and the NPC's
    // file is used. The file has to exist only in that second case.
    if (script && script->size() > kShortestScript)
        scriptText_ = *script;
    else if (!engine::files::exists(scriptPath_))
        return false;

    // The panel and the registration come before the script, because the script's calls look the
    // panel up by its tag and reach this layer through the host.
    buildPanel();
    registerWithHost();
    // A failing script is only logged. Whatever it built before the failure stays, and dialogType_
    // keeps the value it had by then, which is kMenu unless the script changed it.
    if (!runScript())
        engine::log("the script of NPC {} failed", npcId);
    return afterScript();
}

void CCTaskLayer::buildPanel()
{
    auto* panel =
        ui::add(this, NpcChoicePanel::create(), {.tag = kPanelTag, .at = ui::kCentered, .anchor = ui::kMiddle});
    // The panel stays hidden until afterScript knows that there is a menu, since many outcomes end
    // the talk or leave it to another screen.
    panel->setVisible(false);
    showSpeaker(npcId_);
}

// Speaker 0 is the player's own role; any other number is looked up as an NPC id.
void CCTaskLayer::showSpeaker(int speaker)
{
    auto* panel = childByTag<NpcChoicePanel>(kPanelTag);
    if (!panel)
        return;
    std::string head;
    std::string name;
    if (speaker == 0) {
        const auto& role = ownRole();
        head = fmt::format("role/role_{}/bhead.png",
                           GameComm::getHeadBySexAndPhyle(role.getAttr(attr::kSex), role.getAttr(attr::kPhyle)));
        name = role.getNickname();
    } else {
        const auto* npc = VXGameNpcMgr::getInstance()->findNpcItemById(speaker);
        // A speaker that the table lacks is drawn as a person, with its id as the file number and
        // no name: 37 would give "npc/npc_37/head.png".
        const bool person = !npc || npc->type == VXGameNpcItem::kPerson;
        const int file = npc ? npc->file : speaker;
        head = person ? fmt::format("npc/npc_{}/head.png", file) : fmt::format("monster/monster_{}/head.png", file);
        name = npc ? npc->name : "";
    }

    panel->showSpeaker(head, name, {.nameSize = 24, .headHangs = true});
}

// Acts on the dialog type that the script left in dialogType_. False makes create return null, and
// closing_ is set on each of those paths.
bool CCTaskLayer::afterScript()
{
    switch (dialogType_) {
    case kMenu:
    case kMenuToDaily:
        if (auto* panel = childByTag(kPanelTag))
            panel->setVisible(true);
        shown_ = true;
        // The menu is laid out before the automatic choice, because that choice goes through
        // MenuCallBack, which takes this menu down and may lay out a new one.
        layOutMenu();
        takeAutomaticChoice();
        break;
    case kNothing:
        closing_ = true;
        return false;
    case kCollect:
        if (auto* npc = map().FindNpc(npcId_))
            npc->beginCollect(dialogParam_);
        closing_ = true;
        return false;
    default:
        // Types 4 to 15 keep the layer alive with its panel hidden, so that the opener can read
        // the type and parameter from it.
        if (dialogType_ < kFirstScreen || dialogType_ > kLastScreen) {
            closing_ = true;
            return false;
        }
        break;
    }
    // The script or the automatic choice may have ended the talk already.
    if (closing_)
        return false;
    // Only a visible panel takes touches; a layer that merely carries a dialog type must not close
    // on a tap.
    if (shown_) {
        setTouchPriority(kTouchPriority);
        setTouchEnabled(true);
    }
    player().setZDXLVisible(false);
    return true;
}

// The script

void CCTaskLayer::registerWithHost()
{
    auto* host = VXTaskLua::shareTaskLua();
    // The callback captures this layer, so the registration must not outlive it; the destructor
    // ends it.
    host->setTaskLayer(this, [this](engine::MenuItem& item) { MenuCallBack(item); });
    host->setLuaType(VXTaskLua::kTaskLayer);
}

void CCTaskLayer::unregisterFromHost()
{
    // A layer that goes leaves the registration of the one that took its place.
    VXTaskLua::shareTaskLua()->clearTaskLayer(this);
}

// Runs the script's top level, which defines clickBtn and endDialogue and also makes the calls
// that build the first menu. callScript runs it again before each call.
bool CCTaskLayer::runScript()
{
    auto& lua = lua::LuaEngine::shared();
    // A script without these must not run the ones of the NPC before.
    lua.clearGlobals({"clickBtn", "endDialogue"});
    // Text handed in takes a separate entry of the Lua engine, which is given the names of the two
    // functions that callScript may want.
    if (scriptText_)
        return lua.executeUntrusted(*scriptText_, fmt::format("npc_{}", npcId_), {"clickBtn", "endDialogue"});
    const auto text = lua::LuaEngine::readScript(scriptPath_);
    // A file that cannot be read counts as a failed run, as does an error inside it.
    return text && lua.executeString(*text, scriptPath_);
}

std::optional<std::string> CCTaskLayer::callScript(std::string_view function)
{
    // The script's top level runs again first, so that the function is this NPC's.
    removeMenu();
    const bool ran = runScript();
    // The second run of the top level has built the opening choices again. They are dropped here,
    // so that the menu afterwards holds only what the called function adds.
    removeMenu();
    registerWithHost();
    if (!ran)
        return std::nullopt;
    // The script's function receives the command type as a number, then the command text; both
    // must be set before callScript.
    const auto result = lua::LuaEngine::shared().call(std::string(function).c_str(),
                                                      {static_cast<long long>(commandType_), commandText_});
    if (!result.ok)
        return std::nullopt;
    // The number is handed back as text, so callers compare with "1" or "0". No value at all means
    // that the script or the function failed.
    return std::to_string(result.integer);
}

// Choices

engine::Menu& CCTaskLayer::ensureMenu()
{
    // The menu comes into being with its first choice, so a null menu_ means that the script
    // offered none; layOutMenu and takeAutomaticChoice rely on that.
    if (!menu_)
        menu_ = CCMenuInScrollViewExt::create();
    return *menu_;
}

// Takes down the laid-out view and the menu itself. The menu is removed separately because it may
// exist without a holder, when choices were added but not yet laid out. Clearing both references
// lets ensureMenu start afresh.
void CCTaskLayer::removeMenu()
{
    if (menuHolder_)
        menuHolder_->removeFromParent();
    menuHolder_ = nullptr;
    if (menu_)
        menu_->removeFromParent();
    menu_ = nullptr;
}

// Builds a choice for the script. Leave and healer choices have fixed titles, a titleFlag below 1
// also gives the leave title, and otherwise the task named by "taskid" supplies it.
int CCTaskLayer::createMenuItem(int commandType, int titleFlag, std::string_view commandText)
{
    const int taskId = getParamValue(commandText, "taskid");
    const auto* task = taskId > 0 ? roleData<VXGamePlayerTask>().getTaskItem(taskId) : nullptr;
    std::string title;
    if (commandType == kLeaveChoice)
        title = text(kLeave);
    else if (commandType == kHealer)
        title = text(kHealMe);
    else if (titleFlag < 1)
        title = text(kLeave);
    if (title.empty() && task)
        title = task->getTaskTitle();

    std::vector<Caption> captions;
    // A choice with a known task shows thread, title and status side by side, even when the title
    // is one of the fixed ones.
    if (task) {
        const Status thread = threadOf(task->getThreadType());
        captions.push_back({text(thread.name), thread.color, thread.shadow});
        captions.push_back({title, kTextColor});
        const Status status = statusOf(task->getStatus());
        captions.push_back({fmt::format("({})", text(status.name)), status.color, status.shadow});
    } else {
        captions.push_back({title, kYellow, true});
    }
    addChoice(commandType, commandText, captions);
    return 1;
}

void CCTaskLayer::addChoice(int commandType, std::string_view commandText, const std::vector<Caption>& captions)
{
    auto* item = engine::make<Choice>();
    NpcChoicePanel::dress(*item, captions, {.arrowLeft = 8, .captionGap = 7.75f});
    // Tag and text together are the command; MenuCallBack reads both back from the item.
    item->setTag(commandType);
    item->commandText = commandText;
    item->setCallback([this](engine::MenuItem& chosen) { MenuCallBack(chosen); });
    ensureMenu().addChild(item);
}

// Stacks the choices from the top down and puts them into a scrolling view on the panel. Without
// choices nothing is built and menuHolder_ stays null.
void CCTaskLayer::layOutMenu()
{
    if (!menu_ || menu_->children().empty())
        return;
    const auto items = menu_->children();
    const int count = static_cast<int>(items.size());
    // The cast drops any fraction, so the rows lie on whole units.
    const int step = static_cast<int>(NpcChoicePanel::kChoiceSize.height + kGap);
    for (int i = 0; i < count; ++i)
        items[i]->setPosition({items[i]->width() / 2 + kGap, static_cast<float>(step * (count - i) - step / 2)});
    menu_->setSize({kMenuWidth, static_cast<float>(step * count)});
    menu_->setPosition({0, 0});
    menu_->setTouchPriority(kMenuPriority);

    Node* panel = childByTag(kPanelTag);
    if (!panel)
        return;
    // The view is three choices high whatever their number; fewer stand at its top.
    const Size view{kMenuWidth, static_cast<float>(step * kVisibleChoices)};
    menuHolder_ = ui::node(panel, {.size = view, .at = kMenuHolder});
    auto* scroll = CCScrollViewExt::create(view, menu_.get());
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setTouchPriority(kMenuPriority);
    ui::add(menuHolder_, scroll, {.at = {7.75f, 0}});
    // Shows the top of the list first. With a view of 180, two choices of 60 give an offset of 60
    // and move up to the top edge; five give -120, which leaves the last two below the view.
    scroll->setContentOffset({0, view.height - menu_->height()});
}

// Spares the player a tap when the choice is plain. A hand-in is taken if no healer choice stands
// beside it; otherwise a lone choice is taken unless its tag is 4 or 6.
void CCTaskLayer::takeAutomaticChoice()
{
    engine::MenuItem* automatic = nullptr;
    if (menu_) {
        const auto items = menu_->children();
        const auto hasType = [&](int type) {
            return std::ranges::find_if(items, [type](const auto& item) { return item->tag() == type; });
        };
        if (hasType(kHealer) == items.end() && hasType(kAwardHandIn) != items.end())
            automatic = dynamic_cast<engine::MenuItem*>(hasType(kAwardHandIn)->get());
        else if (items.size() == 1 && items[0]->tag() != 6 && items[0]->tag() != 4)
            automatic = dynamic_cast<engine::MenuItem*>(items[0].get());
    }
    if (automatic)
        MenuCallBack(*automatic);
    // Cleared only after the call, so that the automatic choice makes no click sound while later
    // taps do.
    autoClick_ = false;
}

// Turns a tapped item into the current command. The script has the first say, and
// operateWithCommand acts when the script does not answer 1.
void CCTaskLayer::MenuCallBack(engine::MenuItem& item)
{
    // The script or the command may remove this layer, and removeMenu drops the tapped item; both
    // references keep the objects alive until the handler returns.
    const engine::Ref<Node> self(this);
    const engine::Ref<engine::MenuItem> chosen(&item);
    if (!autoClick_)
        ui::play(ui::Sound::Click);
    registerWithHost();
    commandType_ = item.tag();
    const auto* choice = dynamic_cast<const Choice*>(&item);
    // A button that is not a Choice, such as the one from createMarrayBtn, carries no text, and
    // the text of the previous command must not linger.
    commandText_ = choice ? choice->commandText : std::string();
    removeMenu();

    // A daily start skips the script and goes straight to the server message.
    if (commandType_ != kDailyStart) {
        if (callScript("clickBtn") == "1") {
            // The script handled the choice and may have added new ones, which stay out of sight
            // until they are laid out.
            layOutMenu();
            return;
        }
    }
    operateWithCommand(commandType_, commandText_);
}

void CCTaskLayer::ClickCloseBtn()
{
    ui::play(ui::Sound::Close);
    close();
}

void CCTaskLayer::close()
{
    // The flag is set even without a parent: while create is still running there is none, and
    // afterScript then sees the flag and gives the layer up.
    closing_ = true;
    if (parent())
        removeFromParent();
}

// Dialogue lines

void CCTaskLayer::createDialogue(int taskId, int speaker, int sayId)
{
    // Only queues the line. It is shown later if its task id equals the "taskid" of the current
    // command text.
    lines_.push_back({taskId, speaker, sayId});
}

// Sets the speaker at once and, unless sayId is -1, replaces the greeting. The words come from the
// NPC of this talk, whoever the speaker is.
void CCTaskLayer::createDialogueExt(int speaker, int sayId)
{
    showSpeaker(speaker == 0 ? 0 : speaker);
    if (sayId == -1)
        return;
    auto* panel = childByTag<NpcChoicePanel>(kPanelTag);
    if (!panel)
        return;
    panel->removeChildByTag(kGreetingTag);
    panel->addText(*panel, sayOf(npcId_, sayId), kTextBox, kGreetingTag);
}

void CCTaskLayer::beginShowDialogue(std::string_view commandText)
{
    Node* panel = childByTag(kPanelTag);
    if (!panel)
        return;
    panel->removeChildByTag(kGreetingTag);
    inDialogue_ = true;
    // checkHasNext looks from the next index on, so -1 makes the search begin at the first line.
    lineIndex_ = -1;
    panel->removeChildByTag(kActionPanelTag);
    createDialogueExt(0, -1);
    // The text of the choice made last wins; the argument counts only when there is none.
    if (commandText_.empty())
        commandText_ = commandText;
    removeMenu();
    if (!checkHasNext()) {
        // Asked for by endDialogue itself, it would end again and ask the script again, for ever.
        if (endingDialogue_) {
            inDialogue_ = false;
            return;
        }
        // With no line for this task the dialogue is over at once, and the script's endDialogue is
        // still asked.
        return endShowDialogue();
    }
    auto* lines = panel->childByTag(kLinesTag);
    if (!lines)
        lines = ui::node(panel, {.size = panel->size(), .tag = kLinesTag});
    lines->removeAllChildren();
    showDialogue();
}

// Moves on as well as checks: on success lineIndex_ already points at the found line, so each call
// must be followed by showDialogue. With lines for tasks 5, 7, 5 and "taskid=5" the index goes
// from -1 to 0, then to 2, and then the answer is false.
bool CCTaskLayer::checkHasNext()
{
    const int taskId = getParamValue(commandText_, "taskid");
    for (int index = lineIndex_ + 1; index < static_cast<int>(lines_.size()); ++index) {
        if (lines_[index].taskId == taskId) {
            lineIndex_ = index;
            return true;
        }
    }
    return false;
}

void CCTaskLayer::showDialogue()
{
    auto* panel = childByTag<NpcChoicePanel>(kPanelTag);
    Node* lines = panel ? panel->childByTag(kLinesTag) : nullptr;
    if (!lines || lineIndex_ < 0 || lineIndex_ >= static_cast<int>(lines_.size()))
        return;
    const Line& line = lines_[lineIndex_];
    showSpeaker(line.speaker);
    lines->removeAllChildren();
    panel->addText(*lines, sayOf(npcId_, line.sayId), kTextBox, kLineTextTag);
    // The hint is also the mark by which ccTouchEnded knows that a line is waiting.
    NpcChoicePanel::addHint(*lines, 20, kHintBottom, kContinueTag);
}

void CCTaskLayer::endShowDialogue()
{
    inDialogue_ = false;
    if (auto* panel = childByTag(kPanelTag))
        panel->removeChildByTag(kLinesTag);
    // A command without a task has no endDialogue step. It closes the talk, after setting off for
    // the daily task that checkTaskDaily remembered if the script asked for that type.
    if (commandText_.find("taskid") == std::string::npos) {
        if (dialogType_ == kMenuToDaily && dailyTaskId_ > 0)
            gotoDoTask(dailyTaskId_);
        return close();
    }
    // The old value is put back afterwards, so that a nested end does not clear the flag while the
    // outer endDialogue still runs.
    const bool wasEnding = std::exchange(endingDialogue_, true);
    const auto handled = callScript("endDialogue");
    endingDialogue_ = wasEnding;
    // Any number but 0 counts as handled here, whereas clickBtn has to answer exactly 1. A failed
    // call falls through to the built-in command.
    if (handled && *handled != "0") {
        layOutMenu();
        return;
    }
    operateWithCommand(commandType_, commandText_);
}

// Touches

bool CCTaskLayer::ccTouchBegan(const engine::Touch& /*touch*/)
{
    // Another scene on top keeps its own touches.
    if (!isMainSceneRunning())
        return false;
    if (!parent()) {
        setTouchEnabled(false);
        return false;
    }
    return true;
}

void CCTaskLayer::ccTouchEnded(const engine::Touch& touch)
{
    Node* panel = childByTag(kPanelTag);
    Node* lines = panel ? panel->childByTag(kLinesTag) : nullptr;
    // While a line waits, a touch anywhere turns the page and cannot close the talk.
    if (lines && lines->childByTag(kContinueTag)) {
        if (!inDialogue_)
            return;
        if (checkHasNext())
            showDialogue();
        else
            endShowDialogue();
        return;
    }
    // With no line waiting, a touch beside the panel ends the talk.
    if (panel && !panel->containsWorldPoint(touch.location))
        close();
}

void CCTaskLayer::onExit()
{
    setTouchEnabled(false);
    Layer::onExit();
}

// Commands

void CCTaskLayer::operateWithCommand(int commandType, std::string_view commandText)
{
    // Most commands end in close(), which may drop the last reference to this layer.
    const engine::Ref<Node> self(this);
    // The view may point into commandText_, which can change while a command runs, so the commands
    // work on a copy.
    const std::string text(commandText);
    switch (commandType) {
    case kAwardOffer:
    case kAwardHandIn:
        return createAward(commandType, text);
    case kLeaveChoice:
    case 5:
    case kDeputyStart:
        return close();
    case 6:
        if (getParamValue(text, "taskid") == kPetTask) {
            CCPetChoseLayer::open(1);
            close();
        }
        return;
    case kAccept:
        return accept(text);
    case kSubmit:
        return submit(text);
    case kFinish:
        return finish(text);
    case kMarry:
        // Marriage needs a team of exactly two. The partner is the other entry: if the own user id
        // is at index 0, the partner is at 1. In any other case nothing is sent and the talk just
        // closes.
        if (const auto& role = ownRole(); role.isHasTeam() && role.getTeamData().userid_size() == 2) {
            const auto& team = role.getTeamData();
            const int other = team.userid(0) == role.getAttr(attr::kUserId) ? 1 : 0;
            VXTaskLua::shareTaskLua()->sendMsgCommand(
                kMarry, fmt::format("marryuserid={}&marryplayerid={}", team.userid(other), team.playerid(other)));
        }
        return close();
    case kDivorce:
        VXTaskLua::shareTaskLua()->sendMsgCommand(kDivorce, "");
        return close();
    case kDailyStart:
        VXTaskLua::shareTaskLua()->sendMsgCommand(kDailyStart, text);
        return close();
    case kDailyConfirm:
        // Confirming only shows a button that carries the start command and the same text; the
        // start happens when that button is tapped.
        return dailyConfirmation(kDailyStart, text);
    case kDeputyConfirm:
        return dailyConfirmation(kDeputyStart, text);
    case kHealer:
        return createHeal();
    case kHeal:
        return heal();
    case kMoveOffer:
        addActionPanel();
        // The qualified name is needed because the local string text hides the function.
        return addPanelButton(kMove, ::text(kOk), text, {782.75f, 108.5f}, 20);
    case kMove:
        return move(text);
    default:
        return;
    }
}

// Reads "mapid", "x" and "y": "mapid=3&x=100&y=200" leads to map 3 at (100, 200). A parameter that
// is not there counts as 0.
void CCTaskLayer::enterMap(std::string_view text)
{
    map().presenceRoomScene(
        getParamValue(text, "mapid"),
        {static_cast<float>(getParamValue(text, "x")), static_cast<float>(getParamValue(text, "y"))},
        map().getCurMapId(), -1, -1);
}

void CCTaskLayer::move(std::string_view text)
{
    if (getParamValue(text, "taskid") == kSpecialTeamTask && ownRole().isHasTeam())
        return ui::tip(kLeaveTeamFirst);
    enterMap(text);
    close();
}

void CCTaskLayer::accept(std::string_view text)
{
    const int taskId = getParamValue(text, "taskid");
    if (taskId == kSpecialTeamTask && ownRole().isHasTeam())
        return ui::tip(kLeaveTeamFirst);
    roleData<VXGamePlayerTask>().receiveTask(taskId);
    if (auto* main = GameComm::getMainLayer())
        main->createTaskEffect(0);
    // A task with "transfer=1" takes the player to its map at once, in place of the guide and the
    // walk.
    if (getParamValue(text, "transfer") == 1) {
        enterMap(text);
        return close();
    }
    // A guide step for this task takes the place of the walk, and the layer stays open under it.
    if (VXGameGuideMgr::getInstance()->isFinishGuideGroup(2, taskId)) {
        guideAfterAccept(taskId);
        return;
    }
    gotoDoTask(taskId);
    closing_ = true;
    // If the task's target is this same NPC, the layer is only marked as closing and not removed
    // here.
    const auto* task = roleData<VXGamePlayerTask>().getTaskItem(taskId);
    if (!task || task->getAddrNpcId() != npcId_)
        close();
}

namespace {

// Opens the guide on a button of the main menu, found by its index. Without the main layer, its
// menu or the button nothing opens.
void pointGuideAt(const VXGameGuideGroup& group, int buttonId)
{
    auto* main = GameComm::getMainLayer();
    auto* button = main && main->getMenu() ? main->getMenu()->findMenuItemByIndex(buttonId) : nullptr;
    if (!button)
        return;
    DialogGuideLayer::open(&group, button);
}

} // namespace

void CCTaskLayer::guideAfterAccept(int taskId)
{
    const auto* group = VXGameGuideMgr::getInstance()->isFinishGuideGroup(2, taskId);
    if (!group)
        return;
    const int step = group->guideId;
    if (step == 9 || step == 21 || step == 23 || step == 27)
        pointGuideAt(*group, 1001);
    else if (step == 10 || step == 17 || step == 18 || step == 19)
        pointGuideAt(*group, 1005);
}

void CCTaskLayer::submit(std::string_view text)
{
    const int taskId = getParamValue(text, "taskid");
    auto& tasks = roleData<VXGamePlayerTask>();
    // A daily task stops being the selected one when it is handed in.
    if (const auto* task = tasks.getTaskItem(taskId); task && task->getThreadType() == VXGamePlayerTaskItem::kDaily)
        player().setSelectTask(CCMyPlayer::kNone);
    tasks.overTask(taskId, -1);
    if (getParamValue(text, "transfer") == 1) {
        enterMap(text);
    } else {
        if (auto* main = GameComm::getMainLayer())
            main->createTaskEffect(1);
        map().setSelectNpc(npcId_);
    }
    closing_ = true;
    // An opened guide keeps the layer; otherwise the talk is over.
    if (!guideAfterSubmit(taskId))
        close();
}

// True tells submit that the step has a target and the layer should stay.
bool CCTaskLayer::guideAfterSubmit(int taskId)
{
    // The targets of the guide's steps 12 to 38: a button of the main menu, the message tips (-1), or none (0).
    static constexpr std::array<int, 27> kTargets{1005, 1005, 1006, 0,    1005, 0, 0, 0, 1005, 0, 1005, 0, 0, 0,
                                                  -1,   0,    0,    1007, 1015, 0, 0, 0, 0,    0, 0,    0, 0};
    const auto* group = VXGameGuideMgr::getInstance()->isFinishGuideGroup(3, taskId);
    if (!group)
        return false;
    const int step = group->guideId;
    // The table starts at step 12: step 14 reads index 2 and points at button 1006, step 26 reads
    // index 14 and gets the message tips. Step 38 is set to the tips without reading the table.
    const int target = step >= 12 && step <= 38 ? (step == 38 ? -1 : kTargets[step - 12]) : 0;
    if (target == 0)
        return false;
    if (target > 0) {
        pointGuideAt(*group, target);
    } else if (auto* main = GameComm::getMainLayer(); main && main->getMsgTipItem()) {
        DialogGuideLayer::open(group);
        main->getMsgTipItem()->onActiveGuide();
    }
    return true;
}

void CCTaskLayer::finish(std::string_view text)
{
    closing_ = true;
    const int taskId = getParamValue(text, "taskid");
    if (taskId > 0) {
        auto& tasks = roleData<VXGamePlayerTask>();
        tasks.finishTask(taskId);
        if (auto* task = tasks.getTaskItem(taskId)) {
            task->setStatus(GamePlayerTaskItem::kFinished);
            const int replyNpc = task->getRspNpcId();
            // If the task is answered at this NPC, the target is the player's own position, so
            // there is no way to go.
            const Vec2 point =
                replyNpc == npcId_ ? player().position() : CCMyPlayer::getNpcPt(task->getRspMapId(), replyNpc);
            player().MoveToAddr(task->getRspMapId(), replyNpc, point, taskId);
        }
    }
    close();
}

void CCTaskLayer::addActionPanel()
{
    // The action panel is made once; a second call keeps it with its content, and createAward
    // empties it itself.
    if (auto* panel = childByTag(kPanelTag); panel && !panel->childByTag(kActionPanelTag))
        ui::colorLayer(panel, engine::kTransparent,
                       {.size = Size{635.5f, 193.75f}, .tag = kActionPanelTag, .at = {248, 65.1f}});
}

// Adds a button that works like a menu choice: the tag and text reach MenuCallBack. Its menu is
// not menu_, so removeMenu leaves it in place.
void CCTaskLayer::addPanelButton(int commandType, std::string_view caption, std::string_view text, Vec2 at,
                                 float fontSize)
{
    Node* panel = childByTag(kPanelTag);
    if (!panel)
        return;
    auto* item = engine::make<Choice>();
    item->setNormalImage(ui::sprite(nullptr, "commBtn/btn6_n.png"));
    item->setSelectedImage(ui::sprite(nullptr, "commBtn/btn6_s.png"));
    item->setTag(commandType);
    item->commandText = text;
    item->setCallback([this](engine::MenuItem& chosen) { MenuCallBack(chosen); });
    ui::label(item, caption, {.size = fontSize, .color = kTextColor, .at = ui::kCentered});
    auto* menu = ui::menu(panel, {.size = panel->size(), .z = 10, .priority = kMenuPriority});
    ui::add(menu, item, {.at = at});
}

void CCTaskLayer::dailyConfirmation(int buttonType, std::string_view text)
{
    addActionPanel();
    Node* panel = childByTag(kPanelTag);
    if (!panel)
        return;
    const auto* daily = roleData<VXGamePlayerDailyTask>().getDailyTaskByType(getParamValue(text, "dailytype"));
    // An unknown daily type gives an empty name but still gets its button.
    ui::label(panel->childByTag(kActionPanelTag), daily ? daily->getName() : "",
              {.size = 24, .color = kTextColor, .at = {317.75f, 150}, .anchor = ui::kMiddle});
    addPanelButton(buttonType, ::text(kOk), text, {782.75f, 108.5f}, 20);
}
