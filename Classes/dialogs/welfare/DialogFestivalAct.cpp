/*
 * Draws a festival's dialog from the festival manager's current data and draws it again when that
 * manager reports a change. initItem registers the observer, makes the background and calls
 * initUI, which builds the fixed parts once and refreshes the counts, the days and the tabs on
 * each run. Choosing a tab leads to onClickActBtn, which stores it in tab_ and has initTableView
 * reload the one table that both tabs share. The table's callbacks read tab_ to decide which
 * manager supplies the rows. Taps on the row buttons only send requests; what they change shows
 * when the manager's event runs initUI again.
 */
#include "dialogs/welfare/DialogFestivalAct.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/TableView.h"
#include "gamebase/Articles.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/activity/VXGameFestivalActMgr.h"
#include "logic/activity/VXGameOpreationActivityMgr.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/VXGamePlayerBag.h"

#include <fmt/format.h>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

constexpr TextId kDaysBefore{288};
constexpr TextId kDaysAfter{289};
constexpr TextId kConvert{352};
constexpr TextId kNotReached{421};
constexpr TextId kTaken{422};
constexpr TextId kAward{848};
constexpr TextId kCollect{1013};
constexpr TextId kCanTake{1192};
constexpr TextId kOver{1202};
// The caption for a recipe without a limit. VXGameOptSynthesisObj::kUnlimited, which
// initConvertItem compares with, is the limit value itself and not this text.
constexpr TextId kUnlimited{1210};

// These tags let a second run of initUI find what the first one made and update it instead of
// stacking a copy on top.
constexpr int kTitleTag = 12000;
constexpr int kBannerTag = 12001;
// The same number as kConversionsTab, but this tag is on the tab menu under content(), while that
// one is on a tab inside the menu.
constexpr int kTabsTag = 12101;
constexpr int kFirstCountTag = 12123;
constexpr int kSecondCountTag = 12124;
constexpr int kDaysTag = 12125;
constexpr int kTableTag = 12133;
// Sets the table's row size and also the heights inside a row, so the contents move along when it
// changes.
constexpr float kRowHeight = 110;
constexpr Size kArticleBox{165, 35};
constexpr Size kTabSize{165, 60};
constexpr char kBadge[] = "comm/notice_red1.png";
constexpr float kBadgeInset = 7;
constexpr engine::Color kBrown{100, 26, 0};
constexpr engine::Color kButtonInk{82, 31, 0};

VXGameFestivalActMgr& festival()
{
    return *VXGameFestivalActMgr::getInstance();
}

int bagCount(int articleId)
{
    return roleData<VXGamePlayerBag>().getArticleCountById(articleId);
}

} // namespace

DialogFestivalAct* DialogFestivalAct::create(int level, int activity)
{
    auto* dialog = engine::make<DialogFestivalAct>(level, activity);
    return dialog->initItem() ? dialog : nullptr;
}

DialogFestivalAct* DialogFestivalAct::open(int level, int activity)
{
    return ui::openDialog(create(level, activity));
}

// The background has to exist before initUI, which looks up its children and adds to it. False
// when the base dialog cannot be set up, and create then returns null.
bool DialogFestivalAct::initItem()
{
    registrations() += festival().regObserver(MakeDelegate(this, &DialogFestivalAct::onRspProtoFesToUI));
    if (!initSelf("", true, {890, 615}))
        return false;
    background_ = ui::cover(content(), "commFrame/main_bg_8.png");
    initUI();
    return true;
}

