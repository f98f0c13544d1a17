/*
 * Offers one shared host object for NPC dialogues: it builds their content, answers questions
 * about the player, team, gang, map figures and activities, and sends the requests that follow
 * from an answer. setTaskLayer names the layer to draw into, and luaType decides the route. With
 * kTaskLayer the calls are forwarded to a CCTaskLayer found by taskMenu; with kTalkDialog the
 * parts are built here around the node that talkBackground finds. When the layer does not fit the
 * route, the drawing calls do nothing, so both must be set before the content is created.
 */
#include "script/VXTaskLua.h"

#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneMain.h"
#include "Scene/hud/HudCommon.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCNpcMasterControl.h"
#include "Scene/map/CCNpcRefreshControl.h"
#include "Scene/task/CCTaskLayer.h"
#include "deputy/VXDeputyBase.h"
#include "deputy/VXObjDeputyData.h"
#include "dialogs/DialogWait.h"
#include "dialogs/daily/DialogNpcComm.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Numbers.h"
#include "gamebase/CCCommStr.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayerTask.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/chat/VXGameSceneRoomMember.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/items/VXGamePlayerBag.h"
#include "logic/map/VXGameMapMgr.h"
#include "logic/map/VXGameNpcMgr.h"
#include "logic/team/VXGameTeamMgr.h"
#include "proto/msg_dt.pb.h"
#include "proto/msg_prison.pb.h"
#include "proto/msg_vxcmd.pb.h"

#include <memory>

namespace {

engine::Ref<VXTaskLua>& instance()
{
    static engine::Ref<VXTaskLua> host;
    return host;
}

} // namespace

VXTaskLua::~VXTaskLua() = default;

VXTaskLua* VXTaskLua::shareTaskLua()
{
    auto& host = instance();
    if (!host) {
        // The holder has its own reference after the assignment, so the one that came with `new`
        // is given back. Releasing before the assignment would destroy the object.
        host = new VXTaskLua;
        host->release();
    }
    return host;
}

VXTaskLua* VXTaskLua::existing()
{
    // Does not create the host, so it gives null before the first shareTaskLua and after
    // removeTaskLua.
    return instance().get();
}

void VXTaskLua::removeTaskLua()
{
    instance().reset();
}

VXTaskLua* VXTaskLua::create()
{
    // Makes a separate object; the shared one stays as it is.
    return engine::make<VXTaskLua>();
}

void VXTaskLua::setTaskLayer(engine::Layer* layer, engine::MenuCallback handler)
{
    taskLayer = layer;
    // A new layer without a handler keeps the earlier handler, while clearing the layer without
    // one clears the handler too.
    if (handler || !layer)
        menuHandler = std::move(handler);
}

void VXTaskLua::clearTaskLayer(const engine::Layer* layer)
{
    // Compares first, so a layer that goes away late does not clear the one that has replaced it.
    if (layer && taskLayer.get() == layer)
        setTaskLayer(nullptr);
}

void VXTaskLua::setDialogByLua(engine::Layer* dialog)
{
    dialogByLua = dialog;
}

engine::Layer* VXTaskLua::getDialogByLua() const
{
    return dialogByLua.get();
}

CCTaskLayer* VXTaskLua::taskMenu() const
{
    // Gives null for the other route, for no layer and for a layer of another class, so callers
    // need this one check.
    return luaType == kTaskLayer ? dynamic_cast<CCTaskLayer*>(taskLayer.get()) : nullptr;
}

void VXTaskLua::setDialogType(int type, int param)
{
    if (!taskLayer)
        return;
    if (luaType == kTaskLayer) {
        if (auto* layer = taskMenu()) {
            layer->setDialogType(type);
            // On this route -1 means "leave the parameter alone"; the talk dialog below receives
            // -1 like any other value.
            if (param != -1)
                layer->setDialogParam(param);
        }
        return;
    }
    if (auto* talk = dynamic_cast<DialogNpcComm*>(taskLayer.get())) {
        talk->setDialogType(type);
        talk->setDialogParam(param);
    }
}

bool VXTaskLua::isExistLayer() const
{
    // Needs the CCTaskLayer route: an open talk dialog answers false here.
    const auto* layer = taskMenu();
    return layer && layer->isShown();
}

void VXTaskLua::createMenuItem(int commandType, int titleFlag, std::string_view commandText)
{
    if (auto* layer = taskMenu())
        layer->createMenuItem(commandType, titleFlag, commandText);
}

void VXTaskLua::createDialogueExt(int speaker, int sayId)
{
    if (auto* layer = taskMenu())
        layer->createDialogueExt(speaker, sayId);
}

