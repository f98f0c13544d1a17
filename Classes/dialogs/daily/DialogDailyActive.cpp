/*
 * Builds the activity calendar dialog: a score strip with reward tiers on top, a list of daily or
 * limited entries on the left, and the chosen entry's description and rewards on the right. A
 * configuration file supplies the entries and tiers, while the daily task module and the activity
 * manager supply live counts and statuses. A tab change or a notification can rebuild the list,
 * which then picks a row as if it were tapped, and that row's handler redraws the two panes. Rows
 * and buttons hold ids or keys and look their entry up again when tapped, because sorting moves
 * the entries. The panes and the parsed configuration must exist before the first tab is
 * activated, since activation already fills them.
 */
#include "dialogs/daily/DialogDailyActive.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/items/CCArticlesInfoLayer.h"
#include "ControlExt/items/CCFixBoxInfo.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Prompts.h"
#include "Scene/map/CCMyMap.h"
#include "Scene/map/CCMyPlayer.h"
#include "dialogs/daily/ActivityTravel.h"
#include "dialogs/daily/CheckRankLayer.h"
#include "dialogs/daily/DialogBuyDaily.h"
#include "dialogs/guide/DialogGuideLayer.h"
#include "engine/Environment.h"
#include "engine/Files.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "gamebase/GameComm.h"
#include "gamebase/GameDelegate.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/GamePlayerTask.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/activity/VXGameActivityMgr.h"
#include "logic/items/ArticleKinds.h"
#include "logic/tasks/VXGamePlayerDailyTask.h"
#include "particles/ParticleEffect.h"

#include <fmt/format.h>

#include <cstdint>

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Ids of interface texts, turned into strings by text(). Some messages are joined from two or
// three of them, such as kOver followed by kEnded, so a change to one text can show up in several
// messages.
constexpr TextId kTakeReward{302};
constexpr TextId kNew{682};
constexpr TextId kAlreadyHere{789};
constexpr TextId kOpenNow{891};
constexpr TextId kSoon{342};
constexpr TextId kActivity{419};
constexpr TextId kClaimed{422};
constexpr TextId kOver{428};
constexpr TextId kEnded{711};
constexpr TextId kNothingLeft{569};
constexpr TextId kDone{531};
constexpr TextId kBuyMore{1206};
constexpr TextId kTimes{644};
constexpr TextId kCount{919};
constexpr TextId kUnlimited{1205};
constexpr TextId kUnknown{107};
constexpr TextId kBuy{238};
constexpr TextId kGo{703};
constexpr TextId kBoxTitle{870};
constexpr TextId kBoxTitleEnd{871};
constexpr TextId kDailyTabText{1207};
constexpr TextId kLimitTabText{1013};

constexpr engine::Color kInk{100, 26, 0};
constexpr engine::Color kGrey{125, 125, 125};
constexpr engine::Color kBlue{0, 138, 255};
constexpr engine::Color kGreen{52, 144, 1};
constexpr engine::Color kRed{255, 0, 0};
constexpr engine::Color kTabInk{57, 34, 14};

// Distance from one row to the next in the list. The cells themselves are 60 high, which leaves a
// gap of 10 between neighbours.
constexpr float kCellHeight = 70;
constexpr float kTierWidth = 135;
constexpr float kBarWidth = 750;
constexpr float kBarHeight = 21;
// Smallest fill width drawn as a stretched panel in initActAward. Narrower fills are cut out of
// the picture instead.
constexpr float kSmallestNineSlice = 51;
constexpr int kGuideToCalendar = 26;
constexpr int kSkillClass = 19;
// Claim states of a reward tier as getStatusByIndex reports them. Code that tests for one of the
// two must not assume that the other holds otherwise, since further values are possible.
constexpr int kNotTaken = 0;
constexpr int kTaken = 1;
constexpr int kTakenOpacity = 125;
// The ids from here on come in pairs, an entry and the map it takes place on. onClickGoto compares
// them with the current map so that it does not send the player where he already stands.
constexpr int kIceTrial = 7;
constexpr int kIceMap = 306;
constexpr int kGangWar = 6;
constexpr int kGangWarMap = 304;
constexpr int kPetIslandDaily = 3;
constexpr int kPetIslandMap = 301;
constexpr int kTowerDaily = 11;
constexpr int kTowerMap = 401;

VXGamePlayerDailyTask& dailyTasks()
{
    return roleData<VXGamePlayerDailyTask>();
}

VXGameActivityMgr& activities()
{
    return *VXGameActivityMgr::getInstance();
}

// Passing false asks for the existing map only. Without one the result is 0, which equals none of
// the map ids above.
int currentMapId()
{
    const auto* map = CCMyMap::shareMyMap(false);
    return map ? map->getCurMapId() : 0;
}

// Seconds since local midnight, taken from the server's time: 01:02:03 gives 3600 + 120 + 3 =
// 3723. The limited entries are sorted by it.
int secondOfDay()
{
    const std::tm now = engine::toLocalTime(GameComm::getCurServerTime());
    return now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec;
}

// Gathers definition and player record into one value, so that the sorting in daily_conf needs no
// access to the game modules. No value means that the kind is not defined; a defined kind without
// a record comes back with hasRecord false and must not be read as having used up its runs.
std::optional<daily_conf::DailyState> dailyState(int kind)
{
    const auto* definition = dailyTasks().findDailyTaskItem(kind);
    if (!definition)
        return std::nullopt;
    daily_conf::DailyState state;
    state.dailyClass = definition->getDailyClass();
    if (const auto* record = dailyTasks().findMyDaily(kind)) {
        state.hasRecord = true;
        state.docount = record->getDoCount();
        state.allcount = record->getAllCount();
        state.buycount = record->getBuyCount();
        state.canbuycount = record->getCanBuyCount();
        state.taskid = record->getTaskId();
    }
    return state;
}

