// What the NPC dialogue does about tasks and services: the reward panel, the healer, the daily tasks, the marriage
// buttons, the walk to whatever a task needs next, and the chess map's question about its posts.

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneMain.h"
#include "Scene/hud/CCTaskZhuizhong.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/task/CCTaskLayer.h"
#include "SceneDialog/arena/DialogSceneArena.h"
#include "SceneDialog/gang/DialogGangTask.h"
#include "SceneDialog/talk/DialogSceneTalk.h"
#include "deputy/VXDeputyChess.h"
#include "dialogs/daily/DialogBuyDaily.h"
#include "dialogs/daily/DialogDailyActive.h"
#include "dialogs/forge/DialogSceneWeapon.h"
#include "dialogs/role/DialogRole.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayerDailyTask.h"
#include "gamebase/Text.h"
#include "gamebase/VXGameConf.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "logic/tasks/VXGamePlayerTask.h"
#include "proto/msg_qhmj.pb.h"
#include "proto/msg_task.pb.h"
#include "proto/obj_team.pb.h"
#include "script/VXTaskLua.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;
using engine::Vec2;
using objtask = gm::objtask;

namespace {

constexpr engine::Color kTextColor{93, 61, 9};
constexpr engine::Color kYellow{255, 255, 0};
constexpr int kMenuPriority = -130;
// The number of the server message, unlike the local commands 16 and 17 that lead up to it.
constexpr int kHealCommand = 21;

constexpr TextId kNotEnough{122};
constexpr TextId kHealFor{209};
constexpr TextId kHealPaid{685};
constexpr TextId kHealFree{684};
constexpr TextId kHurt{686};
constexpr TextId kSeeToWounds{687};
constexpr TextId kRest{688};
constexpr TextId kHealthy{689};
constexpr TextId kOk{109};
constexpr TextId kAccept{52};
constexpr TextId kHandIn{53};
constexpr TextId kMarry{265};
constexpr TextId kDivorce{266};
constexpr TextId kNoPet{445};
constexpr TextId kNoGuild{735};
constexpr TextId kAddFriend{736};
constexpr TextId kPlunder{737};

// Daily task results for the script.
constexpr int kNoRecord = -9999;
constexpr int kRefused = -1;
constexpr int kNeedsCouple = -2;
constexpr int kTooLow = -3;
// Like the other negative results this one stops a daily; checkTaskDaily and checkDeputyDaily add
// a choice only for kFine.
constexpr int kLoneTeam = -11;
constexpr int kTeammateTooLow = -12;
constexpr int kFine = 1;
constexpr int kNoneLeft = 2;

// Separate bits of a daily's condition, which may be combined: 0x30000 asks for a team and a
// marriage.
constexpr int kNeedsTeam = 0x10000;
constexpr int kNeedsMarriage = 0x20000;
constexpr int kBit18 = 0x40000;
constexpr int kBit19 = 0x80000;

// Currencies that the reward panel names instead of showing. The name of rubies has no colon of its own.
std::optional<std::string> currencyName(int articleId)
{
    switch (articleId) {
    case 10010001:
        return text(TextId{27});
    case 10020001:
        return text(TextId{56}) + ":";
    case 10050001:
        return text(TextId{25});
    case 10060001:
        return text(TextId{502});
    default:
        return std::nullopt;
    }
}

CCMyMap& map()
{
    return *CCMyMap::shareMyMap();
}

CCMyPlayer& player()
{
    return *CCMyPlayer::getMyPlayer();
}

// An article without a template gives an empty name, so the texts around it can still be put
// together.
std::string articleName(int articleId)
{
    const auto* article = findTemplate(articleId);
    return article ? article->getName() : std::string();
}

// Any level the server names, below 0 too, can lie below the daily's.
bool hasTeammateBelow(int level)
{
    const auto& team = ownRole().getTeamData();
    // The two id lists are parallel, and the shorter one sets the end.
    for (int index = 0; index < team.userid_size() && index < team.playerid_size(); ++index) {
        const auto* member = map().findMember(team.userid(index), team.playerid(index));
        // A teammate whom the map does not find is passed over and does not count as too low.
        if (member && member->getLevel() < level)
            return true;
    }
    return false;
}

// Patrols the task's map, or walks to its origin first.
void walkToTheTasksMap(const VXGamePlayerTaskItem& task)
{
    auto& own = player();
    // The task is selected and the NPC selection dropped before the player moves, so that the
    // round or walk belongs to this task alone.
    own.setSelectTask(task.getTaskId());
    map().setSelectNpc(CCMyMap::kNoNpc);
    const int mapId = task.getAddrMapId();
    if (mapId == map().getCurMapId())
        own.GotoTheRounds();
    else if (const auto* target = VXGameMapMgr::getInstance()->findMap(mapId))
        own.MoveToAddr(mapId, CCMyPlayer::kNone, target->origin, task.getTaskId());
}

// What healing costs in the offer's article: a share of the missing points, up to a limit.
// The points missing come from the server and may be wider than an int.
int healingCost(long long missing)
{
    const auto* conf = VXGameConf::getInstance();
    // The rate counts in ten-thousandths and is multiplied before the division, so that small
    // amounts are not lost early. A rate of 500 and 2000 missing points give 500 * 2000 / 10000 =
    // 100; 15 missing points give 0, since the division rounds down.
    const long long share = static_cast<long long>(conf->getParam("doctorPercent")) * missing / 10000;
    // The limit is applied while the value is still wide, before it is narrowed to int. A share of
    // 100 with a limit of 80 costs 80.
    return static_cast<int>(std::min<long long>(share, conf->getParam("doctorUpLimit")));
}

// Null until addActionPanel has run on a layer that has its main panel.
Node* actionPanel(Node& layer)
{
    Node* panel = layer.childByTag(CCTaskLayer::kPanelTag);
    return panel ? panel->childByTag(CCTaskLayer::kActionPanelTag) : nullptr;
}

} // namespace

