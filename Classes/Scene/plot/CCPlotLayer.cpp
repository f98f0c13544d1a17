#include "Scene/plot/CCPlotLayer.h"

#include "Scene/plot/PlotScript.h"

CCPlotLayer::CCPlotLayer() = default;
CCPlotLayer::~CCPlotLayer() = default;

CCPlotLayer* CCPlotLayer::create(std::string_view filePath)
{
    auto* layer = engine::make<CCPlotLayer>();
    layer->initItem(filePath);
    return layer;
}

void CCPlotLayer::initItem(std::string_view) {}
void CCPlotLayer::parseFile(std::string_view text)
{
    statements_ = plot::parseFile(text);
}
void CCPlotLayer::parseString(std::string_view) {}
void CCPlotLayer::runFunc(const std::string&, int, const std::vector<float>&) {}
void CCPlotLayer::Next() {}
bool CCPlotLayer::checkNextString(int)
{
    return false;
}
void CCPlotLayer::RoleBirthplace(int, float, float) {}
void CCPlotLayer::EnterCamera(float, float) {}
void CCPlotLayer::ExitCamera(int) {}
void CCPlotLayer::CameraMove(float, float, float) {}
void CCPlotLayer::CameraMoveEnd() {}
void CCPlotLayer::CreateNpc(int, float, float) {}
void CCPlotLayer::DeleteNpc(int) {}
void CCPlotLayer::NpcMove(int, float, float, bool, float) {}
void CCPlotLayer::CreateDialogue(int, int, int, bool, bool) {}
void CCPlotLayer::EnterBattle(int) {}
void CCPlotLayer::PlayCG(int, bool) {}
void CCPlotLayer::StopCG() {}
void CCPlotLayer::CreateMonster(int, int, float, float, int) {}
void CCPlotLayer::DeleteMonster(int, int) {}
void CCPlotLayer::CheckTask(int) {}
void CCPlotLayer::sendTaskMsg(int, int) {}
void CCPlotLayer::onEnter()
{
    Layer::onEnter();
}
void CCPlotLayer::onExit()
{
    Layer::onExit();
}
void CCPlotLayer::update(float) {}
bool CCPlotLayer::ccTouchBegan(const engine::Touch&)
{
    return false;
}
void CCPlotLayer::ccTouchEnded(const engine::Touch&) {}
void CCPlotLayer::registerForTouches()
{
    Layer::registerForTouches();
}