void VXTaskLua::createDialogue(std::string_view list)
{
    auto* layer = taskMenu();
    if (!layer)
        return;
    // The count is of lines: a task id and two values for each.
    const auto values = analyzeString(list, 2, 1);
    if (values.empty())
        return;
    const int taskId = values[0];
    // Steps through whole pairs; a single value left at the end is dropped.
    for (std::size_t i = 1; i + 1 < values.size(); i += 2)
        layer->createDialogue(taskId, values[i], values[i + 1]);
    // Comes after the loop, so that the lines are there when the showing begins.
    layer->beginShowDialogue(fmt::format("taskid={}", taskId));
}

bool VXTaskLua::createMarrayBtn(int kind)
{
    auto* layer = taskMenu();
    if (!layer)
        return false;
    layer->createMarrayBtn(kind);
    return true;
}

int VXTaskLua::createDailyMenuItem(int dailyType)
{
    auto* layer = taskMenu();
    // Without a task layer the answer is 0.
    return layer ? layer->createDailyMenuItem(dailyType) : 0;
}

int VXTaskLua::checkQhmjNpc(int postIndex)
{
    const auto* layer = taskMenu();
    return layer ? layer->checkQhmjNpc(postIndex) : 0;
}

int VXTaskLua::getPlayerLv() const
{
    return ownPlayer().getAttr(attr::kLevel);
}

int VXTaskLua::getPlayerAttr(int index) const
{
    return ownPlayer().getAttr(index);
}

bool VXTaskLua::checkTask(int taskId, int status) const
{
    const auto* item = roleData<GamePlayerTask>().getTaskItem(taskId);
    // A task that the player does not have gives false for whatever status is asked.
    return item && item->getStatus() == status;
}

bool VXTaskLua::isExistTask(std::string_view list) const
{
    const auto& tasks = roleData<GamePlayerTask>();
    // One task of the list is enough; an empty or malformed list gives false.
    for (const int taskId : analyzeString(list)) {
        if (tasks.isExist(taskId))
            return true;
    }
    return false;
}

bool VXTaskLua::isExistItems(std::string_view list) const
{
    const auto values = analyzeString(list);
    if (values.size() < 2)
        return false;
    const auto& bag = roleData<VXGamePlayerBag>();
    // The values are pairs of article id and needed count, and each pair must be met: 700,3,701,1
    // asks for three of 700 and one of 701. A list without a full pair has already given false.
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        if (bag.getArticleCountById(values[i]) < values[i + 1])
            return false;
    }
    return true;
}

int VXTaskLua::getParamValue(std::string_view text, std::string_view key)
{
    // Takes the first place where the key's text occurs, so the key must not also be part of
    // something earlier in the text.
    const auto at = text.find(key);
    if (key.empty() || at == std::string_view::npos)
        return -1;
    // Skips the key and one separator character. In "actId=12&strid=7" the key "strid" is found at
    // 9, so the value starts at 9 + 5 + 1 = 15 and gives 7.
    const auto start = at + key.size() + 1;
    if (start >= text.size())
        return -1;
    const auto end = text.find('&', start);
    const auto digits = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // A missing key and an empty value both give -1, so a real value of -1 cannot be told from
    // them.
    if (digits.empty())
        return -1;
    return engine::leadingInt(digits);
}

std::vector<int> VXTaskLua::analyzeString(std::string_view list, int perCount, int extra)
{
    std::vector<int> numbers;
    std::size_t at = 0;
    // The bound includes the end of the list, so the part after a last comma is read as an empty
    // field; after the last field `at` lies one past the end and the loop stops.
    while (at <= list.size()) {
        auto end = list.find(',', at);
        if (end == std::string_view::npos)
            end = list.size();
        auto field = list.substr(at, end - at);
        // Scripts may indent the numbers of a list with tabs; these are dropped before the
        // conversion.
        while (!field.empty() && field.front() == '\t')
            field.remove_prefix(1);
        numbers.push_back(engine::leadingInt(field));
        at = end + 1;
    }
    // The first number is the count and is not returned. Zero or a negative count gives an empty
    // result, so callers may treat empty as "nothing usable".
    if (numbers.empty() || numbers.front() <= 0)
        return {};
    // The count says how many values follow; a list that holds fewer gives only those.
    const auto count = static_cast<std::size_t>(numbers.front()) * static_cast<std::size_t>(perCount) +
                       static_cast<std::size_t>(extra);
    const auto available = numbers.size() - 1;
    // The smaller of the two keeps the range inside the vector: "3,7,8" with one value per count
    // and no extra asks for 3, but 2 are there, so the result is 7 and 8.
    return {numbers.begin() + 1, numbers.begin() + 1 + static_cast<std::ptrdiff_t>(std::min(count, available))};
}

