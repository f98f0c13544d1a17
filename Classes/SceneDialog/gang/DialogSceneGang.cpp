/*
 * Runs the gang window as one content node whose pages replace each other, with a row of tabs
 * beside it that depends on whether the player has a gang. The member view_ names the page on
 * show, and initScene redraws that page or, for kNoView, builds the tabs anew and activates the
 * first. Taps on tabs and buttons go through MenuClickCallBack, which switches pages, opens
 * further dialogs or sends requests. Answers come back through the registered observers, which
 * update the window's list or its view and then redraw, or just show a tip.
 */
#include "SceneDialog/gang/DialogSceneGang.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/CCNodeClip.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Frames.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "SceneDialog/gang/DialogGangTask.h"
#include "SceneDialog/gang/DialogGangWar.h"
#include "dialogs/gang/DialogApplyFor.h"
#include "dialogs/gang/DialogCreateGang.h"
#include "engine/TableView.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Text.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "proto/msg_gang.pb.h"
#include "proto/msg_gangwar.pb.h"

#include <fmt/format.h>

namespace {

constexpr TextId kNoGangChosen{1188};
constexpr engine::Color kTabInk{143, 88, 0};
constexpr engine::Color kTabChosenInk{104, 46, 0};
constexpr engine::Size kContentSize{860, 495};
constexpr float kRowHeight = 48.1f;
// Room for eight rows of 48.1. Under the 39 of the header this leaves 495 - 39 - 384.8 = 71.2 for
// the bottom bar.
constexpr float kListHeight = 384.8f;
constexpr float kColumnX[] = {78, 227.5f, 412.1f, 582.4f, 769.6f};
// The colours of the first three rows of the list, and of the others.
constexpr engine::Color kTopInks[] = {{245, 242, 0}, {255, 248, 222}, {255, 108, 0}};
constexpr engine::Color kRowInk{107, 67, 39};

struct TabRow {
    int tag;
    int textNumber;
};
// The tabs of a gang member, in order from the left. The list must stay first, as buildTabs takes
// the text of entry 0 for the single tab of a player without a gang.
constexpr TabRow kMemberTabs[] = {{DialogSceneGang::kListTab, 862},
                                  {DialogSceneGang::kInfoTab, 863},
                                  {DialogSceneGang::kMemberTab, 864},
                                  {DialogSceneGang::kWarTab, 865}};

VXGamePlayerGang& gangData()
{
    return roleData<VXGamePlayerGang>();
}

// A gang of the list as this window keeps it: only the fields that the server sent.
VXGamePlayerObjGang copyOf(const vx::obj_gang& record)
{
    // Fields that were not sent keep the initial values of the struct.
    VXGamePlayerObjGang gang;
    if (record.has_gangid())
        gang.gangId = record.gangid();
    if (record.has_name())
        gang.name = record.name();
    if (record.has_chairmanname())
        gang.chairmanName = record.chairmanname();
    if (record.has_hasmember())
        gang.memberCount = record.hasmember();
    if (record.has_maxmember())
        gang.maxMembers = record.maxmember();
    if (record.has_gangranking())
        gang.ranking = record.gangranking();
    if (record.has_activevalue())
        gang.activeValue = record.activevalue();
    if (record.has_fightvalue())
        gang.fightValue = record.fightvalue();
    if (record.has_announcement())
        gang.announcement = record.announcement();
    if (record.has_autoagree())
        gang.autoAgree = record.autoagree();
    return gang;
}

} // namespace

DialogSceneGang::DialogSceneGang(int level) : DialogSceneComm(level) {}

DialogSceneGang::~DialogSceneGang() = default;

void DialogSceneGang::BtnExit()
{
    ui::play(ui::Sound::Close);
    close();
}

void DialogSceneGang::keyBackClicked()
{
    if (GameComm::isExistWaitDialog())
        return;
    ui::play(ui::Sound::Close);
    close();
}