// The reward panel

void CCTaskLayer::createAward(int kind, std::string_view commandText)
{
    const int taskId = getParamValue(commandText, "taskid");
    // Without a task id there is nothing to reward, and no panel or button appears.
    if (taskId <= 0)
        return;
    addActionPanel();
    Node* panelNode = actionPanel(*this);
    if (!panelNode)
        return;
    auto& panel = *panelNode;
    // The panel may be left from an earlier offer or confirmation; without this the new rewards
    // would be drawn over the old content.
    panel.removeAllChildren();
    const auto [width, height] = panel.size();
    auto* title = ui::sprite(panel, "task/jl.png");
    title->setPosition({title->width() / 2 + 10, height - title->height() / 2});
    ui::panel(panel, "commFrame/titlebg.png",
              {.size = {232.5f, 29.45f}, .at = {title->x() + title->width() / 2 + 120, title->y()}, .z = -1});

    std::vector<articleItem> rewards;
    // An unknown task shows an empty reward list but still gets its button.
    if (const auto* task = roleData<VXGamePlayerTask>().getTaskItem(taskId))
        rewards = task->rewards();
    // Two cursors run side by side: currencies form a line of text near the top, articles a row of
    // cells at the bottom. Each cursor moves only for its own kind, so mixed rewards leave no
    // gaps.
    float textX = 10;
    float cellX = 10;
    for (const auto& reward : rewards) {
        // Entries with no article or a count of 0 are empty and take no room.
        if (reward.count == 0 || reward.id == 0)
            continue;
        if (const auto name = currencyName(reward.id)) {
            auto* label = ui::label(panel, fmt::format("{}{}", *name, reward.count),
                                    {.size = 24, .color = kTextColor, .at = {textX, height - 60}, .anchor = ui::kLeft});
            // The next currency starts 30 behind the end of this label: one that is 80 wide at 10
            // puts the next at 120.
            textX += label->width() + 30;
            continue;
        }
        const auto* article = findTemplate(reward.id);
        // An article without a template is left out, and the next one takes its place in the row.
        if (!article)
            continue;
        auto* cell = ui::sprite(panel, "commFrame/bg_article.png", {.at = {cellX, 10}, .anchor = ui::kBottomLeft});
        // Ids in this range have their pictures in the skill folder: 19000123 is looked for under
        // "skill/", 18999999 under "equip/".
        const bool skill = reward.id >= 19000000 && reward.id <= 19999999;
        ui::sprite(cell, (skill ? "skill/" : "equip/") + article->getImage() + ".png", {.at = ui::kCentered});
        ui::label(cell, fmt::format("{}", reward.count),
                  {.size = 20, .at = {cell->width() - 4, 4}, .anchor = ui::kBottomRight});
        cellX += cell->width() + 10;
    }

    // Kind 0 offers the task, with the accept command 7. Any other kind hands it in with the
    // submit command 8, both the 1 from the script's choice and the 8 that checkTaskDaily passes.
    const int buttonType = kind == 0 ? 7 : 8;
    addPanelButton(buttonType, text(kind == 0 ? kAccept : kHandIn), commandText, {782.75f, 108.5f}, 20);
}

