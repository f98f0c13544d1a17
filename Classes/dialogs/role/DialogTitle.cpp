/*
 * Shows two pages in one frame: the titles that achievements grant, and the relations the player
 * can display. The tabs lead to onClickSelectBtn(), which refills the shared list, detail area and
 * button bar for the chosen page and activates its first row. Tapping a row rebuilds the detail
 * and sets which of the two buttons may be used. Wearing or hiding a title sends a request and
 * closes the dialog, while a relation request leaves it open and the answer rebuilds the page.
 * Observers on the role and the gang refresh the relation page while it is the one shown.
 */
#include "dialogs/role/DialogTitle.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/CCRichText.h"
#include "ControlExt/Decorations.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyPlayer.h"
#include "engine/ScrollView.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameManager.h"
#include "gamebase/Requests.h"
#include "gamebase/Text.h"
#include "gamebase/VXGamePlayer.h"
#include "logic/achieve/VXGamePlayerAchieve.h"
#include "logic/gang/VXGamePlayerGang.h"
#include "logic/mentoring/VXGameTeacherMgr.h"
#include "proto/msg_scene.pb.h"

#include <fmt/format.h>

#include <unordered_set>

using engine::Color;
using engine::MenuItem;
using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Base of the attribute names: the attribute's index is added, so index 0 reads text 7 and index
// 12 reads text 19.
constexpr TextId kFirstLabel{7};
constexpr TextId kAttack{73};
constexpr TextId kJoint{478};
constexpr TextId kJointEnd{479};
constexpr TextId kNoRelations{1108};
constexpr TextId kTitlesTab{1109};
constexpr TextId kRelationsTab{1110};
constexpr TextId kAbout{908};
constexpr TextId kProgress{1061};
constexpr TextId kBonus{909};
constexpr TextId kMountShare{997};
constexpr TextId kRelationCaption{1111};
constexpr TextId kGangLead{1112};
// Base of the position names, with the member's class added: class 2 reads text 1149, and
// kNoMember reads text 1153.
constexpr TextId kGangPositions{1147};
constexpr TextId kTeacherLead{1156};
constexpr TextId kTeacherEnd{1157};
constexpr TextId kPartnerLead{1154};
constexpr TextId kPartnerJoint{1155};
constexpr TextId kPartnerEnd{1158};

constexpr Size kPanel{598, 519};
constexpr Size kRow{260, 80};
constexpr Color kPanelColor{175, 146, 108, 255};
// The light captions and the texts under them read over a dark shadow on the panel's colour.
constexpr Color kCaptionColor{254, 227, 183};
constexpr Color kLabelColor{107, 58, 18};
constexpr Color kRelationColor{29, 4, 10};
// These two attributes share one line in the bonus list; see showTitleBonus().
constexpr int kPhysicalAttack = 3;
constexpr int kMagicAttack = 4;
constexpr int kAttributeCount = 13;
constexpr int kNoMember = 6;

std::string formatShare(const char* format, int percentage)
{
    // Shares are stored in hundredths of a percent: 1250 becomes 12.5. The format is picked at run
    // time, so it needs fmt::runtime to pass the library's compile-time check.
    return fmt::format(fmt::runtime(format), percentage / 100.0);
}

// What a title adds to one attribute, as mark-up.

VXGamePlayerAchieve* achievements()
{
    // Null while the role has no achievement data. The show methods for a title use the result
    // untested, so they may run only after onClickTitleItem() has checked it and the title.
    return findRoleData<VXGamePlayerAchieve>();
}

// The titles that finished achievements grant, once for each such achievement.
std::vector<int> ownedTitles()
{
    std::vector<int> owned;
    const auto* achieve = achievements();
    if (!achieve)
        return owned;
    for (const auto& record : achieve->getMyAchieves()) {
        const auto* row = achieve->getAchieveItem(record.achieveId);
        // Achievements that grant no title carry title id 0 and are passed over, as are records
        // without a table row.
        if (record.isFinished() && row && row->getTitleId() != 0)
            owned.push_back(row->getTitleId());
    }
    return owned;
}

bool contains(const std::vector<int>& values, int value)
{
    return std::ranges::find(values, value) != values.end();
}

} // namespace