DialogSceneGang* DialogSceneGang::create(int level)
{
    auto* dialog = engine::make<DialogSceneGang>(level);
    return dialog->initSelf("gang/title.png", true, {890, 615}) && dialog->initItem() ? dialog : nullptr;
}

DialogSceneGang* DialogSceneGang::open(int level)
{
    return ui::openDialog(create(level));
}

bool DialogSceneGang::initItem()
{
    setTag(kWindowTag);
    auto* background =
        ui::panel(frame(), "commFrame/main_bg_3.png",
                  {.size = ui::Size{kContentSize.width, 500}, .at = {frame().width() / 2, 11}, .anchor = ui::kBottom});
    contentNode_ = ui::add(background, CCNodeClip::create(), {.at = {0, 6}});
    contentNode_->setSize(kContentSize);

    // Registered before the first page is drawn, because drawing can already send requests whose
    // answers these observers take.
    registerObservers();
    initScene();
    // Opening the list through its tab sends this request already, so it is not sent twice. On
    // another page the list is still fetched, since the enemy dialog borrows it for its picker.
    if (view_ != kListView)
        gangData().sendMsgGangList();
    setBackKeyEnabled(false);
    return true;
}

void DialogSceneGang::registerObservers()
{
    auto& gang = gangData();
    registrations() +=
        gang.setObsever(MakeDelegate(this, &DialogSceneGang::onRspGanglist), VXGamePlayerGang::kGangList);
    registrations() +=
        gang.setObsever(MakeDelegate(this, &DialogSceneGang::onRspCreateGang), VXGamePlayerGang::kCreateGang);
    // Appended rather than set, like the observer for gang operations below; the enemy dialog,
    // which can be open above this window, appends one for the same answer.
    registrations() += gang.appendMygangObservers(MakeDelegate(this, &DialogSceneGang::onRspMyGang));
    registrations() +=
        gang.setObsever(MakeDelegate(this, &DialogSceneGang::onRspJoinGang), VXGamePlayerGang::kJoinGang);
    registrations() +=
        gang.setObsever(MakeDelegate(this, &DialogSceneGang::onRspEditGang), VXGamePlayerGang::kEditGang);
    registrations() += gang.appendOptGangObservers(MakeDelegate(this, &DialogSceneGang::onRspOptGang));
    registrations().handlers().on(this, &DialogSceneGang::onRspGangWar);
    registrations().handlers().on(this, &DialogSceneGang::onRspGangWarEnroll);
}

// Gives the text in a form that CCRichText shows word for word: "Go team" is returned as a plain
// copy, while "Go {team}" passes through CCRichText::literal.
std::string DialogSceneGang::asWritten(std::string_view text)
{
    // Only a brace or a backslash can begin mark-up; text without them keeps its words whole.
    if (text.find_first_of("{\\") == std::string_view::npos)
        return std::string(text);
    return CCRichText::literal(text);
}

// Draws the current view again from the data at hand, so an answer can refresh the page without
// moving the player to another one. With kNoView it builds the tabs instead, and activating one of
// them chooses the page.
void DialogSceneGang::initScene()
{
    switch (view_) {
    case kNoView:
        return buildTabs();
    case kListView:
        return initList();
    case kInfoView:
        return initInfo();
    case kMemberView:
        return initMember();
    case kWarView:
        return initWar(nullptr);
    default:
        return;
    }
}