// The healer

void CCTaskLayer::createHeal()
{
    // Puts up the healer's words and a button for one of three cases: nothing to heal, healing for
    // an article while the doctor's offer has a count of at least 1, or healing without a price.
    addActionPanel();
    const auto& role = ownRole();
    const int hp = role.getAttr(attr::kHp);
    const int maximum = static_cast<int>(role.getFightSpan().getFightAttr(0));
    const auto& offer = player().getDoctorOffer();
    std::string words;
    TextId caption = kOk;
    if (hp >= maximum) {
        words = text(kHealthy);
    } else if (offer && offer->count >= 1) {
        // The subtraction is done in long long so that extreme server values cannot overflow. With
        // a maximum of 1000 and 400 left, 600 missing points go into healingCost.
        words = fmt::format("{}{}{},{}", text(kHealFor), healingCost(static_cast<long long>(maximum) - hp),
                            articleName(offer->articlesid), text(kRest));
        caption = kHealPaid;
    } else {
        // Without an offer the plain wounded text is used; an offer whose addpoolhp is below 1
        // changes the first line.
        const bool tired = offer && offer->addpoolhp < 1;
        words = text(tired ? kRest : kHurt) + "\n" + text(kSeeToWounds);
        caption = kHealFree;
    }
    // The -1 sets only the portrait and name; the words are composed here and not taken from the
    // NPC's lines, so they are added by hand below.
    createDialogueExt(npcId_, -1);
    if (auto* panel = childByTag<NpcChoicePanel>(kPanelTag)) {
        panel->removeChildByTag(kGreetingTag);
        panel->addText(*panel, words, {534.75f, 100.75f}, kGreetingTag);
    }
    // Command 17 leads to heal(). It is offered to a healthy player too, for whom heal() merely
    // closes the talk.
    addPanelButton(17, text(caption), "", {782.75f, 108.5f}, 20);
}

void CCTaskLayer::heal()
{
    const auto& role = ownRole();
    // Points and offer are read afresh, since they may have changed between showing the button and
    // tapping it.
    const int hp = role.getAttr(attr::kHp);
    const int maximum = static_cast<int>(role.getFightSpan().getFightAttr(0));
    if (hp >= maximum)
        return close();
    if (const auto& offer = player().getDoctorOffer(); offer && offer->count >= 1) {
        const articleItem price{offer->articlesid, healingCost(static_cast<long long>(maximum) - hp)};
        // The check takes a list, so the single price is passed as a span of one element.
        if (!GameComm::JudgeArticlesIsEoungh(std::span(&price, 1))) {
            // The talk stays open, so the player can try again or leave.
            ui::tip(articleName(offer->articlesid) + text(kNotEnough));
            return;
        }
    }
    // The request names only the NPC. Neither points nor articles are changed here.
    VXTaskLua::shareTaskLua()->sendMsgCommand(kHealCommand, fmt::format("npcid={}", npcId_));
    close();
}

// Marriage

int CCTaskLayer::createMarrayBtn(int kind)
{
    Node* panel = childByTag(kPanelTag);
    if (!panel)
        return 1;
    auto* menu = ui::menu(panel, {.size = panel->size(), .z = 10, .priority = kMenuPriority});
    // Kind 10 gives the marriage button and any other kind the divorce button. The tags 10 and 11
    // are the commands that operateWithCommand carries out. The button itself is silent because
    // MenuCallBack plays the click.
    const bool marry = kind == 10;
    ui::button(menu, {.skin = ui::kTeamBtn,
                      .caption = text(marry ? kMarry : kDivorce),
                      .fontSize = 20,
                      .color = kTextColor,
                      .tag = marry ? 10 : 11,
                      .at = {930, 62},
                      .sound = ui::Sound::None,
                      .onTap = [this](engine::MenuItem& item) { MenuCallBack(item); }});
    return 1;
}

// Daily tasks