int VXTaskLua::commandId(int code)
{
    // Codes 7 to 12 are translated, and the order is not kept: 8 becomes 3 and 9 becomes 2. Other
    // codes are sent unchanged, so 2 and 9 reach the server as the same command.
    switch (code) {
    case 7:
        return 1;
    case 8:
        return 3;
    case 9:
        return 2;
    case 10:
        return 6;
    case 11:
        return 7;
    case 12:
        return 8;
    default:
        return code;
    }
}

bool VXTaskLua::sendMsgCommand(int code, std::string_view text)
{
    auto request = ownRequest<vx::req_vxcmd>();
    request.set_cmdid(commandId(code));
    request.set_param(std::string(text));
    // Uses the server's time as the game knows it, not the device's clock.
    request.set_reqtime(GameComm::getCurServerTime());
    return send(request);
}

void VXTaskLua::addTip(std::string_view text)
{
    ui::tip(text);
}

void VXTaskLua::showWait()
{
    // Opens over the talk dialog alone; on the other route nothing happens.
    if (talkBackground())
        DialogWait::open(taskLayer, {}, kWaitTag);
}

engine::Layer* VXTaskLua::getMainUiLayer() const
{
    auto* scene = GameComm::getMainLayer();
    if (!scene || !scene->getOtherLayer())
        return nullptr;
    // The result is null when the child is missing or is not a Layer, as well as when the scene is
    // not there.
    return dynamic_cast<engine::Layer*>(scene->getOtherLayer()->childByTag(SceneMain::kMapScriptLayerTag));
}

engine::Node* VXTaskLua::talkBackground() const
{
    // The gate for the drawing methods below. A non-null result also proves that taskLayer is set,
    // which is why they use it without another check.
    return luaType == kTalkDialog && taskLayer ? taskLayer->childByTag(kBackgroundTag) : nullptr;
}

namespace {

constexpr engine::Color kTalkBrown{93, 61, 9};
constexpr engine::Color kNameGreen{28, 161, 1};
constexpr int kTalkMenuPriority = -129;
// The article that a couple needs to marry.
constexpr int kWeddingRing = 51088999;

// The lower-left corner of the talk dialog's background, where its parts are placed from.
engine::Vec2 cornerOf(const engine::Node& background)
{
    const auto box = background.box();
    return {box.x, box.y};
}

const VXGameNpcItem* npcRow(int npcId)
{
    return VXGameNpcMgr::getInstance()->findNpcItemById(npcId);
}

CCNpcControl* npcFigure(int npcId)
{
    auto* map = CCMyMap::shareMyMap(false);
    return map ? map->FindNpc(npcId) : nullptr;
}

// The figure of an NPC that stands for a player, when it has an owner.
const PlayerNpc* playerFigure(int npcId)
{
    auto* figure = npcFigure(npcId);
    if (!figure)
        return nullptr;
    if (figure->getKind() == CCNpcControl::kRole)
        return dynamic_cast<const PlayerNpc*>(figure);
    // A master figure whose user and player ids are both zero has no owner. Null then sends the
    // callers to the NPC's own table row for the picture and name.
    if (figure->getKind() == CCNpcControl::kMaster) {
        const auto* master = dynamic_cast<const PlayerNpc*>(figure);
        return master && (master->getUserId() != 0 || master->getPlayerId() != 0) ? master : nullptr;
    }
    return nullptr;
}

const VXGameTeamInfo* ownTeam()
{
    int teamId = 0;
    int seat = 0;
    ownRole().getTeamId_SeqId(teamId, seat);
    // Id 0 stands for no team. A team id without an entry among the known teams gives null too.
    if (teamId == 0)
        return nullptr;
    const auto& teams = VXGameTeamMgr::getInstance()->getTeams();
    const auto found = teams.find(teamId);
    return found == teams.end() ? nullptr : &found->second;
}

const VXGameSceneRoomMember* mapMember(int userId, int playerId)
{
    auto* map = CCMyMap::shareMyMap(false);
    // Looks on the current map, so a teammate who is elsewhere is not found. The callers decide
    // what that means: most skip such a member or answer 0.
    return map ? map->findMember(userId, playerId) : nullptr;
}

bool isOwn(const VXGameTeamInfo::Member& member)
{
    return member.userId == ownUserId() && member.playerId == ownPlayerId();
}

// The members of the own team other than the player.
std::vector<VXGameTeamInfo::Member> teammates(const VXGameTeamInfo& team)
{
    std::vector<VXGameTeamInfo::Member> others;
    // Bounded by kMaxMembers as well as by the reported count, so a larger count cannot lead past
    // the member array.
    for (int i = 0; i < team.getMemberCount() && i < VXGameTeamInfo::kMaxMembers; ++i) {
        const auto& member = team.getMembers()[static_cast<std::size_t>(i)];
        if (!isOwn(member))
            others.push_back(member);
    }
    return others;
}

const VXGameTeamInfo::Member* teamMember(int index)
{
    // The index counts from 0 through all members, the player included, unlike the list from
    // teammates.
    const auto* team = ownTeam();
    if (!team || index < 0 || index >= team->getMemberCount() || index >= VXGameTeamInfo::kMaxMembers)
        return nullptr;
    return &team->getMembers()[static_cast<std::size_t>(index)];
}

int ownGangId()
{
    const auto* gang = roleData<VXGamePlayerGang>().getMyGang();
    return gang ? gang->gangId : 0;
}

} // namespace

