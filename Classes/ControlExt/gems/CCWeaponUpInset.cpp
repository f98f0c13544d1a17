/*
 * Shows a worn piece with its sockets above a paged list of gems, and turns a gem dropped on a
 * socket into an inlay request. A list cell starts the drag, moves the dialog's sprite under the
 * finger and reports the lift to the dialog, which hands it back to addDiamond. That method checks
 * the gem and the socket and sends the request, but changes nothing on screen; a new state shows
 * once the panel is built again. The list comes from gems_, filled on construction and by
 * initDiamondMap, so setSelectWeapon alone does not pick up a changed bag.
 */
#include "ControlExt/gems/CCWeaponUpInset.h"

#include "ControlExt/CCPage.h"
#include "ControlExt/gems/DiamondInfo.h"
#include "ControlExt/gems/Inlay.h"
#include "ControlExt/items/CCArticleWithCount.h"
#include "ControlExt/ui/Basics.h"
#include "ControlExt/ui/Prompts.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "gamebase/GameComm.h"
#include "gamebase/GamePlayer.h"
#include "gamebase/gm_articles/GameArticlesMgr.h"
#include "logic/items/ArticleKinds.h"
#include "logic/items/VXGameArticlesEquip.h"
#include "logic/items/VXGamePlayerBag.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Touch;
using engine::Vec2;
using EquipData = VXGamePlayerArticlesEquipData;

namespace {

constexpr TextId kStrengthenTo{57};
constexpr TextId kStrengthenFirst{64};
constexpr TextId kSocketLocked{65};
constexpr TextId kFirstAttribute{70};
constexpr TextId kKindAlreadySet{83};
constexpr TextId kSocketFree{524};
constexpr TextId kToOpen{526};

constexpr Vec2 kHolePoints[EquipData::kHoleCount] = {
    {209.3f, 330.2f}, {71.5f, 235.3f}, {113.1f, 84.5f}, {308.1f, 84.5f}, {341.9f, 235.3f}};
constexpr Size kListSize{400, 140};
constexpr int kListColumns = 4;
// Two rows of kListColumns cells.
constexpr int kGemsPerPage = 8;
// Of the page in view, from the middle of the screen.
constexpr float kPageLeft = 20;
constexpr float kPageRight = 410;
constexpr float kDragDistance = 15;
constexpr int kPopupZ = 2;

int controlPriority(int level)
{
    return ui::levelPriority(level) - 1;
}

// Measures a drag by its larger component: a move of (10, -16) counts as 16.
float longerSide(Vec2 vector)
{
    return std::max(std::abs(vector.x), std::abs(vector.y));
}

// What the template says about a socket; all zero when it says nothing.
VXGameArticlesEquipHole ruleOf(const EquipData& piece, const EquipData::Hole& hole)
{
    const auto* equipment = findTemplate<VXGameArticlesEquip>(piece.articlesId);
    const auto* rule = equipment ? equipment->GetEquipHole(hole.holeId) : nullptr;
    return rule ? *rule : VXGameArticlesEquipHole{};
}

// Compares kinds, not ids, and looks at every socket, the target of a drop included. A gem
// therefore cannot replace another of its own kind.
bool holdsKindOf(const EquipData& piece, int gemId)
{
    for (int index = 0; index < EquipData::kHoleCount; ++index) {
        if (article::kindOf(piece.getInlayStone(index)) == article::kindOf(gemId))
            return true;
    }
    return false;
}

// Names the gem's last attribute.
std::string bonusOf(const VXGameArticlesGem& gem)
{
    // Goes from the last attribute to the first and stops at the first positive value. If
    // attribute 4 is worth 30 and none after it counts, the caption is text 74 followed by "30"; a
    // gem without a positive value gives an empty caption.
    for (int number = VXGameFightAttrSpan::kAttrCount - 1; number >= 0; --number) {
        if (const int value = gem.getFightSpan()->getFightAttr(number); value > 0)
            return text(kFirstAttribute + number) + std::to_string(value);
    }
    return {};
}

void addCaption(Node& frame, std::string_view caption, engine::Color color)
{
    auto* label = ui::label(nullptr, caption, {.size = 16, .color = color});
    // The plate grows with its text, 8 to each side, so a label 50 wide gets a plate of 66. It
    // hangs just below the frame.
    auto* plate = ui::panel(frame, "weapon/bg11.png",
                            {.size = {label->width() + 16, 21},
                             .source = {0, 0, 55, 16},
                             .insets = {10, 7, 35, 2},
                             .at = {frame.width() / 2, -10}});
    ui::add(plate, label, {.at = ui::kCentered});
}

} // namespace