// What a cell says under the entry's name.
std::pair<std::string, engine::Color> statusOf(const ActItem& entry)
{
    // The order of these tests matters. Entries that are over or have no window are settled by
    // their sort key first; only then do two zero window ticks mean open now. An entry that has a
    // window counts as running when the activity manager reports a nonzero status, and as coming
    // soon otherwise.
    if (entry.isLimit) {
        if (entry.sortKey == ActItem::kOver)
            return {text(kOver) + text(kEnded), kGrey};
        if (entry.sortKey == ActItem::kNoWindow)
            return {entry.titledesc, kGrey};
        if (entry.windowBegintick == 0 && entry.windowEndtick == 0)
            return {text(kOpenNow), kBlue};
        const auto* info = activities().getInfoById(entry.id);
        if (info && info->getStatus() != 0)
            return {entry.titledesc, kGreen};
        return {text(kSoon), kRed};
    }
    const auto state = dailyState(entry.id);
    // A total of zero or less sets no limit, so such an entry never gets here. With 5 of 5 runs
    // done, 2 extra runs bought and 5 allowed, the cell offers 5 - 2 = 3 more in red; with 5
    // bought it says in grey that nothing is left.
    if (state && state->hasRecord && state->allcount > 0 && state->docount >= state->allcount) {
        if (state->buycount < state->canbuycount)
            return {
                // The difference is taken in 64 bits because both counts come from the player's
                // record and could overflow an int.
                fmt::format("{}{}{}", text(kBuyMore), std::int64_t{state->canbuycount} - state->buycount, text(kTimes)),
                kRed};
        return {text(kNothingLeft) + text(kDone), kGrey};
    }
    // Shown as new until a daily of class 0 has a record with a task id of at least 1. Dailies of
    // another class stay at this text until their runs are used up.
    if (!state || state->dailyClass != 0 || !state->hasRecord || state->taskid < 1)
        return {text(kNew), kGreen};
    return {text(kOpenNow), kBlue};
}

// True once the runs of a limited total are done. An undefined kind, a missing record or a total
// of zero gives false.
bool isExhausted(const ActItem& entry)
{
    const auto state = dailyState(entry.id);
    return state && state->hasRecord && state->allcount > 0 && state->docount >= state->allcount;
}

bool canBuy(const ActItem& entry)
{
    const auto state = dailyState(entry.id);
    // isExhausted has to stand first: it is false when there is no state, so the dereference
    // behind it is reached only with a value.
    return isExhausted(entry) && state->buycount < state->canbuycount;
}

const GameArticles* findArticle(int articleId)
{
    const auto* catalogue = GameArticlesMgr::getInstance();
    return catalogue ? catalogue->findArticles(articleId) : nullptr;
}

// The class of an article is its id divided by 1000000, so 19000012 gives 19 and is looked up
// under "skill", while 18999999 gives 18 and falls under "equip". An id that is not in the
// catalogue yields a path without a name, which is why callers check findArticle before they ask
// for an icon.
std::string articlePicture(int articleId)
{
    const auto* article = findArticle(articleId);
    const char* folder = articleId / 1000000 == kSkillClass ? "skill" : "equip";
    return fmt::format("{}/{}.png", folder, article ? article->getImage() : "");
}

// The article's picture scaled 1.3 on an article cell.
Node* articleIcon(int articleId)
{
    auto* cell = ui::sprite(nullptr, kArticleCell);
    ui::sprite(cell, articlePicture(articleId), {.at = ui::kCentered, .scale = 1.3f});
    return cell;
}

// Returns a list by value, empty for an unknown box, so that callers can loop over it without a
// check.
std::vector<articleItem> boxItems(int boxId)
{
    const auto* box = findTemplate<VXGameArticlesRandBox>(boxId);
    return box ? box->items() : std::vector<articleItem>{};
}

// The icon is built twice because the normal and the pressed look are separate nodes. The item has
// no callback yet; the caller sets it.
engine::MenuItemSprite* iconItem(int articleId)
{
    return engine::MenuItemSprite::create(articleIcon(articleId), articleIcon(articleId));
}

} // namespace

// Gives null when the frame cannot be set up, which is the one way initItem fails.
DialogDailyActive* DialogDailyActive::create(int level, int tab, int id)
{
    auto* dialog = engine::make<DialogDailyActive>(level);
    return dialog->initItem(tab, id) ? dialog : nullptr;
}

DialogDailyActive* DialogDailyActive::open(int level, int tab, int id)
{
    return ui::openDialog(create(level, tab, id));
}

