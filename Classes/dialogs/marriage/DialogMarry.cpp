/*
 * Runs an NPC's marriage panel: a menu that differs for single and married players, with
 * explanations and the couple task's reward page shown in the same panel. Proposing, the couple
 * task and divorce first call checkMarryCondition(), whose code decides how they go on and which
 * stores the partner's ids when it succeeds. Questions and further dialogs are opened on the
 * panel's parent, and the panel then closes itself. When the task data report a change, the panel
 * closes and the map shows the NPC's dialog again, so that the menu is built from the new state.
 */
#include "dialogs/marriage/DialogMarry.h"

#include "ControlExt/CCObjectNum.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneMain.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "Scene/map/NpcDialogs.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/marriage/DialogProposal.h"
#include "dialogs/marriage/DialogUpRing.h"
#include "engine/Director.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/items/VXGamePlayerEquip.h"
#include "logic/marriage/VXGamePlayerMarriage.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "logic/tasks/VXGamePlayerTask.h"
#include "proto/obj_team.pb.h"
#include "script/VXTaskLua.h"

#include <fmt/format.h>

#include <limits>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kUnmarriedIntro{11, TextTable::Game};
constexpr TextId kMarriedIntro{12, TextTable::Game};
constexpr TextId kFestivalUnmarriedIntro{40, TextTable::Game};
constexpr TextId kFestivalMarriedIntro{41, TextTable::Game};
constexpr TextId kCoupleTaskIntro{21, TextTable::Game};
constexpr TextId kNoNextRing{24, TextTable::Game};
constexpr TextId kNoRing{39, TextTable::Game};
constexpr TextId kPropose{596};
constexpr TextId kNotice{597};
constexpr TextId kRulesChoice{598};
constexpr TextId kCoupleTask{602};
constexpr TextId kUpRing{603};
constexpr TextId kDivorce{604};
constexpr TextId kHandIn{612};
constexpr TextId kNoticeQuestion{613};
constexpr TextId kNoticeQuestionEnd{614};
constexpr TextId kDivorceQuestion{615};
constexpr TextId kDivorceQuestionEnd{616};
constexpr TextId kBothDivorceQuestion{617};
constexpr TextId kCoins{315};
constexpr TextId kNoRunsLeft{759};
constexpr TextId kHandInCaption{53};
constexpr TextId kCoinName{27};
constexpr TextId kExpName{25};
constexpr TextId kGoldName{56};
constexpr TextId kPetExpName{502};

constexpr int kProposeTag = 2000;
constexpr int kNoticeTag = 2001;
constexpr int kRulesTag = 2002;
constexpr int kCoupleTaskTag = 2003;
constexpr int kHandInTag = 2004;
constexpr int kHandOverTag = 2005;
constexpr int kUpRingTag = 2006;
constexpr int kDivorceTag = 2007;
constexpr int kCoupleDaily = 7;
constexpr int kCoupleCommand = 12;
constexpr int kDialogZ = 10;
constexpr Size kQuestionSize{416, 286};
constexpr engine::Color kTextColor{93, 61, 9};
constexpr int kSkillBooks = 19;

// A married player's refusals have no cases of their own and share the last text.
TextId explanationOf(int code)
{
    switch (code) {
    case DialogMarry::kNoTeammate:
        return {13, TextTable::Game};
    case DialogMarry::kTeamTooLarge:
        return {14, TextTable::Game};
    case DialogMarry::kSameSex:
        return {15, TextTable::Game};
    case DialogMarry::kTeammateTaken:
        return {16, TextTable::Game};
    case DialogMarry::kNotFriends:
        return {17, TextTable::Game};
    case DialogMarry::kRules:
        return {18, TextTable::Game};
    case DialogMarry::kNoCoupleTask:
        return {20, TextTable::Game};
    default:
        return {19, TextTable::Game};
    }
}

bool married(int& userId, int& playerId)
{
    return roleData<VXGamePlayerFriend>().checkMarried(userId, playerId);
}

// The first member whose user id is not the own; none when alone.
std::optional<std::pair<int, int>> teammate()
{
    const auto& team = ownRole().getTeamData();
    // User ids and player ids are parallel lists, so the loop stops at the end of the shorter one.
    // With the user ids 7 and 9, of which 7 is the own, it returns the second seat.
    for (int seat = 0; seat < team.userid_size() && seat < team.playerid_size(); ++seat) {
        if (team.userid(seat) != ownRole().getUserId())
            return std::pair{team.userid(seat), team.playerid(seat)};
    }
    return std::nullopt;
}

int teamSize()
{
    const auto& team = ownRole().getTeamData();
    // A team id of 0 means no team, whatever the lists hold. Otherwise a seat counts only if it
    // has both ids: three user ids and two player ids make 2.
    return team.teamid() == 0 ? 0 : std::min(team.userid_size(), team.playerid_size());
}

