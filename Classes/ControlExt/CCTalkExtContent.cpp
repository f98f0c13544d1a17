/*
 * Builds a tabbed chooser and turns a tap into a pick for the callback. create stores priority and
 * callback, then init makes the tab bar and one content node, which showTab empties and refills
 * for the page wanted. Own items and trade listings share a scroll view and go through layOutGrid;
 * listings come from the server, so chooseItemTab sends a request and onRspTradeData fills the
 * grid later. Menus use priority_ - 1 and scroll views priority_ - 2, next to the panel's own
 * touch listener at priority_. A pick can end the panel's life, so pick and closeSelf hold a
 * reference to it.
 */
#include "ControlExt/CCTalkExtContent.h"

#include "ControlExt/CCMenuExt.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Buttons.h"
#include "ControlExt/ui/Lists.h"
#include "ControlExt/ui/Modal.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Environment.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/Requests.h"
#include "gamebase/Text.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "gamebase/gm_articles/GamePlayerArticlesList.h"
#include "logic/guide/VXGameGuideMgr.h"
#include "logic/items/VXGameArtcilesJewelry.h"
#include "logic/pets/VXGamePlayerPet.h"
#include "logic/trade/GamePlayerTrade.h"
#include "proto/msg_trade.pb.h"

#include <fmt/format.h>

using engine::Node;

namespace {

constexpr engine::Size kSize{450, 300};
constexpr int kFaceCount = 63;
constexpr int kFacesARow = 7;
constexpr int kItemsARow = 5;
constexpr float kCellStep = 85;
constexpr float kRowStep = 71;
constexpr int kTradeTabId = 1009;
constexpr engine::Color kTabText{212, 150, 53};
constexpr engine::Color kTabChosen{84, 52, 0};
constexpr engine::Color kSubTabText{163, 161, 161};

// Integer division keeps the digits above the millions: 51080000 gives 51.
int classOf(int articleId)
{
    return articleId / 1000000;
}

std::string articlePicture(int articleId)
{
    const auto* article = findTemplate(articleId);
    const std::string image = article ? article->getImage() : std::string();
    // The same test as classOf(articleId) == 19; it decides the folder, and everything else is
    // looked up under "equip/".
    const bool isSkill = articleId >= 19000000 && articleId <= 19999999;
    return (isSkill ? "skill/" : "equip/") + image + ".png";
}

// "roleinfo/j.png" for five non-zero values or more, "roleinfo/y.png" for three or four: counted in the owned
// jewel's own rolled values, as the bag shows them.
const char* jewelMark(int articleId, int seqId)
{
    if (classOf(articleId) != 51)
        return nullptr;
    // The grade is the two digits above the last four: 51080000 / 10000 is 5108, and 5108 % 100 is
    // 8. Grades outside 6 to 10 get no mark.
    const int grade = articleId / 10000 % 100;
    if (grade < 6 || grade > 10)
        return nullptr;
    const auto* owned = findRoleData<GamePlayerArticlesList>();
    const auto* jewel = owned ? owned->findData<VXGamePlayerArticlesJewelryData>(seqId) : nullptr;
    // A missing list or a jewel that is no longer owned counts as zero values and so ends without
    // a mark.
    const int values = jewel ? jewel->getFightSpanValueCount() : 0;
    if (values >= 5)
        return "roleinfo/j.png";
    return values >= 3 ? "roleinfo/y.png" : nullptr;
}

} // namespace

CCTalkExtContent::CCTalkExtContent() = default;
CCTalkExtContent::~CCTalkExtContent() = default;

CCTalkExtContent* CCTalkExtContent::create(DelegatePtr callback, int level, bool allTabs)
{
    auto* panel = engine::make<CCTalkExtContent>();
    // These fields must be set before init, which already builds menus with priority_.
    panel->level_ = level;
    panel->priority_ = ui::levelPriority(level);
    panel->callback_ = std::move(callback);
    return panel->init(allTabs) ? panel : nullptr;
}