int CCTaskLayer::createDailyMenuItem(int dailyType)
{
    // Answers the script's question about a daily and may add its choice. The result is one of the
    // codes above, 3 when a reward panel was put up, or the id of a task already accepted.
    auto& dailies = roleData<VXGamePlayerDailyTask>();
    auto* own = dailies.findMyDaily(dailyType);
    const auto* daily = dailies.getDailyTaskByType(dailyType);
    // Both the player's own record and the daily's description are needed.
    if (!own || !daily)
        return kNoRecord;
    // Type 3 goes on to the checks even when no runs are left; other types need a count above 0.
    if (own->getTaskCount() > 0 || own->getDailyTaskType() == 3) {
        switch (daily->getDailyClass()) {
        case GamePlayerDailyTaskItem::kByTasks:
            return checkTaskDaily(dailyType);
        case GamePlayerDailyTaskItem::kInstance1:
        case GamePlayerDailyTaskItem::kInstance2:
            return checkDeputyDaily(dailyType);
        default:
            engine::log("ERROR");
            return kRefused;
        }
    }
    // The level is tested first, so a player who is too low is not offered more runs to buy.
    if (ownRole().getAttr(attr::kLevel) < daily->getLv())
        return kTooLow;
    DialogBuyDaily::open(1, dailyType);
    // The purchase dialog takes over. If the script asks during creation, the flag makes create
    // return null.
    closing_ = true;
    return kRefused;
}

// Weighs the conditions in turn, and each later one that applies replaces the result so far, so
// their order decides what the script hears. For a condition of 0x30000, a player with neither
// team nor marriage first gets -1 and ends with -2.
int CCTaskLayer::checkDailyConditions(int dailyType, bool deputy)
{
    auto& dailies = roleData<VXGamePlayerDailyTask>();
    const auto* daily = dailies.getDailyTaskByType(dailyType);
    const auto* own = dailies.findMyDaily(dailyType);
    if (!daily)
        return kRefused;
    const auto& role = ownRole();
    if (role.getAttr(attr::kLevel) < daily->getLv())
        return kTooLow;
    int result = kFine;
    // The number of runs left matters only to task dailies; for deputy ones the test is skipped.
    if (!deputy && own && own->getTaskCount() <= 0)
        result = kNoneLeft;
    const int condition = daily->getCondition();
    if (condition & kNeedsTeam) {
        if (!role.isHasTeam())
            result = kRefused;
        else if (role.getTeamData().userid_size() == 1)
            result = deputy ? kLoneTeam : kFine;
        else if (hasTeammateBelow(daily->getLv()))
            result = kTeammateTooLow;
        else
            result = kFine;
    }
    if ((condition & kNeedsMarriage) && VXTaskLua::shareTaskLua()->checkPlayerMarried() != 2)
        result = kNeedsCouple;
    // These two bits outweigh everything found before, and bit 19 goes before bit 18.
    if (condition & kBit19)
        result = -5;
    else if (condition & kBit18)
        result = -4;
    return result;
}

void CCTaskLayer::addDailyChoice(int commandType, int dailyType)
{
    // Carries the task id of the current command along, 0 at the lowest. For daily type 4 and no
    // task the text becomes "dailytype=4&taskid=0".
    const int taskId = std::max(0, getParamValue(commandText_, "taskid"));
    const std::string text = fmt::format("dailytype={}&taskid={}", dailyType, taskId);
    const auto* daily = roleData<VXGamePlayerDailyTask>().getDailyTaskByType(dailyType);
    addChoice(commandType, text, {{daily ? daily->getName() : std::string(), kYellow}});
    // The new text also becomes the current command text, so checkHasNext and endShowDialogue find
    // a "taskid" in it.
    commandText_ = text;
}