// The equipment slot gives only a sequence number, which is looked up among the player's articles.
// A number that finds no article and a ring of another kind both give null.
const VXGamePlayerArticlesMarryJewelryData* wornRing()
{
    const int seqId = roleData<VXGamePlayerEquip>().getEquip(VXGamePlayerEquip::kRingSlot);
    const auto* item = roleData<GamePlayerArticlesList>().findMyArticles(seqId);
    if (!item || item->articlesId != DialogMarry::kMarriageRing)
        return nullptr;
    return item->dataAs<VXGamePlayerArticlesMarryJewelryData>();
}

} // namespace

DialogMarry* DialogMarry::create(int npcId)
{
    auto* panel = engine::make<DialogMarry>();
    return panel->initItem(npcId) ? panel : nullptr;
}

DialogMarry* DialogMarry::open(ui::Parent host, int npcId)
{
    return ui::add(host, create(npcId), npcDialogSlot());
}

bool DialogMarry::initItem(int npcId)
{
    if (!buildPanel(npcId))
        return false;
    showMenu();
    registrations() += roleData<VXGamePlayerTask>().appendObserver(MakeDelegate(this, [this] {
        onRspTask();
        return false;
    }));
    return true;
}

// Dialogs opened from here hang on the parent and not on the panel, so they stay when the panel
// closes. The result is null while the panel has no parent.
Node* DialogMarry::host() const
{
    return parent();
}

void DialogMarry::showMenu()
{
    int userId = 0;
    int playerId = 0;
    const bool festival = GameComm::isValentinesDay(true);
    if (!married(userId, playerId)) {
        showChoices(text(festival ? kFestivalUnmarriedIntro : kUnmarriedIntro),
                    {{kProposeTag, text(kPropose), [this] { onPropose(); }},
                     {kNoticeTag, text(kNotice), [this] { onNotice(); }},
                     {kRulesTag, text(kRulesChoice), [this] { initJustRich(kRules); }}});
        return;
    }
    // A finished couple task turns the choice of taking one into the choice of handing it in; the
    // two are never offered together.
    const auto* task = finishedCoupleTask();
    taskId_ = task ? task->getTaskId() : 0;
    std::vector<Choice> choices;
    if (task)
        choices.push_back({kHandInTag, text(kHandIn), [this] { initTask(); }});
    else
        choices.push_back({kCoupleTaskTag, text(kCoupleTask), [this] { onCoupleTask(); }});
    choices.push_back({kUpRingTag, text(kUpRing), [this] { onUpRing(); }});
    choices.push_back({kDivorceTag, text(kDivorce), [this] { onDivorce(); }});
    showChoices(text(festival ? kFestivalMarriedIntro : kMarriedIntro), choices);
}

// Returns the first thing that stands in the way, or else kWithPartner or kMayMarry. Only those
// two store the partner's ids, so partnerUser_ and partnerPlayer_ are to be used right after one
// of them.
int DialogMarry::checkMarryCondition()
{
    const int size = teamSize();
    const auto other = teammate();
    int spouseUser = 0;
    int spousePlayer = 0;
    if (married(spouseUser, spousePlayer)) {
        // The size is asked as well as the teammate, because teammate() does not look at the team
        // id. From here on exactly 2 passes: 1 is no team and 3 is too large.
        if (size < 2 || !other)
            return kMarriedNoTeam;
        if (size > 2)
            return kMarriedTeamTooLarge;
        // Both ids have to match, so another player of the same user is not taken for the spouse.
        if (other->first != spouseUser || other->second != spousePlayer)
            return kMarriedOtherTeammate;
        partnerUser_ = other->first;
        partnerPlayer_ = other->second;
        return kWithPartner;
    }

    if (size < 2 || !other)
        return kNoTeammate;
    if (size > 2)
        return kTeamTooLarge;
    const auto* map = CCMyMap::shareMyMap(false);
    const auto* figure = map ? map->findMember(other->first, other->second) : nullptr;
    // Sex and relation are known only from the figure: a teammate who is not here is refused as one who is missing.
    if (!figure)
        return kNoTeammate;
    if (figure->getSex() == ownRole().getAttr(attr::kSex))
        return kSameSex;
    // A figure that carries no relation data passes as unattached.
    if (figure->hasRelationData() && figure->getRelationData().type != 0)
        return kTeammateTaken;
    if (!roleData<VXGamePlayerFriend>().getFriendByUserId(other->first, other->second))
        return kNotFriends;
    partnerUser_ = other->first;
    partnerPlayer_ = other->second;
    return kMayMarry;
}

void DialogMarry::initJustRich(int code)
{
    showExplanation(text(explanationOf(code)));
}