bool CCTalkExtContent::init(bool allTabs)
{
    setSize(kSize);
    // The background fills the lower 260 of the panel's 300 and the tab bar the 40 above it. The
    // content node is inset to 430 by 250.
    auto* background = ui::panel(this, "talk/info.png", {.size = {450, 260}, .anchor = ui::kBottomLeft});
    content_ = ui::node(
        background, {.size = background->size() - engine::Size{20, 10}, .at = ui::kCentered, .anchor = ui::kMiddle});

    auto* bar = ui::menu<CCMenuSimple>(
        this, {.size = engine::Size{450, 40}, .tag = kTabBar, .at = {0, 260}, .priority = priority_ - 1});
    struct TabRow {
        int tag;
        int caption;
    };
    std::vector<TabRow> rows{{kFacesTab, 151}};
    if (allTabs)
        rows.insert(rows.end(), {{kItemsTab, 152}, {kPetsTab, 153}, {kGamesTab, 1001}, {kPositionTab, 154}});
    float x = 10;
    for (const TabRow& row : rows) {
        auto* normal = ui::sprite(nullptr, "talk/tabn.png");
        ui::label(normal, text(TextId{row.caption}), {.size = 22, .color = kTabText, .at = ui::kCentered});
        auto* chosen = ui::sprite(nullptr, "talk/tabs.png");
        ui::label(chosen, text(TextId{row.caption}), {.size = 22, .color = kTabChosen, .at = ui::kCentered});
        // The callback outlives the loop, so it holds a copy of the tag and not a reference into
        // rows.
        const int tag = row.tag;
        auto* item = engine::MenuItemSprite::create(normal, chosen, [this, tag](engine::MenuItem&) {
            ui::play(ui::Sound::Tab);
            showTab(tag);
        });
        ui::add(bar, item, {.tag = tag, .at = {x, 20}, .anchor = ui::kLeft});
        // Tabs are as wide as their picture, so the next one starts 8 after the end of this one.
        x += item->width() + 8;
    }
    // Stays after the loop because it needs the tab to be in the bar, and after content_ is set
    // because showTab clears that node.
    ui::activateTab(*bar, kFacesTab);
    return true;
}

// Trade answers are handled between onEnter and onExit only, so the handler is not left pointing
// at a panel that has gone off stage.
void CCTalkExtContent::onEnter()
{
    Node::onEnter();
    handlers_.on(this, &CCTalkExtContent::onRspTradeData);
    listenForTouches(priority_, true);
}

void CCTalkExtContent::onExit()
{
    stopListeningForTouches();
    handlers_.clear();
    Node::onExit();
}

// True is returned for touches inside and outside alike. After closeSelf the node may be
// destroyed, so nothing below that call may read a member.
bool CCTalkExtContent::ccTouchBegan(const engine::Touch& touch)
{
    if (!containsWorldPoint(touch.location))
        closeSelf();
    return true;
}

void CCTalkExtContent::closeSelf()
{
    // The parent may hold the last reference; this one keeps the node alive until removeFromParent
    // has returned.
    const engine::Ref<Node> keep(this);
    removeFromParent();
}

// What first and second hold depends on the kind: face number and 0, article id and seqId for an
// item, petid and petseqid for a pet, article id and trade id for a listing, the throw and 0 for a
// game, two zeros for the position.
void CCTalkExtContent::pick(int kind, int first, int second)
{
    // The callback may remove the panel, and the lines after it still run on this object.
    const engine::Ref<Node> keep(this);
    if (callback_)
        callback_->report(TalkExtPick{kind, first, second, {}});
    // These kinds finish the choice. Faces, items, pets and listings leave the panel open, so
    // several can be picked in a row.
    if (kind == TalkExtPick::kPosition || kind == TalkExtPick::kFingerGuess || kind == TalkExtPick::kDie)
        closeSelf();
}

void CCTalkExtContent::showTab(int tab)
{
    // Choosing the current tab again keeps its page and scroll position.
    if (tab == tab_)
        return;
    // The position has no page: it is reported at once and the panel closes. tab_ and the content
    // stay untouched, and the return matters because the panel may be gone after pick.
    if (tab == kPositionTab)
        return pick(TalkExtPick::kPosition, 0, 0);
    tab_ = tab;
    content_->removeAllChildren();
    // Without the resets these references would keep the removed nodes alive, and layOutGrid,
    // which takes a null itemView_ as "no item page", would fill a view that is off the panel.
    itemMenu_.reset();
    itemView_.reset();
    switch (tab) {
    case kFacesTab:
        return showFaces();
    case kItemsTab:
        return showItems();
    case kPetsTab:
        return showPets();
    case kGamesTab:
        return showGames();
    default:
        return;
    }
}

