#include "Scene/hud/CCTaskZhuizhong.h"

ZhuizhongItem* ZhuizhongItem::create(int taskId, engine::Size size, int, engine::Node*)
{
    auto* item = engine::make<ZhuizhongItem>();
    item->taskId_ = taskId;
    item->setSize(size);
    return item;
}
void ZhuizhongItem::setUnSelect() {}
void ZhuizhongItem::ClickMenuItem() {}

TeammateItem* TeammateItem::create(int, engine::Size, engine::Node*)
{
    return nullptr;
}
void TeammateItem::ClickKickOut(const engine::Node&) {}

void TaskZhuizhongScrollDelegate::scrollViewTouchBegin(CCScrollViewExt&) {}
void TaskZhuizhongScrollDelegate::scrollViewTouchMove(CCScrollViewExt&) {}

CCTaskZhuizhong::CCTaskZhuizhong() = default;
CCTaskZhuizhong::~CCTaskZhuizhong() = default;
CCTaskZhuizhong* CCTaskZhuizhong::create()
{
    auto* tracker = engine::make<CCTaskZhuizhong>();
    return tracker->init() ? tracker : nullptr;
}
bool CCTaskZhuizhong::init()
{
    setSize({233, 275});
    container_ = engine::Node::create();
    return true;
}
void CCTaskZhuizhong::initAllItems() {}
void CCTaskZhuizhong::setSelectItem(int, bool) {}
void CCTaskZhuizhong::gotoDoTrace(int) {}
void CCTaskZhuizhong::setnHide(bool) {}
void CCTaskZhuizhong::setOpen() {}
void CCTaskZhuizhong::onActiveGuide(int) {}
void CCTaskZhuizhong::ClickTaskBtn() {}
void CCTaskZhuizhong::ClickTeamBtn() {}
void CCTaskZhuizhong::ClickHideLayer() {}
void CCTaskZhuizhong::ClickCreateTeam() {}
void CCTaskZhuizhong::ClickMoreTeam() {}
void CCTaskZhuizhong::CLickGotoActivity() {}
void CCTaskZhuizhong::onEnter()
{
    Layer::onEnter();
}
void CCTaskZhuizhong::onExit()
{
    Layer::onExit();
}
bool CCTaskZhuizhong::ccTouchBegan(const engine::Touch&)
{
    return false;
}