void VXTaskLua::setNpcHead(int npcId)
{
    auto* background = talkBackground();
    if (!background)
        return;
    // The old picture goes before the lookup, so an unknown NPC id leaves the dialog without a
    // head.
    taskLayer->removeChildByTag(kHeadTag);
    std::string picture;
    // A figure that stands for a player shows that player's portrait by sex and phyle, even when
    // the id has a table row too.
    if (const auto* player = playerFigure(npcId)) {
        picture =
            fmt::format("role/role_{}/bhead.png", GameComm::getHeadBySexAndPhyle(player->getSex(), player->getPhyle()));
    } else if (const auto* npc = npcRow(npcId)) {
        picture = npc->type == 1 ? fmt::format("npc/npc_{}/head.png", npc->file)
                                 : fmt::format("monster/monster_{}/head.png", npc->file);
    } else {
        return;
    }
    auto* head = ui::sprite(taskLayer.get(), picture, {.tag = kHeadTag, .scale = 1.55f});
    // The position is the picture's centre, so half the scaled size is added to keep the left edge
    // at 38.75. A picture lower than 120 after scaling is centred on the background's height; a
    // taller one has its top level with the background's top. 100 high becomes 155 and hangs 77.5
    // below that top.
    const auto size = head->size() * 1.55f;
    const float y = size.height < 120 ? background->height() / 2 : background->height() - size.height / 2;
    head->setPosition(cornerOf(*background) + engine::Vec2{38.75f + size.width / 2, y});
}

void VXTaskLua::setNpcName(int npcId)
{
    auto* background = talkBackground();
    if (!background)
        return;
    taskLayer->removeChildByTag(kNameTag);
    std::string name;
    // An owner with an empty nickname falls through to the NPC's own name. When neither is found,
    // the label is still made, with an empty text.
    if (const auto* player = playerFigure(npcId); player && !player->getNickName().empty())
        name = player->getNickName();
    else if (const auto* npc = npcRow(npcId))
        name = npc->name;
    auto* label = ui::label(taskLayer.get(), name, {.size = 24, .color = kNameGreen, .tag = kNameTag});
    // Half the width is added so that names of different lengths start at the same left edge.
    label->setPosition(cornerOf(*background) + engine::Vec2{310 + label->width() / 2, 336.35f});
}

void VXTaskLua::setRichText(std::string_view text)
{
    auto* background = talkBackground();
    if (!background)
        return;
    taskLayer->removeChildByTag(kTextTag);
    std::string shown(text);
    // A text that contains "strid" is taken as a reference and not as words to show: "strid=45"
    // shows string 45 of table 1.
    if (text.find("strid") != std::string_view::npos)
        shown = CCCommStr::getCommStr()->getStr(getParamValue(text, "strid"), 1);
    ui::richText(taskLayer.get(), shown,
                 {.size = 22,
                  .color = kTalkBrown,
                  .box = {534.75f, 100.75f},
                  .tag = kTextTag,
                  .at = cornerOf(*background) + engine::Vec2{310, 305.35f},
                  .anchor = ui::kTopLeft,
                  .z = 9});
}

engine::Menu& VXTaskLua::talkMenu(engine::Node& background, int tag, engine::Size size, engine::Vec2 at)
{
    // An existing menu is returned as it is, and size and position count only when it is first
    // made. createBtn and createAnswerBtn share kAnswerMenuTag, so the first of them called sets
    // the area for both until that menu is removed.
    if (auto* menu = dynamic_cast<engine::Menu*>(taskLayer->childByTag(tag)))
        return *menu;
    return *ui::menu(taskLayer.get(),
                     {.size = size, .tag = tag, .at = cornerOf(background) + at, .priority = kTalkMenuPriority});
}