void CCTalkExtContent::showFaces()
{
    // Seven columns share the content width of 430, about 61.4 each. 63 faces make exactly 9 rows,
    // which is the 9 in the grid's height; a larger kFaceCount needs that number raised too.
    const float cell = content_->width() / kFacesARow;
    auto* grid = ui::node(nullptr, {.size = engine::Size{cell * kFacesARow, cell * 9}});
    auto* batch = engine::SpriteBatch::create("talk/big_face.png");
    auto* menu = ui::menu(grid, {.size = grid->size(), .priority = priority_ - 1});
    if (batch)
        grid->addChild(batch, 1);
    for (int number = 1; number <= kFaceCount; ++number) {
        const int index = number - 1;
        // Centre of the cell, filled from the top row down. Face 10 has index 9, so column 2 and
        // row 1: x is 2.5 cells and y is 1.5 cells below the top.
        const engine::Vec2 at{cell * static_cast<float>(index % kFacesARow) + cell / 2,
                              grid->height() - cell * static_cast<float>(index / kFacesARow) - cell / 2};
        // The button has no skin; it is just the touch area. The face is drawn separately in the
        // batch, so that all faces come from one texture.
        ui::button(menu, {.size = {cell, cell},
                          .tag = kFirstFace + number,
                          .at = at,
                          .anchor = ui::kMiddle,
                          .sound = ui::Sound::Click,
                          .onTap = [this, number] { pick(TalkExtPick::kFace, number, 0); }});
        auto* frame = engine::frameCache().find(fmt::format("Bface{}.png", number));
        // A face without a picture stays tappable as an empty cell.
        if (!frame || !batch)
            continue;
        auto* face = engine::Sprite::create(frame);
        face->setScale((cell - 3) / 48);
        face->setPosition(at);
        batch->addChild(face);
    }
    ui::scroll(content_, grid, {.size = content_->size() - engine::Size{0, 5}, .priority = priority_ - 2});
}

void CCTalkExtContent::showItems()
{
    constexpr float kViewHeight = 210;
    // Starts with an empty container, which layOutGrid replaces. The view must exist before a sub
    // tab is activated below, since layOutGrid does nothing without it.
    itemView_ = ui::scroll(content_, ui::node(nullptr, {.size = engine::Size{content_->width(), kViewHeight}}),
                           {.size = {content_->width(), kViewHeight}, .tag = kItemView, .priority = priority_ - 2});
    auto* bar = ui::menu<CCMenuSimple>(content_, {.size = engine::Size{390, 30},
                                                  .at = {content_->width() / 2, content_->height() - 5},
                                                  .anchor = ui::kTop,
                                                  .priority = priority_ - 1});
    struct SubTab {
        int tag;
        int caption;
    };
    std::vector<SubTab> tabs{{kAllItems, 147}, {kEquipment, 169}, {kOtherItems, 208}};
    // With no guide manager yet, the listings are left out just as when their tab is not open.
    const auto* guide = VXGameGuideMgr::existing();
    if (guide && guide->isOpenTabId(kTradeTabId))
        tabs.push_back({kTradeListings, 1018});
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        const SubTab tab = tabs[index];
        auto* normal = ui::sprite(nullptr, "talk/nor.png");
        ui::label(normal, text(TextId{tab.caption}), {.size = 18, .color = kSubTabText, .at = ui::kCentered});
        auto* chosen = ui::sprite(nullptr, "talk/sel.png");
        ui::label(chosen, text(TextId{tab.caption}), {.size = 18, .color = {244, 236, 12}, .at = ui::kCentered});
        auto* item = engine::MenuItemSprite::create(normal, chosen, [this, tag = tab.tag](engine::MenuItem&) {
            ui::play(ui::Sound::Click);
            chooseItemTab(tag);
        });
        ui::add(bar, item, {.tag = tab.tag, .at = {104.0f * static_cast<float>(index), 15}, .anchor = ui::kLeft});
    }
    // Zero equals none of the sub tab tags, so no choice from an earlier visit to this page
    // survives.
    itemTab_ = 0;
    ui::activateTab(*bar, kAllItems);
}