// Runs at opening and again after a change or an exchange, so each part is either looked up by its
// tag first or, like the tabs, removed and made anew.
void DialogFestivalAct::initUI()
{
    const int sourceId = festival().getFestivalSourceId();
    if (!frame().childByTag(kTitleTag))
        ui::sprite(frame(), fmt::format("activeNew/festivalAct_{}/title.png", sourceId),
                   {.tag = kTitleTag, .at = {frame().width() / 2, frame().height() - 16}});
    // The banner stands for everything that buildOnce makes. This has to come before the counts
    // and the tabs, since it sets both article boxes and the table's host.
    if (!background_->childByTag(kBannerTag))
        buildOnce(sourceId);

    setCount(firstBox_, kFirstCountTag, festival().getFestivalArticleIdByIndex(0));
    setCount(secondBox_, kSecondCountTag, festival().getFestivalArticleIdByIndex(1));

    const int days = festival().getFestivalRemainday();
    // With 3 days left the text is the number between the two day captions; at 0 or below it is
    // the closing caption, and the same test turns the colour from green to red.
    const std::string daysText =
        days <= 0 ? text(kOver) : fmt::format("{}{}{}", text(kDaysBefore), days, text(kDaysAfter));
    const engine::Color daysColor = days <= 0 ? engine::Color{255, 0, 0} : engine::Color{21, 129, 0};
    if (auto* label = background_->childByTag<engine::Label>(kDaysTag)) {
        label->setText(daysText);
        label->setColor(daysColor);
    } else {
        ui::label(background_, daysText,
                  {.size = 22, .color = daysColor, .tag = kDaysTag, .at = {110, 35}, .anchor = ui::kMiddle});
    }
    initTabs();
}

void DialogFestivalAct::buildOnce(int sourceId)
{
    const auto [width, height] = background_->size();
    auto* banner = ui::sprite(background_, fmt::format("activeNew/festivalAct_{}/actBanner.png", sourceId),
                              {.tag = kBannerTag, .at = {width - 10, height - 10}, .anchor = ui::kTopRight});
    ui::sprite(banner, fmt::format("activeNew/festivalAct_{}/act_desc.png", sourceId),
               {.at = {banner->width() / 2, banner->height() - 10}, .anchor = ui::kTop});
    // The text is made without a parent so that its height is known before the holder is sized.
    // The holder is never lower than the 160 of the scroll window: a text 100 high goes to y 60 in
    // a holder of 160, one 400 high to y 0 in a holder of 400.
    auto* desc =
        ui::richText(nullptr, festival().getFestivalDesc(), {.size = 22, .color = kBrown, .box = Size{620, 0}});
    auto* holder = ui::node(nullptr, {.size = Size{620, std::max(desc->height(), 160.0f)}});
    ui::add(holder, desc, {.at = {0, holder->height() - desc->height()}});
    ui::scroll(banner, holder, {.size = Size{620, 160}, .at = {20, 15}, .priority = menuPriority() - 1});

    auto* list = ui::panel(background_, "NewTask/ntask_kuang1.png",
                           {.size = Size{banner->width(), 295}, .at = {width - 10, 10}, .anchor = ui::kBottomRight});
    // Covers the whole list panel. It gives the table its size and is also the node to which the
    // menus in the rows are clipped.
    tableHost_ = ui::node(list, {.size = list->size(), .z = 10});

    // The boxes are 35 high and placed by their middles: this one at 127.5 spans 110 to 145, the
    // next at 74.5 spans 57 to 92, which leaves a gap of 18 between them.
    addArticleBox(firstBox_, festival().getFestivalArticleIdByIndex(0), 110 + kArticleBox.height / 2);
    addArticleBox(secondBox_, festival().getFestivalArticleIdByIndex(1), 110 - 18 - kArticleBox.height / 2);
}

// The box is stored through the reference before the article is looked up. A missing article
// therefore leaves a hidden box rather than a null one, and setCount takes that hidden state as
// its sign to do nothing.
void DialogFestivalAct::addArticleBox(engine::NineSlice*& box, int articleId, float y)
{
    box = ui::panel(background_, "NewTask/ntask_kuang1.png",
                    {.size = kArticleBox, .at = {15 + kArticleBox.width / 2, y}, .anchor = ui::kMiddle});
    // A festival that names fewer than two articles, or one that the catalogue lacks, shows no box for it.
    const auto* article = findTemplate(articleId);
    if (!article) {
        engine::log("[er]not find article:{}", articleId);
        box->setVisible(false);
        return;
    }
    auto* menu = ui::menu(box, {.size = box->size(), .priority = menuPriority() - 1});
    auto* picture = ui::sprite(nullptr, "equip/" + article->getImage() + ".png");
    // Brings the picture to the height of the box: one 70 high is scaled by 0.5. The lower bound
    // of 1 keeps a picture without height from causing a division by zero.
    picture->setScale(kArticleBox.height / std::max(picture->height(), 1.0f));
    auto* icon = engine::MenuItemSprite::create(
        picture, nullptr, [this, articleId](engine::MenuItem& tapped) { onClickArticleInfo(tapped, articleId); });
    icon->setTag(articleId);
    icon->setAnchor(ui::kLeft);
    icon->setPosition({4, kArticleBox.height / 2});
    menu->addChild(icon);
}