bool DialogDailyActive::initItem(int tab, int id)
{
    // Has to come first: content() and frame(), used below, belong to the dialog that this call
    // sets up.
    if (!initSelf("NewTask/title_mrwf.png", true, {890, 615}))
        return false;
    parseConf();
    // A tab number other than kLimitTab falls back to the daily tab. The id that was passed in
    // becomes the selection of that tab alone; the two tabs remember their selections separately.
    tab_ = tab == kLimitTab ? kLimitTab : kDailyTab;
    (tab_ == kDailyTab ? dailyId_ : limitId_) = id;

    auto& inside = content();
    const auto [width, height] = inside.size();
    ui::cover(inside, "commFrame/main_bg_8.png", {{30, 30}, {36, 36}});
    constexpr float kStrip = 145;
    constexpr float kListWidth = 175;
    const float listHeight = height - kStrip - 8;
    score_ = ui::node(inside, {.size = Size{width, kStrip}, .tag = kScoreTag, .at = {0, height - kStrip}});
    auto* listFrame = ui::panel(
        inside, "NewTask/ntask_kuang1.png",
        {.size = {kListWidth, listHeight}, .insets = {{16, 16}, {16, 16}}, .at = {8, 4}, .anchor = ui::kBottomLeft});
    list_ = ui::node(listFrame, {.size = listFrame->size(), .tag = kListTag});
    // Right column: 8 margin, 175 list and 12 gap put it at x 195. The reward box starts 270 below
    // the top of the description, whose height of 260 leaves 10 between them.
    const float right = 8 + kListWidth + 12;
    const float top = 4 + listHeight;
    auto* description =
        ui::panel(inside, "NewTask/ntask_kuang1.png",
                  {.size = {665, 260}, .insets = {{16, 16}, {16, 16}}, .at = {right, top}, .anchor = ui::kTopLeft});
    description_ = ui::node(description, {.size = description->size(), .tag = kContentTag});
    auto* rewards = ui::panel(
        inside, "NewTask/ntask_kuang1.png",
        {.size = {665, 130}, .insets = {{16, 16}, {16, 16}}, .at = {right, top - 270}, .anchor = ui::kTopLeft});
    award_ = ui::node(rewards, {.size = rewards->size(), .tag = kAwardTag});

    auto* tabs = ui::menu<CCMenuSimple>(frame(), {.size = Size{52, 302},
                                                  .at = {frame().width() - 6, frame().height() - 90},
                                                  .anchor = ui::kTopLeft,
                                                  .priority = menuPriority() - 1});
    // The first tab sits at y 252 and the second 100 lower at 152. Adding a tab means enlarging
    // the menu's height of 302 as well. A tag other than kLimitTabTag selects the daily tab.
    ui::tabs(*tabs, {.skin = ui::kSideTab.swapped(),
                     .tabs = {{kDailyTabTag, text(kDailyTabText)}, {kLimitTabTag, text(kLimitTabText)}},
                     .fontSize = 26,
                     .color = kTabInk,
                     .captionBox = {25, 53},
                     .first = {26, 302 - 50},
                     .step = {0, -100},
                     .sound = ui::Sound::Tab,
                     .onSelect = [this](int tag) { selectTab(tag == kLimitTabTag ? kLimitTab : kDailyTab); }});
    // The calendar selects its start tab without a tap's sound.
    ui::activateTab(*tabs, tab_ == kDailyTab ? kDailyTabTag : kLimitTabTag, ui::Activation::Silently);
    // Drawn separately from the list because the score strip is the same for both tabs.
    initActAward();

    // Notifications are registered last, after the nodes that their handlers clear and refill have
    // been created. The handles are collected in registrations().
    registrations() += activities().appendDelegate(MakeDelegate(this, &DialogDailyActive::onRspActive),
                                                   VXGameActivityMgr::kActivities);
    registrations() +=
        activities().appendDelegate(MakeDelegate(this, &DialogDailyActive::onRspActivePlan), VXGameActivityMgr::kPlans);
    registrations() += dailyTasks().rsgObserve(MakeDelegate(this, &DialogDailyActive::onRspDailyTask));
    registrations() += roleData<GamePlayerTask>().appendObserver(MakeDelegate(this, &DialogDailyActive::onRspTask));
    return true;
}

void DialogDailyActive::parseConf()
{
    // A file that cannot be read is parsed as empty text rather than treated as an error. The sort
    // follows at once because initList takes the entries in the order in which they stand.
    conf_ = daily_conf::parseConf(engine::files::read(DailyActiveConf::kPath).value_or(""));
    makeRuleForList();
}

// Puts both lists into display order from live state: daily records for one, activity plans and
// the time of day for the other. That state changes while the dialog is open, so the response
// handlers call this again before they rebuild. Pointers obtained from findEntry should not be
// kept across this call, since the entry at that place may then be another one.
void DialogDailyActive::makeRuleForList()
{
    daily_conf::sortDaily(conf_.daily, dailyState);
    daily_conf::sortLimited(conf_.limited, activities().getActivityPlans(), secondOfDay());
}

// Returns the first entry with this id, or null. Where entries share an id, use the overload that
// takes a CellKey.
const ActItem* DialogDailyActive::findEntry(int tab, int id) const
{
    for (const auto& entry : entries(tab))
        if (entry.id == id)
            return &entry;
    return nullptr;
}

// The start tick is part of the key because the id alone does not tell apart two rows of the same
// activity.
const ActItem* DialogDailyActive::findEntry(int tab, const CellKey& key) const
{
    for (const auto& entry : entries(tab))
        if (entry.id == key.id && entry.bossBegintick == key.bossBegintick)
            return &entry;
    return nullptr;
}

// Gives the id of the running task behind a daily entry, or -1 for none. A recorded id is not
// enough: the task must also still exist in GamePlayerTask, otherwise the panes treat the entry as
// an activity without a task. Limited entries have no task at all.
int DialogDailyActive::taskOf(const ActItem& entry) const
{
    if (entry.isLimit)
        return -1;
    const auto* record = dailyTasks().findMyDaily(entry.id);
    if (!record || record->getTaskId() == -1 || !roleData<GamePlayerTask>().isExist(record->getTaskId()))
        return -1;
    return record->getTaskId();
}

void DialogDailyActive::selectTab(int tab)
{
    tab_ = tab;
    initList();
}

