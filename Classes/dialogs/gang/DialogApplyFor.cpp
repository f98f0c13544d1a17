/*
 * Shows the applicants of the player's gang with accept and refuse buttons, and a toggle for
 * automatic acceptance. initItem subscribes to the gang module and calls initDialog, which clears
 * the dialog and draws it anew through addRows and addAutoAgree. Taps go to ClickCallBack, which
 * sends requests and leaves the picture of the list alone. The list changes when onRspMyGang runs
 * initDialog again, so what is shown comes from the gang module's data and no copy of it is kept
 * here.
 */
#include "dialogs/gang/DialogApplyFor.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "ControlExt/ui/Lists.h"
#include "engine/ScrollView.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "proto/msg_gang.pb.h"

#include <fmt/format.h>

namespace {

using Member = VXGamePlayerObjGangMember;

constexpr TextId kAccept{252};
constexpr TextId kRefuse{253};
constexpr TextId kPower{88};
constexpr TextId kAcceptAll{869};

constexpr engine::Size kPanel{429, 559};
// The list is 359 wide, and its height of 425 holds exactly five rows of 85.
constexpr float kRowWidth = kPanel.width - 70;
constexpr float kRowHeight = 85;
constexpr float kListHeight = 425;
constexpr engine::Color kInk{93, 61, 9};

VXGamePlayerGang& gangData()
{
    return roleData<VXGamePlayerGang>();
}

} // namespace

DialogApplyFor::DialogApplyFor(int level) : Modal(ui::Level{level}) {}

DialogApplyFor* DialogApplyFor::create(int level)
{
    auto* dialog = engine::make<DialogApplyFor>(level);
    return dialog->initItem() ? dialog : nullptr;
}

DialogApplyFor* DialogApplyFor::open(ui::Parent host, int level)
{
    return ui::add(host, create(level), {.z = 2});
}

bool DialogApplyFor::initItem()
{
    // Subscribing belongs here and not in initDialog, which runs again on each rebuild and would
    // then add the same handlers repeatedly.
    registrations() += gangData().appendOptGangObservers(MakeDelegate(this, &DialogApplyFor::onRspOptGang));
    registrations() += gangData().appendMygangObservers(MakeDelegate(this, &DialogApplyFor::onRspMyGang));
    initDialog();
    return true;
}

void DialogApplyFor::initDialog()
{
    // A rebuild starts from nothing, so the dimming layer is removed too and has to be added again
    // below. Without this step each answer would stack another panel on the old one. Pointers to
    // child nodes must not be kept across this call.
    removeAllChildren();
    ui::colorLayer(this, ui::dim(125));
    auto& panel = *ui::framedPanel(this, {.size = kPanel, .at = ui::kCentered}).frame;
    ui::button(panel, {.skin = ui::kCloseBtn,
                       .tag = kCloseTag,
                       .at = {kPanel.width, kPanel.height},
                       .anchor = ui::kTopRight,
                       .sound = ui::Sound::None,
                       .onTap = [this] { ClickCallBack(kCloseTag, 0, 0); }});
    ui::panel(panel, "commFrame/titlebg.png",
              {.size = ui::Size{179, 25},
               .source = {0, 0, 179, 25},
               .insets = {50, 0, 79, 25},
               .at = {kPanel.width / 2, 520}});
    auto* title = ui::sprite(panel, "gang/sjlb.png", {.at = {kPanel.width / 2, 520}});
    auto* divider = ui::sprite(panel, "commFrame/line3.png", {.at = {kPanel.width / 2, title->box().y - 8}});
    // The divider's height fixes the rest of the layout: the list hangs down from it and the bar
    // fills what is left beneath. With the divider at 500, the list reaches down to 75 and the bar
    // is 75 high. A divider at 425 or lower would leave no room for the bar.
    const float top = divider->y();
    addRows(panel, top);
    addAutoAgree(panel, top - kListHeight);
}

