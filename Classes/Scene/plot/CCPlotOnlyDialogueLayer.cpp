#include "Scene/plot/CCPlotOnlyDialogueLayer.h"

CCPlotOnlyDialogueLayer::CCPlotOnlyDialogueLayer() = default;
CCPlotOnlyDialogueLayer::~CCPlotOnlyDialogueLayer() = default;

CCPlotOnlyDialogueLayer* CCPlotOnlyDialogueLayer::create(std::string_view filePath)
{
    auto* layer = engine::make<CCPlotOnlyDialogueLayer>();
    layer->initItem(filePath);
    return layer;
}

void CCPlotOnlyDialogueLayer::initItem(std::string_view) {}
void CCPlotOnlyDialogueLayer::parseFile(std::string_view text)
{
    lines_ = plot::parseDialogueFile(text);
}
void CCPlotOnlyDialogueLayer::NextDialogue() {}
void CCPlotOnlyDialogueLayer::showLine() {}
void CCPlotOnlyDialogueLayer::onEnter()
{
    Layer::onEnter();
}
bool CCPlotOnlyDialogueLayer::ccTouchBegan(const engine::Touch&)
{
    return false;
}
void CCPlotOnlyDialogueLayer::ccTouchEnded(const engine::Touch&) {}
void CCPlotOnlyDialogueLayer::registerForTouches()
{
    Layer::registerForTouches();
}