void DialogDailyActive::initList()
{
    // The rows and their keys go together: the user data of a cell is an index into cells_, so one
    // must not be cleared without the other.
    list_->removeAllChildren();
    cells_.clear();
    // A daily entry whose kind the module does not define is left out.
    std::vector<int> shown;
    for (int i = 0; i < std::ssize(entries(tab_)); ++i)
        if (tab_ == kLimitTab || dailyTasks().findDailyTaskItem(entries(tab_)[i].id))
            shown.push_back(i);
    const auto [width, height] = list_->size();
    // The menu is as high as its rows need. Three rows give 210, with centres at 175, 105 and 35,
    // since y grows upwards and row 0 stands on top.
    const float menuHeight = kCellHeight * static_cast<float>(shown.size());
    auto* menu = ui::menu<CCMenuSimple>(nullptr, {.size = Size{width, menuHeight}, .priority = menuPriority() - 1});

    int selected = -1;
    std::vector<engine::MenuItem*> cells;
    for (int row = 0; row < std::ssize(shown); ++row) {
        const auto& entry = entries(tab_)[shown[row]];
        const Size cellSize{width - 10, 60};
        auto* normal =
            ui::panel(nullptr, "NewTask/ntask_kuang2.png", {.size = cellSize, .insets = {{16, 16}, {16, 16}}});
        auto* pressed =
            ui::panel(nullptr, "NewTask/ntask_kuang3.png", {.size = cellSize, .insets = {{16, 16}, {16, 16}}});
        auto* cell =
            engine::MenuItemSprite::create(normal, pressed, [this](engine::MenuItem& item) { onClickBtn(item); });
        cell->setTag(kCellTag);
        // The index is stored in the pointer itself; nothing is allocated, so nothing has to be
        // freed. It must not be dereferenced.
        cell->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(cells_.size())));
        // Keeps a key and not a position in the entry list, so that a row still leads to its own
        // entry after makeRuleForList has reordered the list without a rebuild, as happens in
        // onRspTask.
        cells_.push_back({entry.id, entry.bossBegintick});
        cell->setPosition({width / 2, menuHeight - 35 - kCellHeight * row});
        menu->addChild(cell);
        cells.push_back(cell);

        ui::label(cell, entry.name, {.size = 24, .color = kInk, .at = {cellSize.width / 2, cellSize.height / 2 + 12}});
        const auto [status, color] = statusOf(entry);
        ui::label(cell, status, {.size = 20, .color = color, .at = {cellSize.width / 2, cellSize.height / 4}});
        if (!entry.isLimit) {
            if (dailyTasks().getMyWelFareItemByDailyTaskType(entry.id))
                ui::sprite(cell, "NewTask/ntask_fl.png",
                           {.at = {cellSize.width, cellSize.height}, .anchor = ui::kTopRight, .z = 1});
            // The red mark stands for runs that are still open. It also appears on entries without
            // a record or without a limit, because isExhausted is false for them.
            if (!isExhausted(entry))
                // On the corner itself, clear of a long name.
                ui::sprite(cell, "comm/notice_red1.png", {.at = {0, cellSize.height}, .z = 1});
        }
        // Only the first row with the remembered id is taken, in case several rows share it.
        if (entry.id == selectedId(tab_) && selected == -1)
            selected = row;
    }
    // Without a match the top row is chosen. For an empty list this yields 0 as well, which is why
    // the empty case has to return before cells[selected] is used.
    selected = std::max(selected, 0);

    const float viewHeight = height - 10;
    if (menuHeight > viewHeight) {
        auto* view =
            ui::scroll(list_, menu, {.size = {width, viewHeight}, .at = {0, 5}, .priority = menuPriority() - 2});
        menu->setClipNode(view);
        // Distance from the top of the menu to the lower edge of the selected row. With 10 rows
        // and row 7 selected it is 560 of 700, and the offset of 560 - 700 = -140 brings that edge
        // to the bottom of the view. A row that already fits into the first screenful needs no
        // scrolling.
        const float bottom = kCellHeight * static_cast<float>(selected + 1);
        if (bottom > viewHeight)
            view->setContentOffset({0, bottom - menuHeight});
    } else {
        ui::add(list_, menu, {.at = {0, height - menuHeight}});
    }
    // With no rows there is nothing to describe, so the panes are emptied instead of keeping the
    // entry of the previous list.
    if (cells.empty()) {
        description_->removeAllChildren();
        award_->removeAllChildren();
        return;
    }
    menu->SetSelectItem(cells[selected]);
    menu->select(cells[selected]);
    // Called directly so that the description and the rewards follow the chosen row without a tap.
    onClickBtn(*cells[selected]);
}

// Turns the cell back into its entry by way of cells_. An index out of range or a key that no
// longer matches an entry leaves the panes as they are.
void DialogDailyActive::onClickBtn(engine::MenuItem& sender)
{
    const auto index = static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(sender.userData()));
    const auto* found = index < cells_.size() ? findEntry(tab_, cells_[index]) : nullptr;
    if (!found)
        return;
    // Works on a copy, so the redraw does not depend on where the entry stands in the list.
    const ActItem entry = *found;
    if (tab_ == kDailyTab) {
        dailyId_ = entry.id;
        initContent(entry);
    } else {
        // The description may still be of the daily tab's entry, when the list comes back to this tab.
        if (entry.id != limitId_ || entry.id == ActItem::kWorldBoss || !describesLimited_)
            initContent(entry);
        // Must stay below the test above. If the id were stored first, the comparison would find
        // them equal and a newly tapped entry would not be described.
        limitId_ = entry.id;
    }
    initAward(entry);
}