// Makes the label on the first call and only changes its text on later ones. The tag must differ
// between the two boxes' calls only by convention, as the search is made within the given box.
void DialogFestivalAct::setCount(engine::NineSlice* box, int tag, int articleId)
{
    if (!box || !box->isVisible())
        return;
    const std::string count = fmt::format("{}", bagCount(articleId));
    if (auto* label = box->childByTag<engine::Label>(tag))
        return label->setText(count);
    ui::label(box, count,
              {.size = 22, .color = kBrown, .tag = tag, .at = {105, kArticleBox.height / 2}, .anchor = ui::kMiddle});
}

void DialogFestivalAct::initTabs()
{
    auto& inner = content();
    // The tabs are replaced as a whole because their badges depend on counts that may have
    // changed; without the removal a second menu with the same tag would lie over the first.
    if (auto* old = inner.childByTag(kTabsTag))
        old->removeFromParent();
    auto* menu = ui::menu<CCMenuSimple>(inner, {.size = Size{165, 130},
                                                .tag = kTabsTag,
                                                .at = {15, inner.height() - 130 - 18},
                                                .priority = menuPriority() - 1});
    const auto tabs = ui::tabs(*menu, {.skin = {"NewTask/ntask_kuang2.png", "NewTask/ntask_kuang3.png"},
                                       .size = kTabSize,
                                       .tabs = {{kObjectivesTab, text(kCanTake) + text(kAward)},
                                                {kConversionsTab, text(kCollect) + text(kConvert)}},
                                       .fontSize = 24,
                                       .color = kBrown,
                                       .first = {kTabSize.width / 2, 100},
                                       .step = {0, -70},
                                       .sound = ui::Sound::None,
                                       .onSelect = [this](int tag) { onClickActBtn(tag); }});
    // A caption keeps clear of the badge in the corner on either side.
    const float room = kTabSize.width - 2 * (kBadgeInset + ui::pictureSize(kBadge).width);
    // Room is taken off on both sides though the badge sits on one, so a centred caption stays
    // centred. With a badge 25 wide, 165 - 2 * (7 + 25) leaves 101.
    for (auto* tab : tabs)
        ui::fitWidth(ui::captionOf(*tab), room);
    // The order must match the tab tags: entry 0 belongs to kObjectivesTab and entry 1 to the tag
    // after it, kConversionsTab. A count of 0 or less gets no badge.
    const int badges[] = {festival().getFestivalCangetCnt(), festival().getFestivalCansynCnt()};
    for (int i = 0; i < 2; ++i) {
        if (badges[i] <= 0)
            continue;
        if (auto* tab = menu->childByTag(kObjectivesTab + i))
            ui::sprite(
                tab, kBadge,
                {.at = {tab->width() - kBadgeInset, tab->height() - kBadgeInset}, .anchor = ui::kTopRight, .z = 2});
    }
    // At opening tab_ is -1, which selects the objectives. After a rebuild it still holds the
    // role's last choice, so an event does not throw the player back to the first tab.
    ui::activateTab(*menu, tab_ == kConversionsTab ? kConversionsTab : kObjectivesTab);
}

// Plays the sound itself, as the tabs are made with none. The tab has to be stored before the
// reload, because rowCount and fillRow read it.
void DialogFestivalAct::onClickActBtn(int tag)
{
    ui::play(ui::Sound::Tab);
    tab_ = tag;
    initTableView();
}

// The two tabs draw on different managers: conversions are looked up by this dialog's activity,
// objectives come from the festival manager. fillRow has to branch on the same test, or an index
// would be applied to the wrong list.
int DialogFestivalAct::rowCount() const
{
    return tab_ == kConversionsTab ? VXGameOpreationActivityMgr::getInstance()->getOptSynthesisAmount(activity_)
                                   : festival().getFestivalObjAmount();
}

