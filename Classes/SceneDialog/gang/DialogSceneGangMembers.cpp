// The member view of the gang window: the members with their posts and presence, and the officers' actions on them.

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/social/CCTalkPop.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "SceneDialog/gang/DialogSceneGang.h"
#include "dialogs/gang/DialogAppoint.h"
#include "engine/ScrollView.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Text.h"
#include "logic/friends/VXGamePlayerFriend.h"
#include "logic/gang/GangRules.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "proto/msg_gang.pb.h"

#include <fmt/format.h>

namespace {

using Member = VXGamePlayerObjGangMember;
using Operation = vx::req_opt_gang;

// Builds the member list and its button bar, and carries the officers' actions from a tap to a
// request. initMember rebuilds everything from the gang data; it keeps the scroll position but
// drops the chosen member. Tapping a row sets chosen_, on which the appoint and expel buttons then
// act, so without a tap they only show a tip. Expelling and leaving first ask for confirmation,
// and only the confirmed step sends the operation to the gang module. Sending does not alter the
// list on screen; that takes another run of initMember.
constexpr TextId kOk{109};
// First of a run of titles indexed by gangClass, so a post of 2 reads text 371. The text numbers
// must follow the numbering of the posts.
constexpr TextId kPostTitles{369};
constexpr TextId kExpel{361};
constexpr TextId kFromTheGang{406};
constexpr TextId kLeave{362};
constexpr TextId kDissolve{405};
constexpr TextId kApplicants{359};
constexpr TextId kAppoint{360};
constexpr TextId kCall{1009};
constexpr TextId kNoMemberChosen{408};
constexpr TextId kNotYourself{792};
constexpr TextId kPostTooLow{795};
constexpr TextId kCalled{521};
// Also the base of a run, indexed by the member's phyle.
constexpr TextId kPhyleNames{4};

constexpr float kRowHeight = 48.1f;
// Eight rows of 48.1, so no row is cut off when the list rests at its top. Change it together with
// kRowHeight.
constexpr float kListHeight = 384.8f;
// Shared by the header and the rows, which keeps the titles over their cells. The first six hold
// the texts of a row and the last its presence.
constexpr float kColumnX[] = {67.6f, 191.1f, 295.1f, 403, 520, 644.8f, 773.5f};
constexpr engine::Color kAwayInk{127, 127, 127};
constexpr engine::Color kOfficerInk{148, 84, 0};
constexpr engine::Color kMemberInk{107, 67, 39};
constexpr engine::Color kOnlineInk{0, 255, 0};
constexpr engine::Color kButtonInk{93, 61, 9};

VXGamePlayerGang& gangData()
{
    return roleData<VXGamePlayerGang>();
}

const Member* ownMember()
{
    return gangData().getGangMember(ownUserId(), ownPlayerId());
}

// A lastLoginTime of 0 marks a member who is on line. Anyone else is grey whatever the post; only
// among those on line do officers stand out from ordinary members.
engine::Color inkOf(const Member& member)
{
    if (member.lastLoginTime != 0)
        return kAwayInk;
    return member.gangClass == Member::kOrdinary ? kMemberInk : kOfficerInk;
}

// A node's point in the window.
engine::Vec2 inWindow(const engine::Node& window, const engine::Node& node, engine::Vec2 local)
{
    // Goes through world coordinates because rows and buttons lie inside nested nodes, and rows
    // also move with scrolling, so their own positions mean nothing to the window.
    return window.toLocal(node.toWorld(local));
}

} // namespace