// A task qualifies by being finished and being handed in to this NPC. The first such task wins,
// and null means that there is none.
const VXGamePlayerTaskItem* DialogMarry::finishedCoupleTask() const
{
    const auto& tasks = roleData<VXGamePlayerTask>();
    for (int index = 0; index < tasks.getTaskCount(); ++index) {
        const auto* task = dynamic_cast<const VXGamePlayerTaskItem*>(tasks.getTaskItemByIndex(index));
        if (task && task->getRspNpcId() == npcId() && task->getStatus() == GamePlayerTaskItem::kFinished)
            return task;
    }
    return nullptr;
}

// Choices

void DialogMarry::onPropose()
{
    const int code = checkMarryCondition();
    if (code != kMayMarry)
        return initJustRich(code);
    // The proposal is opened before close(), while the panel still has its parent. Its partner is
    // the one that the check above has just stored.
    if (auto* proposal = host() ? DialogProposal::open(host(), 1, DialogProposal::kProposing, -1, -1, -1) : nullptr)
        proposal->setPartner(partnerUser_, partnerPlayer_);
    close();
}

void DialogMarry::onNotice()
{
    const int price = roleData<VXGamePlayerMarriage>().getMarryAdPrice();
    const std::string question =
        formatText("%s{c #19b391}%d%s,{/c}%s", text(kNoticeQuestion), price, text(kCoins), text(kNoticeQuestionEnd));
    auto* scene = GameComm::getMainLayer();
    if (host() && scene) {
        // The answer goes to the main scene, because this panel closes right after asking and
        // could not take it.
        DialogCommon::open({.text = question,
                            .size = kQuestionSize,
                            .parent = host(),
                            .z = kDialogZ,
                            .delegate = MakeDelegate(scene, &SceneMain::onCallBackForFindMate)});
    }
    close();
}

void DialogMarry::onCoupleTask()
{
    const int code = checkMarryCondition();
    if (code != kWithPartner)
        return initJustRich(code);
    const auto* daily = roleData<VXGamePlayerDailyTask>().findMyDaily(kCoupleDaily);
    if (!daily)
        return;
    if (daily->getTaskCount() < 1)
        return ui::tip(kNoRunsLeft);
    VXTaskLua::shareTaskLua()->sendMsgCommand(kCoupleCommand, fmt::format("dailytype={}", kCoupleDaily));
}

void DialogMarry::onHandIn()
{
    // The id was stored by initTask(), so the task handed in is the one whose rewards were shown.
    roleData<VXGamePlayerTask>().overTask(taskId_, GamePlayerTask::kNoPet);
    if (auto* player = CCMyPlayer::getMyPlayer())
        player->setSelectTask(-1);
    close();
}

void DialogMarry::onUpRing()
{
    const auto* ring = wornRing();
    if (!ring)
        return ui::tip(kNoRing);
    // A level at the top of int is caught before the 1 is added, which would overflow. Otherwise
    // the next level must have a row: a ring at level 3 needs one for 4.
    if (ring->getUpLv() == std::numeric_limits<int>::max() ||
        !roleData<VXGamePlayerMarriage>().getRingConfByLv(ring->getUpLv() + 1))
        return ui::tip(kNoNextRing);
    // A ring without the rows to compare has nowhere to go, as at the last level.
    if (!DialogUpRing::open(host()))
        return ui::tip(kNoNextRing);
    close();
}

void DialogMarry::onDivorce()
{
    // A refusal is not explained here: any code but kWithPartner leads to the one-sided divorce,
    // whose question names a price.
    const int code = checkMarryCondition();
    // A one-sided divorce names the spouse, whoever stands in the team.
    int spouseUser = 0;
    int spousePlayer = 0;
    married(spouseUser, spousePlayer);
    const int divorcePrice = roleData<VXGamePlayerMarriage>().getDevorcePrice();
    const std::string question = code == kWithPartner
                                     ? text(kBothDivorceQuestion)
                                     : formatText("%s{c #00ff00}%d%s{/c},%s", text(kDivorceQuestion), divorcePrice,
                                                  text(kCoins), text(kDivorceQuestionEnd));
    auto* scene = GameComm::getMainLayer();
    if (host() && scene) {
        // The spouse's ids go along with the question, since the panel that looked them up closes
        // below. The same code picks the wording and the handler, so the two must be changed
        // together.
        DialogCommon::open(
            {.text = question,
             .size = kQuestionSize,
             .words = {spouseUser, spousePlayer, 0, -1},
             .parent = host(),
             .z = kDialogZ,
             .delegate = MakeDelegate(scene, code == kWithPartner ? &SceneMain::onCallBackForBothDivorce
                                                                  : &SceneMain::onCallBackForSingleDivorce)});
    }
    close();
}