std::string DialogTitle::bonusMarkup(int value, int percentage)
{
    // Picks the number of decimals: 500 is written as 5.0 and 1255 as 12.55.
    const bool whole = percentage % 100 == 0;
    if (percentage == 0)
        return fmt::format("{{c #fff2d6}}+{}{{/c}}", value);
    const std::string share = formatShare(whole ? "{:.1f}" : "{:.2f}", percentage);
    // Value 30 with share 500 gives +30, then the text for the share with +5.0%. With value 0 only
    // the green +5.0% remains. The doubled braces come out as single ones, which the rich text
    // reads as colour marks.
    if (value != 0)
        return fmt::format("{{c #fff2d6}}+{}{{/c}} {{c #00ff00}}{}+{}%{{/c}}", value, text(kMountShare), share);
    return fmt::format("{{c #00ff00}}+{}%{{/c}}", share);
}

DialogTitle::DialogTitle(int level) : Modal(ui::Level{level})
{
    auto& registered = registrations();
    // Handlers are registered before initSelf() builds the widgets, which is why
    // onRspChangeRelation() allows for tabs_ being null.
    registered.handlers().on(this, &DialogTitle::onRspCurRelation);
    registered += ownRole().appendObserver_type(MakeDelegate(this, [this] { return onRspChangeRelation(); }),
                                                VXGamePlayer::kAppellationObserver);
    // The gang is observed only if its data is there when the dialog is made.
    if (auto* gang = findRoleData<VXGamePlayerGang>())
        registered += gang->appendObserver_type(MakeDelegate(this, [this] { return onRspChangeRelation(); }),
                                                VXGamePlayerGang::kTitleObserver);
}

DialogTitle::~DialogTitle() = default;

DialogTitle* DialogTitle::create(int level)
{
    auto* dialog = engine::make<DialogTitle>(level);
    return dialog->initSelf() ? dialog : nullptr;
}

DialogTitle* DialogTitle::open(int level)
{
    return ui::openDialog(create(level));
}

bool DialogTitle::initSelf()
{
    buildFrame();
    // Nothing here fills the first page directly: the tab's callback does it, so the list, the
    // detail node and the button bar must all be built by now.
    ui::activateTab(*tabs_, kTitlePage);
    return true;
}

// Creates the containers that the pages refill: buttonBar_, list_ with its listView_, detail_ and
// tabs_. Most other methods use them without a null test, so this must run once before any page is
// shown.
void DialogTitle::buildFrame()
{
    auto* panel = ui::node(this, {.size = kPanel, .at = ui::kCentered, .anchor = ui::kMiddle});
    auto* background = ui::panel(panel, "commFrame/bg_transf.png", {.size = {593, 514}, .at = ui::kCentered});
    const Size barSize{585, 68.9f};
    auto* bar = ui::colorLayer(background, {180, 149, 103, 210},
                               {.size = barSize, .at = {(background->width() - barSize.width) / 2, 3}});
    ui::sprite(background, "commFrame/light2.png",
               {.rect = engine::Rect{54, 0, 585, 61.1f},
                .at = {background->width() / 2, bar->y() + barSize.height + 2},
                .anchor = ui::kTop});
    // An empty node over the coloured bar, with its size and place. setButtons() can clear it
    // without removing the colour beneath.
    buttonBar_ = ui::node(background, {.size = barSize, .at = bar->position()});
    ui::panel(background, "commFrame/kuang2.png", {.size = {588, 509}, .at = ui::kCentered});
    auto* outer = ui::panel(panel, "commFrame/kuang3.png", {.size = {603, 524}, .at = ui::kCentered});

    const Size panelSize{269.1f, 380.9f};
    auto* left = ui::colorLayer(outer, kPanelColor, {.size = panelSize, .at = {14.3f, 76.7f}});
    // The height is a starting value; finishList() sets it from the number of rows.
    list_ = ui::menu<CCMenuSimple>(nullptr, {.size = Size{panelSize.width, panelSize.height - 5}});
    listView_ =
        ui::scroll(left, list_, {.size = {panelSize.width, panelSize.height - 5}, .priority = touchPriority() - 2});
    auto* right = ui::colorLayer(outer, kPanelColor, {.size = Size{299, 380.9f}, .at = {291.2f, 76.7f}});
    // Holds just the detail of the chosen row, so clearing it leaves the right panel's background
    // standing.
    detail_ = ui::node(right, {.size = Size(right->size())});

    ui::controlButton(outer, {.skin = ui::kCloseBtn,
                              .size = {50, 50},
                              .at = Vec2{outer->width() - 13, outer->height() - 7},
                              .sound = ui::Sound::Close,
                              .onTap = [this] { close(); }});
    buildTabs(*left);
}