void DialogDailyActive::initContent(const ActItem& entry)
{
    description_->removeAllChildren();
    // Remembers which kind of entry the pane shows. onClickBtn relies on it to notice that the
    // daily tab has overwritten the description in the meantime.
    describesLimited_ = entry.isLimit;
    const auto [width, height] = description_->size();
    const int taskId = taskOf(entry);
    // The box's frame has the tone of the dark body text; the blue title reads on it by a dark shadow.
    auto* title =
        ui::label(description_, fmt::format("{}{}", entry.name, entry.describe),
                  {.size = 24, .color = kBlue, .shadow = true, .at = {width / 2, height - 10}, .anchor = ui::kTop});

    std::string welfare;
    if (!entry.isLimit)
        if (const auto* item = dailyTasks().getMyWelFareItemByDailyTaskType(entry.id))
            welfare = item->desc;
    // A running task replaces the entry's explanation with its finish text and its description; a
    // welfare text, if there is one, goes last in both cases. The doubled backslashes put the
    // escape sequences into the string as plain characters, not as control characters.
    std::string body;
    if (taskId == -1) {
        body = welfare.empty() ? entry.explain : fmt::format("{}\\r\\n{}", entry.explain, welfare);
    } else {
        const auto* task = roleData<GamePlayerTask>().getTaskItem(taskId);
        body = welfare.empty()
                   ? fmt::format("{}\\r\\n\\r\\n{}", task->getFinishdesc(), task->getTaskDesc())
                   : fmt::format("{}\\r\\n\\r\\n{}\\r\\n{}", task->getFinishdesc(), task->getTaskDesc(), welfare);
    }
    ui::richText(
        description_, body,
        {.size = 22, .color = kInk, .box = {width - 30, 0}, .at = {15, title->box().y - 20}, .anchor = ui::kTopLeft});

    if (entry.hasRank) {
        // The callback outlives this call, so it captures the id and looks the entry up when
        // tapped. Capturing the reference would leave it pointing at the caller's copy, which is
        // gone by then.
        const int id = entry.id;
        auto* rank = ui::button(description_, {.skin = {"main/check_rank.png", "main/check_rank.png"},
                                               .tag = kRankTag,
                                               .at = {width - 8, 8},
                                               .anchor = ui::kBottomRight,
                                               .priority = menuPriority() - 1,
                                               .sound = ui::Sound::Click,
                                               .onTap = [this, id](engine::MenuItem& item) {
                                                   if (const auto* found = findEntry(tab_, id))
                                                       onClickRank(item, *found);
                                               }});
        (void)rank;
    }
    if (!entry.isLimit)
        if (const auto* item = dailyTasks().getMyWelFareItemByDailyTaskType(entry.id))
            ui::sprite(description_, item->type == 1 ? "NewTask/ntask_double.png" : "NewTask/ntask_special.png",
                       {.at = {width - 20, height - 20}, .anchor = ui::kTopRight});
}

void DialogDailyActive::initAward(const ActItem& entry)
{
    award_->removeAllChildren();
    const auto [width, height] = award_->size();
    const int taskId = taskOf(entry);
    auto* heading = ui::sprite(award_, taskId != -1 ? "NewTask/ntask_taskaward.png" : "NewTask/ntask_actaward.png",
                               {.at = {10, height / 2}, .anchor = ui::kLeft});

    // Zeros remain when no record is found, and they lead to the texts for unlimited and unknown
    // below.
    int done = 0;
    int all = 0;
    int points = 0;
    int allPoints = 0;
    if (entry.isLimit) {
        if (const auto* info = activities().getInfoById(entry.id)) {
            done = info->getDoCount();
            all = info->getAllCount();
            points = info->getActValue();
            allPoints = info->getAllActValue();
        }
    } else if (dailyTasks().findDailyTaskItem(entry.id)) {
        if (const auto* record = dailyTasks().findMyDaily(entry.id)) {
            done = record->getDoCount();
            all = record->getAllCount();
            points = record->getActValue();
            allPoints = record->getAllActValue();
        }
    }
    // The labels are placed from left to right by the measured width of the one before, so a
    // longer translation or a wider picture pushes the rest along.
    const float left = heading->box().right() + 15;
    // For example, 2 runs of 5 are shown as "2/5"; a total of 0 shows the unlimited text in place
    // of the figures.
    const std::string counts = all > 0 ? fmt::format("{}: {}/{}", text(kCount), done, all)
                                       : fmt::format("{}: {}", text(kCount), text(kUnlimited));
    auto* countLabel =
        ui::label(award_, counts, {.size = 24, .color = kInk, .at = {left, height - 12}, .anchor = ui::kTopLeft});
    const std::string score = allPoints >= 1 ? fmt::format("{}: {}/{}", text(kActivity), points, allPoints)
                                             : fmt::format("{}: {}", text(kActivity), text(kUnknown));
    ui::label(award_, score,
              {.size = 24, .color = kInk, .at = {countLabel->box().right() + 35, height - 12}, .anchor = ui::kTopLeft});

    auto* icons =
        ui::menu(award_, {.size = Size{width - left - 150, 80}, .at = {left, 8}, .priority = menuPriority() - 1});
    // A task shows its own awards in place of the entry's, just as the heading picture changes
    // with it.
    if (taskId != -1)
        initAward_TaskAward(taskId, *icons);
    else
        initAward_AllAward(entry, *icons);

    // The button turns from going to buying once a daily has used up its runs and extra ones can
    // still be bought. This is settled when the pane is drawn, so a change in the counts needs a
    // redraw to reach the button.
    const bool buying = !entry.isLimit && canBuy(entry);
    const int id = entry.id;
    const int isLimit = entry.isLimit;
    auto* button = ui::button(award_, {.skin = ui::kBtn6,
                                       .caption = text(buying ? kBuy : kGo),
                                       .color = kInk,
                                       .tag = taskId,
                                       .at = {width - 12, 12},
                                       .anchor = ui::kBottomRight,
                                       .priority = menuPriority() - 1,
                                       .sound = ui::Sound::Click,
                                       .onTap = [this, id, isLimit, buying, taskId] {
                                           const auto* found = findEntry(isLimit ? kLimitTab : kDailyTab, id);
                                           if (!found)
                                               return;
                                           if (buying)
                                               onClickBuy(*found);
                                           else
                                               onClickGoto(*found, taskId);
                                       }});
    if (auto* caption = ui::captionOf(*button))
        caption->setFontSize(22);
    guideToButton(*button);
}