void DialogSceneGang::buildTabs()
{
    auto* parent = contentNode_->parent();
    // The row hangs on the content node's parent, out of reach of clearContent, and so survives a
    // change of page. The old row must go by its tag before a new one is built.
    parent->removeChildByTag(kTabRowTag);
    auto* row = ui::menu<CCMenuSimple>(parent, {.size = ui::Size{kContentSize.width, 60},
                                                .tag = kTabRowTag,
                                                .at = {contentNode_->x() + 7, contentNode_->y() + kContentSize.height},
                                                .priority = menuPriority() - 1});
    float offset = 0;
    int first = kListTab;
    if (!gangData().getMyGang()) {
        makeTab(*row, kListTab, kMemberTabs[0].textNumber, offset);
    } else {
        // Noted here so that onRspMyGang can tell a gang just gained from news about one the
        // player already had.
        hasGang_ = true;
        for (const TabRow& tab : kMemberTabs)
            makeTab(*row, tab.tag, tab.textNumber, offset);
        first = kInfoTab;
    }
    // Done last, when the tabs exist: members start on the gang's information, others on the list.
    ui::activateTab(*row, first);
}

// The offset is the left edge of the next tab and is moved on for the caller. With tabs 150 wide
// the first is centred at 75, the offset becomes 158 and the second is centred at 233.
engine::MenuItem* DialogSceneGang::makeTab(engine::Menu& row, int tag, int textNumber, float& offset)
{
    const auto picture = [&](std::string_view name, engine::Color ink) {
        auto* sprite = ui::sprite(nullptr, name);
        ui::label(sprite, text(TextId{textNumber}), {.size = 24, .color = ink, .at = ui::kCentered});
        return sprite;
    };
    // The one tab of a player without a guild reads in the chosen colour on both faces.
    auto* tab = engine::MenuItemSprite::create(
        picture(ui::kPageTab.normal, gangData().getMyGang() ? kTabInk : kTabChosenInk),
        picture(ui::kPageTab.selected, kTabChosenInk), [this](engine::MenuItem& item) { MenuClickCallBack(item); });
    ui::place(row, tab, {.tag = tag, .at = {offset + tab->width() / 2, tab->height() / 2}});
    offset += tab->width() + 8;
    return tab;
}

// Every page calls for an empty content node first. The pointers name nodes that have just been
// removed, so they are cleared with them; onGangRowTouched takes a null table or apply button as a
// sign that nothing can be chosen.
void DialogSceneGang::clearContent()
{
    contentNode_->removeAllChildren();
    announcement_ = nullptr;
    table_ = nullptr;
    applyButton_ = nullptr;
}

void DialogSceneGang::MenuClickCallBack(engine::Node& sender)
{
    const int tag = sender.tag();
    // The range test needs the four page tags to lie between kListTab and kWarTab with no button's
    // tag among them; otherwise that button would sound like a tab.
    ui::play(tag >= kListTab && tag <= kWarTab ? ui::Sound::Tab : ui::Sound::Click);
    switch (tag) {
    case kListTab:
        // The list already held is drawn at once, and onRspGanglist draws it again when the fresh
        // one arrives.
        initList();
        gangData().sendMsgGangList();
        return;
    case kInfoTab:
        return initInfo();
    case kMemberTab:
        return initMember();
    case kWarTab:
        return initWar(nullptr);
    case kCreateTag:
        DialogCreateGang::open(*this, level() + 1);
        return;
    case kApplyTag:
        return onClickApply();
    case kTaskTag:
        DialogGangTask::open(level() + 1);
        return;
    case kEnemyTag:
        DialogGangWar::open(level() + 1, *this);
        return;
    case kApplicantsTag:
        DialogApplyFor::open(*this, level() + 1);
        return;
    case kAppointTag:
        return onClickAppoint(sender);
    case kExpelTag:
        return onClickExpel();
    case kLeaveTag:
        return onClickLeave();
    case kCallTag:
        return onClickCall();
    case kEnrolTag:
        return onClickEnrol();
    case kTravelTag:
        return onClickTravel();
    case kWarHelpTag:
        return onClickWarHelp(sender);
    default:
        return;
    }
}