void VXTaskLua::addTalkButton(std::string_view caption, int tag)
{
    auto* background = talkBackground();
    if (!background)
        return;
    // The handler is the one set at this moment, so setTaskLayer has to come before the buttons.
    auto& menu = talkMenu(*background, kAnswerMenuTag, {387.5f, 165.85f}, {356.5f, 77.5f});
    auto* button = ui::button(menu, {.skin = {"task/n.png", "task/s.png"},
                                     .size = {390, 40},
                                     .insets = {9, 9, 15, 15},
                                     .tag = tag,
                                     .priority = kTalkMenuPriority,
                                     .onTap = menuHandler});
    auto* arrow = ui::sprite(button, "task/arr.png");
    arrow->setPosition({arrow->width() / 2 + 8, button->height() / 2});
    auto* label = ui::label(button, caption, {.size = 22, .color = kTalkBrown});
    label->setPosition({arrow->x() + arrow->width() / 2 + 7.75f + label->width() / 2, button->height() / 2});

    // The whole column is laid out again after each addition, to stay centred in the menu. With
    // buttons 40 high the step is 55.5; in a menu 77.5 high one button sits at 38.75, and two sit
    // at 66.5 and 11.
    const auto& items = menu.children();
    const int count = static_cast<int>(items.size());
    const float step = button->height() + 15.5f;
    for (int i = 0; i < count; ++i) {
        auto& item = *items[static_cast<std::size_t>(i)];
        item.setPosition({item.width() / 2, menu.height() / 2 + step * count / 2 - step / 2 - step * i});
    }
}

void VXTaskLua::createBtn(int strId, int strTable, int tag)
{
    // Looks the caption up by string id and table; the other overload takes the words themselves.
    addTalkButton(CCCommStr::getCommStr()->getStr(strId, strTable), tag);
}

void VXTaskLua::createBtn(std::string_view text, int tag)
{
    addTalkButton(text, tag);
}

void VXTaskLua::addBigButton(std::string_view caption, int tag)
{
    auto* background = talkBackground();
    if (!background)
        return;
    auto& menu = talkMenu(*background, kBigMenuTag, {581.25f, 77.5f}, {294.5f, 77.5f});
    ui::button(menu, {.skin = {"commBtn/btn6_n.png", "commBtn/btn6_s.png"},
                      .caption = std::string(caption),
                      .fontSize = 24,
                      .color = kTalkBrown,
                      .tag = tag,
                      .priority = kTalkMenuPriority,
                      .onTap = menuHandler});
    // The row is aligned to the right in steps of 155 and moved for each new button. In a menu
    // 581.25 wide a single button is centred at 503.25; with two, the first moves to 348.25 and
    // the second takes 503.25.
    const auto& items = menu.children();
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        auto& item = *items[static_cast<std::size_t>(i)];
        item.setPosition({menu.width() - 155.0f * count + 77 + 155.0f * i, item.height() / 2});
    }
}

void VXTaskLua::createBigBtn(int strId, int strTable, int tag)
{
    addBigButton(CCCommStr::getCommStr()->getStr(strId, strTable), tag);
}

void VXTaskLua::createBigBtn(std::string_view text, int tag)
{
    addBigButton(text, tag);
}

void VXTaskLua::createAnswerBtn(std::string_view text, int tag)
{
    auto* background = talkBackground();
    if (!background)
        return;
    auto& menu = talkMenu(*background, kAnswerMenuTag, {496, 165.85f}, {310, 77.5f});
    auto* button = ui::button(menu, {.skin = {"mail/bg_email.png", "mail/bg_email_2.png"},
                                     .size = {220, 60},
                                     .insets = {9, 13, 9, 13},
                                     .tag = tag,
                                     .priority = kTalkMenuPriority,
                                     .onTap = menuHandler});
    auto* label = ui::label(button, text, {.size = 22, .color = kTalkBrown});
    label->setPosition({20 + label->width() / 2, button->height() / 2});
    // A grid for four answers, filled from left to right and then downwards. In a menu of 310 by
    // 77.5 the columns are at 77.5 and 232.5, and the rows at 58.125 and 19.375.
    const auto& items = menu.children();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float x = i % 2 == 0 ? menu.width() / 4 : 3 * menu.width() / 4;
        const float y = i < 2 ? 3 * menu.height() / 4 : menu.height() / 4;
        items[i]->setPosition({x, y});
    }
}