// The panel

CCWeaponUpInset::CCWeaponUpInset(int level, GemInlayDialog* dialog) : level_(level), dialog_(dialog)
{
    initDiamondMap();
}

CCWeaponUpInset* CCWeaponUpInset::create(Node* parent, Vec2 position, int level, Size size, GemInlayDialog* dialog,
                                         int slot)
{
    auto* panel = ui::add(parent, engine::make<CCWeaponUpInset>(level, dialog), {.at = position});
    panel->setSize(size);
    // The size must be set first, because initInfo places the piece and divides the height by it.
    panel->initInfo(slot);
    return panel;
}

// The keys are positions in the list, 0, 1, 2 and so on without gaps, which addGemCells relies on
// when it looks up a cell's index. A bag with gems 501, 502 and 501 again gives 0 for 501 and 1
// for 502; locked and empty cells are passed over.
void CCWeaponUpInset::initDiamondMap()
{
    gems_.clear();
    for (const GameBagCell& cell : roleData<VXGamePlayerBag>().cells()) {
        if (cell.isLocked() || cell.isEmpty() || cell.getArticlesCount() < 1)
            continue;
        if (const int id = cell.getArticlesId(); article::classOf(id) == article::kGemClass && !hasInDiamondMap(id))
            gems_.emplace(static_cast<int>(gems_.size()), id);
    }
}

bool CCWeaponUpInset::hasInDiamondMap(int articleId) const
{
    return std::ranges::any_of(gems_, [&](const auto& entry) { return entry.second == articleId; });
}

void CCWeaponUpInset::setSelectWeapon(int slot)
{
    removeAllChildren();
    // holes_ holds strong references, so removing the children does not empty it. Old sockets left
    // in it would still be searched by addDiamond, ahead of the new ones.
    holes_.clear();
    initInfo(slot);
}

void CCWeaponUpInset::initInfo(int slot)
{
    // The equipment comes first: it sets slot_, which the list's cells copy, and its background
    // decides how much height is left for the list.
    const Node* background = addEquipment(slot);
    addGemList(height() - background->height());
}

Node* CCWeaponUpInset::addEquipment(int slot)
{
    auto* background = ui::sprite(this, "weapon/bg5.png", {.at = {width() / 2, height()}, .anchor = ui::kTop});
    const EquipData* piece = inlay::wornPiece(slot);
    // Without a piece the slot becomes -1, and so does the strengthening level given to each
    // socket, whatever slot was asked for.
    slot_ = piece ? slot : -1;
    if (piece) {
        ui::sprite(background, articlePicture(piece->getImage()),
                   {.at = ui::centered({2, 0}), .scale = kArticlePictureScale});
    }
    for (int index = 0; index < EquipData::kHoleCount; ++index) {
        auto* hole =
            DiamondInWeapon::create(level_, slot_, piece ? piece->getReinforceLevel() : -1, index, dialog_.get());
        holes_.emplace_back(ui::add(background, hole, {.at = kHolePoints[index]}));
    }
    auto* title =
        ui::sprite(background, "roleinfo/titlebg.png", {.at = {background->width() / 2, 0}, .anchor = ui::kBottom});
    ui::sprite(title, "weapon/kxbs.png", {.at = ui::kCentered});
    return background;
}