// Moves a running guide on to the button of this pane. It acts only if the guide stands at the
// step that leads to the calendar.
void DialogDailyActive::guideToButton(engine::MenuItem& button)
{
    // The exchange comes first in the condition, so the first call uses up the chance even when no
    // guide is shown. initAward runs on every selection, and without this a later redraw could
    // advance the guide again.
    if (!std::exchange(firstGuide_, false) || !GameComm::isExistGuideLayer())
        return;
    auto* guide = GameComm::getGuideLayer();
    if (!guide || guide->getCurGuideId() != kGuideToCalendar)
        return;
    GameComm::toDoNextGuide(true);
    // The layer is fetched again because moving the guide on may have replaced or removed it.
    if ((guide = GameComm::getGuideLayer()))
        guide->onReceiveClickPosition(button.toWorld(button.center()), button.size(), false);
}

void DialogDailyActive::initAward_TaskAward(int taskId, engine::Menu& menu)
{
    const auto* task = roleData<GamePlayerTask>().getTaskItem(taskId);
    if (!task)
        return;
    float x = 0;
    // Awards that are not in the catalogue are skipped without moving x, so they leave no gap. The
    // tag carries the article id that onClickShowArticleInfo reads.
    for (const auto& award : task->getAwards()) {
        if (!findArticle(award.id))
            continue;
        auto* cell = CCArticleWithCount::create(award.id, award.count, kArticleCell, "shop/goldn.png");
        auto* item =
            engine::MenuItemSprite::create(cell, CCArticleWithCount::create(award.id, award.count),
                                           [this](engine::MenuItem& sender) { onClickShowArticleInfo(sender); });
        item->setTag(award.id);
        item->setAnchor(ui::kBottomLeft);
        item->setPosition({x, 0});
        menu.addChild(item);
        x += item->width() + 10;
    }
}

void DialogDailyActive::initAward_AllAward(const ActItem& entry, engine::Menu& menu)
{
    float x = 0;
    // Captures x by reference, so icons from both loops below continue in one row: after an icon
    // 80 wide at 0, the next stands at 90. Returns null for a skipped article, so the caller knows
    // whether there is an icon to mark.
    const auto addIcon = [&](int articleId) -> engine::MenuItem* {
        if (articleId <= 0 || !findArticle(articleId))
            return nullptr;
        auto* item = iconItem(articleId);
        item->setCallback([this](engine::MenuItem& sender) { onClickShowArticleInfo(sender); });
        item->setTag(articleId);
        item->setAnchor(ui::kBottomLeft);
        item->setPosition({x, 0});
        menu.addChild(item);
        x += item->width() + 10;
        return item;
    };
    for (const int articleId : entry.awardIds())
        addIcon(articleId);
    if (entry.isLimit)
        return;
    const auto* welfare = dailyTasks().getMyWelFareItemByDailyTaskType(entry.id);
    if (!welfare || welfare->boxId <= 0)
        return;
    // Contents of the welfare box follow the ordinary awards and carry an extra mark, which sets
    // them apart in the shared row.
    for (const auto& item : boxItems(welfare->boxId))
        if (auto* icon = addIcon(item.id))
            ui::sprite(icon, "NewTask/ntask_fltxt.png", {.at = {icon->width(), 0}, .anchor = ui::kBottomRight});
}

// Works for items of both award methods, since they store the article id in the tag. The popup is
// centred on the icon's top edge in world coordinates and opened one level above the dialog.
void DialogDailyActive::onClickShowArticleInfo(engine::MenuItem& sender)
{
    auto* popup =
        CCArticlesInfoLayer::createArticleInfo(level() + 1, sender.tag(), CCArticlesInfoLayer::kCatalogue, false, true);
    if (!popup)
        return;
    const Vec2 top = sender.toWorld({sender.width() / 2, sender.height()});
    ui::open(ui::add(nullptr, popup, {.at = {top.x - popup->width() / 2, top.y}}));
}