void VXTaskLua::setArticlesAndCount(int articleId, int count)
{
    auto* background = talkBackground();
    if (!background)
        return;
    // The panel is reused, so calls add up: one call per reward fills the same panel.
    auto* panel = taskLayer->childByTag(kRewardTag);
    if (!panel)
        panel = ui::node(taskLayer.get(), {.size = engine::Size{534.75f, 193.75f},
                                           .tag = kRewardTag,
                                           .at = cornerOf(*background) + engine::Vec2{248, 0}});
    // Article ids shown as words with an amount instead of a picture; the second number is the
    // string id in table 0.
    constexpr std::pair<int, int> kCurrencyTexts[] = {{10010001, 27}, {10020001, 56}, {10060001, 502}, {10050001, 25}};
    const auto* currency = std::find_if(std::begin(kCurrencyTexts), std::end(kCurrencyTexts),
                                        [&](auto& entry) { return entry.first == articleId; });
    if (currency != std::end(kCurrencyTexts)) {
        ui::label(panel, fmt::format("{}{}", CCCommStr::getCommStr()->getStr(currency->second, 0), count),
                  {.size = 24, .color = kTalkBrown, .tag = 0});
    } else {
        const auto* catalogue = GameArticlesMgr::getInstance();
        const auto* article = catalogue ? catalogue->findArticles(articleId) : nullptr;
        // An article missing from the catalogue adds nothing, and the entries already in the panel
        // stay where they are.
        if (!article)
            return;
        auto* picture = ui::sprite(panel, fmt::format("equip/{}.png", article->getImage()), {.tag = 1, .scale = 1.55f});
        const auto size = picture->size();
        ui::label(picture, fmt::format("{}", count), {.size = 20, .at = {size.width, 0}, .anchor = ui::kBottomRight});
        ui::label(picture, article->getName(), {.size = 20, .at = {size.width / 2, 0}, .anchor = ui::kTop});
    }
    // Tag 0 marks texts and tag 1 marks pictures. Each kind has its own counter, so the texts fill
    // a row at the top and the pictures one at the bottom without shifting each other: the second
    // text starts at 155, the second picture is centred at 108 + 54 = 162.
    int texts = 0;
    int pictures = 0;
    for (const auto& child : panel->children()) {
        if (child->tag() == 0)
            child->setPosition({155.0f * texts++ + child->width() / 2, panel->height() - child->height() / 2});
        else if (child->tag() == 1)
            child->setPosition({108.0f * pictures++ + 54, child->height() / 2 + 38.75f});
    }
}

// Only the talk dialog is taken apart: the NPC dialogue, which has no background, keeps its panel.
void VXTaskLua::clearDialog(int part)
{
    if (!talkBackground())
        return;
    auto* layer = taskLayer.get();
    // 0 empties the layer, background included, so later drawing calls do nothing until there is a
    // new background. 1 to 6 are offsets from kBackgroundTag, while larger parts are tags
    // themselves. -1 takes the layer itself off its parent. The tags from kHeadTag to kBigMenuTag
    // must stay one block, because a part between them is used as a tag directly.
    if (part == 0)
        layer->removeAllChildren();
    else if (part >= 1 && part <= 6)
        layer->removeChildByTag(kBackgroundTag + part);
    else if (part >= kHeadTag && part <= kBigMenuTag)
        layer->removeChildByTag(part);
    else if (part == kNextTipTag)
        layer->removeChildByTag(kNextTipTag);
    else if (part == -1)
        layer->removeFromParent();
}

void VXTaskLua::showContent(int kind, std::string_view text)
{
    auto* background = talkBackground();
    if (!background)
        return;
    // Without "actId" the lookup runs with -1. An unknown activity, or one without this record,
    // leaves the dialog untouched.
    const auto* info = VXGameActivityMgr::getInstance()->getInfoById(getParamValue(text, "actId"));
    const auto* record = info ? info->getDbdr() : nullptr;
    if (!record)
        return;
    if (kind == 2) {
        // The old big buttons go first, so a repeated call does not line up a second set. The new
        // one, with tag 2, appears only while the record's status is 0.
        taskLayer->removeChildByTag(kBigMenuTag);
        setRichText(record->collectDesc);
        if (record->status == 0)
            createBigBtn(663, 0, 2);
    } else if (kind == 3) {
        taskLayer->removeChildByTag(kBigMenuTag);
        setRichText(record->overDesc);
        for (const auto& award : record->awards)
            setArticlesAndCount(award.getArticlesId(), award.getArticlesCount());
    }
}