void DialogFestivalAct::initTableView()
{
    // Made on first use and then kept for both tabs, since the callbacks look at tab_ each time
    // they are called.
    if (!table_)
        table_ = ui::table(tableHost_, {.size = tableHost_->size(),
                                        .rowSize = Size{tableHost_->width(), kRowHeight},
                                        .tag = kTableTag,
                                        .priority = menuPriority() - 1,
                                        .count = [this] { return rowCount(); },
                                        .fill = [this](Node& row, int index) { fillRow(row, index); }});
    // Read before the reload, so that the old position can be put back whatever the reload does to
    // it.
    const float offset = table_->contentOffset().y;
    table_->reloadData();
    if (keepOffset_)
        table_->setContentOffset({0, offset});
    else
        table_->scrollToTop();
    // Holds for one reload only; a later tap on a tab starts at the top again.
    keepOffset_ = false;
}

void DialogFestivalAct::fillRow(Node& row, int index)
{
    const float width = row.width();
    ui::sprite(row, "commFrame/line6.png", {.stretch = Size{width, 1}, .at = {width / 2, 1}});
    // Each row draws the line at its bottom, which also serves as the top line of the row below.
    // Only the first row has none above it and draws its own at y 109.
    if (index == 0)
        ui::sprite(row, "commFrame/line6.png", {.stretch = Size{width, 1}, .at = {width / 2, kRowHeight - 1}});
    auto* menu = ui::menu<CCMenuClip>(row, {.size = row.size(), .z = 1, .priority = menuPriority() - 1});
    // The table may not be kept yet while it asks for its first rows; its host covers the same place.
    menu->setClipNode(tableHost_);
    if (tab_ == kConversionsTab)
        initConvertItem(row, *menu, index);
    else
        initTakeItem(row, *menu, index);
}

// An index without an objective leaves the row without contents. An award that is not a fixed box
// leaves just the description, with neither icons nor button nor progress.
void DialogFestivalAct::initTakeItem(Node& row, engine::Menu& menu, int index)
{
    const auto* objective = festival().getFestivalObjByIndex(index);
    if (!objective)
        return;
    const float width = row.width();
    ui::label(row, objective->getDesc(),
              {.size = 20, .color = {21, 129, 0}, .at = {15, kRowHeight - 5}, .anchor = ui::kTopLeft});
    if (!findTemplate<VXGameArticlesFixedBox>(objective->getAward()))
        return;
    // The left edge of the next icon. With icons 80 wide they start at 15, 110 and 205.
    float x = 15;
    for (const auto& item : fixedBoxItems(objective->getAward())) {
        auto* icon = engine::MenuItemSprite::create(
            CCArticleWithCount::create(item.id, item.count, "commFrame/bg_article.png"), nullptr,
            [this, id = item.id](engine::MenuItem& tapped) { onClickArticleInfo(tapped, id); });
        icon->setTag(item.id);
        icon->setAnchor(ui::kBottomLeft);
        icon->setPosition({x, 10});
        menu.addChild(icon);
        x += icon->width() + 15;
    }
    // Copied out so that the button's handler holds a plain number and does not depend on the
    // objective still being there when it is tapped.
    const int status = objective->getStatus();
    const int activityId = objective->getActivityId();
    // Only a reached objective can be tapped. A status that is neither reached nor taken falls
    // through to the caption for not reached.
    auto* take = ui::button(menu, {.skin = ui::kBtn3.withDisabled("commBtn/btn3_u.png"),
                                   .caption = text(status == Objective::kReached ? kCanTake
                                                   : status == Objective::kTaken ? kTaken
                                                                                 : kNotReached),
                                   .color = kButtonInk,
                                   .enabled = status == Objective::kReached,
                                   .tag = activityId,
                                   .at = {width - 15, kRowHeight / 2},
                                   .anchor = ui::kRight,
                                   .sound = ui::Sound::None,
                                   .onTap = [this, activityId] { onClickActTake(activityId); }});
    // The done count is capped at the need, so 7 of 5 prints as 5/5.
    auto* progress = ui::label(
        row,
        fmt::format("{}/{}", std::min(objective->getDoCount(), objective->getNeedCount()), objective->getNeedCount()),
        {.size = 18, .color = kButtonInk});
    progress->setAnchor(engine::kAnchorCenter);
    // The button is anchored at its right edge, so half its width is taken off to reach its
    // middle: at x 600 and 100 wide, the label is centred on 550.
    progress->setPosition({take->x() - take->width() / 2, progress->height() / 2 + 10});
}