void CCWeaponUpInset::addGemList(float height)
{
    constexpr std::string_view kFlower = "commFrame/flower.png";
    auto* tray = ui::colorLayer(this, {142, 122, 87}, {.size = Size{width(), height}});
    ui::sprite(tray, kFlower, {.at = {2, 0}, .anchor = ui::kBottomLeft});
    ui::sprite(tray, kFlower, {.flipX = true, .at = {tray->width() - 2, 0}, .anchor = ui::kBottomRight});

    // Rounds up, and keeps one page for an empty bag: 0 and 8 gems give one page, 9 give two. At
    // least one page also means that addGemCells returns a cell and not null.
    const int pages = std::max((static_cast<int>(gems_.size()) + kGemsPerPage - 1) / kGemsPerPage, 1);
    auto* container = ui::layer(nullptr, {.size = Size{kListSize.width * static_cast<float>(pages), kListSize.height}});
    const WeaponUpDiamond* firstCell = addGemCells(*container, pages);

    auto* list = ui::layer(tray, {.size = kListSize, .at = ui::centered({0, 2})});
    auto* view = list->add(CCScrollViewExt::create(kListSize, container));
    view->setDirection(engine::ScrollView::Direction::Horizontal);
    view->setPaged(true);
    view->setTouchPriority(controlPriority(level_));
    view->setDelegate(ui::add(list, CCPage::create(view->pageCount(), view->currentPage()),
                              {.at = {list->width() / 2, 0}, .anchor = ui::kTop}));
    // A gem that the catalogue lacks leaves its cell empty, and an empty cell takes no touch.
    if (firstCell->holdsGem())
        inlay::offerToGuide(firstCell);
}

WeaponUpDiamond* CCWeaponUpInset::addGemCells(Node& container, int pages) const
{
    WeaponUpDiamond* firstCell = nullptr;
    // Fills up the last page with empty cells, so each page has its full grid.
    for (int index = 0; index < pages * kGemsPerPage; ++index) {
        const auto entry = gems_.find(index);
        const auto* gem = entry != gems_.end() ? findTemplate<VXGameArticlesGem>(entry->second) : nullptr;
        const int page = index / kGemsPerPage;
        // The first cell of the page, in the container's coordinates. Index 9 is on page 1, whose
        // first cell lies at x 400 + 50 = 450 and y 140 - 35 = 105.
        const Vec2 first{kListSize.width * static_cast<float>(page) + 50, kListSize.height - 35};
        auto* cell = ui::add(container, WeaponUpDiamond::create(level_, gem, dialog_.get()),
                             {.at = ui::gridPoint(index % kGemsPerPage, kListColumns, first, {100, -70})});
        cell->setSlot(slot_);
        if (!firstCell)
            firstCell = cell;
    }
    return firstCell;
}

// A drop outside every socket, or without a gem, is ignored silently. The checks on the piece and
// the gem come before the socket's own state, so a gem of a kind already set is refused with that
// tip even over a closed socket.
void CCWeaponUpInset::addDiamond(Vec2 point, const VXGameArticlesGem* gem)
{
    const auto target = std::ranges::find_if(holes_, [&](const auto& hole) { return hole->containsWorldPoint(point); });
    if (!gem || target == holes_.end())
        return;

    const EquipData* piece = inlay::wornPiece(slot_);
    if (!piece) {
        ui::tip(inlay::kChooseEquipment);
        return;
    }
    if (!inlay::checkStars(*piece, *gem))
        return;
    if (holdsKindOf(*piece, gem->getArticlesID())) {
        ui::tip(kKindAlreadySet);
        return;
    }

    // The index is the socket's place on the panel; the request below needs the socket's own
    // holeId instead.
    const auto* hole = piece->getHoleItem((*target)->holeIndex());
    if (!hole)
        return;
    engine::log("holed id {} ", hole->holeId);
    // An empty and a filled socket both lead to a request.
    if (hole->status != EquipData::kClosed) {
        inlay::request(slot_, hole->holeId, gem->getArticlesID());
        return;
    }
    // Only a socket that need not be bought is blamed on strengthening. With openlv 6, a piece at
    // level 4 gets the tip to strengthen first; a socket to be bought, or a piece at level 7, gets
    // the one about the lock.
    const VXGameArticlesEquipHole rule = ruleOf(*piece, *hole);
    ui::tip(!rule.needbuy && piece->getReinforceLevel() < rule.openlv ? kStrengthenFirst : kSocketLocked);
}

// A socket

