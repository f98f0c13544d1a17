#include "script/VXTaskLua.h"

#include "ControlExt/ui/Prompts.h"
#include "Scene/SceneMain.h"
#include "Scene/task/CCTaskLayer.h"
#include "dialogs/DialogWait.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayerTask.h"
#include "gamebase/NotBuilt.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/items/VXGamePlayerBag.h"
#include "proto/msg_vxcmd.pb.h"

#include <charconv>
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
        host = new VXTaskLua;
        host->release();
    }
    return host;
}

void VXTaskLua::removeTaskLua()
{
    instance().reset();
}

VXTaskLua* VXTaskLua::create()
{
    return engine::make<VXTaskLua>();
}

void VXTaskLua::setTaskLayer(engine::Layer* layer, engine::MenuCallback handler)
{
    taskLayer = layer;
    if (handler || !layer)
        menuHandler = std::move(handler);
}

void VXTaskLua::clearTaskLayer(const engine::Layer* layer)
{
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
    return luaType == kTaskLayer ? dynamic_cast<CCTaskLayer*>(taskLayer.get()) : nullptr;
}

void VXTaskLua::setDialogType(int type, int param)
{
    if (!taskLayer)
        return;
    if (luaType == kTaskLayer) {
        if (auto* layer = taskMenu()) {
            layer->setDialogType(type);
            if (param != -1)
                layer->setDialogParam(param);
        }
        return;
    }
    NOT_BUILT("DialogNpcComm"); // setDialogType(type), setDialogParam(param)
}

bool VXTaskLua::isExistLayer() const
{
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
    const auto values = analyzeString(list);
    if (values.empty())
        return;
    const int taskId = values[0];
    for (std::size_t i = 1; i + 1 < values.size(); i += 2)
        layer->createDialogue(taskId, values[i], values[i + 1]);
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
    return item && item->getStatus() == status;
}

bool VXTaskLua::isExistTask(std::string_view list) const
{
    const auto& tasks = roleData<GamePlayerTask>();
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
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
        if (bag.getArticleCountById(values[i]) < values[i + 1])
            return false;
    }
    return true;
}

int VXTaskLua::getParamValue(std::string_view text, std::string_view key)
{
    const auto at = text.find(key);
    if (key.empty() || at == std::string_view::npos)
        return -1;
    const auto start = at + key.size() + 1;
    if (start >= text.size())
        return -1;
    const auto end = text.find('&', start);
    const auto digits = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (digits.empty())
        return -1;
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

std::vector<int> VXTaskLua::analyzeString(std::string_view list)
{
    std::vector<int> numbers;
    std::size_t at = 0;
    while (at <= list.size()) {
        auto end = list.find(',', at);
        if (end == std::string_view::npos)
            end = list.size();
        auto field = list.substr(at, end - at);
        while (!field.empty() && field.front() == '\t')
            field.remove_prefix(1);
        int value = 0;
        std::from_chars(field.data(), field.data() + field.size(), value);
        numbers.push_back(value);
        at = end + 1;
    }
    if (numbers.empty() || numbers.front() <= 0)
        return {};
    // The count says how many values follow; a list that holds fewer gives only those.
    const auto count = static_cast<std::size_t>(numbers.front());
    const auto available = numbers.size() - 1;
    return {numbers.begin() + 1, numbers.begin() + 1 + static_cast<std::ptrdiff_t>(std::min(count, available))};
}

int VXTaskLua::commandId(int code)
{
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
    request.set_reqtime(GameComm::getCurServerTime());
    return send(request);
}

void VXTaskLua::addTip(std::string_view text)
{
    ui::tip(text);
}

void VXTaskLua::showWait()
{
    if (auto* layer = taskLayer.get())
        layer->addChild(DialogWait::create(), {}, kWaitTag);
}

engine::Layer* VXTaskLua::getMainUiLayer() const
{
    auto* scene = GameComm::getMainLayer();
    if (!scene || !scene->getOtherLayer())
        return nullptr;
    return dynamic_cast<engine::Layer*>(scene->getOtherLayer()->childByTag(SceneMain::kMapScriptLayerTag));
}

// --- to be filled in
engine::Node* VXTaskLua::talkBackground() const
{
    return luaType == kTalkDialog && taskLayer ? taskLayer->childByTag(kBackgroundTag) : nullptr;
}
void VXTaskLua::setNpcHead(int) {}
void VXTaskLua::setNpcName(int) {}
void VXTaskLua::setRichText(std::string_view) {}
void VXTaskLua::createBtn(int, int, int) {}
void VXTaskLua::createBtn(std::string_view, int) {}
void VXTaskLua::createBigBtn(int, int, int) {}
void VXTaskLua::createBigBtn(std::string_view, int) {}
void VXTaskLua::createAnswerBtn(std::string_view, int) {}
void VXTaskLua::setArticlesAndCount(int, int) {}
void VXTaskLua::clearDialog(int) {}
void VXTaskLua::showContent(int, std::string_view) {}
void VXTaskLua::createNextTip() {}
int VXTaskLua::checkPlayerMarried() const
{
    return 0;
}
int VXTaskLua::getMemberAttr(int, int, int) const
{
    return 0;
}
int VXTaskLua::getMemeberData(int, int, std::string_view) const
{
    return 0;
}
int VXTaskLua::getPlayerData(std::string_view) const
{
    return 0;
}
bool VXTaskLua::checkTeammateLv(int) const
{
    return true;
}
int VXTaskLua::getTeammateCount() const
{
    return 0;
}
int VXTaskLua::getTeammmateLv(int) const
{
    return 0;
}
const char* VXTaskLua::getTeammateName(int)
{
    return nullptr;
}
int VXTaskLua::getNpcType(int) const
{
    return 0;
}
int VXTaskLua::getNpcStatus(int) const
{
    return 0;
}
int VXTaskLua::getNpcData(int, std::string_view) const
{
    return 0;
}
int VXTaskLua::getMyMasterLv() const
{
    return -1;
}
int VXTaskLua::getActiveStatus(int) const
{
    return 3;
}
int VXTaskLua::getGangWarEnroll() const
{
    return -1;
}
int VXTaskLua::getDeputyTraceNpcId() const
{
    return 0;
}
std::string VXTaskLua::getDeputyTraceNpcName(int) const
{
    return {};
}
bool VXTaskLua::sendMsg(int, std::string_view)
{
    return false;
}
void VXTaskLua::sendMsgCreateDeputyCreate(int) {}
bool VXTaskLua::onReqSubDtAnswer(int, int, int)
{
    return false;
}