void VXTaskLua::createNextTip()
{
    // Checks the layer itself and not the background, so the tip also works on a talk dialog that
    // has been emptied.
    if (luaType != kTalkDialog || !taskLayer)
        return;
    if (auto* talk = dynamic_cast<DialogNpcComm*>(taskLayer.get()))
        talk->createNextTip();
}

int VXTaskLua::checkPlayerMarried() const
{
    int spouseUser = 0;
    int spousePlayer = 0;
    // The answer is 2 for a married player, 1 when a wedding is possible now and 0 otherwise.
    if (roleData<VXGamePlayerFriend>().checkMarried(spouseUser, spousePlayer))
        return 2;
    const auto* team = ownTeam();
    // A wedding needs a team of exactly two, the partner on the same map and of the other sex, and
    // at least one kWeddingRing in the player's bag.
    if (!team || team->getMemberCount() != 2)
        return 0;
    const auto others = teammates(*team);
    if (others.size() != 1)
        return 0;
    const auto* other = mapMember(others[0].userId, others[0].playerId);
    if (!other || other->getSex() == ownRole().getAttr(attr::kSex))
        return 0;
    return roleData<VXGamePlayerBag>().getArticleCountById(kWeddingRing) > 0 ? 1 : 0;
}

int VXTaskLua::getMemberAttr(int userId, int playerId, int flag) const
{
    const auto* member = mapMember(userId, playerId);
    // Flag 0, the level, is the one attribute known here. Other flags and members who are not on
    // the map give 0.
    return member && flag == 0 ? member->getLevel() : 0;
}

int VXTaskLua::getMemeberData(int userId, int playerId, std::string_view key) const
{
    const auto* member = mapMember(userId, playerId);
    // Answers for "gangid" alone; 0 may mean no gang, another key or a member who is not on the
    // map.
    return member && key == "gangid" ? member->getGangData().gangId : 0;
}

int VXTaskLua::getPlayerData(std::string_view key) const
{
    // Unknown keys end in 0, the same answer as for no gang or no team.
    if (key == "gangid")
        return ownGangId();
    if (key == "isInTeam")
        return ownTeam() ? 1 : 0;
    return 0;
}

bool VXTaskLua::checkTeammateLv(int level) const
{
    // Without a team the check passes. Teammates who are not on the map are skipped, and the
    // player's own level is not looked at: for 40, one present teammate of level 38 is enough for
    // false.
    const auto* team = ownTeam();
    if (!team)
        return true;
    for (const auto& member : teammates(*team)) {
        if (const auto* other = mapMember(member.userId, member.playerId); other && other->getLevel() < level)
            return false;
    }
    return true;
}

int VXTaskLua::getTeammateCount() const
{
    const auto* team = ownTeam();
    // Counts the player too, so a team of two gives 2; 0 means no team.
    return team ? team->getMemberCount() : 0;
}

int VXTaskLua::getTeammmateLv(int index) const
{
    const auto* member = teamMember(index);
    if (!member)
        return 0;
    // The player's own level comes from the role data. Another member is looked up on the map and
    // gives 0 when not there.
    if (isOwn(*member))
        return ownRole().getAttr(attr::kLevel);
    const auto* other = mapMember(member->userId, member->playerId);
    return other ? other->getLevel() : 0;
}

const char* VXTaskLua::getTeammateName(int index)
{
    const auto* member = teamMember(index);
    if (!member)
        return nullptr;
    if (isOwn(*member)) {
        // The name is kept in a member so that the returned pointer outlives the call. The next
        // successful call overwrites it, so a caller who needs two names must copy the first.
        teammateName_ = ownRole().getNickname();
        return teammateName_.c_str();
    }
    const auto* other = mapMember(member->userId, member->playerId);
    if (!other)
        return nullptr;
    teammateName_ = other->getNickName();
    return teammateName_.c_str();
}

int VXTaskLua::getNpcType(int npcId) const
{
    const auto* figure = npcFigure(npcId);
    if (!figure)
        return 0;
    // These numbers are what callers compare with, so they must stay even if the enum changes. 0
    // covers both other kinds and an NPC that is not on the map.
    switch (figure->getKind()) {
    case CCNpcControl::kRefreshed:
        return 1;
    case CCNpcControl::kMaster:
        return 2;
    case CCNpcControl::kRole:
        return 3;
    default:
        return 0;
    }
}

int VXTaskLua::getNpcStatus(int npcId) const
{
    auto* figure = npcFigure(npcId);
    // The two figure classes keep their status separately. 0 is also the answer for an NPC of
    // neither class or one that is not on the map.
    if (const auto* master = dynamic_cast<const CCNpcMasterControl*>(figure))
        return master->getStatus();
    if (const auto* refreshed = dynamic_cast<const CCNpcRefreshControl*>(figure))
        return refreshed->getNpcStatus();
    return 0;
}