void DialogTitle::buildTabs(Node& leftPanel)
{
    const Size tabSize = ui::pictureSize("commBtn/pagemenu1.png");
    // The tabs stand on top of the left panel; their menu covers them.
    tabs_ = ui::menu<CCMenuSimple>(leftPanel,
                                   {.size = Size{leftPanel.width(), tabSize.height}, .at = {0, leftPanel.height()}});
    // The page number is also the item's tag, which pageTab() and onRspChangeRelation() rely on.
    // The tap callback captures it by value because it outlives this function.
    const auto tab = [&](int page, TextId caption, float x) {
        auto* normal = CCCombinationSprite::create("commBtn/pagemenu1.png", text(caption), {143, 88, 0}, 24);
        auto* selected = CCCombinationSprite::create("commBtn/pagemenu2.png", text(caption), {104, 46, 0}, 24);
        auto* item = engine::MenuItemSprite::create(
            normal, selected, ui::withSound(ui::Sound::Tab, [this, page] { onClickSelectBtn(page); }));
        ui::add(tabs_, item, {.tag = page, .at = {x, tabSize.height / 2}});
    };
    // Centres the pair with a gap of 8 between them. On a panel 269.1 wide with tabs 120 wide,
    // their middles are at 70.55 and 198.55.
    const float first = leftPanel.width() / 2 - tabSize.width / 2 - 4;
    tab(kTitlePage, kTitlesTab, first);
    tab(kRelationPage, kRelationsTab, first + tabSize.width + 8);
}

engine::Node* DialogTitle::pageTab(int page) const
{
    return tabs_->childByTag(page);
}

void DialogTitle::onClickSelectBtn(int page)
{
    if (page == kTitlePage)
        return initTitleList();
    // Gathered anew at each tap, since relations can change while the dialog is open. With none to
    // show, the player is told so and sent back to the titles.
    gatherRelations();
    if (!relations_.empty())
        return initRelation();
    switchToTitles();
}

void DialogTitle::switchToTitles()
{
    // The tap has already marked the relation tab as chosen, so its look is put back before the
    // title tab is activated.
    if (auto* second = tabs_->childByTag<MenuItem>(kRelationPage))
        second->unselected();
    ui::tip(kNoRelations);
    ui::activateTab(*tabs_, kTitlePage);
}

void DialogTitle::gatherRelations()
{
    relations_.clear();
    // The order here is the order of the rows. A relation the player does not have comes back as
    // an empty name and gets no row.
    for (const int kind : {kGang, kTeacher, kPartner}) {
        if (std::string name = GameComm::getRelationName(kind); !name.empty())
            relations_.push_back({std::move(name), kind});
    }
}

void DialogTitle::setButtons(std::string_view left, engine::MenuCallback onLeft, std::string_view right,
                             engine::MenuCallback onRight)
{
    // The old buttons go with the bar's children, and both pointers are replaced below. A page
    // must call this before activating a row, because the row's callback enables and disables
    // these buttons.
    buttonBar_->removeAllChildren();
    auto* menu = ui::menu(buttonBar_, {.size = buttonBar_->size()});
    const ui::Skin skin = ui::kBtn4.withDisabled("commBtn/btn4_u.png");
    leftButton_ = ui::button(
        menu,
        {.skin = skin, .picture = left, .anchor = ui::kLeft, .sound = ui::Sound::Click, .onTap = std::move(onLeft)});
    rightButton_ = ui::button(
        menu,
        {.skin = skin, .picture = right, .anchor = ui::kRight, .sound = ui::Sound::Click, .onTap = std::move(onRight)});
    // Makes the spaces left, between and right equal. With a bar of 585 and buttons of 150 the gap
    // is 95: the left button spans 95 to 245 and the right one, placed by its right edge, 340 to
    // 490.
    const float gap = (buttonBar_->width() - 2 * leftButton_->width()) / 3;
    leftButton_->setPosition({gap, 37.5f});
    rightButton_->setPosition({buttonBar_->width() - gap, 37.5f});
}

MenuItem* DialogTitle::addRow(int tag, int index, int count)
{
    // Tops are counted as if the list were exactly as high as its rows: three rows of 80 start at
    // 240, 160 and 80. finishList() corrects this for a taller list.
    auto* row = ui::button(list_, {.skin = {"mail/bg_email.png", "mail/bg_email_2.png"},
                                   .size = kRow,
                                   .tag = tag,
                                   .at = {list_->width() / 2, count * kRow.height - index * kRow.height},
                                   .anchor = ui::kTop});
    return row;
}