void DialogSceneGang::initMember()
{
    view_ = kMemberView;
    // Stays empty when no member list was on display, as when coming from another tab. It must be
    // read before clearContent takes the old scroll view away.
    std::optional<float> remembered;
    if (auto* old = dynamic_cast<engine::ScrollView*>(contentNode_->childByTag(kMemberScrollTag)))
        remembered = old->contentOffset().y;
    clearContent();
    // The choice does not survive a rebuild, so an officer has to tap a row again before
    // appointing or expelling.
    chosen_.reset();

    auto& content = *contentNode_;
    const float top = content.height();
    std::vector<ui::Column> columns;
    for (const int number : {1, 26, 8, 27, 16, 25, 29})
        columns.push_back({kColumnX[columns.size()], fmt::format("achieve/title{}.png", number)});
    ui::header(content,
               {.size = ui::Size{content.width(), 39}, .columns = columns, .at = {content.width() / 2, top - 19.5f}});
    ui::sprite(content, "commFrame/light2.png",
               {.stretch = {content.width(), 0}, .at = {content.width() / 2, top - 39}, .anchor = ui::kTop});

    const float listBottom = buildMemberRows(content, top - 39);
    auto* view = dynamic_cast<engine::ScrollView*>(content.childByTag(kMemberScrollTag));
    if (view && remembered) {
        // The offset that shows the top of the list; 0 shows its end. Twelve rows are 577.2 high,
        // which gives 384.8 - 577.2 = -192.4. An offset of -240.5 kept from a list of thirteen
        // rows is then raised to -192.4. For a list shorter than the view the value is positive,
        // and the list is held there so that it hangs from the top.
        const float lowest = view->viewSize().height - view->contentSize().height;
        float offset = *remembered;
        if (lowest >= 0 || offset < lowest)
            offset = lowest;
        else if (offset > 0)
            offset = 0;
        view->setContentOffset({0, offset});
    }

    // The bar takes exactly the height left below the list, which is why the rows are built first.
    auto* bar = ui::bottomBar(content, {.size = ui::Size{content.width(), listBottom}, .blackLine = true});
    buildMemberButtons(*bar);
}

// Lays out the rows in a scroll view hanging from top, and returns the y of the list's lower edge
// for the caller's button bar.
float DialogSceneGang::buildMemberRows(engine::Node& content, float top)
{
    const auto& members = gangData().getGangMembers();
    // Counted ahead because rows are placed downwards from the grid's height. The test must match
    // the one in the loop below, or the rows would not fill the grid exactly.
    const int shown = static_cast<int>(std::ranges::count_if(members, &Member::isMember));
    auto* grid = ui::node(nullptr, {.size = ui::Size{content.width(), kRowHeight * static_cast<float>(shown)}});
    auto* rows = ui::menu<CCMenuSimple>(grid, {.size = grid->size()});
    // Read once, so that all absences are measured from the same moment.
    const int now = GameComm::getCurServerTime();
    // Counts the rows drawn, not the records passed, so skipped records leave no gap and the
    // stripes keep alternating.
    int k = 0;
    for (const Member& member : members) {
        if (!member.isMember)
            continue;
        // The tap handler keeps these ids by value rather than a pointer to the record, so it does
        // not depend on the record staying where it is.
        const MemberIds ids{member.userId, member.playerId};
        auto* row = ui::button(
            rows, {.size = ui::Size{content.width(), kRowHeight},
                   .tag = kMemberRowTag,
                   .at = {content.width() / 2, rows->height() - kRowHeight / 2 - kRowHeight * static_cast<float>(k)},
                   .sound = ui::Sound::Click,
                   .onTap = [this, ids](engine::MenuItem& item) { onMemberRowTapped(item, ids); }});
        ui::stripe(*row, k, ui::kTanRows);
        const engine::Color ink = inkOf(member);
        const float middle = kRowHeight / 2;
        // In the order of the first six columns; the presence is drawn separately because it has
        // its own colour and size.
        const std::string texts[] = {member.nickname,
                                     text(kPostTitles + member.gangClass),
                                     std::to_string(member.level),
                                     text(kPhyleNames + member.phyle),
                                     std::to_string(member.activeValue),
                                     std::to_string(member.fightValue)};
        for (int i = 0; i < 6; ++i)
            ui::label(row, texts[i], {.size = 24, .color = ink, .at = {kColumnX[i], middle}, .anchor = ui::kMiddle});
        // Widened before the subtraction so it cannot overflow an int. Members on line have 0 and
        // not a real login time, so they must not be subtracted from the clock.
        const long long elapsed = member.lastLoginTime == 0 ? 0 : static_cast<long long>(now) - member.lastLoginTime;
        const gang::SeenAgo seen = gang::seenAgo(elapsed);
        // Text, colour and shadow all follow from this one answer of seenAgo, so they always agree
        // with each other.
        const bool online = seen.unitText == gang::kOnlineText;
        const std::string presence =
            online ? text(TextId{gang::kOnlineText}) : fmt::format("{}{}", seen.count, text(TextId{seen.unitText}));
        // The bright green of those on line carries a dark shadow over the tan rows.
        ui::label(row, presence,
                  {.size = 22,
                   .color = online ? kOnlineInk : kAwayInk,
                   .shadow = online,
                   .at = {kColumnX[6], middle},
                   .anchor = ui::kMiddle});
        ++k;
    }
    const float bottom = top - kListHeight;
    auto* view = ui::scroll(content, grid,
                            {.size = ui::Size{content.width(), kListHeight},
                             .tag = kMemberScrollTag,
                             .at = {0, bottom},
                             .priority = menuPriority() - 1});
    // Possible only now: the clip node is the scroll view, which is made from the finished grid.
    rows->setClipNode(view);
    return bottom;
}