DiamondInWeapon* DiamondInWeapon::create(int level, int slot, int strengthening, int holeIndex, GemInlayDialog* dialog)
{
    auto* hole = engine::make<DiamondInWeapon>(level, dialog);
    hole->setSize({68, 100});
    hole->setDiamond(slot, strengthening, holeIndex);
    return hole;
}

void DiamondInWeapon::setDiamond(int slot, int strengthening, int holeIndex)
{
    slot_ = slot;
    strengthening_ = strengthening;
    holeIndex_ = holeIndex;
    removeAllChildren();

    auto* frame = ui::sprite(this, "weapon/bg6.png", {.at = {34, 60}});
    const EquipData* piece = inlay::wornPiece(slot);
    const auto* hole = piece ? piece->getHoleItem(holeIndex) : nullptr;
    // Without a piece or a socket entry, just the bare frame remains.
    if (!hole)
        return;

    if (hole->status == EquipData::kClosed) {
        ui::sprite(frame, "comm/lock.png", {.at = ui::kCentered});
        addCaption(*frame, fmt::format("{}{}{}", text(kStrengthenTo), ruleOf(*piece, *hole).openlv, text(kToOpen)),
                   engine::kRed);
    } else if (hole->status == EquipData::kEmpty) {
        // Any status other than closed and empty counts as filled. If the catalogue lacks the gem,
        // the frame stays bare.
        addCaption(*frame, text(kSocketFree), engine::kGreen);
    } else if (const auto* gem = findTemplate<VXGameArticlesGem>(hole->gemId)) {
        ui::sprite(frame, articlePicture(*gem), {.at = ui::kCentered, .scale = kArticlePictureScale});
        addCaption(*frame, bonusOf(*gem), engine::kWhite);
    }
}

void DiamondInWeapon::onEnter()
{
    // Sockets claim the touch for themselves, unlike the cells of the list.
    listenForTouches(controlPriority(level_), true);
    Sprite::onEnter();
}

void DiamondInWeapon::onExit()
{
    stopListeningForTouches();
    Sprite::onExit();
}

bool DiamondInWeapon::ccTouchBegan(const Touch& touch)
{
    moved_ = false;
    return containsWorldPoint(touch.location);
}

void DiamondInWeapon::ccTouchMoved(const Touch& touch)
{
    if (longerSide(touch.delta()) > kDragDistance)
        moved_ = true;
}

void DiamondInWeapon::ccTouchEnded(const Touch&)
{
    if (!moved_)
        onTap();
}

void DiamondInWeapon::onTap()
{
    const EquipData* piece = inlay::wornPiece(slot_);
    const auto* hole = piece ? piece->getHoleItem(holeIndex_) : nullptr;
    if (!hole)
        return;

    // Compares the level stored when the socket was built, not the piece's present one, so it is
    // right only as long as the panel is rebuilt after strengthening. An open but empty socket
    // shows nothing.
    if (strengthening_ < ruleOf(*piece, *hole).openlv) {
        ui::tip(kStrengthenFirst);
    } else if (auto* dialog = dialog_.get(); dialog && hole->status == EquipData::kFilled) {
        auto* popup = DiamondInfo::create(level_ + 1, hole->gemId, holeIndex_, slot_);
        const Rect box = worldBox();
        ui::add(dialog->dialogNode(), popup,
                {.at = {box.x - popup->width() + 5, box.top() - popup->height()}, .z = kPopupZ});
    }
}

// A cell of the list

WeaponUpDiamond::WeaponUpDiamond(int level, const VXGameArticlesGem* gem, GemInlayDialog* dialog)
    : level_(level), dialog_(dialog), gemId_(gem ? gem->getArticlesID() : 0)
{
}

WeaponUpDiamond* WeaponUpDiamond::create(int level, const VXGameArticlesGem* gem, GemInlayDialog* dialog)
{
    auto* cell = engine::make<WeaponUpDiamond>(level, gem, dialog);
    cell->setPicture(kArticleCell);
    if (gem) {
        // The tag matters: ccTouchBegan finds the picture by it, and a cell without one refuses
        // touches. The count is a child of the picture and scales with it.
        auto* picture = ui::sprite(cell, articlePicture(*gem),
                                   {.tag = kPictureTag, .at = ui::kCentered, .scale = kArticlePictureScale});
        ui::label(picture, std::to_string(inlay::bagCount(gem->getArticlesID())),
                  {.size = 20, .at = {picture->width(), 2}, .anchor = ui::kBottomRight});
    }
    return cell;
}