void DialogTitle::finishList(int count)
{
    // Call it once, after the last row, since a second call would shift a short list again. Three
    // rows fill 240 of a view 375.9 high, so each moves up by 135.9 and the first begins at the
    // top. Five rows need 400 and do not move. The size is set first because the shift reads it.
    list_->setSize({list_->width(), std::max(count * kRow.height, listView_->height())});
    for (const auto& row : list_->children())
        row->setPosition({row->x(), row->y() + list_->height() - count * kRow.height});
    listView_->scrollToTop();
}

void DialogTitle::initTitleList()
{
    list_->removeAllChildren();
    detail_->removeAllChildren();
    selectedTitle_ = 0;
    setButtons(
        "roleinfo/use.png", [this] { onClickSureButton(); }, "roleinfo/hide.png", [this] { onClickHideButton(); });

    titleRows_ = ownedTitles();
    // Titles the player owns come first. Their number is kept because it marks where the unowned
    // ones begin, which get the other picture below.
    const std::size_t ownedCount = titleRows_.size();
    if (const auto* achieve = achievements()) {
        // Keeps a title already listed as owned from being listed again as unowned.
        const std::unordered_set<int> owned(titleRows_.begin(), titleRows_.end());
        for (const auto& title : achieve->getTitles()) {
            if (!owned.contains(title.getTitleId()))
                titleRows_.push_back(title.getTitleId());
        }
    }
    const int count = static_cast<int>(titleRows_.size());
    for (int index = 0; index < count; ++index) {
        const int titleId = titleRows_[index];
        auto* row = addRow(titleId, index, count);
        row->setCallback([this, titleId] { onClickTitleItem(titleId); });
        // Used without a null test: rows exist only if the achievement data does, since both
        // sources of titleRows_ read from it.
        const auto* title = achievements()->getTitleItem(titleId);
        const char* format = index < static_cast<int>(ownedCount) ? "achieve/t/{}.png" : "achieve/t/_{}.png";
        if (title)
            ui::sprite(row, fmt::format(fmt::runtime(format), title->getTitleImage()), {.at = ui::kCentered, .z = 2});
    }
    finishList(count);
    if (count > 0) {
        // The list holds nothing but rows from addRow(), so the first child is the top row.
        // Activating it fills the detail and sets the buttons.
        auto* first = list_->children().front().get();
        list_->select(static_cast<MenuItem*>(first));
        static_cast<MenuItem*>(first)->activate();
    }
}

void DialogTitle::onClickTitleItem(int titleId)
{
    detail_->removeAllChildren();
    selectedTitle_ = titleId;
    auto* achieve = achievements();
    const bool owned = contains(ownedTitles(), titleId);
    const bool worn = achieve && achieve->isCurUsingTitle(titleId);
    // A title can be put on if it is owned and not yet worn, and taken off only if worn. Both
    // buttons are set before the early return, so they are right even for an id without a table
    // row.
    leftButton_->setEnabled(owned && !worn);
    rightButton_->setEnabled(worn);
    if (!achieve || !achieve->getTitleItem(titleId))
        return;
    showTitleDetail(titleId);
    showTitleProgress(titleId);
    showTitleBonus(titleId);
}

void DialogTitle::showTitleDetail(int titleId)
{
    const auto* title = achievements()->getTitleItem(titleId);
    auto* caption =
        ui::label(detail_, text(kAbout),
                  {.size = 24, .color = kCaptionColor, .shadow = true, .at = {6.5f, 351}, .anchor = ui::kBottomLeft});
    auto* words =
        ui::richText(detail_, title->getTitleDesc(), {.size = 20, .box = {279.5f, 39}, .spacing = 2, .shadow = true});
    // Hangs the text 13 below the caption: a text 39 high is placed at 351 - 13 - 39 = 299.
    words->setPosition({6.5f, caption->y() - 13 - words->height()});
}

