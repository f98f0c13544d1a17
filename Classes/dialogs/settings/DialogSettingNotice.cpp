#include "dialogs/settings/DialogSettingNotice.h"

#include "ControlExt/CCRollerControl.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Place.h"
#include "dialogs/settings/SettingsParts.h"
#include "gamebase/GameManager.h"
#include "logic/notices/VXGameSetNoticeMgr.h"

using engine::Node;
using engine::Size;

namespace {
constexpr Size kView{390, 422.5f};
}

DialogSettingNotice* DialogSettingNotice::create(Size size, int level)
{
    auto* page = engine::make<DialogSettingNotice>(level);
    return page->initSelf(size, true) ? page : nullptr;
}

DialogSettingNotice* DialogSettingNotice::open(ui::Parent host, int level)
{
    return ui::add(host, create({442, 572}, level));
}

bool DialogSettingNotice::initSelf(Size size, bool dim)
{
    DialogSetComm::initSelf(size, dim);
    auto* bar = ui::panel(frame(), "commFrame/bg_bottom.png",
                          {.size = {size.width, 54},
                           .source = {0, 0, 30, 30},
                           .insets = {10, 10, 10, 10},
                           .at = {size.width / 2, 2},
                           .anchor = ui::kBottom});
    settings_page::topShade(*bar);
    settings_page::heading(*this, "set/title_notice.png");
    addList();
    ui::button(frame(), {.skin = ui::kBtn4,
                         .picture = "set/iknow.png",
                         .at = {size.width / 2, 3},
                         .anchor = ui::kBottom,
                         .sound = ui::Sound::None,
                         .onTap = [this] { onClickClose(); }});
    return true;
}

void DialogSettingNotice::addList()
{
    auto* view = ui::add(frame(), createContentScroll(), {.at = {(frame().width() - kView.width) / 2 + 5, 89.7f}});
    if (!view || view->contentSize().height <= kView.height)
        return;
    view->setDelegate(
        ui::add(frame(), CCRollerControl::create({4, kView.height}, view), {.at = {view->box().right(), view->y()}}));
}

engine::ScrollView* DialogSettingNotice::createContentScroll() const
{
    const VXGameSetNoticeMgr& notices = *VXGameSetNoticeMgr::getInstance();
    if (notices.getNoticeCont() == 0)
        return nullptr;

    const int now = GameManager::getInstance()->getCurrentServerTime();
    std::vector<Node*> inForce;
    for (int index = 0; index < notices.getNoticeCont(); ++index) {
        const NoticeInfo notice = notices.getNoticeInfo(index);
        if (notice.beginTime <= now && (notice.endTime == 0 || now < notice.endTime))
            inForce.push_back(createNotice(index));
    }
    return ui::scroll(nullptr, ui::stack(inForce), {.size = kView});
}

Node* DialogSettingNotice::createNotice(int index)
{
    const NoticeInfo notice = VXGameSetNoticeMgr::getInstance()->getNoticeInfo(index);
    Node* node = ui::node(nullptr);
    const Node* content =
        ui::richText(node, notice.content, {.size = 22, .box = {364, 15.6f}, .spacing = 8, .at = {10, 0}});
    node->setSize({kView.width, std::floor(content->height()) + 52});

    auto* bar = ui::panel(node, "set/bg_title.png", {.size = {360, 40}, .at = {180, content->height() + 26}});
    settings_page::caption(*bar, notice.title, {39, bar->height() / 2}, 22);
    return node;
}