// Clears and redraws the whole strip, so it can be called after any change of score or claim
// state. The menu is placed first, because the markers and the bar take their positions from it.
void DialogDailyActive::initActAward()
{
    score_->removeAllChildren();
    const auto [width, height] = score_->size();
    const int score = activities().getCurActValue();
    const auto count = static_cast<float>(conf_.awards.size());
    const float middle = width / 2 - 40;
    auto* menu = ui::menu(score_, {.size = Size{count * kTierWidth, 65},
                                   .at = {middle, height - 15},
                                   .anchor = ui::kTop,
                                   .priority = menuPriority() - 1});
    const float menuLeft = menu->box().x;
    const float markerY = menu->box().y - 6;

    const AwardItem* firstReachable = nullptr;
    int firstReachableIndex = -1;
    std::vector<std::pair<float, int>> markers;
    for (int i = 0; i < std::ssize(conf_.awards); ++i) {
        const auto& tier = conf_.awards[i];
        if (!findArticle(tier.boxid) || !findArticle(tier.image))
            continue;
        // The position comes from the tier's index, so a skipped tier leaves its slot empty. The
        // tier at index 2 is centred at 135 * 2 + 67.5 = 337.5.
        const float x = kTierWidth * i + kTierWidth / 2;
        auto* item = iconItem(tier.image);
        item->setTag(tier.boxid);
        item->setPosition({x, 65.0f / 2});
        const int index = i;
        // Captures the index and checks it against the current list, so the callback does not hold
        // a reference into conf_.awards. This index is the place in the list; the claim state is
        // looked up by tier.index, which is a separate number.
        item->setCallback([this, index](engine::MenuItem& sender) {
            if (index < std::ssize(conf_.awards))
                onClickShowBoxInfo(sender, conf_.awards[index]);
        });
        menu->addChild(item);
        const bool taken = activities().getStatusByIndex(tier.index) == kTaken;
        // A claimed tier is dimmed. A tier that is reached but not claimed gets the particle
        // effect, and the first of these enables the claim button below.
        if (taken) {
            item->setOpacity(kTakenOpacity);
        } else if (score >= tier.value) {
            if (auto* effect = engine::ParticleEffect::create("NewParticles/activity_effect.p"))
                ui::add(item, effect, {.at = item->center()});
            if (!firstReachable) {
                firstReachable = &tier;
                firstReachableIndex = i;
            }
        }
        ui::sprite(score_, "NewTask/ntask_sanjiao.png", {.at = {menuLeft + x, markerY}, .z = 1});
        ui::label(score_, fmt::format("{}{}", tier.value, text(kActivity)),
                  {.size = 22, .color = kInk, .at = {menuLeft + x, markerY - 30}, .anchor = ui::kTop});
        // The x is stored in the strip's coordinates, the same as barLeft, which fillWidth
        // subtracts from it.
        markers.emplace_back(menuLeft + x, tier.value);
    }

    // The bar's top lies 2 above the lower edge of the triangles, so that they touch it. With a
    // triangle 20 high at y 50 that is 50 - 10 + 2 = 42.
    const float barTop = markerY - ui::pictureSize("NewTask/ntask_sanjiao.png").height / 2 + 2;
    auto* bar = ui::panel(
        score_, "NewTask/ntask_pro2.png",
        {.size = {kBarWidth, kBarHeight}, .insets = {{8, 8}, {4, 4}}, .at = {middle, barTop}, .anchor = ui::kTop});
    const float barLeft = bar->box().x;
    const float fill = fillWidth(score, barLeft, markers, kBarWidth);
    Node* filled = nullptr;
    if (fill >= kSmallestNineSlice)
        filled = ui::panel(bar, "NewTask/ntask_pro1.png",
                           {.size = {fill, kBarHeight}, .insets = {{8, 8}, {4, 4}}, .anchor = ui::kBottomLeft});
    else if (fill > 0)
        filled = ui::sprite(bar, "NewTask/ntask_pro1.png",
                            {.rect = engine::Rect{{0, 0}, {fill, kBarHeight}}, .anchor = ui::kBottomLeft});
    (void)filled;
    // The badge with the score rides on the end of the fill.
    auto* badge = ui::sprite(bar, "NewTask/ntask_bg.png", {.at = {fill, kBarHeight / 2}, .z = 1});
    ui::label(badge, fmt::format("{}", score), {.size = 18, .color = kInk, .at = ui::kCentered});

    auto* take = ui::button(score_, {.skin = ui::kBtn6.withDisabled("commBtn/btn6_u.png"),
                                     .caption = text(kTakeReward),
                                     .color = kInk,
                                     .enabled = firstReachable != nullptr,
                                     .tag = firstReachableIndex,
                                     // Beside the last tier, above the bar's right end: right of the
                                     // bar there is no room inside the content.
                                     .at = {(menu->box().right() + width) / 2, menu->box().center().y},
                                     .priority = menuPriority() - 1,
                                     .sound = ui::Sound::Click,
                                     .onTap = [this] { onClickGetAct(); }});
    (void)take;
}

// Converts a score into a width of the bar, measured from its left end. Take left 100 and markers
// at x 200 for 20 points and x 470 for 60: a score of 10 gives 50, 20 gives 100, 40 gives 100 + 20
// * 270 / 40 = 235, and 60 fills the bar. Only the first and the last marker enter the
// calculation.
float DialogDailyActive::fillWidth(int score, float left, const std::vector<std::pair<float, int>>& markers,
                                   float barWidth)
{
    // front() and back() below need at least one marker.
    if (markers.empty())
        return 0;
    const auto [firstX, firstValue] = markers.front();
    const auto [lastX, lastValue] = markers.back();
    // Tier values come from a file and the score from a server: their differences are taken beyond the range of int.
    const double fromFirst = static_cast<double>(score) - firstValue;
    // Up to the first marker the width grows in proportion from zero. A first value of zero or
    // less gives 0, which also avoids a division by zero.
    if (score < firstValue)
        return firstValue > 0 ? static_cast<float>(score * static_cast<double>(firstX - left) / firstValue) : 0;
    // Scores below the first value have returned already, so here the last value is greater than
    // the first and the divisor is positive. With a single marker, a score that reaches it fills
    // the bar.
    if (score < lastValue && markers.size() >= 2)
        return (firstX - left) +
               static_cast<float>(fromFirst * (lastX - firstX) / (static_cast<double>(lastValue) - firstValue));
    return barWidth;
}