void DialogSceneGang::initList()
{
    view_ = kListView;
    clearContent();
    // The choice lives with the apply button, which every rebuild makes anew.
    selectedGangId_.reset();
    auto& content = *contentNode_;
    // Heights are worked out from the top down: the header covers 456 to 495, the table 71.2 to
    // 456, and the bar the 71.2 below.
    const float top = kContentSize.height;
    ui::header(content, {.size = ui::Size{kContentSize.width, 39},
                         .columns = {{kColumnX[0], "achieve/title9.png"},
                                     {kColumnX[1], "achieve/title6.png"},
                                     {kColumnX[2], "achieve/title7.png"},
                                     {kColumnX[3], "achieve/title25.png"},
                                     {kColumnX[4], "achieve/title10.png"}},
                         .at = {kContentSize.width / 2, top - 19.5f}});
    const float tableBottom = top - 39 - kListHeight;
    ui::sprite(content, "commFrame/light2.png",
               {.stretch = {kContentSize.width, 0}, .at = {kContentSize.width / 2, top - 39}, .anchor = ui::kTop});
    // The rows are 16 narrower than the content and start at 8, which leaves an equal margin on
    // both sides. The callbacks read gangs_ whenever they are called, so the table holds no copy
    // of the list.
    table_ = ui::table(content, {.size = ui::Size{kContentSize.width, kListHeight},
                                 .rowSize = {kContentSize.width - 16, kRowHeight},
                                 .rowColors = ui::kTanRows,
                                 .at = {8, tableBottom},
                                 .priority = menuPriority() - 2,
                                 .count = [this] { return static_cast<int>(gangs_.size()); },
                                 .fill = [this](engine::Node& row, int index) { fillGangRow(row, index); },
                                 .onTouch = [this](int index) { onGangRowTouched(index); }});

    auto* bar = ui::bottomBar(content, {.size = ui::Size{kContentSize.width, tableBottom}, .blackLine = true});
    // A member of a gang can neither found nor join another, so the bar stays empty. The apply
    // button then remains null, which also keeps the rows from being chosen.
    if (gangData().getMyGang())
        return;
    auto* menu = ui::menu(bar, {.size = bar->size(), .priority = menuPriority() - 1});
    const auto tap = [this](engine::MenuItem& item) { MenuClickCallBack(item); };
    ui::button(menu, {.skin = ui::kBtn4,
                      .picture = "gang/cjbp.png",
                      .tag = kCreateTag,
                      .at = {bar->width() / 4, bar->height() / 2},
                      .sound = ui::Sound::None,
                      .onTap = tap});
    // With an empty list there is nothing to apply to. On a first opening the button therefore
    // appears when the answer arrives and rebuilds the page.
    if (!gangs_.empty())
        applyButton_ = ui::button(menu, {.skin = ui::kBtn4,
                                         .picture = "gang/sqjr.png",
                                         .tag = kApplyTag,
                                         .at = {bar->width() * 3 / 4, bar->height() / 2},
                                         .sound = ui::Sound::None,
                                         .onTap = tap});
}

void DialogSceneGang::fillGangRow(engine::Node& row, int index)
{
    // An index outside the current list leaves the row blank instead of reading past the end.
    if (index < 0 || index >= static_cast<int>(gangs_.size()))
        return;
    const VXGamePlayerObjGang& gang = gangs_[index];
    // The colour follows the position in the list, not the ranking that the server sent.
    const engine::Color ink = index < 3 ? kTopInks[index] : kRowInk;
    const float middle = row.height() / 2;
    const std::string texts[] = {std::to_string(gang.ranking), gang.name, gang.chairmanName,
                                 std::to_string(gang.fightValue),
                                 fmt::format("{}/{}", gang.memberCount, gang.maxMembers)};
    for (int i = 0; i < 5; ++i)
        ui::label(row, texts[i],
                  {.size = 24, .color = ink, .shadow = index < 3, .at = {kColumnX[i], middle}, .anchor = ui::kMiddle});
    // The mark is drawn here too because a row may be filled after the touch, when it scrolls into
    // view. With nothing chosen the empty optional equals no id. The frame is 20 larger than the
    // row each way, so 844 by 48.1 becomes 864 by 68.1 and overlaps by 10 on each side.
    if (selectedGangId_ == gang.gangId)
        ui::panel(row, "active/select.png",
                  {.size = row.size() + engine::Size{20, 20},
                   .insets = {30, 30, 50, 80},
                   .tag = kHighlightTag,
                   .at = ui::kCentered});
}

