#include "Scene/task/CCTaskLayer.h"

CCTaskLayer::CCTaskLayer() = default;
CCTaskLayer::~CCTaskLayer() = default;

CCTaskLayer* CCTaskLayer::create(int npcId, const std::optional<std::string>& script)
{
    auto* layer = engine::make<CCTaskLayer>();
    return layer->initLayer(npcId, script) ? layer : nullptr;
}

bool CCTaskLayer::initLayer(int npcId, const std::optional<std::string>& /*script*/)
{
    npcId_ = npcId;
    return false;
}

int CCTaskLayer::createMenuItem(int, int, std::string_view)
{
    return 1;
}
void CCTaskLayer::createDialogue(int taskId, int speaker, int sayId)
{
    lines_.push_back({taskId, speaker, sayId});
}
void CCTaskLayer::createDialogueExt(int, int) {}
void CCTaskLayer::beginShowDialogue(std::string_view) {}
void CCTaskLayer::showDialogue() {}
bool CCTaskLayer::checkHasNext()
{
    return false;
}
void CCTaskLayer::endShowDialogue() {}
int CCTaskLayer::createMarrayBtn(int)
{
    return 1;
}
int CCTaskLayer::createDailyMenuItem(int)
{
    return -9999;
}
int CCTaskLayer::checkTaskDaily(int)
{
    return -1;
}
int CCTaskLayer::checkDeputyDaily(int)
{
    return -1;
}
void CCTaskLayer::createAward(int, std::string_view) {}
void CCTaskLayer::createHeal() {}
void CCTaskLayer::gotoDoTask(int) {}
int CCTaskLayer::checkQhmjNpc(int) const
{
    return -1;
}
void CCTaskLayer::operateWithCommand(int, std::string_view) {}
void CCTaskLayer::MenuCallBack(engine::MenuItem&) {}
void CCTaskLayer::ClickCloseBtn() {}
int CCTaskLayer::getParamValue(std::string_view, std::string_view)
{
    return 0;
}
bool CCTaskLayer::ccTouchBegan(const engine::Touch&)
{
    return false;
}
void CCTaskLayer::ccTouchEnded(const engine::Touch&) {}
void CCTaskLayer::onExit()
{
    Layer::onExit();
}