// The couple task

void DialogMarry::initTask()
{
    const auto* task = finishedCoupleTask();
    // Team and task are looked at again, since both may have changed while the menu was open.
    // Whatever is wrong, the same text is shown.
    if (checkMarryCondition() != kWithPartner || !task)
        return initJustRich(kNoCoupleTask);
    taskId_ = task->getTaskId();
    auto& content = contentLayer();
    // What the layer held has to go first, or the page would be drawn over it.
    content.removeAllChildren();
    showIntro(text(kCoupleTaskIntro));

    auto* box = ui::colorLayer(content, engine::kTransparent, {.size = Size{635.5f, 193.75f}, .at = {248, 65.1f}});
    const Vec2 titleAt{147.25f, box->height() - 31};
    ui::panel(box, "commFrame/titlebg.png",
              {.size = {232.5f, 29.45f},
               .source = {0, 0, 179, 25},
               .insets = {50, 0, 79, 25},
               .at = titleAt,
               .anchor = ui::kTop});
    auto* title = ui::sprite(box, "task/jl.png", {.at = titleAt, .anchor = ui::kTop});

    auto* menu = ui::menu(box, {.size = box->size(), .priority = kMenuPriority});
    auto* handIn = ui::button(menu, {.skin = ui::kBtn6,
                                     .caption = text(kHandInCaption),
                                     .color = kTextColor,
                                     .tag = kHandOverTag,
                                     .at = {box->width(), 7.75f},
                                     .anchor = ui::kBottomRight,
                                     .sound = ui::Sound::Click,
                                     .onTap = [this] { onHandIn(); }});
    // The button hangs from its lower right corner, so x minus width is its left edge. With a
    // width of 100 that is 635.5 - 100 = 535.5, and the first icon ends 31 before it, at 504.5.
    addRewards(*box, *task, handIn->x() - handIn->width());
    (void)title;
}

// Lays the rewards out in two rows: currencies as words from the left, below the title, and other
// articles as icons from the right, beginning beside the button.
void DialogMarry::addRewards(Node& box, const VXGamePlayerTaskItem& task, float buttonLeft)
{
    const float currencyTop = box.height() - 31 - ui::pictureSize("task/jl.png").height - 5;
    std::vector<Node*> currencies;
    float iconRight = buttonLeft - 31;
    const auto* catalogue = GameArticlesMgr::getInstance();
    for (const auto& reward : task.rewards()) {
        // An entry without an id, a count or a catalogue article is left out, and this holds for
        // currencies too.
        const auto* article = reward.id != 0 && reward.count != 0 ? catalogue->findArticles(reward.id) : nullptr;
        if (!article)
            continue;
        std::optional<std::string> currency;
        switch (reward.id) {
        case 10010001:
            currency = text(kCoinName);
            break;
        case 10050001:
            currency = text(kExpName);
            break;
        case 10020001:
            currency = fmt::format("{}:", text(kGoldName));
            break;
        case 10060001:
            currency = text(kPetExpName);
            break;
        default:
            break;
        }
        if (currency) {
            currencies.push_back(ui::label(nullptr, *currency + std::to_string(reward.count), {.color = kTextColor}));
            continue;
        }
        // The millions of the id choose the folder: 19,000,123 divided by 1,000,000 gives 19 and
        // takes the picture from skill/.
        const std::string picture = reward.id / 1000000 == kSkillBooks
                                        ? fmt::format("skill/{}.png", article->getImage())
                                        : fmt::format("equip/{}.png", article->getImage());
        auto* frame =
            ui::sprite(box, "commFrame/bg_article.png", {.at = {iconRight, 7.75f}, .anchor = ui::kBottomRight});
        ui::sprite(frame, picture, {.at = ui::kCentered, .anchor = ui::kMiddle, .scale = 1.55f});
        auto* count = CCObjectNum::create("shop/goldn.png", reward.count);
        ui::add(frame, count, {.at = {frame->width() - 7.75f, 15.5f}, .anchor = ui::kBottomRight});
        // The next icon goes to the left of this one: with a frame 50 wide, 504.5 becomes 446.75.
        iconRight -= frame->width() + 7.75f;
    }
    float x = 0;
    for (auto* label : currencies) {
        ui::add(&box, label, {.at = {x, currencyTop}, .anchor = ui::kTopLeft});
        x += label->width() + 15.5f;
    }
}

void DialogMarry::onRspTask()
{
    // The NPC's id is copied before close(), since the panel should not be read after that.
    // Closing first also keeps the old and the new panel from standing side by side.
    const int npc = npcId();
    close();
    if (auto* map = CCMyMap::shareMyMap(false))
        map->showNpcDialog(npc);
}