void DialogTitle::showTitleProgress(int titleId)
{
    const auto* achieve = achievements();
    const VXGamePlayerAchieveItem* last = nullptr;
    for (const auto& row : achieve->getAchieves()) {
        // If several achievements grant the title, the last one in the table counts; those of type
        // 0 are ignored.
        if (row.getTitleId() == titleId && row.getAchieveType() != 0)
            last = &row;
    }
    // A title without a countable goal shows no progress. This also keeps the division below from
    // having a zero divisor.
    if (!last || last->getNeedNum() <= 0)
        return;
    const int needed = last->getNeedNum();
    const auto* mine = achieve->getMyAchieveItem(last->getAchieveId());
    // Capped at the goal, so 12 done of 10 shows 10/10. No record of the achievement counts as 0.
    const int count = std::min(mine ? mine->doCount : 0, needed);

    ui::label(detail_, text(kProgress),
              {.size = 24, .color = kCaptionColor, .shadow = true, .at = {6.5f, 250}, .anchor = ui::kBottomLeft});
    auto* bar = ui::panel(detail_, "set/volume_bg.png",
                          {.size = {275, 22},
                           .source = {0, 0, 52, 22},
                           .insets = {9, 6, 8, 6},
                           .at = {detail_->width() / 2, 220},
                           .anchor = ui::kMiddle});
    // At 4 of 10 the fill is 110 of 275 wide. Nothing is drawn for 0, and the cast keeps the
    // division from being cut to a whole number.
    if (count != 0) {
        ui::panel(bar, "set/volume.png",
                  {.size = {static_cast<float>(count) / needed * 275, 22}, .at = {0, 11}, .anchor = ui::kLeft});
    }
    ui::label(bar, fmt::format("{}/{}", count, needed),
              {.color = {93, 61, 9}, .at = ui::kCentered, .anchor = ui::kMiddle});
}

void DialogTitle::showTitleBonus(int titleId)
{
    const auto* title = achievements()->getTitleItem(titleId);
    ui::label(detail_, text(kBonus),
              {.size = 24, .color = kCaptionColor, .shadow = true, .at = {6.5f, 161.5f}, .anchor = ui::kBottomLeft});
    float y = 134;
    bool attackShown = false;
    for (int index = 0; index < kAttributeCount; ++index) {
        const int value = title->fightSpan.getFightAttr(index);
        const int percentage = title->fightSpanPercent.getFightAttr(index);
        // Attributes the title does not change take no line, so the rows close up: the first at
        // 134, the next at 95, then 56.
        if (value == 0 && percentage == 0)
            continue;
        std::string label = text(kFirstLabel + index);
        if (index == kPhysicalAttack || index == kMagicAttack) {
            // Of the two attack attributes the first with a bonus is shown, with its own numbers
            // under the common label. The other is skipped before y moves, so it leaves no gap.
            if (attackShown)
                continue;
            attackShown = true;
            label = fmt::format("{}:", text(kAttack));
        }
        ui::label(detail_, label, {.color = kLabelColor, .at = {6.5f, y}, .anchor = ui::kLeft});
        auto* frame =
            ui::panel(detail_, "roleinfo/levelbg.png", {.size = {188.5f, 26}, .at = {104, y}, .anchor = ui::kLeft});
        auto* words = ui::richText(frame, bonusMarkup(value, percentage), {.box = frame->size()});
        words->setPosition({0, (frame->height() - words->height()) / 2});
        y -= 39;
    }
}

void DialogTitle::onClickSureButton()
{
    auto* achieve = achievements();
    // Id 0 must not go out from here: it is what onClickHideButton() sends to take the title off.
    if (!achieve || !list_->getSelectItem() || selectedTitle_ == 0)
        return;
    ui::showWait();
    achieve->reqUseTitle(selectedTitle_);
    close();
}

void DialogTitle::onClickHideButton()
{
    ui::showWait();
    if (auto* achieve = achievements())
        achieve->reqUseTitle(0);
    close();
}

void DialogTitle::initRelation()
{
    list_->removeAllChildren();
    detail_->removeAllChildren();
    // -1 stands for no choice, and onClickUseRelation() tests for it. relations_ must already be
    // gathered, since the rows below are made from it.
    selectedRelation_ = -1;
    titleRows_.clear();
    setButtons(
        "roleinfo/wear.png", [this] { onClickUseRelation(); }, "roleinfo/takeoff.png",
        [this] { onClickHideRelation(); });
    const int count = static_cast<int>(relations_.size());
    for (int index = 0; index < count; ++index) {
        const int kind = relations_[index].kind;
        auto* row = addRow(kind, index, count);
        // The kind is both the row's tag and the value its callback passes on; it is captured by
        // value, so rebuilding relations_ does not affect it.
        row->setCallback([this, kind] { onClickRelationItem(kind); });
        ui::label(row, relations_[index].text,
                  {.size = 24, .color = kRelationColor, .at = ui::kCentered, .anchor = ui::kMiddle, .z = 2});
    }
    finishList(count);
    if (count > 0) {
        auto* first = static_cast<MenuItem*>(list_->children().front().get());
        list_->select(first);
        first->activate();
    }
}

