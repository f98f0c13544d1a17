/*
 * Builds the notice window on top of the frame that DialogSetComm supplies. `open` creates it at a
 * fixed 500 by 660, and `initSelf` adds the bottom bar, heading, list and button to `frame()`. The
 * list is made once, from the announcements the account holds at that moment: `createNotice` turns
 * an announcement into a node, and `createContentScroll` stacks those nodes in a scroll view.
 */
#include "dialogs/DialogNotice.h"

#include "ControlExt/CCRollerControl.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "gamebase/Requests.h"
#include "gamebase/VXGameUser.h"
#include "gamebase/gm_account/msg_login.pb.h"

using engine::Node;
using engine::Size;

namespace {

constexpr Size kListSize{465, 530};
constexpr Size kTitleBarSize{460, 40};

} // namespace

DialogNotice* DialogNotice::create(Size size, int level)
{
    auto* dialog = engine::make<DialogNotice>(level);
    return dialog->initSelf(size) ? dialog : nullptr;
}

DialogNotice* DialogNotice::open(ui::Parent host, int level, int tag)
{
    return ui::add(host, create({500, 660}, level), {.tag = tag});
}

bool DialogNotice::initSelf(Size size)
{
    // The base has to run first, because it creates the frame that the following steps add to.
    if (!DialogSetComm::initSelf(size, true))
        return false;
    addBottomBar();
    const Node* title = addTitle("set/title_notice.png");
    // Hangs from the plate's own position, 20 below its centre, so the line follows if the
    // heading's margin changes.
    ui::sprite(frame(), "commFrame/line.png", {.rotation = 90, .at = {title->x(), title->y() - 20}});
    addList();
    addButton();
    return true;
}

void DialogNotice::addBottomBar()
{
    const float width = frame().width();
    auto* bar =
        ui::panel(frame(), "commFrame/bg_bottom.png",
                  {.size = {width, 70}, .source = {0, 0, 30, 30}, .insets = {10, 10, 10, 10}, .at = {width / 2, 37}});
    ui::sprite(bar, "commFrame/light2.png",
               {.stretch = {width, 0}, .at = {width / 2, bar->height()}, .anchor = ui::kTop});
}

void DialogNotice::addList()
{
    auto* list = ui::add(frame(), createContentScroll(), {.at = {14, 75}});
    // The roller is made when the notices overflow the view: 700 of content in a 530 list gets
    // one, 400 does not. It stands on the list's right edge, at 14 + 465 = 479.
    if (list->contentSize().height > list->height()) {
        list->setDelegate(ui::add(frame(), CCRollerControl::create({4, list->height()}, list),
                                  {.at = {list->x() + list->width(), list->y()}}));
    }
}

void DialogNotice::addButton()
{
    const Size size = ui::pictureSize(ui::kBtn4.normal);
    auto* menu = ui::menu(frame(), {.size = size, .at = {(frame().width() - size.width) / 2, 11}});
    // Silent itself, since `onClickClose` plays the close sound and a second sound would overlap
    // it.
    ui::button(
        menu,
        {.skin = ui::kBtn4, .picture = "set/iknow.png", .at = ui::kCentered, .sound = ui::Sound::None, .onTap = [this] {
             onClickClose();
         }});
}

// `index` must be a valid announcement index, as it is not checked here.
Node* DialogNotice::createNotice(int index)
{
    const auto& notice = *ownAccount().getAnnouncements()[index];
    Node* node = Node::create();
    const auto* body =
        ui::richText(node, notice.content(), {.size = 22, .box = {460, 16}, .spacing = 8, .at = {10, 0}});
    // Body plus title bar: a body 100.6 high gives 100 + 40 = 140. The bar is then centred at (140
    // + 100.6) / 2 = 120.3, midway between the body's top and the node's top.
    node->setSize({kListSize.width, std::trunc(body->height()) + kTitleBarSize.height});

    auto* bar = ui::panel(node, "set/bg_title.png",
                          {.size = kTitleBarSize, .at = {230, (node->height() + body->height()) / 2}});
    ui::label(bar, notice.title(),
              {.size = 24, .color = {103, 61, 9}, .at = {30, bar->height() / 2}, .anchor = ui::kLeft});
    return node;
}

engine::ScrollView* DialogNotice::createContentScroll() const
{
    std::vector<Node*> notices;
    for (int i = 0; i < std::ssize(ownAccount().getAnnouncements()); ++i)
        notices.push_back(createNotice(i));
    return ui::scroll(nullptr, ui::stack(notices), {.size = kListSize});
}