int VXTaskLua::getNpcData(int npcId, std::string_view key) const
{
    // Only a master figure has these values; for other figures, and for unknown keys, the answer
    // is 0.
    const auto* master = dynamic_cast<const CCNpcMasterControl*>(npcFigure(npcId));
    if (!master)
        return 0;
    if (key == "userid")
        return master->getUserId();
    if (key == "playerid")
        return master->getPlayerId();
    if (key == "masterlv")
        return master->getMasterLevel();
    if (key == "mapid")
        return master->getMapId();
    return 0;
}

int VXTaskLua::getMyMasterLv() const
{
    auto* map = CCMyMap::shareMyMap(false);
    if (!map)
        return -1;
    // Searches the current map for the master figure that belongs to the player, by both user and
    // player id. -1 means that there is none here.
    for (const auto& figure : map->getNpcs()) {
        const auto* master = dynamic_cast<const CCNpcMasterControl*>(figure.get());
        if (master && master->getUserId() == ownUserId() && master->getPlayerId() == ownPlayerId())
            return master->getMasterLevel();
    }
    return -1;
}

int VXTaskLua::getActiveStatus(int activityId) const
{
    const auto* info = VXGameActivityMgr::getInstance()->getInfoById(activityId);
    // An activity that is not known is reported as status 3.
    return info ? info->getStatus() : 3;
}

int VXTaskLua::getGangWarEnroll() const
{
    const auto* gang = roleData<VXGamePlayerGang>().getMyGang();
    // The results are -1 for no gang, 0 for a gang that has not enrolled, 1 for enrolled but
    // without a team, -2 when a teammate on this map is in another gang, and 2 when the team fits.
    if (!gang || gang->gangId == 0)
        return -1;
    if (!gang->gangWarEnroll)
        return 0;
    const auto* team = ownTeam();
    if (!team)
        return 1;
    for (const auto& member : teammates(*team)) {
        const auto* other = mapMember(member.userId, member.playerId);
        // Teammates who are not on the map do not count against the team, so 2 does not prove that
        // the whole team is of one gang.
        if (other && other->getGangData().gangId != gang->gangId)
            return -2;
    }
    return 2;
}

int VXTaskLua::getDeputyTraceNpcId() const
{
    const auto* overlay = VXDeputyBase::current();
    const auto* data = overlay ? overlay->getDeputyData() : nullptr;
    // Takes the first trace of the open overlay; 0 when there is no overlay, no data or no trace.
    return data && !data->traces.empty() ? data->traces.front().npcid : 0;
}

std::string VXTaskLua::getDeputyTraceNpcName(int npcId) const
{
    // The figure must be on the current map, but the name comes from the NPC's table row. The text
    // is empty when one of them is missing.
    if (!VXDeputyBase::current() || !npcFigure(npcId))
        return {};
    const auto* npc = npcRow(npcId);
    return npc ? npc->name : std::string();
}

bool VXTaskLua::sendMsg(int kind, std::string_view text)
{
    if (!talkBackground())
        return false;
    // Kinds 0 and 1 ignore `text`; kind 2 reads the activity from its "actId". False covers an
    // unknown kind as well as a request that was not made.
    switch (kind) {
    case 0:
        return send(ownRequest<vx::req_leave_prison>());
    case 1:
        return send(ownRequest<vx::req_leave_prison_confirm>());
    case 2: {
        const int activityId = getParamValue(text, "actId");
        const auto* info = VXGameActivityMgr::getInstance()->getInfoById(activityId);
        // An activity that has an object from getObjActivityBase is turned away here, so the
        // collect request goes out just for those without one.
        if (!info || info->getObjActivityBase())
            return false;
        return VXGameActivityMgr::getInstance()->onReqDbdrCollect(activityId);
    }
    default:
        return false;
    }
}

void VXTaskLua::sendMsgCreateDeputyCreate(int mapId)
{
    // Map ids that are not in the map table are ignored without a message.
    if (VXGameMapMgr::getInstance()->findMap(mapId))
        hud::enterMap(mapId);
}

bool VXTaskLua::onReqSubDtAnswer(int npcId, int answer, int seqId)
{
    // Depends on no layer, unlike sendMsg, so an answer can still be sent after the dialog has
    // closed.
    auto request = ownRequest<vx::req_subdtanswer>();
    request.set_npcid(npcId);
    request.set_answer(answer);
    request.set_seqid(seqId);
    return send(request);
}