// It does not swallow, so that the list still pages.
void WeaponUpDiamond::onEnter()
{
    listenForTouches(controlPriority(level_), false);
    Sprite::onEnter();
}

void WeaponUpDiamond::onExit()
{
    stopListeningForTouches();
    // The panel is rebuilt by answers, which may come in the middle of a drag.
    if (dragging_)
        endDrag();
    Sprite::onExit();
}

// Null when the dialog is gone or has no such sprite; the callers then go on without a picture
// under the finger.
engine::Sprite* WeaponUpDiamond::dragSprite() const
{
    auto* dialog = dialog_.get();
    return dialog ? dialog->dialogNode().childByTag<Sprite>(GemInlayDialog::kDragSpriteTag) : nullptr;
}

bool WeaponUpDiamond::ccTouchBegan(const Touch& touch)
{
    const Rect box = worldBox();
    const float middle = engine::winSize().width / 2;
    const auto* picture = childByTag<Sprite>(kPictureTag);
    // Cells of the other pages exist too, beyond the visible part of the list, so a cell answers
    // only when it lies wholly within the page in view. On a screen 1136 wide that is from 568 +
    // 20 = 588 to 568 + 410 = 978.
    if (!picture || box.x < middle + kPageLeft || box.right() > middle + kPageRight || !box.contains(touch.location))
        return false;

    moved_ = false;
    // While a guide is shown the touch is taken but no drag begins, so it can end only as a tap.
    if (GameComm::isExistGuideLayer())
        return true;
    if (auto* dragged = dragSprite()) {
        dragged->setTexture(picture->texture());
        dragged->setPosition(touch.location);
        dragged->setScale(kArticlePictureScale);
        dragged->setVisible(true);
    }
    dragging_ = true;
    dialog_.call(&GemInlayDialog::setGemDragging, true);
    return true;
}

void WeaponUpDiamond::ccTouchMoved(const Touch& touch)
{
    if (GameComm::isExistGuideLayer())
        return;
    if (auto* dragged = dragSprite())
        dragged->setPosition(touch.location);
    // Measured from where the finger came down, and never reset within a touch: going out 20 and
    // coming back is still a drag, while a tremble of 14 stays a tap.
    if (longerSide(touch.location - touch.start) >= kDragDistance)
        moved_ = true;
}

void WeaponUpDiamond::ccTouchEnded(const Touch& touch)
{
    // The calls below reach the dialog, which may rebuild the panel and drop this cell. It has to
    // live until endDrag has used its members.
    engine::keepForFrame(this);
    if (!moved_)
        openInfo();
    // Must come before endDrag, because the dialog passes the drop on to addDiamond only while it
    // is told that a drag is going on. The gem is looked up again by id, since the cell keeps no
    // pointer to it.
    dialog_.call(&GemInlayDialog::ReplaceSpriteTexture, touch.location, findTemplate<VXGameArticlesGem>(gemId_));
    endDrag();
}

void WeaponUpDiamond::ccTouchCancelled(const Touch&)
{
    // A cancelled touch neither opens the popup nor drops the gem.
    endDrag();
}

void WeaponUpDiamond::openInfo() const
{
    auto* dialog = dialog_.get();
    if (!dialog)
        return;
    // kFromList stands where a socket would give its index, as this gem is not inlaid.
    auto* popup = DiamondInfo::create(level_ + 1, gemId_, DiamondInfo::kFromList, slot_);
    const Rect box = worldBox();
    ui::add(dialog->dialogNode(), popup,
            {.at = {box.x - popup->width(), box.top() - popup->height() / 2}, .z = kPopupZ});
    popup->setGuidePosition();
}

void WeaponUpDiamond::endDrag()
{
    // Cleared first, so that onExit does not end the same drag again if the cell is removed later.
    dragging_ = false;
    if (auto* dragged = dragSprite())
        dragged->setVisible(false);
    dialog_.call(&GemInlayDialog::setGemDragging, false);
}