void CCTalkExtContent::chooseItemTab(int tab)
{
    // Set before layOutGrid, which reads it to decide on jewel marks.
    itemTab_ = tab;
    if (tab == kTradeListings) {
        // Clears the cells of the previous sub tab, which would otherwise stay tappable while the
        // answer is awaited.
        layOutGrid({}, TalkExtPick::kTrade);
        // Listings already received are shown again without another request, for as long as this
        // panel exists.
        if (listingsReceived_) {
            std::vector<std::pair<int, int>> cells;
            for (const auto& listing : listings_)
                cells.emplace_back(listing->getArticleId(), listing->getTradeId());
            return layOutGrid(cells, TalkExtPick::kTrade);
        }
        // The wait display is closed in onRspTradeData, which also fills the grid.
        ui::showWait();
        auto request = ownRequest<vx::req_tradedata>();
        request.set_isreqmine(true);
        send(request);
        return;
    }
    std::vector<std::pair<int, int>> cells;
    if (const auto* owned = findRoleData<GamePlayerArticlesList>()) {
        for (const auto& [seqId, item] : owned->getItems()) {
            const int kind = classOf(item.articlesId);
            const bool isEquipment = kind == 50 || kind == 51;
            // For kEquipment both sides must be true; for kOtherItems the left side is false, so
            // only articles outside classes 50 and 51 pass.
            if (tab == kAllItems || (tab == kEquipment) == isEquipment)
                cells.emplace_back(item.articlesId, seqId);
        }
    }
    layOutGrid(cells, TalkExtPick::kItem);
}

void CCTalkExtContent::layOutGrid(const std::vector<std::pair<int, int>>& cells, int pickKind)
{
    if (!itemView_)
        return;
    // Rounds up: 11 cells give (11 + 4) / 5 = 3 rows and a height of 3 * 71 - 5 = 208. No cells
    // give 0 rows, and the max turns the -5 into 0.
    const int rows = (static_cast<int>(cells.size()) + kItemsARow - 1) / kItemsARow;
    auto* grid = ui::node(
        nullptr, {.size = engine::Size{itemView_->width(), std::max(static_cast<float>(rows) * kRowStep - 5, 0.0f)}});
    itemMenu_ = ui::menu<CCMenuSimple>(grid, {.size = grid->size(), .tag = kItemMenu, .priority = priority_ - 1});
    // The cast relies on the menu having been made as a CCMenuSimple just above. Cells can lie
    // beyond the edge of the view, hence the clip node.
    static_cast<CCMenuSimple&>(*itemMenu_).setClipNode(itemView_.get());
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const auto [articleId, id] = cells[index];
        // Top left corner of the cell. Index 6 is column 1, row 1: x is 95 and y is 71 below the
        // top.
        const engine::Vec2 at{10 + kCellStep * static_cast<float>(index % kItemsARow),
                              grid->height() - kRowStep * static_cast<float>(index / kItemsARow)};
        auto* cell =
            ui::button(itemMenu_, {.skin = {"commFrame/bg_article.png"},
                                   .at = at,
                                   .anchor = ui::kTopLeft,
                                   .sound = ui::Sound::Click,
                                   .onTap = [this, pickKind, articleId, id] { pick(pickKind, articleId, id); }});
        ui::sprite(cell, articlePicture(articleId), {.at = ui::kCentered, .scale = 1.3f});
        // jewelMark looks an owned article up by seqId, so a listing, whose id is a trade id, must
        // not reach it. The other items hold no class 51, so the lookup is spared there.
        if (pickKind == TalkExtPick::kItem && itemTab_ != kOtherItems)
            if (const char* mark = jewelMark(articleId, id))
                ui::sprite(cell, mark, {.at = {cell->width() - 5, 5}, .anchor = ui::kBottomRight});
    }
    itemView_->setContainer(grid);
    itemView_->scrollToTop();
}