int CCTaskLayer::checkTaskDaily(int dailyType)
{
    dailyType_ = dailyType;
    auto& tasks = roleData<VXGamePlayerTask>();
    const auto* own = roleData<VXGamePlayerDailyTask>().findMyDaily(dailyType);
    // The task list is asked first; the task id in the daily's own record serves when the list
    // gives none.
    int held = tasks.isHasDailyTaskType(dailyType);
    if (held <= 0 && own && own->getTaskId() > 0)
        held = own->getTaskId();
    if (held > 0) {
        const auto* task = tasks.getTaskItem(held);
        // An id without a task behind it cannot be continued or handed in.
        if (!task)
            return kRefused;
        if (task->getStatus() == GamePlayerTaskItem::kFinished) {
            // A finished daily goes straight to its reward panel with the hand-in button, and no
            // choice is added.
            createAward(8, fmt::format("taskid={}", held));
            return 3;
        }
        if (task->getStatus() == GamePlayerTaskItem::kAccepted) {
            // Remembered so that endShowDialogue can set off for this task when the script chose
            // kMenuToDaily.
            dailyTaskId_ = held;
            return held;
        }
        return kRefused;
    }
    const int result = checkDailyConditions(dailyType, false);
    // Only a daily with nothing against it gets a choice. Command 13 asks for a confirmation
    // first, and its button sends the start.
    if (result == kFine)
        addDailyChoice(13, dailyType);
    return result;
}

int CCTaskLayer::checkDeputyDaily(int dailyType)
{
    const int result = checkDailyConditions(dailyType, true);
    // Command 14 is the confirmation step of the deputy dailies, as 13 is for task dailies.
    if (result == kFine)
        addDailyChoice(14, dailyType);
    return result;
}

// The walk to what a task needs

void CCTaskLayer::gotoDoTask(int taskId)
{
    // Sends the player towards the next step of a task: a walk, a patrol, a dialog or a tip,
    // chosen by the task's type. An unknown task id still reaches the tracker but does nothing
    // more.
    auto* main = GameComm::getMainLayer();
    if (auto* tracker = main ? main->getTaskTracker() : nullptr) {
        tracker->forgetDailyKind();
        tracker->setSelectItem(taskId, true);
    }
    auto* task = roleData<VXGamePlayerTask>().getTaskItem(taskId);
    if (!task)
        return;
    if (task->getStatus() != GamePlayerTaskItem::kAccepted)
        task->setStatus(GamePlayerTaskItem::kAccepted);

    const int mapId = task->getAddrMapId();
    const int npcId = task->getAddrNpcId();
    const Vec2 point{static_cast<float>(task->getAddrPointX()), static_cast<float>(task->getAddrPointY())};
    // The point (0, 0) means that the task names no place, and the NPC's position is used where
    // there is one.
    const bool hasPoint = point != Vec2{};
    auto& own = player();
    // The kinds that lead over the map return from their case and keep the task selected, apart
    // from the collecting one with an NPC. Most kinds that open a dialog or show a tip break out
    // instead, and the selection is cleared after the switch.
    switch (task->getTaskType()) {
    case objtask::TASKTYPE_KILLMONSTER:
    case objtask::TASKTYPE_CAPTUREMONSTER:
        // The task's own point comes first, then the place of its target, and with neither the
        // player patrols the task's map.
        if (hasPoint)
            own.MoveToAddr(mapId, npcId, point, taskId);
        else if (npcId != 0)
            own.MoveToAddr(mapId, npcId, CCMyPlayer::getNpcPt(mapId, npcId), npcId < 1 ? taskId : -1);
        else
            walkToTheTasksMap(*task);
        return;
    case objtask::TASKTYPE_DIALOG:
        // For the NPC of this talk the player's own position is the target, so nobody walks off
        // and back.
        own.MoveToAddr(mapId, npcId, npcId == npcId_ ? own.position() : CCMyPlayer::getNpcPt(mapId, npcId), taskId);
        return;
    case objtask::TASKTYPE_PLOT:
    case objtask::TASKTYPE_GROPE:
    case objtask::TASKTYPE_GATHER:
        own.MoveToAddr(mapId, npcId, hasPoint ? point : CCMyPlayer::getNpcPt(mapId, npcId), taskId);
        return;
    case objtask::TASKTYPE_COLLECT:
        if (npcId > 0) {
            // The task is selected only while the dialog opens, and both selections are cleared
            // right after it.
            own.setSelectTask(taskId);
            map().setSelectNpc(CCMyMap::kNoNpc);
            map().showNpcDialog(npcId);
            own.setSelectTask(CCMyPlayer::kNone);
            map().setSelectNpc(CCMyMap::kNoNpc);
        } else {
            walkToTheTasksMap(*task);
        }
        return;
    case objtask::TASKTYPE_EQUIPSTRONGT:
        DialogSceneWeapon::open(1, 0, 0);
        break;
    case objtask::TASKTYPE_UPSTAR:
        DialogSceneWeapon::open(1, 1, 0);
        break;
    case objtask::TASKTYPE_EMBED:
        DialogSceneWeapon::open(1, 2, 0);
        break;
    case objtask::TASKTYPE_SKILLUP:
    case objtask::TASKTYPE_SYNTHESIS:
        DialogRole::open(1, DialogRole::kOnPlayer, DialogRole::kBagTab);
        break;
    case objtask::TASKTYPE_BSK:
        DialogDailyActive::open(2, DialogDailyActive::kDailyTab, -1);
        break;
    case objtask::TASKTYPE_PETSTAR:
    case objtask::TASKTYPE_PETBREED:
        // Both pet dialogs need the id of the pet that fights, so without one there is only a tip.
        if (roleData<VXGamePlayerPet>().getFightPet())
            DialogRole::open(1, DialogRole::kOnPet,
                             task->getTaskType() == objtask::TASKTYPE_PETSTAR ? DialogRole::kPetUpStarTab
                                                                              : DialogRole::kPetNurtureTab,
                             roleData<VXGamePlayerPet>().getFightPet()->petseqid);
        else
            ui::tip(kNoPet);
        break;
    case objtask::TASKTYPE_ADDFRIEND:
        ui::tip(kAddFriend);
        break;
    case objtask::TASKTYPE_PLUND:
        ui::tip(kPlunder);
        break;
    case objtask::TASKTYPE_WORLTALK:
        DialogSceneTalk::open();
        break;
    case objtask::TASKTYPE_GANGTASK:
        if (roleData<VXGamePlayerGang>().getMyGang())
            DialogGangTask::open(4);
        else
            ui::tip(kNoGuild);
        break;
    case objtask::TASKTYPE_ARENA:
        DialogSceneArena::open(1);
        break;
    case objtask::TASKTYPE_PLXJ:
    case objtask::TASKTYPE_SJXX:
        // These kinds walk only if the map table knows the NPC there; otherwise the daily dialog
        // opens.
        if (VXGameMapMgr::getInstance()->findMapNpc(mapId, npcId))
            own.MoveToAddr(mapId, npcId, CCMyPlayer::getNpcPt(mapId, npcId), -1);
        else
            DialogDailyActive::open(1, DialogDailyActive::kDailyTab, -1);
        break;
    case objtask::TASKTYPE_SLTS:
        DialogDailyActive::open(1, DialogDailyActive::kDailyTab, -1);
        break;
    case objtask::TASKTYPE_ESCORT: {
        const Vec2 reply = CCMyPlayer::getNpcPt(task->getRspMapId(), task->getRspNpcId());
        // A zero position means that there is no place to walk to, so the player stays put.
        if (reply == Vec2{})
            engine::log("ERROR");
        else
            own.MoveToAddr(task->getRspMapId(), task->getRspNpcId(), reply, -1);
        return;
    }
    default:
        return;
    }
    // Reached by the cases that break: their work is done in a dialog, or the walk was started
    // without a task id.
    own.setSelectTask(CCMyPlayer::kNone);
}