// One tap requests all tiers that are reached and not yet claimed, not just the one in the
// button's tag. Nothing is redrawn here; the strip changes when a notification calls initActAward.
void DialogDailyActive::onClickGetAct()
{
    const int score = activities().getCurActValue();
    for (const auto& tier : conf_.awards)
        if (activities().getStatusByIndex(tier.index) != kTaken && tier.value <= score)
            activities().onReqRecieveMyact(tier.index);
}

// A tap on a tier has three outcomes: a tip if it is claimed, a claim request if it is reached,
// and otherwise a popup with the contents of the box.
void DialogDailyActive::onClickShowBoxInfo(engine::MenuItem& sender, const AwardItem& tier)
{
    const int status = activities().getStatusByIndex(tier.index);
    if (status == kTaken)
        return ui::tip(kClaimed);
    // A flag the client does not know is neither taken nor takeable here: the box only shows its contents.
    if (status == kNotTaken && activities().getCurActValue() >= tier.value)
        return activities().onReqRecieveMyact(tier.index);
    // Doubled braces are how fmt writes a literal brace, so the colour markup around the points
    // reaches the popup as {c #ffff00} and {/c}.
    const auto title =
        fmt::format("{}{{c #ffff00}}{}{{/c}}{}{}", text(kBoxTitle), tier.value, text(kActivity), text(kBoxTitleEnd));
    auto* popup = CCFixBoxInfo::create(level() + 1, title, tier.boxid, 1, false);
    if (!popup)
        return;
    // The popup becomes a child of the dialog, so the icon's world position is converted to local
    // coordinates. Subtracting the full height hangs it below the icon.
    const Vec2 below = toLocal(sender.toWorld({sender.width() / 2, 0}));
    ui::add(this, popup, {.at = {below.x - popup->width() / 2, below.y - popup->height()}});
}

void DialogDailyActive::onClickGoto(const ActItem& entry, int taskId)
{
    // A running task takes precedence: the player is sent to the task's goal and the entry's own
    // address is not used. After the close only taskId, which was passed by value, is needed.
    if (taskId != -1) {
        close();
        if (auto* player = CCMyPlayer::getMyPlayer(false))
            player->gotoDoTask(taskId);
        return;
    }
    const int mapId = currentMapId();
    if (entry.isLimit) {
        // Limited activities are compared by map mode, the dailies below by the exact map id.
        // Standing on map 301, a tap on daily 3 therefore shows the tip instead of starting a
        // journey.
        if ((entry.id == kIceTrial && GameComm::isSameMapMode(mapId, kIceMap)) ||
            (entry.id == kGangWar && GameComm::isSameMapMode(mapId, kGangWarMap)))
            return ui::tip(kAlreadyHere);
        return gotoLimmitActAddr(entry.id, entry.tip.c_str());
    }
    if ((entry.id == kPetIslandDaily && mapId == kPetIslandMap) || (entry.id == kTowerDaily && mapId == kTowerMap))
        return ui::tip(kAlreadyHere);
    gotoDailyTaskAddr(entry.id, entry.openLv, entry.moveMapId, entry.npcId, entry.type, entry.condition);
}

void DialogDailyActive::onClickBuy(const ActItem& entry)
{
    DialogBuyDaily::open(level() + 1, entry.id);
}

void DialogDailyActive::onClickRank(engine::MenuItem& sender, const ActItem& entry)
{
    CheckRankLayer::open(*this, sender, level() + 1, {420, 350}, entry.id);
}

// Both lists are sorted, but only the limited tab has to be rebuilt. The strip is redrawn on
// either tab because score and claim states come from the activity manager.
bool DialogDailyActive::onRspActive()
{
    makeRuleForList();
    if (tab_ == kLimitTab)
        initList();
    initActAward();
    return true;
}

bool DialogDailyActive::onRspActivePlan()
{
    if (tab_ != kLimitTab)
        return true;
    makeRuleForList();
    initList();
    initActAward();
    return true;
}

// Rebuilds the list on either tab. This also refreshes the reward pane through the row selection,
// and with it the choice between going and buying.
bool DialogDailyActive::onRspDailyTask()
{
    makeRuleForList();
    initList();
    initActAward();
    return true;
}

bool DialogDailyActive::onRspTask()
{
    makeRuleForList();
    if (tab_ != kDailyTab)
        return true;
    // Only the two panes are refreshed, since the task's text and awards appear there. Entries
    // whose daily class is not 0 are left as they are.
    const auto* entry = findEntry(kDailyTab, dailyId_);
    const auto* definition = entry ? dailyTasks().findDailyTaskItem(entry->id) : nullptr;
    if (!definition || definition->getDailyClass() != 0)
        return true;
    const ActItem copy = *entry;
    initContent(copy);
    initAward(copy);
    initActAward();
    return true;
}

// The rules are shared with other callers through activity_travel; the Calendar variant selects
// the ones for this dialog.
bool DialogDailyActive::isMeetCondition(int condition, int level)
{
    return activity_travel::isMeetCondition(activity_travel::Variant::Calendar, condition, level);
}

void DialogDailyActive::gotoDailyTaskAddr(int dailyKind, int level, int mapId, int npcId, int travelKind, int condition)
{
    // The level is written with this-> because the parameter of the same name hides the method.
    // Closing is handed over as a callback, so the travel code decides whether and when the dialog
    // goes away.
    activity_travel::gotoDailyTaskAddr(
        activity_travel::Variant::Calendar, this->level(), [this] { close(); }, dailyKind, level, mapId, npcId,
        travelKind, condition);
}

void DialogDailyActive::gotoLimmitActAddr(int activityId, const char* tip)
{
    activity_travel::gotoLimmitActAddr([this] { close(); }, activityId, tip);
}