void CCTalkExtContent::onRspTradeData(const vx::rsp_tradedata& answer)
{
    ui::closeWait();
    for (const auto& record : answer.tradeitems())
        listings_.push_back(std::make_unique<GamePlayerTradeItem>(record));
    // An empty answer leaves this false, so choosing the listings again sends a new request.
    listingsReceived_ = !listings_.empty();
    // The user may have moved on while waiting. The listings are kept for the next visit, but the
    // page now shown must not be overwritten.
    if (tab_ != kItemsTab || itemTab_ != kTradeListings)
        return;
    std::vector<std::pair<int, int>> cells;
    for (const auto& listing : listings_)
        cells.emplace_back(listing->getArticleId(), listing->getTradeId());
    layOutGrid(cells, TalkExtPick::kTrade);
}

void CCTalkExtContent::showPets()
{
    const auto* pets = findRoleData<VXGamePlayerPet>();
    const int count = pets ? pets->getPetCnt() : 0;
    // Two pets a row, rounded up by integer division: 3 pets give (3 + 1) / 2 * 200 = 400.
    const float height = static_cast<float>((count + 1) / 2 * 200);
    auto* grid = ui::node(nullptr, {.size = engine::Size{content_->width(), height}});
    auto* menu = ui::menu<CCMenuSimple>(grid, {.size = grid->size(), .priority = priority_ - 1});
    for (int index = 0; index < count; ++index) {
        const auto* pet = pets->getPetData(index);
        // Positions come from the index, so a skipped pet leaves a gap and the others stay in
        // place.
        if (!pet)
            continue;
        const engine::Vec2 at{index % 2 == 0 ? 8.0f : 223.0f, height - 205.0f * static_cast<float>(index / 2)};
        auto* cell = ui::button(menu, {.size = {200, 200},
                                       .at = at,
                                       .anchor = ui::kTopLeft,
                                       .sound = ui::Sound::Click,
                                       .onTap = [this, petKind = pet->petid, petSeqId = pet->petseqid] {
                                           pick(TalkExtPick::kPet, petKind, petSeqId);
                                       }});
        ui::panel(cell, "commFrame/main_bg_2.png", {.size = {200, 200}, .anchor = ui::kBottomLeft, .z = -1});
        auto* head = ui::sprite(cell, fmt::format("monster/monster_{}/head.png", pet->petid), {.at = ui::kCentered});
        // The smaller factor makes the longer side 180: a head of 240 by 120 is scaled by 0.75 to
        // 180 by 90. A picture without size would mean a division by zero.
        if (head->width() > 0 && head->height() > 0)
            head->setScale(std::min(180 / head->width(), 180 / head->height()));
        ui::label(cell, pet->nickname, {.size = 22, .at = {100, 26}, .anchor = ui::kBottom});
    }
    auto* view = ui::scroll(
        content_, grid, {.size = content_->size() - engine::Size{0, 10}, .tag = kPetView, .priority = priority_ - 2});
    // The view is made from the filled grid, so the menu can get its clip node only now.
    menu->setClipNode(view);
}

void CCTalkExtContent::showGames()
{
    auto* menu = ui::menu(content_, {.size = content_->size(), .priority = priority_ - 1});
    // Called inside onTap, so the throw is drawn at the tap and not when the page is built: 1 to 3
    // for finger guess, 1 to 6 for the die.
    const auto throwOf = [](int faces) { return engine::randomBelow(faces) + 1; };
    auto* finger = ui::button(menu, {.skin = {"talk/jsb.png"},
                                     .tag = 0,
                                     .at = {5, content_->height()},
                                     .anchor = ui::kTopLeft,
                                     .sound = ui::Sound::Click,
                                     .onTap = [this, throwOf] { pick(TalkExtPick::kFingerGuess, throwOf(3), 0); }});
    // Placed from the right edge of the first button, which therefore has to be made first.
    ui::button(menu, {.skin = {"talk/sz.png"},
                      .tag = 1,
                      .at = {finger->box().right() + 10, content_->height()},
                      .anchor = ui::kTopLeft,
                      .sound = ui::Sound::Click,
                      .onTap = [this, throwOf] { pick(TalkExtPick::kDie, throwOf(6), 0); }});
}