// Officers get four buttons from the left; the leave button on the right is there for everyone.
void DialogSceneGang::buildMemberButtons(engine::Node& bar)
{
    auto* menu = ui::menu(bar, {.size = bar.size(), .tag = kButtonRowTag, .priority = menuPriority() - 1});
    const auto tap = [this](engine::MenuItem& item) { MenuClickCallBack(item); };
    const int post = gangData().getMyGangClass();
    // The post alone is not enough: the own record must also be in the member list before
    // officers' buttons appear.
    const bool listed = ownMember() != nullptr;
    if (listed && (post == Member::kChairman || post == Member::kDeputy)) {
        float x = 30;
        for (const auto& [tag, caption] : {std::pair{kApplicantsTag, kApplicants}, std::pair{kAppointTag, kAppoint},
                                           std::pair{kExpelTag, kExpel}, std::pair{kCallTag, kCall}}) {
            // For a deputy the appoint button is made but hidden. It still moves x on, so the
            // expel and call buttons stand in the same place for both posts, with a gap between.
            auto* button = ui::button(menu, {.skin = ui::kBtn3,
                                             .caption = text(caption),
                                             .color = kButtonInk,
                                             .visible = tag != kAppointTag || post == Member::kChairman,
                                             .tag = tag,
                                             .sound = ui::Sound::None,
                                             .onTap = tap});
            button->setPosition({x + button->width() / 2, bar.height() / 2});
            x += button->width() + 10;
        }
    }
    const bool chairman = listed && post == Member::kChairman;
    // One button and one tag for both cases; only the picture tells the chairman that leaving
    // dissolves the gang.
    ui::button(menu, {.skin = ui::kBtn4,
                      .picture = chairman ? "gang/release.png" : "gang/exit.png",
                      .tag = kLeaveTag,
                      .at = {bar.width() - 115, bar.height() / 2},
                      .sound = ui::Sound::None,
                      .onTap = tap});
}

void DialogSceneGang::onMemberRowTapped(engine::Node& row, MemberIds ids)
{
    // Set before the test for the own row, so one's own row can be chosen as well. It opens no
    // popup, and expelling oneself is turned down later in ClickKickOutBtn.
    chosen_ = ids;
    if (ids.userId == ownUserId() && ids.playerId == ownPlayerId())
        return;
    // Looked up afresh by ids; if the record has gone since the row was drawn, no popup opens.
    const Member* member = gangData().getGangMember(ids.userId, ids.playerId);
    if (!member)
        return;
    auto* popup =
        CCTalkPop::create(level() + 1, ids.userId, ids.playerId, member->nickname, nullptr, member->isOnline(), true);
    if (!popup)
        return;
    // The popup's right edge is put on the middle of the row's right edge, converted to the
    // window's coordinates because the popup is a child of the window.
    ui::add(this, popup, {.at = inWindow(*this, row, {row.width(), row.height() / 2}), .anchor = ui::kRight, .z = 3});
}