void DialogFestivalAct::initConvertItem(Node& row, engine::Menu& menu, int index)
{
    const auto* recipe = VXGameOpreationActivityMgr::getInstance()->getOptSynthesisObj(activity_, index);
    if (!recipe)
        return;
    const float width = row.width();
    const float middle = kRowHeight / 2;
    float x = 15;
    bool possible = true;
    // Places an icon at the current x, which it sees by reference, but does not move x. It returns
    // the icon so that the cost loop can step on by its width.
    const auto addIcon = [&](articleItem item) {
        auto* icon = engine::MenuItemSprite::create(
            CCArticleWithCount::create(item.id, item.count, "commFrame/bg_article.png", {}, true), nullptr,
            [this, id = item.id](engine::MenuItem& tapped) { onClickArticleInfo(tapped, id); });
        icon->setTag(item.id);
        icon->setAnchor(ui::kLeft);
        icon->setPosition({x, middle});
        menu.addChild(icon);
        return icon;
    };
    for (const auto& cost : recipe->costs) {
        x += addIcon(cost)->width() + 15;
        // Each cost is checked against the bag by itself, and one shortage is enough to disable
        // the button: costs of 5 and 3 with 5 and 2 held do not pass. A recipe without costs
        // counts as possible.
        possible = possible && bagCount(cost.id) >= cost.count;
    }
    ui::sprite(row, "dbdr/equal.png", {.at = {x, middle}, .anchor = ui::kLeft, .scale = 0.5f});
    // The halved sign is narrower than this step, so the result stands clear of it.
    x += 35;
    addIcon(recipe->target);

    const int synthesisId = recipe->getSynthesisId();
    auto* convert = ui::button(menu, {.skin = ui::kBtn3.withDisabled("commBtn/btn3_u.png"),
                                      .caption = text(kConvert),
                                      .color = kButtonInk,
                                      .enabled = possible,
                                      .tag = synthesisId,
                                      .at = {width - 15, middle},
                                      .anchor = ui::kRight,
                                      .sound = ui::Sound::None,
                                      .onTap = [this, synthesisId] { onClickActExchange(synthesisId); }});
    // Stays empty for a limited recipe that has no record yet, and the row then gets no line under
    // its button. With a record it reads like 2/10, the count before the limit.
    std::string uses;
    if (recipe->getMaxCount() == VXGameOptSynthesisObj::kUnlimited)
        uses = text(kUnlimited);
    else if (const auto* record = festival().getFestivalSynInfo(synthesisId))
        uses = fmt::format("{}/{}", record->getCount(), recipe->getMaxCount());
    if (uses.empty())
        return;
    auto* line = ui::label(row, uses, {.size = 18, .color = kButtonInk});
    line->setAnchor(engine::kAnchorCenter);
    line->setPosition({convert->x() - convert->width() / 2, line->height() / 2 + 10});
}

// Changes nothing in the dialog by itself; the row is redrawn when the manager's event reaches
// onRspProtoFesToUI.
void DialogFestivalAct::onClickActTake(int activityId)
{
    ui::play(ui::Sound::Click);
    festival().onReqFestivalAward(activityId);
}

void DialogFestivalAct::onClickActExchange(int synthesisId)
{
    ui::play(ui::Sound::Click);
    festival().onReqFestivalSyn(synthesisId, 1);
}

// Opens one level above this dialog. The popup is centred on the icon's origin and raised by a
// quarter of its own height: for an origin at (300, 200) and a popup of 400 by 320 it is put at
// (100, 280). No popup is shown when none can be made.
void DialogFestivalAct::onClickArticleInfo(Node& icon, int articleId)
{
    auto* popup =
        CCArticlesInfoLayer::createArticleInfo(level() + 1, articleId, CCArticlesInfoLayer::kCatalogue, false, false);
    if (!popup)
        return;
    const Vec2 world = icon.toWorld({0, 0});
    popup->setPosition({world.x - popup->width() / 2, world.y + popup->height() / 4});
    addChild(popup);
}

bool DialogFestivalAct::onRspProtoFesToUI(const VXGameFestivalActMgr::Event* event)
{
    if (!event)
        return false;
    // Has to be set before initUI, because rebuilding the tabs leads to the table reload that
    // reads this flag and clears it. The player then stays at the row just used.
    keepOffset_ = true;
    if (*event == VXGameFestivalActMgr::kChanged || *event == VXGameFestivalActMgr::kExchanged)
        initUI();
    return true;
}