void DialogSceneGang::onGangRowTouched(int index)
{
    // Choosing a row serves the application alone, so touches count just for a player without a
    // gang, on the list page, with the apply button present.
    if (hasGang_ || gangData().getMyGang() || view_ != kListView || !applyButton_ || !table_)
        return;
    if (index < 0 || index >= static_cast<int>(gangs_.size()))
        return;
    // The id is kept rather than the index, so the application names the gang itself and not its
    // place in the list.
    selectedGangId_ = gangs_[index].gangId;
    for (int i = 0; i < static_cast<int>(gangs_.size()); ++i) {
        // Rows without a cell at the moment are skipped; fillGangRow marks the right one when it
        // gets a cell.
        auto* cell = table_->cellAtIndex(i);
        if (!cell)
            continue;
        auto* highlight = cell->childByTag(kHighlightTag);
        // Added only where it is missing, so touching the chosen row again does not stack a second
        // frame on it.
        if (i == index && !highlight)
            ui::panel(cell, "active/select.png",
                      {.size = cell->size() + engine::Size{20, 20},
                       .insets = {30, 30, 50, 80},
                       .tag = kHighlightTag,
                       .at = ui::kCentered});
        else if (i != index && highlight)
            highlight->removeFromParent();
    }
}

void DialogSceneGang::onClickApply()
{
    // Without a choice the player gets a tip and no request is sent.
    if (!selectedGangId_)
        return ui::tip(kNoGangChosen);
    gangData().sendMsgJoinGang(*selectedGangId_);
}

bool DialogSceneGang::onRspGanglist(const vx::rsp_gang_list& answer)
{
    // The answer replaces the whole list and does not add to it. Redrawing the list page also
    // drops the player's choice, because initList resets it.
    gangs_.clear();
    for (const auto& record : answer.ganglist())
        gangs_.push_back(copyOf(record));
    initScene();
    return true;
}

namespace {

// Shared by the answers to creating, joining, editing and operating on a gang. They change neither
// the page nor the tabs; onRspMyGang does that when the player's gang changes.
template <class Answer>
bool showTip(const Answer& answer)
{
    if (answer.has_tip())
        ui::tip(answer.tip());
    return true;
}

} // namespace

bool DialogSceneGang::onRspCreateGang(const vx::rsp_create_gang& answer)
{
    return showTip(answer);
}

bool DialogSceneGang::onRspJoinGang(const vx::rsp_join_gang& answer)
{
    return showTip(answer);
}

bool DialogSceneGang::onRspEditGang(const vx::rsp_edit_gang& answer)
{
    return showTip(answer);
}

bool DialogSceneGang::onRspOptGang(const vx::rsp_opt_gang& answer)
{
    return showTip(answer);
}

bool DialogSceneGang::onRspMyGang(const vx::rsp_my_gang& answer)
{
    // Losing the gang, or gaining one while hasGang_ is false, sets kNoView, so that the redraw
    // below builds a new row of tabs: one for a player without a gang, four for a member. Other
    // news of the same gang leaves view_ alone and refreshes the open page in place.
    if (answer.has_mygang()) {
        if (answer.mygang().action() == vx::obj_gang::ACTION_DEL_GANG) {
            hasGang_ = false;
            view_ = kNoView;
        } else if (!hasGang_) {
            hasGang_ = true;
            view_ = kNoView;
        }
    }
    // For new tabs buildTabs asks the role's data and not this answer, so that data has to hold
    // the change before this observer runs.
    initScene();
    return true;
}