// The chess map

int CCTaskLayer::checkQhmjNpc(int postIndex) const
{
    // Tells the script how far the posts have come, seen from one of them; -1 when there is no
    // chess map or no such post.
    const auto* chess = VXDeputyChess::current();
    if (!chess)
        return -1;
    const auto& posts = chess->getPosts();
    if (postIndex < 0 || postIndex >= std::ssize(posts))
        return -1;
    const int status = posts[postIndex].status;
    // A post in one of these states gives no answer, whatever the others are.
    if (status == 2 || status == 3)
        return -1;
    const auto first = std::ranges::find_if(posts, [](const auto& post) { return post.status == 1; });
    // The answer is the index before the first post with status 1, or the last index if there is
    // none. Statuses 4, 4, 1, 0 give 2 - 1 = 1.
    int answer =
        first != posts.end() ? static_cast<int>(first - posts.begin()) - 1 : static_cast<int>(posts.size()) - 1;
    // With no post at status 1, a last post that is not at 4 raises the answer by one: four posts
    // give 4 instead of 3. The index test above has already ruled out an empty list, so back() has
    // an element.
    if (first == posts.end() && posts.back().status != 4)
        ++answer;
    // Adding 10 marks that the asked post itself has status 4: in the example above post 0 gets 11
    // and post 3 gets 1.
    if (status == 4)
        answer += 10;
    return answer;
}