void DialogSceneGang::onClickAppoint(engine::Node& button)
{
    if (!chosen_)
        return ui::tip(kNoMemberChosen);
    // Places the dialog from the button: x is the button's right edge less half the dialog's
    // width, y is the button's height plus 3 above its middle. A button 120 wide centred at 400
    // and a dialog 300 wide give an x of 310.
    const engine::Vec2 middle = inWindow(*this, button, button.center());
    const engine::Vec2 at{middle.x + button.width() / 2 - DialogAppoint::kSize.width / 2,
                          middle.y + button.height() + 3};
    DialogAppoint::open(*this, level() + 1, chosen_->userId, chosen_->playerId, at);
}

void DialogSceneGang::onClickExpel()
{
    if (!chosen_)
        return ui::tip(kNoMemberChosen);
    const Member* member = gangData().getGangMember(chosen_->userId, chosen_->playerId);
    const std::string nickname = member ? member->nickname : std::string();
    // A copy, because chosen_ may change or be reset while the prompt is open. The answer then
    // still applies to the member who was asked about.
    const MemberIds target = *chosen_;
    // The nickname is the player's own choice, so it is shown as it stands.
    ui::ask({.text = fmt::format("{}{} {} {}{}?", text(kOk), text(kPostTitles), asWritten(nickname), text(kExpel),
                                 text(kFromTheGang)),
             .size = ui::Size{345, 215},
             .parent = this,
             .owner = this,
             .onOk = [this, target] { ClickKickOutBtn(target); }});
}

// Runs after the confirmation and looks both records up again, since either may have changed
// meanwhile. If one is missing it ends without a message.
void DialogSceneGang::ClickKickOutBtn(MemberIds target)
{
    if (target.userId == ownUserId() && target.playerId == ownPlayerId())
        return ui::tip(kNotYourself);
    const Member* own = ownMember();
    const Member* other = gangData().getGangMember(target.userId, target.playerId);
    if (!own || !other)
        return;
    // A smaller gangClass is the higher post, and the comparison is strict: 1 may expel 2, while 2
    // against 2 only gets the tip.
    if (own->gangClass < other->gangClass)
        gangData().sendMsgOptGane(Operation::OPT_FIRED, target.userId, target.playerId);
    else
        ui::tip(kPostTooLow);
}

// The question names dissolving for the chairman and leaving for everybody else.
void DialogSceneGang::onClickLeave()
{
    const bool chairman = ownMember() && gangData().getMyGangClass() == Member::kChairman;
    ui::ask({.text = fmt::format("{}{}?", text(kOk), text(chairman ? kDissolve : kLeave)),
             .size = ui::Size{344.5f, 214.5f},
             .parent = this,
             .owner = this,
             .onOk = [this] { ClickExitGangBtn(); }});
}

void DialogSceneGang::ClickExitGangBtn()
{
    // Must stay the same test as in onClickLeave, so that the operation sent matches the question
    // asked. No ids are passed, unlike when expelling.
    const bool chairman = ownMember() && gangData().getMyGangClass() == Member::kChairman;
    gangData().sendMsgOptGane(chairman ? Operation::OPT_DELETE : Operation::OPT_EXIT);
}

// Sends the call with the player's own ids, and with 0 as the gang's id when there is no gang
// record.
void DialogSceneGang::onClickCall()
{
    const VXGamePlayerObjGang* gang = gangData().getMyGang();
    roleData<VXGamePlayerFriend>().onReqCallFriend(VXGamePlayerFriend::Call::Gang, ownUserId(), ownPlayerId(),
                                                   gang ? gang->gangId : 0, nullptr);
    // Shown as soon as the request is made, without waiting for an answer.
    ui::tip(kCalled);
}