void DialogApplyFor::addRows(engine::Node& panel, float top)
{
    const auto& members = gangData().getGangMembers();
    // Applicants sit in the same list as full members and differ by isMember being false. They are
    // counted first because the grid's height must be known before a row can be placed. The test
    // must match the one that skips members in the loop, or the rows would not fit the grid.
    const int count = static_cast<int>(std::ranges::count_if(members, [](const Member& m) { return !m.isMember; }));
    auto* grid = ui::node(nullptr, {.size = ui::Size{kRowWidth, kRowHeight * static_cast<float>(count)}});
    auto* rows = ui::menu<CCMenuSimple>(grid, {.size = grid->size()});
    auto* view = ui::scroll(panel, grid,
                            {.size = ui::Size{kRowWidth, kListHeight},
                             .at = {kPanel.width / 2, top},
                             .anchor = ui::kTop,
                             .priority = menuPriority() - 1});
    rows->setClipNode(view);
    const float backHeight = ui::pictureSize("gang/bg_3.png").height;
    // Counts the rows drawn, not the entries visited, so skipped members leave no gaps. With two
    // applicants among four entries the grid is 170 high and the rows are centred at 127.5 and
    // 42.5.
    int k = 0;
    for (const Member& member : members) {
        if (member.isMember)
            continue;
        auto* row = ui::button(
            rows, {.size = ui::Size{kRowWidth, kRowHeight},
                   .at = {kRowWidth / 2, rows->height() - kRowHeight / 2 - kRowHeight * static_cast<float>(k)},
                   .sound = ui::Sound::None});
        // The topmost applicant's row starts out selected.
        if (k == 0)
            rows->select(row);
        ui::sprite(row, "gang/bg_3.png", {.at = ui::kCentered});

        // The handlers take the two ids as plain numbers, so they do not depend on the member
        // record still being there when a button is tapped.
        const int userId = member.userId;
        const int playerId = member.playerId;
        const float buttonWidth = ui::pictureSize(ui::kBtn3.normal).width;
        auto* actions = ui::menu<CCMenuSimple>(row, {.size = ui::Size{buttonWidth, kRowHeight},
                                                     .at = {kRowWidth - buttonWidth, 0},
                                                     .priority = menuPriority() - 1});
        // The accept and refuse buttons form a menu of their own inside the row, so the clip node
        // set on the outer menu has to be set here as well.
        actions->setClipNode(view);
        // Accept sits at three quarters of the row's height of 85 and refuse at one quarter.
        for (const auto& [tag, caption, y] :
             {std::tuple{kAcceptTag, kAccept, 63.75f}, std::tuple{kRefuseTag, kRefuse, 21.25f}})
            ui::button(actions, {.skin = ui::kBtn3,
                                 .caption = text(caption),
                                 .fontSize = 24,
                                 .color = kInk,
                                 .tag = tag,
                                 .at = {buttonWidth / 2, y},
                                 .sound = ui::Sound::None,
                                 .onTap = [this, tag, userId, playerId] { ClickCallBack(tag, userId, playerId); }});

        auto* frame = ui::sprite(row, "set/bg_tx.png");
        // Scales the portrait frame to the height of the row's background: a background of 80 and
        // a frame of 100 give 0.8. A frame without height keeps scale 1, which avoids a division
        // by zero.
        const float scale = frame->height() > 0 ? backHeight / frame->height() : 1;
        frame->setScale(scale);
        frame->setPosition({frame->width() * scale / 2 + 5, kRowHeight / 2});
        // The head is added to the row and not to the frame, so the frame's scale does not apply
        // to it.
        ui::sprite(row, fmt::format("role/role_{}/head.png", GameComm::getHeadBySexAndPhyle(member.sex, member.phyle)),
                   {.at = frame->position()});
        const float textX = frame->box().right() + 7;
        auto* name = ui::label(row, fmt::format("{} Lv{}", member.nickname, member.level),
                               {.size = 22, .color = kInk, .anchor = ui::kLeft});
        // Name and power stand 5 above and 5 below the row's middle, whatever their heights. For
        // labels 26 high, the centres are at 60.5 and 24.5.
        name->setPosition({textX, kRowHeight / 2 + 5 + name->height() / 2});
        auto* power = ui::label(row, fmt::format("{}:{}", text(kPower), member.fightValue),
                                {.size = 22, .color = kInk, .anchor = ui::kLeft});
        power->setPosition({textX, kRowHeight / 2 - 5 - power->height() / 2});
        ++k;
    }
}

void DialogApplyFor::addAutoAgree(engine::Node& panel, float height)
{
    auto* bar = ui::colorLayer(panel, ui::kBarBrown, {.size = ui::Size{kPanel.width, height}});
    auto* menu = ui::menu(bar, {.size = bar->size()});
    const VXGamePlayerObjGang* gang = gangData().getMyGang();
    // Without a gang record the switch counts as off.
    const bool on = gang && gang->autoAgree;
    auto* allow =
        engine::MenuItemSprite::create(ui::sprite(nullptr, "team/allow.png"), ui::sprite(nullptr, "team/allow.png"));
    auto* disallow = engine::MenuItemSprite::create(ui::sprite(nullptr, "team/disallow.png"),
                                                    ui::sprite(nullptr, "team/disallow.png"));
    // The item that matches the current setting goes first, as the toggle starts on its first
    // item.
    auto* toggle = engine::MenuItemToggle::create(on ? std::vector<engine::MenuItem*>{allow, disallow}
                                                     : std::vector<engine::MenuItem*>{disallow, allow},
                                                  [this] { ClickCallBack(kAutoAgreeTag, 0, 0); });
    ui::place(menu, toggle, {.tag = kAutoAgreeTag, .at = {toggle->width() / 2 + 24, bar->height() / 2}});
    ui::label(bar, text(kAcceptAll),
              {.size = 22, .color = kInk, .at = {toggle->box().right() + 5, bar->height() / 2}, .anchor = ui::kLeft});
}

void DialogApplyFor::ClickCallBack(int tag, int userId, int playerId)
{
    ui::play(ui::Sound::Click);
    using Operation = vx::req_opt_gang;
    switch (tag) {
    case kCloseTag:
        return close();
    case kAcceptTag:
        gangData().sendMsgOptGane(Operation::OPT_AGREE, userId, playerId);
        return;
    case kRefuseTag:
        gangData().sendMsgOptGane(Operation::OPT_REFUSE, userId, playerId);
        return;
    case kAutoAgreeTag: {
        const VXGamePlayerObjGang* gang = gangData().getMyGang();
        // The new value is the opposite of what the gang record says now, not of the picture the
        // toggle shows. If autoAgree is true, false is sent; with no gang record, true is sent.
        gangData().sendMsgEditAnnouncement(nullptr, !(gang && gang->autoAgree), true);
        return;
    }
    default:
        return;
    }
}

// The answer to an operation redraws nothing; the rows wait for onRspMyGang.
bool DialogApplyFor::onRspOptGang(const vx::rsp_opt_gang&)
{
    return true;
}

bool DialogApplyFor::onRspMyGang(const vx::rsp_my_gang&)
{
    initDialog();
    return true;
}