std::string DialogTitle::relationMarkup(const Relation& relation) const
{
    // Names are typed by players: they are shown as they stand, never read as mark-up.
    switch (relation.kind) {
    case kGang: {
        const auto* gangs = findRoleData<VXGamePlayerGang>();
        const auto* gang = gangs ? gangs->getMyGang() : nullptr;
        const auto* own = gangs ? gangs->getGangMember(ownRole().getUserId(), ownRole().getPlayerId()) : nullptr;
        // Without a member record for the player the text falls back to the position name at
        // kNoMember. A missing gang likewise gives an empty name rather than a failure.
        const int position = own ? own->gangClass : kNoMember;
        return text(kGangLead) + text(kJoint) + CCRichText::literal(gang ? gang->name : std::string()) +
               text(kJointEnd) + text(kGangPositions + position);
    }
    case kTeacher: {
        const auto& master = VXGameTeacherMgr::getInstance()->getMasterName();
        return text(kTeacherLead) + CCRichText::literal(master.value_or("")) + text(kTeacherEnd);
    }
    case kPartner:
        return text(kPartnerLead) + CCRichText::literal(ownRole().getRelation().nickname) + text(kPartnerJoint) +
               CCRichText::literal(relation.text) + text(kPartnerEnd);
    default:
        return {};
    }
}

void DialogTitle::onClickRelationItem(int kind)
{
    detail_->removeAllChildren();
    selectedRelation_ = kind;
    const int current = ownRole().getAppellation();
    // The relation now displayed can only be taken off, and any other only put on.
    leftButton_->setEnabled(kind != current);
    rightButton_->setEnabled(kind == current);
    const auto found = std::ranges::find(relations_, kind, &Relation::kind);
    // The kind may no longer be among the relations; then the detail stays empty.
    if (found == relations_.end())
        return;
    auto* caption =
        ui::label(detail_, text(kRelationCaption),
                  {.size = 24, .color = kCaptionColor, .shadow = true, .at = {6.5f, 338}, .anchor = ui::kBottomLeft});
    auto* words =
        ui::richText(detail_, relationMarkup(*found), {.size = 20, .box = {279.5f, 39}, .spacing = 2, .shadow = true});
    words->setPosition({6.5f, caption->y() - 23 - words->height()});
}

void DialogTitle::onClickUseRelation()
{
    if (selectedRelation_ < 0 || !list_->getSelectItem())
        return;
    // Remembered because the answer handler applies this value once the server agrees; the answer
    // is read only for its result.
    requestedKind_ = selectedRelation_;
    auto request = ownRequest<vx::req_set_appellation>();
    request.set_appellationid(static_cast<vx::APPELLATIONID>(requestedKind_));
    send(request);
}

void DialogTitle::onClickHideRelation()
{
    // Stored for the same handler, so taking a relation off follows the same path as putting one
    // on. No row needs to be chosen.
    requestedKind_ = kNoRelation;
    auto request = ownRequest<vx::req_set_appellation>();
    request.set_appellationid(vx::APPELLATIONID_NONE);
    send(request);
}

void DialogTitle::onRspCurRelation(const vx::rsp_set_appellation& answer)
{
    // A refusal leaves the role and the page as they were.
    if (!answer.result())
        return;
    // Set before the page is rebuilt, because activating the first row compares its kind with the
    // role's current appellation to set the buttons.
    ownRole().setAppellation(requestedKind_);
    gatherRelations();
    initRelation();
    // There may be no figure of the player at this moment, and then there is nothing to update.
    if (auto* figure = CCMyPlayer::getMyPlayer(false))
        figure->onUpdateRelation();
}

bool DialogTitle::onRspChangeRelation()
{
    auto* page = tabs_ ? tabs_->getSelectItem() : nullptr;
    // Changes matter only to the relation page. While the titles are shown nothing is redone,
    // since the relations are gathered again when their tab is tapped.
    if (!page || page->tag() != kRelationPage)
        return true;
    gatherRelations();
    // The last relation may have just gone, in which case the dialog falls back to the titles with
    // a tip.
    if (relations_.empty())
        switchToTitles();
    else
        initRelation();
    return true;
}
